// Collects the log lines written while it lives, for tests that check what the game logged:
//
//     Engine::LogCapture log;
//     ... run the game ...
//     EXPECT_TRUE(log.Contains("[Save] Sauvegarde"));
//     EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
//
// Several captures may live at once; each sees every line.
#pragma once

#include "engine/platform/LogLevel.h"
#include "engine/platform/LogLine.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class LogCapture {
public:
    // With echoToStderr false, stderr stays quiet while this capture lives.
    explicit LogCapture(bool echoToStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // The texts alone, in order.
    std::vector<std::string> Texts() const;
    // True when some line contains the fragment (at that level, for the second form).
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    std::size_t Count(LogLevel level) const;
    std::size_t CountContaining(std::string_view fragment) const;
    // Every line, one per row, for a failing test's message.
    std::string Dump() const;
    void Clear();

    // Called by Log.
    void Receive(LogLevel level, std::string_view text);
    bool EchoesToStderr() const noexcept { return _echo; }

private:
    mutable std::mutex _mutex;
    std::vector<LogLine> _lines;
    bool _echo;
};

}  // namespace Engine
