// A download on the wall-clock frame loop against the local content server: the files go on
// arriving, and the next one starts, in the wait between frames, while what the owner hears
// (Finished, HTTP completions) still runs only inside a frame's step 2.
#include "engine/content/CatalogDownload.h"
#include "engine/content/Sha256.h"
#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "tools/contentserver/ContentServer.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Engine;

namespace {

TEST(CatalogDownloadFrames, FilesArriveBetweenFramesAndTheOwnerHearsInsideOne) {
    TestWorld world;
    const fs::path root = world.PersistentDataPath().parent_path() / "download-frames";
    fs::remove_all(root);
    constexpr int kFiles = 24;
    std::vector<DownloadFile> files;
    for (int i = 0; i < kFiles; ++i) {
        // Two folders, so placing also has to create them.
        const std::string address = "Assets/Download/" + std::string(i % 2 ? "A/" : "B/") + std::to_string(i) + ".txt";
        const std::string bytes(1000 + i, static_cast<char>('a' + i % 26));
        FileBytes::Write(root / "server/Res" / address, bytes);
        files.push_back({address, "unit", static_cast<int64_t>(bytes.size()), Sha256::Hex(bytes)});
    }
    Tools::ContentServer server(root / "server");
    ASSERT_TRUE(server.Start());
    RemoteCatalogSettings settings;
    settings.baseUrl = server.BaseUrl() + "content/?path=Res/";
    settings.unitFolder = root / "units";
    settings.maxConcurrent = 1;  // one file at a time: without the wait, one file per frame at best

    std::vector<FrameStep> heardIn;
    auto op = std::make_shared<CatalogOperation>();
    auto download = CatalogDownload::Start(settings, files, op, [&](bool ok, const std::string& error) {
        EXPECT_TRUE(ok) << error;
        heardIn.push_back(Player::CurrentStep());
        Application::Quit();
    });
    // A plain request beside it: its completion, too, waits for a frame.
    HttpRequestOptions plain;
    plain.url = settings.baseUrl + files[0].address;
    auto request = HttpClient::Send(std::move(plain), [&](HttpRequest&) { heardIn.push_back(Player::CurrentStep()); });

    Time::SetTargetFrameRate(10);
    const int frames = Player::RunRealtime(200);

    EXPECT_FALSE(download->IsRunning());
    EXPECT_LT(frames, kFiles / 2);
    EXPECT_EQ(heardIn, (std::vector<FrameStep>{FrameStep::Completions, FrameStep::Completions}));
    for (const auto& f : files) EXPECT_TRUE(CatalogDownload::IsPlacedAndValid(settings.unitFolder, f)) << f.address;
    EXPECT_EQ(op->download.DownloadedBytes, CatalogDownload::TotalSize(files));
    fs::remove_all(root);
}

// An address is placed under the unit folder in its normal form, whether it came in that form or not.
TEST(CatalogDownloadPlace, AddressesArePlacedInTheirNormalForm) {
    const fs::path unit = "/units/u";
    const struct {
        const char* address;
        const char* place;
    } cases[] = {
        {"Assets/UI/A.txt", "/units/u/Assets/UI/A.txt"},
        {"A", "/units/u/A"},
        {"Assets/.hidden/..a.txt", "/units/u/Assets/.hidden/..a.txt"},
        {"Assets/./UI/A.txt", "/units/u/Assets/UI/A.txt"},
        {"Assets//UI/A.txt", "/units/u/Assets/UI/A.txt"},
        {"Assets/Old/../UI/A.txt", "/units/u/Assets/UI/A.txt"},
        {"./A", "/units/u/A"},
    };
    for (const auto& c : cases) EXPECT_EQ(CatalogDownload::PlaceOf(unit, c.address).native(), c.place) << c.address;
}

}  // namespace
