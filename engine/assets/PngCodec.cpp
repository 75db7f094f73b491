/*
 * Converts between PNG data and straight RGBA bytes, with cairo doing the PNG work. Encoding goes
 * through SurfaceOf, which premultiplies the pixels into a cairo surface, and WriteChunk collects
 * the output. Decoding checks the header with HeaderSize, feeds cairo through ReadChunk, paints
 * the result onto an ARGB surface and undoes the premultiplying in CopyToRgba. WriteFile and
 * ReadFile wrap these two with file access. Every surface is destroyed by the function that ends
 * up holding it, on failure paths too.
 */
#include "engine/assets/PngCodec.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Cairo refuses bigger surfaces; a header claiming more is not worth decoding.
constexpr int kMAX_SIDE = 32767;

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The surface's premultiplied ARGB (native order) as straight RGBA, row by row.
void CopyToRgba(cairo_surface_t* surface, RgbaImage& image) {
    // Cairo requires a flush before its pixel memory is read directly, so that pending drawing has
    // landed.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    image.Rgba.resize(static_cast<size_t>(image.Width) * image.Height * 4);
    for (int y = 0; y < image.Height; ++y) {
        // Rows are found by cairo's stride, not by width times 4, as cairo may pad them.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < image.Width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint8_t a = p >> 24;
            // Divides alpha back out, rounding down: 64 at alpha 128 gives 64 * 255 / 128 = 127.
            // Alpha 0 yields 0 instead of a division by zero, and the cap keeps a colour larger
            // than its alpha from wrapping in the byte.
            auto un = [a](std::uint32_t v) { return static_cast<std::uint8_t>(a ? std::min<std::uint32_t>(255, v * 255 / a) : 0); };
            std::uint8_t* out = &image.Rgba[(static_cast<size_t>(y) * image.Width + x) * 4];
            out[0] = un((p >> 16) & 0xFF);
            out[1] = un((p >> 8) & 0xFF);
            out[2] = un(p & 0xFF);
            out[3] = a;
        }
    }
}

// A new ARGB surface holding the pixels; null when the size does not match them.
cairo_surface_t* SurfaceOf(int width, int height, std::span<const std::uint8_t> rgba, std::string* error) {
    // Negative and zero sides are refused before the casts, which would turn a negative into a
    // huge number. A 2 by 3 picture must bring exactly 24 bytes.
    if (width <= 0 || height <= 0 || width > kMAX_SIDE || height > kMAX_SIDE ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        SetError(error, "the picture is empty");
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through a surface in an error state, not through null, so the status
    // has to be asked.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        SetError(error, cairo_status_to_string(cairo_surface_status(surface)));
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* in = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            const std::uint32_t a = in[3];
            // Cairo stores colours multiplied by alpha, rounded down: 200 at alpha 128 becomes
            // 100, which CopyToRgba turns back into 199. Translucent colours can thus shift
            // slightly in a round trip, and fully transparent pixels lose their colour. At alpha
            // 255 values are kept exactly.
            auto pre = [a](std::uint32_t v) { return v * a / 255; };
            row[x] = (a << 24) | (pre(in[0]) << 16) | (pre(in[1]) << 8) | pre(in[2]);
        }
    }
    // Tells cairo that the pixels were changed behind its back; the caller then owns the surface
    // and must destroy it.
    cairo_surface_mark_dirty(surface);
    return surface;
}

// The read position for ReadChunk. It only views the bytes, so they must outlive the cairo call
// that uses it.
struct ReadCursor {
    std::span<const std::uint8_t> Bytes;
    size_t Offset = 0;
};

cairo_status_t ReadChunk(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    // Offset never passes the size, so the subtraction cannot wrap. With 10 bytes, 8 of them read,
    // a request for 4 fails and leaves the cursor where it is, so a cut-off PNG ends in a read
    // error.
    if (cursor->Bytes.size() - cursor->Offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->Bytes.data() + cursor->Offset, length);
    cursor->Offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t WriteChunk(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The width and height a PNG header claims; false when it is no PNG header.
bool HeaderSize(std::span<const std::uint8_t> png, std::uint32_t& width, std::uint32_t& height) {
    static constexpr std::uint8_t kSIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length test comes first because the comparisons and be32 read up to byte 23. IHDR is the
    // first chunk: its length is at 8, its type at 12, the width at 16 and the height at 20.
    if (png.size() < 24 || std::memcmp(png.data(), kSIGNATURE, 8) != 0 || std::memcmp(png.data() + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [&](size_t at) {
        // PNG numbers are big-endian: the bytes 0, 0, 1, 0 give 256.
        return (std::uint32_t(png[at]) << 24) | (std::uint32_t(png[at + 1]) << 16) | (std::uint32_t(png[at + 2]) << 8) | png[at + 3];
    };
    width = be32(16);
    height = be32(20);
    return true;
}

} // namespace

std::optional<std::vector<std::uint8_t>> PngCodec::Encode(int width, int height, std::span<const std::uint8_t> rgba,
                                                           std::string* error) {
    cairo_surface_t* surface = SurfaceOf(width, height, rgba, error);
    if (!surface) return std::nullopt;
    std::vector<std::uint8_t> out;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, WriteChunk, &out);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        SetError(error, cairo_status_to_string(status));
        return std::nullopt;
    }
    return out;
}

std::optional<RgbaImage> PngCodec::Decode(std::span<const std::uint8_t> png, std::string* error) {
    std::uint32_t claimedWidth = 0, claimedHeight = 0;
    if (!HeaderSize(png, claimedWidth, claimedHeight)) {
        SetError(error, "not a PNG file");
        return std::nullopt;
    }
    // Checked before cairo sees the data, so a tiny file claiming a huge picture is refused
    // without allocating its pixels.
    if (claimedWidth == 0 || claimedHeight == 0 || claimedWidth > kMAX_SIDE || claimedHeight > kMAX_SIDE) {
        SetError(error, "the PNG's size is out of range");
        return std::nullopt;
    }
    ReadCursor cursor{png};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadChunk, &cursor);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        SetError(error, cairo_status_to_string(cairo_surface_status(surface)));
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    // Whatever the file's own format, read it through an ARGB copy.
    RgbaImage image;
    image.Width = cairo_image_surface_get_width(surface);
    image.Height = cairo_image_surface_get_height(surface);
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width, image.Height);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, surface, 0, 0);
    // SOURCE replaces the target's pixels, alpha included, instead of blending over them. A
    // picture without alpha comes out fully opaque.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    CopyToRgba(argb, image);
    cairo_surface_destroy(argb);
    cairo_surface_destroy(surface);
    return image;
}

bool PngCodec::WriteFile(int width, int height, std::span<const std::uint8_t> rgba, const std::string& path, std::string* error) {
    // Encoding comes before the file is opened, since opening truncates it: a picture that cannot
    // be encoded leaves an existing file alone.
    std::optional<std::vector<std::uint8_t>> png = Encode(width, height, rgba, error);
    if (!png) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    // Closing flushes the buffer, so the test after it also catches late write errors, as well as
    // a file that never opened.
    out.close();
    if (!out) {
        SetError(error, path + ": cannot be written");
        return false;
    }
    return true;
}

std::optional<RgbaImage> PngCodec::ReadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, path + ": file not found");
        return std::nullopt;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration. An empty file gives no bytes, which Decode refuses as not a PNG.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string reason;
    std::optional<RgbaImage> image = Decode(bytes, &reason);
    if (!image) SetError(error, path + ": " + reason);
    return image;
}

} // namespace engine
