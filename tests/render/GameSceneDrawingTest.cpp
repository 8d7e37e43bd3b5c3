// The game's own room drawn for real: the creature shows where the camera projects it, in its tint
// under the room's light; the window shows the sky of the hour; an Elder is dimmer than its Adult
// but keeps its colours; a gone creature's flames are drawn dimmed; accented interface text
// matches the batch's own rendering of the string.
#include "GameSceneFixture.h"
#include "RenderFixture.h"

#include "app/DesktopGame.h"
#include "app/GameScene.h"
#include "foundations/clock/ServerTimeProvider.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/render/interface/InterfaceBatch.h"
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/backend/sdl/SdlApplicationRunner.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "gameplay/staging/RoomLayout.h"
#include "gameplay/staging/CreatureSpeech.h"
#include "ui/HudArrangement.h"
#include "ui/HudController.h"
#include "ui/StatBarView.h"

#include <cmath>

namespace Tovrelune::RenderTests {
namespace {

using Core::Creature::EvolutionStage;
using Core::Creature::Lineage;
namespace Layout = Gameplay::RoomLayout;

void ExpectColorNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(actual[c], expected[c], tolerance)
            << what << ", channel " << c << ": drawn (" << actual.r << ", " << actual.g << ", " << actual.b
            << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b << ")";
    }
}

glm::vec3 Chroma(glm::vec3 color) { return color / std::max(color.r + color.g + color.b, 1e-4f); }

class GameSceneDrawing : public GameSceneTest {
protected:
    // Dresses the creature, lets its model settle and draws a frame. Returns where its body is
    // drawn and what the picture shows there (the mean of a 3 × 3 square).
    struct Seen {
        glm::ivec2 pixel;
        glm::vec3 drawn;
        glm::vec3 expected;      // the part's own colour (its tint included) under the room's light
        glm::vec4 color{0.0f};   // the part's own colour, its tint included
        glm::vec3 normal{0.0f};  // the surface's at that spot, towards the camera
        std::string part;        // the name of the part seen there (the model may be rebuilt since)
    };
    Seen LookAtBody(EvolutionStage stage, const char* form, Lineage lineage, const std::string& artefact) {
        session->Wear(stage, form, lineage);
        session->Run(3);
        const Engine::PixelImage image = Shot(artefact);
        Seen seen;
        const Engine::GameObject* model = session->Objects().visualizer->CurrentModel();
        EXPECT_NE(model, nullptr);
        if (model == nullptr) return seen;
        const Engine::GameObject* body = model->FindDescendant("body");
        const Engine::MeshRenderer* skin = body != nullptr ? body->GetComponent<Engine::MeshRenderer>() : nullptr;
        EXPECT_NE(skin, nullptr) << form;
        if (skin == nullptr) return seen;
        // Its flank, beside the belly patch most forms wear in front: the first spot, going out from
        // the middle, where the body itself is seen, clear of any part that meets it there.
        const Engine::Bounds bounds = skin->WorldBounds();
        std::optional<SceneHit> hit;
        // The whole square the colour is read from must be the body's.
        const auto bodyAt = [&](glm::ivec2 pixel) {
            const std::optional<SceneHit> candidate = SurfaceAt(pixel);
            return candidate && candidate->renderer == skin && candidate->margin > 0.02f && !UnderInterface(pixel)
                       ? candidate
                       : std::nullopt;
        };
        for (float across = 0.35f; across < 0.95f && !hit; across += 0.05f) {
            const glm::ivec2 pixel = PixelOf(bounds.center + glm::vec3(across * bounds.extents.x, 0.0f, 0.0f));
            std::optional<SceneHit> candidate = bodyAt(pixel);
            for (int dy = -1; dy <= 1 && candidate; ++dy) {
                for (int dx = -1; dx <= 1 && candidate; ++dx) {
                    if ((dx != 0 || dy != 0) && !bodyAt(pixel + glm::ivec2(dx, dy))) candidate.reset();
                }
            }
            if (candidate) {
                hit = candidate;
                seen.pixel = pixel;
            }
        }
        EXPECT_TRUE(hit.has_value()) << form << ": its body is seen nowhere across its flank";
        if (!hit) return seen;
        seen.drawn = MeanAround(image, seen.pixel, 1);
        seen.part = hit->renderer->GetGameObject().Name();
        EXPECT_TRUE(hit->renderer->GetGameObject().IsChildOf(*session->Objects().creature))
            << form << ": " << hit->renderer->GetGameObject().Name() << " stands in front of it";
        seen.color = hit->renderer->EffectiveColor();
        seen.normal = hit->normal;
        seen.expected = LitColor(seen.color, seen.normal);
        return seen;
    }
};

