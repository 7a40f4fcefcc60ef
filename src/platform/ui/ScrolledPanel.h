#pragma once
// A panel of controls that scrolls (the page of a QScrollArea) as a user expects of it: the wheel
// over the panel scrolls it, and a slider or drop-down list on it takes the wheel only while it has
// the focus, so a panel scrolled under a resting pointer never changes the value of a control that
// comes to lie under the pointer; a control the keys give the focus to scrolls into view, also
// when the focus comes from outside the panel.
//
//   MakeScrolledPanel(scrollArea);  // once the panel's controls are made

class QScrollArea;

void MakeScrolledPanel(QScrollArea* area);
