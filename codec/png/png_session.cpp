/*
 * Sets up and frees libpng's structures, sending its error messages to the shared error text and
 * its memory requests to KW_Alloc and KW_Free. An error stores its message and then jumps to the
 * setjmp in Run. Close leaves both pointers null, which is the state that is_open tests.
 * ReadAttributes and SetGamma use the chunks read so far, so they belong after the header.
 */
#include "codec/png/png_session.h"

#include <array>
#include <cstdio>
#include <span>
#include <string_view>

#include "core/checked_math.h"
#include "core/memory.h"

namespace codec::png {
namespace {

constexpr double kSrgbFileGamma = 0.45455;

// libpng requires that this handler not return. The message is stored first, as the jump abandons
// everything below Run.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  static_cast<ErrorText*>(png_get_error_ptr(png))->Set(message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}
png_voidp Allocate(png_structp, png_alloc_size_t size) { return KW_Alloc(size, 1); }
void Free(png_structp, png_voidp block) { KW_Free(block); }

// Keywords match when they agree as far as the shorter one goes.
bool KeywordMatches(std::string_view keyword, std::string_view wanted) {
  return keyword.starts_with(wanted) || wanted.starts_with(keyword);
}

}  // namespace

bool Session::Open() {
  Close();
  const auto create =
      direction_ == Direction::kRead ? png_create_read_struct_2 : png_create_write_struct_2;
  png_ = create(PNG_LIBPNG_VER_STRING, &error_, OnError, OnWarning, nullptr, Allocate, Free);
  // With a null png_ this returns null too, so one test covers both failures, and Close frees
  // whichever structure was made.
  info_ = png_create_info_struct(png_);
  if (info_) return true;
  Close();
  return Fail(kOutOfMemory);
}

void Session::Close() {
  if (direction_ == Direction::kRead) {
    png_destroy_read_struct(&png_, &info_, nullptr);
  } else {
    png_destroy_write_struct(&png_, &info_);
  }
}

void Session::ReadAttributes(CKW_DIBAttribute& attribute) const {
  png_uint_32 x = 0;
  png_uint_32 y = 0;
  int unit = PNG_RESOLUTION_UNKNOWN;
  // Without a pHYs chunk in metres the resolution is reported as unknown. At 72 dots per inch the
  // chunk holds 2835.
  const bool metric = png_get_pHYs(png_, info_, &x, &y, &unit) && unit == PNG_RESOLUTION_METER;
  attribute.x_resolution = metric ? SaturatingCast<int32_t>(x) : 0;
  attribute.y_resolution = metric ? SaturatingCast<int32_t>(y) : 0;
  attribute.resolution_unit = metric ? KW_ResolutionUnit::kPerMetre : KW_ResolutionUnit::kNone;

  png_timep time = nullptr;
  if (png_get_tIME(png_, info_, &time)) {
    std::array<char, 2 * CKW_DIBAttribute::kTimeSize> text;
    // Fields are padded with spaces, not zeros: month 3 gives " 3".
    std::snprintf(text.data(), text.size(), "%4d:%2d:%2d %2d:%2d:%2d", time->year, time->month,
                  time->day, time->hour, time->minute, time->second);
    attribute.SetTimeText(text.data());
  }

  png_textp texts = nullptr;
  const int count = png_get_text(png_, info_, &texts, nullptr);
  for (const png_text& text : std::span(texts, count)) {
    if (KeywordMatches(text.key, kTimeKeyword)) {
      // A tIME chunk takes precedence over a text entry.
      if (!time) attribute.SetTimeText(text.text);
    } else if (KeywordMatches(text.key, kAuthorKeyword)) {
      attribute.author = text.text;
    }
  }
}

void Session::SetGamma(double screen_gamma) {
  double file_gamma = kSrgbFileGamma;
  // png_get_gAMA leaves the default in place when the file has no such chunk. An sRGB chunk
  // outranks gAMA.
  if (!png_get_valid(png_, info_, PNG_INFO_sRGB)) png_get_gAMA(png_, info_, &file_gamma);
  png_set_gamma(png_, screen_gamma, file_gamma);
}

}  // namespace codec::png
