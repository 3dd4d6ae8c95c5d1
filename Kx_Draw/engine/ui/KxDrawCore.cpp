// KxDrawCore: construction, state, drawing resources and the view mapping of the drawing engine.

#include "engine/ui/KxDrawCore.h"

#include "app/KxCoreServices.h"
#include "app/ui/KxCoreApp.h"
#include "drawing/KxPeephole.h"
#include "engine/ui/KxDrawDialog.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxSymbolElement.h"
#include "elements/ui/KxEditAreaDialog.h"
#include "elements/ui/KxEditLineDialog.h"
#include "elements/ui/KxEditSymbolDialog.h"
#include "elements/ui/KxEditTextDialog.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxAccelTable.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace
{
/// Accelerator table and cursor images of the drawing windows.
constexpr unsigned kDrawCoreAccelTable = 10045;
// These are base ids: the constructor passes each through DrawCoreImageId, so m_hZoomCursor and
// its neighbours may hold other ids than the constants.
constexpr unsigned kDrawCoreZoomCursor = 10033;
constexpr unsigned kDrawCoreMoveCursor = 10039;
constexpr unsigned kDrawCoreDrawCursor = 10030;
/// Preview colour of tasks without drawing settings (COLORREF).
constexpr std::uint32_t kDrawCoreTaskColour = 0x808000;
/// Snap colour without drawing settings (COLORREF).
constexpr std::uint32_t kDrawCoreSnapColour = 200;

// Without a running application object the horizontal pixel density of the current screen is used,
// so the engine can also be built before one exists.
double DrawCorePixelPerCm()
{
    if (KxWinApp* app = KxWinApp::Current()) return app->GetPixelPerCMFactor();
    return kxw::ScreenInfo::Current().PixelsPerCmX();
}

unsigned DrawCoreImageId(unsigned id)
{
    if (KxWinApp* app = KxWinApp::Current()) return app->GetImageID(id);
    return id;
}
} // namespace

// The services are optional here: without a layer table m_crBackground keeps its white default.
KxDrawCore::KxDrawCore() : KxDrawCoreUcsIcon(*this)
{
    m_pApp = KxCoreApp::GetCoreApp();
    m_dPixelPerCm = DrawCorePixelPerCm();
    // Adding 36, half the divisor, makes the integer division round to the nearest pixel instead
    // of down: at 96 dpi (1440 + 36) / 72 gives 20, at 100 dpi (1500 + 36) / 72 gives 21 where
    // plain division gives 20.
    m_nTolPixels = (15 * ScreenDpi(1) + 36) / 72;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) m_crBackground = layers->GetBkColor();
    m_hAccel = kxw::AccelTable::Load(kDrawCoreAccelTable);
    m_hZoomCursor = DrawCoreImageId(kDrawCoreZoomCursor);
    m_hMoveCursor = DrawCoreImageId(kDrawCoreMoveCursor);
    m_hDrawCursor = DrawCoreImageId(kDrawCoreDrawCursor);
}

// Must stay in a source file that includes KxToolTipCtrl.h: the header only declares that class,
// and deleting what m_pToolTip owns needs the complete type.
KxDrawCore::~KxDrawCore()
{
    kxw::Trace(QStringLiteral("DrawCore.Destructor"));
}

// ---- Virtual operations with nothing to do in the engine ----------------------------------------------------

void KxDrawCore::OnDraw(kxw::DC*) {}

void KxDrawCore::CancelZoomMode()
{
    m_bZoomMode = 0;
}

void KxDrawCore::OnEditActiveElement() {}

void KxDrawCore::OnEditProperties() {}

int KxDrawCore::NewSymbol(tagDRAWDESC* templ, double x, double y, int)
{
    return StartElementTask(kDrawSymbol, templ, x, y);
}

int KxDrawCore::NewPolyline(tagDRAWDESC* templ, double x, double y, int)
{
    return StartElementTask(kDrawPolyline, templ, x, y);
}

int KxDrawCore::NewArea(tagDRAWDESC* templ, double x, double y, int)
{
    return StartElementTask(kDrawArea, templ, x, y);
}

// Starts nothing in the engine. EditElement calls it virtually, so this 0 is also its answer for a
// slope unless a derived window overrides the method. NewImage and NewWMSImage work the same way.
int KxDrawCore::NewSlope(tagDRAWDESC*, double, double, int)
{
    return 0;
}

