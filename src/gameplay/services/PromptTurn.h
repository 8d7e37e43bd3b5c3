// The fixed order in which the game's prompts and big moments take the screen when several want it
// at once: the start-up screens, what happened while the player was away, then the creature's own
// moments, the tutorial last. Lower comes first.
#pragma once

namespace Tovrelune::Gameplay {

enum class PromptTurn : int {
    Title = 0,         // the title veil
    EggChoice = 1,     // the lineage of a new game
    Recap = 2,         // the absence recap: the egg still broods in it, so it goes before a hatching
    LostEgg = 3,       // an egg that waited too long
    Farewell = 4,      // a life lost to neglect: the rescue offer, then the farewell
    HatchSummary = 5,  // whom the hatchling takes after, before it is named
    Naming = 6,        // the hatchling's name, before it may grow up
    Ceremony = 7,      // a hatching or an evolution, the evolution question included
    Discovery = 8,     // a new form in the album
    Tutorial = 9,      // the deck waits for everything else
    NewLook = 10,      // the burst and the new form's name: shown by the ceremony's change, never asked for
};

}  // namespace Tovrelune::Gameplay
