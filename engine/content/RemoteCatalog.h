#pragma once
// Remote mode of the content catalog (Catalog.h): the catalog and the remote download units come
// from a content server; the shipped units and anything not yet downloaded from the packaged
// content folder.
//
//   Engine::RemoteCatalogSettings s;
//   s.baseUrl = "http://127.0.0.1:P/content/?path=Res/";  // + "catalog.hash", "catalog.json", address
//   s.cacheFolder = persistent / Engine::RemoteCatalogSettings::kCacheFolderName;
//   s.unitFolder = persistent / "ContentUnits";
//   s.packagedRoot = dataPath / "content";
//   auto init = Engine::Catalog::InitializeAsync(s);
//
// - The active catalog is the cached one (cacheFolder/catalog.json) when its SHA-256 matches the
//   cached catalog.hash, else the packaged root's catalog.json. Its hash is the SHA-256 of its text.
// - CheckForCatalogUpdates reads "catalog.hash" from the server: ["main"] when it differs from
//   the active hash, else none. UpdateCatalogs reads the hash (again) and then "catalog.json"
//   (asked for as soon as the hash has arrived, between frames too),
//   keeps the catalog only when its SHA-256 equals that hash and it parses, stores both files in
//   the cache folder (each written to a ".part" file and renamed; one that cannot be written, a
//   full disk among the reasons, is a console warning with the reason) and serves it from then on.
// - Download size: the bytes of the files of the keys' remote units (the entries' own units and
//   their dependencies) that are not yet in unitFolder with the right size and SHA-256.
// - A dependency download fetches those files, several at once, each streamed to a staged file
//   beside its place (an unnamed file, or a ".part" file where the file system has none; each
//   write and the close checked: a full disk fails the file with "no space left"), capped at its
//   size and checked against its size and SHA-256 before it is put in place (StagedFile.h). A file that fails is
//   deleted with the files of its unit this download placed; the download then stops and fails with the file's address
//   and the reason. A download that needs a file a running download fetches waits for that one to end, then fetches
//   what is still missing.
// - A load reads a remote unit's file from unitFolder only when it has the catalog's size and
//   SHA-256; otherwise the packaged copy is read, and without one the load fails.
// - Remote operations end in frame step 2 of the frame their transfer ends in; WaitForCompletion
//   does not wait for them.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

struct RemoteCatalogSettings {
    // The name of the catalog cache folder under the persistent-data folder.
    static constexpr const char* kCacheFolderName = "ContentCatalogCache";

    std::string baseUrl;                 // the file name or address is appended as it stands
    std::filesystem::path cacheFolder;   // the downloaded catalog and its hash
    std::filesystem::path unitFolder;    // the downloaded units' files, by address
    std::filesystem::path packagedRoot;  // the shipped content
    int maxConcurrent = 4;               // files fetched at once
    long fileTimeoutMs = 120000;         // total time allowed for one file
    int64_t maxCatalogBytes = 16ll * 1024 * 1024;
};

// Ids of the catalogs with an update (result of CheckForCatalogUpdates).
class CatalogIdList : public Object {
public:
    std::vector<std::string> ids;
};

// What an updated catalog serves: its id and its keys (every address, then every label).
struct ResourceLocator {
    std::string id;
    std::vector<std::string> keys;
};

class ResourceLocatorList : public Object {
public:
    std::vector<ResourceLocator> locators;
};

}  // namespace Engine
