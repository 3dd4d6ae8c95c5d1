// KxDrawCore: the coordinate and scale panes of the status bar and the information popup of a symbol.

#include "engine/ui/KxDrawCore.h"

#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "data/KxDrawData.h"
#include "engine/KxDrawStatus.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCursor.h"
#include "platform/KxMenu.h"
#include "sheet/KxDrawSheet.h"

namespace
{
// Ids of the four text lines in the popup of ShowSymbolInfo. The choice made there is not
// evaluated, so they trigger no command.
constexpr unsigned kStatusInfoName = 10038;
constexpr unsigned kStatusInfoCoords = 10039;
constexpr unsigned kStatusInfoHeight = 10040;
constexpr unsigned kStatusInfoLayer = 10041;

// The view's data comes first and that of the sheet is the fallback, the reverse of
// ReadDrawSettings. Without either the result is 0.
int StatusPlanCoor(KxDrawData* data, KxDrawSheet* sheet)
{
    if (!data && sheet) data = sheet->GetData();
    return data ? data->GetPlanCoor() : 0;
}
} // namespace

// A focus peephole takes precedence over the sheet: its frame sheet supplies the coordinates. The
// cast gives null for a frame of another type, and this null is passed on. A null string means
// that there is nothing to show.
QString KxDrawCore::GetCoordsPaneText(const QPoint& client) const
{
    if (!m_pSheet && !m_pFocusPeephole) return QString();
    KxDrawSheet* frame = m_pSheet;
    if (m_pFocusPeephole) frame = dynamic_cast<KxDrawSheet*>(m_pFocusPeephole->GetFrameSheet());
    return kxdrawstatus::CoordsPaneText(*this, frame, client, m_rcClient, StatusPlanCoor(m_pDrawData, frame), m_ptSnap);
}

void KxDrawCore::OnUpdateCoordsPane(kxw::CmdUI* ui)
{
    if (!ui || !IsWindow()) return;
    const QString text = GetCoordsPaneText(ScreenToClient(kxw::Cursor::GetCursorPos()));
    // A null text leaves the pane as it was, while an empty but non-null text clears it.
    if (!text.isNull()) ui->SetText(text);
}

// Converts the cursor position from pixels to plan units and from there to UTM. If the cursor is
// outside the client area the result is 0 and coords is not written, so callers must check the
// result first.
int KxDrawCore::GetCursorCoords(double coords[2]) const
{
    if (!m_pSheet || !coords) return 0;
    const QPoint client = CursorClientPos();
    if (!m_rcClient.contains(client)) return 0;
    double x = 0.0;
    double y = 0.0;
    ClientToPlan(client, &x, &y, 0);
    return m_pSheet->PlanToUtm(x, y, &coords[0], &coords[1]);
}

void KxDrawCore::OnUpdateScalePane(kxw::CmdUI* ui)
{
    if (!ui) return;
    const QString text = kxdrawstatus::ScalePaneText(*this, m_pSheet);
    if (!text.isNull()) ui->SetText(text);
}

// Formats a given plan position instead of that of the cursor. The four transformation values are
// bundled in the order shift x, shift y, scale x, scale y, as in GetPixelSize.
QString KxDrawCore::FormatCursorCoords(KxDrawSheet* sheet, double x, double y, double dx, double dy, double sx,
                                       double sy) const
{
    if (!sheet) return QString();
    return kxdrawstatus::CursorCoordsText(*this, sheet, x, y, {dx, dy, sx, sy}, StatusPlanCoor(m_pDrawData, sheet),
                                          m_ptSnap);
}

double KxDrawCore::GetPixelSize(KxDrawSheet* sheet, double dx, double dy, double sx, double sy, int bHorizontal) const
{
    if (!sheet) return 0.0;
    return kxdrawstatus::PixelSize(*this, sheet, {dx, dy, sx, sy}, StatusPlanCoor(m_pDrawData, sheet), bHorizontal);
}

// Shows name, coordinates, height and layer of a symbol as a popup menu next to it. The menu
// serves as a display and lives only for this call.
void KxDrawCore::ShowSymbolInfo(tagDRAWDESC* symbol)
{
    if (!symbol || !m_pSheet || !IsWindow()) return;
    const kxdrawstatus::KxSymbolInfo info = kxdrawstatus::SymbolInfo(m_pSheet, symbol);
    kxw::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(kxw::MF_STRING, kStatusInfoName, info.lines[0]);
    menu.AppendMenu(kxw::MF_SEPARATOR);
    menu.AppendMenu(kxw::MF_STRING, kStatusInfoCoords, info.lines[1]);
    menu.AppendMenu(kxw::MF_STRING, kStatusInfoHeight, info.lines[2]);
    menu.AppendMenu(kxw::MF_STRING, kStatusInfoLayer, info.lines[3]);
    double x = 0.0;
    double y = 0.0;
    // The information holds UTM values, so they go back through plan, client and screen
    // coordinates to place the popup at the symbol.
    m_pSheet->UtmToPlan(info.east, info.north, &x, &y);
    const QPoint screen = ClientToScreen(PlanToClient(x, y, 1));
    menu.TrackPopupMenu(kxw::TPM_RIGHTBUTTON | kxw::TPM_RETURNCMD, screen.x(), screen.y(), this);
}
