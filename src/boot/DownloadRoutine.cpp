#include "src/boot/DownloadRoutine.h"

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/core/Time.h"
#include "engine/store/Preferences.h"
#include "engine/text/AsciiCase.h"
#include "src/base/codec/HashText.h"
#include "src/core/DataManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/data/versions/BundleName.h"
#include "src/resources/AddressableManager.h"
#include "src/resources/ResourceSlots.h"

#include <charconv>
#include <limits>
#include <optional>
#include <system_error>

namespace Quarn {

namespace {

std::filesystem::path LocalRoot() {
    const auto& resource = Resources.Resource;
    if (resource && !resource->LocalFilePath.empty()) return resource->LocalFilePath;
    return Engine::Application::persistentDataPath();
}

std::string SourceUrl() {
    const auto& data = Framework.Data;
    if (!data || !data->SysDataManager || !data->SysDataManager->CurrChannelConfig) return {};
    return data->SysDataManager->CurrChannelConfig->RealSourceUrl();
}

void RemoveQuietly(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::remove(p, ec);
}

std::optional<uint64_t> ParseDecimal(std::string_view text) {
    uint64_t value = 0;
    const auto* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || at == text.data()) return std::nullopt;
    text.remove_prefix(static_cast<size_t>(at - text.data()));
    return text.empty() ? std::optional<uint64_t>(value) : std::nullopt;
}

// The first byte of "bytes <first>-<last>/<length>".
std::optional<uint64_t> RangeStart(const Engine::HttpResponseHead& head) {
    const auto field = head.Field("Content-Range");
    if (!field) return std::nullopt;
    std::string_view v = *field;
    constexpr std::string_view unit = "bytes ";
    if (v.size() <= unit.size() || !Engine::Text::EqualsIgnoreAsciiCase(v.substr(0, unit.size()), unit))
        return std::nullopt;
    v.remove_prefix(unit.size());
    const auto dash = v.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    return ParseDecimal(v.substr(0, dash));
}

template <class Action, class... A>
void Notify(const Action& action, const std::string& what, const std::string& name, A&&... args) {
    if (!action) return;
    Engine::GuardScript([&] { return "DownloadRoutine: the " + what + " of the download of \"" + name + "\""; },
                        [&] { action(std::forward<A>(args)...); });
}

}  // namespace

void DownloadRoutine::BeginDownload(const std::string& name, const AssetBundleInfoEntity& entry, UpdateAction onUpdate,
                                    CompleteAction onComplete, CompleteAction onFailed) {
    Reset();
    m_CurrFileUrl = name;
    m_CurrAssetBundleInfo = entry;
    m_OnUpdate = std::move(onUpdate);
    m_OnComplete = std::move(onComplete);
    m_OnFailed = std::move(onFailed);
    m_CurrRetry = 0;
    m_PrevRetryTime = 0;
    m_RetryPending = false;
    m_GiveUpPending = false;
    m_RestartFromZero = false;
    m_DownloadLocalFilePath.clear();
    m_FinalPath.clear();

    std::string why;
    const auto root = LocalRoot();
    if (BundleName::IsValid(name, &why)) {
        if (auto path = BundleName::Resolve(root, name))
            m_FinalPath = *path;
        else
            why = "it resolves outside " + root.string();
    }
    if (!why.empty()) {
        Engine::Console::Error("DownloadRoutine: the bundle name \"{}\" is refused: {}", name, why);
        m_GiveUpPending = true;
        return;
    }
    m_DownloadLocalFilePath = m_FinalPath.string() + ".temp";
    if (std::error_code ec; std::filesystem::exists(m_FinalPath, ec)) RemoveQuietly(m_FinalPath);
    DownloadInner();
}

