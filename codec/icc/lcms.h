#pragma once

#include <lcms2.h>

#include <cstdint>
#include <span>
#include <type_traits>

#include "codec/icc/icc_transform.h"
#include "codec/owned.h"

// Owners for the objects of Little CMS.
namespace codec::lcms {

// A context outlives every profile and transform made in it.
using Context = Owned<std::remove_pointer_t<cmsContext>, cmsDeleteContext>;
using Profile = Owned<void, cmsCloseProfile>;
using Transform = Owned<void, cmsDeleteTransform>;
using ToneCurve = Owned<cmsToneCurve, cmsFreeToneCurve>;

// A context that allocates through the core memory manager, or null.
Context NewContext();
// Null when there is no context or the data is no profile.
Profile OpenProfile(const Context& context, std::span<const uint8_t> data);

// Null for a null transform. `context` is given, and taken over on success, when the transform is
// its only user.
KW_OwnedIccTransform WrapTransform(Transform transform, Context* context = nullptr);
cmsHTRANSFORM HandleOf(const KW_IccTransform& transform);

}  // namespace codec::lcms
