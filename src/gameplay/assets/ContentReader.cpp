// The keys and bounds of the balance, evolution, care-action, item and catalogue assets.
#include "gameplay/assets/ContentReader.h"

#include <algorithm>
#include <array>

namespace Tovrelune::Gameplay {

using Bound = AssetBound;
using Core::Stats::StatId;

// Each field is checked against its own bound only, yet accepted values still fit together: a
// ceiling is at least 100 while the start value and critical threshold stop at 100, so neither can
// lie above it. Lowering the bound of maxValue would need a cross-check here.
void ContentReader::Read(AssetFields& fields, Core::Stats::StatDefinition& definition) {
    fields.Read("id", definition.id);
    fields.Read("displayName", definition.displayName);
    fields.Read("startValue", definition.startValue, Bound::Between(0, 100));
    // A negative decay is refused, since it would turn the hourly loss into a gain.
    fields.Read("decayPerHour", definition.decayPerHour, Bound::AtLeast(0));
    fields.Read("criticalThreshold", definition.criticalThreshold, Bound::Between(0, 100));
    fields.Read("maxValue", definition.maxValue, Bound::AtLeast(100));
    fields.Read("isNeed", definition.isNeed);
}

// Works in two passes: the plain fields are read one by one, then the list of gauges is checked as
// a whole. The second pass needs config.stats already filled, so the ReadList call has to stay
// ahead of it.
void ContentReader::Read(AssetFields& fields, Core::Stats::CreatureConfig& config) {
    fields.ReadList("stats", config.stats,
                    [](AssetFields& element, Core::Stats::StatDefinition& definition) { Read(element, definition); });
    fields.Read("healthLossPerCriticalStatPerHour", config.healthLossPerCriticalStatPerHour, Bound::AtLeast(0));
    fields.Read("healthRecoveryPerHour", config.healthRecoveryPerHour, Bound::AtLeast(0));
    fields.Read("hoursBeforeDeath", config.hoursBeforeDeath, Bound::AtLeast(1));
    fields.Read("eggLifespanHours", config.eggLifespanHours, Bound::AtLeast(1));
    fields.Read("elderAgeHours", config.elderAgeHours, Bound::AtLeast(1));
    fields.Read("maxAgeHours", config.maxAgeHours, Bound::AtLeast(1));
    fields.Read("sleepyEnergyThreshold", config.sleepyEnergyThreshold, Bound::Between(0, 100));
    // The two hours are bounded separately and not compared with each other, so a night that runs
    // past midnight, such as 22 to 7, is accepted.
    fields.Read("nightStartHour", config.nightStartHour, Bound::Between(0, 24));
    fields.Read("wakeHour", config.wakeHour, Bound::Between(0, 24));
    fields.Read("napMinutes", config.napMinutes, Bound::AtLeast(0.1));
    fields.Read("sleepDecayFactor", config.sleepDecayFactor, Bound::Between(0, 1));
    fields.Read("sleepFloor", config.sleepFloor, Bound::Between(0, 100));
    fields.Read("actionFullMargin", config.actionFullMargin, Bound::AtLeast(0));
    // Bounded so that the longest absence pays a sum the wallet can count and the parade can show:
    // 100 fills an hour at most, 1000 coins a fill at most.
    fields.Read("prestigePerHour", config.prestigePerHour, Bound::Between(0, 10000));
    // With both values at their ceilings the product is 100 fills times 1000 coins, or 100000
    // coins an hour. Raising either bound raises that product, so the two belong together.
    fields.Read("coinsPerPrestigeFill", config.coinsPerPrestigeFill, Bound::Between(0, 1000));
    fields.Read("prestigeQualityExponent", config.prestigeQualityExponent, Bound::Between(1, 4));
    fields.Read("obedienceAtZeroWisdom", config.obedienceAtZeroWisdom, Bound::Between(0, 1));
    // The ceiling is 2, not 1: unlike obedienceAtZeroWisdom above, this value cannot be taken as a
    // plain 0 to 1 probability.
    fields.Read("mischiefChancePerHour", config.mischiefChancePerHour, Bound::Between(0, 2));
    fields.Read("mischiefBoredomCeiling", config.mischiefBoredomCeiling, Bound::Between(0, 100));
    fields.Read("mischiefMinEnergy", config.mischiefMinEnergy, Bound::Between(0, 100));
    fields.Read("mischiefDurationHours", config.mischiefDurationHours, Bound::AtLeast(0.5));
    fields.Read("mischiefHygieneCost", config.mischiefHygieneCost, Bound::AtLeast(0));
    fields.Read("mischiefHappinessGain", config.mischiefHappinessGain, Bound::AtLeast(0));
    fields.Read("reliefPerHour", config.reliefPerHour, Bound::AtLeast(0));
    fields.Read("reliefPerMeal", config.reliefPerMeal, Bound::AtLeast(0));
    fields.Read("reliefHygieneCost", config.reliefHygieneCost, Bound::AtLeast(0));
    fields.Read("reliefSleepFactor", config.reliefSleepFactor, Bound::Between(0, 1));
    fields.Read("maxRescues", config.maxRescues, Bound::AtLeast(0));
    fields.Read("rescueHealthRestored", config.rescueHealthRestored, Bound::Between(0, 100));
    fields.Read("rescueStatLift", config.rescueStatLift, Bound::AtLeast(1));
    fields.Read("careScoreGainPerHealthyHour", config.careScoreGainPerHealthyHour, Bound::AtLeast(0));
    fields.Read("careScorePenaltyPerCriticalHour", config.careScorePenaltyPerCriticalHour, Bound::AtLeast(0));

    // Without one of its gauges the creature lives by fallbacks (no decay, no threshold): a balance
    // that stops the gauges from falling is refused whole. A gauge listed twice still runs (the last
    // definition for the simulation), but a designer almost certainly did not mean it.
    std::array<int, Core::Stats::StatCount> listed{};
    // The id serves as an array index on the next line, so it is validated first; an entry with an
    // invalid id is simply not counted and cannot write outside the array.
    for (const auto& definition : config.stats) {
        if (Core::Stats::IsValid(definition.id)) ++listed[Core::Stats::Index(definition.id)];
    }
    // Goes through all the gauges without stopping, so one reading reports every gap and every
    // repeat. If Happiness is listed twice and another gauge not at all, the result is one warning
    // for Happiness and one refusal for the other.
    for (const auto& entry : AssetEnum<StatId>::Values) {
        const int count = listed[Core::Stats::Index(entry.value)];
        if (count == 0) {
            fields.Refuse("stats", "jauge " + std::string(entry.name) + " absente (les six jauges sont requises)");
        } else if (count > 1) {
            fields.Warn("stats", "jauge " + std::string(entry.name) + " definie " + std::to_string(count) +
                                     " fois (la derniere sert a la simulation)");
        }
    }
}

void ContentReader::Read(AssetFields& fields, Core::Creature::EvolutionRule& rule) {
    fields.Read("stage", rule.stage);
    fields.Read("lineage", rule.lineage);
    fields.Read("minAgeHours", rule.minAgeHours, Bound::AtLeast(0));
    // No bound is given here, so negative scores are accepted as well, unlike the age and wisdom
    // around it.
    fields.Read("minCareScore", rule.minCareScore);
    fields.Read("minWisdom", rule.minWisdom, Bound::Between(0, 100));
    fields.Read("resultFormId", rule.resultFormId);
    fields.Read("displayName", rule.displayName);
    fields.Read("hint", rule.hint);
    fields.Read("collectible", rule.collectible);
    // Legal but almost certainly a slip: no stage leads to the egg, and old age should come with age alone.
    if (rule.stage == Core::Creature::EvolutionStage::Egg) {
        fields.Warn("stage", "aucune creature n evolue en oeuf, regle jamais appliquee");
    } else if (rule.stage == Core::Creature::EvolutionStage::Elder) {
        fields.Warn("stage", "Elder vient de l age seul, cette regle le donnerait avant l heure");
    }
}

void ContentReader::Read(AssetFields& fields, Core::Creature::EvolutionTable& table) {
    fields.ReadList("rules", table.rules,
                    [](AssetFields& element, Core::Creature::EvolutionRule& rule) { Read(element, rule); });

    // Without a rule for each stage of a lineage its eggs never hatch or its creatures stop
    // growing for good: a table that leaves one out is refused whole.
    using Core::Creature::EvolutionStage;
    using Core::Creature::Lineage;
    // Tests every pairing of lineage and stage against the rules just read. The names come from
    // AssetEnum, so a lineage or stage added to those lists is required from then on, and existing
    // tables without a rule for it are refused.
    for (const auto& lineage : AssetEnum<Lineage>::Values) {
        for (const auto& stage : AssetEnum<EvolutionStage>::Values) {
            // The egg is where a creature starts and old age comes from age alone, so neither
            // stage needs a rule.
            if (stage.value == EvolutionStage::Egg || stage.value == EvolutionStage::Elder) continue;
            // Only lineage and stage are compared. The age, care score and wisdom that a rule asks
            // for play no part, so one demanding rule is enough to cover its stage.
            const bool ruled = std::any_of(table.rules.begin(), table.rules.end(), [&](const auto& rule) {
                return rule.lineage == lineage.value && rule.stage == stage.value;
            });
            if (!ruled) {
                fields.Refuse("rules", "aucune regle ne mene la lignee " + std::string(lineage.name) + " au stade " +
                                           std::string(stage.name) + " (chaque lignee en demande une par stade)");
                // One gap is enough to refuse the table, so the search ends here: a table with
                // three gaps reports just the first, in the order of the enumeration lists.
                return;
            }
        }
    }
}

void ContentReader::Read(AssetFields& fields, StatEffect& effect) {
    fields.Read("stat", effect.stat);
    // Left without a bound because an effect may also take away, as with an action that costs
    // energy.
    fields.Read("amount", effect.amount);
}

namespace {

// Shared by care actions and shop items, so both keep the same "effects" key and the same element
// format.
void ReadEffects(AssetFields& fields, std::vector<StatEffect>& effects) {
    fields.ReadList("effects", effects,
                    [](AssetFields& element, StatEffect& effect) { ContentReader::Read(element, effect); });
}

}  // namespace

// The name member is not read here, because it comes from the file name and is not a key.
void ContentReader::Read(AssetFields& fields, CareAction& action) {
    fields.Read("displayName", action.displayName);
    ReadEffects(fields, action.effects);
    fields.Read("careScoreBonus", action.careScoreBonus);
    fields.Read("requiredStat", action.requiredStat);
    fields.Read("requiredMinimum", action.requiredMinimum, Bound::Between(0, 100));
    fields.Read("requiresMischief", action.requiresMischief);
    fields.Read("requiresObedience", action.requiresObedience);
    fields.Read("refusalWhenFull", action.refusalWhenFull);
    fields.Read("refusalWhenTired", action.refusalWhenTired);
    fields.Read("refusalWhenUnwilling", action.refusalWhenUnwilling);
    fields.Read("refusalWhenNothing", action.refusalWhenNothing);
}

void ContentReader::Read(AssetFields& fields, ShopItem& item) {
    // Only one file is visible here, so a repeated id cannot be noticed. LoadItems in
    // ContentLoader.cpp compares the ids across files and drops the later item.
    fields.Read("id", item.id);
    fields.Read("displayName", item.displayName);
    fields.Read("category", item.category);
    fields.Read("price", item.price, Bound::AtLeast(0));
    fields.Read("icon", item.icon);
    fields.Read("worldPrefab", item.worldPrefab);
    ReadEffects(fields, item.effects);
    fields.Read("eatenLine", item.eatenLine);
}

// Turns ids into shared items. Each id is looked up in `available`, then among the copies already
// in `taken`, and last in `fallback`. The caller's `taken` list is only appended to, so it must be
// emptied before a file is read again, as LoadContent does.
void ContentReader::Read(AssetFields& fields, ShopCatalog& catalog,
                         std::span<const std::shared_ptr<const ShopItem>> available,
                         std::span<const std::shared_ptr<const ShopItem>> fallback,
                         std::vector<std::shared_ptr<const ShopItem>>* taken) {
    const auto find = [](std::span<const std::shared_ptr<const ShopItem>> among,
                         const std::string& id) -> std::shared_ptr<const ShopItem> {
        for (const auto& item : among) {
            // An empty id matches nothing, not even an item whose own id is empty, and null
            // entries in the list are skipped.
            if (item != nullptr && !id.empty() && item->Id() == id) return item;
        }
        return nullptr;
    };
    const auto resolve = [&](const std::string& id) -> std::shared_ptr<const ShopItem> {
        if (auto item = find(available, id)) return item;
        // Looking here before the fallback keeps each copy unique. If "croquettes" is missing from
        // the folder but listed twice and also named as starter, the first mention adds the copy
        // and reports it, and the other two find it here. Otherwise LoadContent would append the
        // same item to the shop items three times.
        if (taken != nullptr) return find(*taken, id);
        return nullptr;
    };
    // An item whose file is missing from the folder comes from the built-in copy, so what the
    // player owns of it can still be seen and used.
    const auto builtIn = [&](const std::string& id) -> std::shared_ptr<const ShopItem> {
        auto item = find(fallback, id);
        if (item != nullptr && taken != nullptr) taken->push_back(item);
        return item;
    };

    std::vector<std::string> ids;
    fields.Read("items", ids);
    std::vector<std::shared_ptr<const ShopItem>> items;
    // Problems are recorded under the element's own path, ending in items[1] for the second id, so
    // the faulty entry can be found in a long list. An id that cannot be resolved adds nothing,
    // and the remaining items keep their order.
    for (std::size_t index = 0; index < ids.size(); ++index) {
        const std::string path = fields.PathOf("items") + "[" + std::to_string(index) + "]";
        if (auto item = resolve(ids[index])) {
            items.push_back(std::move(item));
        } else if (auto copy = builtIn(ids[index])) {
            fields.Report().Add({AssetIssue::Level::Error, fields.File(), path, AssetFields::Shown(ids[index]),
                                 "aucun objet de items/ ne porte cet id, copie integree de l objet utilisee"});
            items.push_back(std::move(copy));
        } else {
            fields.Report().Add({AssetIssue::Level::Error, fields.File(), path, AssetFields::Shown(ids[index]),
                                 "aucun objet de items/ ne porte cet id"});
        }
    }
    // Without the key the catalogue keeps the items it already had, whereas an empty list in the
    // file does empty it.
    if (fields.Find("items") != nullptr) catalog.items = std::move(items);

    std::string starterId;
    fields.Read("starterItem", starterId);
    // An empty id means no starter was named, which is not an error: starterItem keeps its value.
    if (!starterId.empty()) {
        if (auto starter = resolve(starterId)) {
            catalog.starterItem = std::move(starter);
        } else if (auto copy = builtIn(starterId)) {
            catalog.starterItem = std::move(copy);
        } else {
            fields.Refuse("starterItem", "aucun objet de items/ ne porte cet id");
        }
    }
    fields.Read("starterCount", catalog.starterCount, Bound::AtLeast(0));
}

}  // namespace Tovrelune::Gameplay
