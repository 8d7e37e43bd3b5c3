// The glyph atlases a frame will bake (the text sizes it meets for the first time, and a size
// again for characters new to it) are baked side by side while it is drawn: the picture (and where
// the glyphs lie in the shared pages) is that of baking them one by one, as the draw meets them,
// and a size that cannot be baked is reported once and not tried again.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "RenderFixture.h"
#include "engine/platform/BackendLog.h"
#include "engine/render/interface/InterfaceAtlas.h"
#include "engine/render/interface/InterfaceBatch.h"
#include "engine/render/SceneRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine::Sdl::Testing {
namespace {

class TextSizesBakedTogether : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Screen::SetSize(width, height);
        GameObject& canvasObject = scene.CreateGameObject("Canvas");
        canvasObject.AddComponent<Canvas>().scaleFactor = 2.0f;
        canvas = &canvasObject;
    }
    void TearDown() override {
        SetBackendLogSink({});
        Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
        RenderTest::TearDown();
    }

    Text& Label(const char* line, float fontSize, float top, glm::vec2 scale = glm::vec2(1.0f)) {
        GameObject& object = scene.CreateGameObject(line, canvas);
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchoredPosition = {0.0f, top};
        rect.sizeDelta = {250.0f, fontSize * 1.6f};
        rect.localScale = scale;
        auto& text = object.AddComponent<Text>();
        text.SetText(line);
        text.SetFontSize(fontSize);
        text.SetColor({0.95f, 0.9f, 0.8f, 1.0f});
        return text;
    }
    void Picture(float top) {
        GameObject& object = scene.CreateGameObject("Picture", canvas);
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchoredPosition = {60.0f, top};
        rect.sizeDelta = {40.0f, 40.0f};
        picture = std::make_shared<Texture>(8, 8, Color32(200, 120, 60, 255));
        picture->SetPixel(3, 3, Color32(20, 40, 200, 255));
        object.AddComponent<Image>().SetTexture(picture);
    }
    // A title screen's worth of sizes: interface sizes, a display size met twice with other
    // characters, one label scaled for a moment (drawn from its resting size), a picture between.
    void LayOutSeveralSizes() {
        Label("Tovrelune", 30.0f, 190.0f);
        Label("Température 21 °C", 9.0f, 140.0f);
        Picture(100.0f);
        Label("Nourrir · Jouer", 11.0f, 60.0f);
        Label("Éclosion : 5 %", 14.0f, 10.0f, glm::vec2(0.8f));
        Label("Œuf ★", 30.0f, -50.0f);
        Label("Boutique", 16.0f, -110.0f);
        Label("12 pièces", 7.0f, -150.0f);
        // Symbols beyond the interface set, each new to its size when drawn: baked in one by one.
        Label("☾ Dormir", 10.0f, -175.0f);
        Label("♻ Ranger", 10.0f, -195.0f);
        Label("✎ Apprendre", 10.0f, -215.0f);
        app.Start();
    }

    // A new renderer (nothing baked yet) draws the scene's first frames.
    struct Drawn {
        PixelImage picture;
        glm::ivec2 pictureAt{-1};  // where the picture lies in the shared pages
        int foreseen = 0;          // bakes the draw found foreseen
    };
    Drawn FirstFrames(bool bakingAhead, const std::string& name, const std::string& fontPath, int frames = 1) {
        renderer.reset();
        GlRenderer::Settings settings;
        settings.fontPath = fontPath;
        std::string error;
        renderer = GlRenderer::Create(settings, &error);
        EXPECT_NE(renderer, nullptr) << error;
        Drawn drawn;
        if (renderer == nullptr) return drawn;
        renderer->Interface().SetBakingAhead(bakingAhead);
        SceneRenderer frame(*renderer, renderer->Interface());
        for (int i = 0; i < frames; ++i) {
            frame.DrawFrame(scene, {width, height});
            if (i + 1 == frames) drawn.picture = renderer->ReadPixels();
            window->Swap();
        }
        Keep(drawn.picture, name);
        if (const InterfaceAtlas::Block* block =
                renderer->Interface().Pictures().Find(picture.get(), picture->Revision())) {
            drawn.pictureAt = block->origin;
        }
        drawn.foreseen = renderer->Interface().ForeseenBakes();
        return drawn;
    }

    Application app;
    Scene& scene = app.GetScene();
    GameObject* canvas = nullptr;
    std::shared_ptr<Texture> picture;
};

