#pragma once
// A builder's bytes: a growable byte array with the few string operations the builder uses,
// always followed by a zero byte. Unlike a std::string it can hand out room past its end to be
// written in place (WriteArea) and then take those bytes as its own (SetSize), without filling
// the room first.
//
// Growing takes at least twice the capacity it had, and keeps the bytes.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class ByteStorage {
public:
    ByteStorage() = default;
    ByteStorage(const ByteStorage& other) { *this = other; }
    ByteStorage(ByteStorage&& other) noexcept
        : m_data(std::move(other.m_data)), m_size(other.m_size), m_capacity(other.m_capacity) {
        other.m_size = 0;
        other.m_capacity = 0;
    }
    ByteStorage& operator=(const ByteStorage& other) {
        if (this != &other) {
            clear();
            append(other.view());
        }
        return *this;
    }
    ByteStorage& operator=(ByteStorage&& other) noexcept {
        m_data = std::move(other.m_data);
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        other.m_size = 0;
        other.m_capacity = 0;
        return *this;
    }

    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }
    char* data() { return m_data.get(); }
    const char* data() const { return m_data.get(); }
    char* begin() { return data(); }
    char* end() { return data() + m_size; }
    std::string_view view() const { return {data(), m_size}; }
    operator std::string_view() const { return view(); }  // NOLINT: read as the text it holds
    std::string substr(size_t pos, size_t n) const { return std::string(view().substr(pos, n)); }

    void clear() { SetSize(0); }
    void reserve(size_t n) {
        if (n > m_capacity) Grow(n);
    }
    void push_back(char c) {
        reserve(m_size + 1);
        m_data[m_size] = c;
        SetSize(m_size + 1);
    }
    void append(std::string_view bytes) {
        if (bytes.size() > m_capacity - m_size) {
            if (Inside(bytes)) {
                const std::string copy(bytes);
                append(copy);
                return;
            }
            Grow(m_size + bytes.size());
        }
        if (!bytes.empty()) std::memcpy(data() + m_size, bytes.data(), bytes.size());
        SetSize(m_size + bytes.size());
    }
    // Bytes pos .. pos + n - 1 become `bytes` (which may be this storage's own).
    void replace(size_t pos, size_t n, std::string_view bytes) {
        if (Inside(bytes)) {
            const std::string copy(bytes);
            replace(pos, n, copy);
            return;
        }
        const size_t size = m_size - n + bytes.size();
        reserve(size);
        char* p = data();
        std::memmove(p + pos + bytes.size(), p + pos + n, m_size - pos - n);
        if (!bytes.empty()) std::memcpy(p + pos, bytes.data(), bytes.size());
        SetSize(size);
    }

    // Room for `n` bytes after the end, to be written there and then taken with SetSize.
    char* WriteArea(size_t n) {
        reserve(m_size + n);
        return data() + m_size;
    }
    // The first `n` bytes (n no more than the capacity) are the contents.
    void SetSize(size_t n) {
        m_size = n;
        if (m_data) m_data[n] = '\0';
    }

private:
    bool Inside(std::string_view bytes) const {
        const char* p = data();
        return p && std::less_equal<const char*>()(p, bytes.data()) &&
               std::less<const char*>()(bytes.data(), p + m_capacity + 1);
    }
    void Grow(size_t n) {
        const size_t capacity = std::max(n, m_capacity * 2);
        auto grown = std::make_unique_for_overwrite<char[]>(capacity + 1);
        if (m_size > 0) std::memcpy(grown.get(), m_data.get(), m_size);
        grown[m_size] = '\0';
        m_data = std::move(grown);
        m_capacity = capacity;
    }

    std::unique_ptr<char[]> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
};
