// Every text the player reads, as a French reader expects it: the typographic apostrophe (’), a
// no-break space before « ! ? : ; » and inside « », and none of the phrasings a player stumbled on.
// The texts are read where they live: the code's string literals, the content files and the Android
// resources. The log's lines keep their own plain wording (no accents, straight punctuation) and are
// left out: a literal belongs to the log when its statement calls a logger or reports a diagnostic,
// or carries a "[Tag]" line.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path SourceRoot{TOVRELUNE_SOURCE_DIR};

constexpr char32_t NoBreakSpace = 0x00A0;
constexpr char32_t NarrowNoBreakSpace = 0x202F;

std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80 ? 1 : byte >> 5 == 0x6 ? 2 : byte >> 4 == 0xE ? 3 : byte >> 3 == 0x1E ? 4 : 1;
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

void Encode(char32_t code, std::string& out) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | code >> 6));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | code >> 12));
        out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | code >> 18));
        out.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool IsNoBreak(char32_t c) { return c == NoBreakSpace || c == NarrowNoBreakSpace; }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F); }

// Phrasings a player read wrong, whatever the punctuation.
constexpr std::array<std::string_view, 4> Stumbles{
    "comme il sera",        // the nest "as it will be": says nothing
    "paisiblement, après",  // no comma between the verb and its time
    "» ajouté à ton sac",   // the participle would have to agree with the item
    "Tu l’as couvé ",       // the creature is a she: "couvée"
};

// What a French reader would see wrong in `text`; empty when it reads right.
std::vector<std::string> Problems(std::string_view text) {
    std::vector<std::string> found;
    const std::u32string s = Decode(text);
    if (s.find(U'\'') != std::u32string::npos) found.emplace_back("apostrophe droite au lieu de ’");
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char32_t c = s[i];
        if (c == U'«' && (i + 1 >= s.size() || !IsNoBreak(s[i + 1])))
            found.emplace_back("pas d’espace insécable après «");
        if (c == U'»' && (i == 0 || !IsNoBreak(s[i - 1]))) found.emplace_back("pas d’espace insécable avant »");
        if (c != U'!' && c != U'?' && c != U':' && c != U';') continue;
        if (i == 0) continue;  // follows what the code put before it
        const char32_t before = s[i - 1];
        if (IsNoBreak(before) || before == U'!' || before == U'?' || before == U'.' || before == U'…') continue;
        const char32_t after = i + 1 < s.size() ? s[i + 1] : U'\0';
        if (c == U':' && IsDigit(before) && IsDigit(after)) continue;  // a time, 08:30
        std::string sign;
        Encode(c, sign);
        found.push_back(before == U' ' ? "espace ordinaire avant « " + sign + " »"
                                       : "pas d’espace insécable avant « " + sign + " »");
    }
    for (std::string_view stumble : Stumbles) {
        if (text.find(stumble) != std::string_view::npos)
            found.push_back("tournure à revoir : " + std::string(stumble));
    }
    return found;
}

// A string worth reading as French: a letter, and a space or a character beyond ASCII (names,
// keys, ids and paths have neither), a French quotation mark, or punctuation after a space (a
// piece joined to other texts); never a web address.
bool LooksLikeText(std::string_view text) {
    if (text.find("://") != std::string_view::npos) return false;
    const std::u32string s = Decode(text);
    const bool letter = std::any_of(s.begin(), s.end(), IsLetter);
    const bool spaced = std::any_of(s.begin(), s.end(), [](char32_t c) { return c == U' ' || c > 0x7F; });
    const bool quoted = std::any_of(s.begin(), s.end(), [](char32_t c) { return c == U'«' || c == U'»'; });
    // A piece of punctuation joined to other texts, " : " or " !".
    bool spacedSign = false;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] == U' ' && (s[i] == U'!' || s[i] == U'?' || s[i] == U':' || s[i] == U';')) spacedSign = true;
    }
    return (letter && spaced) || quoted || spacedSign;
}

struct Literal {
    std::string text;  // as the program sees it, escapes resolved
    std::size_t line = 0;
    bool diagnostic = false;  // written for the log, not the player
};