void DownloadRoutine::DownloadInner() {
    uint64_t beginPos = 0;
    std::error_code ec;
    const std::filesystem::path temp = m_DownloadLocalFilePath;
    if (std::filesystem::exists(temp, ec)) {
        Engine::Console::Error("验证MD5 如果以前残留文件的MD5和CDN的不一致 则删除本地临时文件 重新下载");
        const std::string& name = m_CurrFileUrl;
        if (Engine::Preferences::HasKey(name) &&
            Engine::Text::EqualsIgnoreAsciiCase(Engine::Preferences::GetString(name), m_CurrAssetBundleInfo.MD5)) {
            Engine::Console::Error("一致 继续下载");
            const auto length = std::filesystem::file_size(temp, ec);
            // A temporary file as long as the entry (or longer) cannot be continued.
            if (!ec && length < m_CurrAssetBundleInfo.Size) beginPos = length;
        } else if (Engine::Preferences::HasKey(name)) {
            Engine::Console::Error("如果不一致 则删除本地临时文件 重新下载");
        } else {
            Engine::Console::Error("本地没有MD5记录 重新下载");
        }
        if (beginPos == 0) RemoveQuietly(temp);
    }
    std::string why;
    if (!StartRequest(beginPos, why)) FailAttempt(why, false);
}

bool DownloadRoutine::StartRequest(uint64_t beginPos, std::string& why) {
    const std::filesystem::path temp = m_DownloadLocalFilePath;
    m_FileStream = std::make_unique<Engine::FileWriter>();
    if (beginPos == 0) {
        std::error_code ec;
        std::filesystem::create_directories(temp.parent_path(), ec);
        if (!m_FileStream->Open(temp)) {
            why = "cannot write " + temp.string() + ": " + m_FileStream->Error();
            return false;
        }
        Engine::Preferences::SetString(m_CurrFileUrl, m_CurrAssetBundleInfo.MD5);
    } else if (!m_FileStream->OpenForAppend(temp)) {
        why = "cannot write " + temp.string() + ": " + m_FileStream->Error();
        return false;
    }
    m_BeginPos = beginPos;
    m_EndSeen = false;
    m_Placed = false;
    m_PlaceWhy.clear();
    m_Written = 0;
    m_CurrWaitFlushSize = 0;
    m_Answer = Answer::Unread;
    m_RejectWhy.clear();

    m_DownloadHandler = std::make_shared<DownloadHandler>();
    std::weak_ptr<DownloadRoutine> weak = weak_from_this();
    m_DownloadHandler->OnReceiveDataAction = [weak](std::span<const uint8_t> data) {
        auto self = weak.lock();
        return self && self->Sava(data);
    };
    Engine::HttpRequestOptions o;
    o.url = SourceUrl() + m_CurrFileUrl;
    if (beginPos > 0) o.rangeFrom = static_cast<int64_t>(beginPos);
    o.maxResponseBytes = std::numeric_limits<int64_t>::max();  // Sava holds the body to the entry's Size
    m_DownloadHandler->Attach(o);
    o.onEnd = [weak](Engine::HttpRequest&) {
        if (auto self = weak.lock()) self->OnTransferEnd();
    };
    m_WebRequest = Engine::HttpClient::Send(std::move(o), nullptr);
    return true;
}

bool DownloadRoutine::ReadAnswer() {
    const auto& head = m_WebRequest->Head();
    const int status = head.StatusCode();
    const auto start = RangeStart(head);
    m_Answer = Answer::Rejected;
    if (status >= 400) {
        m_RejectWhy = Engine::HttpResponseHead::StatusText(status, head.Reason());
        if (m_BeginPos > 0 && status == 416) m_RestartFromZero = true;
        return false;
    }
    if (status == 200 && m_BeginPos > 0) {
        // The range was ignored: the body is the whole file.
        Engine::Console::Warning("DownloadRoutine: {} answered 200 to a range from {}: written again from byte 0",
                                 m_WebRequest->Url(), m_BeginPos);
        m_FileStream = std::make_unique<Engine::FileWriter>();
        if (!m_FileStream->Open(m_DownloadLocalFilePath)) {
            m_RejectWhy = "cannot write " + m_DownloadLocalFilePath + ": " + m_FileStream->Error();
            return false;
        }
        m_BeginPos = 0;
    } else if (status == 206) {
        if (!start || *start != m_BeginPos) {
            m_RejectWhy = "the partial answer does not start at byte " + std::to_string(m_BeginPos) +
                          " (Content-Range " + head.Field("Content-Range").value_or("missing") + ")";
            m_RestartFromZero = true;
            return false;
        }
    } else if (status != 200) {
        m_RejectWhy = Engine::HttpResponseHead::StatusText(status, head.Reason());
        return false;
    }
    m_Answer = Answer::Accepted;
    return true;
}

