/*
 * Builds a ZIP file from a list of entry specs through libzip, replacing any archive already at
 * that path. Entry names and Unix modes are written as given, so tests can produce entries an
 * extractor must refuse.
 */
#pragma once
// Writes small ZIP archives for the extractor tests, including the hostile ones.

#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

struct ZipEntrySpec {
    std::string name;
    std::string content;
    uint32_t mode = 0;  // Unix file type and permissions; 0 writes no attributes
};

inline void WriteZip(const std::filesystem::path& file, const std::vector<ZipEntrySpec>& entries, bool stored = false) {
    int error = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za) throw std::runtime_error("zip_open failed");
    for (const auto& e : entries) {
        zip_int64_t index;
        if (!e.name.empty() && e.name.back() == '/') {
            index = zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The buffer is not copied and is read only in zip_close, so entries must stay alive
            // until then.
            zip_source_t* src = zip_source_buffer(za, e.content.data(), e.content.size(), 0);
            index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        }
        if (index < 0) throw std::runtime_error("zip add failed: " + e.name);
        if (stored) zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        // The Unix mode sits in the upper 16 bits: a link with mode 0120777 (0xA1FF) becomes
        // 0xA1FF0000.
        if (e.mode)
            zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, e.mode << 16);
    }
    if (zip_close(za) != 0) throw std::runtime_error("zip_close failed");
}