TEST_F(TextSizesBakedTogether, ThePictureIsThatOfBakingThemOneByOne) {
    if (IsSkipped() || HasFatalFailure()) return;
    LayOutSeveralSizes();
    const Drawn oneByOne = FirstFrames(false, "text-sizes-one-by-one", TOVRELUNE_INTERFACE_FONT);
    const Drawn together = FirstFrames(true, "text-sizes-together", TOVRELUNE_INTERFACE_FONT);
    ASSERT_FALSE(oneByOne.picture.rgba.empty());
    ASSERT_FALSE(together.picture.rgba.empty());
    EXPECT_EQ(oneByOne.foreseen, 0);
    // Seven new sizes, the display size again for the characters of its second label, and the
    // 20 px atlas again for each symbol (which of them a worker had begun when the draw met it
    // depends on the machine's load).
    EXPECT_EQ(together.foreseen, 7 + 1 + 3) << "every bake of the frame, foreseen";
    int differ = 0;
    for (int y = 0; y < oneByOne.picture.height; ++y) {
        for (int x = 0; x < oneByOne.picture.width; ++x) {
            differ += oneByOne.picture.At(x, y) != together.picture.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(oneByOne.pictureAt, together.pictureAt) << "the picture placed between the glyphs lies where it lay";
    // Some text was drawn at all: the lit pixels of the title's row.
    int lit = 0;
    for (int y = 0; y < together.picture.height; ++y) {
        for (int x = 0; x < together.picture.width; ++x) {
            lit += together.picture.At(x, y).r > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 500);

    // A lone new size is baked where it is first drawn.
    Label("Chambre", 12.0f, -232.0f);
    SceneRenderer frame(*renderer, renderer->Interface());
    frame.DrawFrame(scene, {width, height});
    window->Swap();
    EXPECT_EQ(renderer->Interface().ForeseenBakes(), together.foreseen);
    EXPECT_TRUE(renderer->Interface().HasAtlasFor(24.0f));
}

// The interface font with its character maps emptied: it still loads, and has no character at all.
std::string FontWithoutCharacters() {
    std::ifstream in(TOVRELUNE_INTERFACE_FONT, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto u16 = [&](std::size_t at) { return static_cast<std::size_t>(bytes.at(at) << 8 | bytes.at(at + 1)); };
    const auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
    const auto put16 = [&](std::size_t at, unsigned value) {
        bytes.at(at) = static_cast<unsigned char>(value >> 8);
        bytes.at(at + 1) = static_cast<unsigned char>(value);
    };
    for (std::size_t table = 0; table < u16(4); ++table) {
        const std::size_t record = 12 + table * 16;
        if (std::string_view(reinterpret_cast<const char*>(&bytes.at(record)), 4) != "cmap") continue;
        const std::size_t cmap = u32(record + 8);
        for (std::size_t map = 0; map < u16(cmap + 2); ++map) {
            const std::size_t subtable = cmap + u32(cmap + 4 + map * 8 + 4);
            put16(subtable, 6);      // a trimmed table...
            put16(subtable + 6, 0);  // ...from U+0000
            put16(subtable + 8, 0);  // of no character
        }
    }
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("tovrelune-font-without-characters-" + std::to_string(::getpid()) + ".ttf");
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

TEST_F(TextSizesBakedTogether, ASizeThatCannotBeBakedIsReportedOnceAndNotTriedAgain) {
    if (IsSkipped() || HasFatalFailure()) return;
    LayOutSeveralSizes();
    std::map<std::string, int> errors;
    SetBackendLogSink([&](BackendLogLevel level, std::string_view line) {
        if (level == BackendLogLevel::Error) ++errors[std::string(line)];
    });
    const std::string font = FontWithoutCharacters();
    FirstFrames(true, "text-sizes-without-characters", font, 3);
    std::filesystem::remove(font);
    SetBackendLogSink({});
    std::map<std::string, int> expected;
    for (const int size : {60, 18, 22, 28, 32, 14, 20}) {
        expected["[GlRenderer] Texte de " + std::to_string(size) +
                 " px impossible : la police n'a aucun des caractères demandés"] = 1;
    }
    EXPECT_EQ(errors, expected);
}

}  // namespace
}  // namespace Engine::Sdl::Testing