bool DownloadRoutine::Sava(std::span<const uint8_t> data) {
    if (m_Answer == Answer::Unread && !ReadAnswer()) return false;
    if (m_Answer != Answer::Accepted || !m_FileStream) return false;
    if (m_BeginPos + m_Written + data.size() > m_CurrAssetBundleInfo.Size) {
        m_RejectWhy = "the body is longer than the " + std::to_string(m_CurrAssetBundleInfo.Size) + " bytes listed";
        m_RestartFromZero = true;
        return false;
    }
    if (!m_FileStream->Write(data)) {
        m_RejectWhy = "cannot write " + m_DownloadLocalFilePath + ": " + m_FileStream->Error();
        return false;
    }
    m_Written += data.size();
    m_CurrWaitFlushSize += static_cast<int64_t>(data.size());
    if (m_CurrWaitFlushSize >= static_cast<int64_t>(Settings.FlushSize) * 1024) {
        m_CurrWaitFlushSize = 0;
        m_FileStream->Flush();
    }
    return true;
}

void DownloadRoutine::OnUpdate() {
    if (m_GiveUpPending) {
        m_GiveUpPending = false;
        auto onFailed = m_OnFailed;
        Notify(onFailed, "failure callback", m_CurrFileUrl, m_CurrFileUrl, Self());
        return;
    }
    if (!m_WebRequest && !m_RetryPending) return;
    if (m_CurrRetry > 0 && Engine::Time::time() - m_PrevRetryTime < static_cast<float>(Settings.RetryInterval)) return;
    struct TickScope {
        bool& flag;
        explicit TickScope(bool& f) : flag(f) { flag = true; }
        ~TickScope() { flag = false; }
    } scope(m_InTick);
    if (m_RetryPending) {
        m_RetryPending = false;
        DownloadInner();
        return;
    }
    const auto request = m_WebRequest;
    if (m_TotalSize == 0) {
        if (auto length = request->Head().Field("Content-Length")) m_TotalSize = ParseDecimal(*length).value_or(0);
    }
    const auto received = static_cast<uint64_t>(std::max<int64_t>(0, request->ReceivedBytes()));
    auto fraction = [&] {
        return m_TotalSize == 0 ? 0.0f : static_cast<float>(static_cast<double>(received) / m_TotalSize);
    };
    if (!request->IsDone()) {
        if (received > m_CurrDownloadedSize) {
            m_CurrDownloadedSize = received;
            Notify(m_OnUpdate, "progress callback", m_CurrFileUrl, m_CurrFileUrl, received, fraction());
        }
        return;
    }
    Place();  // when its end was not handled yet
    if (!request->Succeeded() || m_Answer != Answer::Accepted || !m_RejectWhy.empty()) {
        FailAttempt(m_RejectWhy.empty() ? request->Error() : m_RejectWhy, true);
        return;
    }
    m_CurrDownloadedSize = received;
    Notify(m_OnUpdate, "progress callback", m_CurrFileUrl, m_CurrFileUrl, received, fraction());
    Engine::Console::Error("下载完毕url=>{}", request->Url());
    Complete();
}

void DownloadRoutine::OnTransferEnd() {
    Place();
    if (m_Placed && OnPlaced) {
        auto placed = OnPlaced;
        placed();
    }
}

void DownloadRoutine::Place() {
    if (m_EndSeen || !m_WebRequest || !m_WebRequest->IsDone()) return;
    m_EndSeen = true;
    const auto& request = *m_WebRequest;
    if (m_Answer == Answer::Unread && request.StatusCode() > 0) ReadAnswer();  // an answer without a body
    if (!request.Succeeded() || m_Answer != Answer::Accepted || !m_RejectWhy.empty()) return;
    bool written = true;
    if (m_FileStream) written = m_FileStream->IsOpen() ? m_FileStream->Close() : !m_FileStream->Failed();
    if (!written) {
        m_PlaceWhy = "cannot write " + m_DownloadLocalFilePath + ": " + m_FileStream->Error();
        m_RestartFromZero = true;
        return;
    }
    m_PlaceWhy = Verify();
    if (!m_PlaceWhy.empty()) {
        m_RestartFromZero = true;
        return;
    }
    std::error_code ec;
    std::filesystem::rename(m_DownloadLocalFilePath, m_FinalPath, ec);
    if (ec) {
        m_PlaceWhy = "cannot place " + m_FinalPath.string() + ": " + ec.message();
        return;
    }
    m_Placed = true;
}

