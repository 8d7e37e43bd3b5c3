// The window's sky and the room's light follow the player's local time of day: the light moves
// gradually from one period's values to the next across the whole period, the sky stays pure and
// cross-fades into the next one only during the last minutes, and turns slowly so clouds drift.
#pragma once

#include "gameplay/staging/SkyPeriod.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderKind.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Tovrelune::Gameplay {

class SkyController : public Engine::Component {
public:
    // Face textures of the first and the second sky of the blended material, in SkyFace order.
    static constexpr std::array<const char*, 6> FirstSkyFaces{"_FrontTex", "_BackTex", "_LeftTex",
                                                              "_RightTex", "_UpTex",   "_DownTex"};
    static constexpr std::array<const char*, 6> SecondSkyFaces{"_FrontTex2", "_BackTex2", "_LeftTex2",
                                                               "_RightTex2", "_UpTex2",   "_DownTex2"};
    static constexpr const char* BlendedSkyName = "Ciel (runtime)";

    // Editor-set.
    Engine::Ref<Engine::Light> sun;  // null: only the ambient light and the sky change
    // How the two skies are drawn mixed; nullopt switches the whole controller off.
    std::optional<Engine::ShaderKind> blendedShader = Engine::ShaderKind::BlendedSky;
    std::vector<SkyPeriod> periods;   // in chronological order
    float rotationSpeed = 0.4f;       // degrees per second: one turn in 15 minutes
    float transitionMinutes = 45.0f;  // >= 1: the cross-fade before each period; pure sky otherwise
    bool useDebugHour = false;        // force debugHour to check each mood without waiting
    float debugHour = 12.0f;          // 0..24

    // Label of the current period (empty before the first frame) and the sky cross-fade, 0..1.
    const std::string& CurrentLabel() const noexcept { return _label; }
    float CurrentBlend() const noexcept { return _blend; }
    // The sky's turn about the vertical, degrees in [0, 360).
    float CurrentRotation() const noexcept { return _rotation; }
    // The material drawn as the scene's sky, made on the first frame with two skies; owned here.
    const std::shared_ptr<Engine::Material>& BlendedSky() const noexcept { return _blended; }

    // debugHour when asked for; else the game clock's time (the device's when there is no game
    // clock) in the device's time zone, as hours + minutes / 60 (seconds ignored).
    float CurrentHour() const;
    // The last period (in list order) whose start is at or before `hour`; before the first start,
    // the last period (the night goes on past midnight). -1 for an empty list.
    static int PeriodIndexFor(float hour, std::span<const SkyPeriod> periods);

    void Update() override;
    void OnDestroy() override;

private:
    void ApplyLighting(const SkyPeriod& from, const SkyPeriod& to, float t);
    void ApplySky(int i, int j, float span, float elapsed);
    void Drift(float deltaSeconds);
    // The scene's render settings, made when missing and remembered between frames.
    Engine::RenderSettings& Settings();

    Engine::Ref<Engine::RenderSettings> _settings;
    std::shared_ptr<Engine::Material> _blended;
    int _loadedFirst = -1;
    int _loadedSecond = -1;
    // The skies those indices held when copied: a period list edited in play is copied again.
    const Engine::Material* _loadedFirstSky = nullptr;
    const Engine::Material* _loadedSecondSky = nullptr;
    float _rotation = 0.0f;
    float _blend = 0.0f;
    std::string _label;
};

}  // namespace Tovrelune::Gameplay
