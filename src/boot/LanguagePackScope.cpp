/*
 * Answers whether a relative path belongs to the language pack by looking at its first real
 * segment. Folders builds a scope from up to three names and drops the ones that are not plain or
 * belong to the host; WholeFolder builds one that accepts everything. Owns looks at nothing beyond
 * the first segment, so PackFilePath has the path itself checked before it asks.
 */
#include "src/boot/LanguagePackScope.h"

#include "engine/content/RemoteCatalog.h"
#include "engine/core/Console.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveGameStore.h"
#include "src/boot/CheckUpdate.h"

namespace Quarn {
namespace {

// The host's own entries of the persistent-data folder; the stores' names also cover their
// journal files ("Preferences.db-journal").
bool IsHostName(std::string_view name) {
    for (std::string_view store : {Engine::Preferences::FileName, Engine::SaveGameStore::DefaultFileName})
        if (name.starts_with(store)) return true;
    // The two folders must match exactly, unlike the stores above, which match by prefix.
    return name == Engine::RemoteCatalogSettings::kCacheFolderName || name == CheckUpdate::kUnitFolderName;
}

bool IsPlainSegment(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

LanguagePackScope LanguagePackScope::Folders(const LanguageFolders& folders) {
    LanguagePackScope scope;
    for (const std::string* folder : {&folders.Audio, &folders.Image, &folders.Video}) {
        if (IsPlainSegment(*folder) && !IsHostName(*folder))
            scope.m_Folders.push_back(*folder);
        else
            Engine::Console::Error("language pack: '{}' cannot be a language folder; the pack may not write it",
                                   *folder);
    }
    return scope;
}

LanguagePackScope LanguagePackScope::WholeFolder() {
    LanguagePackScope scope;
    scope.m_Whole = true;
    return scope;
}

bool LanguagePackScope::Owns(std::string_view name) const {
    if (m_Whole) return true;
    // The first segment that is not ".".
    for (;;) {
        const size_t slash = name.find('/');
        // Without a slash, substr takes the whole rest. "./Japanese-Video/a.mp4" drops "." and
        // then tests "Japanese-Video"; an empty name or a lone "." is owned by nobody.
        const std::string_view first = name.substr(0, slash);
        if (first == "." || first.empty()) {
            if (slash == std::string_view::npos) return false;
            name.remove_prefix(slash + 1);
            continue;
        }
        for (const auto& folder : m_Folders)
            if (first == folder) return true;
        return false;
    }
}

}  // namespace Quarn
