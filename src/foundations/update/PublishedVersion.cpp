// Reading the version manifest.
#include "foundations/update/PublishedVersion.h"

#include "engine/serialization/BoundedJson.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

namespace Tovrelune::Foundations::Update {

namespace {

using Json = nlohmann::json;

// Gives a pointer into the document, valid while that document lives unchanged. An absent key and
// an explicit null both give nullptr, so the readers below leave the field's default in place.
const Json* Field(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

void ReadText(const Json& object, const char* key, std::string& into) {
    if (const Json* value = Field(object, key)) {
        // Numbers are not converted: "version": 7 throws, where "version": "7" is accepted.
        if (!value->is_string()) throw std::invalid_argument(std::string("\"") + key + "\" n'est pas un texte");
        into = value->get<std::string>();
    }
}

template <typename Integer>
void ReadInteger(const Json& object, const char* key, Integer& into) {
    const Json* value = Field(object, key);
    if (value == nullptr) return;
    // The unsigned case comes first because the library's is_number_integer is true for unsigned
    // numbers too; read as signed, a value above the signed 64-bit range would wrap to a negative
    // one.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        // The limit is widened to 64 bits before comparing, so nothing is cut off first: for a
        // 32-bit field 2147483647 passes and 2147483648 throws.
        if (number > static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())) {
            throw std::invalid_argument(std::string("\"") + key + "\" hors limites");
        }
        into = static_cast<Integer>(number);
    } else if (value->is_number_integer()) {
        // Negative numbers arrive here and are kept if the field's type can hold them.
        const auto number = value->get<std::int64_t>();
        if (number < std::numeric_limits<Integer>::min() || number > std::numeric_limits<Integer>::max()) {
            throw std::invalid_argument(std::string("\"") + key + "\" hors limites");
        }
        into = static_cast<Integer>(number);
    } else {
        // Numbers with a fraction part end here too: 12.0 is a floating-point value to the library
        // and is refused like the text "12".
        throw std::invalid_argument(std::string("\"") + key + "\" n'est pas un entier");
    }
}

}  // namespace

// Fills a local value and returns it at the end, so a bad key throws before the caller receives
// anything half read. Keys are read in the order below, and the first wrong one decides the
// message.
PublishedVersion PublishedVersion::Parse(std::string_view json) {
    Json document;
    try {
        document = Engine::BoundedJson::Parse(json);
    } catch (const Engine::BoundedJson::Error& error) {
        // Turns the parser's own error into std::invalid_argument, the type the readers throw, so
        // callers handle a single kind of failure.
        throw std::invalid_argument(error.what());
    }
    if (!document.is_object()) throw std::invalid_argument("le manifeste n'est pas un objet JSON");
    PublishedVersion published;
    ReadInteger(document, "build", published.build);
    ReadText(document, "version", published.version);
    ReadText(document, "apk", published.apk);
    ReadText(document, "date", published.date);
    ReadInteger(document, "size", published.size);
    ReadText(document, "notes", published.notes);
    return published;
}

// An "apk" that is missing, null or an empty text ends up the same here, since all three leave the
// field empty.
std::string PublishedVersion::PackageFile() const { return apk.empty() ? std::string(DefaultPackageFile) : apk; }

}  // namespace Tovrelune::Foundations::Update
