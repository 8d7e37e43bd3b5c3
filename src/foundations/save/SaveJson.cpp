// Mapping of every persisted record to JSON and back, strict about types and lenient about absent keys.
#include "foundations/save/SaveJson.h"

#include "engine/serialization/BoundedJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Tovrelune::Foundations::Save {

namespace {

using Json = nlohmann::ordered_json;

// ---- Writing -------------------------------------------------------------------------------------

// A float as the double nearest to its shortest decimal text, so that the text written is 62.5 or 0.1
// rather than the float's exact binary value widened to double (0.10000000149011612).
// Zero is written without a sign: -0 would read back as the integer 0 anyway.
Json FloatValue(float value) {
    if (!std::isfinite(value) || value == 0.0f) return Json(0.0);
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double widened = 0.0;
    std::from_chars(text, written.ptr, widened);
    return Json(widened);
}

Json DoubleValue(double value) { return Json(std::isfinite(value) && value != 0.0 ? value : 0.0); }

// Compact text of a tree this file built (objects, arrays, strings, booleans, finite numbers). Numbers
// go through std::to_chars, which gives the shortest text that reads back to the same double: for a
// float field that is the float's own shortest text. (The library's writer is not always shortest:
// it prints 33.566160000000004 for the float 33.56616.)
// A quoted JSON string; plain printable ASCII (every key, most ids) is copied as it is, anything else
// goes through the library's escaping.
void AppendString(std::string_view text, std::string& out) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
    if (plain) {
        out += '"';
        out.append(text);
        out += '"';
    } else {
        out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

void AppendCompact(const Json& value, std::string& out) {
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                if (!first) out += ',';
                first = false;
                AppendString(key, out);
                out += ':';
                AppendCompact(member, out);
            }
            out += '}';
            break;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const Json& element : value) {
                if (!first) out += ',';
                first = false;
                AppendCompact(element, out);
            }
            out += ']';
            break;
        }
        case Json::value_t::number_float: {
            char text[32];
            const auto written = std::to_chars(text, text + sizeof text, value.get<double>());
            out.append(text, written.ptr);
            break;
        }
        case Json::value_t::string: AppendString(value.get_ref<const std::string&>(), out); break;
        case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; break;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            char text[24];
            const auto written = std::to_chars(text, text + sizeof text, value.get<std::int64_t>());
            out.append(text, written.ptr);
            break;
        }
        default:
            // Nothing else is ever built here; the library's own text keeps it valid JSON regardless.
            out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
            break;
    }
}

template <typename Enum>
Json EnumValue(Enum value) {
    return Json(static_cast<std::int64_t>(static_cast<std::underlying_type_t<Enum>>(value)));
}

// ---- Reading -------------------------------------------------------------------------------------

[[noreturn]] void Refuse(const std::string& path, const char* expected, const Json& found) {
    throw SaveJson::FormatError(path + " : " + expected + " attendu, trouve " + found.type_name());
}

// One JSON object being read into a record; every accessor leaves the target alone when the key is absent.
class Fields {
public:
    Fields(const Json& object, std::string path) : _object(object), _path(std::move(path)) {
        if (!_object.is_object()) Refuse(_path.empty() ? std::string("(racine)") : _path, "objet", _object);
    }

    const Json* Find(const char* key) const {
        const auto found = _object.find(key);
        return found == _object.end() ? nullptr : &*found;
    }
    std::string PathOf(const char* key) const { return _path.empty() ? key : _path + "." + key; }

