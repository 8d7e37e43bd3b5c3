// The desktop window's settings and the renderer's wiring to the game scene.
#include "app/DesktopGame.h"

#include "engine/platform/Paths.h"
#include "engine/ui/Font.h"

namespace Tovrelune::App {

Engine::Sdl::SdlApplicationRunner::Settings DesktopGame::WindowSettings() {
    Engine::Sdl::SdlApplicationRunner::Settings settings;
    settings.window.title = ApplicationName;
    settings.window.width = 540;
    settings.window.height = 960;
    settings.window.resizable = true;
    // The smallest window the interface is laid out for: a 360-wide phone in portrait (360 × 640)
    // and the landscape window of 960 × 540; a window made smaller is held at 360 × 540, where
    // every panel still fits and every button keeps a finger's size.
    settings.window.minimumWidth = 360;
    settings.window.minimumHeight = 540;
    settings.window.highPixelDensity = true;
    settings.window.swapInterval = 1;
    // The same bytes the layout measures with, from the game's asset source.
    settings.renderer.fontBytes = Engine::Font::DefaultFontBytes();
    settings.sound = true;
    // Linked programs kept for the next start: only the first start after an install (or a driver
    // update) links them.
    settings.renderer.programCacheFolder = Engine::Paths::Join(Engine::Paths::TemporaryCachePath(), "programmes");
    return settings;
}

void DesktopGame::Wire(const GameSceneObjects& objects, Engine::SceneRenderer& renderer) {
    renderer.floorHeight = 0.0f;
    // The title shows at once, over the wall's colour; the room fades in behind it a moment later.
    renderer.roomFadeInSeconds = 0.4f;
    // The room stands still: its parts are drawn merged (the creature, which moves, is not in it).
    renderer.stillRoots.clear();
    if (objects.room) {
        renderer.stillRoots.push_back(objects.room);
    }
    // The creature's parts move against each other: drawn in a few draws, each placed by its matrix.
    renderer.jointedRoots.clear();
    if (objects.creature) {
        renderer.jointedRoots.push_back(objects.creature);
    }
    // The sky shows only through the room's window.
    renderer.skyOpening = objects.room ? objects.room->FindDescendant("window") : nullptr;
    renderer.shadowCasters.clear();
    if (objects.creature) {
        Engine::SceneRenderer::ShadowCaster shadow;
        shadow.object = objects.creature;
        renderer.shadowCasters.push_back(shadow);
    }
}

}  // namespace Tovrelune::App
