/*
 * Supplies the display names for the brush tools' settings lists as inline functions, each call
 * building a new QStringList. A name's position in its list is the index the matching setting
 * stores, so inserting or reordering entries changes what stored indices mean.
 */
#pragma once
// The names the hidden settings lists of the brush tools show: blend operations by the index
// BrushSettings::Operation holds (BrushStroke.h says which ones it paints), brush shapes, fills
// and paint modes.

#include <QStringList>

// Thirty-eight names, indices 0 to 37; the constants in BrushStroke.h rely on Normal at 0, XFader
// at 17 and Saturation at 35.
inline QStringList BlendOperationNames() {
  return {QStringLiteral("Normal"),      QStringLiteral("Add"),           QStringLiteral("Sub"),
          QStringLiteral("Div"),         QStringLiteral("Mul"),           QStringLiteral("OR"),
          QStringLiteral("AND"),         QStringLiteral("XOR"),           QStringLiteral("MAX"),
          QStringLiteral("MIN"),         QStringLiteral("Average"),       QStringLiteral("Screen"),
          QStringLiteral("Negation"),    QStringLiteral("Exclusion"),     QStringLiteral("Overlay"),
          QStringLiteral("HardLight"),   QStringLiteral("SoftLight"),     QStringLiteral("XFader"),
          QStringLiteral("ColorEdge"),   QStringLiteral("ColorBurn"),     QStringLiteral("InverseColorDodge"),
          QStringLiteral("InverseColorBurn"), QStringLiteral("SoftDodge"), QStringLiteral("SoftBurn"),
          QStringLiteral("Reflect"),     QStringLiteral("Glow"),          QStringLiteral("Freeze"),
          QStringLiteral("Eat"),         QStringLiteral("Subtractive"),   QStringLiteral("Interpolation"),
          QStringLiteral("Stamp"),       QStringLiteral("Red"),           QStringLiteral("Green"),
          QStringLiteral("Blue"),        QStringLiteral("Hue"),           QStringLiteral("Saturation"),
          QStringLiteral("Color"),       QStringLiteral("Luminosity")};
}

// Listed in the order of the BrushShape enum, Circle then Square.
inline QStringList BrushShapeNames() { return {QStringLiteral("Circle"), QStringLiteral("Square")}; }

// Seven fill names, indices 0 to 6 in list order.
inline QStringList BrushFillNames() {
  return {QStringLiteral("Solid"),    QStringLiteral("Gradient"),         QStringLiteral("Spray"),
          QStringLiteral("Textured"), QStringLiteral("Centered Texture"), QStringLiteral("Textured Spray"),
          QStringLiteral("Image")};
}

inline QStringList BrushPaintModeNames() {
  return {QStringLiteral("Continous"), QStringLiteral("Discrete"), QStringLiteral("Stamp")};
}
