#pragma once

#include <string>
#include <vector>

namespace stand_in {

// Has with_service.py carry out a command: its name, then its arguments. Both ways a message is a
// count of byte strings and then each with its length, all numbers 32-bit little-endian. Throws
// when no answer comes.
std::vector<std::string> Command(const std::vector<std::string>& message);

}  // namespace stand_in