    void Read(const char* key, std::string& target) const {
        if (const Json* value = Find(key)) target = String(*value, PathOf(key));
    }
    void Read(const char* key, bool& target) const {
        if (const Json* value = Find(key)) target = Boolean(*value, PathOf(key));
    }
    void Read(const char* key, std::int32_t& target) const {
        if (const Json* value = Find(key)) target = Int32(*value, PathOf(key));
    }
    void Read(const char* key, float& target) const {
        if (const Json* value = Find(key)) target = Float(*value, PathOf(key));
    }
    void Read(const char* key, double& target) const {
        if (const Json* value = Find(key)) target = Double(*value, PathOf(key));
    }
    template <typename Element, typename ReadElement>
    void ReadArray(const char* key, std::vector<Element>& target, ReadElement readElement) const {
        const Json* value = Find(key);
        if (!value) return;
        const std::string path = PathOf(key);
        if (!value->is_array()) Refuse(path, "tableau", *value);
        std::vector<Element> result;
        result.reserve(value->size());
        for (std::size_t i = 0; i < value->size(); ++i) {
            result.push_back(readElement((*value)[i], path + "[" + std::to_string(i) + "]"));
        }
        target = std::move(result);
    }

    static std::string String(const Json& value, const std::string& path) {
        if (!value.is_string()) Refuse(path, "texte", value);
        return value.get<std::string>();
    }
    static bool Boolean(const Json& value, const std::string& path) {
        if (!value.is_boolean()) Refuse(path, "booleen", value);
        return value.get<bool>();
    }
    static double Double(const Json& value, const std::string& path) {
        if (!value.is_number()) Refuse(path, "nombre", value);
        const double number = value.get<double>();
        if (!std::isfinite(number)) throw SaveJson::FormatError(path + " : nombre hors bornes");
        return number;
    }
    static float Float(const Json& value, const std::string& path) {
        const double number = Double(value, path);
        // The shortest text of the largest float (3.4028235e+38) reads as a double just above it, yet
        // still rounds to it: only what would round to infinity is out of range.
        constexpr double largest = std::numeric_limits<float>::max();
        constexpr double roundsToInfinity = 0x1.ffffffp+127;  // half a float step above the largest
        if (std::fabs(number) >= roundsToInfinity) throw SaveJson::FormatError(path + " : nombre hors bornes");
        if (std::fabs(number) > largest) return static_cast<float>(std::copysign(largest, number));
        return static_cast<float>(number);
    }
    static std::int32_t Int32(const Json& value, const std::string& path) {
        if (value.is_number_integer()) {
            // Unsigned values above the signed range read as out of range below.
            if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t{INT32_MAX}) {
                throw SaveJson::FormatError(path + " : entier hors bornes");
            }
            const std::int64_t number = value.get<std::int64_t>();
            if (number < INT32_MIN || number > INT32_MAX) throw SaveJson::FormatError(path + " : entier hors bornes");
            return static_cast<std::int32_t>(number);
        }
        if (value.is_number_float()) {
            // 3.0 or 3e2 still name a whole number; 2.5 does not.
            const double number = value.get<double>();
            if (std::isfinite(number) && number == std::floor(number) && number >= INT32_MIN && number <= INT32_MAX) {
                return static_cast<std::int32_t>(number);
            }
            throw SaveJson::FormatError(path + " : entier attendu, trouve " + value.dump());
        }
        Refuse(path, "entier", value);
    }
    template <typename Enum>
    void ReadEnum(const char* key, Enum& target, bool (*known)(std::int32_t)) const {
        const Json* value = Find(key);
        if (!value) return;
        const std::int32_t number = Int32(*value, PathOf(key));
        if (!known(number)) {
            throw SaveJson::FormatError(PathOf(key) + " : valeur inconnue " + std::to_string(number));
        }
        target = static_cast<Enum>(number);
    }

private:
    const Json& _object;
    std::string _path;
};

// ---- The records ---------------------------------------------------------------------------------

using namespace Core::Creature;

bool KnownStage(std::int32_t n) { return n >= 0 && n <= static_cast<std::int32_t>(EvolutionStage::Elder); }
bool KnownLineage(std::int32_t n) { return n == 0 || n == 1; }
bool KnownStatus(std::int32_t n) { return n >= 0 && n <= static_cast<std::int32_t>(LifeStatus::Gone); }
bool KnownHonours(std::int32_t n) { return n >= 0 && n <= 7; }  // any set of the three flags

