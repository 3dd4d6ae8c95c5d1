// KxPeepEditDialog: template, layer list, move and fit modes, border child, preview and commit of editing a viewport.

#include "elements/ui/KxPeepEditDialog.h"

#include "drawing/KxDrawArcs.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "drawing/KxPolyVertex.h"
#include "elements/ui/KxLineEditDialog.h"
#include "elements/ui/KxPeepholeChooser.h"
#include "engine/ui/KxDrawCore.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QPen>
#include <QPolygon>
#include <cmath>
#include <vector>

namespace kxpeepeditdialog
{
const QString kSection = QStringLiteral("PeepEditDialog");
const QString kMoveText = QStringLiteral("Klicken Sie die Ecke links unten");
const QString kFitText = QStringLiteral("Klicken Sie die Diagonale");
const QString kBorderCaption = QStringLiteral("Umgrenzungslinie");
const QString kExchangeId = QStringLiteral("KxPeepEditDialog");
constexpr int kButtonDown = 1;
constexpr int kButtonUp = 2;
constexpr int kSolid = 0;
constexpr int kDotted = 2;
constexpr double kSameSize = 1e-4;
/// List exchange: key column 0, values the check mark (100) and the colour column (1), by file.
constexpr std::uint64_t kCheckValue = 100;
constexpr unsigned kNotePicture = 1090;

QPen Pen(std::uint32_t colour, int style)
{
    QPen pen;
    KxDrawBase::CreatePen(&pen, colour, style, 1);
    return pen;
}

/// The stored vertices of the element (arc points included) as device points.
QPolygon DevicePolygon(const tagDRAWDESC* element, const double view[5], const QPoint& origin)
{
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawArcs::GetVerticesOfPolyline(element, vertices, 0);
    QPolygon polygon;
    for (const tagPOLYVERTEX& v : vertices)
        polygon << KxDrawDialog::GetDrawPoint(v.x, v.y, view) - origin;
    return polygon;
}

/// The closed outline of the rectangle as device points.
QPolygon DeviceBox(const KxRect& box, const double view[5], const QPoint& origin)
{
    QPolygon polygon;
    polygon << KxDrawDialog::GetDrawPoint(box.left, box.bottom, view) - origin
            << KxDrawDialog::GetDrawPoint(box.right, box.bottom, view) - origin
            << KxDrawDialog::GetDrawPoint(box.right, box.top, view) - origin
            << KxDrawDialog::GetDrawPoint(box.left, box.top, view) - origin
            << KxDrawDialog::GetDrawPoint(box.left, box.bottom, view) - origin;
    return polygon;
}

/// Polyline draws up to the last point but not the point itself: the last point is repeated.
void DrawClosed(kxw::DC* dc, QPolygon polygon)
{
    // The caller supplies the closing point: DeviceBox() returns five points, the last equal to
    // the first, and six go to Polyline(). An open element outline stays open here. The guard is
    // needed because last() must not be called on an empty polygon.
    if (polygon.isEmpty()) return;
    polygon << polygon.last();
    dc->Polyline(polygon);
}
} // namespace kxpeepeditdialog

const QString KxPeepEditDialog::kGridLostText = QStringLiteral(
    "Der bisherige Durchblick war mit einem Koordinatengitter verbunden. Dieses Koordinatengitter kann nicht "
    "automatisch aus dem Rahmenplan entfernt werden.");
const QString KxPeepEditDialog::kModule = QStringLiteral("FrameDlg");

