#pragma once
// UICheckVersionForm: the form that follows the versioned-bundle update and the preload after it,
// only through framework events (subscribed in OnInit, removed in OnBeforDestroy):
//
//   1201  shows txtTip, txtSize and scrollbar; txtResourceVersion "资源版本号 <server version>"
//   1202  txtTip "正在下载<done>/<count>", fill done / count, txtSize "<MB>M/<MB>M" (two decimals)
//   1203  nothing
//   1204  shows txtTip and scrollbar, hides txtSize; the version line as for 1201
//   1205  txtTip "正在加载资源 <min(FloatParam1, 100), no decimals>%", fill FloatParam1 / 100
//   1206  "预加载完毕" on the console (error level)
//   1207  destroys the form's object
//
// The fill bar clamps to 0..1 (a fill of 1.2 shows full). A payload of 1202 or 1205 that is not a
// BaseParams (scripts raise 1205) is ignored with a console error.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/CommonEvent.h"
#include "src/ui/UIFormBase.h"

#include <any>
#include <memory>

namespace Quarn {

class UICheckVersionForm : public UIFormBase {
public:
    Engine::Ref<Engine::UI::Text> txtTip;
    Engine::Ref<Engine::UI::Text> txtSize;
    Engine::Ref<Engine::UI::Text> txtResourceVersion;
    Engine::Ref<Engine::UI::Image> scrollbar;

    void OnInit(std::any userData) override;
    void OnBeforDestroy() override;

    void OnCheckVersionBeginDownload(const std::any& userData);
    void OnCheckVersionDownloadUpdate(const std::any& userData);
    void OnCheckVersionDownloadComolete(const std::any& userData);
    void OnPreloadBegin(const std::any& userData);
    void OnPreloadUpdate(const std::any& userData);
    void OnPreloadComplete(const std::any& userData);
    void OnCloseCheckVersionUI(const std::any& userData);

private:
    struct Handler {
        uint16_t id;
        CommonEvent::OnActionHandler action;
    };
    std::vector<Handler> m_Handlers;
};
ENGINE_DECLARE_COMPONENT(UICheckVersionForm);

}  // namespace Quarn