void DownloadRoutine::Complete() {
    Reset();
    if (!m_Placed) {
        FailAttempt(m_PlaceWhy, true);
        return;
    }
    if (Engine::Preferences::HasKey(m_CurrFileUrl)) Engine::Preferences::DeleteKey(m_CurrFileUrl);
    if (const auto& resource = Resources.Resource) resource->ResourceManager.SaveVersion(m_CurrAssetBundleInfo);
    auto onComplete = m_OnComplete;
    Notify(onComplete, "completion callback", m_CurrFileUrl, m_CurrFileUrl, Self());
}

std::string DownloadRoutine::Verify() const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(m_DownloadLocalFilePath, ec);
    if (ec) return "cannot read " + m_DownloadLocalFilePath + ": " + ec.message();
    if (size != m_CurrAssetBundleInfo.Size)
        return std::to_string(size) + " bytes received, " + std::to_string(m_CurrAssetBundleInfo.Size) + " listed";
    const auto md5 = HashText::FileMd5Upper(m_DownloadLocalFilePath);
    if (!md5) return "cannot read " + m_DownloadLocalFilePath;
    if (!Engine::Text::EqualsIgnoreAsciiCase(*md5, m_CurrAssetBundleInfo.MD5))
        return "its MD5 " + *md5 + " is not the listed " + m_CurrAssetBundleInfo.MD5;
    return {};
}

void DownloadRoutine::FailAttempt(std::string why, bool sendAgain) {
    const std::string url = m_WebRequest ? m_WebRequest->Url() : SourceUrl() + m_CurrFileUrl;
    ++m_CurrRetry;
    m_PrevRetryTime = Engine::Time::time();
    Reset();
    if (m_RestartFromZero) ForgetTemporaryFile();
    if (m_CurrRetry >= Settings.Retry) {
        Engine::Console::Error("下载失败url=>{} error=>{}", url, why);
        if (!m_InTick) {
            m_GiveUpPending = true;
            return;
        }
        auto onFailed = m_OnFailed;
        Notify(onFailed, "failure callback", m_CurrFileUrl, m_CurrFileUrl, Self());
        return;
    }
    Engine::Console::Error("下载完毕url=>{}失败 当前重试次数{}", url, m_CurrRetry);
    Engine::Console::Warning("DownloadRoutine: attempt {} at \"{}\" failed: {}", m_CurrRetry, m_CurrFileUrl, why);
    if (sendAgain)
        DownloadInner();
    else
        m_RetryPending = true;
}

void DownloadRoutine::ForgetTemporaryFile() {
    m_RestartFromZero = false;
    if (!m_DownloadLocalFilePath.empty()) RemoveQuietly(m_DownloadLocalFilePath);
    if (Engine::Preferences::HasKey(m_CurrFileUrl)) Engine::Preferences::DeleteKey(m_CurrFileUrl);
}

void DownloadRoutine::Reset() {
    if (m_WebRequest) {
        m_WebRequest->Release();
        m_WebRequest.reset();
    }
    if (m_DownloadHandler) {
        m_DownloadHandler->OnReceiveDataAction = nullptr;
        m_DownloadHandler.reset();
    }
    if (m_FileStream && m_FileStream->IsOpen()) m_FileStream->Close();
    m_FileStream.reset();
    m_CurrWaitFlushSize = 0;
    m_TotalSize = 0;
    m_CurrDownloadedSize = 0;
    m_Written = 0;
    m_Answer = Answer::Unread;
    m_RejectWhy.clear();
}

void DownloadRoutine::Recycle() {
    Reset();
    OnPlaced = nullptr;
    m_OnUpdate = {};
    m_OnComplete = {};
    m_OnFailed = {};
    m_RetryPending = false;
    m_GiveUpPending = false;
    m_CurrFileUrl.clear();
    m_DownloadLocalFilePath.clear();
    m_FinalPath.clear();
}

}  // namespace Quarn
