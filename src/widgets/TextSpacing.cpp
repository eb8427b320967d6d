/*
 * Walks the label's text and its quads in step, one line at a time: a line first collects the
 * places of its drawn characters, then shifts their quads. Two cursors, the byte position in the
 * text and the quad index, carry over between lines, so the mesh must hold its quads in text
 * order.
 */
#include "src/widgets/TextSpacing.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/text/NumberParse.h"
#include "engine/text/Utf.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>

namespace Quarn {

ENGINE_COMPONENT(TextSpacing, ENGINE_FIELD(_textSpacing));

void TextSpacing::ModifyMesh(Engine::UI::VertexHelper& vh) {
    if (!IsActive() || vh.currentVertCount() == 0) return;
    auto* label = GetComponent<Engine::UI::Text>();
    if (!label) {
        Engine::Console::Error("Missing Text component");
        return;
    }
    const int quads = vh.currentVertCount() / 4;
    const int column = static_cast<int>(label->alignment()) % 3;  // 0 left, 1 centre, 2 right
    const std::string& text = label->text();

    Engine::UI::UIVertex v;
    int quad = 0;
    std::size_t pos = 0;
    while (pos <= text.size() && quad < quads) {
        // One line: the places of its drawn characters.
        m_Places.clear();
        int place = 0;
        while (pos < text.size()) {
            // Decoding moves pos past the character, so a newline is already consumed when the
            // line ends.
            const char32_t cp = Engine::Text::DecodeUtf8(text, pos);
            if (cp == U'\n') break;
            if (!Engine::Text::IsWhiteSpace(cp)) m_Places.push_back(static_cast<float>(place));
            ++place;
        }
        const Line line(quad * 6, static_cast<int32_t>(m_Places.size()));
        // Quads the mesh does not have (a truncated label) are skipped.
        const int shown = std::min(line.VertexCount() / 6, quads - quad);
        // An empty or all-space line has no places, so front() must not be reached for it.
        if (shown > 0) {
            const float first = m_Places.front() * _textSpacing;
            const float last = m_Places[static_cast<std::size_t>(shown - 1)] * _textSpacing;
            // With spacing 2, "a bc" has places 0, 2, 3 and shifts 0, 4, 6; centring then takes
            // off 3, right alignment 6.
            const float correction = column == 1 ? -(first + last) / 2 : column == 2 ? -last : 0.0f;
            for (int k = 0; k < shown; ++k) {
                const float dx = m_Places[static_cast<std::size_t>(k)] * _textSpacing + correction;
                for (int c = 0; c < 4; ++c) {
                    const int i = (quad + k) * 4 + c;
                    vh.PopulateUIVertex(v, i);
                    v.position.x += dx;
                    vh.SetUIVertex(v, i);
                }
            }
        }
        quad += shown;
        if (pos >= text.size()) break;
    }
}

}  // namespace Quarn