// The controls with the prefix C carry the ids of KxPeepholeChooser, whose functions get this
// dialog and work on its controls; other ids here would cut them off from the sheet box and the
// layer list. Each .at() places the control named just before it.
KXW_REGISTER_RESOURCES(KxPeepEditDialog)
{
    using namespace kxw::tpl;
    using C = KxPeepholeChooser;
    using D = KxPeepEditDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(D::kTemplateId, u"Durchblick bearbeiten")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(200, 250)
                                                     .label(-1, u"&Zum Plan")
                                                     .at(7, 9, 40, 8)
                                                     .dropList(C::kSheetBox)
                                                     .at(50, 7, 120, 100)
                                                     .picture(C::kSheetPicture, kxw::ws::SsBitmap)
                                                     .at(176, 7, 16, 14)
                                                     .placeholder(C::kLayerList, kxw::Kind::ListView)
                                                     .at(7, 26, 186, 110)
                                                     .button(D::kResetButton, u"&Layer zurücksetzen")
                                                     .at(7, 140, 90, 14)
                                                     .check(C::kBorderCheck, u"&Sichtbar / drucken")
                                                     .at(7, 160, 90, 10)
                                                     .button(D::kBorderButton, u"&Umgrenzung...")
                                                     .at(103, 158, 90, 14)
                                                     .button(D::kMoveButton, u"&Verschieben...")
                                                     .at(7, 178, 60, 14)
                                                     .label(D::kMovePrompt, u"")
                                                     .at(72, 181, 121, 8)
                                                     .button(D::kFitButton, u"&Einpassen...")
                                                     .at(7, 196, 60, 14)
                                                     .label(D::kFitPrompt, u"")
                                                     .at(72, 199, 121, 8)
                                                     .defButton(IDOK, u"OK")
                                                     .at(89, 228, 50, 14)
                                                     .button(IDCANCEL, u"Abbrechen")
                                                     .at(143, 228, 50, 14));
}

// The sheet box is wired to two notifications, and Windows can send both for one choice, so
// OnSheetChosen() may run twice and must stay repeatable. TaskEnded arrives for the border child
// and for the import dialog; OnChildEnded() tells them apart.
KXW_MAP(KxPeepEditDialog, KxDrawDialog)
    .onCommand(KxPeepEditDialog::kResetButton, &KxPeepEditDialog::OnResetLayers)
    .onCommand(KxPeepEditDialog::kBorderButton, &KxPeepEditDialog::OnRedrawBorder)
    .onCommand(KxPeepEditDialog::kMoveButton, &KxPeepEditDialog::OnMove)
    .onCommand(KxPeepEditDialog::kFitButton, &KxPeepEditDialog::OnFit)
    .on(kxm::TaskEnded, &KxPeepEditDialog::OnChildEnded)
    .onControl(kxm::CBN_SELENDOK, KxPeepholeChooser::kSheetBox, &KxPeepEditDialog::OnSheetChosen)
    .onControl(kxm::CBN_SELCHANGE, KxPeepholeChooser::kSheetBox, &KxPeepEditDialog::OnSheetChosen);

KxPeepEditDialog::KxPeepEditDialog(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* frame, KxPeephole* viewport)
    : KxDrawDialog(kTemplateId, view), m_pView(view), m_pDocument(document), m_pViewport(viewport)
{
    SetSheet(frame);
    // The border stays with the viewport; the dialog works on a copy until OK.
    if (m_pViewport) m_pBorder = KxDrawBase::CopyElement(m_pViewport->GetBorder(0), 0);
    Create(kTemplateId, view);
}

// The border dialogs go first, because OnRedrawBorder() gave them m_pBorder to work with. After a
// successful Commit() that pointer is null, so the element that has passed to the sheet is not
// freed here.
KxPeepEditDialog::~KxPeepEditDialog()
{
    m_pBorderDialog.reset();
    m_pEndedBorderDialog.reset();
    KxDrawBase::FreeElement(m_pBorder);
    m_pList.reset();
}

