// A service that keeps part of the save record: it writes its values into the record before every
// write of the file, and takes them back from it at start-up and when a new game replaces the old.
// The save component holds the parts the scene registered with it (see GameSave).
#pragma once

#include "foundations/save/SaveData.h"

namespace Tovrelune::Gameplay {

// Where the record being read comes from: the file, or a new game (the player's first launch, a
// damaged file, a reset), for which a part may start from its own allowance rather than the record.
enum class SaveOrigin { File, NewGame };

class ISavedPart {
public:
    virtual ~ISavedPart() = default;

    // Its own fields of the record, as they are now; every other field is left as it is.
    virtual void WriteTo(Foundations::Save::SaveData& save) const = 0;
    virtual void ReadFrom(const Foundations::Save::SaveData& save, SaveOrigin origin) = 0;
};

}  // namespace Tovrelune::Gameplay
