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
// --text larger draws the interface's text as the larger-text option does. The shop and the bag open from the care bar, which shows
// once the egg has hatched: without --stage they are taken with a Baby; the bag holds one of each item
// of the shop besides the starter. Each --tap then taps that widget ("FeedPanelView/Panel/Card/Tabs/Toys"). --frames frames of 1/60 s are drawn after that; the last one is written
// as DIR/NAME.png, and with --every N also every Nth one as DIR/NAME-0001.png ... Without a DISPLAY
// it starts its own Xvfb.
#include "ScreenshotSession.h"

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
using Tovrelune::Core::Creature::Lineage;

struct Options {
    std::string out;
    std::string name = "shot";
    std::chrono::system_clock::time_point utc = std::chrono::system_clock::now();
    std::chrono::minutes offset{0};
    int frames = 60;
    int every = 0;
    int width = 540;
    int height = 960;
    std::optional<EvolutionStage> stage;
    std::string form;
    Lineage lineage = Lineage::Feu;
    std::string screen = "title";
    bool largerText = false;
    std::string act;  // what happens once the screen is up: jouer, ball, feed or hatch
    std::string condition;
    bool hideInterface = false;
    std::string gesture;
    std::vector<std::string> taps;  // widgets tapped once the screen is up, in order
};

constexpr const char* Conditions = "well, tired, hungry, dirty, sad, sick, critical, asleep or gone";

bool IsCondition(const std::string& name) {
    return name == "well" || name == "tired" || name == "hungry" || name == "dirty" || name == "sad" || name == "sick" ||
           name == "critical" || name == "asleep" || name == "gone";
}

constexpr const char* Screens =
    "title, eggs, nest, play, shop, bag, recap, summary, discovery, album, renaissance, stored, collection, "
    "options, options-armed, credits, hud-menu, neglect or farewell";

// The screens of the end of a life, the collections and the options.
bool IsLifePanel(const std::string& screen) {
    return screen == "summary" || screen == "discovery" || screen == "album" || screen == "renaissance" ||
           screen == "stored" || screen == "collection" || screen == "options" || screen == "options-armed" ||
           screen == "hud-menu" || screen == "neglect" || screen == "farewell" || screen == "credits";
}

constexpr const char* Usage =
    "usage: tovrelune_screenshot --out DIR [--utc 2027-03-10T12:00Z] [--offset-minutes 60] [--frames 60]\n"
    "                            [--every N] [--size 540x960] [--stage Egg|Baby|Child|Teen|Adult|Elder]\n"
    "                            [--form ID] [--lineage Feu|Glace] [--name shot]\n"
    "                            [--screen title|eggs|nest|play|shop|bag|recap|summary|discovery|album|\n"
    "                                      renaissance|stored|collection|options|options-armed|credits|\n"
    "                                      hud-menu|neglect|farewell]\n"
    "                            [--text normal|larger] [--tap WIDGET/PATH]...\n"
    "                            [--condition well|tired|hungry|dirty|sad|sick|critical|asleep|gone]\n"
    "                            [--interface shown|hidden] [--gesture tap|stroke]\n"
    "                            [--act jouer|ball|feed|hatch]  (the play care, a tap on the ball, a meal,\n"
    "                                      an egg brooded from 80 % to its hatching over the frames)\n";

int Fail(const std::string& why) {
    std::cerr << "tovrelune_screenshot: " << why << "\n" << Usage;
    return 2;
}

// "YYYY-MM-DDTHH:MM" with optional ":SS" and "Z", read as UTC.
std::optional<std::chrono::system_clock::time_point> ParseUtc(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second);
    if (read < 5) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60) return std::nullopt;
    return std::chrono::sys_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute} + std::chrono::seconds{second};
}

