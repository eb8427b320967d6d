#pragma once
// QuarnText: a text element that shows the main text table's text of m_Localization when it
// starts (after the text's own start). Id 0, no localisation manager, a missing or empty text,
// or a text with placeholders it cannot fill (logged) keep the text the template set. With
// useNoWrapSpace every space U+0020 becomes a no-break space U+00A0, so the line never breaks
// inside the text.

#include "engine/content/ComponentDeclare.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace Quarn {

class QuarnText : public Engine::UI::Text {
public:
    void Start() override;

    int32_t m_Localization = 0;
    bool useNoWrapSpace = false;
};

ENGINE_DECLARE_COMPONENT(QuarnText);

}  // namespace Quarn