TEST_F(GameSceneDrawing, TheCreatureIsDrawnWhereTheCameraProjectsItInItsTintUnderTheRoomsLight) {
    Open(12);
    const Seen feu = LookAtBody(EvolutionStage::Adult, "phenix", Lineage::Feu, "noon-adult-phenix");
    ExpectColorNear(feu.drawn, feu.expected, 0.1f, "the phenix's body");
    EXPECT_GT(feu.drawn.r, feu.drawn.b + 0.15f) << "a Feu creature is warm";

    const Seen glace = LookAtBody(EvolutionStage::Adult, "aurore", Lineage::Glace, "noon-adult-aurore");
    ExpectColorNear(glace.drawn, glace.expected, 0.1f, "the aurore's body");
    EXPECT_GT(glace.drawn.b, glace.drawn.r + 0.1f) << "a Glace creature is cool";

    // A soft shadow darkens the rug in front of its feet, and only there.
    const glm::vec3 feet = session->Objects().creature->GetTransform().Position();
    // The first spot in front of its feet where the floor itself is seen (a big body may hide the nearest).
    glm::ivec2 inFront = PixelOf(feet + glm::vec3(0.0f, 0.02f, 0.3f));
    for (float ahead = 0.12f; ahead < 0.5f; ahead += 0.03f) {
        inFront = PixelOf(feet + glm::vec3(0.0f, 0.02f, ahead));
        const std::optional<SceneHit> hit = SurfaceAt(inFront);
        if (hit && !hit->renderer->GetGameObject().IsChildOf(*session->Objects().creature)) break;
    }
    const glm::ivec2 farther = PixelOf(feet + glm::vec3(0.0f, 0.02f, 0.75f));
    const Engine::PixelImage shaded = Shot("noon-shadow");
    Engine::SceneRenderer& scene = session->Runner().Scene();
    const auto casters = scene.shadowCasters;
    scene.shadowCasters.clear();
    const Engine::PixelImage unshaded = Shot("noon-no-shadow");
    scene.shadowCasters = casters;
    EXPECT_LT(Luminance(MeanAround(shaded, inFront, 2)), Luminance(MeanAround(unshaded, inFront, 2)) - 0.04f);
    EXPECT_NEAR(Luminance(MeanAround(shaded, farther, 2)), Luminance(MeanAround(unshaded, farther, 2)), 0.01f);
}

TEST_F(GameSceneDrawing, TheWindowShowsTheSkyOfTheHourBrightAtNoonAndDarkAtNight) {
    // The four panes of the window, clear of its bars.
    const glm::vec3 panes[] = {
        Layout::WindowCentre + glm::vec3(0.3f, 0.3f, 0.0f), Layout::WindowCentre + glm::vec3(-0.3f, 0.3f, 0.0f),
        Layout::WindowCentre + glm::vec3(0.3f, -0.25f, 0.0f), Layout::WindowCentre + glm::vec3(-0.3f, -0.25f, 0.0f)};
    glm::vec3 mean[2];
    const int hours[2] = {12, 23};
    for (int i = 0; i < 2; ++i) {
        Open(hours[i]);
        session->Wear(EvolutionStage::Baby, "", Lineage::Feu);  // hatched: an egg's nest bar covers the window
        const Engine::PixelImage image = Shot(i == 0 ? "noon" : "night");
        EXPECT_EQ(session->Objects().sky->CurrentLabel(), i == 0 ? "Midi" : "Nuit");
        const glm::vec3 eye = session->Objects().camera->GetTransform().Position();
        mean[i] = glm::vec3(0.0f);
        int seen = 0;
        for (const glm::vec3& pane : panes) {
            const glm::ivec2 pixel = PixelOf(pane);
            if (UnderInterface(pixel)) continue;  // behind the HUD's top card
            EXPECT_FALSE(SurfaceAt(pixel).has_value()) << "something hides the pane at " << pixel.x << ", " << pixel.y;
            const glm::vec3 drawn = MeanAround(image, pixel, 2);
            ExpectColorNear(drawn, SkyColor(glm::normalize(pane - eye)), 0.1f,
                            "the sky through the pane at " + std::to_string(pixel.x) + ", " + std::to_string(pixel.y));
            mean[i] += drawn;
            ++seen;
        }
        ASSERT_GE(seen, 2) << "the window's lower panes show under the HUD";
        mean[i] /= static_cast<float>(seen);
        session.reset();
    }
    EXPECT_GT(Luminance(mean[0]), Luminance(mean[1]) + 0.25f) << "noon is bright, night is dark";
    EXPECT_GT(mean[0].b, mean[0].r) << "noon is blue";
    EXPECT_GT(mean[1].b, mean[1].r) << "night is blue too";
}

