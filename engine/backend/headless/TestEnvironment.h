// A clean, predictable device for a test: fresh data and cache folders in a temporary folder
// (removed afterwards), '.' as the decimal separator, the device in UTC, the shared random source
// and the device clock left as they are unless the test sets them. Everything is put back when it goes.
//
//     Engine::Headless::TestEnvironment device;
//     device.SetDeviceUtcNow(...); device.SetUtcOffset(std::chrono::hours(1)); device.UseFrenchNumbers();
#pragma once

#include <chrono>
#include <string>

namespace Engine::Headless {

class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    // The temporary folder holding "data" (persistent) and "cache" (temporary cache).
    const std::string& Folder() const noexcept { return _folder; }
    std::string DataFolder() const;
    std::string CacheFolder() const;

    void SetDeviceUtcNow(std::chrono::system_clock::time_point now);
    void SetUtcOffset(std::chrono::minutes offset);
    // A French device: ',' as the decimal separator.
    void UseFrenchNumbers();

private:
    std::string _folder;
};

}  // namespace Engine::Headless