// A viewport without a border is refused, because the whole edit works on a copy of that border.
// If the window cannot be made, the unique_ptr destroys the dialog again and its destructor frees
// the copy.
std::unique_ptr<KxPeepEditDialog> KxPeepEditDialog::Start(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* frame,
                                                          KxPeephole* viewport, KxFeedback& feedback)
{
    if (!frame || !viewport || !viewport->GetBorder(0)) return nullptr;
    auto dialog = std::make_unique<KxPeepEditDialog>(view, document, frame, viewport);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(kTaskId);
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

KxFeedback& KxPeepEditDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxPeepEditDialog::OnInitDialog()
{
    using namespace kxpeepeditdialog;
    m_strExchangeName.clear();
    KxDialog::LoadINI(QStringLiteral("EXCHANGENAME"), &m_strExchangeName);
    LoadINI(1, kSection);
    m_bBorderFlag = m_pViewport ? m_pViewport->HasBorder() : 1;
    KxDrawDialog::OnInitDialog();
    // The border keeps its own layer and pen when the dialog puts its attributes on it.
    if (m_pBorder) GetAttributesOf(m_pBorder);
    KxPeepholeChooser::FillSheets(*this, m_pDocument, m_pSheet,
                                  m_pViewport ? dynamic_cast<KxDrawSheet*>(m_pViewport->GetChildSheet()) : nullptr);
    m_pList = KxPeepholeChooser::CreateLayerList(*this);
    if (m_pList) {
        KxUIntArray keys;
        keys.Add(0);
        KxUIntArray values;
        values.Add(kCheckValue);
        values.Add(1);
        m_pList->EnableExchange(keys, values, kExchangeId, &m_strExchangeName, KxListCore::ExchangeFile);
        KxUIntArray display;
        // The rows come from the layers of the frame sheet, not from those of the child shown in
        // the viewport; the display array adds the viewport's present setting for them. It stays
        // empty without a viewport.
        if (m_pViewport) m_pViewport->GetLayerDisplay(&display);
        KxPeepholeChooser::FillLayers(*m_pList, m_pSheet ? m_pSheet->GetLayers() : nullptr, &display);
    }
    UpdateData(false);
    InitDraw(0);
    return true;
}

void KxPeepEditDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    // This is the link between the check box and m_bBorderFlag. OnOK() must call UpdateData(true)
    // before CurrentChoice(), which reads the flag and not the control.
    kxw::DDX_Check(dx, KxPeepholeChooser::kBorderCheck, m_bBorderFlag);
}

void KxPeepEditDialog::OnSheetChosen()
{
    KxPeepholeChooser::ShowSheetPicture(*this);
}

void KxPeepEditDialog::OnResetLayers()
{
    if (m_pList) KxPeepholeChooser::ResetLayers(*m_pList);
}

// ---- Modes ------------------------------------------------------------------------------------------------------

void KxPeepEditDialog::ShowMode(int button, int prompt, bool on, const QString& text)
{
    // While a mode is on its button is disabled, so the mode ends by clicks in the drawing and not
    // by the button. The focus moves to OK because a disabled control that kept the focus would
    // swallow the keyboard input.
    SetDlgItemText(prompt, on ? text : QString());
    if (kxw::Wnd* control = GetDlgItem(button)) control->EnableWindow(!on);
    GotoCtrl(IDOK);
}

void KxPeepEditDialog::OnMove()
{
    // Moving, fitting and redrawing the border exclude one another, so each start tests the
    // others. The function is a switch: the button turns the mode on, and CatchCoords() calls it a
    // second time to turn it off.
    if (m_bFit || m_pBorderDialog || !m_nInitialised) return;
    kxw::Trace(QStringLiteral("PeepEditDialog.OnMove: bMove=%d"), m_bMove);
    m_bMove = m_bMove ? 0 : 1;
    ShowMode(kMoveButton, kMovePrompt, m_bMove != 0, kxpeepeditdialog::kMoveText);
}

void KxPeepEditDialog::OnFit()
{
    if (m_bMove || m_pBorderDialog || !m_nInitialised) return;
    m_bFit = m_bFit ? 0 : 1;
    // Stage 0 waits for the first corner, stage 1 for the opposite one. Each switch goes back to
    // 0, so the corner of an earlier fit is not taken up again.
    m_nFitStage = 0;
    ShowMode(kFitButton, kFitPrompt, m_bFit != 0, kxpeepeditdialog::kFitText);
}

