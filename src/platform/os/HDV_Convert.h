#pragma once
#include <QString>

// A text of `count` blanks (used to pad labels and captions); empty for counts below 1.
inline QString MakeBlanks(int count) { return count > 0 ? QString(count, QChar(' ')) : QString(); }
