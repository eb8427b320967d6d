#pragma once
// Writes one file straight through its descriptor, checking every write and the close, so a
// full disk fails the write that meets it (a buffered stream fails only at its close, where
// nobody looks, and leaves an empty file that looks written).
//
//   Engine::FileWriter out;
//   if (!out.Open(part) || !out.Write(bytes) || !out.Close())
//       Console::Error("cannot write {}: {}", part.string(), out.Error());
//
// Open creates or truncates the file (following a link). After the first failure every call
// fails and Error() keeps its reason: "no space left on the device" when the disk or the quota is
// full, else the system's text. A writer destroyed while open closes its file unchecked; the
// caller deletes what it does not keep.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

class FileWriter {
public:
    FileWriter() = default;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

    bool Open(const std::filesystem::path& path);
    // Opens an existing file for writing after its last byte (a download resumed); fails when
    // there is no such file.
    bool OpenForAppend(const std::filesystem::path& path);
    // Opens an unnamed file in folder (O_TMPFILE): nobody sees it, and it is gone with its
    // descriptor (at the close, or when the process dies) unless LinkTo names it. Returns false
    // with no error (Failed() stays false) when the file system has no unnamed files, so the
    // caller may write a named one instead.
    bool OpenUnnamed(const std::filesystem::path& folder);
    // Names the open unnamed file path, in one directory operation; a file already there is
    // replaced (removed first).
    bool LinkTo(const std::filesystem::path& path);
    bool Write(std::span<const uint8_t> bytes);
    bool Write(std::string_view bytes);
    // Makes what was written so far durable (the data reach the device).
    bool Flush();
    bool Close();

    bool IsOpen() const { return m_Fd >= 0; }
    bool Failed() const { return !m_Error.empty(); }
    const std::string& Error() const { return m_Error; }

    // Open, Write and Close of a whole file; error (when given) gets the reason of a failure.
    static bool WriteFile(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);
    // The text used for an errno value ("no space left on the device" for ENOSPC and EDQUOT).
    static std::string ErrorText(int error);

private:
    bool Fail(int error);

    int m_Fd = -1;
    std::string m_Error;
};

}  // namespace Engine
