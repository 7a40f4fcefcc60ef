#pragma once
// TGradientPanel: a vertical two-colour gradient, row by row from StartColor at the top to
// EndColor at the bottom, the same rows GradientColorAt gives, so controls tinted with
// GradientColorAt at their top match the ground they lie on. Children lie on it like on a panel.

#include <QWidget>

#include "platform/os/TColor.h"

class TGradientPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TGradientPanel(QWidget* parent = nullptr);

  TColor StartColor() const { return start_; }
  TColor EndColor() const { return end_; }
  void SetColors(TColor start, TColor end);
  // The gradient's colour at a row of this panel.
  TColor ColorAt(int row) const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TColor start_ = clWindow;
  TColor end_{0xEDD8C7u};
};
