// Paths in the short (8.3) form that a user's machine may give them, as Windows gives the
// temporary folder of a user whose name is longer than eight characters.
#pragma once

#include <filesystem>

namespace test {

// An existing path as the system shortens it, each name that is longer than 8.3 characters or holds
// a character that such names lack given its short name. Throws when the system gives no shorter
// form, so that a test of short names cannot pass on long ones.
std::filesystem::path ShortForm(const std::filesystem::path& path);

}  // namespace test
