#pragma once
// HttpForUpdate: the boot scene's one-at-a-time HTTP requests, before the framework's HTTP
// manager exists. A request sent while one runs is dropped (console line, no callback).
//
// A GET sends the address as it stands; a POST sends one form field "json" holding the caller's
// fields followed by "deviceIdentifier", "deviceModel", "sign" and "t" (the MD5 of
// "<t>:<device id>" and the server time; t is 0, with a console error, while there is no data
// manager), or the empty text without fields. Every attempt, GET or POST, has a total time-out of
// Timeout seconds.
//
// A failed attempt is released and retried up to Retry times: the first retry at once, each later
// one after RetryInterval seconds of game time; once they are used up the failure is reported
// after one more pause. IsBusy clears just before the callback, so the callback may send the next
// request: each request is its own record (address, fields, retry count, result), and the end
// step of one never touches another.

#include "engine/content/ComponentDeclare.h"
#include "src/net/HttpCallBackArgs.h"
#include "src/net/HttpFields.h"
#include "src/net/HttpSendDataCallBack.h"

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

class HttpForUpdate final : public Engine::Component {
public:
    int32_t Retry = 5;
    int32_t RetryInterval = 2;  // seconds
    int32_t Timeout = 5;        // seconds

    bool IsBusy() const { return m_IsBusy; }
    // The running request makes no further retry: its attempt in flight may still succeed, and
    // its next failure is reported without another try. The next request retries as usual.
    void StopRetries();

    void SendData(const std::string& url, HttpSendDataCallBack callBack, bool isPost, bool isGetData,
                  std::shared_ptr<HttpFields> fields);
    void SendHttpData(const std::string& url, HttpSendDataCallBack callBack, bool isPost,
                      std::shared_ptr<HttpFields> fields) {
        SendData(url, std::move(callBack), isPost, false, std::move(fields));
    }

    // The form body of one POST attempt (adds the four client fields to the dictionary).
    static std::string BuildPostBody(const std::string& url, HttpFields* fields);

    struct Request;

private:
    Engine::Routine Run(std::shared_ptr<Request> request);

    bool m_IsBusy = false;
    std::weak_ptr<Request> m_Running;
};
ENGINE_DECLARE_COMPONENT(HttpForUpdate);
