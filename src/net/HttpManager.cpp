#include "src/net/HttpManager.h"

#include "engine/net/HttpClient.h"
#include "src/base/platform/NetSettings.h"
#include "src/core/ClassObjectPool.h"
#include "src/core/ConstDefine.h"
#include "src/core/FrameworkSlots.h"
#include "src/net/HttpRoutine.h"
#include "src/net/NetSlots.h"

void HttpManager::Init() {
    // Applied before the settings check, so the size limit holds even without a settings table;
    // addresses and retry values then stay as they are.
    Engine::HttpClient::SetMaxResponseBytes(NetSettings::kMaxHttpResponse);
    const auto& settings = Quarn::Framework.ParamsSettings;
    if (!settings) return;
    m_WebAccountUrl = settings->WebAccountUrl;
    m_TestWebAccountUrl = settings->TestWebAccountUrl.empty() ? std::string() : settings->TestWebAccountUrl[0].IP;
    m_IsTest = settings->IsTest;
    const auto grade = Quarn::Framework.CurrDeviceGrade;
    Retry = settings->GetGradeParamData(Quarn::ConstDefine::Http_Retry, grade);
    RetryInterval = settings->GetGradeParamData(Quarn::ConstDefine::Http_RetryInterval, grade);
}

void HttpManager::SendData(const std::string& url, HttpSendDataCallBack callBack, bool isPost, bool,
                           std::shared_ptr<HttpFields> dic) {
    auto& pool = Quarn::Framework.ClassObjects;
    auto routine = pool ? pool->Dequeue<HttpRoutine>() : std::make_shared<HttpRoutine>();
    // A weak reference, so a request under way does not keep the manager alive.
    routine->Owner = weak_from_this();
    routine->SendData(url, std::move(callBack), isPost, false, std::move(dic));
}
