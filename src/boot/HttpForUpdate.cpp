/*
 * Runs one request at a time as a routine that sends, waits, and either reports the result or
 * loops for another attempt. SendData puts everything the routine needs into a shared Request,
 * while m_Running refers to it weakly so that StopRetries can reach it without keeping it alive.
 * The signed POST body is built anew for each attempt.
 */
#include "src/boot/HttpForUpdate.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/net/HttpClient.h"
#include "src/base/codec/EncryptUtil.h"
#include "src/base/platform/DeviceUtil.h"
#include "src/core/DataManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/net/FormEncoding.h"

ENGINE_COMPONENT(HttpForUpdate, ENGINE_FIELD(Retry), ENGINE_FIELD(RetryInterval), ENGINE_FIELD(Timeout));

struct HttpForUpdate::Request {
    std::string url;
    HttpSendDataCallBack callBack;
    bool isPost = false;
    bool isGetData = false;
    std::shared_ptr<HttpFields> fields;
    int32_t currRetry = 0;
    bool stopRetries = false;
    std::shared_ptr<HttpCallBackArgs> args = std::make_shared<HttpCallBackArgs>();
    std::shared_ptr<Engine::HttpRequest> attempt;

    // Releases an attempt still held when the record goes away, for example when the routine is
    // dropped in mid-wait.
    ~Request() {
        if (attempt) attempt->Release();
    }
};

namespace {

int64_t ServerTime() {
    if (auto& data = Quarn::Framework.Data) return data->SysDataManager->CurrServerTime();
    Engine::Console::Error("HttpForUpdate: no data manager yet; the POST is signed with t = 0");
    return 0;
}

}  // namespace

void HttpForUpdate::SendData(const std::string& url, HttpSendDataCallBack callBack, bool isPost, bool isGetData,
                             std::shared_ptr<HttpFields> fields) {
    if (m_IsBusy) {
        Engine::Console::Log("http正在繁忙：True");
        return;
    }
    auto request = std::make_shared<Request>();
    request->url = url;
    request->callBack = std::move(callBack);
    request->isPost = isPost;
    request->isGetData = isGetData;
    request->fields = std::move(fields);
    m_IsBusy = true;
    m_Running = request;
    Engine::StartRoutine(this, Run(std::move(request)));
}

// Only sets a flag, which Run reads after a failure; a pause already begun still runs to its end.
void HttpForUpdate::StopRetries() {
    if (auto running = m_Running.lock()) running->stopRetries = true;
}

// Writes into the caller's own dictionary, so the four client fields remain there after the call.
std::string HttpForUpdate::BuildPostBody(const std::string& url, HttpFields* fields) {
    if (!fields) return "json=";
    const std::string deviceId = DeviceUtil::DeviceIdentifier();
    const int64_t t = ServerTime();
    fields->Set("deviceIdentifier", deviceId);
    fields->Set("deviceModel", DeviceUtil::DeviceModel());
    // Uses the same t and deviceId values that are sent as fields, so the hash matches them: t =
    // 1000 and id "abc" give the MD5 of "1000:abc".
    fields->Set("sign", EncryptUtil::Md5(std::to_string(t) + ":" + deviceId).value_or(""));
    fields->Set("t", t);
    Engine::Console::Log("PostUrl{}", url);
    // Escaped because an & or = inside the JSON would otherwise be read as form syntax.
    return "json=" + FormEncoding::Escape(fields->ToJson());
}

Engine::Routine HttpForUpdate::Run(std::shared_ptr<Request> r) {
    for (;;) {
        Engine::HttpRequestOptions o;
        o.url = r->url;
        // Seconds to milliseconds, 5 becoming 5000; zero or a negative Timeout passes 0.
        o.totalTimeoutMs = Timeout > 0 ? static_cast<long>(Timeout) * 1000 : 0;
        if (r->isPost) {
            o.method = Engine::HttpRequestOptions::Method::Post;
            o.body = BuildPostBody(r->url, r->fields.get());
        }
        r->attempt = Engine::HttpClient::Send(std::move(o), nullptr);
        auto attempt = r->attempt;
        auto done = [attempt] { return attempt->IsDone(); };
        co_await Engine::WaitUntil(done);

        if (attempt->Succeeded()) {
            m_IsBusy = false;
            r->args->HasError = false;
            r->args->Value = attempt->Text();
            r->args->Data = attempt->Bytes();
            attempt->Release();
            if (r->callBack) r->callBack(r->args);
            co_return;
        }

        Engine::Console::Log("Http请求失败");
        const std::string error = attempt->Error();
        attempt->Release();
        // Cleared so that the destructor does not release this attempt again.
        r->attempt.reset();
        // With Retry 5 and RetryInterval 2, failure 1 resends at once, failures 2 to 5 each wait 2
        // s and resend, and failure 6 waits 2 s and is reported: six attempts, 10 s of pauses.
        if (r->currRetry > 0 && !r->stopRetries) co_await Engine::WaitForSeconds{static_cast<float>(RetryInterval)};
        ++r->currRetry;
        // The flag is tested again because StopRetries may have been called during the pause.
        if (r->currRetry <= Retry && !r->stopRetries) {
            Engine::Console::Log("请求失败，第{}次重新请求！", r->currRetry);
            continue;
        }
        m_IsBusy = false;
        r->args->HasError = true;
        r->args->Value = error;
        if (r->callBack) r->callBack(r->args);
        co_return;
    }
}
