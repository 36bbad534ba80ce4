#include "plugins/speech/speech_data.h"

#include <algorithm>

#include "plugins/host/strings.h"
#include "plugins/speech/decimal.h"

namespace speech {
namespace {

constexpr char16_t kSection[] = u"Speech";

// Calls `visit(key, field)` for each setting.
template <class Data, class Visitor>
void ForEachSetting(Data& data, Visitor visit) {
  visit(u"bDefAttribute", data.use_default_attributes);
  visit(u"bDefVoice", data.use_default_voice);
  visit(u"bReadComments", data.read_comments);
  visit(u"nPitch", data.levels.pitch);
  visit(u"nRate", data.levels.rate);
  visit(u"csVoice", data.voice);
  visit(u"csTokenId", data.token_id);
  visit(u"nVolume", data.levels.volume);
}

void Parse(const std::u16string& text, std::u16string& field) { field = text; }
void Parse(const std::u16string& text, bool& flag) { flag = FromDecimal(text) != 0; }
void Parse(const std::u16string& text, int& level) {
  level = static_cast<int>(std::clamp<long>(FromDecimal(text), kLowestLevel, kHighestLevel));
}

std::u16string Format(const std::u16string& field) { return field; }
std::u16string Format(int number) { return ToDecimal(number); }

}  // namespace

void CSpeechDataMgr::LoadSpeechSettings(CSpeechData& data) {
  ForEachSetting(data, [](const char16_t* key, auto& field) {
    host::WideString text;
    if (host::HostApp_ProfileGetString(kSection, key, text.out())) Parse(text.Text(), field);
  });
}

void CSpeechDataMgr::SaveSpeechSettings(const CSpeechData& data) {
  ForEachSetting(data, [](const char16_t* key, const auto& field) {
    host::HostApp_ProfileSetString(kSection, key, Format(field).c_str());
  });
}

CSpeechData CSpeechDataMgr::Saved() {
  CSpeechData data;
  LoadSpeechSettings(data);
  return data;
}

}  // namespace speech
