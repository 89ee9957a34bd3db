/*
 * Turns a frame's RGBA pixels into a PNG file and back, with zlib doing the packing. Writing
 * builds the complete file in memory before it opens the path, so a refused image or a failed
 * compression leaves a file already there untouched. Reading walks the chunks, joins their packed
 * data, unpacks it, undoes the filter of each row and widens RGB to RGBA. The output frame is
 * assigned only once all of that has worked, so a false result leaves it as it was.
 */
#include "frontend/PngFile.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tressel {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG numbers are big-endian: 258 goes out as 00 00 01 02. The shift counter must be signed, as
// the loop ends when it drops to -8.
void be32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xff));
}

std::uint32_t readBe32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The length counts the data alone, while the checksum covers type and data together, hence the
// joined body. Empty data is fine: IEND has length 0.
void chunk(std::string& out, const char* type, const std::string& data) {
    be32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    be32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// Picks whichever of left (a), up (b) and upper left (c) lies nearest to a + b - c, ties going to
// a, then b. For 100, 50 and 60 the estimate is 90, the distances are 10, 40 and 30, and the
// result is 100.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

} // namespace

bool PngFile::write(const std::string& path, const FramePixels& px) {
    if (px.width <= 0 || px.height <= 0 ||
        px.rgba.size() != static_cast<std::size_t>(px.width) * static_cast<std::size_t>(px.height) * 4)
        return false;
    // Each row starts with filter 0 (none): simple, and zlib does the work.
    const std::size_t row = static_cast<std::size_t>(px.width) * 4;
    std::string raw;
    raw.reserve((row + 1) * static_cast<std::size_t>(px.height));
    for (int y = 0; y < px.height; ++y) {
        raw.push_back('\0');
        raw.append(reinterpret_cast<const char*>(px.rgba.data()) + static_cast<std::size_t>(y) * row, row);
    }
    // packedSize goes in as the buffer's capacity, the worst case for this input, and comes back
    // as the bytes used.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 6) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::string out(kSignature.begin(), kSignature.end());
    std::string header;
    be32(header, static_cast<std::uint32_t>(px.width));
    be32(header, static_cast<std::uint32_t>(px.height));
    header += std::string{8, 6, 0, 0, 0}; // 8 bits, RGBA, deflate, filters, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", "");

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool whole = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Closing writes out what is still buffered and can fail too. It stands left of the && so that
    // the file is closed even after a short write.
    return (std::fclose(f) == 0) && whole;
}

bool PngFile::read(const std::string& path, FramePixels& out) {
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* p = reinterpret_cast<const std::uint8_t*>(file.data());
    if (file.size() < 8 || std::memcmp(p, kSignature.data(), 8) != 0) return false;
    std::size_t at = 8;
    int width = 0, height = 0, channels = 0;
    std::string packed;
    while (at + 12 <= file.size()) {
        const std::uint32_t len = readBe32(p + at);
        // The loop has made sure of 12 bytes for length, type and checksum, so this subtraction
        // cannot wrap.
        if (len > file.size() - at - 12) return false;
        const std::string type(file.data() + at + 4, 4);
        const std::uint8_t* data = p + at + 8;
        if (type == "IHDR") {
            if (len != 13) return false;
            width = static_cast<int>(readBe32(data));
            height = static_cast<int>(readBe32(data + 4));
            if (data[8] != 8 || (data[9] != 6 && data[9] != 2) || data[12] != 0) return false;
            channels = data[9] == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            // The zlib stream may be split between chunks at any byte, so it is joined here and
            // unpacked in one go after the loop.
            packed.append(reinterpret_cast<const char*>(data), len);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + len;
    }
    // Also catches a file without IHDR, whose sizes are still 0. The limit of 16384 a side keeps
    // each buffer below to about 1 GiB.
    if (width <= 0 || height <= 0 || width > 1 << 14 || height > 1 << 14 || channels == 0) return false;
    const std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    std::string raw((row + 1) * static_cast<std::size_t>(height), '\0');
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return false;
    std::vector<std::uint8_t> img(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Filters predict from bytes already restored, so rows go top down and bytes left to
        // right, with neighbours taken from dst. Those outside the image count as 0.
        const auto* src = reinterpret_cast<const std::uint8_t*>(raw.data()) + static_cast<std::size_t>(y) * (row + 1);
        std::uint8_t* dst = img.data() + static_cast<std::size_t>(y) * row;
        const std::uint8_t* up = y > 0 ? dst - row : nullptr;
        for (std::size_t i = 0; i < row; ++i) {
            const int a = i >= static_cast<std::size_t>(channels) ? dst[i - static_cast<std::size_t>(channels)] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= static_cast<std::size_t>(channels) ? up[i - static_cast<std::size_t>(channels)] : 0;
            int v = src[1 + i];
            switch (src[0]) {
            case 0: break;
            case 1: v += a; break;
            case 2: v += b; break;
            case 3: v += (a + b) / 2; break;
            case 4: v += paeth(a, b, c); break;
            default: return false;
            }
            dst[i] = static_cast<std::uint8_t>(v & 0xff);
        }
    }
    out.width = width;
    out.height = height;
    // Filled with 255 first, so an RGB image, which copies only three channels, comes out opaque.
    out.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height); i < n; ++i)
        for (int k = 0; k < channels; ++k) out.rgba[i * 4 + static_cast<std::size_t>(k)] = img[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(k)];
    return true;
}

} // namespace tressel