int KxDrawCore::NewText(tagDRAWDESC* templ, double x, double y, int)
{
    return StartElementTask(kDrawText, templ, x, y);
}

KxFeedback& KxDrawCore::ElementFeedback() const
{
    return KxFeedback::Default();
}

// An element may only be passed while m_pSheet is set, because the sheet is asked for the lock;
// StartElementTask checks that first.
int KxDrawCore::MayStartElementTask(tagDRAWDESC* element, KxFeedback& feedback)
{
    // The lock is tested before the running task is closed, so a refused element leaves that task
    // as it is.
    if (element && m_pSheet->IsLockedItem(element)) {
        feedback.Ask(KxSymbolElement::Module(), 0, KxSymbolElement::kWarningPicture, 0, QStringLiteral("%s"),
                     KxSymbolElement::LockedText());
        return 0;
    }
    return CloseTaskDialog(feedback);
}

int KxDrawCore::StartElementTask(unsigned type, tagDRAWDESC* element, double x, double y)
{
    // The kind is compared before MayStartElementTask, so a mismatched template does not end the
    // running task. A null element means a new one and has no kind to compare.
    if (!m_pSheet || (element && element->nType != type)) return 0;
    KxFeedback& feedback = ElementFeedback();
    if (!MayStartElementTask(element, feedback)) return 0;
    // The new task is held locally until its window is known to exist; m_pTaskDialog takes it only
    // after that.
    std::unique_ptr<KxDrawDialog> task;
    switch (type) {
    case kDrawPolyline:
        task = MakeElementDialog<KxEditLineDialog>(element, x, y, feedback);
        break;
    case kDrawArea:
        task = MakeElementDialog<KxEditAreaDialog>(element, x, y, feedback);
        break;
    case kDrawSymbol:
        task = MakeElementDialog<KxEditSymbolDialog>(element, x, y, feedback);
        break;
    // Text is the default case; of the four starters in this class only NewText gets here, so a
    // new kind needs its own case above.
    default:
        task = MakeElementDialog<KxEditTextDialog>(element, x, y, feedback);
        break;
    }
    // A dialog without a window is deleted on this return. The earlier task has already been
    // closed by then and is not brought back.
    if (!task->GetSafeHwnd()) return 0;
    m_pTaskDialog = std::move(task);
    return 1;
}

// Dialog must offer a constructor of this form, SetFeedback, SetTaskID and a kTaskId constant.
// Feedback and task id are set after construction, so the constructor itself cannot count on them.
template <class Dialog>
std::unique_ptr<KxDrawDialog> KxDrawCore::MakeElementDialog(tagDRAWDESC* element, double x, double y,
                                                            KxFeedback& feedback)
{
    auto dialog = std::make_unique<Dialog>(this, m_pSheet, x, y, element);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(Dialog::kTaskId);
    return dialog;
}

int KxDrawCore::NewImage(tagDRAWDESC*, double, double, int)
{
    return 0;
}

int KxDrawCore::NewWMSImage(tagDRAWDESC*)
{
    return 0;
}

void KxDrawCore::ChangeProperties() {}

void KxDrawCore::UseLayer(KxLayer* layer)
{
    // The task is held as a KxDrawDialogLink; one that is no KxDrawDialog fails the cast and is
    // passed over. The task receives a null layer too, whereas the selection below is left alone
    // for one.
    if (auto* task = dynamic_cast<KxDrawDialog*>(m_pTaskDialog.get())) task->SetLayer(layer);
    if (!layer || !m_pSheet || !m_pDrawData || !m_pDrawData->GetLayerDirect() || m_pSheet->IsLocked()) return;
    // The view is refreshed only when the sheet reports a change; hint 4 stands for changed
    // contents.
    if (m_pSheet->SetLayerOfSelected(layer, 1)) RefreshView(4, 1, nullptr);
}

