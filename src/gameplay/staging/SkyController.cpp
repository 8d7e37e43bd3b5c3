// The time of day read from the game clock, the period it falls in, and what the light, the
// ambient colours and the blended sky are set to every frame.
#include "gameplay/staging/SkyController.h"

#include "foundations/clock/GameClock.h"

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Tovrelune::Gameplay {

namespace {

// Blends light, ambient colours and sky between neighbouring periods of the day. Update finds the
// running period and the one after it, measuring time around a 24-hour circle. ApplyLighting
// blends across the whole period, whereas ApplySky cross-fades only towards its end. ApplySky
// comes before Drift because it creates the material that Drift turns. The periods must be in
// ascending order of start hour for the lookup to work.
constexpr float HoursPerDay = 24.0f;
// Stands in for a sky material without a tint, so that both ends of the blend have a colour.
const glm::vec4 NeutralSkyTint{0.5f, 0.5f, 0.5f, 0.5f};

glm::vec4 SkyTint(const Engine::Material& sky) {
    return sky.HasColor("_Tint") ? sky.GetColor("_Tint") : NeutralSkyTint;
}
float SkyExposure(const Engine::Material& sky) { return sky.HasFloat("_Exposure") ? sky.GetFloat("_Exposure") : 1.0f; }

}  // namespace

// Seconds are dropped, so the hour moves in steps of a minute: 18:45:50 gives 18.75. The debug
// hour may reach 24 itself, which the real clock never does.
float SkyController::CurrentHour() const {
    if (useDebugHour) return std::clamp(debugHour, 0.0f, HoursPerDay);
    const Engine::Clock::TimePoint now = Foundations::Clock::GameClock::Now();
    const Engine::Clock::LocalTime local = Engine::Clock::ToLocal(now);
    const auto sinceMidnight = local - std::chrono::floor<std::chrono::days>(local);
    const auto hours = std::chrono::floor<std::chrono::hours>(sinceMidnight);
    const auto minutes = std::chrono::floor<std::chrono::minutes>(sinceMidnight - hours);
    return static_cast<float>(hours.count()) + static_cast<float>(minutes.count()) / 60.0f;
}

// With starts at 6, 12 and 20, hour 13 gives index 1 and hour 3 gives index 2. An empty list gives
// -1, so callers must check for that before indexing.
int SkyController::PeriodIndexFor(float hour, std::span<const SkyPeriod> list) {
    const int count = static_cast<int>(list.size());
    int index = count - 1;
    for (int i = 0; i < count; ++i) {
        if (hour >= list[static_cast<std::size_t>(i)].startHour) index = i;
    }
    // Before the day's first period the last one, the night, still runs.
    if (count > 0 && hour < list.front().startHour) index = count - 1;
    return index;
}

void SkyController::Update() {
    // This check also guards the modulo below against a count of zero.
    if (periods.empty() || !blendedShader) return;
    const float hour = CurrentHour();
    const int count = static_cast<int>(periods.size());
    const int i = PeriodIndexFor(hour, periods);
    // The last period leads back to the first; a single period is its own successor.
    const int j = (i + 1) % count;
    const SkyPeriod& current = periods[static_cast<std::size_t>(i)];
    const SkyPeriod& next = periods[static_cast<std::size_t>(j)];
    _label = current.label;

    float span = next.startHour - current.startHour;
    // From 20 to 6 the difference is -14, which becomes 10 hours. At hour 1 the elapsed time is
    // -19, which becomes 5, so t is 0.5. A single period has a difference of 0 and lasts the whole
    // day.
    if (span <= 0.0f) span += HoursPerDay;
    float elapsed = hour - current.startHour;
    if (elapsed < 0.0f) elapsed += HoursPerDay;
    const float t = span > 0.0f ? std::clamp(elapsed / span, 0.0f, 1.0f) : 0.0f;

    ApplyLighting(current, next, t);
    ApplySky(i, j, span, elapsed);
    Drift(Engine::Time::DeltaTime());
}

void SkyController::ApplyLighting(const SkyPeriod& from, const SkyPeriod& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (Engine::Light* light = sun.Get()) {
        light->color = Engine::Math::Lerp(from.lightColor, to.lightColor, t);
        light->intensity = Engine::Math::Lerp(from.lightIntensity, to.lightIntensity, t);
        // Plain angles, not the shortest turn: the sun travels the way the periods say.
        const float elevation = Engine::Math::Lerp(from.lightAngles.x, to.lightAngles.x, t);
        const float heading = Engine::Math::Lerp(from.lightAngles.y, to.lightAngles.y, t);
        light->GetTransform().SetRotation(Engine::Math::Euler(elevation, heading, 0.0f));
    }
    // The ambient colours are set even when there is no sun to light.
    Engine::RenderSettings& settings = Settings();
    settings.ambientMode = Engine::AmbientMode::Trilight;
    settings.ambientSkyColor = Engine::Math::Lerp(from.ambientSky, to.ambientSky, t);
    settings.ambientEquatorColor = Engine::Math::Lerp(from.ambientEquator, to.ambientEquator, t);
    settings.ambientGroundColor = Engine::Math::Lerp(from.ambientGround, to.ambientGround, t);
}

void SkyController::ApplySky(int i, int j, float span, float elapsed) {
    const SkyPeriod& first = periods[static_cast<std::size_t>(i)];
    const SkyPeriod& second = periods[static_cast<std::size_t>(j)];
    // If either sky is missing, the one shown before stays, while the lighting still follows the
    // hour.
    if (!first.skybox || !second.skybox) return;

    Engine::RenderSettings& settings = Settings();
    // The scene is given the blended sky only when it is first made; later frames just change its
    // values.
    if (!_blended) {
        _blended = std::make_shared<Engine::Material>(*blendedShader, BlendedSkyName);
        settings.skybox = _blended;
    }
    // Textures are copied only when the pair changes. Comparing the pointers too catches a period
    // whose sky was swapped while its index stayed the same.
    if (i != _loadedFirst || j != _loadedSecond || first.skybox.get() != _loadedFirstSky ||
        second.skybox.get() != _loadedSecondSky) {
        _loadedFirst = i;
        _loadedSecond = j;
        _loadedFirstSky = first.skybox.get();
        _loadedSecondSky = second.skybox.get();
        // Both skies are read under the first-sky names: each period's sky is a plain six-sided one.
        for (std::size_t face = 0; face < FirstSkyFaces.size(); ++face) {
            _blended->SetTexture(FirstSkyFaces[face], first.skybox->GetTexture(FirstSkyFaces[face]));
            _blended->SetTexture(SecondSkyFaces[face], second.skybox->GetTexture(FirstSkyFaces[face]));
        }
        // Asked for once per pair of skies, not at every step of the fade.
        settings.RequestEnvironmentUpdate();
    }

    // The cross-fade fills the last `transitionMinutes` of the period (all of it when shorter).
    const float window = std::min(std::max(transitionMinutes, 1.0f) / 60.0f, span);
    _blend = window > 0.0f ? std::clamp((elapsed - (span - window)) / window, 0.0f, 1.0f) : 0.0f;
    _blended->SetFloat("_Blend", _blend);
    // The blended material has a single tint and a single exposure for both skies, so these are
    // mixed here while the faces get the blend factor.
    _blended->SetColor("_Tint", Engine::Math::Lerp(SkyTint(*first.skybox), SkyTint(*second.skybox), _blend));
    _blended->SetFloat("_Exposure",
                       Engine::Math::Lerp(SkyExposure(*first.skybox), SkyExposure(*second.skybox), _blend));
}

void SkyController::Drift(float deltaSeconds) {
    if (!_blended) return;
    _rotation = std::fmod(_rotation + rotationSpeed * deltaSeconds, 360.0f);
    // The remainder keeps the sign of its input, so a negative speed can give -10, which becomes
    // 350.
    if (_rotation < 0.0f) _rotation += 360.0f;
    _blended->SetFloat("_Rotation", _rotation);
}

Engine::RenderSettings& SkyController::Settings() {
    if (!_settings) _settings = Engine::RenderSettings::Ensure(GetScene());
    return *_settings;
}

void SkyController::OnDestroy() {
    // The blended sky is this component's; the scene stops drawing it.
    if (Engine::RenderSettings* settings = _settings.Get(); settings != nullptr && settings->skybox == _blended)
        settings->skybox.reset();
    _blended.reset();
}

}  // namespace Tovrelune::Gameplay
