// KxDrawCore: zooming - the zoom commands, the scale box, the zoom step about an anchor, the zoom rectangle,
// fitting inside a peephole focus, showing another sheet and starting a peephole focus.

#include "engine/ui/KxDrawCore.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPeephole.h"
#include "data/KxDrawEngineTexts.h"
#include "engine/KxScaleInput.h"
#include "framework/ui/KxMiniScaleDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "objects/KxLayers.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCursor.h"
#include "platform/KxIds.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

namespace
{
/// Help id of the scale box.
constexpr unsigned kDrawCoreScaleHelp = 10000;
} // namespace

KxFocusParams KxDrawCore::FocusParams() const
{
    return KxFocusParams{m_dFocusShiftX, m_dFocusShiftY, m_dFocusScaleX, m_dFocusScaleY, m_dFocusRotation};
}

void KxDrawCore::ApplyFocusParams(const KxFocusParams& focus)
{
    SetFocusTransform(focus.shiftX, focus.shiftY, focus.scaleX, focus.scaleY, focus.rotation);
}

// ---- Commands -----------------------------------------------------------------------------------------------

int KxDrawCore::CanZoomAll()
{
    return m_pSheet && m_pSheet->HasElements(1) ? 1 : 0;
}

int KxDrawCore::CanZoomAllAxis()
{
    if (!m_pSheet || !m_pSheet->HasElements(1)) return 0;
    const unsigned type = m_pSheet->GetType();
    return type == kSheetProfilePlan || type == kSheetCrossSection ? 1 : 0;
}

int KxDrawCore::IsZoomInChecked()
{
    return m_bZoomMode && CanZoomAll() ? 1 : 0;
}

void KxDrawCore::OnUpdateZoomAll(kxw::CmdUI* ui)
{
    ui->Enable(CanZoomAll() != 0);
}

void KxDrawCore::OnUpdateZoomAllAxis(kxw::CmdUI* ui)
{
    ui->Enable(CanZoomAllAxis() != 0);
}

void KxDrawCore::OnUpdateZoomIn(kxw::CmdUI* ui)
{
    ui->Enable(CanZoomAll() != 0);
    ui->SetCheck(IsZoomInChecked());
}

void KxDrawCore::OnZoomAll()
{
    if (!m_pSheet) return;
    // In a free focus the window's own zoom is not recalculated. If RecallTrans does not return 1,
    // the command ends with no change to the focus and no redraw.
    if (IsFreeFocus()) {
        // The focus follows the peephole's recalled transformation, so that the view shows it.
        if (m_pFocusPeephole->RecallTrans() != 1) return;
        KxFocusParams focus;
        m_pFocusPeephole->GetTransParams(&focus.shiftX, &focus.shiftY, &focus.scaleX, &focus.scaleY, &focus.rotation);
        ApplyFocusParams(focus);
        RefreshView(4, 1, nullptr);
        return;
    }
    KxDrawSheet* viewSheet = GetViewSheet();
    if (viewSheet) {
        if (!m_bOverview) viewSheet->SetValidView(0);
        const KxLayers* layers = viewSheet->GetLayers();
        KxRect area;
        // The area is refitted only before the first zoom step: SetZoom and ZoomToClientRect raise
        // m_nZoomCount. A global layer lock also prevents it, while a sheet without layers counts
        // as unlocked.
        if (m_nZoomCount == 0 && !(layers && layers->IsGlobalLocked()) && viewSheet->ExceedArea(&area) == 1)
            viewSheet->FitEntireArea(area, 1, 1, KxFeedback::Default());
    }
    CalcZoomFactors();
    UpdateScrollSizes();
    ScrollToPosition(QPoint(0, 0), 0, 0);
    RefreshView(4, 1, nullptr);
}

namespace
{
/// Fits one axis of the view to the client: the zoom and the cm-to-pixel factor of that axis.
void DrawCoreFitAxis(int clientPixels, double pixelPerCm, double planSize, double* zoom, double* factor)
{
    *zoom = clientPixels / pixelPerCm / planSize;
    *factor = *zoom * pixelPerCm;
}
} // namespace

void KxDrawCore::OnZoomAllHorz()
{
    ZoomAllAxis(1);
}

void KxDrawCore::OnZoomAllVert()
{
    ZoomAllAxis(2);
}

