#include "viewer/win32/png_static.h"

#include "graphics/device/win32/dc_render_target.h"
#include "ui/gdi.h"
#include "viewer/win32/png_resource.h"

namespace viewer {
namespace {

constexpr int kBackgroundInset = 2;
constexpr std::wstring_view kLineBreak = L"\r\n";

void DrawLine(HDC dc, std::wstring_view text, RECT area) {
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &area, DT_SINGLELINE | DT_VCENTER);
}

// The lines take the two middle quarters of the height.
void DrawTwoLines(HDC dc, std::wstring_view first, std::wstring_view second, const RECT& area) {
  const int quarter = ui::Height(area) / 4;
  RECT line{area.left, area.top + quarter, area.right, area.top + 2 * quarter};
  DrawLine(dc, first, line);
  OffsetRect(&line, 0, quarter);
  DrawLine(dc, second, line);
}

}  // namespace

bool CPNGStatic::Create(const RECT& rect, HWND parent, int id) {
  return CreateChild(L"Static", L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, rect, parent, id);
}

ui::Reply CPNGStatic::OnReflected(const ui::Message& message) {
  if (message.id != WM_DRAWITEM) return std::nullopt;
  const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lparam);
  if (item.hDC) DrawItem(item.hDC, item.rcItem);
  return TRUE;
}

void CPNGStatic::DrawItem(HDC dc, const RECT& area) const {
  if (look.fill_background) {
    RECT background = area;
    InflateRect(&background, -kBackgroundInset, 0);
    FillRect(dc, &background, GetSysColorBrush(COLOR_INACTIVECAPTION));
  }
  if (look.draw_mode != DrawMode::kText) DrawImage(dc, area);
  if (look.draw_mode != DrawMode::kImage) DrawLabel(dc, area);
}

void CPNGStatic::DrawImage(HDC dc, const RECT& area) const {
  const std::unique_ptr<CKW_DIBitmap> bitmap = LoadPngResource(look.image_id);
  if (!bitmap) return;
  const int width = look.stretch ? ui::Width(area) : bitmap->GetWidth();
  const int height = look.stretch ? ui::Height(area) : bitmap->GetHeight();
  CKW_DCRenderTarget(dc).StretchBitmap(*bitmap, 0, 0, width, height);
}

void CPNGStatic::DrawLabel(HDC dc, RECT area) const {
  const ui::SavedDcState state(dc);
  if (look.font) SelectObject(dc, look.font);
  SetBkMode(dc, TRANSPARENT);
  area.left += look.text_indent;

  const bool is_title = look.draw_mode == DrawMode::kImageAndTitle;
  if (is_title) SetTextColor(dc, look.text_color);

  const std::wstring_view text = look.label_text;
  const size_t end = is_title ? text.find(kLineBreak) : text.npos;
  if (end == text.npos) {
    DrawLine(dc, text, area);
  } else {
    DrawTwoLines(dc, text.substr(0, end), text.substr(end + kLineBreak.size()), area);
  }
}

}  // namespace viewer
