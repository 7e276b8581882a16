#pragma once
// The debug log lives in the platform layer, beside the message sink.
#include "platform/DebugLog.h"
