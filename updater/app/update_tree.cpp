#include "updater/app/update_tree.h"

#include <algorithm>

#include "updater/app/resources/ids.h"
#include "updater/text.h"
#include "updater/win32/interface_language.h"

namespace updater {
namespace {

struct RootKind {
  const wchar_t* module_type;
  UINT title;
};

// In the order of CUpdateTree::Type.
constexpr RootKind kRootKinds[] = {
    {L"basic", IDS_BASIC_MODULES},
    {L"service", IDS_SERVICE_MODULES},
    {L"updater", IDS_APPLICATION_UPDATE},
};

constexpr COLORREF kNewModuleColor = RGB(255, 0, 0);
constexpr LOGFONTW kNewModuleFont{.lfHeight = 14,
                                  .lfWeight = FW_NORMAL,
                                  .lfItalic = TRUE,
                                  .lfCharSet = ANSI_CHARSET,
                                  .lfFaceName = {'T', 'a', 'h', 'o', 'm', 'a'}};

}  // namespace

void CUpdateTree::Insert(MODULEINFO& module) {
  const auto kind = std::ranges::find_if(kRootKinds, [&](const RootKind& candidate) {
    return EqualsIgnoreCase(module.module_type, candidate.module_type);
  });
  const size_t type = kind - kRootKinds;
  if (type == kTypeCount) return;
  const HTREEITEM root = EnsureRoot(type);
  const bool grouped = type != kApplication && !module.parent.empty();
  const HTREEITEM parent = grouped ? EnsureGroup(root, module.parent) : root;
  Append(parent, module.title, &module);
  Send(TVM_EXPAND, TVE_EXPAND, parent);
  Send(TVM_EXPAND, TVE_EXPAND, root);
}

MODULEINFO* CUpdateTree::SelectedModule() const { return ModuleOf(Relative(nullptr, TVGN_CARET)); }

bool CUpdateTree::RemoveSelected() {
  const HTREEITEM leaf = Relative(nullptr, TVGN_CARET);
  const HTREEITEM parent = Relative(leaf, TVGN_PARENT);
  HTREEITEM next = Relative(leaf, TVGN_NEXT);
  if (const HTREEITEM uncle = Relative(parent, TVGN_NEXT); !next && uncle) {
    next = Relative(uncle, TVGN_CHILD);
  }
  Send(TVM_DELETEITEM, 0, leaf);
  Focus();
  if (next) Send(TVM_SELECTITEM, TVGN_CARET, next);
  if (Relative(parent, TVGN_PARENT) && DeleteIfEmpty(parent)) groups_.erase(parent);
  DeleteEmptyRoots();
  return next != nullptr;
}

void CUpdateTree::OnAttached() {
  new_module_font_.reset(CreateFontIndirectW(&kNewModuleFont));
  Send(TVM_SETEXTENDEDSTYLE, TVS_EX_DOUBLEBUFFER, TVS_EX_DOUBLEBUFFER);
}

ui::Reply CUpdateTree::OnMessage(const ui::Message& message) {
  switch (message.id) {
    case WM_LBUTTONDOWN:
      Default(message);
      owner_.OnTreeSelection();
      return 0;
    case WM_LBUTTONDBLCLK:
      Default(message);
      owner_.OnTreeDoubleClick();
      return 0;
  }
  return std::nullopt;
}

ui::Reply CUpdateTree::OnReflected(const ui::Message& message) {
  if (message.id != WM_NOTIFY) return std::nullopt;
  switch (reinterpret_cast<const NMHDR*>(message.lparam)->code) {
    case NM_CUSTOMDRAW:
      return OnCustomDraw(*reinterpret_cast<NMTVCUSTOMDRAW*>(message.lparam));
    case TVN_SELCHANGEDW:
      if (reinterpret_cast<const NMTREEVIEWW*>(message.lparam)->action == TVC_BYKEYBOARD) {
        owner_.OnTreeSelection();
      }
      return 0;
    case NM_CLICK:
    case NM_DBLCLK:
    case NM_RCLICK:
      return 0;
  }
  return std::nullopt;
}

LRESULT CUpdateTree::OnCustomDraw(NMTVCUSTOMDRAW& draw) const {
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  const auto* module = reinterpret_cast<const MODULEINFO*>(draw.nmcd.lItemlParam);
  if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT || !module || !module->is_new) {
    return CDRF_DODEFAULT;
  }
  const bool selected = draw.nmcd.uItemState & CDIS_SELECTED;
  draw.clrText = kNewModuleColor;
  draw.clrTextBk = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_BTNHIGHLIGHT);
  SelectObject(draw.nmcd.hdc, new_module_font_.get());
  return CDRF_NEWFONT;
}

HTREEITEM CUpdateTree::EnsureRoot(size_t type) {
  if (!roots_[type]) {
    roots_[type] =
        Append(TVI_ROOT, FormatLanguageString(kRootKinds[type].title, {GetProductName()}));
  }
  return roots_[type];
}

HTREEITEM CUpdateTree::EnsureGroup(HTREEITEM root, const std::wstring& name) {
  for (const auto& [group, group_name] : groups_) {
    if (group_name == name && Relative(group, TVGN_PARENT) == root) return group;
  }
  return groups_.emplace(Append(root, name), name).first->first;
}

HTREEITEM CUpdateTree::Append(HTREEITEM parent, std::wstring text, MODULEINFO* module) {
  TVINSERTSTRUCTW insert{.hParent = parent, .hInsertAfter = TVI_LAST};
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = text.data();
  insert.item.lParam = reinterpret_cast<LPARAM>(module);
  return reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMW, 0, &insert));
}

bool CUpdateTree::DeleteIfEmpty(HTREEITEM item) {
  return !Relative(item, TVGN_CHILD) && Send(TVM_DELETEITEM, 0, item);
}

void CUpdateTree::DeleteEmptyRoots() {
  for (HTREEITEM& root : roots_) {
    if (root && DeleteIfEmpty(root)) root = nullptr;
  }
}

HTREEITEM CUpdateTree::Relative(HTREEITEM item, UINT relation) const {
  return reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, relation, item));
}

MODULEINFO* CUpdateTree::ModuleOf(HTREEITEM item) const {
  TVITEMW query{.mask = TVIF_PARAM, .hItem = item};
  return item && Send(TVM_GETITEMW, 0, &query) ? reinterpret_cast<MODULEINFO*>(query.lParam)
                                               : nullptr;
}

}  // namespace updater
