// The two questions that come before a download. Both end with IDOK for yes.
#pragma once

#include <string>
#include <utility>

#include "updater/app/hyperlink.h"
#include "updater/app/translated_dialog.h"

namespace updater {

// Asks whether to fetch a component that the editor has found missing.
class CScrivo_ComponentFound final : public TranslatedDialog {
 public:
  explicit CScrivo_ComponentFound(std::wstring component)
      : TranslatedDialog(IDD_COMPONENT_PROMPT), component_(std::move(component)) {}

 private:
  bool OnInitDialog() override;

  const std::wstring component_;
};

// Asks whether to fetch an interface language file.
class CScrivo_DialogLang final : public TranslatedDialog {
 public:
  CScrivo_DialogLang() : TranslatedDialog(IDD_LANGUAGE_PROMPT) {}

 private:
  bool OnInitDialog() override;

  CHyperLink link_;
};

}  // namespace updater
