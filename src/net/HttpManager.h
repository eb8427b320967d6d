#pragma once
// HttpManager (GameEntry::Http): sends HTTP requests for the scripts, the sign-in screen and the
// bundle loaders. Every request runs in its own pooled HttpRoutine (see there for the form post,
// the retries and the time-outs). Moving to another API host after a final failure is the
// caller's business (RemoteAddress::SetNextDomain).
//
// Init reads the account addresses and, for the current device grade, "Http_Retry" and
// "Http_RetryInterval" from the settings table, and applies the build's largest response size.

#include "src/core/ManagerBase.h"
#include "src/net/HttpFields.h"
#include "src/net/HttpSendDataCallBack.h"

#include <cstdint>
#include <memory>
#include <string>

class HttpManager : public Quarn::ManagerBase, public std::enable_shared_from_this<HttpManager> {
public:
    int32_t Retry = 0;
    int32_t RetryInterval = 0;

    void Init() override;
    void OnUpdate() {}
    void Dispose() {}

    // isGetData is accepted and ignored: every successful request fills Data.
    void SendData(const std::string& url, HttpSendDataCallBack callBack, bool isPost, bool isGetData,
                  std::shared_ptr<HttpFields> dic);
    void SendData(const std::string& url, HttpSendDataCallBack callBack, bool isPost = false) {
        SendData(url, std::move(callBack), isPost, false, nullptr);
    }

    // The test address when the settings table's test flag is set, else the live one.
    const std::string& RealWebAccountUrl() const { return m_IsTest ? m_TestWebAccountUrl : m_WebAccountUrl; }

private:
    std::string m_WebAccountUrl;
    std::string m_TestWebAccountUrl;
    bool m_IsTest = false;
};
