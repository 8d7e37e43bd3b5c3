// The visual table and its models, with a fallback per file, and the portraits painted once.
#include "gameplay/staging/CreatureVisualLoader.h"

#include "gameplay/assets/AssetFolder.h"
#include "gameplay/assets/AssetLoader.h"
#include "gameplay/assets/BuiltInAssets.h"
#include "gameplay/staging/StagingFields.h"

#include "gameplay/staging/CreatureAnimation.h"

#include <map>
#include <optional>
#include <tuple>

namespace Tovrelune::Gameplay {

namespace {

using PortraitKey = std::tuple<const Engine::ModelTemplate*, float, float, float, float, const Engine::Material*>;
using PortraitCache = std::map<PortraitKey, std::shared_ptr<Engine::Sprite>>;

// Returns null when the text does not parse, after adding one error to the report with the
// parser's message under the given name; trying another copy is left to LoadModel.
std::shared_ptr<const Engine::ModelTemplate> ParseModel(std::string_view text, const std::string& file,
                                                        AssetReport& report) {
    std::string error;
    std::shared_ptr<Engine::ModelTemplate> model = Engine::ModelTemplate::Parse(text, file, error);
    if (!model) report.Add({AssetIssue::Level::Error, file, "", "", "modele illisible : " + error});
    return model;
}

// A table that could not be had at all becomes an empty one, so the result is never null. Models
// are filled in before portraits because the painter reads each entry's prefab; a null source
// means built-in models only.
std::shared_ptr<const CreatureVisualTable> Assemble(std::optional<CreatureVisualTable> loaded,
                                                    const Engine::AssetSource* source, AssetReport& report,
                                                    const CreatureVisualLoader::Options& options) {
    auto table = std::make_shared<CreatureVisualTable>(loaded ? std::move(*loaded) : CreatureVisualTable{});

    // Several entries share a model (the elders wear their adult's): each file is read once.
    std::map<std::string, std::shared_ptr<const Engine::ModelTemplate>> models;
    for (std::size_t i = 0; i < table->entries.size(); ++i) {
        CreatureVisualEntry& entry = table->entries[i];
        if (entry.prefabFile.empty()) continue;
        auto found = models.find(entry.prefabFile);
        // A failed load is kept as a null value too, so a broken file named by three entries is
        // tried and reported once, not three times.
        if (found == models.end()) {
            found = models.emplace(entry.prefabFile, CreatureVisualLoader::LoadModel(source, entry.prefabFile, report))
                        .first;
            // Checked only when the file is first loaded, which keeps the warning to one per model
            // however many entries use it.
            if (found->second && !found->second->HasNode("root")) {
                report.Add({AssetIssue::Level::Warning, entry.prefabFile, "root", "",
                            "aucun noeud \"root\" : le modele sera anime depuis son sommet"});
            }
        }
        entry.prefab = found->second;
    }

    if (options.portraits != CreatureVisualLoader::Portraits::None) {
        // Entries with the same model, colour and material share one portrait.
        CreatureVisualLoader::Painter paint =
            options.painter ? options.painter : CreatureVisualLoader::Painter(&PortraitPainter::PaintSprite);
        // Every entry receives its own copy of this function, but the copies hold the same cache
        // through the shared pointer. Everything is captured by value because the function
        // outlives this call and the caller's options.
        auto painter = [cache = std::make_shared<PortraitCache>(), portrait = options.portrait,
                        paint](const CreatureVisualEntry& entry) {
            if (!entry.prefab) return std::shared_ptr<Engine::Sprite>();
            // Models and materials are compared by address, not by content: two materials that
            // look alike but are separate objects give two portraits.
            const PortraitKey key{entry.prefab.get(), entry.tint.r, entry.tint.g,
                                  entry.tint.b,       entry.tint.a, entry.materialOverride.get()};
            // The first request for a key inserts a null sprite, filled through the reference
            // below. If the painter returns null the slot stays null, and the next request for
            // that key paints again.
            std::shared_ptr<Engine::Sprite>& sprite = (*cache)[key];
            if (!sprite) {
                // A copy, so that one entry's tint and material do not carry over into the next
                // portrait.
                PortraitOptions options = portrait;
                options.tint = entry.tint;
                options.materialOverride = entry.materialOverride;
                sprite = paint(*entry.prefab, options);
            }
            return sprite;
        };
        for (CreatureVisualEntry& entry : table->entries) {
            entry.paintPreview = painter;
            if (options.portraits == CreatureVisualLoader::Portraits::AtLoad) (void)entry.PreviewIcon();
        }
    }
    return table;
}

auto TableReader() {
    // Read has two overloads; the parameter types here settle on the one for the whole table.
    return [](AssetFields& fields, CreatureVisualTable& table) { CreatureVisualLoader::Read(fields, table); };
}

}  // namespace

void CreatureVisualLoader::Read(AssetFields& fields, CreatureVisualEntry& entry) {
    fields.Read("stage", entry.stage);
    fields.Read("lineage", entry.lineage);
    fields.Read("formId", entry.formId);
    fields.Read("prefab", entry.prefabFile);
    // The lower bound rules out a zero or negative scale, which would flatten or mirror the model.
    fields.Read("scale", entry.scale, AssetBound::AtLeast(0.01));
    StagingFields::ReadColor(fields, "tint", entry.tint);
    StagingFields::ReadMaterial(fields, "materialOverride", entry.materialOverride);
    // An entry without a file remains in the table; Assemble skips it, so its prefab stays null.
    if (entry.prefabFile.empty()) fields.Warn("prefab", "aucun modele\u00a0: cette entree ne montrera rien");
}

void CreatureVisualLoader::Read(AssetFields& fields, CreatureVisualTable& table) {
    std::string controller;
    fields.Read("controller", controller);
    // Only the exact name gives the table a controller. An empty name is accepted and leaves it
    // null, while any other name is refused.
    if (controller == CreatureControllerName) {
        table.controller = CreatureAnimation::Controller();
    } else if (!controller.empty()) {
        fields.Refuse("controller", std::string("attendu \"") + CreatureControllerName + "\" ou vide");
    }
    fields.ReadList("entries", table.entries,
                    [](AssetFields& element, CreatureVisualEntry& entry) { Read(element, entry); });
}

std::shared_ptr<const Engine::ModelTemplate> CreatureVisualLoader::LoadModel(const Engine::AssetSource* source,
                                                                             const std::string& file,
                                                                             AssetReport& report) {
    if (source != nullptr) {
        if (const std::optional<std::string> text = AssetFolder::ReadText(*source, file, report)) {
            // A file that is read but does not parse has already put its error in the report when
            // control falls through to the built-in copy.
            if (auto model = ParseModel(*text, file, report)) return model;
        }
    }
    std::shared_ptr<const Engine::ModelTemplate> builtIn;
    if (const std::string_view* text = BuiltInAssets::Find(file))
        builtIn = ParseModel(*text, file + " (integre)", report);
    // With no source the built-in copy is the first choice rather than a replacement, so no
    // fallback is reported.
    if (source != nullptr) AssetLoader::ReportFallback(file, builtIn != nullptr, report);
    return builtIn;
}

std::shared_ptr<const CreatureVisualTable> CreatureVisualLoader::Load() {
    AssetReport report;
    auto table = Load(AssetFolder::Source(), report, Options{});
    // Logged after the models are loaded, so that their problems appear along with those of the
    // table.
    report.Log();
    return table;
}

std::shared_ptr<const CreatureVisualTable> CreatureVisualLoader::Load(const Engine::AssetSource& source,
                                                                      AssetReport& report, const Options& options) {
    // Table and models choose their copies separately: even when the table comes from its built-in
    // copy, each model is still looked for in the source first.
    return Assemble(AssetLoader::Load<CreatureVisualTable>(source, TableFile, report, TableReader()), &source, report,
                    options);
}

std::shared_ptr<const CreatureVisualTable> CreatureVisualLoader::BuiltIn(AssetReport& report, const Options& options) {
    return Assemble(AssetLoader::LoadBuiltIn<CreatureVisualTable>(TableFile, report, TableReader()), nullptr, report,
                    options);
}

}  // namespace Tovrelune::Gameplay
