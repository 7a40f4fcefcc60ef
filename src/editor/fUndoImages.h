#pragma once
// The undo form: created at start-up in its place among the long-lived forms and never shown.
// The 25 snapshots themselves are the picture session's undo ring (editor/PictureSession.h).

#include <QWidget>

class TUndoForm : public QWidget {
  Q_OBJECT

 public:
  TUndoForm();
};

TUndoForm* UndoForm();
