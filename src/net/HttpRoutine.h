#pragma once
// HttpRoutine: one HTTP request with its retries, taken from the class-object pool and returned
// to it when the request ends. A GET sends the address as it stands; a POST sends one form field
// "json" holding the caller's fields followed by "deviceIdentifier", "deviceModel", "sign" and
// "t" (the MD5 of "<t>:<device id>" and the current server time, both computed anew for every
// attempt), or the empty text without fields.
//
// A failed attempt (a network error or an error status alike) is retried up to the manager's
// Retry times: the first retry at once, each later one after RetryInterval seconds of game time;
// once they are used up the failure is reported after one more pause. Every attempt has a connect
// time-out of 10 s and is aborted when it receives under 1 byte/s for 30 s. Only http and https
// addresses are fetched.
//
// The callback gets the routine's own result record once, on the main thread. The end step runs
// after it, also when it raises: the fields go back to the pool, Data is cleared, and the routine
// goes back to the pool.

#include "src/net/HttpCallBackArgs.h"
#include "src/net/HttpFields.h"
#include "src/net/HttpSendDataCallBack.h"

#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace Engine {
class HttpRequest;
}

class HttpManager;

class HttpRoutine : public std::enable_shared_from_this<HttpRoutine> {
public:
    HttpSendDataCallBack m_CallBack;
    std::shared_ptr<HttpCallBackArgs> m_CallBackArgs = std::make_shared<HttpCallBackArgs>();
    bool IsBusy = false;
    int32_t m_CurrRetry = 0;
    std::string m_Url;
    bool m_IsGetData = false;
    bool m_IsPost = false;
    std::shared_ptr<HttpFields> m_Dic;

    // The manager whose Retry and RetryInterval apply (GameEntry::Http when none is set).
    std::weak_ptr<HttpManager> Owner;

    void SendData(const std::string& url, HttpSendDataCallBack callBack, bool isPost, bool isGetData,
                  std::shared_ptr<HttpFields> dic);

    // The form body of one POST attempt (adds the four client fields to the dictionary).
    std::string BuildPostBody();

private:
    Engine::Routine Run(std::shared_ptr<HttpRoutine> self);
    std::shared_ptr<Engine::HttpRequest> StartAttempt();
    void EndStep();

    std::shared_ptr<Engine::HttpRequest> m_Request;
};