void KxPeepEditDialog::FitTo(double x, double y)
{
    // The first corner has been in m_dHotX and m_dHotY since the first press. OnFit() at the end
    // toggles, so this may be called only while m_bFit is set; otherwise it would start the mode.
    KxPeepholeEdit::Fit(m_pBorder, KxPoint(m_dHotX, m_dHotY), KxPoint(x, y));
    NotifyChanged(0, nullptr);
    m_nFitStage = 0;
    OnFit();
}

void KxPeepEditDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                   tagDRAWDESC* element)
{
    using namespace kxpeepeditdialog;
    // The border child and then the import dialog have priority, so a click meant for them cannot
    // move the border.
    if (m_pBorderDialog) {
        m_pBorderDialog->CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    const bool fits = KxPeepholeEdit::CanFit(KxPoint(m_dHotX, m_dHotY), KxPoint(x, y), m_pBorder, tolerance);
    if (flags == kButtonDown) {
        kxw::Trace(QStringLiteral("PeepEditDialog.CatchCoords: bMove=%d"), m_bMove);
        if (m_bMove) {
            KxPeepholeEdit::MoveTo(m_pBorder, x, y);
            NotifyChanged(0, nullptr);
            OnMove();
        } else if (m_bFit && m_nFitStage == 0) {
            m_dHotX = x;
            m_dHotY = y;
            m_nFitStage = 1;
        } else if (m_bFit && m_nFitStage == 1 && fits) {
            FitTo(x, y);
        }
        return;
    }
    // A diagonal can be given in two ways. Press at (10, 10), drag and release at (60, 40): the
    // release finishes the fit if CanFit() agrees. Press and release at one spot: when CanFit()
    // rejects that, stage 1 stays and the next press can give the second corner.
    if (m_bFit && m_nFitStage == 1 && flags == kButtonUp && fits) {
        FitTo(x, y);
        return;
    }
    // What is left over serves as a cursor position. It matters while a preview hangs on the
    // cursor, that is in move mode or after the first corner of a fit; otherwise it is dropped and
    // the view is not notified.
    if (!m_bMove && !(m_bFit && m_nFitStage == 1)) return;
    m_dCursorX = x;
    m_dCursorY = y;
    NotifyChanged(0, nullptr);
}

int KxPeepEditDialog::ShowCursor(double x, double y, double tolerance)
{
    return m_pBorderDialog ? m_pBorderDialog->ShowCursor(x, y, tolerance) : 0;
}

unsigned KxPeepEditDialog::WantElement()
{
    return m_pBorderDialog ? m_pBorderDialog->WantElement() : KxDrawDialog::WantElement();
}

// ---- Border child -------------------------------------------------------------------------------------------------

void KxPeepEditDialog::OnRedrawBorder()
{
    if (m_bMove || m_bFit || m_pBorderDialog || !m_nInitialised || !m_pBorder) return;
    SetAttributesTo(m_pBorder, nullptr);
    KxDrawBase::SetLineFactor(m_pBorder, 1.0);
    auto child = std::make_unique<KxLineEditDialog>(m_pView, this, m_pSheet, m_pBorder);
    // m_pBorderDialog is set only once the child has a window. A child without one would never
    // report its end, and the pointer would go on blocking the move and fit modes.
    if (!child->GetSafeHwnd()) return;
    child->SetFeedback(&Feedback());
    child->SetWindowText(kxpeepeditdialog::kBorderCaption);
    m_pBorderDialog = std::move(child);
    if (kxw::Wnd* button = GetDlgItem(kBorderButton)) button->EnableWindow(false);
}

std::intptr_t KxPeepEditDialog::OnChildEnded()
{
    // Without a border child the notice belongs to the import dialog.
    if (!m_pBorderDialog) return OnImportEnded();
    // A null element keeps the former border. A drawn one replaces it and belongs to this dialog
    // from then on, so the old copy is freed first. m_bFollow goes to 0, which Commit() hands to
    // Rebuild() as false.
    if (tagDRAWDESC* drawn = m_pBorderDialog->GetWorkElement(true)) {
        KxDrawBase::FreeElement(m_pBorder);
        m_pBorder = drawn;
        m_bFollow = 0;
    }
    if (kxw::Wnd* button = GetDlgItem(kBorderButton)) button->EnableWindow(true);
    // The child may still be running its own code when this notice arrives, so it is not destroyed
    // here but moved aside for DropLater(). m_pBorderDialog is null at once, which opens the move
    // and fit modes again.
    m_pEndedBorderDialog = std::move(m_pBorderDialog);
    DropLater(m_pEndedBorderDialog);
    NotifyChanged(1, nullptr);
    return 0;
}

// ---- Preview ------------------------------------------------------------------------------------------------------

void KxPeepEditDialog::DrawInRect(kxw::DC* dc, const tagDRAWDESC* element, const KxPoint& first,
                                  const KxPoint& second, const double view[5], const QPoint& origin, const QPen& pen,
                                  const QPen* boxPen, const QPen* diagonalPen)
{
    using namespace kxpeepeditdialog;
    // The two points are opposite corners of the rectangle to draw in. Without an element just the
    // box and the diagonal are drawn, as the fit preview wants it. An element is drawn from a
    // copy, so the preview does not alter the border; the copy is freed in the same block.
    const KxRect target(first, second);
    const KxRect box = KxPeepholeEdit::VertexBox(element);
    if (element && !box.IsRectEmpty()) {
        tagDRAWDESC* copy = KxDrawBase::CopyElement(element, 0);
        // An equal size needs a mere shift. For a border 40 wide and a target 40.00005 wide the
        // difference of 0.00005 is below kSameSize and MoveTo() is used; a target 40.001 wide
        // leads to Fit().
        const bool resized =
            std::abs(box.Width() - target.Width()) > kSameSize || std::abs(box.Height() - target.Height()) > kSameSize;
        if (resized)
            KxPeepholeEdit::Fit(copy, first, second);
        else
            KxPeepholeEdit::MoveTo(copy, target.left, target.bottom);
        const QPen previous = dc->SelectPen(pen);
        DrawClosed(dc, DevicePolygon(copy, view, origin));
        dc->SelectPen(previous);
        KxDrawBase::FreeElement(copy);
    }
    if (boxPen) {
        const QPen previous = dc->SelectPen(*boxPen);
        DrawClosed(dc, DeviceBox(target, view, origin));
        dc->SelectPen(previous);
    }
    if (diagonalPen) {
        const QPen previous = dc->SelectPen(*diagonalPen);
        dc->MoveTo(GetDrawPoint(first, view) - origin);
        dc->LineTo(GetDrawPoint(second, view) - origin);
        dc->SelectPen(previous);
    }
}

void KxPeepEditDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                            const QRegion* clip)
{
    using namespace kxpeepeditdialog;
    // Commit() holds m_nInitialised at 0 during the rebuild, so a paint in that time does not
    // touch a viewport that is being replaced.
    if (!m_nInitialised || !dc) return;
    if (m_pBorderDialog) m_pBorderDialog->Draw(dc, view, origin, colour, clip);
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    if (m_pViewport) m_pViewport->Draw(dc, view, 0, origin, 1, clip);
    if (!m_pBorder) return;
    const QPen solid = Pen(colour, kSolid);
    const QPen dotted = Pen(colour, kDotted);
    const KxRect box = KxPeepholeEdit::VertexBox(m_pBorder);
    if (box.IsRectEmpty()) return;
    DrawInRect(dc, m_pBorder, KxPoint(box.left, box.bottom), KxPoint(box.right, box.top), view, origin, solid, &dotted,
               nullptr);
    const KxPoint cursor(m_dCursorX, m_dCursorY);
    if (m_bMove) {
        const QPen previous = dc->SelectPen(solid);
        dc->MoveTo(GetDrawPoint(box.left, box.bottom, view) - origin);
        dc->LineTo(GetDrawPoint(cursor, view) - origin);
        dc->SelectPen(previous);
        // The cursor is the new lower left corner. With a box of 40 by 30 and the cursor at (100,
        // 200) the target reaches to (140, 230), so the size stays the same and the copy is only
        // shifted.
        DrawInRect(dc, m_pBorder, cursor, KxPoint(cursor.x + box.Width(), cursor.y + box.Height()), view, origin,
                   dotted, &dotted, nullptr);
    }
    // The null element leaves the border out: before the second corner is fixed, the dotted
    // rectangle and its solid diagonal follow the cursor.
    if (m_bFit && m_nFitStage == 1)
        DrawInRect(dc, nullptr, KxPoint(m_dHotX, m_dHotY), cursor, view, origin, dotted, &dotted, &solid);
}

