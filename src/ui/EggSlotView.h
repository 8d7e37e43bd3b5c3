// One stored egg in the egg collection: its picture in a frame of its rank's colour, its rank and
// lineage, its honours, and a button that puts it to brood.
#pragma once

#include "core/creature/EggPedigree.h"
#include "core/creature/EvolutionTable.h"
#include "core/creature/StoredEgg.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace Tovrelune::UI {

class EggSlotView : public Engine::Component {
public:
    // The honours as lines, or "Sans titre".
    static std::string Honours(const Core::Creature::EggPedigree& blason);
    // Whose egg it is and the form its mother reached, named as the album names it ("Œuf de
    // Braise, devenue Charbonneux"); empty for an egg stored before the game kept them.
    static std::string Origin(const Core::Creature::StoredEgg& egg, const Core::Creature::EvolutionTable* forms);

    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Image> frame;
    Engine::Ref<Engine::Text> rarityLabel;
    Engine::Ref<Engine::Text> honoursLabel;
    Engine::Ref<Engine::Button> pickButton;
    // The forms' names for the mother's form; none: the origin says only her name.
    std::shared_ptr<const Core::Creature::EvolutionTable> forms;

    void Show(const Core::Creature::StoredEgg& egg, int index, std::shared_ptr<Engine::Sprite> eggIcon, bool pickable,
              std::function<void(int)> picked);
    void Hide();
    int Index() const noexcept { return _index; }

private:
    int _index = -1;
    std::function<void(int)> _picked;
    Engine::Subscription _onPick;
};

}  // namespace Tovrelune::UI
