#include "src/base/platform/IOUtil.h"

#include <iconv.h>
#include "engine/text/AsciiCase.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include "engine/content/Catalog.h"
#include "engine/core/Console.h"
#include "engine/text/Utf.h"
#include "src/base/ArgumentException.h"
#include "src/base/stream/StreamExceptions.h"

namespace fs = std::filesystem;

namespace {

// A NUL inside a path would reach the system as the shorter path before it, another file. Such a
// path names no file: reads find nothing, writes and copies refuse it.
bool HasNul(std::string_view path) {
    return path.find('\0') != std::string_view::npos;
}

void RefuseNul(std::string_view path) {
    if (HasNul(path)) throw Quarn::ArgumentException("Illegal characters in path.");
}

// Keeps a missing file apart from a failing one: nothing there gives std::nullopt, while a folder,
// an unopenable file or a read error throws IOException.
std::optional<std::string> ReadWhole(const std::string& path) {
    if (HasNul(path)) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        if (fs::exists(path, ec)) throw Quarn::IOException("not a file: " + path);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Quarn::IOException("cannot open " + path + ": " + std::strerror(errno));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw Quarn::IOException("cannot read " + path);
    return bytes;
}

// Joins width bytes into one number. The bytes 41 00 give 0x0041 when little and 0x4100 otherwise.
// The caller must ensure that at + width stays within b.
uint32_t Unit(std::string_view b, size_t at, size_t width, bool little) {
    uint32_t v = 0;
    for (size_t i = 0; i < width; ++i) {
        const uint32_t byte = static_cast<uint8_t>(b[at + i]);
        v |= little ? byte << (8 * i) : byte << (8 * (width - 1 - i));
    }
    return v;
}

std::string FromUtf16(std::string_view b, bool little) {
    std::u16string units;
    units.reserve(b.size() / 2);
    // Only whole pairs are read; a single byte left at the end becomes one U+FFFD below.
    for (size_t at = 0; at + 1 < b.size(); at += 2) units.push_back(static_cast<char16_t>(Unit(b, at, 2, little)));
    std::string out = Engine::Text::Utf16ToUtf8(units);
    if (b.size() % 2) Engine::Text::AppendUtf8(out, 0xFFFD);
    return out;
}

std::string FromUtf32(std::string_view b, bool little) {
    std::string out;
    // Four bytes hold one code point, so no surrogate pairing is needed here, unlike in FromUtf16.
    for (size_t at = 0; at + 3 < b.size(); at += 4) Engine::Text::AppendUtf8(out, Unit(b, at, 4, little));
    if (b.size() % 4) Engine::Text::AppendUtf8(out, 0xFFFD);
    return out;
}

struct IconvClose {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

}  // namespace

std::string IOUtil::DecodeText(std::string_view b) {
    auto starts = [&](std::string_view mark) { return b.substr(0, mark.size()) == mark; };
    using namespace std::string_view_literals;
    // The UTF-32 marks must be tested before the UTF-16 ones, because FF FE 00 00 also starts with
    // the UTF-16 mark FF FE. The sv suffix keeps the zero bytes in the marks, which a plain C
    // string would end at.
    if (starts("\xFF\xFE\x00\x00"sv)) return FromUtf32(b.substr(4), true);
    if (starts("\x00\x00\xFE\xFF"sv)) return FromUtf32(b.substr(4), false);
    if (starts("\xFF\xFE"sv)) return FromUtf16(b.substr(2), true);
    if (starts("\xFE\xFF"sv)) return FromUtf16(b.substr(2), false);
    // This mark carries no byte order and is just dropped; text without any mark is taken as UTF-8
    // too.
    if (starts("\xEF\xBB\xBF"sv)) b.remove_prefix(3);
    return Engine::Text::SanitizeUtf8(b);
}

std::string IOUtil::GetFileText(const std::string& filePath) {
    auto bytes = ReadWhole(filePath);
    // A missing file and an empty one both give "", so callers that must tell them apart need
    // GetFileBuffer.
    return bytes ? DecodeText(*bytes) : std::string();
}

void IOUtil::GetFileText(const std::string& filePath, Quarn::BaseAction<std::string, std::string> onComplete,
                         std::function<void()> onFailed) {
    using Handle = Engine::AsyncOperationHandle<Engine::TextAsset>;
    Handle handle = Engine::Catalog::LoadAssetAsync<Engine::TextAsset>(filePath);
    handle.Completed(
        [onComplete = std::move(onComplete), onFailed = std::move(onFailed), filePath](const Handle& done) {
            Handle h = done;
            auto asset = done.Result();
            if (done.Status() != Engine::AsyncOperationStatus::Succeeded || !asset) {
                Engine::Console::Error("IOUtil.GetFileText: {} could not be loaded: {}", filePath, done.ErrorText());
                Engine::Catalog::Release(h);
                if (onFailed) onFailed();
                return;
            }
            std::string text = DecodeText(asset->text());
            asset.reset();
            // Released after the callback, also when it throws.
            struct ReleaseAtEnd {
                Handle& handle;
                ~ReleaseAtEnd() { Engine::Catalog::Release(handle); }
            } release{h};
            if (onComplete) onComplete(std::move(text), filePath);
        });
}

std::optional<std::vector<uint8_t>> IOUtil::GetFileBuffer(const std::string& path) {
    auto bytes = ReadWhole(path);
    if (!bytes) return std::nullopt;
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

// Writes beside the target and then renames, so a failed write leaves the old file untouched and
// readers don't see half of the new one.
void IOUtil::CreateTextFile(const std::string& filePath, std::string_view content) {
    RefuseNul(filePath);
    const fs::path target(filePath);
    std::random_device rd;
    // The target's name, cut so the temporary name stays within the file system's name limit.
    const std::string stem = target.filename().string().substr(0, 200);
    // Same folder as the target, because a rename cannot cross file systems. The suffix adds at
    // most 12 characters, as in ".tmp16777215", to the 200 kept from the name.
    const fs::path temp = target.parent_path() / (stem + ".tmp" + std::to_string(rd() & 0xFFFFFF));
    {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(temp.c_str(), "wb"), &std::fclose);
        if (!file) throw Quarn::IOException("cannot create " + temp.string() + ": " + std::strerror(errno));
        const bool written = std::fwrite(content.data(), 1, content.size(), file.get()) == content.size() &&
                             std::fflush(file.get()) == 0;
        // release() hands over the file so that the deleter does not close it a second time. The
        // result of closing counts as well, since a write error may surface only then.
        const bool closed = std::fclose(file.release()) == 0;
        if (!written || !closed) {
            std::error_code ec;
            fs::remove(temp, ec);
            throw Quarn::IOException("cannot write " + filePath);
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw Quarn::IOException("cannot replace " + filePath + ": " + ec.message());
    }
}

void IOUtil::DeleteFile(const std::string& filePath) {
    std::error_code ec;
    // A missing file, a folder or a path with a NUL is silently left alone; a removal that fails
    // on a real file throws filesystem_error.
    if (HasNul(filePath) || !fs::is_regular_file(filePath, ec)) return;
    fs::remove(filePath);
}

void IOUtil::CopyDirectory(const std::string& sourceDirName, const std::string& destDirName) {
    RefuseNul(sourceDirName);
    RefuseNul(destDirName);
    const fs::path source(sourceDirName);
    // Checked first: a missing source would otherwise leave a new destination behind, with the
    // "unknown" permissions of a missing folder applied to it (every bit set).
    const fs::file_status sourceStatus = fs::status(source);
    if (!fs::is_directory(sourceStatus))
        throw fs::filesystem_error(
            "cannot copy a folder that is not there", source,
            std::make_error_code(fs::exists(sourceStatus) ? std::errc::not_a_directory
                                                          : std::errc::no_such_file_or_directory));
    std::string dest = destDirName;
    if (!fs::exists(dest)) {
        fs::create_directories(dest);
        fs::permissions(dest, sourceStatus.permissions());
    }
    if (dest.empty() || dest.back() != fs::path::preferred_separator) dest += fs::path::preferred_separator;

    // Links are never followed (a link back into the source would copy the tree into itself,
    // one out of it whatever it points at): each is skipped with a console line.
    std::vector<fs::path> files, folders;
    for (const auto& entry : fs::directory_iterator(source)) {
        const fs::file_status own = entry.symlink_status();
        if (fs::is_symlink(own))
            Engine::Console::Warning("CopyDirectory: the link {} is not followed; skipped", entry.path().string());
        else if (fs::is_regular_file(own))
            files.push_back(entry.path());
        else if (fs::is_directory(own))
            folders.push_back(entry.path());
    }
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        const fs::path target = fs::path(dest + name);
        if (fs::exists(fs::symlink_status(target))) continue;
        if (Engine::Text::EndsWithIgnoreAsciiCase(name, ".meta") ||
            Engine::Text::EndsWithIgnoreAsciiCase(name, ".manifest"))
            continue;
        fs::copy_file(file, target, fs::copy_options::overwrite_existing);
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    }
    for (const auto& folder : folders) CopyDirectory(folder.string(), dest + folder.filename().string());
}

std::string IOUtil::GenerateChineseWord(int32_t count) {
    if (count <= 0) return {};
    std::mt19937 rng(static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    // Rows 16 to 55 hold the common characters of GB2312, and row 55 is filled only up to cell 89,
    // hence the shorter range below.
    std::uniform_int_distribution<int> rows(16, 55);
    std::string gb;
    gb.reserve(static_cast<size_t>(count) * 2);
    for (int32_t i = 0; i < count; ++i) {
        const int r = rows(rng);
        const int c = std::uniform_int_distribution<int>(1, r == 55 ? 89 : 94)(rng);
        // GB2312 bytes are row and cell, each plus 0xA0: row 16, cell 1 becomes B0 A1.
        gb.push_back(static_cast<char>(0xA0 + r));
        gb.push_back(static_cast<char>(0xA0 + c));
    }
    std::unique_ptr<void, IconvClose> cd(iconv_open("UTF-8", "GB2312"));
    // iconv_open reports failure as -1, which is not null, so the pointer must be released or its
    // deleter would pass -1 to iconv_close.
    if (cd.get() == reinterpret_cast<void*>(-1)) {
        cd.release();
        throw Quarn::IOException("GB2312 code page is not available");
    }
    std::string out(gb.size() * 2, '\0');  // each two-byte character becomes three UTF-8 bytes
    char* in = gb.data();
    size_t inLeft = gb.size();
    char* outAt = out.data();
    size_t outLeft = out.size();
    if (iconv(static_cast<iconv_t>(cd.get()), &in, &inLeft, &outAt, &outLeft) == static_cast<size_t>(-1))
        throw Quarn::IOException(std::string("GB2312 decoding failed: ") + std::strerror(errno));
    // iconv has lowered outLeft to the unused bytes. For a count of 5, gb has 10 bytes and out 20;
    // 15 are written, 5 are left, and the text is cut to 15.
    out.resize(out.size() - outLeft);
    return out;
}
