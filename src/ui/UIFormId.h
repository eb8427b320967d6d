#pragma once
// Form ids the host itself knows (rows of the form table).

#include <cstdint>

namespace Quarn {

struct UIFormId {
    static constexpr int32_t MainLoading = 1;
    static constexpr int32_t UI_MessageBox = 2;
    static constexpr int32_t CommonLoading = 3;
    static constexpr int32_t UI_Joystick = 3;
    static constexpr int32_t UI_Login = 10;
    static constexpr int32_t UI_LogonBG = 100;
    static constexpr int32_t UI_Reg = 101;
    static constexpr int32_t UI_MainDown = 103;
    static constexpr int32_t UI_MainPanel = 104;
    static constexpr int32_t UI_Guide = 144;
    static constexpr int32_t Tip = 200;
};

}  // namespace Quarn
