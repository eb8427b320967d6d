#pragma once
// Content addresses shared with the editor tools that build the sheet and skeleton indexes. The
// host reads atlas_create_json, atlas_create_jpg_json and spine_create_json (the start-up
// loading phase); the rest are for the tools and the scripts.

namespace Quarn {

class EditorGlobalConfig {
public:
    static constexpr const char* atlas_read_dir = "Assets/Download/UI/UIRes/SpriteAtlas/";
    static constexpr const char* atlas_create_json = "Assets/Download/UI/Json/TpSheet.json";
    static constexpr const char* Lose_File_json = "Assets/Download/UI/Json/LoseFile.json";
    static constexpr const char* Lose_Folder_json = "Assets/Download/UI/Json/LoseFolder.json";
    static constexpr const char* atlas_read_jpg_dir = "Assets/Download/UI/UIRes/SpriteAtlas/";
    static constexpr const char* atlas_create_jpg_json = "Assets/Download/UI/Json/TpJpgSheet.json";
    static constexpr const char* spine_read_dir = "Assets/Download/Spine/";
    static constexpr const char* spine_read_dir2 = "Assets/Download/UI/ItemPre/";
    static constexpr const char* spine_create_json = "Assets/Download/UI/Json/Spine.json";
    static constexpr const char* effectPre_read_dir = "Assets/Download/30003/";
    static constexpr const char* effectPre_create_json = "Assets/Download/UI/Json/30003.json";
};

}  // namespace Quarn
