#pragma once
// A temporary content root served by the catalog (local mode) for one test. Files are written by
// address; the folder and the catalog's state are dropped at the end.
//
//   CatalogTestRoot content;
//   content.Write("Assets/Download/DataTable/A.bytes", bytes);
//   auto h = Engine::Catalog::LoadAssetAsync<Engine::TextAsset>("Assets/Download/DataTable/A.bytes");

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

class CatalogTestRoot {
public:
    CatalogTestRoot();
    ~CatalogTestRoot();
    CatalogTestRoot(const CatalogTestRoot&) = delete;
    CatalogTestRoot& operator=(const CatalogTestRoot&) = delete;

    void Write(std::string_view address, std::span<const uint8_t> bytes) const;
    void Write(std::string_view address, std::string_view text) const;
    const std::filesystem::path& Path() const { return m_Root; }

private:
    std::filesystem::path m_Root;
};
