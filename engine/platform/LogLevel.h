// How serious a log line is.
#pragma once

namespace Engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level) noexcept;

}  // namespace Engine
