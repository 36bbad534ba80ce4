#include "updater/command_info.h"

#include <utility>

#include "updater/text.h"

namespace updater {

bool CUpdaterCommandInfo::ParseText(std::wstring_view text) {
  std::wstring token;
  bool quoted = false;
  for (const wchar_t c : text) {
    if (c == L'"') {
      // An opening quote drops what was gathered before it; a closing one ends even an empty token.
      if (quoted && !ParseParam(token)) return false;
      token.clear();
      quoted = !quoted;
    } else if (!quoted && (c == L' ' || c == L'\t')) {
      if (!token.empty() && !ParseParam(token)) return false;
      token.clear();
    } else {
      token += c;
    }
  }
  return token.empty() || ParseParam(token);
}

bool CUpdaterCommandInfo::ParseParam(std::wstring_view token) {
  if (token.starts_with(L'-') || token.starts_with(L'/')) {
    if (token.size() == 1) return false;
    if (TakeSwitch(token.substr(1))) return true;
  }
  return TakeValue(token) || token.empty();
}

bool CUpdaterCommandInfo::TakeSwitch(std::wstring_view name) {
  if (name == L"updater") {
    updater_ = true;
    install_ = false;
    return true;
  }
  if (name == L"install") {
    install_ = !updater_;
    return true;
  }
  if (name == L"type" && !updater_) return false;

  const std::pair<std::wstring_view, bool*> flags[] = {
      {L"run", &run_},
      {L"hwnd", &hwnd_pending_},
      {L"scrivopath", &path_.pending},
      {L"regpath", &reg_path_.pending},
      {L"version", &version_.pending},
      {L"bInternalService", &internal_service_},
      {L"bPellwin", &pellwin_},
      {L"type", &type_.pending},
  };
  for (const auto& [flag_name, flag] : flags) {
    if (name == flag_name) {
      *flag = true;
      return true;
    }
  }
  return false;
}

bool CUpdaterCommandInfo::TakeValue(std::wstring_view token) {
  if (std::exchange(hwnd_pending_, false)) {
    hwnd_ = ParseDecimal(token);
    return true;
  }
  for (Value* value : {&type_, &path_, &reg_path_, &version_}) {
    if (std::exchange(value->pending, false)) {
      value->text = token;
      return true;
    }
  }
  return false;
}

}  // namespace updater
