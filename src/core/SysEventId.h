#pragma once
// Ids of the framework events on CommonEvent. They are part of the script interface.

#include <cstdint>

namespace Quarn {

class SysEventId {
public:
    static constexpr uint16_t PlayerAction = 0;
    static constexpr uint16_t LoadDataTableComplete = 1001;
    static constexpr uint16_t LoadOneDataTableComplete = 1002;
    static constexpr uint16_t LoadLuaDataTableComplete = 1003;
    static constexpr uint16_t LoadingProgressChange = 1101;
    static constexpr uint16_t LoadAnimOver = 1110;
    static constexpr uint16_t FingerSlide = 1111;
    static constexpr uint16_t FingerFail = 1112;
    static constexpr uint16_t CheckVersionBeginDownload = 1201;
    static constexpr uint16_t CheckVersionDownloadUpdate = 1202;
    static constexpr uint16_t CheckVersionDownloadComplete = 1203;
    static constexpr uint16_t PreloadBegin = 1204;
    static constexpr uint16_t PreloadUpdate = 1205;
    static constexpr uint16_t PreloadComplete = 1206;
    static constexpr uint16_t CloseCheckVersionUI = 1207;
    static constexpr uint16_t LuaFullGc = 1208;
    // The versioned-bundle update gave files up (ResourceManager.h says what it carries).
    static constexpr uint16_t CheckVersionDownloadFail = 1209;
    static constexpr uint16_t DestotySocketType = 1300;
};

}  // namespace Quarn
