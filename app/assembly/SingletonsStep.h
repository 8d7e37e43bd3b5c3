// The scene's singletons, made first because everything after them may cue a sound or count an
// action: the ad manager and the audio service.
#pragma once

#include "app/GameAssets.h"

#include "audio/AudioService.h"
#include "monetization/ads/AdManager.h"

#include "engine/core/Scene.h"

namespace Tovrelune::App {

struct SingletonsStep {
    Monetization::Ads::AdManager* ads = nullptr;
    Audio::AudioService* audio = nullptr;

    // The ad manager, to which the services step hands the gameplay actions; the audio service plays the assets' sound
    // bank (silent without one).
    static SingletonsStep Build(Engine::Scene& scene, const GameAssets& assets);
};

}  // namespace Tovrelune::App