Json ToJson(const Genetics& genes) {
    Json json = Json::object();
    json["wisdom"] = FloatValue(genes.wisdom);
    json["vigor"] = FloatValue(genes.vigor);
    json["capacity"] = FloatValue(genes.capacity);
    json["size"] = FloatValue(genes.size);
    json["hue"] = FloatValue(genes.hue);
    json["generation"] = genes.generation;
    return json;
}

void ReadInto(const Fields& fields, Genetics& genes) {
    fields.Read("wisdom", genes.wisdom);
    fields.Read("vigor", genes.vigor);
    fields.Read("capacity", genes.capacity);
    fields.Read("size", genes.size);
    fields.Read("hue", genes.hue);
    fields.Read("generation", genes.generation);
}

Json ToJson(const EggPedigree& pedigree) {
    Json json = Json::object();
    json["honours"] = EnumValue(pedigree.honours);
    json["generation"] = pedigree.generation;
    return json;
}

void ReadInto(const Fields& fields, EggPedigree& pedigree) {
    fields.ReadEnum("honours", pedigree.honours, KnownHonours);
    fields.Read("generation", pedigree.generation);
}

Json ToJson(const Incubation& incubation) {
    Json json = Json::object();
    json["warmth"] = FloatValue(incubation.warmth);
    json["humidity"] = FloatValue(incubation.humidity);
    json["confirmed"] = incubation.confirmed;
    return json;
}

void ReadInto(const Fields& fields, Incubation& incubation) {
    fields.Read("warmth", incubation.warmth);
    fields.Read("humidity", incubation.humidity);
    fields.Read("confirmed", incubation.confirmed);
}

Json ToJson(const BroodOutcome& brood) {
    Json json = Json::object();
    json["recorded"] = brood.recorded;
    json["warmth"] = FloatValue(brood.warmth);
    json["humidity"] = FloatValue(brood.humidity);
    json["wisdomBefore"] = FloatValue(brood.wisdomBefore);
    json["vigorBefore"] = FloatValue(brood.vigorBefore);
    json["capacityBefore"] = FloatValue(brood.capacityBefore);
    json["sizeBefore"] = FloatValue(brood.sizeBefore);
    json["wisdomAfter"] = FloatValue(brood.wisdomAfter);
    json["vigorAfter"] = FloatValue(brood.vigorAfter);
    json["capacityAfter"] = FloatValue(brood.capacityAfter);
    json["sizeAfter"] = FloatValue(brood.sizeAfter);
    return json;
}

void ReadInto(const Fields& fields, BroodOutcome& brood) {
    fields.Read("recorded", brood.recorded);
    fields.Read("warmth", brood.warmth);
    fields.Read("humidity", brood.humidity);
    fields.Read("wisdomBefore", brood.wisdomBefore);
    fields.Read("vigorBefore", brood.vigorBefore);
    fields.Read("capacityBefore", brood.capacityBefore);
    fields.Read("sizeBefore", brood.sizeBefore);
    fields.Read("wisdomAfter", brood.wisdomAfter);
    fields.Read("vigorAfter", brood.vigorAfter);
    fields.Read("capacityAfter", brood.capacityAfter);
    fields.Read("sizeAfter", brood.sizeAfter);
}

// A nested record: left at its default when the key is absent, refused when it is not an object.
template <typename Record>
void ReadRecord(const Fields& fields, const char* key, Record& record) {
    if (const Json* value = fields.Find(key)) ReadInto(Fields(*value, fields.PathOf(key)), record);
}