// Fits the width (axis 1) or the height (other values) of the plan and leaves the factor of the
// other axis alone, so the two may differ afterwards. With a client 800 pixels wide, 40 pixels per
// cm and a plan of 50 cm, the zoom is 800 / 40 / 50 = 0.4 and the factor 16 pixels per cm.
void KxDrawCore::ZoomAllAxis(int axis)
{
    if (!CanZoomAllAxis()) return;
    // In a free focus the focus transformation is fitted to the full size of the sheet instead,
    // with the axis passed on as the mode.
    if (IsFreeFocus()) {
        double width = 0.0;
        double height = 0.0;
        m_pSheet->GetSize(&width, &height);
        KxRect rect(0.0, 0.0, width, height);
        FitFocusToRect(rect, axis);
        return;
    }
    const bool horizontal = axis == 1;
    const double planSize = horizontal ? m_dPlanW : m_dPlanH;
    if (planSize < 1e-8 || m_dPixelPerCm <= 0.0) return;
    if (horizontal)
        DrawCoreFitAxis(m_rcClient.right() - m_rcClient.left(), m_dPixelPerCm, planSize, &m_xZoom, &m_xCmToPixelFact);
    else
        DrawCoreFitAxis(m_rcClient.bottom() - m_rcClient.top(), m_dPixelPerCm, planSize, &m_yZoom, &m_yCmToPixelFact);
    GetPlanOrigin(&m_dPlanLeft, &m_dPlanTop);
    UpdateScrollSizes();
    ScrollToPosition(QPoint(0, 0), 0, 1);
    RefreshView(4, 1, nullptr);
}

void KxDrawCore::OnZoomIn()
{
    kxw::Trace(QStringLiteral("DrawCore.OnZoomIn: Start zooming"));
    // The command switches the mode and zooms nothing itself; without scroll bars the mode stays
    // as it was.
    if (m_bScrollBars) m_bZoomMode = m_bZoomMode ? 0 : 1;
}

void KxDrawCore::OnViewScale()
{
    if (!m_pSheet) return;
    // The base scale includes the focus but not the zoom. The box shows it multiplied by m_xZoom,
    // so a base of 500 at zoom 2 appears as 1000, and the typed text is parsed against the base
    // again.
    const double scale = m_pSheet->GetScale() * m_dFocusScaleX;
    if (scale < 1e-20) return;
    const QPoint centre = GetWindowRect().topLeft() + QPoint((m_rcClient.right() - m_rcClient.left()) / 2,
                                                             (m_rcClient.bottom() - m_rcClient.top()) / 2);
    const unsigned type = m_pSheet->GetType();
    const unsigned title = KxScaleInput::TitleId(type);
    KxMiniScaleDialog box(centre, kxdrawengine::Text(title), KxDrawBase::FormatScale(scale * m_xZoom, 0), this);
    box.SetHelpID(kDrawCoreScaleHelp);
    if (box.DoModal() != IDOK) return;
    const KxScaleInput::Result result = KxScaleInput::Parse(
        box.GetText(), type, scale, m_pSheet->GetHzScale() * m_dFocusScaleX, m_pSheet->GetVtScale() * m_dFocusScaleY);
    // A rejected text shows the message and ends the command with the zoom untouched; the box does
    // not open again.
    if (result.error) {
        QueryBoxFormatted(kxdrawengine::kCoreModule, title, kxdrawengine::kScalePicture, 0,
                          kxdrawengine::Text(result.error));
        return;
    }
    SetZoom(result.xZoom, result.yZoom, 0);
}

// ---- Zoom steps ---------------------------------------------------------------------------------------------

void KxDrawCore::SetZoom(double xZoom, double yZoom, int atCursor)
{
    // The negated comparisons refuse a NaN zoom along with zero and negative ones.
    if (!HasFactor() || !(xZoom > 0.0) || !(yZoom > 0.0)) return;
    QPoint anchor;
    // The anchor is the client pixel whose plan point is to stay in place: the cursor, else the
    // centre of the focused peephole, else the middle of the client area.
    if (atCursor) {
        anchor = ScreenToClient(kxw::Cursor::GetCursorPos());
    } else if (m_pFocusPeephole) {
        const KxPoint centre = m_pFocusPeephole->GetCenterPoint(0);
        anchor = PlanToClient(centre.x, centre.y, 1);
    } else {
        anchor = QPoint((m_rcClient.right() - m_rcClient.left()) / 2, (m_rcClient.bottom() - m_rcClient.top()) / 2);
    }
    const QPoint d = anchor;
    double px = 0.0;
    double py = 0.0;
    const int freeFocus = IsFreeFocus();
    // The plan point under the anchor has to be taken with the old scroll position and factors,
    // before the steps below replace them.
    PixelToPlan(m_ptScrollPos + d, &px, &py, freeFocus);
    if (freeFocus) {
        // Each ratio is the wanted factor over the present one: 40 pixels per cm, a zoom of 2 and
        // a present factor of 40 give 80 / 40 = 2. The focus takes up the change in place of the
        // window's zoom members.
        const double ratioX = m_dPixelPerCm * xZoom / m_xCmToPixelFact;
        const double ratioY = m_dPixelPerCm * yZoom / m_yCmToPixelFact;
        ApplyFocusParams(KxViewNavigation::ZoomFocus(FocusParams(), px, py, ratioX, ratioY));
        return;
    }
    ++m_nZoomCount;
    KxDrawSheet* viewSheet = GetViewSheet();
    GetPlanOrigin(&m_dPlanLeft, &m_dPlanTop);
    m_xZoom = xZoom;
    m_xCmToPixelFact = m_dPixelPerCm * xZoom;
    m_yZoom = yZoom;
    m_yCmToPixelFact = m_dPixelPerCm * yZoom;
    // This is the pixel of the same plan point under the new origin and factors, so it must follow
    // their assignment. Scrolling to q - d brings the point back under the anchor: q at 900 and an
    // anchor at 400 give a scroll position of 500.
    const QPoint q = PlanToPixel(px, py, 0);
    UpdateScrollSizes();
    ScrollToPosition(q - d, 0, 0);
    if (!m_bOverview && viewSheet) viewSheet->SetFactors(m_xZoom, m_yZoom);
    RefreshView(4, 0, nullptr);
}

