// The sky and the light through the day: the period of the local hour, the light moving across the
// whole period, the sky cross-fading only at its end, the slow drift, and where the time comes from.
#include "tools/loopback/ClosedPort.h"
#include "gameplay/staging/SkyController.h"

#include "foundations/clock/GameClock.h"

#include "engine/backend/headless/TestEnvironment.h"
#include "engine/core/Application.h"
#include "engine/math/Math.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyFace.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono;
using namespace std::chrono_literals;
using Tovrelune::Gameplay::SkyController;
using Tovrelune::Gameplay::SkyPeriod;

namespace {

// Midnight UTC of the test day; the tests add hours and minutes to it.
const sys_days Day = year{2026} / 12 / 22;

// A sky whose faces are named after it, with its own tint and exposure.
std::shared_ptr<Engine::Material> Sky(const std::string& name, glm::vec4 tint, float exposure) {
    auto sky = std::make_shared<Engine::Material>(Engine::ShaderKind::Sky, name);
    for (Engine::SkyFace face : Engine::AllSkyFaces) {
        // A fresh texture per face and per sky, so comparing texture pointers is enough to tell
        // which sky and which face ended up in a slot.
        auto texture = std::make_shared<Engine::Texture>(2, 2);
        texture->SetName(name + " " + std::to_string(static_cast<int>(face)));
        sky->SetTexture(Engine::SkyTextureProperty(face), texture);
    }
    sky->SetColor("_Tint", tint);
    sky->SetFloat("_Exposure", exposure);
    return sky;
}

// Derives every light value from one level by a fixed factor, so a test can interpolate the level
// and deduce all the rest. Level 0.2 gives intensity 0.4, angles (16, -20) and ambient colours of
// 0.2.
SkyPeriod Period(std::string label, float startHour, float level, std::shared_ptr<const Engine::Material> sky) {
    SkyPeriod period;
    period.label = std::move(label);
    period.startHour = startHour;
    period.skybox = std::move(sky);
    period.lightColor = glm::vec4(level, level, level, 1.0f);
    period.lightIntensity = level * 2.0f;
    period.lightAngles = glm::vec2(level * 80.0f, -level * 100.0f);
    // Each ambient colour lights a different channel, red, green or blue, so swapping two of them
    // in the controller would show up.
    period.ambientSky = glm::vec4(level, 0.0f, 0.0f, 1.0f);
    period.ambientEquator = glm::vec4(0.0f, level, 0.0f, 1.0f);
    period.ambientGround = glm::vec4(0.0f, 0.0f, level, 1.0f);
    return period;
}

using Tovrelune::Tools::ClosedPort;

// A time source that stays at the instant it was given and declares itself trusted, for tests that
// need the game clock to disagree with the device.
class FixedTime final : public Tovrelune::Foundations::Clock::ITimeProvider {
public:
    explicit FixedTime(TimePoint at) : now(at) {}
    TimePoint now;
    TimePoint UtcNow() const override { return now; }
    bool IsTrusted() const override { return true; }
};

// A scene with one light, one controller and four skies, whose periods start at 6, 12, 18 and 22
// hours. Tests usually choose a time with At, which runs a frame, then read the light, the blended
// material or the render settings.
class SkyScene : public ::testing::Test {
protected:
    SkyScene() {
        Engine::Scene& scene = app.GetScene();
        sun = &scene.CreateGameObject("Soleil").AddComponent<Engine::Light>();
        sky = &scene.CreateGameObject("Ciel").AddComponent<SkyController>();
        sky->sun = *sun;
        morning = Sky("matin", {0.4f, 0.5f, 0.6f, 1.0f}, 1.0f);
        noon = Sky("midi", {0.6f, 0.6f, 0.6f, 1.0f}, 1.4f);
        evening = Sky("soir", {0.7f, 0.4f, 0.3f, 1.0f}, 0.9f);
        night = Sky("nuit", {0.2f, 0.2f, 0.4f, 1.0f}, 0.6f);
        // Levels rise from 0.2 to 0.8, so intensities run from 0.4 to 1.6 and no two periods share
        // a value.
        sky->periods = {Period("Matin", 6, 0.2f, morning), Period("Midi", 12, 0.4f, noon),
                        Period("Soir", 18, 0.6f, evening), Period("Nuit", 22, 0.8f, night)};
    }

