// Mapping of every persisted record to JSON and back, strict about types and lenient about absent keys.
#include "foundations/save/SaveJson.h"

#include "engine/serialization/BoundedJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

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
    const bool plain =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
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

// Each record's fields, named once, in the order of their keys: the writer and the reader both walk
// them. `Record` is the record or the const record; `Visit` is a Writer or a Reader (below).
template <class Record, class Type>
concept RecordOf = std::same_as<std::remove_const_t<Record>, Type>;

template <RecordOf<Genetics> Record, class Visit>
void Describe(Record& genes, Visit& visit) {
    visit("wisdom", genes.wisdom);
    visit("vigor", genes.vigor);
    visit("capacity", genes.capacity);
    visit("size", genes.size);
    visit("hue", genes.hue);
    visit("generation", genes.generation);
}

template <RecordOf<EggPedigree> Record, class Visit>
void Describe(Record& pedigree, Visit& visit) {
    visit.Enum("honours", pedigree.honours, KnownHonours);
    visit("generation", pedigree.generation);
}

template <RecordOf<Incubation> Record, class Visit>
void Describe(Record& incubation, Visit& visit) {
    visit("warmth", incubation.warmth);
    visit("humidity", incubation.humidity);
    visit("confirmed", incubation.confirmed);
}

template <RecordOf<BroodOutcome> Record, class Visit>
void Describe(Record& brood, Visit& visit) {
    visit("recorded", brood.recorded);
    visit("warmth", brood.warmth);
    visit("humidity", brood.humidity);
    visit("wisdomBefore", brood.wisdomBefore);
    visit("vigorBefore", brood.vigorBefore);
    visit("capacityBefore", brood.capacityBefore);
    visit("sizeBefore", brood.sizeBefore);
    visit("wisdomAfter", brood.wisdomAfter);
    visit("vigorAfter", brood.vigorAfter);
    visit("capacityAfter", brood.capacityAfter);
    visit("sizeAfter", brood.sizeAfter);
}

template <RecordOf<CreatureState> Record, class Visit>
void Describe(Record& state, Visit& visit) {
    visit("speciesId", state.speciesId);
    visit("nickname", state.nickname);
    visit.Gauges("statValues", state.statValues);
    visit.Enum("stage", state.stage, KnownStage);
    visit.Enum("lineage", state.lineage, KnownLineage);
    visit.Enum("appearanceStage", state.appearanceStage, KnownStage);
    visit("appearanceFormId", state.appearanceFormId);
    visit.Nested("genetics", state.genetics);
    visit.Nested("pedigree", state.pedigree);
    visit.Nested("incubation", state.incubation);
    visit.Nested("brood", state.brood);
    visit("diedOfOldAge", state.diedOfOldAge);
    visit.Enum("status", state.status, KnownStatus);
    visit("ageHours", state.ageHours);
    visit("stageHours", state.stageHours);
    visit("careScore", state.careScore);
    visit("hoursInCriticalState", state.hoursInCriticalState);
    visit("rescuesUsed", state.rescuesUsed);
    visit("prestige", state.prestige);
    visit("mischiefHoursRemaining", state.mischiefHoursRemaining);
    visit("mischiefKind", state.mischiefKind);
    visit("relief", state.relief);
    visit("asleep", state.asleep);
    visit("sleepKind", state.sleepKind);
    visit("sleepHoursRemaining", state.sleepHoursRemaining);
    visit("sleepEnergyRate", state.sleepEnergyRate);
    visit("nightWakeUtc", state.nightWakeUtc);
}

template <RecordOf<StoredEgg> Record, class Visit>
void Describe(Record& egg, Visit& visit) {
    visit.Enum("lineage", egg.lineage, KnownLineage);
    visit.Nested("genetics", egg.genetics);
    visit.Nested("pedigree", egg.pedigree);
    visit("laidUtc", egg.laidUtc);
    visit("motherName", egg.motherName);
    visit("motherForm", egg.motherForm);
}

