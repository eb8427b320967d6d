/*
 * Turns the names listed in a version file into paths under a root folder and decides from them
 * whether an archive must be fetched. Decide and RemoveListedFiles both send each listed name
 * through PackFilePath, so a refused name is neither counted as present nor deleted. Decide only
 * reads the disk; the deletion is a separate call.
 */
#include "src/boot/LanguagePackPlan.h"

#include "engine/content/ContentRoot.h"
#include "engine/core/Console.h"

namespace Quarn {
namespace fs = std::filesystem;

std::optional<fs::path> PackFilePath(const fs::path& root, std::string_view name, const LanguagePackScope& scope) {
    bool safe = Engine::ContentRoot::IsSafeAddress(name);
    if (safe && !scope.Owns(name)) {
        Engine::Console::Error("language pack: '{}' is not in the pack's language folders; skipped", name);
        return std::nullopt;
    }
    if (safe) {
        // Links inside the folder must not lead out of it either.
        std::error_code ec;
        fs::path base = fs::weakly_canonical(root, ec);
        fs::path full = fs::weakly_canonical(root / name, ec);
        if (ec) safe = false;
        auto f = full.begin();
        // Compares component by component: /data against /data/Japanese-Video/a.mp4 passes once
        // base is used up, while /data2 or a link resolved to /other differs at a component and is
        // refused.
        for (auto b = base.begin(); safe && b != base.end(); ++b) {
            if (b->empty()) continue;  // a trailing separator of the root
            if (f == full.end() || *f != *b)
                safe = false;
            else
                ++f;
        }
        // The canonical forms serve the check alone; the caller gets the plain joined path.
        if (safe) return root / name;
    }
    Engine::Console::Error("language pack: '{}' is not a path inside the persistent-data folder; skipped", name);
    return std::nullopt;
}

LanguagePackPlan LanguagePackPlan::Decide(const ResVersionFile& server, std::string_view installedVersion,
                                          const fs::path& persistentRoot, const LanguagePackScope& scope) {
    LanguagePackPlan plan;
    Engine::Console::Log("最新资源版本：" + server.Version + " 本地资源版本：" + std::string(installedVersion));
    std::error_code ec;
    int present = 0;
    for (const auto& name : server.ResList) {
        auto path = PackFilePath(persistentRoot, name, scope);
        if (!path) continue;
        if (fs::is_regular_file(*path, ec)) {
            ++present;
            plan.PresentFiles.push_back(*path);
        } else if (server.Version == installedVersion) {
            Engine::Console::Log("文件：" + name + "丢失或者找不到");
        }
    }
    // Another version settles the matter whatever is on disk; PresentFiles is already filled by
    // then.
    if (server.Version != installedVersion) {
        Engine::Console::Log("需要更新");
        plan.NeedsDownload = true;
        return plan;
    }
    // Only accepted names that exist as regular files count: with ResCount 3 and one file missing,
    // present is 2 and the pack is fetched again. A ResCount of -1 never matches.
    if (present == server.ResCount) {
        Engine::Console::Log("文件完整，不需要更新");
        return plan;
    }
    if (server.ResCount > static_cast<int>(server.ResList.size()))
        Engine::Console::Warning("ResVersion.txt: \"ResCount\" {} is larger than the {} files listed", server.ResCount,
                                 server.ResList.size());
    Engine::Console::Log("缺失文件,重新更新");
    plan.NeedsDownload = true;
    return plan;
}

void RemoveListedFiles(const ResVersionFile& pack, const fs::path& root, const LanguagePackScope& scope) {
    for (const auto& name : pack.ResList) {
        auto path = PackFilePath(root, name, scope);
        if (!path) continue;
        std::error_code ec;
        if (fs::is_regular_file(*path, ec)) {
            if (!fs::remove(*path, ec))
                Engine::Console::Error("language pack: {} cannot be deleted: {}", name, ec.message());
        } else {
            Engine::Console::Log("文件：" + name + "已经丢失，不需要删除");
        }
    }
}

}  // namespace Quarn
