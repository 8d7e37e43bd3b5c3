// Reads the screenshot tool's command line, refusing what it does not know.
#include "ScreenshotOptions.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace Tovrelune::Tools {

namespace {

using Core::Creature::EvolutionStage;
using Core::Creature::Lineage;

// "YYYY-MM-DDTHH:MM" with optional ":SS" and "Z", read as UTC.
std::optional<std::chrono::system_clock::time_point> ParseUtc(const std::string& text) {
    // Everything starts at 0, so a time written without seconds keeps second 0.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // For "2027-03-10T12:00Z" the format meets Z where it wants a colon, so sscanf stops with 5
    // numbers read; "2027-03-10T12:00:30Z" gives 6.
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second);
    // Date, hour and minute make five numbers, and all of them are required.
    if (read < 5) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // The date must pass before it becomes sys_days, which would roll an impossible day over:
    // 2027-02-30 would turn into 2 March. Second 60 passes as a leap second, so 23:59:60 comes out
    // as midnight of the next day.
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60)
        return std::nullopt;
    // sys_days counts from midnight UTC, so the machine's own time zone plays no part in the sum.
    return std::chrono::sys_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
           std::chrono::seconds{second};
}

// Reads a decimal whole number between `lowest` and `highest`, both included, or gives nullopt.
// strtol takes a sign, which is how --offset-minutes can be -60.
std::optional<int> ParseCount(const std::string& text, int lowest, int highest) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // An `end` still at the start means there was no number, as with empty text; an `end` short of
    // the terminator means something follows it, as in "60x". A number too big for long is clamped
    // by strtol to the limit of long, so the range test refuses it too, and the cast to int below
    // loses nothing.
    if (end == text.c_str() || *end != '\0' || value < lowest || value > highest) return std::nullopt;
    return static_cast<int>(value);
}

// Wording for the refusal message; IsCondition does the testing. A condition added to one has to
// be added to the other, and to Usage.
constexpr const char* Conditions = "well, tired, hungry, dirty, sad, sick, critical, asleep or gone";

bool IsCondition(const std::string& name) {
    return name == "well" || name == "tired" || name == "hungry" || name == "dirty" || name == "sad" ||
           name == "sick" || name == "critical" || name == "asleep" || name == "gone";
}

// Wording for the refusal of --screen. The names really accepted are those tested in Parse
// together with those of IsLifePanel, so all three change together.
constexpr const char* Screens =
    "title, eggs, nest, play, shop, bag, recap, summary, discovery, album, renaissance, stored, collection, "
    "options, options-armed, credits, hud-menu, neglect or farewell";

}  // namespace

// Parse accepts these names through this test. ReachLifePanel ends in a path without a test of its
// own for "collection": a name added here but given no branch there would be staged as the death
// of old age and walk on to the collection.
bool IsLifePanel(const std::string& screen) {
    return screen == "summary" || screen == "discovery" || screen == "album" || screen == "renaissance" ||
           screen == "stored" || screen == "collection" || screen == "options" || screen == "options-armed" ||
           screen == "hud-menu" || screen == "neglect" || screen == "farewell" || screen == "credits";
}

const char* const ScreenshotOptions::Usage =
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

// Walks the command line in pairs of flag and value, starting from the defaults of the struct. The
// first bad pair ends it with `why` filled; on success `why` is left as it was. A flag given twice
// keeps its last value, except --tap, which adds to a list.
std::optional<ScreenshotOptions> ScreenshotOptions::Parse(int argc, char** argv, std::string& why) {
    static const std::map<std::string, EvolutionStage> stages = {
        {"Egg", EvolutionStage::Egg},   {"Baby", EvolutionStage::Baby},   {"Child", EvolutionStage::Child},
        {"Teen", EvolutionStage::Teen}, {"Adult", EvolutionStage::Adult}, {"Elder", EvolutionStage::Elder}};
    ScreenshotOptions options;
    // The default screen is "title", so the text alone cannot tell an explicit --screen title from
    // no --screen; the choice made for --act after the loop needs to know.
    bool screenGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Tested before the flag is recognised, so a misspelt flag at the very end is reported as
        // lacking its value, not as unknown.
        if (i + 1 >= argc) {
            why = "missing value after " + flag;
            return std::nullopt;
        }
        // Steps over the value whatever it looks like, so one that begins with a dash, such as
        // -60, is not taken for a flag.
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
            // Fourteen hours either side of UTC, 840 minutes, in step with the figures in the
            // message.
            const auto minutes = ParseCount(value, -14 * 60, 14 * 60);
            if (!minutes) {
                why = "--offset-minutes wants -840..840, got \"" + value + "\"";
                return std::nullopt;
            }
            options.offset = std::chrono::minutes{*minutes};
        } else if (flag == "--frames" || flag == "--every") {
            // --frames needs at least one frame, while --every also takes 0, its default.
            const auto count = ParseCount(value, flag == "--frames" ? 1 : 0, 100000);
            if (!count) {
                why = flag + " wants a whole number, got \"" + value + "\"";
                return std::nullopt;
            }
            (flag == "--frames" ? options.frames : options.every) = *count;
        } else if (flag == "--size") {
            // Splits at the first x: "540x960" gives "540" and "960". With "540x960x2" the second
            // part is "960x2", which ParseCount refuses for what trails the number. Without an x
            // both sides stay empty and the same message serves.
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
            // Names match with their capital letter, so "egg" is refused. Without this flag
            // `stage` stays empty, which is distinct from any stage.
            const auto found = stages.find(value);
            if (found == stages.end()) {
                why = "--stage wants Egg, Baby, Child, Teen, Adult or Elder, got \"" + value + "\"";
                return std::nullopt;
            }
            options.stage = found->second;
        } else if (flag == "--screen") {
            // Seven names are listed here, and IsLifePanel answers for the rest.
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
            // Just two words get past the test above, so whatever is not "larger" is "normal".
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
            // Kept in the order given and not checked: whether a widget exists can be known only
            // with a scene up.
            options.taps.push_back(value);
        } else if (flag == "--form") {
            // Passed on as written; no list of forms is consulted here.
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
    // Checked after the loop so that --out may stand anywhere on the line; an empty value counts
    // as not given.
    if (options.out.empty()) {
        why = "--out DIR is required";
        return std::nullopt;
    }
    // Playing, feeding or hatching happens in the room: under the title it would find no button.
    if (!options.act.empty() && !screenGiven) options.screen = "play";
    return options;
}

}  // namespace Tovrelune::Tools
