// The creature forms discovered so far: whenever the creature changes, the first time it wears one
// of the evolution table's collectible forms, that form is unlocked, the discovery sound plays,
// Discovered is raised and a save is asked for. The set is kept in the save (unlockedForms), and
// kept across a reset.
#pragma once

#include "core/creature/EvolutionTable.h"
#include "gameplay/services/ISavedPart.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrelune::Gameplay {

class CreatureController;
class GameSave;

class CollectionService : public Engine::Component, public ISavedPart {
public:
    // Editor-set, each optional: without a controller or a table nothing is ever unlocked.
    Engine::Ref<CreatureController> creature;
    std::shared_ptr<const Core::Creature::EvolutionTable> table;
    Engine::Ref<GameSave> save;  // asked for a save at each discovery

    // A form entered the collection, with its id; raised inside the controller's Changed.
    Engine::Event<const std::string&> Discovered{_discovered};

    const Core::Creature::EvolutionTable* Table() const { return table.get(); }

    // False for an empty id; ids compare exactly (case included).
    bool IsUnlocked(std::string_view formId) const;
    // The collectible rules whose form is unlocked (a form named by two rules counts twice); 0 without a table.
    std::int32_t UnlockedCount() const;
    // The collectible rules of the table; 0 without one.
    std::int32_t TotalCount() const;

    // Replaces the set with the non-empty ids of `forms`, each once. Raises nothing.
    void Load(const std::vector<std::string>& forms);
    // The set's ids, in the order they were first unlocked.
    std::vector<std::string> Save() const { return _unlocked; }
    void WriteTo(Foundations::Save::SaveData& record) const override { record.unlockedForms = _unlocked; }
    void ReadFrom(const Foundations::Save::SaveData& record, SaveOrigin) override { Load(record.unlockedForms); }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Unlocks the creature's current form when it is collectible and new.
    void Check();

    std::vector<std::string> _unlocked;
    Engine::Subscription _onCreatureChanged;

    Engine::Signal<const std::string&> _discovered;
};

}  // namespace Tovrelune::Gameplay
