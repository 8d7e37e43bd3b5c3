// File operations that survive a crash or a power cut: data reaches the disk before a name points at it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Tovrelune::Foundations::Save {

// Every operation throws on failure: std::system_error for the system's refusals, std::runtime_error for a
// file over the size limit; what() names the file and the cause.
class DurableFile {
public:
    // Creates or truncates `file`, writes all of `bytes` and flushes them to the disk before returning.
    static void Write(const std::filesystem::path& file, std::string_view bytes);

    // Puts `replacement` in place of `target` and keeps the replaced file as `backup` (an older backup is
    // overwritten); `replacement` is gone afterwards. `target` names a complete file at every instant and
    // `backup` is never a second name of it: the current file first gets a spare name beside the backup
    // (a copy where the file system has no hard links), the replacement is renamed over `target`, then the
    // spare name is renamed over `backup`. Without a current `target`, the replacement simply takes its
    // name. The folder is synced at the end.
    // Throws when `target` could not be replaced: `target` and `backup` are then as they were. Returns ""
    // when the backup was renewed, else why the backup was left as it was (the replacement is done).
    static std::string ReplaceKeepingBackup(const std::filesystem::path& replacement,
                                            const std::filesystem::path& target, const std::filesystem::path& backup);

    // Puts `replacement` in place of `target` and leaves every other file alone.
    static void Replace(const std::filesystem::path& replacement, const std::filesystem::path& target);

    // The whole content, or nullopt when the file does not exist. A file larger than maxBytes is refused.
    static std::optional<std::string> ReadAll(const std::filesystem::path& file, std::size_t maxBytes);

    // Deletes the file; false when there was none.
    static bool Remove(const std::filesystem::path& file);

    // Makes the folder's entries (creations, renames, deletions) durable.
    static void SyncFolder(const std::filesystem::path& folder);
};

}  // namespace Tovrelune::Foundations::Save
