// What the stand-in environment program leaves behind: the variables that it was started with,
// one "NAME=value" a line in UTF-8, replacing what an earlier start wrote.
#pragma once

namespace stand_in {

inline constexpr wchar_t kEnvironmentLog[] = L"C:\\stand-in-environment.log";

}  // namespace stand_in
