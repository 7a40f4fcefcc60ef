// Headers that most units of the libraries that draw pictures include, parsed once per library.
#pragma once
#include "core.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
