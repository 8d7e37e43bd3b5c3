// One thing wrong with an asset file: which file, which field, which value and why.
#pragma once

#include <string>

namespace Tovrelune::Gameplay {

struct AssetIssue {
    enum class Level : int { Warning = 0, Error = 1 };

    Level level = Level::Error;
    std::string file;     // relative to the assets folder, "items/croquettes.json"
    std::string field;    // path inside the file, "stats[2].decayPerHour"; empty for the whole file
    std::string value;    // the offending JSON value, shortened; empty when there is none
    std::string problem;  // what is wrong, in the log's French

    // The log line, tag included:
    //   "[Assets] items/croquettes.json : price = -2 refuse (hors bornes, attendu >= 0)."
    //   "[Assets] CreatureConfig.json : prix = 3 : champ inconnu, ignore."
    //   "[Assets] actions/laver.json : fichier absent."
    std::string Text() const;
};

}  // namespace Tovrelune::Gameplay