// The string literals of one C++ source, adjacent ones joined as the compiler joins them.
std::vector<Literal> Literals(const std::string& source) {
    struct Piece {
        std::size_t begin, end;
        std::string text;
    };
    std::vector<Piece> pieces;
    const std::size_t n = source.size();
    for (std::size_t i = 0; i < n;) {
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
            continue;
        }
        if (source[i] == '\'') {  // a character; digit separators (1'000) are read past the same way
            if (i > 0 && std::isalnum(static_cast<unsigned char>(source[i - 1])) && i + 1 < n &&
                std::isalnum(static_cast<unsigned char>(source[i + 1])) && source[i + 2] != '\'') {
                ++i;
                continue;
            }
            std::size_t j = i + 1;
            while (j < n && source[j] != '\'') j += source[j] == '\\' ? 2 : 1;
            i = j + 1;
            continue;
        }
        if (source.compare(i, 2, "R\"") == 0) {
            const std::size_t open = source.find('(', i);
            const std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = source.find(close, open);
            pieces.push_back({i, end + close.size(), source.substr(open + 1, end - open - 1)});
            i = end + close.size();
            continue;
        }
        if (source[i] != '"') {
            ++i;
            continue;
        }
        std::string text;
        std::size_t j = i + 1;
        while (j < n && source[j] != '"') {
            if (source[j] != '\\') {
                text.push_back(source[j++]);
                continue;
            }
            const char escape = source[j + 1];
            if (escape == 'u' || escape == 'U') {
                const std::size_t digits = escape == 'u' ? 4 : 8;
                Encode(static_cast<char32_t>(std::stoul(source.substr(j + 2, digits), nullptr, 16)), text);
                j += 2 + digits;
                continue;
            }
            text.push_back(escape == 'n' ? '\n' : escape == 't' ? '\t' : escape);
            j += 2;
        }
        pieces.push_back({i, j + 1, text});
        i = j + 1;
    }

    std::vector<Literal> literals;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        Literal literal;
        literal.text = pieces[p].text;
        const std::size_t begin = pieces[p].begin;
        std::size_t end = pieces[p].end;
        while (p + 1 < pieces.size() && source.find_first_not_of(" \t\r\n", end) == pieces[p + 1].begin) {
            literal.text += pieces[++p].text;
            end = pieces[p].end;
        }
        literal.line =
            static_cast<std::size_t>(std::count(source.begin(), source.begin() + static_cast<long>(begin), '\n')) + 1;
        // The statement around it: from the last ; { or } before it to the next ;.
        const std::size_t from = source.find_last_of(";{}", begin);
        const std::size_t to = source.find(';', end);
        const std::string statement =
            source.substr(from == std::string::npos ? 0 : from,
                          (to == std::string::npos ? n : to) - (from == std::string::npos ? 0 : from));
        literal.diagnostic =
            statement.find("Log") != std::string::npos || statement.find("Refuse(") != std::string::npos ||
            statement.find("AssetIssue") != std::string::npos || statement.find("static_assert") != std::string::npos ||
            statement.find("throw ") != std::string::npos || statement.find("\"[") != std::string::npos;
        literals.push_back(std::move(literal));
    }
    return literals;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

std::vector<fs::path> FilesUnder(const fs::path& folder, const std::vector<std::string>& extensions) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string extension = entry.path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void CollectJsonTexts(const nlohmann::json& value, const std::string& where,
                      std::vector<std::pair<std::string, std::string>>& into) {
    if (value.is_string()) {
        into.emplace_back(where, value.get<std::string>());
    } else if (value.is_object()) {
        for (const auto& [key, child] : value.items()) CollectJsonTexts(child, where + "/" + key, into);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            CollectJsonTexts(value[i], where + "/" + std::to_string(i), into);
    }
}

std::string Report(const std::string& where, const std::string& text, const std::vector<std::string>& problems) {
    std::string line = where + " \"" + text + "\":";
    for (const std::string& problem : problems) line += " " + problem + ";";
    return line + "\n";
}