Json ToJson(const CreatureState& state) {
    Json json = Json::object();
    json["speciesId"] = state.speciesId;
    json["nickname"] = state.nickname;
    Json stats = Json::array();
    for (const float value : state.statValues) stats.push_back(FloatValue(value));
    json["statValues"] = std::move(stats);
    json["stage"] = EnumValue(state.stage);
    json["lineage"] = EnumValue(state.lineage);
    json["appearanceStage"] = EnumValue(state.appearanceStage);
    json["appearanceFormId"] = state.appearanceFormId;
    json["genetics"] = ToJson(state.genetics);
    json["pedigree"] = ToJson(state.pedigree);
    json["incubation"] = ToJson(state.incubation);
    json["brood"] = ToJson(state.brood);
    json["diedOfOldAge"] = state.diedOfOldAge;
    json["status"] = EnumValue(state.status);
    json["ageHours"] = DoubleValue(state.ageHours);
    json["stageHours"] = DoubleValue(state.stageHours);
    json["careScore"] = FloatValue(state.careScore);
    json["hoursInCriticalState"] = FloatValue(state.hoursInCriticalState);
    json["rescuesUsed"] = state.rescuesUsed;
    json["prestige"] = FloatValue(state.prestige);
    json["mischiefHoursRemaining"] = FloatValue(state.mischiefHoursRemaining);
    json["mischiefKind"] = state.mischiefKind;
    json["relief"] = FloatValue(state.relief);
    json["asleep"] = state.asleep;
    json["sleepKind"] = state.sleepKind;
    json["sleepHoursRemaining"] = FloatValue(state.sleepHoursRemaining);
    json["sleepEnergyRate"] = FloatValue(state.sleepEnergyRate);
    json["nightWakeUtc"] = state.nightWakeUtc;
    return json;
}

void ReadInto(const Fields& fields, CreatureState& state) {
    fields.Read("speciesId", state.speciesId);
    fields.Read("nickname", state.nickname);
    // A shorter array fills the first gauges and leaves the others at 0; values past the sixth are
    // checked and dropped.
    std::vector<float> stats;
    fields.ReadArray("statValues", stats, Fields::Float);
    for (std::size_t i = 0; i < stats.size() && i < state.statValues.size(); ++i) state.statValues[i] = stats[i];
    fields.ReadEnum("stage", state.stage, KnownStage);
    fields.ReadEnum("lineage", state.lineage, KnownLineage);
    fields.ReadEnum("appearanceStage", state.appearanceStage, KnownStage);
    fields.Read("appearanceFormId", state.appearanceFormId);
    ReadRecord(fields, "genetics", state.genetics);
    ReadRecord(fields, "pedigree", state.pedigree);
    ReadRecord(fields, "incubation", state.incubation);
    ReadRecord(fields, "brood", state.brood);
    fields.Read("diedOfOldAge", state.diedOfOldAge);
    fields.ReadEnum("status", state.status, KnownStatus);
    fields.Read("ageHours", state.ageHours);
    fields.Read("stageHours", state.stageHours);
    fields.Read("careScore", state.careScore);
    fields.Read("hoursInCriticalState", state.hoursInCriticalState);
    fields.Read("rescuesUsed", state.rescuesUsed);
    fields.Read("prestige", state.prestige);
    fields.Read("mischiefHoursRemaining", state.mischiefHoursRemaining);
    fields.Read("mischiefKind", state.mischiefKind);
    fields.Read("relief", state.relief);
    fields.Read("asleep", state.asleep);
    fields.Read("sleepKind", state.sleepKind);
    fields.Read("sleepHoursRemaining", state.sleepHoursRemaining);
    fields.Read("sleepEnergyRate", state.sleepEnergyRate);
    fields.Read("nightWakeUtc", state.nightWakeUtc);
}

Json ToJson(const StoredEgg& egg) {
    Json json = Json::object();
    json["lineage"] = EnumValue(egg.lineage);
    json["genetics"] = ToJson(egg.genetics);
    json["pedigree"] = ToJson(egg.pedigree);
    json["laidUtc"] = egg.laidUtc;
    json["motherName"] = egg.motherName;
    json["motherForm"] = egg.motherForm;
    return json;
}

StoredEgg ReadStoredEgg(const Json& value, const std::string& path) {
    StoredEgg egg;
    const Fields fields(value, path);
    fields.ReadEnum("lineage", egg.lineage, KnownLineage);
    ReadRecord(fields, "genetics", egg.genetics);
    ReadRecord(fields, "pedigree", egg.pedigree);
    fields.Read("laidUtc", egg.laidUtc);
    fields.Read("motherName", egg.motherName);
    fields.Read("motherForm", egg.motherForm);
    return egg;
}

}  // namespace

