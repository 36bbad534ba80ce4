#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace codec {

using Md5Digest = std::array<uint8_t, 16>;

// The digest of RFC 1321. It keys caches here and is not fit for anything that needs security.
Md5Digest Md5(std::span<const uint8_t> message);

}  // namespace codec
