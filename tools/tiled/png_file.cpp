// PNG reading and writing with libpng's simplified interface.
#include "png_file.h"

#include <png.h>

// The palette is given as a 256-entry RGB colour map, and each pixel is one index byte. A row
// stride of 0 tells libpng the rows are packed, w bytes apart. On failure, libpng's message goes
// into error.
bool write_indexed_png(const std::string& path, int w, int h, const uint8_t* pixels,
                       const uint8_t palette[256 * 3], std::string& error) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(w);
    img.height = static_cast<png_uint_32>(h);
    img.format = PNG_FORMAT_RGB_COLORMAP;
    img.colormap_entries = 256;
    if (!png_image_write_to_file(&img, path.c_str(), 0, pixels, 0, palette)) {
        error = img.message;
        return false;
    }
    return true;
}

bool read_rgba_png(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba,
                   std::string& error) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        error = img.message;
        return false;
    }
    // The format is set to RGBA before sizing, so PNG_IMAGE_SIZE gives width * height * 4 bytes
    // whatever the file stores. w and h are set only on success.
    img.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr)) {
        error = img.message;
        png_image_free(&img);
        return false;
    }
    w = static_cast<int>(img.width), h = static_cast<int>(img.height);
    return true;
}
