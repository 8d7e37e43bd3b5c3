// Puts the game of a screenshot session where a picture is taken: one of the panels of a life's
// end, the collections or the options, and the creature in a given condition.
#pragma once

#include "ScreenshotSession.h"

#include "core/creature/Lineage.h"

#include <string>

namespace Tovrelune::Tools {

// Plays from past the start-up to one of the panels of a life's end, the collections or the
// options (a screen IsLifePanel accepts); false with `trouble` telling what did not answer.
bool ReachLifePanel(ScreenshotSession& session, const std::string& screen, Core::Creature::Lineage lineage,
                    std::string& trouble);

// Gives the creature the gauges and status of `condition`: every gauge comfortable, then the one
// that tells (a low gauge, low health, the critical status, asleep, gone from neglect).
void PutInCondition(ScreenshotSession& session, const std::string& condition);

}  // namespace Tovrelune::Tools