TEST_F(GameSceneDrawing, AnElderIsDimmerThanItsAdultYetKeepsItsColours) {
    // In the morning light; at noon the sun is strong enough that both roll off near full colour.
    Open(8);
    const Seen adult = LookAtBody(EvolutionStage::Adult, "phenix", Lineage::Feu, "morning-adult");
    const Seen elder = LookAtBody(EvolutionStage::Elder, "phenix", Lineage::Feu, "morning-elder");
    ASSERT_FALSE(adult.part.empty());
    EXPECT_EQ(adult.part, elder.part) << "the same part of the same model";
    ExpectColorNear(adult.drawn, adult.expected, 0.1f, "the adult's body");
    ExpectColorNear(elder.drawn, elder.expected, 0.1f, "the elder's body");
    // The creature breathes and sways, so the two frames catch its flank at slightly different
    // angles to the sun: the elder is measured against its adult colour under the light that falls
    // on the elder's own spot, so only the tint makes the difference.
    const float adultHere = Luminance(LitColor(adult.color, elder.normal));
    EXPECT_LT(Luminance(elder.drawn), 0.92f * adultHere) << "dimmer";
    EXPECT_GT(Luminance(elder.drawn), 0.55f * adultHere) << "not faded out";
    const glm::vec3 shift = Chroma(elder.drawn) - Chroma(adult.drawn);
    EXPECT_LT(glm::length(shift), 0.08f) << "the same hues, a little greyer";
}

TEST_F(GameSceneDrawing, AGoneCreaturesFlameIsDrawnWithTheGlowItsOverrideDimsNotTheMaterials) {
    Open(12);
    session->Wear(EvolutionStage::Adult, "phenix", Lineage::Feu);
    Core::Creature::CreatureState& state = *session->Objects().controller->State();
    state.status = Core::Creature::LifeStatus::Gone;
    state.hoursInCriticalState = 40.0f;
    session->Objects().controller->NotifyChanged();
    session->Run(240);  // it lies down and its colours wash out
    // The farewell comes over the room: put away, so the creature itself is seen.
    if (Engine::Canvas* canvas = session->Objects().interface.Get()) canvas->GetGameObject().SetActive(false);
    session->Run(1);

    // A glowing part seen whole around the middle of its picture.
    std::vector<Engine::MeshRenderer*> renderers;
    session->Objects().visualizer->CurrentModel()->GetComponentsInChildren(renderers);
    Engine::MeshRenderer* flame = nullptr;
    glm::ivec2 pixel{0};
    for (Engine::MeshRenderer* renderer : renderers) {
        if (flame != nullptr) break;
        const glm::vec3 glow = glm::vec3(renderer->sharedMaterial->GetColor("_EmissionColor", glm::vec4(0.0f)));
        if (!renderer->IsDrawn() || glm::length(glow) < 0.1f) continue;
        // Across its picture, from its middle out, the first square it fills on its own.
        const Engine::Bounds bounds = renderer->WorldBounds();
        for (int i = 0; i < 25 && flame == nullptr; ++i) {
            const glm::vec3 offset{0.2f * static_cast<float>(i % 5 - 2), 0.2f * static_cast<float>(i / 5 - 2), 0.0f};
            const glm::ivec2 at = PixelOf(bounds.center + offset * bounds.extents);
            bool whole = true;
            for (int dy = -1; dy <= 1 && whole; ++dy) {
                for (int dx = -1; dx <= 1 && whole; ++dx) {
                    const std::optional<SceneHit> hit = SurfaceAt(at + glm::ivec2(dx, dy));
                    whole = hit && hit->renderer == renderer && !UnderInterface(at + glm::ivec2(dx, dy));
                }
            }
            if (whole) {
                flame = renderer;
                pixel = at;
            }
        }
    }
    ASSERT_NE(flame, nullptr) << "a flame of the phenix is in sight";
    const glm::vec3 faded = MeanAround(Shot("gone-flame"), pixel, 1);

    // The same frame with the material's full glow put back on that part alone.
    Engine::MaterialPropertyBlock block = flame->PropertyBlock();
    block.SetColor("_EmissionColor", flame->sharedMaterial->GetColor("_EmissionColor", glm::vec4(0.0f)));
    flame->SetPropertyBlock(block);
    const glm::vec3 glowing = MeanAround(Shot("gone-flame-full-glow"), pixel, 1);
    EXPECT_LT(Luminance(faded), Luminance(glowing) - 0.05f)
        << flame->GetGameObject().Name() << ": drawn " << faded.r << ", " << faded.g << ", " << faded.b
        << " where the full glow draws " << glowing.r << ", " << glowing.g << ", " << glowing.b;
}

