#pragma once
// DownloadRoutine: downloads one versioned bundle file into the persistent-data folder, taken
// from the class-object pool by the downloader and reused for further files.
//
// The bytes go to "<persistent>/<name>.temp" as they arrive; the preference under the bundle name
// holds the MD5 of the server entry that temporary file belongs to, so a later download of the
// same name and MD5 (letter case ignored), in this run or the next, asks the server for the rest
// only ("Range: bytes=<length>-"). A temporary file without that preference, or of another MD5,
// is deleted and the file downloaded from byte 0.
//
// A resumed request keeps its bytes only from a 206 whose Content-Range starts at the temporary
// file's length; a 200 (the range ignored) truncates the file and writes the whole body from 0;
// a 416 or a range that starts elsewhere deletes the temporary file and its preference and counts
// as a failed attempt (the next one starts from 0). A body longer than the entry's Size is cut off
// and counts as a failed attempt too. A finished file is checked (Size bytes, the entry's MD5)
// before it is renamed and recorded (ResourceManager.SaveVersion); a mismatch deletes it and its
// preference and counts as a failed attempt.
//
// The file is checked and placed as soon as its transfer ends (also between frames); the progress,
// the record and the completion wait for the next OnUpdate. After a failed attempt the next request
// starts at once, and the routine looks at it again only when RetryInterval seconds of game time
// have passed; after Retry failed attempts the file is given up: the temporary file and its
// preference stay for a later resume, and onFailed gets the name (in the next tick when the routine
// gives up inside BeginDownload). BeginDownload starts the count of failed attempts again. A name
// that is not a valid bundle name, or that would resolve outside the persistent-data folder, is
// given up at once.
//
// Reset aborts the request and closes the temporary file; the pool gets routines back reset.
// Main thread only.

#include "engine/core/FileWriter.h"
#include "engine/net/HttpClient.h"
#include "src/base/BaseAction.h"
#include "src/boot/DownloadHandler.h"
#include "src/data/versions/AssetBundleInfoEntity.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Quarn {

// The downloader's settings that each routine uses.
struct DownloadSettings {
    int32_t FlushSize = 0;      // KiB written between two flushes of the temporary file
    int32_t Retry = 1;          // failed attempts after which a file is given up
    int32_t RetryInterval = 0;  // seconds of game time between a failed attempt and the next look
};

class DownloadRoutine : public std::enable_shared_from_this<DownloadRoutine> {
public:
    using UpdateAction = BaseAction<std::string, uint64_t, float>;
    using CompleteAction = BaseAction<std::string, std::shared_ptr<DownloadRoutine>>;

    DownloadSettings Settings;
    // Runs as soon as the file is verified and in place, which may be between frames (the
    // transfer's end): for the owner's bookkeeping only (starting its next transfer), never for
    // callbacks into game code. The completion itself is reported by the next OnUpdate.
    std::function<void()> OnPlaced;

    void BeginDownload(const std::string& name, const AssetBundleInfoEntity& entry, UpdateAction onUpdate,
                       CompleteAction onComplete, CompleteAction onFailed = {});
    void OnUpdate();
    void Reset();
    // Reset, and the callbacks and the file dropped: what an owner does before it returns the
    // routine to the pool.
    void Recycle();

    const std::string& CurrFileUrl() const { return m_CurrFileUrl; }
    const std::string& DownloadLocalFilePath() const { return m_DownloadLocalFilePath; }
    int32_t CurrRetry() const { return m_CurrRetry; }
    bool IsDownloading() const { return m_WebRequest != nullptr; }
    uint64_t BeginPos() const { return m_BeginPos; }

private:
    enum class Answer { Unread, Accepted, Rejected };

    void DownloadInner();
    bool StartRequest(uint64_t beginPos, std::string& why);
    bool Sava(std::span<const uint8_t> data);
    void OnTransferEnd();
    void Place();
    bool ReadAnswer();
    void FailAttempt(std::string why, bool sendAgain);
    void Complete();
    std::string Verify() const;
    void ForgetTemporaryFile();
    std::shared_ptr<DownloadRoutine> Self() { return shared_from_this(); }

    std::shared_ptr<Engine::HttpRequest> m_WebRequest;
    std::unique_ptr<Engine::FileWriter> m_FileStream;
    int64_t m_CurrWaitFlushSize = 0;
    uint64_t m_TotalSize = 0;
    uint64_t m_CurrDownloadedSize = 0;
    uint64_t m_BeginPos = 0;
    uint64_t m_Written = 0;  // bytes of the current request kept in the file
    std::string m_CurrFileUrl;
    std::string m_DownloadLocalFilePath;
    std::filesystem::path m_FinalPath;
    UpdateAction m_OnUpdate;
    CompleteAction m_OnComplete;
    CompleteAction m_OnFailed;
    AssetBundleInfoEntity m_CurrAssetBundleInfo;
    int32_t m_CurrRetry = 0;
    float m_PrevRetryTime = 0;
    std::shared_ptr<DownloadHandler> m_DownloadHandler;

    Answer m_Answer = Answer::Unread;
    std::string m_RejectWhy;         // why the answer was refused, or the body cut off
    bool m_RestartFromZero = false;  // the temporary file is of no use to the next attempt
    bool m_RetryPending = false;     // a failed attempt left no request: the next starts after the pause
    bool m_GiveUpPending = false;    // given up outside a tick: onFailed runs in the next one
    bool m_InTick = false;
    bool m_EndSeen = false;  // the current request's end was handled (Place)
    bool m_Placed = false;   // its file is verified and renamed into place
    std::string m_PlaceWhy;  // why it was not
};

}  // namespace Quarn
