// A screenshot session: the game scene, a private data folder, a chosen clock and frames read back.
#include "ScreenshotSession.h"

#include "app/DesktopGame.h"
#include "app/GameScene.h"

#include "foundations/clock/ServerTimeProvider.h"
#include "core/creature/CreatureState.h"
#include "gameplay/services/CollectionService.h"

#include "ui/EggChoiceView.h"
#include "ui/TitleScreenView.h"
#include "ui/TutorialView.h"

#include "engine/platform/Paths.h"
#include "engine/ui/InterfaceProbe.h"
#include "engine/time/Clock.h"

#include "tools/loopback/ClosedPort.h"

#include <unistd.h>

#include <random>
#include <thread>

namespace Tovrelune::Tools {

namespace {

// Makes a folder that did not exist before, so a session without a given folder starts with no
// save in it.
std::filesystem::path FreshFolder() {
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path() / "tovrelune-screenshot";
    for (;;) {
        // The process number keeps tools running side by side apart; the random part avoids a
        // folder left by an earlier process that had the same number.
        auto folder = base / (std::to_string(::getpid()) + "-" + std::to_string(random()));
        std::error_code error;
        // create_directories returns true only when it made something. False without an error
        // means the name was already taken, and the loop draws another.
        if (std::filesystem::create_directories(folder, error)) return folder;
        if (error) return folder;  // Paths reports it when the game writes there
    }
}

}  // namespace

// Folders, clock offset, time probe and random source are set for the whole process before the
// scene is assembled, so the game finds them in place when it starts. The destructor undoes them.
std::unique_ptr<ScreenshotSession> ScreenshotSession::Open(const Settings& settings, std::string* error) {
    // The constructor is private, out of reach of make_unique. From here on, leaving early
    // destroys the session and so puts the process settings back.
    std::unique_ptr<ScreenshotSession> session(new ScreenshotSession());
    session->_ownFolder = settings.dataFolder.empty();
    session->_dataFolder = session->_ownFolder ? FreshFolder() : settings.dataFolder;
    Engine::Paths::SetPersistentDataPath((session->_dataFolder / "data").string());
    Engine::Paths::SetTemporaryCachePath((session->_dataFolder / "cache").string());
    Engine::Clock::SetUtcOffset(settings.utcOffset);
    Foundations::Clock::ServerTimeProvider::SetSettings(
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/probe"});

    // The session owns the source and the game is lent a plain pointer, so the pointer has to be
    // withdrawn before `_random` goes.
    session->_random = std::make_unique<Base::DefaultRandomSource>(settings.seed);
    Base::SetSharedRandom(session->_random.get());

    session->_application = std::make_unique<Engine::Application>();
    Engine::Clock::SetDeviceUtcNow(settings.utcNow);
    auto window = App::DesktopGame::WindowSettings();
    window.window.width = settings.width;
    window.window.height = settings.height;
    // Any shape asked for, smaller than the game's own window allows included: the tool shows
    // screens, a phone's as well as a desktop window's.
    window.window.minimumWidth = 0;
    window.window.minimumHeight = 0;
    // No waiting for the display's refresh: frames are stepped as fast as they can be drawn.
    window.window.swapInterval = 0;
    window.sound = settings.sound;
    // The window first, as main does: the scene is assembled knowing the screen it is seen on.
    session->_runner = Engine::Sdl::SdlApplicationRunner::Create(*session->_application, window, error);
    // `error` was handed to Create for the reason. Dropping the session here also removes a fresh
    // folder.
    if (!session->_runner) {
        return nullptr;
    }
    session->_objects = App::GameScene::Assemble(session->_application->GetScene());
    App::DesktopGame::Wire(session->_objects, session->_runner->Scene());
    session->_runner->Scene().roomFadeInSeconds = 0.0f;  // a picture shows the room settled, from its first frame
    // Captures the plain pointer because `session` itself is moved out to the caller; the object
    // stays at its address and outlives the runner that holds this callback. Pixels are read back
    // just for a frame Capture asked for.
    session->_runner->frameDrawn = [raw = session.get()](Engine::Sdl::GlRenderer& renderer) {
        if (raw->_capture) {
            raw->_captured = renderer.ReadPixels();
            raw->_capture = false;
        }
    };
    return session;
}

ScreenshotSession::~ScreenshotSession() {
    // The runner refers to the application, so it goes first. Both go before the paths and clock
    // are restored, so their shutdown still sees the session's own folders.
    _runner.reset();
    _application.reset();
    Foundations::Clock::ServerTimeProvider::SetSettings({});
    Engine::Clock::UseSystemClock();
    Engine::Clock::UseSystemTimeZone();
    Engine::Paths::UseProcessFolders();
    // Members die after this body, `_random` among them, so the shared pointer is cleared while
    // its target still exists.
    Base::SetSharedRandom(nullptr);
    // A folder given by the caller is kept. The error_code form keeps a failed removal from
    // throwing out of a destructor.
    if (_ownFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(_dataFolder, ignored);
    }
}

bool ScreenshotSession::WaitUntilReady() {
    // Real time, not the session's chosen clock, bounds the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (std::chrono::steady_clock::now() < deadline) {
        const Gameplay::GameBootstrap* bootstrap = _objects.bootstrap.Get();
        if (bootstrap != nullptr && bootstrap->IsReady()) {
            return true;
        }
        // Each turn sleeps at least a millisecond, so eight seconds allow about 8000 steps, some
        // 133 seconds of game time at most.
        _runner->StepFrame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Overwrites the creature's state in place, and does nothing when there is no creature. It leaves
// the life status alone: ReachLifePanel's death scenes call it first and set the status
// afterwards.
void ScreenshotSession::Wear(Core::Creature::EvolutionStage stage, const std::string& formId,
                             Core::Creature::Lineage lineage) {
    Gameplay::CreatureController* controller = _objects.controller.Get();
    if (controller == nullptr || controller->State() == nullptr) {
        return;
    }
    Core::Creature::CreatureState& state = *controller->State();
    state.stage = stage;
    state.lineage = lineage;
    state.speciesId = formId.empty() ? "default" : formId;
    state.asleep = false;
    state.sleepKind = 0;
    state.sleepHoursRemaining = 0.0f;
    // A creature that grew up was named when it hatched: no naming prompt comes over it.
    if (stage != Core::Creature::EvolutionStage::Egg && state.nickname.find_first_not_of(" \t") == std::string::npos) {
        // A name of blanks alone counts as none; a real one is kept, and an egg stays unnamed.
        state.nickname = "Plume";
    }
    // Comes after stage, lineage and species, which have to be final before the look is brought
    // into line.
    state.SyncAppearance();
    if (controller->Lookup() != nullptr) {
        state.ApplyLimits(*controller->Lookup());
    }
    // Nor was a form it wears discovered just now: no discovery card comes over it.
    if (auto* collection = _application->GetScene().FindFirst<Gameplay::CollectionService>(true);
        collection != nullptr && !formId.empty() && !collection->IsUnlocked(formId)) {
        // The whole list goes back with the new form at its end, so forms already unlocked remain
        // in it.
        std::vector<std::string> forms = collection->Save();
        forms.push_back(formId);
        collection->Load(forms);
    }
    // Last, so that whoever is told finds the finished state.
    controller->NotifyChanged();
}

bool ScreenshotSession::Tap(std::string_view nameOrPath) {
    const bool tapped = Engine::InterfaceProbe::Tap(_application->GetScene(), nameOrPath) == Engine::TapResult::Tapped;
    // One frame is drawn whether or not the tap was taken, so its effect can show before the next
    // tap.
    _runner->StepFrame(1.0 / 60.0);
    return tapped;
}

// Passes over each panel that is not open, so a game that has its egg already goes through the
// same path. It stops at the first tap that fails.
bool ScreenshotSession::PlayPastStartup(Core::Creature::Lineage lineage) {
    Engine::Scene& scene = _application->GetScene();
    // The title ignores a tap until it has been up a moment.
    Run(45);
    const UI::TitleScreenView* title = scene.FindFirst<UI::TitleScreenView>(true);
    if (title != nullptr && title->IsOpen() && !Tap("TitleScreenView/Veil/Play")) return false;
    const UI::EggChoiceView* eggs = scene.FindFirst<UI::EggChoiceView>(true);
    if (eggs != nullptr && eggs->IsOpen()) {
        if (!Tap(lineage == Core::Creature::Lineage::Glace ? "EggChoiceView/Panel/Card/Ice"
                                                           : "EggChoiceView/Panel/Card/Fire")) {
            return false;
        }
        // With the frame Tap has drawn, this gives the next panel two frames to open before it is
        // looked for.
        Run(1);
    }
    const UI::TutorialView* tutorial = scene.FindFirst<UI::TutorialView>(true);
    // One tap for each card; the limit of 16 ends the loop should the tutorial stay open.
    for (int card = 0; tutorial != nullptr && tutorial->IsOpen() && card < 16; ++card) {
        if (!Tap("TutorialView/Panel/Card/Next")) return false;
    }
    Run(30);  // the panels' fades
    return title == nullptr || title->IsDismissed();
}

// Time passes in the game by the given step, with no real waiting: 45 frames at the default are
// 0.75 seconds. Zero frames draw nothing.
void ScreenshotSession::Run(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) {
        _runner->StepFrame(frameSeconds);
    }
}

// Raises the flag, then steps one frame, during which the callback set in Open fills `_captured`.
Engine::PixelImage ScreenshotSession::Capture(double frameSeconds) {
    _capture = true;
    // Emptied first, so that a step that draws nothing returns an empty picture and not an earlier
    // one.
    _captured = {};
    _runner->StepFrame(frameSeconds);
    // If no frame was drawn the flag is still up; lowering it keeps a later Run from reading
    // pixels nobody asked for.
    _capture = false;
    return std::move(_captured);
}

}  // namespace Tovrelune::Tools
