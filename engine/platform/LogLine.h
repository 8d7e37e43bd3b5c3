// One captured log line.
#pragma once

#include "engine/platform/LogLevel.h"

#include <string>

namespace Engine {

struct LogLine {
    LogLevel level;
    std::string text;
};

}  // namespace Engine
