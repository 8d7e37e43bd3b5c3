// Where the window, renderer and sound backends report trouble. Lines go to standard error unless a
// sink is installed (the engine's log, or a test that wants to read them).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace Engine {

enum class BackendLogLevel : std::uint8_t { Info = 0, Warning = 1, Error = 2 };

using BackendLogSink = std::function<void(BackendLogLevel, std::string_view)>;

// Replaces the sink; an empty function restores standard error. Main thread only.
void SetBackendLogSink(BackendLogSink sink);
void BackendLog(BackendLogLevel level, std::string_view line);

}  // namespace Engine
