#pragma once
// The names of the brush's blend operations, by the index BrushSettings::Operation holds (the
// hidden operation lists of the brush tools show them). BrushStroke.h says which ones it paints.

inline constexpr const char* kBlendOperationNames[38] = {
    "Normal",     "Add",         "Sub",         "Div",
    "Mul",        "OR",          "AND",         "XOR",
    "MAX",        "MIN",         "Average",     "Screen",
    "Negation",   "Exclusion",   "Overlay",     "HardLight",
    "SoftLight",  "XFader",      "ColorEdge",   "ColorBurn",
    "InverseColorDodge",         "InverseColorBurn",          "SoftDodge", "SoftBurn",
    "Reflect",    "Glow",        "Freeze",      "Eat",
    "Subtractive", "Interpolation", "Stamp",    "Red",
    "Green",      "Blue",        "Hue",         "Saturation",
    "Color",      "Luminosity"};