TEST(PlayerText, TheRulesCatchWhatAFrenchReaderWouldSee) {
    struct Case {
        const char* text;
        bool readsRight;
    };
    const Case cases[] = {
        {"Elle s’est réveillée", true},
        {"Elle s'est réveillée", false},
        {"Non\u202f!", true},
        {"Non !", false},
        {"Non!", false},
        {"Quoi\u202f?!", true},
        {"Prestige\u00a0: ", true},
        {"Prestige : ", false},
        {"Réveil à 08:30", true},
        {"Hihi...", true},
        {"pour «\u00a0Pomme\u00a0»", true},
        {"pour « Pomme »", false},
        {"Le nid est comme il sera", false},
        {"Renée s’est éteinte paisiblement, après 6 jours.", false},
        {"Tu l’as couvé tel quel.", false},
        {"Tu l’as couvée tel quel.", true},
    };
    for (const Case& c : cases) EXPECT_EQ(Problems(c.text).empty(), c.readsRight) << c.text;

    // The log's lines are read past, however they are spelt; the player's are read.
    const std::vector<Literal> literals = Literals(
        "Engine::Log::Info(\"[Bootstrap] Oeuf range (\" + rarity +\n \"), depart : l'oeuf\");\n"
        "report.Add({AssetIssue::Level::Error, file, \"\", \"\", \"modele illisible : \" + error});\n"
        "label.SetText(\"C'est \" \"parti !\"); const char c = '\"'; // \"Ignoré !\"\n");
    std::vector<std::string> player;
    for (const Literal& literal : literals) {
        if (!literal.diagnostic && LooksLikeText(literal.text)) player.push_back(literal.text);
    }
    EXPECT_EQ(player, std::vector<std::string>{"C'est parti !"});
}

// Files that write only for the log, whose pieces of text carry no mark of it.
bool WritesOnlyForTheLog(const fs::path& relative) {
    return relative == fs::path("src/gameplay/assets/AssetIssue.cpp");
}

TEST(PlayerText, EveryTextOfTheCodeReadsAsFrench) {
    std::string faults;
    std::size_t read = 0;
    for (const char* folder : {"src", "app"}) {
        for (const fs::path& file : FilesUnder(SourceRoot / folder, {".h", ".cpp"})) {
            if (WritesOnlyForTheLog(fs::relative(file, SourceRoot))) continue;
            for (const Literal& literal : Literals(ReadFile(file))) {
                if (literal.diagnostic || !LooksLikeText(literal.text)) continue;
                ++read;
                const std::vector<std::string> problems = Problems(literal.text);
                if (!problems.empty()) {
                    faults += Report(fs::relative(file, SourceRoot).string() + ":" + std::to_string(literal.line),
                                     literal.text, problems);
                }
            }
        }
    }
    EXPECT_GT(read, 200u) << "the code's texts were not found under " << SourceRoot;
    EXPECT_TRUE(faults.empty()) << faults;
}

TEST(PlayerText, EveryTextOfTheContentFilesReadsAsFrench) {
    std::string faults;
    std::size_t read = 0;
    for (const fs::path& file : FilesUnder(SourceRoot / "assets", {".json"})) {
        const fs::path relative = fs::relative(file, SourceRoot / "assets");
        if (*relative.begin() == "models") continue;  // shapes and node names, nothing to read
        std::vector<std::pair<std::string, std::string>> texts;
        CollectJsonTexts(nlohmann::json::parse(ReadFile(file)), relative.string(), texts);
        for (const auto& [where, text] : texts) {
            if (!LooksLikeText(text)) continue;
            ++read;
            const std::vector<std::string> problems = Problems(text);
            if (!problems.empty()) faults += Report(where, text, problems);
        }
    }
    EXPECT_GT(read, 50u) << "the content's texts were not found under " << SourceRoot / "assets";
    EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace

namespace {

// The texts the phone shows for the game outside of it (its notification channel, its name).
TEST(PlayerText, EveryTextOfTheAndroidResourcesReadsAsFrench) {
    const fs::path resources = SourceRoot / "android" / "src" / "main" / "res";
    // The tree always carries them: a skip here would pass quietly once they moved.
    ASSERT_TRUE(fs::is_directory(resources)) << resources << " is missing";
    std::string faults;
    std::size_t read = 0;
    const std::regex entry(R"(<string\b[^>]*>([^<]*)</string>)");
    for (const fs::path& file : FilesUnder(resources, {".xml"})) {
        const std::string text = ReadFile(file);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it) {
            const std::string value = (*it)[1].str();
            if (!LooksLikeText(value)) continue;
            ++read;
            // A resource's \' is a straight apostrophe too, and read as one.
            const std::vector<std::string> problems = Problems(value);
            if (!problems.empty()) faults += Report(fs::relative(file, SourceRoot).string(), value, problems);
        }
    }
    EXPECT_GT(read, 0u);
    EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
