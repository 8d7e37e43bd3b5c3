// The wording of an asset problem in the log.
#include "gameplay/assets/AssetIssue.h"

namespace Tovrelune::Gameplay {

std::string AssetIssue::Text() const {
    std::string text = "[Assets] " + file + " : ";
    if (field.empty()) return text + problem + ".";
    text += field;
    if (value.empty()) return text + " : " + problem + ".";
    text += " = " + value;
    if (level == Level::Warning) return text + " : " + problem + ".";
    return text + " refuse (" + problem + ").";
}

}  // namespace Tovrelune::Gameplay
