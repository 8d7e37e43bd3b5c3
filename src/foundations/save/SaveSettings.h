// The save file's one setting: the salt mixed into every signature, kept here and nowhere else.
#pragma once

#include <string>

namespace Tovrelune::Foundations::Save {

struct SaveSettings {
    // Mixed into the signature of every save (33 characters). Files signed under one salt are refused
    // under another, so changing it makes every existing save unreadable: change it only with a format
    // migration. The app may install another value through SaveSystem::SetSettings.
    std::string signatureSalt = "Tovrelune/sel-de-sauvegarde/v1:7Q";
};

}  // namespace Tovrelune::Foundations::Save
