// Writes PNG pictures of the real game scene at a chosen moment, for looking at the game without
// playing it and for the rendering tests:
//   tovrelune_screenshot --out DIR [--utc 2027-03-10T12:00Z] [--offset-minutes 60] [--frames 60]
//                        [--every N] [--size 540x960] [--stage Adult] [--form phenix] [--lineage Feu]
//                        [--name shot] [--screen title|eggs|nest|play|shop|bag|recap|summary|discovery|
//                                                album|renaissance|stored|collection|options|
//                                                options-armed|credits|hud-menu|neglect|farewell]
//                                       [--text normal|larger] [--tap PATH]...
//                        [--condition well|tired|hungry|dirty|sad|sick|critical|asleep|gone]
//                        [--interface shown|hidden] [--gesture tap|stroke]
// --screen plays the game up to a screen first: the title (as it starts), the egg choice, the nest
// of the new egg, play past the start-up, the shop or the bag open, or the absence recap of a
// restart three hours after such a start. The panels of a life's end and of the collections are
// reached past the start-up: the hatch summary of a second generation, the card of a new form, the
// album with a few forms found, the renaissance of a well-kept creature dead of old age, the notice
// once its egg is put aside and the egg collection it leads to, the options (options-armed: with
// the reset pressed once) and the HUD's menu;
// a named child lost to neglect with its rescues left (neglect) or all used (farewell).
// --condition puts the creature in a state from its gauges and status (gauges low, health low, the
// critical status, asleep in its bed, gone from neglect), shown on it at once. --interface hidden
// draws the room alone, without the HUD or a panel over it (what the creature itself shows).
// --gesture touches the creature once the screen is up, as a finger does: a quick tap (the poke)
// or a slow stroke back and forth across its body during the frames that follow (the caress).
// --text larger draws the interface's text as the larger-text option does. The shop and the bag open from the care bar,
// which shows once the egg has hatched: without --stage they are taken with a Baby; the bag holds one of each item of
// the shop besides the starter. Each --tap then taps that widget ("FeedPanelView/Panel/Card/Tabs/Toys"). --frames
// frames of 1/60 s are drawn after that; the last one is written as DIR/NAME.png, and with --every N also every Nth one
// as DIR/NAME-0001.png ... Without a DISPLAY it starts its own Xvfb.
#include "ScreenshotOptions.h"
#include "ScreenshotSession.h"
#include "ScreenshotStaging.h"

#include "gameplay/services/CollectionService.h"
#include "gameplay/services/FeedService.h"
#include "gameplay/services/InventoryService.h"
#include "gameplay/staging/BallGame.h"
#include "gameplay/staging/TouchableProp.h"
#include "gameplay/services/GameSettings.h"
#include "gameplay/staging/CreatureConditionLook.h"
#include "gameplay/services/InventoryService.h"
#include "ui/FormDiscoveryView.h"

#include "engine/backend/sdl/XvfbDisplay.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventKind.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Tovrelune::Core::Creature::EvolutionStage;
using Options = Tovrelune::Tools::ScreenshotOptions;

