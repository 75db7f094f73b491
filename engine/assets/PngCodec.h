#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Straight (not premultiplied) RGBA pixels, rows from the top down, as a PNG stores them.
struct RgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;

    bool IsValid() const {
        return Width > 0 && Height > 0 && Rgba.size() == static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4;
    }
};

// PNG encoding and decoding, in memory and to files. Failures are return
// values with a readable reason; a truncated or foreign file never crashes.
class PngCodec {
public:
    static std::optional<std::vector<std::uint8_t>> Encode(int width, int height, std::span<const std::uint8_t> rgba,
                                                            std::string* error = nullptr);
    static std::optional<RgbaImage> Decode(std::span<const std::uint8_t> png, std::string* error = nullptr);

    static bool WriteFile(int width, int height, std::span<const std::uint8_t> rgba, const std::string& path,
                          std::string* error = nullptr);
    static std::optional<RgbaImage> ReadFile(const std::string& path, std::string* error = nullptr);
};

} // namespace engine
