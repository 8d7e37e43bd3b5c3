// Fails every test during which the host JVM reported a JNI misuse: under -Xcheck:jni this VM
// only warns where a phone's ART would abort the app, so a warning is as bad as a crash. Linked
// into every test program that runs Java (tovrelune_use_java).
#include "engine/backend/jni/HostJavaVm.h"

#include <gtest/gtest.h>

namespace {

class JniWarningCheck final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Engine::Jni::HostJavaVm::TakeOutput(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        const std::string printed = Engine::Jni::HostJavaVm::TakeOutput();
        // A failure may be raised from any listener event but OnTestPartResult; it counts for this test.
        EXPECT_FALSE(Engine::Jni::HostJavaVm::ReportsMisuse(printed))
            << "the JVM reported a JNI misuse during this test:\n"
            << printed;
    }
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new JniWarningCheck);
    return true;
}();

}  // namespace