int Fail(const std::string& why) {
    std::cerr << "tovrelune_screenshot: " << why << "\n" << Options::Usage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string why;
    const std::optional<Options> options = Options::Parse(argc, argv, why);
    if (!options) return Fail(why);
    std::error_code created;
    std::filesystem::create_directories(options->out, created);
    if (created) return Fail("cannot create " + options->out + ": " + created.message());

    std::unique_ptr<Engine::Sdl::XvfbDisplay> display;
    if (std::getenv("DISPLAY") == nullptr) {
        // A window larger than the virtual screen would be drawn only where the screen reaches.
        display =
            Engine::Sdl::XvfbDisplay::Start(std::max(1280, options->width), std::max(1024, options->height), &why);
        if (!display) return Fail("no DISPLAY and no Xvfb: " + why);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    Tovrelune::Tools::ScreenshotSession::Settings settings;
    settings.utcNow = options->utc;
    settings.utcOffset = options->offset;
    settings.width = options->width;
    settings.height = options->height;
    // The recap needs a first visit whose save the second one finds: both share a folder of their own.
    std::filesystem::path shared;
    if (options->screen == "recap") {
        shared = std::filesystem::temp_directory_path() / ("tovrelune-screenshot-recap-" + std::to_string(::getpid()));
        std::filesystem::remove_all(shared, created);
        settings.dataFolder = shared;
        auto first = Tovrelune::Tools::ScreenshotSession::Open(settings, &why);
        if (!first) return Fail("cannot open the game's window: " + why);
        if (!first->WaitUntilReady() || !first->PlayPastStartup(options->lineage))
            return Fail("the first visit did not start");
        first->Run(60);
        first->App().Quit();
        first.reset();
        settings.utcNow += std::chrono::hours{3};
    }
    auto session = Tovrelune::Tools::ScreenshotSession::Open(settings, &why);
    if (!session) return Fail("cannot open the game's window: " + why);
    if (!session->WaitUntilReady()) return Fail("the game did not start up");
    const std::string& screen = options->screen;
    if (screen == "eggs" || screen == "recap") {
        session->Run(45);  // the title ignores a tap until it has been up a moment
        if (!session->Tap("TitleScreenView/Veil/Play")) return Fail("the title's play button did not answer");
    } else if (screen != "title") {
        if (!session->PlayPastStartup(options->lineage)) return Fail("the start-up could not be played through");
    }
    if (options->largerText) {
        if (auto* settings = session->App().GetScene().FindFirst<Tovrelune::Gameplay::GameSettings>(true)) {
            settings->SetLargerText(true);
        }
    }
    if (Tovrelune::Tools::IsLifePanel(screen)) {
        std::string trouble;
        if (!Tovrelune::Tools::ReachLifePanel(*session, screen, options->lineage, trouble)) return Fail(trouble);
    }
    const bool fromCareBar = screen == "shop" || screen == "bag";
    const std::optional<EvolutionStage> stage = options->stage || !fromCareBar ? options->stage : EvolutionStage::Baby;
    if (stage) session->Wear(*stage, options->form, options->lineage);
    if (!options->condition.empty()) {
        if (!stage) session->Wear(EvolutionStage::Baby, options->form, options->lineage);
        Tovrelune::Tools::PutInCondition(*session, options->condition);
        // To its bed and lying down, or the farewell's first moments, before the frames are counted.
        if (options->condition == "asleep" || options->condition == "gone") session->Run(150);
    }
    if (fromCareBar) {
        session->Run(2);  // the care bar shows at the HUD's next refresh
        if (screen == "shop" && !session->Tap("ShopButton")) return Fail("the shop button did not answer");
        if (screen == "bag") {
            // A bag with something on every tab: one of each item the shop sells, on top of the starter.
            if (auto* bag = session->App().GetScene().FindFirst<Tovrelune::Gameplay::InventoryService>(true);
                bag != nullptr && bag->Catalog() != nullptr) {
                for (const auto& item : bag->Catalog()->items) bag->Add(item.get(), 1);
            }
            if (!session->Tap("FeedButton")) return Fail("the bag button did not answer");
        }
    }
    for (const std::string& path : options->taps) {
        // A scolding needs a mischief to scold.
        if (path.find("Care_gronder") != std::string::npos) {
            if (auto* state = session->Objects().controller ? session->Objects().controller->State() : nullptr) {
                state->mischiefHoursRemaining = 1.0f;
            }
        }
        // A nap asked of a creature wise enough to take it (a young one may refuse).
        if (path == "Sleep") {
            if (auto* state = session->Objects().controller ? session->Objects().controller->State() : nullptr) {
                state->Set(Tovrelune::Core::Stats::StatId::Wisdom, 100.0f);
            }
        }
        session->Run(2);
        if (!session->Tap(path)) return Fail("nothing to tap at " + path);
    }

    if (options->hideInterface) {
        if (Engine::Canvas* canvas = session->Objects().interface.Get()) canvas->GetGameObject().SetActive(false);
    }
    // The finger on the creature's middle; a stroke goes across its body and back, 4 pixels a frame.
    int strokeFrames = 0;
    glm::vec2 finger{0.0f};
    if (!options->gesture.empty()) {
        session->Run(2);
        const Engine::Camera* camera = session->Objects().camera.Get();
        const Tovrelune::Gameplay::CreatureVisualizer* visuals = session->Objects().visualizer.Get();
        const Engine::GameObject* creature = session->Objects().creature.Get();
        if (camera == nullptr || creature == nullptr) return Fail("no camera or creature to touch");
        const float scale = visuals != nullptr ? visuals->CurrentScale() : 1.0f;
        finger = glm::vec2(
            camera->WorldToScreenPoint(creature->GetTransform().Position() + glm::vec3(0.0f, 0.45f * scale, 0.0f)));
        if (options->gesture == "tap") {
            Engine::Input::InjectTap(finger);
        } else {
            finger.x -= 40.0f;
            Engine::Input::InjectTouch(Engine::PointerEventKind::Down, 0, finger);
            strokeFrames = 120;
        }
    }
    const auto stroke = [&](int frame) {
        if (strokeFrames <= 0) return;
        finger.x += (frame / 20) % 2 == 0 ? 4.0f : -4.0f;
        Engine::Input::InjectTouch(--strokeFrames > 0 ? Engine::PointerEventKind::Move : Engine::PointerEventKind::Up,
                                   0, finger);
    };

    // The egg's brooding over the frames: from 80 % to its end a little past the middle of the run.
    Tovrelune::Gameplay::CreatureController* controller = session->Objects().controller.Get();
    const float brooding = [&] {
        const auto& table = session->Objects().controller.Get() != nullptr ? controller->evolutionTable : nullptr;
        return table ? table->MinAgeFor(EvolutionStage::Baby) : 0.0f;
    }();
    const auto brood = [&](int frame) {
        if (options->act != "hatch" || controller == nullptr || controller->State() == nullptr) return;
        auto& state = *controller->State();
        if (state.stage != EvolutionStage::Egg) return;
        const float share =
            std::min(1.0f, 0.8f + 0.2f * static_cast<float>(frame) / (0.55f * static_cast<float>(options->frames)));
        state.stageHours = static_cast<double>(share * brooding);
        if (frame % 15 == 0 || share >= 1.0f) controller->NotifyChanged();
    };
    if (!options->act.empty()) {
        Engine::Scene& scene = session->App().GetScene();
        session->Run(2);
        if (options->act == "jouer" && !session->Tap("Care_jouer")) return Fail("the play button did not answer");
        if (options->act == "ball") {
            auto* game = scene.FindFirst<Tovrelune::Gameplay::BallGame>(true);
            if (game == nullptr || game->touchable.Get() == nullptr) return Fail("the room has no ball to tap");
            if (game->WellEnoughToPlay()) game->Play();  // what a tap on the ball starts
        }
        if (options->act == "feed") {
            auto* feed = scene.FindFirst<Tovrelune::Gameplay::FeedService>(true);
            auto* bag = scene.FindFirst<Tovrelune::Gameplay::InventoryService>(true);
            const auto& catalog = bag != nullptr ? bag->catalog : nullptr;
            const Tovrelune::Gameplay::ShopItem* food = catalog ? catalog->Find("pomme") : nullptr;
            if (feed == nullptr || food == nullptr) return Fail("no meal to serve");
            bag->Add(food, 1);
            if (!feed->TryFeed(food)) return Fail("the meal was refused");
        }
        if (options->act == "hatch" && controller != nullptr && controller->State() != nullptr) {
            // Brooded warm, so that the hatchling has something to tell in its summary.
            auto& nest = controller->State()->incubation;
            nest.SetWarmthSteps(2);
            nest.Confirm();
        }
        brood(0);
    }

    const auto write = [&](const Engine::PixelImage& image, const std::string& file) {
        std::string error;
        const std::string path = (std::filesystem::path(options->out) / file).string();
        if (!image.SavePng(path, &error)) {
            std::cerr << "tovrelune_screenshot: " << error << "\n";
            return false;
        }
        std::cout << path << "\n";
        return true;
    };
    for (int frame = 1; frame < options->frames; ++frame) {
        stroke(frame);
        brood(frame);
        if (options->every > 0 && frame % options->every == 0) {
            char number[16];
            std::snprintf(number, sizeof number, "-%04d", frame);
            if (!write(session->Capture(), options->name + number + ".png")) return 1;
        } else {
            session->Run(1);
        }
    }
    const bool written = write(session->Capture(), options->name + ".png");
    session.reset();
    if (!shared.empty()) std::filesystem::remove_all(shared, created);
    return written ? 0 : 1;
}
