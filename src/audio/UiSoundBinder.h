// Gives every button of the interface the generic tap sound, so no panel has to remember it.
// Buttons with a more telling sound of their own are listed in `excluded`.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"

#include <vector>

namespace Tovrelune::Audio {

class UiSoundBinder final : public Engine::Component {
public:
    // Editor-set. The part of the interface to scan; empty: this binder's own object (placed at the
    // interface's root, it covers all of it).
    Engine::Ref<Engine::GameObject> root;
    // Buttons left alone.
    std::vector<Engine::Ref<Engine::Button>> excluded;

    // Hooks the bank's buttonTap to every button below the root, inactive ones included, except the
    // excluded ones. Runs at the first frame; run it again after adding buttons: a button already
    // bound keeps its one listener.
    void BindAll();
    // How many buttons are bound now (a destroyed button no longer counts).
    std::size_t BoundCount() const;

    void Start() override { BindAll(); }

private:
    struct Binding {
        Engine::Ref<Engine::Button> button;
        Engine::Subscription click;
    };
    bool IsExcluded(const Engine::Button* button) const;
    bool IsBound(const Engine::Button* button) const;

    std::vector<Binding> _bindings;
    std::vector<Engine::Button*> _found;  // reused by every BindAll
};

}  // namespace Tovrelune::Audio
