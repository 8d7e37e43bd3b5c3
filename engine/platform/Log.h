// The game's log, at three levels. Lines carry their component's tag in the text ("[Save] ...").
// Every line goes to stderr and to every LogCapture alive at that moment. Safe from any thread.
#pragma once

#include "engine/platform/LogLevel.h"

#include <string_view>

namespace Engine {

class Log {
public:
    Log() = delete;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // stderr echo, on by default; the captures receive lines either way.
    static void SetStderrEnabled(bool enabled) noexcept;
};

}  // namespace Engine
