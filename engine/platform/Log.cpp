// Log lines to stderr and to the live captures.
#include "engine/platform/Log.h"

#include "engine/platform/LogCapture.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace Engine {

namespace {

// Fans each log line out to the live captures and, when allowed, to stderr. A capture lists its
// own address here on construction and removes it on destruction, both under this mutex, which
// Write holds while delivering. Stored lines have a second mutex inside each capture; Write takes
// it after this one, and the reading methods take it alone.
struct LogRouting {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
};

LogRouting& Routing() {
    static LogRouting routing;
    return routing;
}

std::atomic<bool> stderrEnabled{true};

}  // namespace

const char* LogLevelName(LogLevel level) noexcept {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogRouting& routing = Routing();
    // Held through the stderr write too, so lines from several threads reach the captures and
    // stderr in one order. The mutex is not recursive: nothing reached from Receive may log.
    std::lock_guard lock(routing.mutex);
    bool echo = stderrEnabled.load();
    for (LogCapture* capture : routing.captures) {
        capture->Receive(level, text);
        // One quiet capture silences stderr for the line, whatever the others ask; each capture
        // still receives it.
        echo = echo && capture->EchoesToStderr();
    }
    if (echo) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::SetStderrEnabled(bool enabled) noexcept { stderrEnabled = enabled; }

LogCapture::LogCapture(bool echoToStderr) : _echo(echoToStderr) {
    LogRouting& routing = Routing();
    std::lock_guard lock(routing.mutex);
    routing.captures.push_back(this);
}

// Waits for a Write in progress, so no delivery can reach this capture once its members start to
// be destroyed.
LogCapture::~LogCapture() {
    LogRouting& routing = Routing();
    std::lock_guard lock(routing.mutex);
    std::erase(routing.captures, this);
}

void LogCapture::Receive(LogLevel level, std::string_view text) {
    std::lock_guard lock(_mutex);
    _lines.push_back(LogLine{level, std::string(text)});
}

// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

std::vector<std::string> LogCapture::Texts() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> texts;
    texts.reserve(_lines.size());
    for (const LogLine& line : _lines) texts.push_back(line.text);
    return texts;
}

// Takes no lock itself, because CountContaining locks the same non-recursive mutex. An empty
// fragment matches any stored line.
bool LogCapture::Contains(std::string_view fragment) const { return CountContaining(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(
        std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& line) { return line.level == level; }));
}

std::size_t LogCapture::CountContaining(std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& line) {
        return line.text.find(fragment) != std::string::npos;
    }));
}

// Builds rows such as "[warning] text", each ending in a newline; with no lines the result is
// empty.
std::string LogCapture::Dump() const {
    std::lock_guard lock(_mutex);
    std::string dump;
    for (const LogLine& line : _lines) {
        dump += '[';
        dump += LogLevelName(line.level);
        dump += "] ";
        dump += line.text;
        dump += '\n';
    }
    return dump;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

}  // namespace Engine
