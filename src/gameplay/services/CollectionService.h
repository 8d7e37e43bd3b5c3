// The creature forms discovered so far. Its discovery check (on every change of the creature) comes
// with the collection screens; the bootstrap loads the set at start, keeps it across a reset and
// saves it with the game.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tovrelune::Gameplay {

class CollectionService : public Engine::Component {
public:
    // False for an empty id.
    bool IsUnlocked(std::string_view formId) const;

    // Replaces the set with the non-empty ids of `forms`, each once. Raises nothing.
    void Load(const std::vector<std::string>& forms);
    // The set's ids, in the order they were first unlocked.
    std::vector<std::string> Save() const { return _unlocked; }

private:
    std::vector<std::string> _unlocked;
};

}  // namespace Tovrelune::Gameplay
