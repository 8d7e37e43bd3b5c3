// Fade groups, combined up the hierarchy.
#include "engine/ui/FadeGroup.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

// Calls `visit` for each live group from `object` upwards until one ignores its parents.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit&& visit) {
    // Asked for every graphic drawn, every frame: the list is kept (no visit asks again).
    thread_local std::vector<FadeGroup*> groups;
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        groups.clear();
        o->GetComponents<FadeGroup>(groups);
        bool stop = false;
        for (const FadeGroup* group : groups) {
            if (!group->IsActiveAndEnabled()) continue;
            visit(*group);
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float FadeGroup::AlphaFor(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const FadeGroup& group) { alpha *= std::clamp(group.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool FadeGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const FadeGroup& group) { allowed = allowed && group.interactable; });
    return allowed;
}

bool FadeGroup::AllowsPointer(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const FadeGroup& group) { allowed = allowed && group.blocksPointer; });
    return allowed;
}

}  // namespace Engine
