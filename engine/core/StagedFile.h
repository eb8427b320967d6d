#pragma once
// StagedFile: a file that shows at its place only once it is whole, placed with one directory
// operation. The bytes go to an unnamed file in the place's folder (O_TMPFILE), which Place links
// to its name; where the file system has no unnamed files they go to "<place>.part", which Place
// renames. Every write and the close are checked (FileWriter): a full disk fails the write that
// meets it.
//
//   Engine::StagedFile file;
//   if (!file.Open(place) || !file.Write(bytes) || !file.Place())
//       Console::Error("cannot write {}: {}", place.string(), file.Error());
//
// A file not placed leaves nothing at its place: Discard (or the destructor) deletes what was
// written. A process that dies while writing leaves nothing either (an unnamed file goes with
// its descriptor), or a ".part" that the next Open of that place overwrites. The place's folder
// must exist. A file already at the place is replaced. One file per StagedFile.

#include "engine/core/FileWriter.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace Engine {

class StagedFile {
public:
    StagedFile() = default;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile() { Discard(); }

    bool Open(const std::filesystem::path& place);
    bool Write(std::span<const uint8_t> bytes) { return m_Out.Write(bytes); }
    // Puts the file at its place and closes it; on failure nothing of it is kept.
    bool Place();
    // Closes the file and deletes what was written (nothing when already placed or not open).
    void Discard();

    bool IsOpen() const { return m_Out.IsOpen(); }
    // Written to an unnamed file (false: to "<place>.part").
    bool IsUnnamed() const { return m_Unnamed; }
    bool Failed() const { return m_Out.Failed() || !m_Error.empty(); }
    const std::string& Error() const { return m_Out.Failed() ? m_Out.Error() : m_Error; }

    // While one lives, StagedFiles are written as on a file system without unnamed files.
    class NamedOnlyForTests {
    public:
        NamedOnlyForTests();
        ~NamedOnlyForTests();
        NamedOnlyForTests(const NamedOnlyForTests&) = delete;
        NamedOnlyForTests& operator=(const NamedOnlyForTests&) = delete;
    };

private:
    FileWriter m_Out;
    std::filesystem::path m_Place;
    std::filesystem::path m_Part;  // empty for an unnamed file
    std::string m_Error;           // of the placing
    bool m_Unnamed = false;
};

}  // namespace Engine
