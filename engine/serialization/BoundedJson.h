// The one way the game reads JSON text it did not build itself (assets, models, the save, the
// update manifest): nesting is refused beyond a small depth before any value is made, so a hostile
// or broken file can neither exhaust the stack of a reader that walks the tree nor cost much memory.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

class BoundedJson {
public:
    BoundedJson() = delete;

    // Deep enough for every file the game ships (the creature models nest about 20 levels), far
    // below what a recursive walk of the tree could not afford.
    static constexpr int MaxDepth = 64;

    // What went wrong, in French, ready to follow a file's name in a log line:
    // "JSON illisible : ..." or "JSON trop imbrique (plus de 64 niveaux)".
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // The text nests too deeply (it may be well-formed JSON otherwise).
    struct TooDeep : Error {
        using Error::Error;
    };

    // The value of `text` (nlohmann::json or nlohmann::ordered_json). Throws Error when the text is
    // not JSON, TooDeep when arrays and objects nest more than `maxDepth` levels; the parser itself keeps
    // its own stack, so nothing recurses on the input's depth.
    template <class Json = nlohmann::json>
    static Json Parse(std::string_view text, int maxDepth = MaxDepth);

    // The message of a refusal for nesting beyond `maxDepth`.
    static std::string TooDeepMessage(int maxDepth) {
        return "JSON trop imbrique (plus de " + std::to_string(maxDepth) + " niveaux)";
    }
};

template <class Json>
Json BoundedJson::Parse(std::string_view text, int maxDepth) {
    struct Deeper {};
    // The depth handed over at the start of a container is the number of containers around it.
    const auto refuseDeep = [maxDepth](int depth, nlohmann::detail::parse_event_t event, Json&) {
        const bool opens = event == nlohmann::detail::parse_event_t::object_start ||
                           event == nlohmann::detail::parse_event_t::array_start;
        if (opens && depth >= maxDepth) throw Deeper{};
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), refuseDeep);
    } catch (const Deeper&) {
        throw TooDeep(TooDeepMessage(maxDepth));
    } catch (const typename Json::exception& failure) {
        throw Error(std::string("JSON illisible : ") + failure.what());
    }
}

}  // namespace Engine
