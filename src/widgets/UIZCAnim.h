#pragma once
// UIZCAnim: presents a character: lines sweep across the screen, the character's picture and
// name slide in, backgrounds switch, and at the end the component hides its own object. Scripts
// start it with ShowAnim(picture path, name).
//
// Ten records (AnimInfo) describe the moves. At creation the component reads the size of the UI
// root ("UI/UIRoot"; without one it logs an error and takes 1080 x 1920) and fills in the start
// and end of each record that has a rectangle: the vertical lines run from height/2 + 275 to
// -275 - height/2; HLineAnim and HLineAnim3 from -width to 0, HLineAnim2 from 0 to width,
// HLineAnim4 from -width to width; the picture and the name slide in from 200 and 120 units left
// of where they stand. A record without a rectangle keeps the template's positions.
//
// ShowAnim: show the object, load the picture into roleImage (not at its native size) and set
// the name, put the picture and the name at their starts, hide logoBG and roleBG and show
// whiteBG, then play all ten records at once, each placed in time by its delayTime:
// VLineAnim's end shows logoBG and roleBG, HLineAnim3's hides them and whiteBG, VLineAnim4's
// hides the object (moves still running go on with it hidden).
//
// PlayAnim(record, callback) plays one record: it stops the record's delay and move from before,
// waits delayTime, puts the rectangle at startPos and moves it to endPos over duration with
// easeType, then runs the callback. The record keeps its delay and move, so the next show stops
// them first: a show started mid-sweep starts every record over. A record without a rectangle
// waits delayTime + duration and then runs the callback, so the backgrounds still switch and the
// object still hides. The record must be one of this component's own; another is refused with
// an error. The callback is a script callback: an error in it is logged with the object's name.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/base/BaseAction.h"
#include "src/widgets/UIAnimBase.h"

#include <string>

namespace Quarn {

class UIZCAnim : public UIAnimBase {
public:
    struct AnimInfo {
        Engine::Ref<Engine::RectTransform> rect;
        float delayTime = 0;
        float duration = 0;
        Engine::Vector2 startPos;
        Engine::Vector2 endPos;
        int32_t easeType = 0;
        std::shared_ptr<Engine::Tweening::Tween> t;
        std::shared_ptr<Engine::Tweening::Tween> t2;
    };

    AnimInfo HLineAnim, HLineAnim2, HLineAnim3, HLineAnim4;
    AnimInfo VLineAnim, VLineAnim2, VLineAnim3, VLineAnim4;
    AnimInfo roleAnim;
    AnimInfo nameAnim;
    Engine::Ref<Engine::UI::Image> roleImage;
    Engine::Ref<Engine::UI::Text> roleNameText;
    Engine::Ref<Engine::GameObject> logoBG;
    Engine::Ref<Engine::GameObject> roleBG;
    Engine::Ref<Engine::GameObject> whiteBG;
    float height = 0;
    float width = 0;

    void ShowAnim(const std::string& imgPath, const std::string& roleName);
    void PlayAnim(AnimInfo& animInfo, BaseAction<> callback);

protected:
    void Awake() override;

private:
    bool Owns(const AnimInfo& info) const;
    void Play(AnimInfo& info, std::function<void()> then);
};
ENGINE_DECLARE_RECORD(UIZCAnim::AnimInfo);
ENGINE_DECLARE_COMPONENT(UIZCAnim);

}  // namespace Quarn