std::optional<int> ParseCount(const std::string& text, int lowest, int highest) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || value < lowest || value > highest) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<Options> Parse(int argc, char** argv, std::string& why) {
    static const std::map<std::string, EvolutionStage> stages = {
        {"Egg", EvolutionStage::Egg},   {"Baby", EvolutionStage::Baby},   {"Child", EvolutionStage::Child},
        {"Teen", EvolutionStage::Teen}, {"Adult", EvolutionStage::Adult}, {"Elder", EvolutionStage::Elder}};
    Options options;
    bool screenGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            why = "missing value after " + flag;
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (flag == "--out") {
            options.out = value;
        } else if (flag == "--name") {
            options.name = value;
        } else if (flag == "--utc") {
            const auto utc = ParseUtc(value);
            if (!utc) {
                why = "--utc wants YYYY-MM-DDTHH:MM[:SS][Z], got \"" + value + "\"";
                return std::nullopt;
            }
            options.utc = *utc;
        } else if (flag == "--offset-minutes") {
            const auto minutes = ParseCount(value, -14 * 60, 14 * 60);
            if (!minutes) {
                why = "--offset-minutes wants -840..840, got \"" + value + "\"";
                return std::nullopt;
            }
            options.offset = std::chrono::minutes{*minutes};
        } else if (flag == "--frames" || flag == "--every") {
            const auto count = ParseCount(value, flag == "--frames" ? 1 : 0, 100000);
            if (!count) {
                why = flag + " wants a whole number, got \"" + value + "\"";
                return std::nullopt;
            }
            (flag == "--frames" ? options.frames : options.every) = *count;
        } else if (flag == "--size") {
            const auto x = value.find('x');
            const auto width = x == std::string::npos ? std::nullopt : ParseCount(value.substr(0, x), 16, 4096);
            const auto height = x == std::string::npos ? std::nullopt : ParseCount(value.substr(x + 1), 16, 4096);
            if (!width || !height) {
                why = "--size wants WIDTHxHEIGHT, got \"" + value + "\"";
                return std::nullopt;
            }
            options.width = *width;
            options.height = *height;
        } else if (flag == "--stage") {
            const auto found = stages.find(value);
            if (found == stages.end()) {
                why = "--stage wants Egg, Baby, Child, Teen, Adult or Elder, got \"" + value + "\"";
                return std::nullopt;
            }
            options.stage = found->second;
        } else if (flag == "--screen") {
            if (value != "title" && value != "eggs" && value != "nest" && value != "play" && value != "shop" &&
                value != "bag" && value != "recap" && !IsLifePanel(value)) {
                why = "--screen wants " + std::string(Screens) + ", got \"" + value + "\"";
                return std::nullopt;
            }
            options.screen = value;
            screenGiven = true;
        } else if (flag == "--text") {
            if (value != "normal" && value != "larger") {
                why = "--text wants normal or larger, got \"" + value + "\"";
                return std::nullopt;
            }
            options.largerText = value == "larger";
        } else if (flag == "--gesture") {
            if (value != "tap" && value != "stroke") {
                why = "--gesture wants tap or stroke, got \"" + value + "\"";
                return std::nullopt;
            }
            options.gesture = value;
        } else if (flag == "--act") {
            if (value != "jouer" && value != "ball" && value != "feed" && value != "hatch") {
                why = "--act wants jouer, ball, feed or hatch, got \"" + value + "\"";
                return std::nullopt;
            }
            options.act = value;
        } else if (flag == "--interface") {
            if (value != "shown" && value != "hidden") {
                why = "--interface wants shown or hidden, got \"" + value + "\"";
                return std::nullopt;
            }
            options.hideInterface = value == "hidden";
        } else if (flag == "--condition") {
            if (!IsCondition(value)) {
                why = "--condition wants " + std::string(Conditions) + ", got \"" + value + "\"";
                return std::nullopt;
            }
            options.condition = value;
        } else if (flag == "--tap") {
            options.taps.push_back(value);
        } else if (flag == "--form") {
            options.form = value;
        } else if (flag == "--lineage") {
            if (value != "Feu" && value != "Glace") {
                why = "--lineage wants Feu or Glace, got \"" + value + "\"";
                return std::nullopt;
            }
            options.lineage = value == "Feu" ? Lineage::Feu : Lineage::Glace;
        } else {
            why = "unknown option " + flag;
            return std::nullopt;
        }
    }
    if (options.out.empty()) {
        why = "--out DIR is required";
        return std::nullopt;
    }
    // Playing, feeding or hatching happens in the room: under the title it would find no button.
    if (!options.act.empty() && !screenGiven) options.screen = "play";
    return options;
}

