#pragma once
// Text labels that act like buttons: a left click on the label runs the handler.

#include <functional>

class QLabel;

void OnLabelClick(QLabel* label, std::function<void()> handler);
