#pragma once
// AutoPlayTxt: types a text out character by character (code points), m_speed characters a
// second on the frame time, with a looping typing sound (m_audio at volume 0.4, on the audio
// source of the label's object, when both are there), and keeps verticalScrollbar at the bottom
// (value 0, a frame after each typed frame).
//
// SetText(txt, false) shows txt at once; StartPlay then clears the label and types txt.
// SetText(txt, true) keeps the label's text in front and StartPlay types only txt after it.
// ClickToEnd shows the whole text at once; the next frame finishes: the sound stops and
// "触发“打字机结束！”事件" and the label's text are logged. (Before any StartPlay the whole text is
// empty, so ClickToEnd then clears the label.) GetEndState: whether the whole text is shown.

#include "engine/audio/AudioClip.h"
#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace Quarn {

class AutoPlayTxt : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> m_tweenText;
    float m_speed = 1;
    std::shared_ptr<Engine::AudioClip> m_audio;
    Engine::Ref<Engine::UI::Scrollbar> verticalScrollbar;

    void SetText(std::string txt, bool type);
    void StartPlay();
    void ClickToEnd();
    bool GetEndState() const;
    // The per-frame step (scripts may call it as Update).
    void OnUpdate();

protected:
    void Update() override { OnUpdate(); }

private:
    void Finish();

    bool m_canTween = false;
    std::string m_totalStr;
    float m_timeChange = 0;
    std::string playTxtCache;
    std::string TextCache;
    bool playType = false;
};
ENGINE_DECLARE_COMPONENT(AutoPlayTxt);

}  // namespace Quarn