std::string SaveJson::Write(const SaveData& data) {
    Json root = Json::object();
    root["version"] = data.version;
    root["lastSeenUtc"] = data.lastSeenUtc;
    // Never written as null: a save without a creature simply has no such key.
    if (data.creature) root["creature"] = ToJson(*data.creature);
    root["softCurrency"] = data.softCurrency;
    root["rewardedWatchedToday"] = data.rewardedWatchedToday;
    root["rewardedDay"] = data.rewardedDay;
    root["inventoryIds"] = data.inventoryIds;
    root["inventoryCounts"] = data.inventoryCounts;
    root["starterGiven"] = data.starterGiven;
    root["wakeHour"] = data.wakeHour;
    root["tutorialDone"] = data.tutorialDone;
    root["pendingHatchSummary"] = data.pendingHatchSummary;
    root["unlockedForms"] = data.unlockedForms;
    Json eggs = Json::array();
    for (const StoredEgg& egg : data.storedEggs) eggs.push_back(ToJson(egg));
    root["storedEggs"] = std::move(eggs);
    root["lineageChoicePending"] = data.lineageChoicePending;
    root["careReminder"] = data.careReminder;
    root["musicVolume"] = FloatValue(data.musicVolume);
    root["effectsVolume"] = FloatValue(data.effectsVolume);
    root["largerText"] = data.largerText;
    root["nextEggChoicePending"] = data.nextEggChoicePending;
    root["lastSeenTrusted"] = data.lastSeenTrusted;
    root["lastSeenDeviceUtc"] = data.lastSeenDeviceUtc;
    std::string text;
    text.reserve(4096);
    AppendCompact(root, text);
    return text;
}

SaveData SaveJson::Read(std::string_view json) {
    Json root;
    try {
        // The save nests a few levels; anything much deeper is damage, refused before it is walked.
        root = Engine::BoundedJson::Parse<Json>(json, MaxDepth);
    } catch (const Engine::BoundedJson::Error& error) {  // syntax, depth, numbers beyond a double
        throw FormatError(std::string("JSON invalide (") + error.what() + ")");
    }
    SaveData data;
    const Fields fields(root, "");
    fields.Read("version", data.version);
    fields.Read("lastSeenUtc", data.lastSeenUtc);
    if (const Json* creature = fields.Find("creature")) {
        CreatureState state;
        ReadInto(Fields(*creature, "creature"), state);
        data.creature = std::move(state);
    }
    fields.Read("softCurrency", data.softCurrency);
    fields.Read("rewardedWatchedToday", data.rewardedWatchedToday);
    fields.Read("rewardedDay", data.rewardedDay);
    fields.ReadArray("inventoryIds", data.inventoryIds, Fields::String);
    fields.ReadArray("inventoryCounts", data.inventoryCounts, Fields::Int32);
    fields.Read("starterGiven", data.starterGiven);
    fields.Read("wakeHour", data.wakeHour);
    fields.Read("tutorialDone", data.tutorialDone);
    fields.Read("pendingHatchSummary", data.pendingHatchSummary);
    fields.ReadArray("unlockedForms", data.unlockedForms, Fields::String);
    fields.ReadArray("storedEggs", data.storedEggs, ReadStoredEgg);
    fields.Read("lineageChoicePending", data.lineageChoicePending);
    fields.Read("careReminder", data.careReminder);
    fields.Read("musicVolume", data.musicVolume);
    fields.Read("effectsVolume", data.effectsVolume);
    fields.Read("largerText", data.largerText);
    fields.Read("nextEggChoicePending", data.nextEggChoicePending);
    fields.Read("lastSeenTrusted", data.lastSeenTrusted);
    fields.Read("lastSeenDeviceUtc", data.lastSeenDeviceUtc);
    return data;
}

}  // namespace Tovrelune::Foundations::Save
