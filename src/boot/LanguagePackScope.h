#pragma once
// Which paths under the persistent-data folder a language pack may write (archive entries) and
// delete (listed files). LoadZip's pack owns its audio, image and video folders and nothing
// else: the preferences and saved settings, the catalog cache, the content units and every other
// file there belong to the host, and an archive entry or listed name outside the folders is
// refused. CheckLanguageZip unpacks into a folder of its own, all of which is the pack's.
//
//   auto scope = Quarn::LanguagePackScope::Folders({"Japanese-Audio", "Japanese-Image", "Japanese-Video"});
//   scope.Owns("Japanese-Video/TipAnim.mp4");   // true
//   scope.Owns("SaveFile.db");                  // false
//
// A folder name that is not one plain path segment, or that names one of the host's own files or
// folders, is never owned (folder names can be set by scripts).

#include "src/boot/LanguageFolders.h"

#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

class LanguagePackScope {
public:
    static LanguagePackScope Folders(const LanguageFolders& folders);
    static LanguagePackScope WholeFolder();

    // name: a relative path ('/'-separated) below the folder the pack is unpacked into.
    bool Owns(std::string_view name) const;

private:
    std::vector<std::string> m_Folders;
    bool m_Whole = false;
};

}  // namespace Quarn
