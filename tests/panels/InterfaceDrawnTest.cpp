// The game's interface as the frame hands it to the render device, headless: the canvases of the
// assembled scene drawn by the canvas renderer into the interface batch, on the null device, which
// records the draw list the GL device would draw.
#include "PanelScene.h"

#include "engine/render/DeviceResourceCache.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/interface/CanvasRenderer.h"
#include "engine/render/interface/FontFace.h"
#include "engine/render/interface/InterfaceBatch.h"

namespace PanelTests {
namespace {

class InterfaceDrawn : public PanelScene {
protected:
    // One frame of the scene's interface, as the game's renderer draws it at the end of a frame.
    void DrawFrame() {
        device.BeginFrame(540, 960, glm::vec4(0.0f));
        canvases.Draw(Scene(), {540, 960});
        batch.Flush(540, 960);
        device.EndFrame();
    }

    static std::unique_ptr<Engine::FontFace> Font() {
        std::string error;
        auto font = Engine::FontFace::Load(TOVRELUNE_INTERFACE_FONT, &error);
        EXPECT_NE(font, nullptr) << error;
        return font;
    }

    Engine::NullRenderDevice device;
    Engine::DeviceResourceCache resources{device};
    Engine::InterfaceBatch batch{device, Font()};
    Engine::CanvasRenderer canvases{batch, resources};
};

TEST_F(InterfaceDrawn, TheOpenShopTakesAFewDrawsAndWhatItsCardHidesIsLeftOut) {
    Named();
    wallet->Load(500, false);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "ShopButton"), TapResult::Tapped);
    Frames(1.0);  // the shop at rest
    // The first frames place the pictures and glyph atlases in the shared pages (growing them as
    // they fill), as the game does once at start: then the shop stands drawn as the player sees it.
    DrawFrame();
    DrawFrame();

    DrawFrame();
    const Engine::RenderFrameStatistics drawn = device.LastFrame();
    EXPECT_EQ(device.CurrentFrame().interfaceLists, 1) << "one list a frame";
    EXPECT_GT(canvases.LastFrame().glyphs, 100) << "the shop's names and prices";
    EXPECT_GT(batch.LastFlushHiddenQuads(), 100) << "the HUD's labels, gauges and buttons under the card";
    EXPECT_LE(drawn.interfaceDrawCalls, 3) << "pictures and labels read from shared pages";
    EXPECT_EQ(drawn.interfaceDrawCalls, batch.LastFlushDrawCalls());
    const int sent = batch.LastFlushQuads();
    EXPECT_EQ(device.CurrentFrame().interfaceQuads, sent) << "what the batch sent is what the device got";
    const std::uint64_t still = batch.LastFlushDigest();

    // Standing still, the next frame hands over the same list.
    DrawFrame();
    EXPECT_EQ(batch.LastFlushDigest(), still);
    EXPECT_EQ(device.LastFrame().interfaceDrawCalls, drawn.interfaceDrawCalls);

    // Without leaving out what is hidden, every quad recorded is sent, as recorded.
    batch.SetHidingCovered(false);
    DrawFrame();
    EXPECT_EQ(batch.LastFlushHiddenQuads(), 0);
    EXPECT_EQ(batch.LastFlushQuads(), device.LastFrame().interfaceQuads);
    EXPECT_GT(batch.LastFlushQuads(), sent + 100);
}

}  // namespace
}  // namespace PanelTests