// Plays from past the start-up to one of the panels of a life's end, the collections or the options.
bool ReachLifePanel(Tovrelune::Tools::ScreenshotSession& session, const std::string& screen, Lineage lineage,
                    std::string& trouble) {
    using namespace Tovrelune;
    Engine::Scene& scene = session.App().GetScene();
    Gameplay::CreatureController* controller = session.Objects().controller.Get();
    Gameplay::GameBootstrap* bootstrap = session.Objects().bootstrap.Get();
    auto* collection = scene.FindFirst<Gameplay::CollectionService>(true);
    if (controller == nullptr || controller->State() == nullptr || bootstrap == nullptr || collection == nullptr) {
        trouble = "the game has no creature, bootstrap or collection";
        return false;
    }
    const auto tap = [&](const char* path) {
        if (session.Tap(path)) return true;
        trouble = std::string("nothing to tap at ") + path;
        return false;
    };
    if (screen == "options-armed") {
        // The reset pressed once: greyed for its pause, then wearing its confirming face (the frames
        // after this decide which one the picture shows).
        session.Wear(EvolutionStage::Child, "", lineage);
        session.Run(2);
        return tap("GameMenuView/Open") && tap("GameMenuView/Menu/Panel/Card/Options") &&
               tap("OptionsPanelView/Panel/Card/Reset");
    }
    if (screen == "hud-menu" || screen == "options" || screen == "album" || screen == "credits") {
        session.Wear(EvolutionStage::Child, "", lineage);
        if (screen == "album") collection->Load({"charbonneux", "fanal", "aurore"});
        session.Run(2);
        if (!tap("GameMenuView/Open")) return false;
        if (screen == "options") return tap("GameMenuView/Menu/Panel/Card/Options");
        if (screen == "credits") {
            if (!tap("GameMenuView/Menu/Panel/Card/Options")) return false;
            session.Run(20);
            return tap("OptionsPanelView/Panel/Card/Others/Credits");
        }
        if (screen == "album") return tap("GameMenuView/Menu/Panel/Card/Album");
        return true;
    }
    if (screen == "discovery") {
        session.Wear(EvolutionStage::Adult, "charbonneux", lineage);
        collection->Load({"charbonneux", "phenix"});
        auto* discovery = scene.FindFirst<Tovrelune::UI::FormDiscoveryView>(true);
        if (discovery == nullptr) return false;
        discovery->Enqueue("phenix");  // as the collection's word of a new form would
        return true;
    }
    if (screen == "summary") {
        // A second generation whose brooding made it wiser and smaller than its mother.
        Core::Creature::CreatureState& state = *controller->State();
        state.genetics.generation = 2;
        state.genetics.wisdom = 1.25f;
        state.brood.recorded = true;
        state.brood.warmth = 0.5f;
        state.brood.humidity = -0.25f;
        state.brood.wisdomBefore = 1.15f;
        state.brood.wisdomAfter = 1.25f;
        state.brood.vigorBefore = state.brood.vigorAfter = 0.9f;
        state.brood.sizeBefore = 1.1f;
        state.brood.sizeAfter = 1.05f;
        state.nickname = "";
        bootstrap->SetPendingHatchSummary(true);
        session.Wear(EvolutionStage::Baby, "", lineage);
        return true;
    }
    if (screen == "neglect" || screen == "farewell") {
        session.Wear(EvolutionStage::Child, "", lineage);
        Core::Creature::CreatureState& lost = *controller->State();
        lost.nickname = "Pixou";
        lost.ageHours = 80.0;
        lost.status = Core::Creature::LifeStatus::Gone;
        lost.diedOfOldAge = false;
        lost.rescuesUsed = screen == "farewell" && controller->config ? controller->config->maxRescues : 0;
        controller->NotifyChanged();
        session.Run(30);
        return true;
    }
    // A well-kept, wise creature of an old line, dead of old age.
    session.Wear(EvolutionStage::Elder, "", lineage);
    Core::Creature::CreatureState& state = *controller->State();
    state.genetics.generation = 3;
    state.careScore = 90.0f;
    state.Set(Core::Stats::StatId::Wisdom, 100.0f);
    state.hoursInCriticalState = 0.0f;
    state.rescuesUsed = 0;
    state.ageHours = 150.0;
    state.status = Core::Creature::LifeStatus::Gone;
    state.diedOfOldAge = true;
    controller->NotifyChanged();
    session.Run(30);
    if (screen == "renaissance") return true;
    if (!tap("RenaissanceView/Panel/Card/Store")) return false;
    if (screen == "stored") return true;
    session.Run(30);
    return tap("EggStoredView/Panel/Card/FromCollection");
}

