// The sound bank's keys and bounds, and the clips it names.
#include "audio/SoundBankLoader.h"

#include "gameplay/assets/AssetFields.h"
#include "gameplay/assets/AssetFolder.h"
#include "gameplay/assets/AssetLoader.h"

#include "engine/audio/AudioClip.h"

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Tovrelune::Audio {

namespace {

using Gameplay::AssetBound;
using Gameplay::AssetFields;
using Gameplay::AssetIssue;
using Gameplay::AssetReport;

// Ties a JSON key to the SoundBank member it fills. ReadBank uses the key and Load uses the member
// pointer, so both walk one table and need no code per sound.
struct Slot {
    const char* key;
    SoundBank::Entry SoundBank::*entry;
};

// Every effect slot, in the file's order.
// The music is a few minutes of Vorbis (about half a megabyte); anything far larger is damage.
constexpr std::uint64_t MaxSoundBytes = 64u << 20;

// A position here is also the position in SoundBankText::entries, so the order can change freely
// as long as both loops use this table. An Entry added to SoundBank without a row here is never
// filled from the file. The size is written out: raise it together with the rows, since a missing
// row would leave a null key.
constexpr std::array<Slot, 22> Slots{{
    {"buttonTap", &SoundBank::buttonTap},       {"panelOpen", &SoundBank::panelOpen},
    {"panelClose", &SoundBank::panelClose},     {"refusal", &SoundBank::refusal},
    {"creatureTap", &SoundBank::creatureTap},   {"creatureCaress", &SoundBank::creatureCaress},
    {"creatureEat", &SoundBank::creatureEat},   {"creatureSleep", &SoundBank::creatureSleep},
    {"creatureWake", &SoundBank::creatureWake}, {"eggTickle", &SoundBank::eggTickle},
    {"eggHatch", &SoundBank::eggHatch},         {"evolution", &SoundBank::evolution},
    {"discovery", &SoundBank::discovery},       {"farewell", &SoundBank::farewell},
    {"decorTap", &SoundBank::decorTap},         {"coinGain", &SoundBank::coinGain},
    {"purchase", &SoundBank::purchase},         {"careWash", &SoundBank::careWash},
    {"careTidy", &SoundBank::careTidy},         {"careLearn", &SoundBank::careLearn},
    {"careScold", &SoundBank::careScold},       {"creaturePurr", &SoundBank::creaturePurr},
}};

// The file as written: clip names rather than clips.
struct EntryText {
    std::string clip;  // relative to the assets folder; empty: silent
    // These two defaults match those of SoundBank::Entry and must stay in step with them: Load
    // copies them over the entry even when the file does not mention the slot.
    float volume = 1.0f;
    float pitchJitter = 0.06f;
};

// What ReadBank fills before any sound file is opened; entries[i] belongs to Slots[i].
struct SoundBankText {
    std::string ambientMusic;
    float ambientVolume = 0.35f;
    std::array<EntryText, Slots.size()> entries{};
};

// A clip name must stay inside the assets folder: relative, without "..".
void CheckClipName(AssetFields& fields, const char* key, std::string& clip) {
    // No name is a legal way to leave a slot silent, so it raises no complaint.
    if (clip.empty()) return;
    const std::filesystem::path path(clip);
    // The root name is tested apart because on Windows a path such as "C:tap.wav" has a drive yet
    // does not count as absolute.
    bool escapes = path.is_absolute() || path.has_root_name();
    // Compares whole path components: "sounds/../tap.wav" is caught, while "sounds/tap..wav"
    // passes.
    for (const auto& part : path) escapes = escapes || part == "..";
    if (escapes) {
        fields.Refuse(key, "chemin hors du dossier des assets (attendu un chemin relatif, sans \"..\")");
        // Emptied so that ClipShelf::Take later treats the slot as silent and never opens the
        // refused path.
        clip.clear();
    }
}

// Fills one slot from its own JSON object. The name is checked right after it is read, since
// CheckClipName works on the value now held in the entry.
void ReadEntry(AssetFields& fields, EntryText& entry) {
    fields.Read("clip", entry.clip);
    CheckClipName(fields, "clip", entry.clip);
    fields.Read("volume", entry.volume, AssetBound::Between(0, 1));
    fields.Read("pitchJitter", entry.pitchJitter, AssetBound::Between(0, 0.5));
}

void ReadBank(AssetFields& fields, SoundBankText& bank) {
    fields.Read("ambientMusic", bank.ambientMusic);
    CheckClipName(fields, "ambientMusic", bank.ambientMusic);
    fields.Read("ambientVolume", bank.ambientVolume, AssetBound::Between(0, 1));
    for (std::size_t index = 0; index < Slots.size(); ++index) {
        const char* key = Slots[index].key;
        const AssetFields::Json* value = fields.Find(key);
        // A slot absent from the file keeps the EntryText defaults: no clip, volume 1.
        if (value == nullptr) continue;
        if (!value->is_object()) {
            fields.Refuse(key, "objet attendu ({\"clip\": ..., \"volume\": ..., \"pitchJitter\": ...})");
            // One malformed slot costs only itself; the loop goes on with the others.
            continue;
        }
        // A reader for the nested object that writes to the same report and carries the slot's key
        // in its path, so a problem with "volume" can be traced to its slot.
        AssetFields entryFields(*value, fields.File(), fields.PathOf(key), fields.Report());
        ReadEntry(entryFields, bank.entries[index]);
        entryFields.WarnUnknownKeys();
    }
}

// Reads each named sound file once, so entries naming the same file share one clip (and so count as the
// same sound for the anti-repeat guard).
class ClipShelf {
public:
    // The source is copied but the report is only referenced, so the report must outlive the
    // shelf.
    ClipShelf(const Engine::AssetSource& source, AssetReport& report) : _source(source), _report(report) {}

    // Returns null for an empty or unreadable name. Failures are remembered like successes: a
    // broken file named by three slots is read once and gives one error, carrying the field of the
    // first slot that asked.
    std::shared_ptr<Engine::AudioClip> Take(const std::string& name, const std::string& field) {
        if (name.empty()) return nullptr;
        // The clip found may be null, from an earlier failed read.
        if (const auto found = _clips.find(name); found != _clips.end()) return found->second;
        std::string error;
        std::shared_ptr<Engine::AudioClip> clip = Read(name, error);
        if (!clip) {
            _report.Add({AssetIssue::Level::Error, SoundBankLoader::FileName, field,
                         AssetFields::Shown(AssetFields::Json(name)),
                         "son illisible, emplacement muet (" + error + ")"});
        }
        _clips.emplace(name, clip);
        return clip;
    }

private:
    // A ".ogg" file as Ogg Vorbis (kept compressed when long), anything else as WAV.
    std::shared_ptr<Engine::AudioClip> Read(const std::string& name, std::string& error) const {
        using Problem = Engine::AssetSource::Problem;
        Problem problem = Problem::None;
        std::string detail;
        // The limit is 67,108,864 bytes (64 MiB); a larger file comes back as TooLarge and its
        // slot stays silent.
        std::optional<std::vector<unsigned char>> bytes = _source.ReadBytes(name, MaxSoundBytes, problem, detail);
        if (!bytes) {
            error = problem == Problem::Missing    ? name + " absent de " + _source.Where()
                    : problem == Problem::TooLarge ? name + " trop gros pour un son"
                                                   : name + " illisible (" + detail + ")";
            return nullptr;
        }
        // The buffer is handed over here and must not be used afterwards.
        std::shared_ptr<Engine::AudioClip> clip = Engine::AudioClip::FromFileBytes(std::move(*bytes), name, error);
        if (!clip) error = name + ", " + error;
        return clip;
    }

    Engine::AssetSource _source;
    AssetReport& _report;
    // Keyed by the name exactly as written, so two slots share a clip only when they spell it the
    // same way.
    std::map<std::string, std::shared_ptr<Engine::AudioClip>> _clips;
};

}  // namespace

std::shared_ptr<const SoundBank> SoundBankLoader::Load() {
    AssetReport report;
    // The other overload only collects problems, which is why the log is written here, once the
    // whole bank has been read.
    std::shared_ptr<const SoundBank> bank = Load(Gameplay::AssetFolder::Source(), report);
    report.Log();
    return bank;
}

std::shared_ptr<const SoundBank> SoundBankLoader::Load(const Engine::AssetSource& source, AssetReport& report) {
    auto bank = std::make_shared<SoundBank>();
    const std::optional<SoundBankText> text = Gameplay::AssetLoader::Load<SoundBankText>(
        source, FileName, report, [](AssetFields& fields, SoundBankText& record) { ReadBank(fields, record); });
    // The bank was made beforehand so that an unusable text still yields a valid object with every
    // slot silent.
    if (!text) return bank;

    // One shelf serves the music and all the effects, so sharing works across both.
    ClipShelf shelf(source, report);
    bank->ambientMusic = shelf.Take(text->ambientMusic, "ambientMusic");
    bank->ambientVolume = text->ambientVolume;
    for (std::size_t index = 0; index < Slots.size(); ++index) {
        const EntryText& written = text->entries[index];
        // The member pointer picks the entry of this bank that goes with the text at the same
        // index.
        SoundBank::Entry& entry = (*bank).*(Slots[index].entry);
        entry.clip = shelf.Take(written.clip, std::string(Slots[index].key) + ".clip");
        entry.volume = written.volume;
        entry.pitchJitter = written.pitchJitter;
    }
    return bank;
}

}  // namespace Tovrelune::Audio
