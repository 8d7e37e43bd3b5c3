// A care the player gives with a button (wash, play, learn, scold...): what it changes, when the
// creature accepts it and what it says when it does not.
#pragma once

#include "core/stats/StatId.h"
#include "gameplay/care/CareRefusal.h"
#include "gameplay/care/StatEffect.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tovrelune::Gameplay {

// Editor-authored asset (assets/actions/*.json); fields are its keys, in order. The controller
// takes the decisions; this record only holds data.
struct CareAction {
    std::string name = "CareAction";  // the asset's name (its file name without ".json"); not a key

    std::string displayName = "Nourrir";  // button label
    std::vector<StatEffect> effects;      // applied at once, in order
    float careScoreBonus = 0.5f;          // added to the care score when the action changes anything
    Core::Stats::StatId requiredStat = Core::Stats::StatId::Happiness;
    float requiredMinimum = 0.0f;    // 0..100, compared with the raw gauge; 0 means no requirement
    bool requiresMischief = false;   // only after a mischief (scolding)
    bool requiresObedience = false;  // the creature may disobey; for chores, never for feeding or playing
    std::string refusalWhenFull = "Non merci\u202f!";
    std::string refusalWhenTired = "Trop fatiguée...";
    std::string refusalWhenUnwilling = "Pas envie...";
    std::string refusalWhenNothing = "Elle n’a rien fait de mal\u202f!";

    // What the creature says for a refusal; empty for None, OutOfStock and Disobeyed (the speech
    // view draws its own line for a disobedience).
    std::string_view RefusalMessage(CareRefusal reason) const;
};

}  // namespace Tovrelune::Gameplay
