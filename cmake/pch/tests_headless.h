// Headers that most units of the tests of the widget-free libraries include.
#pragma once
#include "gui.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
