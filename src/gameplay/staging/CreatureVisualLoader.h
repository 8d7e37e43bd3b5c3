// Loads the creature's appearances: the visual table asset, every model template it names (each
// file on its own falls back to its built-in copy), the shared animation controller, and the
// portraits painted once for the panels. Nothing here throws; problems go to the report.
#pragma once

#include "gameplay/assets/AssetFields.h"
#include "gameplay/assets/AssetReport.h"
#include "gameplay/staging/CreatureVisualTable.h"
#include "gameplay/staging/PortraitPainter.h"

#include "engine/models/ModelTemplate.h"

#include "engine/assets/AssetSource.h"
#include <functional>
#include <memory>
#include <string>

namespace Tovrelune::Gameplay {

class CreatureVisualLoader {
public:
    CreatureVisualLoader() = delete;

    static constexpr const char* TableFile = "CreatureVisualTable.json";
    // The value of "controller" that asks for the creatures' shared controller.
    static constexpr const char* CreatureControllerName = "creature";

    enum class Portraits : int {
        OnFirstUse = 0,  // each portrait painted the first time a panel reads it (about 6 ms each)
        AtLoad = 1,      // every portrait painted now
        None = 2,        // no portraits
    };
    // Paints one portrait; the CPU painter by default, so portraits exist without a window. A
    // renderer may bring its own (a view of the model drawn off screen).
    using Painter =
        std::function<std::shared_ptr<Engine::Sprite>(const Engine::ModelTemplate&, const PortraitOptions&)>;
    struct Options {
        Portraits portraits = Portraits::OnFirstUse;
        PortraitOptions portrait;  // tint and material come from each entry
        Painter painter;           // null: PortraitPainter::PaintSprite
    };

    // From AssetFolder::Source(), every problem written to the log.
    static std::shared_ptr<const CreatureVisualTable> Load();
    // From `source`: the table (its built-in copy when the file is missing or any field is refused),
    // then each model file (its built-in copy when missing or broken; an entry whose model cannot be
    // had at all keeps no prefab and counts as no appearance).
    static std::shared_ptr<const CreatureVisualTable> Load(const Engine::AssetSource& source, AssetReport& report,
                                                           const Options& options);
    // The table and models as compiled into the game.
    static std::shared_ptr<const CreatureVisualTable> BuiltIn(AssetReport& report, const Options& options);

    // The fields of the table file; models are named by file and loaded afterwards.
    static void Read(AssetFields& fields, CreatureVisualTable& table);
    static void Read(AssetFields& fields, CreatureVisualEntry& entry);

    // One model template: `file` of `source` when it parses, else its built-in copy; null when
    // neither can be had. A null source reads the built-in copy alone.
    static std::shared_ptr<const Engine::ModelTemplate> LoadModel(const Engine::AssetSource* source,
                                                                  const std::string& file, AssetReport& report);
};

}  // namespace Tovrelune::Gameplay
