/*
 * Turns pictures into PNG bytes in memory and back through libpng. Encode and Decode check their
 * input and own the objects with destructors, while EncodeInto and DecodeInto make the libpng
 * calls behind a setjmp that cleans up and returns false. The callbacks append written bytes to a
 * vector or walk through the input by an offset. A failure reaches the caller as an empty vector
 * or nullopt.
 */
#include "engine/render/PngCodec.hpp"

#include <png.h>

#include <cstring>

#include "engine/core/Log.hpp"

// libpng reports errors by longjmp: no object with a destructor may live between setjmp and the
// calls that can jump, so the state the callbacks use is plain data owned by the caller.
namespace {

struct WriteState {
  std::vector<std::uint8_t>* out;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
  state->out->insert(state->out->end(), data, data + length);
}

// A vector has nothing to flush, but with a null callback libpng would fall back to its default,
// which takes the io pointer for a FILE.
void FlushNothing(png_structp) {}

struct ReadState {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t offset;
};

void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
  // png_error does not return, so the copy runs only when enough bytes are left.
  if (state->offset + length > state->size) png_error(png, "truncated PNG");
  std::memcpy(data, state->data + state->offset, length);
  state->offset += length;
}

void ErrorToLog(png_structp png, png_const_charp message) {
  Log::Error("png: ", message);
  // An error handler must not return to libpng; this lands in the setjmp of the function that made
  // the struct.
  png_longjmp(png, 1);
}

void WarningIgnored(png_structp, png_const_charp) {}

bool EncodeInto(const Texture2D& picture, std::vector<std::uint8_t>& out, std::vector<png_bytep>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ErrorToLog, WarningIgnored);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  WriteState state{&out};
  // An error in the calls below comes back here. By then out may hold part of a file, which Encode
  // clears.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &state, WriteBytes, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()),
               static_cast<png_uint_32>(picture.height()), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool DecodeInto(std::span<const std::uint8_t> bytes, int maxSide, Texture2D& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ErrorToLog, WarningIgnored);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  ReadState state{bytes.data(), bytes.size(), 0};
  // Row pointers are plain memory owned by the texture; nothing here needs a destructor.
  png_bytep* volatile rows = nullptr;
  // rows is assigned after this point, and only volatile keeps its value dependable after a jump.
  // It may still be null here, which png_free accepts.
  if (setjmp(png_jmpbuf(png))) {
    png_free(png, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &state, ReadBytes);
  // Set before the header is read, so an oversized picture is refused before memory for its pixels
  // is allocated.
  png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width == 0 || height == 0 || width > static_cast<png_uint_32>(maxSide) ||
      height > static_cast<png_uint_32>(maxSide))
    png_error(png, "picture larger than allowed");
  // Whatever the stored form, hand back 8-bit RGBA.
  const int colorType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Adds an opaque fourth byte only where neither an alpha channel nor tRNS supplies one: an 8-bit
  // gray pixel grows to three bytes above and to four here.
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Applies the conversions to info, so the row size tested next is that of the output, not of the
  // stored file.
  png_read_update_info(png, info);
  // libpng fills the rows without knowing the texture's size, so a longer row would write past its
  // end.
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4)
    png_error(png, "unexpected row layout");
  out.Resize(static_cast<int>(width), static_cast<int>(height));
  rows = static_cast<png_bytep*>(png_malloc(png, sizeof(png_bytep) * height));
  // The rows point into the texture, which must not be resized until reading is done.
  for (png_uint_32 y = 0; y < height; ++y)
    rows[y] = out.pixels().data() + static_cast<std::size_t>(y) * width * 4;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  png_free(png, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

namespace PngCodec {

std::vector<std::uint8_t> Encode(const Texture2D& picture) {
  std::vector<std::uint8_t> out;
  if (picture.empty()) {
    Log::Error("png: cannot encode an empty picture");
    return out;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height()));
  // libpng wants non-const row pointers but only reads through them when writing a file.
  auto* base = const_cast<std::uint8_t*>(picture.pixels().data());
  for (int y = 0; y < picture.height(); ++y)
    rows[y] = base + static_cast<std::size_t>(y) * picture.width() * 4;
  if (!EncodeInto(picture, out, rows)) out.clear();
  return out;
}

std::optional<Texture2D> Decode(std::span<const std::uint8_t> bytes, int maxSide) {
  // The length comes first because the comparison reads eight bytes. It consumes none, so
  // DecodeInto starts again at the first byte.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    Log::Error("png: not a PNG (", bytes.size(), " bytes)");
    return std::nullopt;
  }
  Texture2D picture;
  if (!DecodeInto(bytes, maxSide, picture)) return std::nullopt;
  return picture;
}

}  // namespace PngCodec
