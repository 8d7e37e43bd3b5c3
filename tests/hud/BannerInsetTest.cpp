// The room the banner advert takes: the HUD keeps clear of it, and while the development provider
// runs, a placeholder strip of the banner's height stands where the advert would be.
#include "HudScene.h"

#include "ui/AdSafeArea.h"
#include "ui/DevelopmentBannerStrip.h"

#include <gtest/gtest.h>

using namespace HudTests;

namespace {

struct Banner : HudScene {
    float Inset() const { return Find("SafeArea")->GetComponent<Engine::RectTransform>()->OffsetMin().y; }
    // Screen pixels from the bottom of the screen.
    float BottomOf(std::string_view path) const {
        return Find(path)->GetComponent<Engine::RectTransform>()->WorldCorners().bottomLeft.y;
    }
    float TopOf(std::string_view path) const {
        return Find(path)->GetComponent<Engine::RectTransform>()->WorldCorners().topLeft.y;
    }
};

}  // namespace

TEST_F(Banner, TheHudRisesAboveTheBannerByItsHeightInCanvasUnitsAndAMargin) {
    Options options;
    options.canvasScale = 2.0f;
    Launch(Baby(), options);
    UseFakeNetwork();  // a 150-pixel banner
    Frames(1);
    EXPECT_FLOAT_EQ(Inset(), 87.0f);  // 150 / 2 + 12
    EXPECT_GE(BottomOf("CareBar"), 150.0f) << "the buttons sit above the banner";

    network->bannerShown = false;
    Frames(1);
    EXPECT_FLOAT_EQ(Inset(), 0.0f);
    parts.safeArea->extraPadding = 0.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(Inset(), 0.0f);
    network->bannerShown = true;
    Frames(1);
    EXPECT_FLOAT_EQ(Inset(), 75.0f);
}

TEST_F(Banner, TheDevelopmentProvidersBannerIsAPlainStripOfItsHeight) {
    Launch(Baby());
    Frames(1);
    EXPECT_FLOAT_EQ(parts.bannerStrip->ShownHeight(), 50.0f);  // 50 dp on a baseline screen
    EXPECT_FLOAT_EQ(TopOf("BannerStrip") - BottomOf("BannerStrip"), 50.0f);
    EXPECT_TRUE(Shows("Publicité"));
    EXPECT_FLOAT_EQ(Inset(), 62.0f);
    EXPECT_GE(BottomOf("CareBar"), TopOf("BannerStrip") + 12.0f - 0.01f);

    // A dense phone: three pixels a dp, two a canvas unit: the strip keeps its share of the screen.
    Engine::Screen::SetSize(1080, 1920);
    Engine::Screen::SetDpi(480.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(TopOf("BannerStrip") - BottomOf("BannerStrip"), 150.0f);
    EXPECT_FLOAT_EQ(parts.bannerStrip->ShownHeight(), 75.0f);
    Engine::Screen::SetDpi(160.0f);

    UseFakeNetwork();  // a real network draws its own banner
    Frames(1);
    EXPECT_FLOAT_EQ(parts.bannerStrip->ShownHeight(), 0.0f);
    EXPECT_FALSE(Shows("Publicité"));
}

TEST_F(Banner, WithoutAnAdManagerThereIsNoBannerToAvoid) {
    Options options;
    options.ads = false;
    Launch(Baby(), options);
    Frames(1);
    EXPECT_FLOAT_EQ(Inset(), 0.0f);
    EXPECT_FALSE(Shows("Publicité"));
}
