// Unlocking, loading and saving the discovered forms.
#include "gameplay/services/CollectionService.h"

#include "audio/AudioService.h"
#include "gameplay/CreatureController.h"
#include "gameplay/GameSave.h"

#include <algorithm>

namespace Tovrelune::Gameplay {

using Audio::AudioService;
using Audio::SoundBank;

// A linear scan of the list. Load and Check both ask here before they append, which is what keeps
// each id in it once.
bool CollectionService::IsUnlocked(std::string_view formId) const {
    return !formId.empty() && std::find(_unlocked.begin(), _unlocked.end(), formId) != _unlocked.end();
}

std::int32_t CollectionService::UnlockedCount() const {
    if (table == nullptr) return 0;
    // Counts the table's rules, not the list's entries: a loaded id that no collectible rule names
    // stays in the list but adds nothing, so the result cannot exceed TotalCount.
    return static_cast<std::int32_t>(std::ranges::count_if(
        table->CollectibleForms(),
        [this](const Core::Creature::EvolutionRule& rule) { return IsUnlocked(rule.resultFormId); }));
}

std::int32_t CollectionService::TotalCount() const {
    if (table == nullptr) return 0;
    return static_cast<std::int32_t>(std::ranges::distance(table->CollectibleForms()));
}

void CollectionService::Load(const std::vector<std::string>& forms) {
    _unlocked.clear();
    for (const std::string& form : forms) {
        // IsUnlocked reads the list being rebuilt, so "a", "", "b", "a" loads as "a", "b". `forms`
        // must not be `_unlocked` itself, which was just cleared.
        if (!form.empty() && !IsUnlocked(form)) _unlocked.push_back(form);
    }
}

void CollectionService::OnEnable() {
    // Subscribing checks nothing by itself: a form already worn is noticed at the next Changed.
    if (CreatureController* controller = creature.Get()) {
        _onCreatureChanged = controller->Changed.Subscribe([this] { Check(); });
    }
}

void CollectionService::OnDisable() { _onCreatureChanged.Reset(); }

void CollectionService::Check() {
    const CreatureController* controller = creature.Get();
    if (controller == nullptr || controller->State() == nullptr || table == nullptr) return;
    const std::string& current = controller->State()->speciesId;
    if (current.empty() || IsUnlocked(current)) return;  // four times a second: the usual answer
    if (std::ranges::none_of(table->CollectibleForms(),
                             [&](const Core::Creature::EvolutionRule& rule) { return rule.resultFormId == current; })) {
        return;  // forms that are not collectible are never unlocked
    }

    // A copy: a listener of Discovered may replace the creature.
    const std::string formId = current;
    // Added before Discovered is raised, so listeners find the form already unlocked, and a
    // Changed they set off returns early instead of announcing it twice.
    _unlocked.push_back(formId);
    AudioService::Cue(AudioService::Of(&SoundBank::discovery));
    _discovered.Raise(formId);
    if (GameSave* keeper = save.Get()) keeper->Request();
}

}  // namespace Tovrelune::Gameplay