template <RecordOf<SaveData> Record, class Visit>
void Describe(Record& data, Visit& visit) {
    visit("version", data.version);
    visit("lastSeenUtc", data.lastSeenUtc);
    // Never written as null: a save without a creature simply has no such key.
    visit.Optional("creature", data.creature);
    visit("softCurrency", data.softCurrency);
    visit("rewardedWatchedToday", data.rewardedWatchedToday);
    visit("rewardedDay", data.rewardedDay);
    visit.List("inventoryIds", data.inventoryIds);
    visit.List("inventoryCounts", data.inventoryCounts);
    visit("starterGiven", data.starterGiven);
    visit("wakeHour", data.wakeHour);
    visit("tutorialDone", data.tutorialDone);
    visit("pendingHatchSummary", data.pendingHatchSummary);
    visit.List("unlockedForms", data.unlockedForms);
    visit.List("storedEggs", data.storedEggs);
    visit("lineageChoicePending", data.lineageChoicePending);
    visit("careReminder", data.careReminder);
    visit("musicVolume", data.musicVolume);
    visit("effectsVolume", data.effectsVolume);
    visit("largerText", data.largerText);
    visit("nextEggChoicePending", data.nextEggChoicePending);
    visit("lastSeenTrusted", data.lastSeenTrusted);
    visit("lastSeenDeviceUtc", data.lastSeenDeviceUtc);
}

// Fills one JSON object with a record's fields, in their order.
class Writer {
public:
    explicit Writer(Json& object) : _object(object) {}

    template <class Record>
    static Json Object(const Record& record) {
        Json object = Json::object();
        Writer writer(object);
        Describe(record, writer);
        return object;
    }

    void operator()(const char* key, const std::string& value) { _object[key] = value; }
    void operator()(const char* key, bool value) { _object[key] = value; }
    void operator()(const char* key, std::int32_t value) { _object[key] = value; }
    void operator()(const char* key, float value) { _object[key] = FloatValue(value); }
    void operator()(const char* key, double value) { _object[key] = DoubleValue(value); }
    template <typename Enumeration>
    void Enum(const char* key, Enumeration value, bool (*)(std::int32_t)) {
        _object[key] = EnumValue(value);
    }
    template <class Record>
    void Nested(const char* key, const Record& record) {
        _object[key] = Object(record);
    }
    template <class Record>
    void Optional(const char* key, const std::optional<Record>& record) {
        if (record) Nested(key, *record);
    }
    template <std::size_t Count>
    void Gauges(const char* key, const std::array<float, Count>& values) {
        Json array = Json::array();
        for (const float value : values) array.push_back(FloatValue(value));
        _object[key] = std::move(array);
    }
    void List(const char* key, const std::vector<std::string>& values) { _object[key] = values; }
    void List(const char* key, const std::vector<std::int32_t>& values) { _object[key] = values; }
    void List(const char* key, const std::vector<StoredEgg>& eggs) {
        Json array = Json::array();
        for (const StoredEgg& egg : eggs) array.push_back(Object(egg));
        _object[key] = std::move(array);
    }

private:
    Json& _object;
};

// Reads one JSON object's keys into a record: an absent key leaves its field at the default, a
// value of the wrong shape is refused with its path.
class Reader {
public:
    explicit Reader(const Fields& fields) : _fields(fields) {}

    template <class Record>
    static Record Object(const Json& value, const std::string& path) {
        Record record;
        const Fields fields(value, path);
        Reader reader(fields);
        Describe(record, reader);
        return record;
    }

    template <typename Value>
    void operator()(const char* key, Value& target) {
        _fields.Read(key, target);
    }
    template <typename Enumeration>
    void Enum(const char* key, Enumeration& target, bool (*known)(std::int32_t)) {
        _fields.ReadEnum(key, target, known);
    }
    // A nested record: left at its default when the key is absent, refused when it is not an object.
    template <class Record>
    void Nested(const char* key, Record& record) {
        if (const Json* value = _fields.Find(key)) {
            const Fields fields(*value, _fields.PathOf(key));
            Reader reader(fields);
            Describe(record, reader);
        }
    }
    template <class Record>
    void Optional(const char* key, std::optional<Record>& record) {
        if (const Json* value = _fields.Find(key)) record = Object<Record>(*value, _fields.PathOf(key));
    }
    // A shorter array fills the first gauges and leaves the others at 0; values past the last are
    // checked and dropped.
    template <std::size_t Count>
    void Gauges(const char* key, std::array<float, Count>& values) {
        std::vector<float> read;
        _fields.ReadArray(key, read, Fields::Float);
        for (std::size_t i = 0; i < read.size() && i < Count; ++i) values[i] = read[i];
    }
    void List(const char* key, std::vector<std::string>& values) { _fields.ReadArray(key, values, Fields::String); }
    void List(const char* key, std::vector<std::int32_t>& values) { _fields.ReadArray(key, values, Fields::Int32); }
    void List(const char* key, std::vector<StoredEgg>& eggs) { _fields.ReadArray(key, eggs, Object<StoredEgg>); }

private:
    const Fields& _fields;
};

}  // namespace

std::string SaveJson::Write(const SaveData& data) {
    const Json root = Writer::Object(data);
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
    return Reader::Object<SaveData>(root, "");
}

}  // namespace Tovrelune::Foundations::Save
