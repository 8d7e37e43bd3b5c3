// The screenshot tool's command line: what to stage and how many frames to write.
#pragma once

#include "core/creature/EvolutionStage.h"
#include "core/creature/Lineage.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Tovrelune::Tools {

struct ScreenshotOptions {
    std::string out;
    std::string name = "shot";
    std::chrono::system_clock::time_point utc = std::chrono::system_clock::now();
    std::chrono::minutes offset{0};
    int frames = 60;
    int every = 0;
    int width = 540;
    int height = 960;
    std::optional<Core::Creature::EvolutionStage> stage;
    std::string form;
    Core::Creature::Lineage lineage = Core::Creature::Lineage::Feu;
    std::string screen = "title";
    bool largerText = false;
    std::string act;  // what happens once the screen is up: jouer, ball, feed or hatch
    std::string condition;
    bool hideInterface = false;
    std::string gesture;
    std::vector<std::string> taps;  // widgets tapped once the screen is up, in order

    // The options of the command line; nullopt with `why` telling the first one that is wrong.
    static std::optional<ScreenshotOptions> Parse(int argc, char** argv, std::string& why);
    // What the tool prints after a refused command line.
    static const char* const Usage;
};

// The screens of the end of a life, the collections and the options.
bool IsLifePanel(const std::string& screen);

}  // namespace Tovrelune::Tools
