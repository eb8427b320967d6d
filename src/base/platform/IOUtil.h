#pragma once
// Whole-file helpers over the device's writable storage, the directory copy, and the random
// common-Chinese text of the scripts.
//
//   std::string json = IOUtil::GetFileText(path);            // "" when missing
//   IOUtil::CreateTextFile(path, json);                      // replaced atomically
//
// - GetFileText reads UTF-8 unless a byte-order mark names UTF-16 or UTF-32 (either order);
//   the mark is dropped and ill-formed input becomes U+FFFD.
// - CreateTextFile writes a temporary file beside the target and renames it over the target,
//   so a crash leaves either the old file or the new one, never half of one.
// - Missing files give "" (GetFileText), std::nullopt (GetFileBuffer) or nothing (DeleteFile);
//   other failures raise Quarn::IOException or std::filesystem::filesystem_error.
// - A path with a NUL inside names no file (it is never passed on cut short at the NUL): reads
//   treat it as missing, CreateTextFile and CopyDirectory raise Quarn::ArgumentException.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/base/BaseAction.h"

#include <functional>

class IOUtil {
public:
    static std::string GetFileText(const std::string& filePath);
    // Loads the text asset at a content address through the catalog; in a later frame calls
    // onComplete(text, address) and then releases the asset. An asset that cannot be loaded is
    // reported on the console and onComplete is not called; onFailed, when given, is.
    static void GetFileText(const std::string& filePath, Quarn::BaseAction<std::string, std::string> onComplete,
                            std::function<void()> onFailed = nullptr);
    static std::optional<std::vector<uint8_t>> GetFileBuffer(const std::string& path);
    static void CreateTextFile(const std::string& filePath, std::string_view content);
    static void DeleteFile(const std::string& filePath);

    // Copies the tree: a file that already exists in the destination is left alone, and files
    // ending ".meta" or ".manifest" (any case) are not copied. Links inside the source (to files
    // or folders, dangling or not) are not followed and not copied: each is skipped with a console
    // warning, so a link back into the source cannot make the copy recurse.
    static void CopyDirectory(const std::string& sourceDirName, const std::string& destDirName);

    // count random characters of the first level of GB2312 (the 3,755 most common); "" for 0 or less.
    static std::string GenerateChineseWord(int32_t count);

    // The text of a file's bytes as GetFileText reads it (byte-order mark detection).
    static std::string DecodeText(std::string_view bytes);
};