TEST_F(GameSceneDrawing, AnAccentedLabelLooksLikeTheBatchsOwnRenderingOfTheString) {
    Open(12);
    const std::string words = "Évolution réussie : Noël à l’Œuf, çà et là";
    const glm::vec4 card{0.98f, 0.95f, 0.9f, 1.0f};
    const glm::vec4 ink{0.22f, 0.16f, 0.12f, 1.0f};
    Engine::GameObject& cardObject =
        session->App().GetScene().CreateGameObject("LabelCard", &session->Objects().interface->GetGameObject());
    Engine::Image& cardImage = cardObject.AddComponent<Engine::Image>();
    cardImage.SetColor(card);
    Engine::RectTransform& cardRect = *cardObject.GetComponent<Engine::RectTransform>();
    cardRect.anchorMin = cardRect.anchorMax = {0.5f, 0.5f};
    cardRect.sizeDelta = {1000.0f, 140.0f};
    Engine::GameObject& labelObject = session->App().GetScene().CreateGameObject("Label", &cardObject);
    Engine::Text& label = labelObject.AddComponent<Engine::Text>();
    label.SetText(words);
    label.SetFontSize(44.0f);
    label.SetColor(ink);
    label.SetWrap(false);
    labelObject.GetComponent<Engine::RectTransform>()->Stretch({24.0f, 24.0f}, {-24.0f, -24.0f});

    const Engine::PixelImage drawn = Shot("label-in-scene");
    const Engine::TextLayoutResult& layout = label.Layout();
    ASSERT_FALSE(layout.glyphs.empty());
    const glm::mat3 toScreen = label.Rect().LocalToScreenMatrix();
    const float scale = glm::length(glm::vec2(toScreen[0]));
    const glm::vec2 pen = glm::vec2(toScreen * glm::vec3(layout.glyphs.front().pen, 1.0f));
    const float height = static_cast<float>(drawn.height);

    // The same string drawn straight by the interface batch, on the card's colour.
    Engine::Sdl::GlRenderer& renderer = session->Runner().Renderer();
    renderer.BeginFrame(drawn.width, drawn.height, card);
    renderer.Interface().DrawText(words, {pen.x, height - pen.y}, std::round(44.0f * scale), ink);
    renderer.EndFrame();
    const Engine::PixelImage reference = renderer.ReadPixels();
    Keep(reference, "label-reference");

    const Engine::RectCorners corners = label.Rect().WorldCorners();
    const int left = static_cast<int>(corners.bottomLeft.x);
    const int right = static_cast<int>(corners.topRight.x);
    const int top = static_cast<int>(height - corners.topRight.y);
    const int bottom = static_cast<int>(height - corners.bottomLeft.y);
    int inked = 0;
    int differing = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const glm::u8vec4 a = drawn.At(x, y);
            const glm::u8vec4 b = reference.At(x, y);
            inked += std::abs(static_cast<int>(b.r) - static_cast<int>(card.r * 255.0f)) > 40 ? 1 : 0;
            int distance = 0;
            for (int c = 0; c < 3; ++c)
                distance = std::max(distance, std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])));
            differing += distance > 12 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 1500) << "the string is there, accents and all";
    EXPECT_LE(differing, inked / 100) << "pixel for pixel, as the batch draws it (" << differing << " of " << inked
                                      << ")";
    // The glyph for É carries its accent above the capital's top: ink above the cap height.
    EXPECT_EQ(layout.glyphs.front().codePoint, U'É');
}

// How an arrow's ink spreads across its box. Its head is a triangle growing from the tip to the
// middle of the box, its shaft a narrow stroke from there to the far end: a quarter of the way in
// from the tip the ink is about twice as broad as a quarter of the way in from the tail.
struct InkSpread {
    float upper = 0.0f;  // ink per row, rows from 25 % to 45 % of the box's height
    float lower = 0.0f;  // ... from 55 % to 75 %
    int left = 0;        // ink pixels in the left half
    int right = 0;
    int pixels = 0;
};

