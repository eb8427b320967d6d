/*
 * Installs a downloaded language pack by checking the archive, removing the pack's listed files
 * and extracting the new ones, with one scope limiting both removal and extraction.
 */
#include "src/boot/LanguagePackInstall.h"

#include "engine/core/Console.h"
#include "src/boot/LanguagePackPlan.h"

namespace Quarn {

int LanguagePackInstall::Install(const std::filesystem::path& archive, const ResVersionFile& pack,
                                 const std::filesystem::path& persistentRoot, const LanguagePackScope& scope,
                                 Engine::ZipLimits limits) {
    // Holds scope by reference, which is enough because limits is a by-value copy used only within
    // this call.
    limits.allowEntry = [&scope](std::string_view name) { return scope.Owns(name); };
    // Verified before anything is removed, so a rejected archive leaves the installed files
    // untouched.
    int result = Engine::ZipExtractor::Verify(archive, limits);
    if (result == Engine::ZipExtractor::kSuccess) {
        RemoveListedFiles(pack, persistentRoot, scope);
        result = Engine::ZipExtractor::Extract(archive, persistentRoot, limits);
    }
    if (result != Engine::ZipExtractor::kSuccess) {
        Engine::Console::Log("解压失败: " + std::to_string(result));
        return result;
    }
    Engine::Console::Log("解压成功");
    std::error_code ec;
    // The error code overload keeps a failed delete from throwing; the install still returns
    // success.
    std::filesystem::remove(archive, ec);
    Engine::Console::Log("删除已经下载下来的zip文件:" + archive.filename().string());
    return result;
}

}  // namespace Quarn
