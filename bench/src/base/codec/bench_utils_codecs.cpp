// Inflate and MD5 throughput of the helpers beside zlib's own uncompress and OpenSSL's one-shot
// digest, on the same bytes in the same run.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "src/base/codec/EncryptUtil.h"
#include "src/base/codec/ZlibHelper.h"

namespace {

// Text-like bytes that compress about as well as a version list does.
std::vector<uint8_t> Sample(size_t n) {
    // The generator is seeded with a constant and wraps modulo 2^32, so each run times the same
    // bytes.
    std::vector<uint8_t> out;
    out.reserve(n);
    uint32_t x = 7;
    while (out.size() < n) {
        x = x * 1103515245u + 12345u;
        // The low bits of this kind of generator repeat after a few steps, so the number is taken
        // from bit 8 upwards.
        std::string record = "Assets/Download/UI/UIPrefab/Form" + std::to_string((x >> 8) % 5000) + ".ab";
        out.insert(out.end(), record.begin(), record.end());
        // Digit i is the four bits from bit i, so neighbouring digits share three bits and the hex
        // part is less random than it looks.
        for (int i = 0; i < 16; ++i) out.push_back(static_cast<uint8_t>("0123456789ABCDEF"[(x >> (i % 28)) & 15]));
    }
    // The loop stops only after a whole record, so the tail past n is cut off here.
    out.resize(n);
    return out;
}

const std::vector<uint8_t>& Plain() {
    static const std::vector<uint8_t> bytes = Sample(1 << 20);
    return bytes;
}
const std::vector<uint8_t>& Packed() {
    static const std::vector<uint8_t> bytes = ZlibHelper::CompressBytes(Plain(), 9);
    return bytes;
}

void BM_Inflate_ZlibHelper(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ZlibHelper::DeCompressBytes(Packed()));
    // Counts the inflated bytes, not the packed input, so that both inflate benchmarks report the
    // same unit.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Plain().size()));
}

void BM_Inflate_ZlibUncompress(benchmark::State& state) {
    std::vector<uint8_t> out(Plain().size());
    for (auto _ : state) {
        // uncompress reads len as the room in out and overwrites it with the size written, so it
        // is set again on each pass.
        uLongf len = out.size();
        if (uncompress(out.data(), &len, Packed().data(), Packed().size()) != Z_OK) state.SkipWithError("uncompress");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Plain().size()));
}

void BM_Md5_EncryptUtil(benchmark::State& state) {
    // The argument is a prefix length and must not exceed the 1 MiB of Plain().
    const std::string text(Plain().begin(), Plain().begin() + state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(EncryptUtil::Md5(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Md5_OpenSslOneShot(benchmark::State& state) {
    const std::string text(Plain().begin(), Plain().begin() + state.range(0));
    unsigned char digest[EVP_MAX_MD_SIZE];
    size_t len = 0;
    for (auto _ : state) {
        EVP_Q_digest(nullptr, "MD5", nullptr, text.data(), text.size(), digest, &len);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_Inflate_ZlibHelper);
BENCHMARK(BM_Inflate_ZlibUncompress);
// 64 bytes mostly shows the fixed cost of a call, 1 MiB the hashing speed.
BENCHMARK(BM_Md5_EncryptUtil)->Arg(64)->Arg(1 << 20);
BENCHMARK(BM_Md5_OpenSslOneShot)->Arg(64)->Arg(1 << 20);
