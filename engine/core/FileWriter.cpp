/*
 * Wraps one POSIX descriptor, with its state in m_Fd (negative when closed) and m_Error (empty
 * until a failure). The opening calls need a closed writer that has not failed; writing, flushing
 * and linking need an open one that has not failed. Fail records a reason and returns false, so
 * calls can be chained with && and the reason read once at the end.
 */
#include "engine/core/FileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Engine {

FileWriter::~FileWriter() {
    if (m_Fd >= 0) ::close(m_Fd);
}

std::string FileWriter::ErrorText(int error) {
    if (error == ENOSPC || error == EDQUOT) return "no space left on the device";
    return std::strerror(error);
}

bool FileWriter::Fail(int error) {
    // The first reason is kept: a later EBADF from a call on a failed writer must not hide the
    // full disk that caused it.
    if (m_Error.empty()) m_Error = ErrorText(error);
    return false;
}

bool FileWriter::Open(const std::filesystem::path& path) {
    if (m_Fd >= 0 || Failed()) return Fail(EBADF);
    m_Fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_Fd < 0) return Fail(errno);
    return true;
}

bool FileWriter::OpenForAppend(const std::filesystem::path& path) {
    if (m_Fd >= 0 || Failed()) return Fail(EBADF);
    m_Fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (m_Fd < 0) return Fail(errno);
    return true;
}

bool FileWriter::OpenUnnamed(const std::filesystem::path& folder) {
    if (m_Fd >= 0 || Failed()) return Fail(EBADF);
    m_Fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (m_Fd >= 0) return true;
    // EOPNOTSUPP: the file system has none; EISDIR or EINVAL: the kernel does not know the flag.
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return false;
    return Fail(errno);
}

bool FileWriter::LinkTo(const std::filesystem::path& path) {
    if (m_Fd < 0 || Failed()) return Fail(EBADF);
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", m_Fd);
    auto link = [&] {
        // The /proc entry is a symbolic link, so AT_SYMLINK_FOLLOW is needed to link the open file
        // and not that entry.
        if (::linkat(AT_FDCWD, self, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
        // Without /proc: by the descriptor itself (needs the right to do so).
        if (errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0 &&
            ::linkat(m_Fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0)
            return 0;
        return errno;
    };
    int error = link();
    // linkat never overwrites, so an existing name is removed and the link tried once more. ENOENT
    // from unlink means the name has gone in the meantime, which also clears the way.
    if (error == EEXIST) error = ::unlink(path.c_str()) == 0 || errno == ENOENT ? link() : errno;
    return error == 0 || Fail(error);
}

bool FileWriter::Flush() {
    if (m_Fd < 0 || Failed()) return Fail(EBADF);
    if (::fdatasync(m_Fd) != 0 && errno != EINVAL) return Fail(errno);
    return true;
}

bool FileWriter::Write(std::span<const uint8_t> bytes) {
    if (m_Fd < 0 || Failed()) return Fail(EBADF);
    // A write may take fewer bytes than asked: if 4 of 10 go through, the span shrinks to the last
    // 6 and the loop goes on.
    while (!bytes.empty()) {
        const ssize_t n = ::write(m_Fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(errno);
        }
        if (n == 0) return Fail(ENOSPC);
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

bool FileWriter::Write(std::string_view bytes) {
    return Write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

bool FileWriter::Close() {
    if (m_Fd < 0) return Fail(EBADF);
    const int fd = m_Fd;
    // Reset before the close, whatever its result, so the destructor cannot close a number that
    // the system may since have given to another file.
    m_Fd = -1;
    // Some file systems report a full disk only at the close.
    if (::close(fd) != 0 && errno != EINTR) return Fail(errno);
    return !Failed();
}

bool FileWriter::WriteFile(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    FileWriter out;
    const bool ok = out.Open(path) && out.Write(bytes) && out.Close();
    if (!ok && error) *error = out.Error();
    return ok;
}

}  // namespace Engine