template <typename IsInk>
InkSpread SpreadOf(const Engine::PixelImage& image, int x0, int y0, int x1, int y1, IsInk isInk) {
    InkSpread spread;
    const float height = static_cast<float>(y1 - y0);
    int upperRows = 0;
    int lowerRows = 0;
    for (int y = y0; y < y1; ++y) {
        const float at = (static_cast<float>(y - y0) + 0.5f) / height;
        const bool upper = at >= 0.25f && at < 0.45f;
        const bool lower = at >= 0.55f && at < 0.75f;
        upperRows += upper ? 1 : 0;
        lowerRows += lower ? 1 : 0;
        for (int x = x0; x < x1; ++x) {
            if (!isInk(image.At(x, y))) continue;
            ++spread.pixels;
            if (upper) spread.upper += 1.0f;
            if (lower) spread.lower += 1.0f;
            (2 * (x - x0) < x1 - x0 ? spread.left : spread.right) += 1;
        }
    }
    spread.upper /= static_cast<float>(std::max(upperRows, 1));
    spread.lower /= static_cast<float>(std::max(lowerRows, 1));
    return spread;
}

TEST_F(GameSceneDrawing, TrendArrowsPointUpWhenAGaugeRisesAndDownWhenItFalls) {
    Open(12);
    session->Wear(EvolutionStage::Adult, "", Lineage::Feu);
    session->Run(3);
    UI::HudController* hud = session->Objects().hud.controller;
    ASSERT_NE(hud, nullptr);
    ASSERT_GE(hud->bars.size(), 2u);
    // The controller would repaint the bars from the creature's real trends at its next tick.
    hud->SetEnabled(false);
    UI::StatBarView& rising = *hud->bars[0];
    UI::StatBarView& falling = *hud->bars[1];
    Core::Stats::StatDefinition need;
    need.isNeed = true;
    need.displayName = "Jauge";
    rising.SetValue(need, 50.0f, 100.0f, 120.0f, 10.0f, UI::StatTrend::Rising);
    falling.SetValue(need, 15.0f, 100.0f, 120.0f, 10.0f, UI::StatTrend::Falling);
    const Engine::PixelImage image = Shot("trend-arrows");

    struct Case {
        UI::StatBarView* bar;
        glm::vec4 tint;
        bool up;
    };
    for (const Case& c : {Case{&rising, rising.risingTint, true}, Case{&falling, falling.fallingTint, false}}) {
        const Engine::Image* arrow = c.bar->trendArrow.Get();
        ASSERT_NE(arrow, nullptr);
        ASSERT_TRUE(arrow->IsActiveAndEnabled());
        const Engine::RectCorners corners = arrow->Rect().WorldCorners();
        const glm::vec2 low =
            glm::min(glm::min(corners.bottomLeft, corners.topRight), glm::min(corners.topLeft, corners.bottomRight));
        const glm::vec2 high =
            glm::max(glm::max(corners.bottomLeft, corners.topRight), glm::max(corners.topLeft, corners.bottomRight));
        const int x0 = static_cast<int>(std::floor(low.x));
        const int x1 = static_cast<int>(std::ceil(high.x));
        const int y0 = image.height - static_cast<int>(std::ceil(high.y));
        const int y1 = image.height - static_cast<int>(std::floor(low.y));
        const glm::vec3 tint = glm::vec3(c.tint) * 255.0f;
        const InkSpread spread = SpreadOf(
            image, x0, y0, x1, y1, [&](glm::u8vec4 pixel) { return glm::length(glm::vec3(pixel) - tint) < 60.0f; });
        const char* what = c.up ? "the rising arrow" : "the falling arrow";
        EXPECT_GT(spread.pixels, 40) << what << " is drawn";
        const float head = c.up ? spread.upper : spread.lower;
        const float shaft = c.up ? spread.lower : spread.upper;
        EXPECT_GT(head, 1.4f * shaft) << what << ": its head (" << head << " a row) against its shaft (" << shaft
                                      << ")";
        EXPECT_NEAR(spread.left, spread.right, 0.2f * std::max(spread.left, spread.right) + 2.0f)
            << what << " points neither left nor right";
    }
}