// Gives the creature the gauges and status of `condition`: every gauge comfortable, then the one
// that tells (a low gauge, low health, the critical status, asleep, gone from neglect).
void PutInCondition(Tovrelune::Tools::ScreenshotSession& session, const std::string& condition) {
    using namespace Tovrelune;
    using Core::Stats::StatId;
    Gameplay::CreatureController* controller = session.Objects().controller.Get();
    Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    if (state == nullptr) return;
    const auto points = [&](StatId id, float onHundred) { state->Set(id, state->Scale(id, onHundred)); };
    for (StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy, StatId::Health}) points(id, 90.0f);
    state->status = Core::Creature::LifeStatus::Alive;
    state->asleep = false;
    if (condition == "tired") points(StatId::Energy, 6.0f);
    if (condition == "hungry") points(StatId::Satiety, 8.0f);
    if (condition == "dirty") points(StatId::Hygiene, 6.0f);
    if (condition == "sad") points(StatId::Happiness, 6.0f);
    if (condition == "sick") points(StatId::Health, 20.0f);
    if (condition == "asleep") {
        points(StatId::Energy, 40.0f);
        state->asleep = true;
        state->sleepKind = 1;
        state->sleepHoursRemaining = 8.0f;
    }
    if (condition == "critical" || condition == "gone") {
        for (StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy, StatId::Health}) points(id, 0.0f);
        state->status = condition == "gone" ? Core::Creature::LifeStatus::Gone : Core::Creature::LifeStatus::Critical;
        state->hoursInCriticalState = condition == "gone" ? 40.0f : 6.0f;
        // No rescue offered over the room: the picture is of the creature.
        state->rescuesUsed = controller->RemainingRescues() + state->rescuesUsed;
    }
    controller->NotifyChanged();
    if (auto* look = session.App().GetScene().FindFirst<Gameplay::CreatureConditionLook>(true)) look->Snap();
}

}  // namespace

int main(int argc, char** argv) {
    std::string why;
    const std::optional<Options> options = Parse(argc, argv, why);
    if (!options) return Fail(why);
    std::error_code created;
    std::filesystem::create_directories(options->out, created);
    if (created) return Fail("cannot create " + options->out + ": " + created.message());

    std::unique_ptr<Engine::Sdl::XvfbDisplay> display;
    if (std::getenv("DISPLAY") == nullptr) {
        // A window larger than the virtual screen would be drawn only where the screen reaches.
        display = Engine::Sdl::XvfbDisplay::Start(std::max(1280, options->width), std::max(1024, options->height), &why);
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
        if (!first->WaitUntilReady() || !first->PlayPastStartup(options->lineage)) return Fail("the first visit did not start");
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
    if (IsLifePanel(screen)) {
        std::string trouble;
        if (!ReachLifePanel(*session, screen, options->lineage, trouble)) return Fail(trouble);
    }
    const bool fromCareBar = screen == "shop" || screen == "bag";
    const std::optional<EvolutionStage> stage = options->stage || !fromCareBar ? options->stage : EvolutionStage::Baby;
    if (stage) session->Wear(*stage, options->form, options->lineage);
    if (!options->condition.empty()) {
        if (!stage) session->Wear(EvolutionStage::Baby, options->form, options->lineage);
        PutInCondition(*session, options->condition);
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
        finger = glm::vec2(camera->WorldToScreenPoint(creature->GetTransform().Position() + glm::vec3(0.0f, 0.45f * scale, 0.0f)));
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
        Engine::Input::InjectTouch(--strokeFrames > 0 ? Engine::PointerEventKind::Move : Engine::PointerEventKind::Up, 0, finger);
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
        const float share = std::min(1.0f, 0.8f + 0.2f * static_cast<float>(frame) / (0.55f * static_cast<float>(options->frames)));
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

    const auto write = [&](const Engine::Sdl::PixelImage& image, const std::string& file) {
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
