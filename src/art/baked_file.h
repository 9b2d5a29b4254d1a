// Reading and writing the little-endian files the build bakes from fonts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess::art {

// Reads fields from the bytes of a file, each read false once they run out.
class BakedReader {
  public:
    BakedReader(const std::vector<uint8_t>& bytes, size_t start) : bytes_(bytes), at_(start) {}
    bool u32(uint32_t& value) {
        if (left() < 4) return false;
        value = 0;
        for (int i = 3; i >= 0; --i) value = value << 8 | bytes_[at_ + static_cast<size_t>(i)];
        at_ += 4;
        return true;
    }
    bool i32(int& value) {
        uint32_t raw = 0;
        if (!u32(raw)) return false;
        value = static_cast<int32_t>(raw);
        return true;
    }
    bool i16(int16_t& value) {
        if (left() < 2) return false;
        value = static_cast<int16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
        at_ += 2;
        return true;
    }
    bool u8(uint8_t& value) {
        if (left() < 1) return false;
        value = bytes_[at_++];
        return true;
    }
    size_t left() const { return bytes_.size() - at_; }
    size_t at() const { return at_; }

  private:
    const std::vector<uint8_t>& bytes_;
    size_t at_;
};

inline void putU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
inline void putI16(std::vector<uint8_t>& out, int16_t value) {
    const auto raw = static_cast<uint16_t>(value);
    out.push_back(static_cast<uint8_t>(raw));
    out.push_back(static_cast<uint8_t>(raw >> 8));
}

// The whole file when it opens and starts with `magic`; else none, with the
// reason in `error` (`kind` names what the file should be: "a glyph file").
inline std::optional<std::vector<uint8_t>> readBakedFile(const std::filesystem::path& file,
                                                         std::string_view magic,
                                                         std::string_view kind,
                                                         std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (bytes.size() < magic.size() || !std::equal(magic.begin(), magic.end(), bytes.begin())) {
        error = file.string() + " is not " + std::string(kind);
        return std::nullopt;
    }
    return bytes;
}

inline bool writeBakedFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace tess::art
