/*
 * Open picks an unnamed file or, where none can be had, a ".part" beside the target. Place then
 * gives the file its final name, and Discard removes what was not placed. A non-empty m_Part tells
 * Discard that there is a named file to delete.
 */
#include "engine/core/StagedFile.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

namespace Engine {

namespace {

std::atomic<int> g_NamedOnly{0};

}  // namespace

StagedFile::NamedOnlyForTests::NamedOnlyForTests() {
    ++g_NamedOnly;
}
StagedFile::NamedOnlyForTests::~NamedOnlyForTests() {
    --g_NamedOnly;
}

bool StagedFile::Open(const std::filesystem::path& place) {
    // m_Place is never cleared, so a second Open is refused even after Place or Discard.
    if (m_Out.IsOpen() || !m_Place.empty()) {
        m_Error = "a staged file holds one file";
        return false;
    }
    m_Place = place;
    m_Unnamed = g_NamedOnly.load() == 0 && m_Out.OpenUnnamed(place.parent_path());
    if (m_Unnamed || m_Out.Failed()) return m_Unnamed;
    m_Part = place;
    m_Part += ".part";
    return m_Out.Open(m_Part);
}

bool StagedFile::Place() {
    if (!m_Out.IsOpen()) {
        if (m_Error.empty()) m_Error = "no file open to place";
        return false;
    }
    if (m_Unnamed) {
        // Named before the close, which would drop it; a close that reports a failure (some
        // file systems find a full disk only then) takes the name back.
        const bool linked = m_Out.LinkTo(m_Place);
        if (m_Out.Close()) return true;
        if (linked) ::unlink(m_Place.c_str());
        return false;
    }
    std::error_code ec;
    // Closed before the rename, so a failed close leaves any file already at the place untouched.
    if (m_Out.Close()) {
        std::filesystem::rename(m_Part, m_Place, ec);
        if (!ec) {
            m_Part.clear();
            return true;
        }
        m_Error = "cannot place it: " + ec.message();
    }
    Discard();
    return false;
}

void StagedFile::Discard() {
    if (m_Out.IsOpen()) m_Out.Close();
    if (!m_Part.empty()) {
        // The error is dropped: the destructor also comes through here and must not throw.
        std::error_code ec;
        std::filesystem::remove(m_Part, ec);
        m_Part.clear();
    }
}

}  // namespace Engine
