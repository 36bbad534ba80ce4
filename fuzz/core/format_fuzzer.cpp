// The input is a format. Both kinds of string must format it safely, and alike.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/wide_string.h"

namespace {

// A format takes no more arguments than it has '%' and '*' characters.
constexpr int kArguments = 16;

// "A" whether it is read as bytes or as UTF-16.
alignas(KW_WChar) constexpr char kText[4] = {'A'};

// On x86-64, integers and doubles travel in registers of their own and then share the stack. So
// after the doubles every argument is a valid string pointer, and any conversion may take any.
template <class String, class Char>
String Format(const std::basic_string<Char>& format, const void* argument) {
  String result;
  [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    result.Format(format.c_str(), 0.0, -1.5, 1e308, 5e-324, 123456.789, -1e-5, 1.0 / 3, 1e15,
                  (static_cast<void>(kIndex), argument)...);
  }
  (std::make_index_sequence<kArguments>());
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string format(data, data + size);
  if (std::ranges::count(format, '%') + std::ranges::count(format, '*') > kArguments) return 0;

  // Null also serves as the number 0, which is a valid width and precision.
  for (const void* argument :
       {static_cast<const void*>(kText), static_cast<const void*>(nullptr)}) {
    const auto bytes = Format<CKW_ByteString>(format, argument);
    const auto wide = Format<CKW_WideString>(KW_StdWString(data, data + size), argument);
    if (std::string_view(bytes.c_str()) != bytes) std::abort();
    // A character is the only argument that the two kinds cut differently.
    const bool comparable = !argument || format.find_first_of("cC") == format.npos;
    if (comparable && !std::ranges::equal(bytes.Bytes(), wide.View())) std::abort();
  }
  return 0;
}
