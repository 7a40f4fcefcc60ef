#pragma once
// The drawn scenes of the example pictures, for other generators that need a photograph-like
// sample: 0 mountain lake, 1 flower, 2 balloons, 3 harbour at dusk, 4 beach (n is taken mod 5).
#include <QImage>

QImage ExampleScene(int n, int w, int h);
