// Temporary folders and fixed device settings for tests.
#include "engine/backend/headless/TestEnvironment.h"

#include "engine/platform/Format.h"
#include "engine/platform/Paths.h"
#include "engine/time/Clock.h"

#include <atomic>
#include <filesystem>
#include <random>
#include <system_error>
#include <unistd.h>

namespace Engine::Headless {

namespace {

std::string FreshFolder() {
    static std::atomic<int> counter{0};
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    const std::string leaf = "tovrelune-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                             std::to_string(std::random_device{}());
    return (base / leaf).string();
}

}  // namespace

TestEnvironment::TestEnvironment() : _folder(FreshFolder()) {
    Paths::SetPersistentDataPath(DataFolder());
    Paths::SetTemporaryCachePath(CacheFolder());
    Format::SetDecimalSeparator(".");
    Clock::SetUtcOffset(std::chrono::minutes(0));
}

TestEnvironment::~TestEnvironment() {
    Paths::UseProcessFolders();
    Format::UseDeviceDecimalSeparator();
    Clock::UseSystemTimeZone();
    Clock::UseSystemClock();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

std::string TestEnvironment::DataFolder() const { return Paths::Join(_folder, "data"); }
std::string TestEnvironment::CacheFolder() const { return Paths::Join(_folder, "cache"); }

void TestEnvironment::SetDeviceUtcNow(std::chrono::system_clock::time_point now) { Clock::SetDeviceUtcNow(now); }
void TestEnvironment::SetUtcOffset(std::chrono::minutes offset) { Clock::SetUtcOffset(offset); }
void TestEnvironment::UseFrenchNumbers() { Format::SetDecimalSeparator(","); }

}  // namespace Engine::Headless
