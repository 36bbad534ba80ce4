/*
 * Makes colour transforms with Little CMS and keeps those of CreateColorTransform, with the
 * profiles behind them, in two caches. That method turns each spec into a ProfileKey, lets
 * FindProfile open or recall the profiles, takes the pixel formats from their colour spaces, and
 * lets FindTransform make or recall the transform under the finished key. The pointer it returns
 * belongs to the cache, whereas CreateSrgbTransform and CreateProfileTransform bypass the caches
 * and hand the caller an owner.
 */
#include "codec/icc/icc_module.h"

#include <array>
#include <cstdio>
#include <optional>
#include <type_traits>

#include "codec/icc/lcms.h"
#include "codec/icc/md5.h"
#include "codec/object_map.h"
#include "core/owned_memory.h"
#include "core/stream.h"

namespace lcms = codec::lcms;

namespace {

using Kind = KW_IccProfileSpec::Kind;

struct PixelFormat {
  cmsColorSpaceSignature space;
  uint32_t format;
  bool can_swap;
};

// The caller's pixels must have these layouts: eight bits a channel, except Lab in doubles and XYZ
// and Yxy in 16 bits. RGB starts out in BGR order. A space that is not listed gets no transform.
constexpr PixelFormat kPixelFormats[] = {
    {cmsSigCmyData, TYPE_CMY_8, false},    {cmsSigCmykData, TYPE_CMYK_8, true},
    {cmsSigGrayData, TYPE_GRAY_8, false},  {cmsSigHlsData, TYPE_HLS_8, false},
    {cmsSigHsvData, TYPE_HSV_8, false},    {cmsSigLabData, TYPE_Lab_DBL, false},
    {cmsSigLuvData, TYPE_YUV_8, false},    {cmsSigMCH5Data, TYPE_CMYK5_8, true},
    {cmsSigMCH6Data, TYPE_CMYK6_8, false}, {cmsSigMCH7Data, TYPE_CMYK7_8, true},
    {cmsSigMCH8Data, TYPE_CMYK8_8, true},  {cmsSigMCH9Data, TYPE_CMYK9_8, true},
    {cmsSigMCHAData, TYPE_CMYK10_8, true}, {cmsSigMCHBData, TYPE_CMYK11_8, true},
    {cmsSigMCHCData, TYPE_CMYK12_8, true}, {cmsSigRgbData, TYPE_BGR_8, true},
    {cmsSigXYZData, TYPE_XYZ_16, false},   {cmsSigYCbCrData, TYPE_YCbCr_8, false},
    {cmsSigYxyData, TYPE_Yxy_16, false},
};

std::optional<uint32_t> FormatOf(cmsHPROFILE profile, const KW_IccProfileSpec& spec) {
  for (const PixelFormat& entry : kPixelFormats) {
    if (entry.space != cmsGetColorSpace(profile)) continue;
    // XOR flips the bit, so a format that already has it loses it; other bits of spec.format are
    // ignored.
    return entry.can_swap ? entry.format ^ (spec.format & kIccSwapChannels) : entry.format;
  }
  return std::nullopt;
}

// Part of the key, so a profile that serves as both source and destination has two entries.
enum class Role : int16_t { kSource, kDest, kProof };

// The bytes of this struct are the cache key, so its fields must leave no padding; role and kind
// take 16 bits each to fill four bytes together.
struct ProfileKey {
  KW_IccColorSpace family;
  Role role;
  int16_t kind;
  codec::Md5Digest digest;
};

struct TransformKey {
  ProfileKey source;
  ProfileKey dest;
  ProfileKey proof;
  uint32_t source_format;
  uint32_t dest_format;
  int32_t intent;
  uint32_t flags;
  int32_t proof_intent;
  uint32_t proof_flags;
};

template <class Key>
CKW_ByteStringView AsBytes(const Key& key) {
  // Padding has no defined value and would make equal keys differ. The check also rules out
  // floating-point fields, which is why gamma enters a key as a digest.
  static_assert(std::has_unique_object_representations_v<Key>);
  return {reinterpret_cast<const char*>(&key), sizeof(key)};
}

ProfileKey MakeProfileKey(const KW_IccProfileSpec& spec, Role role) {
  ProfileKey key = {spec.family, role, static_cast<int16_t>(spec.kind), {}};
  if (spec.kind == Kind::kData) {
    // Hashing the contents lets the same profile at another address find its entry.
    key.digest = codec::Md5(spec.data);
  } else if (spec.kind == Kind::kBuiltIn && spec.family == KW_IccColorSpace::kGray) {
    std::array<char, 64> gamma;
    // Six decimals decide: 2.2 and 2.2000001 both give "2.200000" and share one profile.
    std::snprintf(gamma.data(), gamma.size(), "%f", spec.gamma);
    key.digest = codec::Md5(CKW_ByteStringView(gamma.data()).Bytes());
  }
  return key;
}

lcms::Profile NewGrayProfile(const lcms::Context& context, double gamma) {
  constexpr double kDaylightKelvin = 6504;
  cmsCIExyY white;
  const lcms::ToneCurve curve(cmsBuildGamma(context.get(), gamma));
  if (!curve || !cmsWhitePointFromTemp(&white, kDaylightKelvin)) return nullptr;
  return lcms::Profile(cmsCreateGrayProfileTHR(context.get(), &white, curve.get()));
}

lcms::Profile NewProfile(const lcms::Context& context, const KW_IccProfileSpec& spec) {
  // Data is opened whatever the family says; built-in profiles exist for gray and RGB only.
  if (spec.kind == Kind::kData) return lcms::OpenProfile(context, spec.data);
  if (spec.family == KW_IccColorSpace::kGray) return NewGrayProfile(context, spec.gamma);
  if (spec.family != KW_IccColorSpace::kRgb) return nullptr;
  return lcms::Profile(cmsCreate_sRGBProfileTHR(context.get()));
}

// Entries without a profile or transform remember a refusal, so that it is not tried again.
struct KW_IccProfileCacheEntry : CKW_Object {
  lcms::Profile profile;
};
struct KW_IccTransformCacheEntry : CKW_Object {
  KW_OwnedIccTransform transform;
};

template <class Entry>
using Cache = codec::ObjectMap<CKW_ByteString, CKW_ByteStringView, Entry>;

class CCodec_IccModule final : public ICodec_IccModule {
 public:
  KW_IccColorSpace GetProfileColorSpaceFromStream(IKW_FileRead* stream) override {
    const int32_t size = stream ? stream->GetLength() : 0;
    KW_Buffer<uint8_t> profile;
    if (size <= 0 || !profile.AllocateUninitialized(size) ||
        !stream->ReadAt(profile.data(), 0, size)) {
      return KW_IccColorSpace::kUnknown;
    }
    return GetProfileColorSpace(profile);
  }

