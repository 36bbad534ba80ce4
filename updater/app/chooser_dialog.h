#pragma once

#include <optional>
#include <vector>

#include "ui/controls.h"
#include "updater/app/bitmap_static.h"
#include "updater/app/partner_offers.h"
#include "updater/app/translated_dialog.h"
#include "updater/app/update_tree.h"
#include "updater/win32/module_manager.h"

namespace updater {

// Lets the user pick from the manager's modules: either add-ons, or the application update with its
// partner offers. On IDOK the choice is in the manager's download list.
class CScrivo_DlgUpdatesList final : public TranslatedDialog, private CUpdateTree::Owner {
 public:
  explicit CScrivo_DlgUpdatesList(CScrivo_ModuleManager& manager)
      : TranslatedDialog(IDD_CHOOSER), manager_(manager) {}

 private:
  enum class RowKind { kModule, kChromeOffer, kToolbarOffer };

  // A row of the chosen list. An offer names the application update that it comes with.
  struct Row {
    RowKind kind;
    MODULEINFO* module;
  };

  bool OnInitDialog() override;
  bool OnCommand(int id, int code) override;
  void OnOK() override;
  void OnTreeSelection() override;
  void OnTreeDoubleClick() override { Add(); }

  bool CanAdd(const MODULEINFO& module) const;
  void Add();
  void AddOffers(MODULEINFO& update);
  void AppendRow(Row row, const std::wstring& text);
  void Remove();
  void EraseRow(int index);

  void ShowChosenEntry();
  void ShowDetails(const std::wstring& description, const std::wstring& size);
  void ShowModule(const MODULEINFO& module);
  void ShowTotals();
  ui::ListBox chosen_list() const { return Item<ui::ListBox>(IDC_CHOSEN); }

  CScrivo_ModuleManager& manager_;
  std::vector<Row> chosen_;
  std::optional<PartnerOffers> offers_;  // Once the check has run.
  CUpdateTree tree_{*this};
  CBitmapStatic banner_;
};

}  // namespace updater
