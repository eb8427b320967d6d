#pragma once
// ILongPressButton: a button that runs a callback when it is held down long enough. The UI
// manager's long-click registration (AddButtonLongonClick) finds it on an object; the widget
// library's UIButton is one.

#include "src/base/BaseAction.h"

namespace Quarn {

class ILongPressButton {
public:
    virtual ~ILongPressButton() = default;
    // Marks the button as a long-press one and makes the callback its long-press action.
    virtual void SetCallback(BaseAction<> onLongPressCallback) = 0;
};

}  // namespace Quarn
