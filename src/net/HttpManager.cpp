#include "src/net/HttpManager.h"

#include "engine/net/HttpClient.h"
#include "src/core/ConstDefine.h"
#include "src/core/GameEntry.h"
#include "src/net/HttpRoutine.h"
#include "src/net/NetSettings.h"
#include "src/resources/PoolManager.h"

void HttpManager::Init() {
    Engine::HttpClient::SetMaxResponseBytes(NetSettings::kMaxHttpResponse);
    const auto& settings = Quarn::GameEntry::ParamsSettings;
    if (!settings) return;
    m_WebAccountUrl = settings->WebAccountUrl;
    m_TestWebAccountUrl = settings->TestWebAccountUrl.empty() ? std::string() : settings->TestWebAccountUrl[0].IP;
    m_IsTest = settings->IsTest;
    const auto grade = Quarn::GameEntry::CurrDeviceGrade;
    Retry = settings->GetGradeParamData(Quarn::ConstDefine::Http_Retry, grade);
    RetryInterval = settings->GetGradeParamData(Quarn::ConstDefine::Http_RetryInterval, grade);
}

void HttpManager::SendData(const std::string& url, HttpSendDataCallBack callBack, bool isPost, bool,
                           std::shared_ptr<HttpFields> dic) {
    auto& pool = Quarn::GameEntry::Pool;
    auto routine = pool ? pool->DequeueClassObject<HttpRoutine>() : std::make_shared<HttpRoutine>();
    routine->Owner = weak_from_this();
    routine->SendData(url, std::move(callBack), isPost, false, std::move(dic));
}
