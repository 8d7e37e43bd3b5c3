// Type and bound checks for the fields of asset files.
#include "gameplay/assets/AssetFields.h"

#include "engine/serialization/BoundedJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tovrelune::Gameplay {

namespace {

// Checks JSON values before they reach the fields of an asset record. The typed Reads share one
// path: Take finds the key and notes it as known, an absent key ends the read, then type and range
// are tested and the target is assigned last. A refusal goes into the shared AssetReport and the
// caller carries on, so one pass can tell of several bad fields. WarnUnknownKeys has to run after
// the reads, as it compares the object's keys with those noted so far.
constexpr std::size_t ShownLength = 60;

std::string BoundProblem(const AssetBound& bound) { return "hors bornes, attendu " + bound.Describe(); }

// The number a JSON value holds, when it holds one.
std::optional<double> NumberOf(const nlohmann::json& value) {
    // Integers come back as doubles, exact up to 2^53 and so for the whole int32 range; true and
    // false are not numbers here.
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}

}  // namespace

// The report is held by reference like the JSON, so it must outlive the reader too. Readers of
// list elements share it, which lets AssetLoader::Parse see their refusals in its error count.
AssetFields::AssetFields(const Json& object, std::string file, std::string path, AssetReport& report)
    : _object(object), _file(std::move(file)), _path(std::move(path)), _report(report) {}

std::optional<AssetFields::Json> AssetFields::ParseObject(const std::string& file, std::string_view text,
                                                          AssetReport& report) {
    Json root;
    try {
        root = Engine::BoundedJson::Parse(text);
    } catch (const Engine::BoundedJson::Error& failure) {
        // With field and value empty, AssetIssue::Text prints only the file and the parser's
        // message.
        report.Add({AssetIssue::Level::Error, file, "", "", failure.what()});
        return std::nullopt;
    }
    if (!root.is_object()) {
        report.Add(
            {AssetIssue::Level::Error, file, "", "", "la racine doit etre un objet JSON, trouve " + Shown(root)});
        return std::nullopt;
    }
    return root;
}

std::string AssetFields::Shown(const Json& value) {
    // The replace handler matters: by default dump throws on invalid UTF-8, and a bad text would
    // then break the very report about it.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > ShownLength) {
        // With a two-byte letter on bytes 59 and 60, text[60] is a continuation byte, so cut steps
        // back to 59 and the whole letter is left out.
        std::size_t cut = ShownLength;
        // Never cut a UTF-8 sequence in half.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut) + "...";
    }
    return text;
}

std::string AssetFields::PathOf(std::string_view key) const {
    if (_path.empty()) return std::string(key);
    return _path + "." + std::string(key);
}

const AssetFields::Json* AssetFields::Take(std::string_view key) {
    const auto found = _object.find(key);
    // Noted before any type check, so a refused value gets its error without an unknown-field
    // warning on top.
    if (std::find(_known.begin(), _known.end(), key) == _known.end()) _known.emplace_back(key);
    if (found == _object.end()) return nullptr;
    return &*found;
}

const AssetFields::Json* AssetFields::Find(std::string_view key) { return Take(key); }

void AssetFields::AddIssue(AssetIssue::Level level, std::string_view key, const Json* value, std::string problem) {
    _report.Add({level, _file, PathOf(key), value != nullptr ? Shown(*value) : std::string(), std::move(problem)});
}

// Looks the key up without Take, so reporting a problem does not mark the key as known. A target
// already assigned by a Read keeps its value.
void AssetFields::Refuse(std::string_view key, std::string problem) {
    const auto found = _object.find(key);
    AddIssue(AssetIssue::Level::Error, key, found != _object.end() ? &*found : nullptr, std::move(problem));
}

void AssetFields::Warn(std::string_view key, std::string problem) {
    const auto found = _object.find(key);
    AddIssue(AssetIssue::Level::Warning, key, found != _object.end() ? &*found : nullptr, std::move(problem));
}

void AssetFields::WarnUnknownKeys() {
    // nlohmann's default object keeps its keys sorted, so the warnings come in key order, not in
    // the file's order.
    for (auto entry = _object.begin(); entry != _object.end(); ++entry) {
        if (std::find(_known.begin(), _known.end(), entry.key()) != _known.end()) continue;
        AddIssue(AssetIssue::Level::Warning, entry.key(), &entry.value(), "champ inconnu, ignore");
    }
}