// ---- Commit -------------------------------------------------------------------------------------------------------

KxPeepholeEdit::Choice KxPeepEditDialog::CurrentChoice()
{
    KxPeepholeEdit::Choice choice;
    choice.child = KxPeepholeChooser::ChosenSheet(*this);
    choice.display = KxPeepholeEdit::DisplayArray(m_pSheet ? m_pSheet->GetLayers() : nullptr,
                                                  m_pList ? KxPeepholeChooser::Rows(*m_pList)
                                                          : std::vector<KxPeepholeEdit::LayerRow>());
    choice.borderFlag = m_bBorderFlag;
    return choice;
}

void KxPeepEditDialog::OnOK()
{
    if (!IsClearSubDialog(m_pBorderDialog.get()) || !UpdateData(true)) return;
    const KxPeepholeEdit::Choice choice = CurrentChoice();
    if (!choice.child || !m_pViewport || !m_pSheet || !m_pBorder) return;
    // Without a change the dialog leaves as with Cancel: no rebuild and no saved settings.
    if (!KxPeepholeEdit::HasChanged(*m_pViewport, choice, m_pBorder)) {
        OnCancel();
        return;
    }
    Commit(choice);
}

void KxPeepEditDialog::Commit(const KxPeepholeEdit::Choice& choice)
{
    // Zero blocks Draw(), the two modes and the border child while the viewport is exchanged. It
    // is set back before the result is tested, so after a failure the dialog works on and
    // m_pBorder is still its own.
    m_nInitialised = 0;
    SetAttributesTo(m_pBorder, nullptr);
    const KxPeepholeEdit::Rebuilt rebuilt =
        KxPeepholeEdit::Rebuild(*m_pSheet, *m_pViewport, choice, m_pBorder, m_bFollow != 0);
    m_nInitialised = 1;
    if (!rebuilt.viewport) return;
    // The sheet owns the border now, and the old viewport is the undo record's.
    m_pBorder = nullptr;
    m_pViewport = rebuilt.viewport;
    if (auto* core = dynamic_cast<KxDrawCore*>(m_pView)) core->StartPeepholeFocus(rebuilt.viewport);
    if (rebuilt.gridLost)
        Feedback().Ask(kModule, kTemplateId, kxpeepeditdialog::kNotePicture, 0, QStringLiteral("%s"), kGridLostText);
    SaveINI(1);
    EndTask();
    KxDrawDialog::OnOK();
}

void KxPeepEditDialog::OnCancel()
{
    // The border child is cancelled first, while the dialog that receives its notice is still
    // intact. The border needs no restoring: until Commit() the edit works on the copy in
    // m_pBorder, which the destructor frees.
    if (m_pBorderDialog) m_pBorderDialog->OnCancel();
    EndTask();
    KxDrawDialog::OnCancel();
}
