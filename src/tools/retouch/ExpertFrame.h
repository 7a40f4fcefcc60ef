#pragma once
// The expert frame moved to app/ExpertFrame.h; this forwarding header goes once every tool includes that.
#include "app/ExpertFrame.h"
