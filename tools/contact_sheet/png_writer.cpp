/*
 * Encodes a w by h array of 0xRRGGBB pixels as an 8-bit RGB PNG file. write_png turns each row
 * into a scanline, wraps the scanlines in a zlib stream of uncompressed deflate blocks with an
 * Adler-32 trailer, and appends the signature and the IHDR, IDAT and IEND chunks. Each chunk goes
 * through chunk, which frames its data with a length and a CRC-32. The CRC table is shared state
 * in the file, and init_crc must fill it before crc is called.
 */
#include "png_writer.h"

#include <cstdio>

namespace {

uint32_t crc_table[256];

void init_crc() {
    for (uint32_t n = 0; n < 256; n++) {
        uint32_t c = n;
        // Reflected CRC-32 polynomial: eight shift steps per byte value give that byte's table
        // entry.
        for (int k = 0; k < 8; k++) c = (c & 1) ? 0xedb88320U ^ (c >> 1) : c >> 1;
        crc_table[n] = c;
    }
}

uint32_t crc(const uint8_t* p, size_t n) {
    uint32_t c = 0xffffffffU;
    // Table-driven CRC with the register preset to all ones and the result inverted, as PNG
    // requires.
    for (size_t i = 0; i < n; i++) c = crc_table[(c ^ p[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffU;
}

void be32(std::vector<uint8_t>& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    be32(out, static_cast<uint32_t>(data.size()));
    // The CRC covers the four type bytes and the data, but not the length written just before.
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    be32(out, crc(body.data(), body.size()));
}

}  // namespace

bool write_png(const std::string& path, int w, int h, const std::vector<uint32_t>& pixels) {
    // Rebuilt on every call; the table comes out the same each time.
    init_crc();
    std::vector<uint8_t> raw;
    // Each row is 3 bytes a pixel plus one leading filter byte: w=2, h=3 gives 3 * 7 = 21 bytes.
    raw.reserve(static_cast<size_t>(h) * (w * 3 + 1));
    for (int y = 0; y < h; y++) {
        // Filter type 0, so the bytes that follow are the raw RGB values.
        raw.push_back(0);
        for (int x = 0; x < w; x++) {
            uint32_t p = pixels[static_cast<size_t>(y) * w + x];
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p));
        }
    }
    // zlib stream of stored blocks
    std::vector<uint8_t> z = {0x78, 0x01};
    // A do-while, so even an empty image gets one final block; a stored block holds at most 65535
    // bytes.
    size_t pos = 0;
    do {
        size_t n = raw.size() - pos;
        if (n > 65535) n = 65535;
        bool last = pos + n == raw.size();
        // Header byte: the BFINAL bit on the last block only, with block type 00 (stored).
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n & 0xff));
        z.push_back(static_cast<uint8_t>(n >> 8));
        // NLEN is the ones' complement of LEN: n=65535 gives 00 00.
        z.push_back(static_cast<uint8_t>(~n & 0xff));
        z.push_back(static_cast<uint8_t>((~n >> 8) & 0xff));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed scanlines, both sums kept modulo 65521; it is written
    // big-endian after the last block.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    be32(z, (b << 16) | a);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    // Bit depth 8, colour type 2 (truecolour), then compression, filter and interlace method 0.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // True only if every byte was written and the close also succeeded.
    return std::fclose(f) == 0 && ok;
}