    // One frame at that local time (the device in UTC).
    void At(int hour, int minute, int second = 0) {
        // The clock is set before the frame runs, because the controller reads the hour during
        // that frame. The frame lasts a millisecond, which keeps the cloud drift negligible.
        device.SetDeviceUtcNow(Day + hours(hour) + minutes(minute) + seconds(second));
        app.Step(1e-3);
    }
    Engine::RenderSettings& Settings() { return *Engine::RenderSettings::Find(app.GetScene()); }
    // The fallback of -1 lies outside the 0 to 1 range of a blend, so a property that was never
    // set cannot pass for a blend of 0.
    float Blend() const { return sky->BlendedSky()->GetFloat("_Blend", -1.0f); }

    // Members are built in this order and destroyed in reverse, so the device environment is in
    // place before the application and outlives it.
    Engine::Headless::TestEnvironment device;
    Engine::Application app;
    // Borrowed pointers: the components belong to the scene, so neither may be used once its
    // object has been destroyed.
    Engine::Light* sun = nullptr;
    SkyController* sky = nullptr;
    std::shared_ptr<Engine::Material> morning, noon, evening, night;
};

// Compares channel by channel with a small tolerance, since interpolated colours carry rounding
// errors.
void ExpectColor(glm::vec4 actual, glm::vec4 expected) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual[c], expected[c], 1e-4f) << "channel " << c;
}

}  // namespace

