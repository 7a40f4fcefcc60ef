// Headers that most test units include, parsed once per test program.
#pragma once
#include "widgets.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
