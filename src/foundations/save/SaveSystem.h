// Writing and reading the one save file: signed, replaced atomically, with a backup one save behind.
// One instance per folder of saves: the game's save component owns the game's.
#pragma once

#include "foundations/save/SaveData.h"
#include "foundations/save/SaveSettings.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace Tovrelune::Foundations::Save {

class SaveSystem {
public:
    static constexpr std::string_view FileName = "creature.sav";
    static constexpr std::string_view BackupFileName = "creature.sav.bak";
    static constexpr std::string_view TemporaryFileName = "creature.sav.tmp";
    // A save is a few kilobytes; anything this large is damage, and is neither read nor written.
    static constexpr std::size_t MaxFileBytes = 8u << 20;
    // An unreadable file is never saved over: the first save after it was found moves it aside as
    // "<its name>.illisible-<n>" (n counting up), where a player or support can still recover it.
    // Only the latest few are kept.
    static constexpr int SetAsideKept = 3;

    // `folder` as SetFolder takes it; the salt of every signature (see SaveSettings).
    explicit SaveSystem(std::filesystem::path folder = {}, SaveSettings settings = {});

    // The folder holding the three files: the engine's persistent data folder unless another is set
    // (tests use a temporary folder; an empty path goes back to the engine's). It must exist.
    void SetFolder(std::filesystem::path folder);
    std::filesystem::path Folder() const;

    // The salt used by every signature (see SaveSettings).
    void SetSettings(SaveSettings settings);
    const SaveSettings& Settings() const { return _settings; }

    // Sets data.version to 1 and writes the file: the signed text goes to the temporary file, is flushed
    // to the disk, then replaces the main file, which becomes the backup. After a load restored from the
    // backup, the first save replaces the damaged main file only, so the good copy stays the backup.
    // On failure logs "[Save] Ecriture impossible : ..." and leaves both files as they were; nothing
    // escapes. A backup that could not be renewed after the main file was written is a warning.
    void Save(SaveData& data);

    // Save for a new game that replaces the old one: the new file takes the main file's name in one
    // step and the old backup is removed after it, so the folder always holds one whole game, old or
    // new. When the write fails, both files stay as they were and the next save is a fresh start too.
    void SaveAnew(SaveData& data);

    // The main file, else the backup (with a warning). A file without a creature is damaged (the game
    // never writes one). False when neither is a readable, signed save; `data` is then reset to a
    // default record.
    bool TryLoad(SaveData& data);

    // Deletes the main and backup files (an error is logged, never thrown).
    void DeleteAll();

private:
    // What the last load found damaged: such a file is moved aside by the next save, never saved over.
    struct Damage {
        bool main = false;
        bool backup = false;
    };

    std::filesystem::path FileIn(std::string_view name) const;
    std::optional<SaveData> LoadOne(std::string_view name, bool& damaged) const;
    void SetAside(std::string_view name) const;

    std::filesystem::path _folder;
    SaveSettings _settings;
    // The last load came from the backup: the main file is damaged, and the backup is the one good
    // copy until a new save stands beside it.
    bool _restoredFromBackup = false;
    Damage _damage;
    // A new game was asked for: the next save stands alone, with no backup of the game before it.
    bool _freshStartPending = false;
};

}  // namespace Tovrelune::Foundations::Save
