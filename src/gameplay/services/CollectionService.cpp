// Loading and saving the set of discovered forms.
#include "gameplay/services/CollectionService.h"

#include <algorithm>

namespace Tovrelune::Gameplay {

bool CollectionService::IsUnlocked(std::string_view formId) const {
    return !formId.empty() && std::find(_unlocked.begin(), _unlocked.end(), formId) != _unlocked.end();
}

void CollectionService::Load(const std::vector<std::string>& forms) {
    _unlocked.clear();
    for (const std::string& form : forms) {
        if (!form.empty() && !IsUnlocked(form)) _unlocked.push_back(form);
    }
}

}  // namespace Tovrelune::Gameplay