TEST_F(GameSceneDrawing, ALineTheCreatureSaysWhileTheBagIsOpenIsDrawnOverTheBag) {
    Open(12);
    session->Wear(EvolutionStage::Baby, "", Lineage::Feu);
    session->Run(2);
    ASSERT_TRUE(session->Tap("FeedButton"));
    session->Run(20);  // the bag's entrance
    session->Objects().controller->Say("Je n'ai pas faim.");
    session->Run(3);
    const Engine::PixelImage image = Shot("speech-over-bag");
    const Engine::Image* bubble = session->Objects().hud.speech->bubble.Get();
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(bubble->IsDrawn());
    const Engine::RectCorners corners = bubble->Rect().WorldCorners();
    // Inside the bubble's rounded card, clear of its text: the bubble's own paper, not dimmed by
    // the bag's veil nor hidden under its card.
    const glm::ivec2 inside(static_cast<int>(corners.bottomLeft.x + 24.0f),
                            image.height - static_cast<int>(corners.bottomLeft.y + 6.0f));
    const glm::vec3 paper = glm::vec3(bubble->Color()) * glm::vec3(0.99f, 0.98f, 0.95f);
    ExpectColorNear(MeanAround(image, inside, 1), paper, 0.04f, "the bubble's paper");
    // And the whole bubble on screen.
    EXPECT_GE(corners.bottomLeft.x, 0.0f);
    EXPECT_GE(corners.bottomLeft.y, 0.0f);
    EXPECT_LE(corners.topRight.x, static_cast<float>(image.width));
    EXPECT_LE(corners.topRight.y, static_cast<float>(image.height));
}

TEST_F(GameSceneDrawing, OnEveryShapeTheCameraFramesTheCreatureInTheBandTheHudLeaves) {
    for (const glm::ivec2 shape : {glm::ivec2(540, 960), glm::ivec2(960, 540), glm::ivec2(768, 1024)}) {
        const std::string name = std::to_string(shape.x) + "x" + std::to_string(shape.y);
        Open(12, shape);
        if (HasFatalFailure() || IsSkipped()) return;
        session->Wear(EvolutionStage::Baby, "", Lineage::Feu);
        session->Run(3);
        const Engine::PixelImage image = Shot("framing-" + name);
        const glm::vec4 band = session->Objects().hud.arrangement->RoomBand();
        const Engine::Camera& camera = *session->Objects().camera;
        const glm::vec3 feet = session->Objects().creature->GetTransform().Position();
        // Its feet and a point well above its head, both inside the band, clear of the HUD.
        for (const glm::vec3 point : {feet, feet + glm::vec3(0.0f, 0.8f, 0.0f)}) {
            const glm::vec3 screen = camera.WorldToScreenPoint(point);
            EXPECT_GT(screen.x, band.x) << name;
            EXPECT_LT(screen.x, band.x + band.z) << name;
            EXPECT_GT(screen.y, band.y) << name;
            EXPECT_LT(screen.y, band.y + band.w) << name;
            EXPECT_FALSE(UnderInterface({static_cast<int>(screen.x), image.height - static_cast<int>(screen.y)}))
                << name;
        }
        session.reset();
    }
}

TEST_F(GameSceneDrawing, WithoutASoundDeviceTheGameGoesOnSilently) {
    std::string reason;
    if (!Engine::Sdl::Testing::EnsureDisplay(reason)) GTEST_SKIP() << reason;
    Foundations::Clock::ServerTimeProvider::SetSettings({"http://127.0.0.1:9/probe"});  // nothing listens there
    Engine::Application application;
    const App::GameSceneObjects objects = App::GameScene::Assemble(application.GetScene());
    auto settings = App::DesktopGame::WindowSettings();
    settings.window.swapInterval = 0;
    settings.audio.deviceName = "Aucune carte son";
    std::string error;
    auto runner = Engine::Sdl::SdlApplicationRunner::Create(application, settings, &error);
    ASSERT_NE(runner, nullptr) << error;
    EXPECT_FALSE(runner->SoundOn());
    EXPECT_NE(dynamic_cast<Engine::HeadlessAudioDevice*>(&Engine::AudioDevice::Current()), nullptr)
        << "the silent device keeps the voices' timings";
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(runner->StepFrame(1.0 / 60.0));
    EXPECT_EQ(runner->FramesDrawn(), 10);
    EXPECT_TRUE(objects.audio->musicSource->IsPlaying()) << "the music goes on, unheard";
    runner.reset();
    Foundations::Clock::ServerTimeProvider::SetSettings({});
}

}  // namespace
}  // namespace Tovrelune::RenderTests
