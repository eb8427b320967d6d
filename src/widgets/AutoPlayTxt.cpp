/*
 * Types a text into a label by rebuilding the label's content each frame from the elapsed time.
 * SetText stores the text and the mode, StartPlay fixes the full result in m_totalStr, and
 * OnUpdate lengthens the shown part until the label equals it, when Finish ends the run. SetText
 * has to come before StartPlay, which reads what it stored.
 */
#include "src/widgets/AutoPlayTxt.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/text/Utf.h"

#include <algorithm>

namespace Quarn {

ENGINE_COMPONENT(AutoPlayTxt, ENGINE_FIELD(m_tweenText), ENGINE_FIELD(m_speed), ENGINE_FIELD(verticalScrollbar));

namespace {

// The first n code points of s.
std::string_view Prefix(std::string_view s, long long n) {
    // Steps over whole UTF-8 sequences, so the cut never falls inside a character: for "aéb" and n
    // = 2, pos ends at 3. An n beyond the end gives all of s.
    std::size_t pos = 0;
    for (long long i = 0; i < n && pos < s.size(); ++i) Engine::Text::DecodeUtf8(s, pos);
    return s.substr(0, pos);
}

Engine::Routine ScrollToBottomNextFrame(Engine::Ref<Engine::UI::Scrollbar> bar) {
    co_await Engine::NextFrame{};
    // The bar may have been destroyed during the wait, so the Ref is tested after it.
    if (bar) bar->SetValue(0);
}

Engine::AudioSource* SourceOf(const Engine::Ref<Engine::UI::Text>& label) {
    return label ? label->gameObject()->GetComponent<Engine::AudioSource>() : nullptr;
}

}  // namespace

void AutoPlayTxt::SetText(std::string txt, bool type) {
    playType = type;
    playTxtCache = std::move(txt);
    if (!m_tweenText) return;
    if (!type) {
        TextCache.clear();
        m_tweenText->SetText(playTxtCache);
    } else {
        // Taken now and reused on each typed frame; text put on the label after this call is
        // overwritten when typing starts.
        TextCache = m_tweenText->text();
    }
}

void AutoPlayTxt::StartPlay() {
    if (playType) {
        m_totalStr = TextCache + playTxtCache;
    } else {
        m_totalStr = playTxtCache;
        if (m_tweenText) m_tweenText->SetText(std::string());
    }
    m_timeChange = 0;
    if (m_audio)
        if (Engine::AudioSource* source = SourceOf(m_tweenText)) {
            source->SetClip(m_audio);
            source->SetLoop(true);
            source->SetVolume(0.4f);
            source->Play();
        }
    m_canTween = true;
}

void AutoPlayTxt::ClickToEnd() {
    if (m_tweenText) m_tweenText->SetText(m_totalStr);
}

bool AutoPlayTxt::GetEndState() const {
    return m_tweenText && m_tweenText->text() == m_totalStr;
}

void AutoPlayTxt::OnUpdate() {
    if (!m_canTween) return;
    if (!m_tweenText) {
        m_canTween = false;
        return;
    }
    // Comparing the label itself, not a character count, also ends the run after ClickToEnd and
    // for an empty text.
    if (m_tweenText->text() == m_totalStr) {
        Finish();
        return;
    }
    // The time is advanced after the text is set, so the first frame shows no new characters. At
    // m_speed 10 and 0.25 s elapsed, n is 2.
    const long long n = static_cast<long long>(m_timeChange * m_speed);
    std::string shown = playType ? TextCache : std::string();
    shown += Prefix(playTxtCache, std::max(0LL, n));
    m_tweenText->SetText(std::move(shown));
    m_timeChange += Engine::Time::deltaTime();
    if (verticalScrollbar) StartRoutine(ScrollToBottomNextFrame(verticalScrollbar));
}

// Uses m_tweenText unchecked; OnUpdate, its caller, has already tested it.
void AutoPlayTxt::Finish() {
    m_canTween = false;
    if (!playType) playTxtCache.clear();
    m_tweenText->SetText(m_totalStr);
    m_timeChange = 0;
    if (m_audio)
        if (Engine::AudioSource* source = SourceOf(m_tweenText)) source->Stop();
    Engine::Console::Log("触发“打字机结束！”事件" + m_tweenText->text());
}

}  // namespace Quarn
