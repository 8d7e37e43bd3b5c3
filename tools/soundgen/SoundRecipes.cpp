// The slot table.
#include "SoundRecipes.h"

#include <algorithm>

namespace Tovrelune::SoundGen {
namespace {

// Holds one constant table that ties each slot name to its loop flag and render function, and
// offers it whole or by name. Both accessors hand out views into this static table, so callers
// free nothing and the results stay valid. No sound is made until a caller invokes render.
constexpr SoundRecipe Recipes[] = {
    {"ambientMusic", true, AmbientMusic},
    {"buttonTap", false, ButtonTap},
    {"panelOpen", false, PanelOpen},
    {"panelClose", false, PanelClose},
    {"refusal", false, Refusal},
    {"creatureTap", false, CreatureTap},
    {"creatureCaress", false, CreatureCaress},
    {"creatureEat", false, CreatureEat},
    {"creatureSleep", false, CreatureSleep},
    {"creatureWake", false, CreatureWake},
    {"eggTickle", false, EggTickle},
    {"eggHatch", false, EggHatch},
    {"evolution", false, Evolution},
    {"discovery", false, Discovery},
    {"farewell", false, Farewell},
    {"decorTap", false, DecorTap},
    {"coinGain", false, CoinGain},
    {"purchase", false, Purchase},
    // What the creature answers a care with.
    {"careWash", false, CareWash},
    {"careTidy", false, CareTidy},
    {"careLearn", false, CareLearn},
    {"careScold", false, CareScold},
    {"creaturePurr", false, CreaturePurr},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count changed.
std::span<const SoundRecipe> SoundRecipes() { return Recipes; }

const SoundRecipe* FindSoundRecipe(std::string_view slot) {
    // Matches the whole name, case included. If two rows shared a slot, the first would be
    // returned.
    const auto* found = std::find_if(std::begin(Recipes), std::end(Recipes),
                                     [slot](const SoundRecipe& recipe) { return recipe.slot == slot; });
    return found == std::end(Recipes) ? nullptr : found;
}

}  // namespace Tovrelune::SoundGen
