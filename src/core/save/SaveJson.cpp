// Mapping of every persisted record to JSON and back, strict about types and lenient about absent keys.
#include "core/save/SaveJson.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Tovrelune::Core::Save {

namespace {

using Json = nlohmann::ordered_json;

// ---- Writing -------------------------------------------------------------------------------------

// A float as the double nearest to its shortest decimal text, so that the writer prints 62.5 or 0.1
// rather than the float's exact binary value widened to double (0.10000000149011612).
Json FloatValue(float value) {
    // JSON has no number for NaN or infinity. The library would write null, which Double refuses
    // on loading, so zero is stored to keep the record readable.
    if (!std::isfinite(value)) return Json(0.0);
    char text[32];
    // Without a precision argument, to_chars writes the shortest text that reads back as the same
    // float. It adds no terminator, so the end of the text is the returned pointer.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double widened = 0.0;
    std::from_chars(text, written.ptr, widened);
    return Json(widened);
}

// Elements go through FloatValue one by one, since handing over the vector directly would widen
// each float exactly.
Json FloatArray(const std::vector<float>& values) {
    Json array = Json::array();
    for (const float value : values) array.push_back(FloatValue(value));
    return array;
}

Json DoubleValue(double value) { return Json(std::isfinite(value) ? value : 0.0); }

template <typename Enum>
Json EnumValue(Enum value) {
    // Enumerations are stored by number, so renumbering an enumerator would change the meaning of
    // existing saves. Passing through the underlying type and then a 64-bit integer makes even a
    // char-sized enumeration a plain number.
    return Json(static_cast<std::int64_t>(static_cast<std::underlying_type_t<Enum>>(value)));
}

// ---- Reading -------------------------------------------------------------------------------------

[[noreturn]] void Refuse(const std::string& path, const char* expected, const Json& found) {
    // For text found under "version" the message reads "version : entier attendu, trouve string".
    // Since this call cannot return, Int32 may end with it and needs no final return value.
    throw SaveJson::FormatError(path + " : " + expected + " attendu, trouve " + found.type_name());
}

// One JSON object being read into a record; every accessor leaves the target alone when the key is absent.
class Fields {
public:
    // The object is kept by reference and must outlive this reader; the path is owned. An empty
    // path stands for the root and appears as "(racine)" in the error.
    Fields(const Json& object, std::string path) : _object(object), _path(std::move(path)) {
        if (!_object.is_object()) Refuse(_path.empty() ? std::string("(racine)") : _path, "objet", _object);
    }

    // Only an absent key gives a null pointer. A key holding JSON null gives a pointer to that
    // value, so the typed readers refuse it instead of keeping the default. The pointer leads into
    // the object and is valid only as long as the object is unchanged.
    const Json* Find(const char* key) const {
        const auto found = _object.find(key);
        return found == _object.end() ? nullptr : &*found;
    }
    std::string PathOf(const char* key) const { return _path.empty() ? key : _path + "." + key; }

    // The type of the target selects the overload, and with it the JSON type that is accepted.
    // Conversion finishes before the assignment, so a refused value leaves the target as it was.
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
        // Elements are gathered in a separate vector and moved over only once all have converted,
        // so a bad third element leaves the target whole. An empty array does replace the target
        // with an empty one, unlike an absent key.
        std::vector<Element> result;
        result.reserve(value->size());
        for (std::size_t i = 0; i < value->size(); ++i) {
            // The index joins the path, so an error names the exact element, such as
            // "inventoryCounts[2]".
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
        // Integers count as numbers here, so 3 is accepted and read as 3.0.
        if (!value.is_number()) Refuse(path, "nombre", value);
        const double number = value.get<double>();
        if (!std::isfinite(number)) throw SaveJson::FormatError(path + " : nombre hors bornes");
        return number;
    }
    static float Float(const Json& value, const std::string& path) {
        const double number = Double(value, path);
        // The range must be checked before narrowing, because converting a double beyond float's
        // range is undefined. A value of 1e39 is valid as a double but refused here.
        if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
            throw SaveJson::FormatError(path + " : nombre hors bornes");
        }
        return static_cast<float>(number);
    }
    static std::int32_t Int32(const Json& value, const std::string& path) {
        // The library answers true here for both its signed and unsigned integers, which is why
        // the unsigned case is tested separately inside.
        if (value.is_number_integer()) {
            // Unsigned values above the signed range read as out of range below.
            if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t{INT32_MAX}) {
                throw SaveJson::FormatError(path + " : entier hors bornes");
            }
            // With large unsigned values already refused, this conversion cannot wrap. Otherwise
            // 18446744073709551615 would become -1 and pass the range test.
            const std::int64_t number = value.get<std::int64_t>();
            if (number < INT32_MIN || number > INT32_MAX) throw SaveJson::FormatError(path + " : entier hors bornes");
            return static_cast<std::int32_t>(number);
        }
        if (value.is_number_float()) {
            // 3.0 or 3e2 still name a whole number; 2.5 does not.
            const double number = value.get<double>();
            // The bounds are tested before the cast, which is undefined for a double outside the
            // integer's range. So 3e2 gives 300, while 3e9 is refused although it is whole.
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
        // A cast would accept any number, so the caller's predicate decides which ones exist
        // before the target changes.
        if (!known(number)) {
            throw SaveJson::FormatError(PathOf(key) + " : valeur inconnue " + std::to_string(number));
        }
        target = static_cast<Enum>(number);
    }

private:
    const Json& _object;
    std::string _path;
};

}  // namespace

// The ordered JSON type keeps keys in the order they are assigned, so these lines set the layout
// of the text. A field added here needs the same key spelling in Read, or it will silently keep
// its default on loading.
std::string SaveJson::Write(const SaveData& data) {
    Json root = Json::object();
    root["version"] = data.version;
    root["lastSeenUtc"] = data.lastSeenUtc;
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
    // The -1 gives compact text on one line, and false leaves non-ASCII characters as UTF-8. With
    // the replace handler, invalid UTF-8 in a string becomes a replacement character instead of an
    // exception that would abort the whole write.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Starts from a default record and overwrites only the keys present, so a save without a newer key
// still loads, and unknown keys are ignored. A value of the wrong type throws, and the caller
// never receives a half-filled record.
SaveData SaveJson::Read(std::string_view json) {
    Json root;
    try {
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::exception& error) {  // syntax, and numbers beyond a double (out_of_range)
        // Rethrown as FormatError, so malformed text and a refused field reach the caller as the
        // same exception type.
        throw FormatError(std::string("JSON invalide (") + error.what() + ")");
    }
    SaveData data;
    // The constructor refuses a root that is valid JSON but not an object, such as an array,
    // before any field is looked up.
    const Fields fields(root, "");
    fields.Read("version", data.version);
    fields.Read("lastSeenUtc", data.lastSeenUtc);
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
    return data;
}

}  // namespace Tovrelune::Core::Save
