#pragma once
// Installs a downloaded language-pack archive into the persistent-data folder. The archive is
// read and checked whole first, every entry within the scope's folders; only a good one makes the
// listed files of the pack go (RemoveListedFiles) and is then extracted, so a damaged or hostile
// archive, or one holding a file of the host (saved settings, preferences, catalog cache, content
// units), leaves the installed pack and the host's files as they were. On success the archive is
// deleted. Returns the extractor's result: 1 is success. The console gets "解压成功" and
// "删除已经下载下来的zip文件:" + the archive's name, or "解压失败: " + the result.

#include "engine/platform/ZipExtractor.h"
#include "src/boot/LanguagePackScope.h"
#include "src/boot/ResVersionFile.h"

#include <filesystem>

namespace Quarn {

class LanguagePackInstall {
public:
    static int Install(const std::filesystem::path& archive, const ResVersionFile& pack,
                       const std::filesystem::path& persistentRoot, const LanguagePackScope& scope,
                       Engine::ZipLimits limits = {});
};

}  // namespace Quarn
