#pragma once
// Owning handles of libzip's archive and entry objects: an archive opened for reading or writing
// is discarded unless the owner closes it itself, an entry is closed.

#include <zip.h>

#include <memory>

namespace Engine {

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileCloser>;

}  // namespace Engine
