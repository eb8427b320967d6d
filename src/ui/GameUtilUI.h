#pragma once
// The UI helpers of the game utilities (GameUtil.AddChild and GameUtil.MessageBox), here beside
// the UI manager they use.
//
// MessageBox loads "Assets/Download/UI/UIPrefab/FormChinese/MessageBox" (the template of every
// language), places a copy over UI group 3, fills its texts and wires its two buttons; the box
// does not close itself. With no UI manager or no group 3 it logs an error and shows nothing.

#include "engine/core/GameObject.h"
#include "src/base/BaseAction.h"

#include <string>

namespace Quarn {

class GameUtilUI {
public:
    // A copy of tmpl (null when there is none); with a parent it goes under it keeping its local
    // placement and takes the parent object's layer (its own object only).
    static Engine::GameObject* AddChild(Engine::Transform* parent, const Engine::GameObject* tmpl);

    static void MessageBox(const std::string& message, const std::string& btn1, const std::string& btn2,
                           BaseAction<> onCompenent1, BaseAction<> onCompenent2);
};

}  // namespace Quarn
