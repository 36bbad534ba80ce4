#pragma once

#include <lcms2.h>

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

#include "codec/icc/icc_transform.h"

// Owners for the objects of Little CMS.
namespace codec::lcms {

template <auto kRelease>
struct Releaser {
  void operator()(auto* object) const { kRelease(object); }
};

// A context outlives every profile and transform made in it.
using Context = std::unique_ptr<std::remove_pointer_t<cmsContext>, Releaser<cmsDeleteContext>>;
using Profile = std::unique_ptr<void, Releaser<cmsCloseProfile>>;
using Transform = std::unique_ptr<void, Releaser<cmsDeleteTransform>>;
using ToneCurve = std::unique_ptr<cmsToneCurve, Releaser<cmsFreeToneCurve>>;

// A context that allocates through the core memory manager, or null.
Context NewContext();
// Null when there is no context or the data is no profile.
Profile OpenProfile(const Context& context, std::span<const uint8_t> data);

// Null for a null transform. `context` is given, and taken over on success, when the transform is
// its only user.
KW_OwnedIccTransform WrapTransform(Transform transform, Context* context = nullptr);
cmsHTRANSFORM HandleOf(const KW_IccTransform& transform);

}  // namespace codec::lcms
