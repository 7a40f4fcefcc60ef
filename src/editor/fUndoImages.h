#pragma once
// The holder of the editor's undo snapshots: a form that is created at start-up and never shown.
// Its 25 slots are the ring's pictures (slot n is LEADImage n).

#include <QWidget>

#include "editor/UndoRing.h"

class TUndoForm : public QWidget {
  Q_OBJECT

 public:
  TUndoForm();

  UndoRing Ring;
};

TUndoForm* UndoForm();
