// Staged files in both forms (an unnamed file linked into place, and the ".part" file renamed into
// place where unnamed files are refused): nothing shows at the place before it is whole, a file
// there is replaced, a discarded or failed file leaves nothing, and a writer killed half-way
// leaves nothing at the place.
#include "engine/core/StagedFile.h"

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Engine::StagedFile;

namespace {

std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class StagedFileTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("staged-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (!Unnamed()) named.emplace();
    }
    void TearDown() override { fs::remove_all(folder); }
    bool Unnamed() const { return GetParam(); }

    fs::path folder;
    std::optional<StagedFile::NamedOnlyForTests> named;
};

TEST_P(StagedFileTest, ShowsAtItsPlaceOnlyOncePlacedAndReplacesWhatIsThere) {
    const fs::path place = folder / "a.bin";
    FileBytes::Write(place, "old");
    StagedFile file;
    ASSERT_TRUE(file.Open(place)) << file.Error();
    EXPECT_EQ(file.IsUnnamed(), Unnamed());
    ASSERT_TRUE(file.Write(Bytes("new ")));
    ASSERT_TRUE(file.Write(Bytes("bytes")));
    EXPECT_EQ(FileBytes::Read(place), "old");
    const std::vector<std::string> staged =
        Unnamed() ? std::vector<std::string>{"a.bin"} : std::vector<std::string>{"a.bin", "a.bin.part"};
    EXPECT_EQ(Entries(folder), staged);
    ASSERT_TRUE(file.Place()) << file.Error();
    EXPECT_EQ(FileBytes::Read(place), "new bytes");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"a.bin"});
    EXPECT_FALSE(file.Place()) << "a file was placed twice";
}

TEST_P(StagedFileTest, DiscardedOrFailedFilesLeaveNothing) {
    {
        StagedFile dropped;
        ASSERT_TRUE(dropped.Open(folder / "dropped.bin"));
        ASSERT_TRUE(dropped.Write(Bytes("half")));
        StagedFile discarded;
        ASSERT_TRUE(discarded.Open(folder / "discarded.bin"));
        ASSERT_TRUE(discarded.Write(Bytes("half")));
        discarded.Discard();
        EXPECT_FALSE(discarded.Place());
    }
    EXPECT_EQ(Entries(folder), std::vector<std::string>{});

    StagedFile missingFolder;
    EXPECT_FALSE(missingFolder.Open(folder / "no/such/folder.bin"));
    EXPECT_FALSE(missingFolder.Error().empty());
    EXPECT_FALSE(fs::exists(folder / "no"));
}

TEST_P(StagedFileTest, WriterKilledHalfWayLeavesNothingAtThePlace) {
    const fs::path place = folder / "killed.bin";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        StagedFile file;
        const std::string half(64 * 1024, 'h');
        if (!file.Open(place) || !file.Write(Bytes(half))) ::_exit(2);
        const char ack = 1;
        if (::write(fds[1], &ack, 1) != 1) ::_exit(3);
        for (;;) ::pause();
    }
    ::close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    char ack = 0;
    const bool wrote = ::poll(&p, 1, 30000) == 1 && ::read(fds[0], &ack, 1) == 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(fds[0]);
    ASSERT_TRUE(wrote) << "the writer did not get half-way";
    EXPECT_FALSE(fs::exists(place));
    // An unnamed file goes with its writer; a ".part" stays for the next writer to overwrite.
    const std::vector<std::string> left =
        Unnamed() ? std::vector<std::string>{} : std::vector<std::string>{"killed.bin.part"};
    EXPECT_EQ(Entries(folder), left);
    StagedFile next;
    ASSERT_TRUE(next.Open(place));
    ASSERT_TRUE(next.Write(Bytes("whole")));
    ASSERT_TRUE(next.Place());
    EXPECT_EQ(FileBytes::Read(place), "whole");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"killed.bin"});
}

INSTANTIATE_TEST_SUITE_P(Forms, StagedFileTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Unnamed" : "NamedPart"; });

// A full device behind the ".part" name: the write that meets it fails with the reason, and
// nothing is kept, the link to the device included.
TEST(StagedFile, FullDiskFailsTheWriteAndKeepsNothing) {
    const fs::path folder = fs::temp_directory_path() / ("staged-full-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    StagedFile::NamedOnlyForTests named;
    fs::create_symlink("/dev/full", folder / "f.bin.part");
    StagedFile file;
    ASSERT_TRUE(file.Open(folder / "f.bin"));
    EXPECT_FALSE(file.Write(Bytes(std::string(100, 'x'))));
    EXPECT_EQ(file.Error(), "no space left on the device");
    EXPECT_FALSE(file.Place());
    EXPECT_EQ(Entries(folder), std::vector<std::string>{});
    fs::remove_all(folder);
}

}  // namespace
