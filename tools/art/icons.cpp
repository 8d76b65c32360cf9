// zv_icons: the desktop icons of the two programs, drawn from the game's emblem at each size
// asked for: OUT_DIR/hicolor/NxN/apps/ravix_arcade.png and ravix_versus.png (the ring half blue
// for the two-player edition). True colour with alpha, unlike the game's palette pictures, so
// they sit on any desktop background. Run at build time.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "art.h"

namespace {

uint8_t byte_of(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255));
}

bool write_icon(const std::string& path, const image& im) {
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(im.w) * im.h * 4);
    for (size_t i = 0; i < im.c.size(); i++) {
        const float a = clamp01(im.a[i]);
        rgba.push_back(a > 0 ? byte_of(im.c[i].r) : 0);
        rgba.push_back(a > 0 ? byte_of(im.c[i].g) : 0);
        rgba.push_back(a > 0 ? byte_of(im.c[i].b) : 0);
        rgba.push_back(byte_of(a));
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(im.w);
    png.height = static_cast<png_uint_32>(im.h);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "zv_icons: %s: %s\n", path.c_str(), png.message);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zv_icons OUT_DIR SIZE...\n");
        return 2;
    }
    const std::string out = argv[1];
    for (int i = 2; i < argc; i++) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "zv_icons: size %s is not 16..1024\n", argv[i]);
            return 2;
        }
        const std::string dir =
            out + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        if (error) {
            std::fprintf(stderr, "zv_icons: %s: %s\n", dir.c_str(), error.message().c_str());
            return 1;
        }
        if (!write_icon(dir + "/ravix_arcade.png", draw_emblem(size, false)) ||
            !write_icon(dir + "/ravix_versus.png", draw_emblem(size, true)))
            return 1;
    }
    return 0;
}