void AssetFields::Read(std::string_view key, double& target, AssetBound bound) {
    const Json* value = Take(key);
    if (value == nullptr) return;
    const std::optional<double> number = NumberOf(*value);
    if (!number) {
        AddIssue(AssetIssue::Level::Error, key, value, "nombre attendu");
    } else if (!std::isfinite(*number) || !bound.Contains(*number)) {
        AddIssue(AssetIssue::Level::Error, key, value, BoundProblem(bound));
    } else {
        target = *number;
    }
}

void AssetFields::Read(std::string_view key, float& target, AssetBound bound) {
    const Json* value = Take(key);
    if (value == nullptr) return;
    const std::optional<double> number = NumberOf(*value);
    if (!number) {
        AddIssue(AssetIssue::Level::Error, key, value, "nombre attendu");
    } else if (!std::isfinite(*number) || std::fabs(*number) > std::numeric_limits<float>::max()) {
        AddIssue(AssetIssue::Level::Error, key, value, "nombre trop grand");
    } else if (!bound.Contains(*number)) {
        AddIssue(AssetIssue::Level::Error, key, value, BoundProblem(bound));
    } else {
        target = static_cast<float>(*number);
    }
}

void AssetFields::Read(std::string_view key, std::int32_t& target, AssetBound bound) {
    const Json* value = Take(key);
    if (value == nullptr) return;
    const std::optional<double> number = NumberOf(*value);
    // 3.0 is accepted as 3; 2.5 is not a whole number.
    if (!number || std::trunc(*number) != *number) {
        AddIssue(AssetIssue::Level::Error, key, value, "nombre entier attendu");
        return;
    }
    // The parser stores non-negative integers as unsigned, so 3000000000 is compared as uint64
    // with 2147483647 and refused. Negative and fractional forms use the double, which holds both
    // int32 limits exactly.
    const bool fits =
        value->is_number_unsigned()
            ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
            : *number >= std::numeric_limits<std::int32_t>::min() &&
                  *number <= std::numeric_limits<std::int32_t>::max();
    if (!fits) {
        AddIssue(AssetIssue::Level::Error, key, value, "nombre entier trop grand");
    } else if (!bound.Contains(*number)) {
        AddIssue(AssetIssue::Level::Error, key, value, BoundProblem(bound));
    } else {
        // Relies on the fits test above: casting an out-of-range double is undefined, and get
        // would silently narrow a large integer.
        target = value->is_number_float() ? static_cast<std::int32_t>(*number) : value->get<std::int32_t>();
    }
}

void AssetFields::Read(std::string_view key, bool& target) {
    const Json* value = Take(key);
    if (value == nullptr) return;
    // Numbers are not converted: 0 and 1 are refused.
    if (!value->is_boolean()) {
        AddIssue(AssetIssue::Level::Error, key, value, "true ou false attendu");
        return;
    }
    target = value->get<bool>();
}

void AssetFields::Read(std::string_view key, std::string& target) {
    const Json* value = Take(key);
    if (value == nullptr) return;
    if (!value->is_string()) {
        AddIssue(AssetIssue::Level::Error, key, value, "texte attendu");
        return;
    }
    target = value->get<std::string>();
}

void AssetFields::Read(std::string_view key, std::vector<std::string>& target) {
    const Json* value = Take(key);
    if (value == nullptr) return;
    if (!value->is_array()) {
        AddIssue(AssetIssue::Level::Error, key, value, "liste de textes attendue");
        return;
    }
    // Filled aside so that a refusal leaves the target whole. An empty list is accepted and
    // empties the target.
    std::vector<std::string> list;
    for (std::size_t index = 0; index < value->size(); ++index) {
        const Json& element = (*value)[index];
        if (!element.is_string()) {
            // Stops at the first bad element, unlike ReadList: ["a", 3, 4] reports index 1 only.
            // The path is built here because AddIssue would name just the key.
            _report.Add({AssetIssue::Level::Error, _file, PathOf(key) + "[" + std::to_string(index) + "]",
                         Shown(element), "texte attendu"});
            return;
        }
        list.push_back(element.get<std::string>());
    }
    target = std::move(list);
}

}  // namespace Tovrelune::Gameplay
