// The driver's compiler code handed back once the game settles: the picture stays the same, a
// later compile (a program never built before) maps back what it runs, and the settled game gives
// it back again by itself.
#include "GameSceneFixture.h"
#include "RenderFixture.h"

#include "engine/backend/sdl/DriverCompilerMemory.h"
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/XvfbDisplay.h"
#include "engine/core/GameObject.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>

namespace Tovrelune::RenderTests {
namespace {

// Kilobytes of LLVM's code resident in this process, from /proc/self/smaps.
long ResidentCompilerCodeKb() {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inCode = false;
    long kb = 0;
    while (std::getline(smaps, line)) {
        const unsigned char first = line.empty() ? ' ' : static_cast<unsigned char>(line[0]);
        if (std::isxdigit(first) && !std::isupper(first)) {  // a mapping's line; its fields start upper-case
            inCode = line.find(" r-xp ") != std::string::npos && line.find("/libLLVM") != std::string::npos;
        } else if (inCode && line.rfind("Rss:", 0) == 0) {
            kb += std::atol(line.c_str() + 4);
        }
    }
    return kb;
}

int PixelsApart(const Engine::PixelImage& a, const Engine::PixelImage& b) {
    int apart = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            apart += Engine::Sdl::Testing::ChannelDistance(a.At(x, y), b.At(x, y)) > 2 ? 1 : 0;
        }
    }
    return apart;
}

TEST_F(GameSceneTest, LettingTheCompilersCodeGoChangesNoPictureAndLaterShadersStillBuild) {
    Open(12);
    if (IsSkipped() || HasFatalFailure()) return;
    session->Wear(Core::Creature::EvolutionStage::Adult, "phenix", Core::Creature::Lineage::Feu);
    session->Objects().creature->SetActive(false);  // it moves between any two frames
    session->Run(3);
    const Engine::PixelImage before = Shot("compiler-before");
    const int pixels = before.width * before.height;
    const bool llvmpipe = session->Runner().Renderer().Description().find("llvmpipe") != std::string::npos;

    Engine::Sdl::DriverCompilerMemory::ReleaseResidentCode();
    if (llvmpipe) {
        EXPECT_EQ(ResidentCompilerCodeKb(), 0);
    }
    EXPECT_LT(PixelsApart(before, Shot("compiler-after")), pixels / 500) << "the room as it was";

    // A program this process never built (the counting pass's) and the shop's first opening.
    session->Runner().Renderer().SetOverdrawCounting(true);
    session->Run(1);
    if (llvmpipe) {
        EXPECT_GT(ResidentCompilerCodeKb(), 0) << "the new program ran the compiler again";
    }
    session->Runner().Renderer().SetOverdrawCounting(false);
    ASSERT_TRUE(session->Tap("ShopButton"));
    session->Run(20);
    EXPECT_GT(PixelsApart(before, Shot("compiler-shop")), pixels / 4) << "the shop is drawn over the room";
    if (!llvmpipe) return;
    session->Run(90);  // a calm second: the game gives the pages back by itself
    EXPECT_EQ(ResidentCompilerCodeKb(), 0);
}

TEST(GameStartUp, GivesTheCompilersCodeBackAfterItsFirstFramesWithoutWaitingForCalm) {
    std::string reason;
    if (!Engine::Sdl::Testing::EnsureDisplay(reason)) {
        if (!Engine::Sdl::XvfbDisplay::Installed()) GTEST_SKIP() << "no virtual display: " << reason;
        FAIL() << "Xvfb is installed but does not start: " << reason;
    }
    Tools::ScreenshotSession::Settings settings;
    settings.utcNow = March10(12);
    std::string error;
    auto session = Tools::ScreenshotSession::Open(settings, &error);
    ASSERT_NE(session, nullptr) << error;
    if (session->Runner().Renderer().Description().find("llvmpipe") == std::string::npos)
        GTEST_SKIP() << "no such compiler";
    // The title's first pictures: every shader of the first frames built, no second of calm yet.
    for (int frame = 0; frame < 3; ++frame) {
        session->Runner().StepFrame(1.0 / 60.0);
        EXPECT_EQ(ResidentCompilerCodeKb(), 0) << "after frame " << frame + 1;
    }
    EXPECT_GE(session->Runner().FramesDrawn(), 1);
}

}  // namespace
}  // namespace Tovrelune::RenderTests