  KW_IccColorSpace GetProfileColorSpace(std::span<const uint8_t> profile) override {
    return KW_GetProfileColorSpace(profile);
  }

  KW_IccTransform* CreateColorTransform(const KW_IccProfileSpec& source,
                                        const KW_IccProfileSpec& dest,
                                        const KW_IccProfileSpec* proof, int32_t intent,
                                        uint32_t flags, int32_t proof_intent,
                                        uint32_t proof_flags) override {
    // After a failure context_ stays null, so the next call tries again, unlike with a refused
    // profile.
    if (!context_) context_ = lcms::NewContext();
    if (!context_) return nullptr;
    // The two formats start as zero and are filled in below, once the profiles are open and their
    // colour spaces known. FindTransform must not get the key before that.
    TransformKey key = {.source = MakeProfileKey(source, Role::kSource),
                        .dest = MakeProfileKey(dest, Role::kDest),
                        .proof = MakeProfileKey(proof ? *proof : KW_IccProfileSpec{}, Role::kProof),
                        .intent = intent,
                        .flags = flags,
                        .proof_intent = proof_intent,
                        .proof_flags = proof_flags};
    const cmsHPROFILE source_profile = FindProfile(source, key.source);
    const cmsHPROFILE dest_profile = FindProfile(dest, key.dest);
    if (!source_profile || !dest_profile) return nullptr;
    const std::optional<uint32_t> source_format = FormatOf(source_profile, source);
    const std::optional<uint32_t> dest_format = FormatOf(dest_profile, dest);
    if (!source_format || !dest_format) return nullptr;
    key.source_format = *source_format;
    key.dest_format = *dest_format;
    return FindTransform(key, source_profile, dest_profile,
                         proof ? FindProfile(*proof, key.proof) : nullptr);
  }

