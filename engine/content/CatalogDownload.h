#pragma once
// One dependency download of the remote catalog (RemoteCatalog.h): fetches files over the HTTP
// client, several at once, each streamed to a staged file beside its place (StagedFile: an
// unnamed file, or "<place>.part" where the file system has none; every write and the close
// checked: a full disk fails the file with "no space left"), capped at its size, checked against
// its size and SHA-256 and only then put in place. The first file that fails stops the download:
// the transfers still running are aborted, their staged files and the placed files of the failing
// file's unit are deleted, and Finished gets the error. Progress goes to the operation's
// download status as bytes arrive. A file is checked and placed, and the next one started, as soon
// as its transfer ends, between frames too; Finished always runs inside a frame (step 2).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/RemoteCatalog.h"

namespace Engine {

class HttpRequest;
class Sha256;

struct DownloadFile {
    std::string address;
    std::string unit;
    int64_t size = 0;
    std::string sha256;
};

class CatalogDownload : public std::enable_shared_from_this<CatalogDownload> {
public:
    using Finished = std::function<void(bool ok, const std::string& error)>;

    static std::shared_ptr<CatalogDownload> Start(const RemoteCatalogSettings& settings,
                                                  std::vector<DownloadFile> files, std::shared_ptr<CatalogOperation> op,
                                                  Finished finished);
    // Aborts the transfers and deletes their ".part" files; Finished is not called.
    void Cancel();
    bool IsRunning() const { return m_Running; }
    // Whether the download, running, has the file of this address among its files.
    bool Fetches(const std::string& address) const;
    const CatalogOperation* Operation() const { return m_Op.get(); }

    // The file's place under the unit folder, and whether it holds the file with the right size
    // and SHA-256.
    static std::filesystem::path PlaceOf(const std::filesystem::path& unitFolder, const std::string& address);
    static bool IsPlacedAndValid(const std::filesystem::path& unitFolder, const DownloadFile& file);
    // The files' bytes added up; a sum that does not fit stops at the largest int64_t.
    static int64_t TotalSize(const std::vector<DownloadFile>& files);

    ~CatalogDownload();

private:
    struct Transfer;
    CatalogDownload() = default;
    void Next();
    void Begin(size_t index);
    void Done(Transfer& t);
    void Fail(const std::string& error, const std::string& unit);
    void Finish(bool ok, const std::string& error);
    void StopTransfers();
    void Report();

    RemoteCatalogSettings m_Settings;
    std::vector<DownloadFile> m_Files;
    std::shared_ptr<CatalogOperation> m_Op;
    Finished m_Finished;
    size_t m_Next = 0;
    std::vector<std::unique_ptr<Transfer>> m_Active;
    std::vector<size_t> m_Done;                 // indices into m_Files
    std::unordered_set<std::string> m_Folders;  // created during this download
    bool m_Running = false;
    bool m_Cancelled = false;
};

}  // namespace Engine