int KxDrawCore::EditElement(tagDRAWDESC* element, double x, double y, int given)
{
    if (!element || !m_pSheet) return 0;
    KxFeedback& feedback = KxFeedback::Default();
    // The refusal comes before the current item is switched, so an element that may not be edited
    // leaves the drawing data unchanged.
    if (!m_pSheet->CanEdit(element, 1, feedback)) return 0;
    if (m_pDrawData) {
        const int item = m_pDrawData->GetItemOfLayer(element->pLayer);
        // A negative index means that the layer has no item; the current one then stays, and the
        // task is started all the same.
        if (item >= 0) m_pDrawData->SetCurrentItem(item, 1, feedback);
    }
    // The starters are virtual, so a derived window's overrides take effect here as well.
    switch (element->nType) {
    case kDrawPolyline: return NewPolyline(element, x, y, given);
    case kDrawSymbol: return NewSymbol(element, x, y, given);
    case kDrawText: return NewText(element, x, y, given);
    case kDrawArea: return NewArea(element, x, y, given);
    case kDrawImage: return NewImage(element, x, y, given);
    case kDrawWMS: return NewWMSImage(element);
    case kDrawSlope: return NewSlope(element, x, y, given);
    default: return 0;
    }
}

// ---- State --------------------------------------------------------------------------------------------------

int KxDrawCore::InitView()
{
    // The mark stays set until AllowInitialZoom clears it.
    m_bInitialZoom = 1;
    SetScrollSizes(QSize(50, 50), QSize(100, 100), QSize(0, 0));
    // Both bars are first set up with the initial range and then updated a second time from the
    // sizes stored just above.
    UpdateHScrollInfo(1);
    UpdateVScrollInfo(1);
    UpdateHScrollInfo(0);
    UpdateVScrollInfo(0);
    // The null test keeps a repeated call from making a second tool tip. The callback text means
    // that the text is requested when the tip is about to show, which OnNotify answers.
    if (!m_pToolTip && IsWindow()) {
        m_pToolTip = std::make_unique<KxToolTipCtrl>();
        if (m_pToolTip->Create(this))
            m_pToolTip->AddRectTool(this, kxw::LPSTR_TEXTCALLBACKW, GetClientRect(), KxToolTipCtrl::kMouseToolId);
    }
    if (IsWindow()) m_rcClient = GetClientRect();
    return 1;
}

// The choice is made anew on each call, so m_pSymbols may still refer to an earlier sheet's table
// until the next call. The pointer is borrowed, not owned. The line types and fonts below follow
// the same pattern.
KxSymbols* KxDrawCore::GetSymbols()
{
    KxSymbols* own = m_pSheet ? m_pSheet->GetSymbols() : nullptr;
    m_pSymbols = own ? own : KxCoreServices::Get().GetSymbols();
    return m_pSymbols;
}

KxLineTypes* KxDrawCore::GetLineTypes()
{
    KxLineTypes* own = m_pSheet ? m_pSheet->GetLineTypes() : nullptr;
    m_pLineTypes = own ? own : KxCoreServices::Get().GetLineTypes();
    return m_pLineTypes;
}

KxDrawFont* KxDrawCore::GetDrawFonts()
{
    KxDrawFont* own = m_pSheet ? m_pSheet->GetDrawFonts() : nullptr;
    m_pFonts = own ? own : KxCoreServices::Get().GetDrawFonts();
    return m_pFonts;
}

int KxDrawCore::UpdateClientRect(QRect* rect)
{
    if (!IsWindow()) return 0;
    const QRect client = GetClientRect();
    m_rcClient = QRect(QPoint(client.left(), client.top()), QPoint(client.right(), client.bottom()));
    if (rect) *rect = m_rcClient;
    return 1;
}

int KxDrawCore::IsTaskRunning(unsigned taskId) const
{
    if (!m_pTaskDialog) return 0;
    // The whole || expression is the condition of the ?:, so id 0 matches whichever task is
    // running.
    return taskId == 0 || m_pTaskDialog->GetTaskID() == taskId ? 1 : 0;
}

int KxDrawCore::IsTaskHidden() const
{
    // 0 has two meanings: no task at all, or a task that is visible.
    return m_pTaskDialog && !m_pTaskDialog->IsTaskVisible() ? 1 : 0;
}

QPoint KxDrawCore::GetScrollBarPosition() const
{
    const QScrollBar* horizontal = GetScrollBarCtrl(0);
    const QScrollBar* vertical = GetScrollBarCtrl(1);
    // m_BarScale starts at 0, and the lower limit of 1 keeps the positions from collapsing to 0
    // until it is set. With a scale of 4 a bar value of 120 gives 480. An axis without a bar takes
    // m_ptTrack, which is not multiplied.
    const int scale = std::max(1, m_BarScale);
    return QPoint(horizontal ? horizontal->value() * scale : m_ptTrack.x(),
                  vertical ? vertical->value() * scale : m_ptTrack.y());
}

