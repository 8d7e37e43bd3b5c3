// Validated reading of one JSON object of an asset file: every asset type (balance, evolution,
// care actions, items, catalogue, and later visuals, sounds and ads) reads its fields through it,
// so every refusal names the file, the field and the value in the same words.
#pragma once

#include "gameplay/assets/AssetBound.h"
#include "gameplay/assets/AssetEnum.h"
#include "gameplay/assets/AssetReport.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tovrelune::Gameplay {

class AssetFields {
public:
    using Json = nlohmann::json;

    // Reads `object` (the file's root when `path` is empty, else the object found at `path`) of
    // asset `file`; every problem goes to `report`. The JSON must outlive the reader.
    AssetFields(const Json& object, std::string file, std::string path, AssetReport& report);

    // Parses the text of asset `file`: the JSON object at its root, or nullopt with an error in `report`
    // when the text is not JSON or its root is not an object.
    static std::optional<Json> ParseObject(const std::string& file, std::string_view text, AssetReport& report);

    // Every Read leaves `target` as it was when the key is absent, and also when its value is
    // refused (wrong type, out of bounds, unknown name): the refusal is then recorded as an error.
    void Read(std::string_view key, float& target, AssetBound bound = AssetBound::Any());
    void Read(std::string_view key, double& target, AssetBound bound = AssetBound::Any());
    void Read(std::string_view key, std::int32_t& target, AssetBound bound = AssetBound::Any());
    void Read(std::string_view key, bool& target);
    void Read(std::string_view key, std::string& target);
    // A list of texts; a non-text element refuses the whole list.
    void Read(std::string_view key, std::vector<std::string>& target);

    // An enumeration, written as one of its AssetEnum names or as one of its numbers.
    template <class E>
    requires std::is_enum_v<E>
    void Read(std::string_view key, E& target);

    // A list of objects. Each element starts as `T{}` and is read by `readElement(AssetFields&, T&)`;
    // its unknown keys are warned about. A non-list value, or an element that is not an object, is refused.
    template <class T, class ReadElement>
    void ReadList(std::string_view key, std::vector<T>& target, ReadElement readElement);

    // The value under `key`, or null when absent; the key then counts as known.
    const Json* Find(std::string_view key);
    // Records an error or a warning about one of this object's fields (checks spanning several
    // fields or files). The value shown is the field's current JSON value when there is one.
    void Refuse(std::string_view key, std::string problem);
    void Warn(std::string_view key, std::string problem);

    // Warns about every key that no Read or Find asked for: a misspelt key would otherwise be
    // ignored in silence.
    void WarnUnknownKeys();

    // "stats[2].decayPerHour" for key "decayPerHour" inside element 2 of "stats".
    std::string PathOf(std::string_view key) const;
    const std::string& File() const { return _file; }
    AssetReport& Report() { return _report; }

    // The JSON value as the log shows it, shortened to a readable length.
    static std::string Shown(const Json& value);

private:
    template <class E>
    static std::string EnumChoices();
    void AddIssue(AssetIssue::Level level, std::string_view key, const Json* value, std::string problem);
    const Json* Take(std::string_view key);

    const Json& _object;
    std::string _file;
    std::string _path;
    AssetReport& _report;
    std::vector<std::string> _known;
};

template <class E>
std::string AssetFields::EnumChoices() {
    std::string text = "attendu ";
    bool first = true;
    for (const auto& entry : AssetEnum<E>::Values) {
        if (!first) text += ", ";
        text += entry.name;
        first = false;
    }
    text += " ou leur numero";
    return text;
}

template <class E>
requires std::is_enum_v<E>
void AssetFields::Read(std::string_view key, E& target) {
    const Json* value = Take(key);
    if (value == nullptr) return;
    if (value->is_string()) {
        const auto& text = value->template get_ref<const std::string&>();
        for (const auto& entry : AssetEnum<E>::Values) {
            if (entry.name == text) {
                target = entry.value;
                return;
            }
        }
    } else if (value->is_number_integer()) {
        const auto number = value->template get<std::int64_t>();
        for (const auto& entry : AssetEnum<E>::Values) {
            if (static_cast<std::int64_t>(entry.value) == number) {
                target = entry.value;
                return;
            }
        }
    }
    AddIssue(AssetIssue::Level::Error, key, value, "valeur inconnue, " + EnumChoices<E>());
}

template <class T, class ReadElement>
void AssetFields::ReadList(std::string_view key, std::vector<T>& target, ReadElement readElement) {
    const Json* value = Take(key);
    if (value == nullptr) return;
    if (!value->is_array()) {
        AddIssue(AssetIssue::Level::Error, key, value, "liste attendue");
        return;
    }
    std::vector<T> list;
    list.reserve(value->size());
    bool refused = false;
    for (std::size_t index = 0; index < value->size(); ++index) {
        const Json& element = (*value)[index];
        std::string elementPath = PathOf(key) + "[" + std::to_string(index) + "]";
        if (!element.is_object()) {
            _report.Add({AssetIssue::Level::Error, _file, elementPath, Shown(element), "objet attendu"});
            refused = true;
            continue;
        }
        AssetFields fields(element, _file, std::move(elementPath), _report);
        T item{};
        readElement(fields, item);
        fields.WarnUnknownKeys();
        list.push_back(std::move(item));
    }
    if (!refused) target = std::move(list);
}

}  // namespace Tovrelune::Gameplay