TEST(SkyPeriods, TheCurrentPeriodIsTheLastStartedAndTheNightRunsPastMidnight) {
    std::vector<SkyPeriod> periods = {Period("Matin", 6, 0, nullptr), Period("Midi", 12, 0, nullptr),
                                      Period("Soir", 18, 0, nullptr), Period("Nuit", 22, 0, nullptr)};
    // Start hours are inclusive: 5.99 is still night and 6.0 is morning. Hours before the first
    // start belong to the last period, hence index 3 at 0 and at 3, and 24.0 is accepted as well.
    const struct {
        float hour;
        int expected;
    } cases[] = {{0.0f, 3},  {3.0f, 3},  {5.99f, 3}, {6.0f, 0},  {11.99f, 0},
                 {12.0f, 1}, {21.5f, 2}, {22.0f, 3}, {23.5f, 3}, {24.0f, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(SkyController::PeriodIndexFor(c.hour, periods), c.expected) << "at " << c.hour;
    // No periods gives -1, which callers have to check before indexing. A lone period is current
    // at any hour, even before its own start.
    EXPECT_EQ(SkyController::PeriodIndexFor(12.0f, {}), -1);
    EXPECT_EQ(SkyController::PeriodIndexFor(3.0f, std::vector<SkyPeriod>{Period("Seule", 6, 0, nullptr)}), 0);
}

TEST_F(SkyScene, TheLightMovesTowardsTheNextPeriodAcrossTheWholePeriod) {
    At(3, 0);  // five hours into the night's eight (22:00 to 06:00), towards the morning
    EXPECT_EQ(sky->CurrentLabel(), "Nuit");
    const float t = 5.0f / 8.0f;
    // The level at 03:00 is 0.8 - 0.6 * 0.625 = 0.425, which gives intensity 0.85 and angles (34,
    // -42.5).
    const float level = 0.8f + (0.2f - 0.8f) * t;
    ExpectColor(sun->color, glm::vec4(level, level, level, 1.0f));
    EXPECT_NEAR(sun->intensity, level * 2.0f, 1e-5f);
    // Compares the angle between two rotations rather than their Euler values, since different
    // triples can describe the same rotation.
    EXPECT_LT(
        Engine::Math::Angle(sun->GetTransform().Rotation(), Engine::Math::Euler(level * 80.0f, -level * 100.0f, 0.0f)),
        0.01f);
    EXPECT_EQ(Settings().ambientMode, Engine::AmbientMode::Trilight);
    ExpectColor(Settings().ambientSkyColor, glm::vec4(level, 0.0f, 0.0f, 1.0f));
    ExpectColor(Settings().ambientEquatorColor, glm::vec4(0.0f, level, 0.0f, 1.0f));
    ExpectColor(Settings().ambientGroundColor, glm::vec4(0.0f, 0.0f, level, 1.0f));

    // Headings are plain angles: from -170 to 170 the sun swings back through 0, not round the back.
    sky->periods[0].lightAngles = {10.0f, -170.0f};
    sky->periods[1].lightAngles = {30.0f, 170.0f};
    // 09:00 is halfway from 6 to 12, so the pitch is 20 and the heading is the mean of -170 and
    // 170, which is 0. Taking the shortest way round would give 180 instead.
    At(9, 0);
    EXPECT_EQ(sky->CurrentLabel(), "Matin");
    EXPECT_LT(Engine::Math::Angle(sun->GetTransform().Rotation(), Engine::Math::Euler(20.0f, 0.0f, 0.0f)), 0.01f);
}

TEST_F(SkyScene, TheSkiesCrossFadeOnlyInTheLastMinutesBeforeTheNextPeriod) {
    // The fade takes the last 45 minutes, here 05:15 to 06:00: 05:30 is 15/45 and 05:59 is 44/45.
    // At 06:00 the blend falls back to 0, without a visible jump because the sky just faded in
    // becomes the first of the next pair.
    const struct {
        int hour, minute;
        float blend;
    } cases[] = {{23, 30, 0.0f},       {3, 0, 0.0f},           {5, 14, 0.0f}, {5, 15, 0.0f},
                 {5, 30, 1.0f / 3.0f}, {5, 59, 44.0f / 45.0f}, {6, 0, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        At(c.hour, c.minute);
        // The controller's value and the one written to the material are checked separately, so a
        // blend that is computed but never passed on is caught.
        EXPECT_NEAR(sky->CurrentBlend(), c.blend, 1e-5f);
        EXPECT_NEAR(Blend(), c.blend, 1e-5f);
    }
    // 06:00 belongs to the morning, fading towards noon later on.
    EXPECT_EQ(sky->BlendedSky()->GetTexture("_FrontTex"), morning->GetTexture("_FrontTex"));
    // The next sky already sits in the second slot while the blend is still 0.
    EXPECT_EQ(sky->BlendedSky()->GetTexture("_FrontTex2"), noon->GetTexture("_FrontTex"));

    At(5, 30);
    // A third of the way from night to morning: red goes from 0.2 to about 0.267, and the exposure
    // below from 0.6 to about 0.733.
    ExpectColor(sky->BlendedSky()->GetColor("_Tint"),
                glm::mix(glm::vec4(0.2f, 0.2f, 0.4f, 1.0f), glm::vec4(0.4f, 0.5f, 0.6f, 1.0f), 1.0f / 3.0f));
    EXPECT_NEAR(sky->BlendedSky()->GetFloat("_Exposure"), 0.6f + (1.0f - 0.6f) / 3.0f, 1e-5f);
    for (Engine::SkyFace face : Engine::AllSkyFaces) {
        // The first slot holds the current period's sky and the second the next one's, face by
        // face; a mix-up of faces would fail here.
        EXPECT_EQ(sky->BlendedSky()->GetTexture(Engine::SkyTextureProperty(face)),
                  night->GetTexture(Engine::SkyTextureProperty(face)));
        EXPECT_EQ(sky->BlendedSky()->GetTexture(Engine::SkyTextureProperty(face, Engine::SkySlot::Second)),
                  morning->GetTexture(Engine::SkyTextureProperty(face)));
    }
}

TEST_F(SkyScene, TheBlendedSkyIsMadeOnceForTheSceneAndTexturesMoveOnlyWhenThePairChanges) {
    At(9, 0);
    // Keeps its own reference, so that later checks can prove the material is the same object and
    // not a new one with equal content.
    const std::shared_ptr<Engine::Material> blended = sky->BlendedSky();
    ASSERT_TRUE(blended);
    EXPECT_EQ(blended->Name(), "Ciel (runtime)");
    EXPECT_EQ(blended->Shader(), Engine::ShaderKind::BlendedSky);
    EXPECT_EQ(Settings().skybox, blended);
    // The baseline is taken with the pair morning and noon in place.
    const auto revision = Settings().EnvironmentRevision();
    At(10, 0);
    // The fade towards noon began at 11:15, so the blend is 1/3 here. The revision must hold still
    // even though the blend has moved, because the pair has not.
    At(11, 30);
    EXPECT_EQ(Settings().EnvironmentRevision(), revision) << "same pair, no new environment";
    // At noon the pair becomes noon and evening, so the textures change inside the same material
    // and the revision has to rise.
    At(12, 0);
    EXPECT_EQ(sky->BlendedSky(), blended);
    EXPECT_GT(Settings().EnvironmentRevision(), revision);

    // A sky without tint or exposure counts as neutral grey and exposure 1.
    sky->periods[2].skybox = std::make_shared<Engine::Material>(Engine::ShaderKind::Lit);
    // The fade started at 17:15, so 30 of its 45 minutes have passed. Against the defaults of 0.5
    // and 1, red becomes about 0.533 and exposure about 1.133.
    At(17, 45);  // noon towards evening, 2/3 through the fade
    ExpectColor(blended->GetColor("_Tint"), glm::mix(glm::vec4(0.6f, 0.6f, 0.6f, 1.0f), glm::vec4(0.5f), 2.0f / 3.0f));
    EXPECT_NEAR(blended->GetFloat("_Exposure"), 1.4f + (1.0f - 1.4f) * 2.0f / 3.0f, 1e-5f);

    sky->Destroy();
    // The check waits for one more frame after Destroy. The settings must then have let go of the
    // sky, even though this test still holds a reference to it.
    app.Step(1e-3);
    EXPECT_EQ(Settings().skybox, nullptr);
}

TEST_F(SkyScene, ShortAndSinglePeriodsStretchTheFadeOverWhatTheyHave) {
    // Thirty minutes apart: the fade covers the whole short period.
    sky->periods = {Period("Goûter", 10.0f, 0.2f, morning), Period("Sieste", 10.5f, 0.4f, noon)};
    // The period lasts 30 minutes, less than the usual 45 of fade, so the fade starts with it:
    // 15/30 is 0.5, and the intensity is halfway from 0.4 to 0.8.
    At(10, 15);
    EXPECT_NEAR(sky->CurrentBlend(), 0.5f, 1e-5f);
    EXPECT_NEAR(sun->intensity, 0.6f, 1e-5f);

    // A single period follows itself over 24 hours: constant light, blended with its own sky.
    sky->periods = {Period("Toujours", 6.0f, 0.3f, morning)};
    // 05:30 is 23.5 hours after the start at 6, and the fade begins at 23.25, so the blend is 0.25
    // / 0.75, a third. The light goes from 0.3 to 0.3 and its intensity stays at 0.6.
    At(5, 30);
    EXPECT_EQ(sky->CurrentLabel(), "Toujours");
    EXPECT_NEAR(sky->CurrentBlend(), (23.5f - 23.25f) / 0.75f, 1e-5f);
    EXPECT_NEAR(sun->intensity, 0.6f, 1e-5f);
    EXPECT_EQ(sky->BlendedSky()->GetTexture("_UpTex2"), morning->GetTexture("_UpTex"));
}

TEST_F(SkyScene, CloudsDriftAtTheRotationSpeedAndWrapAroundOnceThereIsASky) {
    // In degrees per second; high enough for a few frames to pass a full turn.
    sky->rotationSpeed = 100.0f;
    At(9, 0);
    const float first = sky->CurrentRotation();
    EXPECT_NEAR(first, 0.1f, 1e-4f);  // one frame of a millisecond
    // Four frames of one second add 400 to the first 0.1, and 400.1 wraps to 40.1. The device
    // clock is not moved meanwhile, so the drift follows frame time and not the hour.
    app.StepFrames(4, 1.0);
    EXPECT_NEAR(sky->CurrentRotation(), std::fmod(first + 400.0f, 360.0f), 1e-3f);
    EXPECT_NEAR(sky->BlendedSky()->GetFloat("_Rotation"), sky->CurrentRotation(), 1e-5f);

    // Without skies the light still follows the day, and nothing turns.
    Engine::Application bare;
    Engine::Light& light = bare.GetScene().CreateGameObject("Soleil").AddComponent<Engine::Light>();
    SkyController& unlit = bare.GetScene().CreateGameObject("Ciel").AddComponent<SkyController>();
    unlit.sun = light;
    // One of the two periods has a sky and the other none, which is already enough for no blended
    // material to be made.
    unlit.periods = {Period("Matin", 6, 0.2f, nullptr), Period("Midi", 12, 0.4f, noon)};
    device.SetDeviceUtcNow(Day + 9h);
    bare.StepFrames(3, 1.0);
    // Halfway between levels 0.2 and 0.4 the level is 0.3, which gives intensity 0.6.
    EXPECT_NEAR(light.intensity, 0.6f, 1e-5f);
    EXPECT_EQ(unlit.BlendedSky(), nullptr);
    // Exactly 0 after three seconds of frames: the angle is not advanced while there is no blended
    // sky.
    EXPECT_EQ(unlit.CurrentRotation(), 0.0f);
}

TEST_F(SkyScene, NothingHappensWithoutPeriodsOrBlendingShader) {
    // No period can produce 7, since their intensities stay between 0.4 and 1.6, so finding it
    // again proves the light was not touched.
    sun->intensity = 7.0f;
    sky->blendedShader.reset();
    At(9, 0);
    EXPECT_EQ(sun->intensity, 7.0f);
    EXPECT_EQ(sky->CurrentLabel(), "");
    // The shader is put back so that the missing periods alone account for the second result.
    sky->blendedShader = Engine::ShaderKind::BlendedSky;
    sky->periods.clear();
    At(9, 0);
    EXPECT_EQ(sun->intensity, 7.0f);
    EXPECT_EQ(sky->BlendedSky(), nullptr);
}

TEST_F(SkyScene, TheHourIsTheGameClocksInTheDeviceZoneElseTheDevicesOrTheDebugHour) {
    device.SetUtcOffset(60min);
    // One hour ahead of UTC this is 11:00:59. Counting the seconds would give about 11.016 instead
    // of 11.0.
    device.SetDeviceUtcNow(Day + 10h + 59s);
    EXPECT_FLOAT_EQ(sky->CurrentHour(), 11.0f) << "local time, seconds ignored";
    device.SetDeviceUtcNow(Day + 10h + 45min);
    EXPECT_FLOAT_EQ(sky->CurrentHour(), 11.75f);

    sky->useDebugHour = true;
    // The device says 11.75, which is still morning, so the label Midi below can come from the
    // debug hour alone.
    sky->debugHour = 12.0f;
    EXPECT_FLOAT_EQ(sky->CurrentHour(), 12.0f);
    app.Step(1e-3);
    EXPECT_EQ(sky->CurrentLabel(), "Midi");
    sky->useDebugHour = false;

    Engine::LogCapture log(false);
    // Points the time provider at a local port where nothing listens, so the test needs no
    // network. This is done before the application starts and the clock is created.
    Tovrelune::Foundations::Clock::ServerTimeProvider::SetSettings(
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"});
    app.Start();
    auto& clock = Tovrelune::Foundations::Clock::GameClock::Ensure();
    // 20:30 UTC is 21.5 in the device's zone while the device itself still says 11.75: the instant
    // comes from the game clock, the offset from the device.
    clock.OverrideProvider(std::make_shared<FixedTime>(Day + 20h + 30min));
    EXPECT_FLOAT_EQ(sky->CurrentHour(), 21.5f) << "the trusted clock, not the device";
    app.Step(1e-3);
    EXPECT_EQ(sky->CurrentLabel(), "Soir");
    // With the clock's object gone after the next frame, the hour must fall back to the device's,
    // as the last line checks.
    clock.GetGameObject().Destroy();
    app.Step(1e-3);
    // These settings are static and would carry over into later tests if they were not reset.
    Tovrelune::Foundations::Clock::ServerTimeProvider::SetSettings({});
    EXPECT_FLOAT_EQ(sky->CurrentHour(), 11.75f);
}
