// Headers that most benchmark programs include, parsed once for all of them.
#pragma once
#include "widgets.h"

#include <benchmark/benchmark.h>
