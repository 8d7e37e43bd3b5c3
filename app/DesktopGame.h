// What the game needs on the desktop beyond its scene: the portrait window and the renderer's
// wiring to the scene (the creature's shadow on the floor). Shared by the game's main, the
// screenshot tool, the rendering tests and the benchmarks, so they all see the same picture.
#pragma once

#include "app/GameSceneObjects.h"

#include "engine/render/SceneRenderer.h"
#include "engine/backend/sdl/SdlApplicationRunner.h"

namespace Tovrelune::App {

class DesktopGame {
public:
    DesktopGame() = delete;

    static constexpr const char* ApplicationName = "Tovrelune";  // names the user's data folders

    // A portrait phone's window (540 × 960 window units, resizable, at the screen's real pixel
    // density), the interface font copied into the build, sound on when a device exists.
    static Engine::Sdl::SdlApplicationRunner::Settings WindowSettings();
    // Hands the renderer what the scene's model does not say by itself.
    static void Wire(const GameSceneObjects& objects, Engine::SceneRenderer& renderer);
};

}  // namespace Tovrelune::App
