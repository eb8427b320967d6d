#pragma once
// WidgetSlots: what widgets read of the entry component without knowing it. The entry component
// fills them at its creation (GameEntry.isTestVersion is this very value); tests that need
// another value set it and put it back with `Widgets = {};`.

namespace Quarn {

struct WidgetSlots {
    bool isTestVersion = true;
};

inline WidgetSlots Widgets;

}  // namespace Quarn