// ---- View mapping -------------------------------------------------------------------------------------------

double KxDrawCore::GetPlanTolerance(const QPoint& client, int focus) const
{
    return KxViewMapping::GetPlanTolerance(client, m_nTolPixels, focus);
}

void KxDrawCore::GetVisibleRect(KxRect* rect)
{
    // Without a window this leaves m_rcClient alone, and the result comes from the rectangle read
    // last.
    UpdateClientRect();
    *rect = KxViewMapping::GetVisibleRect(m_rcClient.left(), m_rcClient.top(), m_rcClient.right(), m_rcClient.bottom());
}

int KxDrawCore::GetSheetExtents(KxDrawSheet* sheet, KxRect* rect, int margin)
{
    // The rectangle is filled even though 0 is returned; CalcZoomFactors relies on this and
    // ignores the result.
    if (!sheet) {
        rect->SetRect(0.0, 0.0, m_dPlanW, m_dPlanH);
        return 0;
    }
    sheet->GetExtents(rect, 0);
    KxRect taskBox;
    if (m_pTaskDialog && m_pTaskDialog->GetMinMaxBox(&taskBox) == 1) rect->UnionRect(rect, &taskBox);
    // The margin is added after the union, so it also surrounds the box of the running task.
    if (margin) *rect = AddViewMargin(*rect);
    return 1;
}

KxDrawSheet* KxDrawCore::GetViewSheet() const
{
    if (!m_pFocusPeephole || !m_pFocusPeephole->IsFixed()) return m_pSheet;
    // Null when the frame sheet is no KxDrawSheet; callers must be ready for that, as
    // GetSheetExtents is.
    return dynamic_cast<KxDrawSheet*>(m_pFocusPeephole->GetFrameSheet());
}

int KxDrawCore::GetPlanOrigin(double* left, double* top)
{
    KxRect extents;
    if (GetSheetExtents(GetViewSheet(), &extents, 1) != 1) return 0;
    *left = extents.left;
    *top = extents.top;
    return 1;
}

void KxDrawCore::CalcZoomFactors()
{
    // The plan size is read first because GetSheetExtents falls back on it when there is no view
    // sheet.
    if (m_pSheet) m_pSheet->GetSize(&m_dPlanW, &m_dPlanH);
    KxDrawSheet* viewSheet = GetViewSheet();
    KxRect extents;
    GetSheetExtents(viewSheet, &extents, 1);
    if (viewSheet && viewSheet->IsValidView() && !m_bOverview) {
        // GetFactors returns the horizontal factor and writes the vertical one. While a peephole
        // has the focus, the present zoom is kept instead.
        if (!m_pFocusPeephole) m_xZoom = viewSheet->GetFactors(&m_yZoom);
    } else {
        const double zoom = FitZoom(m_rcClient.right() - m_rcClient.left(), m_rcClient.bottom() - m_rcClient.top(),
                                    m_dPixelPerCm, extents);
        m_xZoom = zoom;
        m_yZoom = zoom;
        // The fitted zoom is stored in the sheet, except in the overview, whose zoom must not
        // replace the sheet's own view.
        if (viewSheet && !m_bOverview) viewSheet->SetFactors(zoom, zoom);
    }
    ApplyZoom();
    GetPlanOrigin(&m_dPlanLeft, &m_dPlanTop);
    m_nZoomCount = 0;
    // With new factors the saved copy of the last paint no longer fits, so a full repaint is
    // requested.
    m_bEraseBkgnd = 1;
}

void KxDrawCore::AllowInitialZoom()
{
    // Only sizes and scales are taken over; no zoom is calculated, and without a sheet just the
    // pending mark is cleared.
    if (m_pSheet) {
        m_pSheet->GetSize(&m_dPlanW, &m_dPlanH);
        m_xPlanScale = m_pSheet->GetHzScale();
        m_yPlanScale = m_pSheet->GetVtScale();
    }
    kxw::Trace(QStringLiteral("DrawCore.AllowInitialZoom: PlanW/H %1 %2 x/yPlanScale %3 %4")
                   .arg(m_dPlanW, 0, 'f', 4)
                   .arg(m_dPlanH, 0, 'f', 4)
                   .arg(m_xPlanScale, 0, 'f', 6)
                   .arg(m_yPlanScale, 0, 'f', 6));
    m_bInitialZoom = 0;
}

