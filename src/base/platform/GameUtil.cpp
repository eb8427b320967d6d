/*
 * Builds asset addresses by putting a fixed folder before a short name and an extension after it;
 * only GetUIResPaths alters the name first.
 */
#include "src/base/platform/GameUtil.h"

#include "engine/text/AsciiCase.h"

namespace {

std::string Concat(std::string_view a, std::string_view b, std::string_view c) {
    std::string out;
    out.reserve(a.size() + b.size() + c.size());
    out.append(a).append(b).append(c);
    return out;
}
}  // namespace

std::string GameUtil::GetUIResPaths(std::string_view path) {
    constexpr std::string_view kFolder = "UIRes/";
    std::string name(path);
    if (Engine::Text::ContainsIgnoreAsciiCase(name, kFolder)) {
        // The search resumes at the cut, so "UIRes/UIRes/a" becomes "a", but text joined across a
        // cut is not matched again: "UIUIRes/Res/a" ends as "UIRes/a". Matching here is by exact
        // case, so "uires/a" keeps its folder.
        for (size_t at = name.find(kFolder); at != std::string::npos; at = name.find(kFolder, at))
            name.erase(at, kFolder.size());
    }
    return Concat("Assets/Download/UI/UIRes/", name, ".png");
}

std::string GameUtil::GetScenesPath(std::string_view path) {
    return Concat("Assets/Download/Scenes/", path, SceneExtension);
}

std::string GameUtil::GetRoleAnimationPath(std::string_view path) {
    return Concat("Assets/Download/Role/RolePrefab/Player/", path, ".anim");
}

std::string GameUtil::GetSpinePath(std::string_view path) {
    return Concat("Assets/Download/Spine/", path, ".asset");
}

std::string GameUtil::GetUIResPath(std::string_view path) {
    return Concat("Assets/Download/UI/UIimage/Common/", path, ".png");
}
