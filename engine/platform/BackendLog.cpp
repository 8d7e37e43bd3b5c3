// Routes backend log lines to the installed sink or to standard error.
#include "engine/platform/BackendLog.h"

#include <cstdio>
#include <utility>

namespace Engine {

namespace {

// Keeps one process-wide sink, built on first use, and sends each line to it or, while it is
// empty, to stderr.
BackendLogSink& Sink() {
    static BackendLogSink sink;
    return sink;
}

const char* LevelName(BackendLogLevel level) {
    switch (level) {
        case BackendLogLevel::Info: return "info";
        case BackendLogLevel::Warning: return "warning";
        case BackendLogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

void SetBackendLogSink(BackendLogSink sink) { Sink() = std::move(sink); }

void BackendLog(BackendLogLevel level, std::string_view line) {
    if (Sink()) {
        Sink()(level, line);
        return;
    }
    // The precision bounds the read, since a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

}  // namespace Engine
