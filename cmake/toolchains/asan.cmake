# These flags reach the third-party libraries too, so that the fuzzers see into them.
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_FLAGS_INIT "-gline-tables-only -fno-omit-frame-pointer -fsanitize=address,fuzzer-no-link")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")
