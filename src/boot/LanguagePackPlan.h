#pragma once
// What the language-pack check decides, from the server's version file, the installed version
// (the "ResVersion" preference) and the files present in the persistent-data folder:
//  - versions equal and every listed file present, as many as "ResCount" says: nothing to fetch,
//    hand over at once;
//  - otherwise download the archive; the listed files that exist are removed only once the new
//    archive has been downloaded and checked (RemoveListedFiles), so a failed download keeps the
//    installed pack.
// Listed names must be relative paths that stay inside the persistent-data folder (no "..", no
// absolute path, backslash, drive letter or NUL, and no link leading out) and inside the folders
// the pack owns (LanguagePackScope); others are skipped with a console error and never touched.
// The check's console lines are the panel's own.

#include "src/boot/LanguagePackScope.h"
#include "src/boot/ResVersionFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

struct LanguagePackPlan {
    bool NeedsDownload = false;
    std::vector<std::filesystem::path> PresentFiles;  // the listed files that exist (safe names only)

    static LanguagePackPlan Decide(const ResVersionFile& server, std::string_view installedVersion,
                                   const std::filesystem::path& persistentRoot, const LanguagePackScope& scope);
};

// root / name when name is a relative path that stays inside root and the scope; empty (and a
// console error) otherwise.
std::optional<std::filesystem::path> PackFilePath(const std::filesystem::path& root, std::string_view name,
                                                  const LanguagePackScope& scope);

// Deletes each listed file of the pack under root (unsafe names skipped); a missing one is
// logged as already gone.
void RemoveListedFiles(const ResVersionFile& pack, const std::filesystem::path& root, const LanguagePackScope& scope);

}  // namespace Quarn