void KxDrawCore::ZoomToClientRect(QPoint p1, QPoint p2, int redraw)
{
    m_ptZoomStart = p1;
    const QRect rect = KxViewNavigation::SpanRect(p1, p2);
    const int clientWidth = m_rcClient.right() - m_rcClient.left();
    const int clientHeight = m_rcClient.bottom() - m_rcClient.top();
    const double a = KxViewNavigation::ZoomRectFactor(clientWidth, clientHeight, rect);
    if (a <= 0.0 || !HasFactor()) return;
    // ZoomRectScroll needs the view in which the rectangle was given, so the old factors, origin
    // and scroll position are copied before they are overwritten below.
    const double oldFactorX = m_xCmToPixelFact;
    const double oldFactorY = m_yCmToPixelFact;
    const double oldLeft = m_dPlanLeft;
    const double oldTop = m_dPlanTop;
    const QPoint scroll = m_ptScrollPos;
    double newLeft = m_dPlanLeft;
    double newTop = m_dPlanTop;
    GetPlanOrigin(&newLeft, &newTop);
    ++m_nZoomCount;
    m_dPlanLeft = newLeft;
    m_xZoom *= a;
    m_yZoom *= a;
    const double c = m_xZoom * m_dPixelPerCm;
    m_xCmToPixelFact = c;
    m_yCmToPixelFact = c;
    m_dPlanTop = newTop;
    UpdateScrollSizes();
    ScrollToPosition(KxViewNavigation::ZoomRectScroll(clientWidth, clientHeight, rect, scroll, oldFactorX, oldFactorY,
                                                      c, oldLeft, oldTop, newLeft, newTop),
                     0, 1);
    KxDrawSheet* viewSheet = GetViewSheet();
    if (!m_bOverview && viewSheet) viewSheet->SetFactors(m_xZoom, m_yZoom);
    if (redraw) RefreshView(4, 0, nullptr);
}

void KxDrawCore::ZoomToPlanRect(const KxRect& rect, int redraw)
{
    ZoomToClientRect(PlanToClient(rect.left, rect.bottom, 0), PlanToClient(rect.right, rect.top, 0), redraw);
}

// ---- Peephole focus -----------------------------------------------------------------------------------------

void KxDrawCore::FitFocusToRect(KxRect& rect, int mode)
{
    KxRect box;
    if (!m_pFocusPeephole || !m_pFocusPeephole->GetMinMaxBox(&box, 1)) return;
    KxFocusParams focus = FocusParams();
    // The fit works on a copy, which is applied only when it succeeds; otherwise the focus keeps
    // its present transformation.
    if (KxViewNavigation::FitFocusToRect(box, rect, mode, &focus)) ApplyFocusParams(focus);
}

void KxDrawCore::FitFocusToCorners(const double x[3], const double y[3])
{
    KxRect box;
    if (!m_pFocusPeephole || !m_pFocusPeephole->GetMinMaxBox(&box, 1)) return;
    KxFocusParams focus = FocusParams();
    if (KxViewNavigation::FitFocusToCorners(box, x, y, &focus)) ApplyFocusParams(focus);
}

// A null sheet just drops the peephole pointer, while another sheet ends the focus first. That
// comes before the comparison because StartPeepholeFocus has put the peephole's child sheet into
// m_pSheet. If the sheet is then the same, nothing more happens; a different one requests an
// initial zoom, brings its own drawing data and is passed to the running task.
void KxDrawCore::SetSheet(KxDrawSheet* sheet)
{
    if (!sheet)
        m_pFocusPeephole = nullptr;
    else if (m_pFocusPeephole)
        EndPeepholeFocus();
    if (sheet == m_pSheet) return;
    m_pSheet = sheet;
    m_bInitialZoom = 1;
    m_pDrawData = sheet ? sheet->GetData() : nullptr;
    if (m_pTaskDialog) m_pTaskDialog->ChangeSheet(sheet);
}

// The peephole must not be null. Its transformation is copied into the focus members before
// StartFocus is called. m_pSheet becomes the child sheet, or null when the child is not a
// KxDrawSheet; unlike SetSheet, this assigns neither m_pDrawData nor m_bInitialZoom.
void KxDrawCore::StartPeepholeFocus(KxPeephole* peephole)
{
    m_pFocusPeephole = peephole;
    peephole->GetTransParams(&m_dFocusShiftX, &m_dFocusShiftY, &m_dFocusScaleX, &m_dFocusScaleY, &m_dFocusRotation);
    peephole->StartFocus();
    m_pSheet = dynamic_cast<KxDrawSheet*>(peephole->GetChildSheet());
}
