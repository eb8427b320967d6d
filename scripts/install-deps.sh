#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the benchmarks and the fuzzers need.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libfmt-dev
  rapidjson-dev
  libsqlite3-dev
  zlib1g-dev
  libssl-dev
  libhowardhinnant-date-dev tzdata
  liblua5.4-dev lua-socket lua-socket-dev
  libprotobuf-dev libprotoc-dev protobuf-compiler
  libcurl4-openssl-dev
  libasio-dev
  libzip-dev
  libstb-dev
  libcpp-httplib-dev
  libcli11-dev
  libsndfile1-dev
  libfreetype-dev fonts-wqy-microhei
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