int KxDrawCore::IsFreeFocus() const
{
    return m_pFocusPeephole && !m_pFocusPeephole->IsFixed() ? 1 : 0;
}

void KxDrawCore::EndPeepholeFocus()
{
    if (!m_pFocusPeephole) return;
    // The frame sheet is fetched while the peephole is still at hand; the pointer is cleared last
    // because CloseFocus needs it too. A second call does nothing.
    m_pSheet = dynamic_cast<KxDrawSheet*>(m_pFocusPeephole->GetFrameSheet());
    m_pFocusPeephole->CloseFocus();
    ResetFocus();
    m_pFocusPeephole = nullptr;
}

int KxDrawCore::SetFocusTransform(double shiftX, double shiftY, double scaleX, double scaleY, double rotation)
{
    // An unchanged transformation ends here, before the peephole, the scroll sizes or the display
    // are touched.
    if (!ChangeFocus(shiftX, shiftY, scaleX, scaleY, rotation)) return 0;
    if (m_pFocusPeephole) m_pFocusPeephole->SetTransParams(shiftX, shiftY, scaleX, scaleY, rotation);
    UpdateScrollSizes();
    double width = 30.0;
    double height = 20.0;
    if (m_pSheet) m_pSheet->GetSize(&width, &height);
    const QPoint corners[4] = {PlanToClient(0.0, 0.0, 1), PlanToClient(width, 0.0, 1), PlanToClient(width, height, 1),
                               PlanToClient(0.0, height, 1)};
    int minX = corners[0].x();
    int minY = corners[0].y();
    // All four corners are compared because, under a rotation, any of them can be the leftmost or
    // topmost.
    for (const QPoint& corner : corners) {
        minX = std::min(minX, corner.x());
        minY = std::min(minY, corner.y());
    }
    QRect box;
    GetFocusClientRect(&box);
    // The distance from the sheet's smallest corner to the peephole's top left: with the box at
    // (100, 50) and the smallest corner at (40, 20) it is (60, 30). The scroll bars updated below
    // then start from this position.
    m_ptFocusOrg = box.topLeft() - QPoint(minX, minY);
    m_ptTrack = m_ptFocusOrg;
    UpdateHScrollInfo(0);
    UpdateVScrollInfo(0);
    if (IsWindow()) {
        if (QWidget* widget = GetWidget()) widget->update(box);
        UpdateWindow();
    }
    return 1;
}

// The box is mapped without the focus transformation, since the peephole lies on the frame and not
// on the sheet seen through it. Without a peephole or box the result is the null rectangle.
void KxDrawCore::GetFocusClientRect(QRect* rect) const
{
    KxRect box;
    if (!m_pFocusPeephole || !m_pFocusPeephole->GetMinMaxBox(&box, 1)) {
        *rect = QRect();
        return;
    }
    *rect = QRect(PlanToClient(box.left, box.top, 0), PlanToClient(box.right, box.bottom, 0));
}

std::uint32_t KxDrawCore::GetTaskColor() const
{
    return KxLayer::GetContrast(m_pDrawData ? m_pDrawData->GetPrevColor() : kDrawCoreTaskColour, m_crBackground);
}

void KxDrawCore::GetViewTransform(double* scaleX, double* offsetX, double* scaleY, double* offsetY, double* rotation,
                                  std::uint32_t* colour) const
{
    // The mapping delivers offsets first, then scales, then the rotation, an order that differs
    // from the parameters here.
    double view[5];
    KxViewMapping::GetViewTransform(view);
    *offsetX = view[0];
    *offsetY = view[1];
    *scaleX = view[2];
    *scaleY = view[3];
    *rotation = view[4];
    // Only the colour may be left out; the other five outputs are written unconditionally.
    if (colour) *colour = GetTaskColor();
}

std::uint32_t KxDrawCore::GetSnapColor() const
{
    return KxLayer::GetContrast(m_pDrawData ? m_pDrawData->GetSnapColor() : kDrawCoreSnapColour, m_crBackground);
}

int KxDrawCore::ScreenDpi(unsigned which)
{
    if (KxWinApp* app = KxWinApp::Current()) return app->GetScreenResolution(which);
    const kxw::ScreenInfo& screen = kxw::ScreenInfo::Current();
    // Without an application, any value other than 2 gives the horizontal resolution.
    return which == 2 ? screen.LogicalDpiY() : screen.LogicalDpiX();
}
