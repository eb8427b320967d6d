#pragma once
// Content addresses built from short names.
//
//   GameUtil::GetUIResPaths("UIRes/Icon/a")  -> "Assets/Download/UI/UIRes/Icon/a.png"
//   GameUtil::GetScenesPath("Scene_Launch")  -> "Assets/Download/Scenes/Scene_Launch.scene"

#include <string>
#include <string_view>

class GameUtil {
public:
    // "Assets/Download/UI/UIRes/{0}.png"; when path names the folder "UIRes/" (any case), every
    // exact "UIRes/" is removed first.
    static std::string GetUIResPaths(std::string_view path);
    static std::string GetScenesPath(std::string_view path);  // ".scene" files
    static std::string GetRoleAnimationPath(
        std::string_view path);                              // "Assets/Download/Role/RolePrefab/Player/{0}.anim"
    static std::string GetSpinePath(std::string_view path);  // "Assets/Download/Spine/{0}.asset"
    static std::string GetUIResPath(std::string_view path);  // "Assets/Download/UI/UIimage/Common/{0}.png"

    static constexpr std::string_view SceneExtension = ".scene";
};
