#pragma once

class TBildModulForm;

// The red-eye panel as wide as the command column, its page of controls scrolling as a whole
// where the window is lower than the page (fBildModulRedeye.cpp).
void FitRedeyePanel(TBildModulForm& form);