  KW_OwnedIccTransform CreateSrgbTransform(std::span<const uint8_t> profile, int32_t components,
                                           int32_t intent, uint32_t source_format) override {
    return KW_CreateSrgbTransform(profile, components, intent, source_format);
  }

  KW_OwnedIccTransform CreateProfileTransform(std::span<const uint8_t> source_profile,
                                              int32_t components,
                                              std::span<const uint8_t> dest_profile, int32_t intent,
                                              uint32_t source_format,
                                              uint32_t dest_format) override {
    return KW_CreateProfileTransform(source_profile, components, dest_profile, intent,
                                     source_format, dest_format);
  }

  // The parameter owns the transform and destroys it on return. Pointers from CreateColorTransform
  // must not be wrapped and passed here, as the cache owns them.
  void DestroyColorTransform(KW_OwnedIccTransform) override {}

  void TransformColor(const KW_IccTransform* transform, std::span<const float> source,
                      std::span<float> dest) override {
    KW_TransformColor(transform, source, dest);
  }

  void TransformScanline(const KW_IccTransform* transform, uint8_t* dest, const uint8_t* source,
                         int32_t pixels) override {
    KW_TransformScanline(transform, dest, source, pixels);
  }

 private:
  // The handle stays the cache's, and no method here removes entries. Null means a kind that has
  // no profile, a failed Put, or a profile that could not be made.
  cmsHPROFILE FindProfile(const KW_IccProfileSpec& spec, const ProfileKey& key) {
    if (spec.kind != Kind::kData && spec.kind != Kind::kBuiltIn) return nullptr;
    if (const auto* known = profiles_.Find(AsBytes(key))) return known->profile.get();
    // Stored before the profile is made, so that a failure leaves an empty entry behind and the
    // next Find returns its null without another attempt.
    auto* entry = profiles_.Put(AsBytes(key), std::make_unique<KW_IccProfileCacheEntry>());
    if (!entry) return nullptr;
    entry->profile = NewProfile(context_, spec);
    return entry->profile.get();
  }

  KW_IccTransform* FindTransform(const TransformKey& key, cmsHPROFILE source, cmsHPROFILE dest,
                                 cmsHPROFILE proof) {
    if (const auto* known = transforms_.Find(AsBytes(key))) return known->transform.get();
    auto* entry = transforms_.Put(AsBytes(key), std::make_unique<KW_IccTransformCacheEntry>());
    if (!entry) return nullptr;
    // A null proof selects the plain transform. flags apply only there and proof_flags only to the
    // proofing one, yet both are in the key, so a change in either makes a new entry.
    entry->transform = lcms::WrapTransform(lcms::Transform(
        proof ? cmsCreateProofingTransformTHR(context_.get(), source, key.source_format, dest,
                                              key.dest_format, proof, key.intent, key.proof_intent,
                                              key.proof_flags)
              : cmsCreateTransformTHR(context_.get(), source, key.source_format, dest,
                                      key.dest_format, key.intent, key.flags)));
    return entry->transform.get();
  }

  // Made on first use, since most programs never ask for a transform.
  lcms::Context context_;
  // Declared after context_ and so destroyed before it, as profiles and transforms must go before
  // the context they were made in.
  Cache<KW_IccProfileCacheEntry> profiles_;
  Cache<KW_IccTransformCacheEntry> transforms_;
};

}  // namespace

std::unique_ptr<ICodec_IccModule> NewIccModule() { return std::make_unique<CCodec_IccModule>(); }
