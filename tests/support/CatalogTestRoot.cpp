/*
 * Serves a temporary folder as the catalog's local content and writes files into it by address.
 * The catalog's state is global, so only one root should exist at a time.
 */
#include "tests/support/CatalogTestRoot.h"

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <string>

#include "engine/content/Catalog.h"

CatalogTestRoot::CatalogTestRoot() {
    // The process id separates parallel test processes and the serial separates roots within one:
    // process 812 gets catalog-root-812-0, then catalog-root-812-1.
    static std::atomic<int> serial{0};
    m_Root = std::filesystem::temp_directory_path() /
             ("catalog-root-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(m_Root);
    std::filesystem::create_directories(m_Root);
    Engine::Catalog::InitializeLocal(m_Root);
}

CatalogTestRoot::~CatalogTestRoot() {
    Engine::Catalog::Shutdown();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_Root, ec);
}

void CatalogTestRoot::Write(std::string_view address, std::span<const uint8_t> bytes) const {
    const auto path = m_Root / std::filesystem::path(std::string(address));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void CatalogTestRoot::Write(std::string_view address, std::string_view text) const {
    Write(address, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
