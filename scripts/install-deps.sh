#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the benchmarks and the fuzzers need.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config   # the toolchain and the finds
  clang libclang-rt-14-dev                       # make fuzz: clang and libFuzzer
  clang-format git                               # make format-check: the tracked sources, formatted
  libgtest-dev libgmock-dev libbenchmark-dev     # GTest, benchmark
  libfmt-dev                                     # fmt
  rapidjson-dev                                  # JSON (headers)
  libsqlite3-dev                                 # SQLite3: the stores
  zlib1g-dev                                     # ZLIB
  libssl-dev                                     # OpenSSL: hashes, HMAC
  libhowardhinnant-date-dev tzdata               # date::date-tz and its zone data
  liblua5.4-dev lua-socket lua-socket-dev        # lua5.4-c++, lua5.4-socket and socket.lua
  libprotobuf-dev libprotoc-dev protobuf-compiler  # Protobuf: runtime, .proto parser, protoc
  libcurl4-openssl-dev                           # CURL
  libasio-dev                                    # standalone Asio (headers)
  libzip-dev                                     # libzip
  libstb-dev                                     # stb_image, stb_image_write (headers)
  libcpp-httplib-dev                             # cpp-httplib: the loopback and content servers
  libcli11-dev                                   # CLI11: every command line
  libsndfile1-dev                                # sndfile: audio clips and the tone writer
  libfreetype-dev fonts-wqy-microhei              # FreeType and a CJK font: text measurement
  nginx                                          # a stock static web server: the downloader's range test
  libtinyxml2-dev                                # tinyxml2: the bundle build list
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
