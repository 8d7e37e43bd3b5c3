// The game's one scene, assembled as a level editor would author it: every object, component,
// tuning value and reference. The same assembly runs headless (tests, tools) and on the desktop,
// where DesktopGame adds what only a window needs.
#pragma once

#include "app/GameAssets.h"
#include "app/GameSceneObjects.h"
#include "app/GameSceneSteps.h"
#include "app/assembly/CreatureStep.h"

#include "engine/core/Scene.h"

namespace Tovrelune::App {

class GameScene {
public:
    GameScene() = delete;

    // The creature's objects are on this layer, so a touch can be cast at it alone.
    static constexpr int CreatureLayer = CreatureStep::Layer;

    // Fills a scene that is still being assembled (before the application's first frame, or inside
    // a LoadScene builder) from assets already loaded, step by step (app/assembly/). Never fails: a
    // missing part is left out.
    static GameSceneObjects Assemble(Engine::Scene& scene, const GameAssets& assets);
    // The same, loading the assets first.
    static GameSceneObjects Assemble(Engine::Scene& scene) { return Assemble(scene, GameAssets::Load()); }
    // The same assembly, handing back what every step made.
    static GameSceneSteps AssembleSteps(Engine::Scene& scene, const GameAssets& assets);
    // What the desktop side and the tools keep of the steps' work.
    static GameSceneObjects ObjectsOf(const GameSceneSteps& steps);
};

}  // namespace Tovrelune::App
