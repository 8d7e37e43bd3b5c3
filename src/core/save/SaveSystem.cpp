// The save file on disk: signed text, durable replacement with a backup, and a loader that falls back.
#include "core/save/SaveSystem.h"

#include "core/save/DurableFile.h"
#include "core/save/SaveJson.h"
#include "core/save/SignedSaveText.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <exception>
#include <optional>
#include <string>

namespace Tovrelune::Core::Save {

namespace {

std::filesystem::path& FolderSetting() {
    static std::filesystem::path folder;
    return folder;
}

// The last load came from the backup: the main file is damaged, and the backup is the one good copy
// until a new save stands beside it.
bool& RestoredFromBackup() {
    static bool restored = false;
    return restored;
}

SaveSettings& SettingsInstalled() {
    static SaveSettings settings;
    return settings;
}

void LogWarning(const std::string& line) { Engine::Log::Warning(line); }
void LogError(const std::string& line) { Engine::Log::Error(line); }

std::filesystem::path FileIn(std::string_view name) { return SaveSystem::Folder() / std::filesystem::path(name); }

// One file: nullopt when missing, unsigned or unreadable (after logging what the player's support
// would need to know).
std::optional<SaveData> LoadOne(std::string_view name) {
    try {
        const std::optional<std::string> bytes = DurableFile::ReadAll(FileIn(name), SaveSystem::MaxFileBytes);
        if (!bytes) return std::nullopt;
        const SignedSaveText::Reading reading = SignedSaveText::Read(*bytes, SettingsInstalled().signatureSalt);
        switch (reading.status) {
            case SignedSaveText::Status::NoSignatureLine: return std::nullopt;
            case SignedSaveText::Status::SignatureMismatch:
                LogWarning("[Save] Signature invalide pour " + std::string(name) + ". Fichier ignore.");
                return std::nullopt;
            case SignedSaveText::Status::Signed: break;
        }
        SaveData data = SaveJson::Read(reading.json);
        // The game never writes a save without its creature: such a file is damaged, not a new game.
        if (!data.creature) {
            LogError("[Save] Lecture impossible : " + std::string(name) + " ne contient aucune creature");
            return std::nullopt;
        }
        return data;
    } catch (const std::exception& error) {
        LogError(std::string("[Save] Lecture impossible : ") + error.what());
        return std::nullopt;
    }
}

}  // namespace

void SaveSystem::SetFolder(std::filesystem::path folder) {
    FolderSetting() = std::move(folder);
    RestoredFromBackup() = false;  // another folder's files
}
std::filesystem::path SaveSystem::Folder() {
    if (FolderSetting().empty()) return Engine::Paths::PersistentDataPath();
    return FolderSetting();
}

void SaveSystem::SetSettings(SaveSettings settings) { SettingsInstalled() = std::move(settings); }
const SaveSettings& SaveSystem::Settings() { return SettingsInstalled(); }

void SaveSystem::Save(SaveData& data) {
    const std::filesystem::path temporary = FileIn(TemporaryFileName);
    try {
        data.version = 1;
        const std::string json = SaveJson::Write(data);
        const std::string content = SignedSaveText::Compose(json, SettingsInstalled().signatureSalt);
        if (content.size() > MaxFileBytes) {
            // Written, it could never be read back: keep the last good save instead.
            throw std::length_error("sauvegarde trop volumineuse (" + std::to_string(content.size()) + " octets)");
        }
        DurableFile::Write(temporary, content);
        if (RestoredFromBackup()) {
            // The main file is the damaged one: it must not become the backup in place of the good copy.
            DurableFile::Replace(temporary, FileIn(FileName));
            RestoredFromBackup() = false;
        } else if (const std::string problem =
                       DurableFile::ReplaceKeepingBackup(temporary, FileIn(FileName), FileIn(BackupFileName));
                   !problem.empty()) {
            LogWarning("[Save] Sauvegarde de secours non renouvelee : " + problem);
        }
    } catch (const std::exception& error) {
        LogError(std::string("[Save] Ecriture impossible : ") + error.what());
        try {
            DurableFile::Remove(temporary);
        } catch (const std::exception&) {
            // The next save replaces it anyway.
        }
    }
}

bool SaveSystem::TryLoad(SaveData& data) {
    RestoredFromBackup() = false;
    if (std::optional<SaveData> main = LoadOne(FileName)) {
        data = std::move(*main);
        return true;
    }
    if (std::optional<SaveData> backup = LoadOne(BackupFileName)) {
        LogWarning("[Save] Fichier principal illisible, restauration depuis la sauvegarde de secours.");
        RestoredFromBackup() = true;
        data = std::move(*backup);
        return true;
    }
    data = SaveData{};
    return false;
}

void SaveSystem::DeleteAll() {
    RestoredFromBackup() = false;
    try {
        DurableFile::Remove(FileIn(FileName));
        DurableFile::Remove(FileIn(BackupFileName));
        DurableFile::SyncFolder(Folder());
    } catch (const std::exception& error) {
        LogError(std::string("[Save] Suppression impossible : ") + error.what());
    }
}

}  // namespace Tovrelune::Core::Save
