#include "src/net/HttpRoutine.h"

#include "engine/core/Console.h"
#include "engine/net/HttpClient.h"
#include "src/base/codec/EncryptUtil.h"
#include "src/base/platform/DeviceUtil.h"
#include "src/core/ClassObjectPool.h"
#include "src/core/DataManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/net/FormEncoding.h"
#include "src/net/HttpManager.h"
#include "src/net/NetSlots.h"

namespace {

int64_t CurrServerTime() {
    if (auto& data = Quarn::Framework.Data) return data->SysDataManager->CurrServerTime();
    return 0;
}

// Calls its function on scope exit, exceptions included. EndStep is private, so Run passes it in
// through a lambda that has member access.
struct EndGuard {
    HttpRoutine* routine;
    void (*fn)(HttpRoutine*);
    ~EndGuard() { fn(routine); }
};

}  // namespace

void HttpRoutine::SendData(const std::string& url, HttpSendDataCallBack callBack, bool isPost, bool isGetData,
                           std::shared_ptr<HttpFields> dic) {
    // A call while busy is dropped and its callback never runs.
    if (IsBusy) {
        Engine::Console::Log("http正在繁忙：{}", IsBusy ? "True" : "False");
        return;
    }
    m_Url = url;
    m_CallBack = std::move(callBack);
    m_IsPost = isPost;
    m_IsGetData = isGetData;
    m_Dic = std::move(dic);
    IsBusy = true;
    Engine::StartRoutine(nullptr, Run(shared_from_this()));
}

std::string HttpRoutine::BuildPostBody() {
    if (!m_Dic) return "json=";
    const std::string deviceId = DeviceUtil::DeviceIdentifier();
    const int64_t t = CurrServerTime();
    // Set overwrites, so a retry refreshes these four fields instead of adding them twice, and a
    // caller's field of the same name is replaced. The sign and "t" must use the same time value.
    m_Dic->Set("deviceIdentifier", deviceId);
    m_Dic->Set("deviceModel", DeviceUtil::DeviceModel());
    m_Dic->Set("sign", EncryptUtil::Md5(std::to_string(t) + ":" + deviceId).value_or(""));
    m_Dic->Set("t", t);
    std::string json = m_Dic->ToJson();
    Engine::Console::Log("PostUrl{}", m_Url);
    // Escaped because a raw & or + in the JSON would change the form field.
    return "json=" + FormEncoding::Escape(json);
}

std::shared_ptr<Engine::HttpRequest> HttpRoutine::StartAttempt() {
    Engine::HttpRequestOptions o;
    o.url = m_Url;
    if (m_IsPost) {
        o.method = Engine::HttpRequestOptions::Method::Post;
        o.body = BuildPostBody();
    }
    return Engine::HttpClient::Send(std::move(o), nullptr);
}

Engine::Routine HttpRoutine::Run(std::shared_ptr<HttpRoutine> self) {
    (void)self;  // keeps the routine alive while it runs, also once it is back in the pool
    for (;;) {
        m_Request = StartAttempt();
        auto request = m_Request;
        auto done = [request] { return request->IsDone(); };
        co_await Engine::WaitUntil(done);

        if (request->Succeeded()) {
            IsBusy = false;
            EndGuard guard{this, [](HttpRoutine* r) { r->EndStep(); }};
            if (m_CallBack) {
                m_CallBackArgs->HasError = false;
                m_CallBackArgs->Value = request->Text();
                m_CallBackArgs->Data = request->Bytes();
                m_CallBack(m_CallBackArgs);
            }
            co_return;
        }

        const std::string error = request->Error();
        request->Release();
        auto manager = Owner.lock();
        if (!manager) manager = Quarn::Net.Http;
        const int32_t retry = manager ? manager->Retry : 0;
        const float interval = manager ? static_cast<float>(manager->RetryInterval) : 0.0f;
        // m_CurrRetry counts the failures so far. With Retry 2 there are three attempts: the first
        // failure leads straight to the second, the next pauses before the third, and the last
        // pauses, reaches 3 and is reported. With Retry 0 the first failure is reported without a
        // pause.
        if (m_CurrRetry > 0) co_await Engine::WaitForSeconds{interval};
        ++m_CurrRetry;
        if (retry >= m_CurrRetry) {
            Engine::Console::Log("请求失败，第{}次重新请求！", m_CurrRetry);
            continue;
        }
        IsBusy = false;
        EndGuard guard{this, [](HttpRoutine* r) { r->EndStep(); }};
        if (m_CallBack) {
            m_CallBackArgs->HasError = true;
            m_CallBackArgs->Value = error;
            m_CallBack(m_CallBackArgs);
        }
        co_return;
    }
}

void HttpRoutine::EndStep() {
    m_CurrRetry = 0;
    m_Url.clear();
    auto& pool = Quarn::Framework.ClassObjects;
    if (m_Dic) {
        m_Dic->Clear();
        if (pool) pool->Enqueue(std::move(m_Dic));
        m_Dic.reset();
    }
    m_CallBackArgs->Data.clear();
    m_CallBackArgs->Data.shrink_to_fit();
    if (m_Request) m_Request->Release();
    m_Request.reset();
    m_CallBack = nullptr;
    // Last, since the pool may hand the object out again once it has it.
    if (pool) pool->Enqueue(shared_from_this());
}
