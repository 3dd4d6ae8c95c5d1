// KxElementsSelDialog: the pick at the click, the list, taking an element and the highlight.

#include "selection/ui/KxElementsSelDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/ui/KxDrawCore.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxDrawFont.h"
#include "objects/KxLayer.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbols.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxImageStrip.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxTime.h"

#include <QPen>

namespace kxelementsseldialog
{
/// The pick tolerance of symbols without a view.
constexpr double kNoViewTolerance = 0.1;
/// Flags and time budget of the highlight (as the task previews).
constexpr unsigned kHighlightFlags = 17;
constexpr std::int64_t kHighlightAreaBudget = 250;
const QString kSection = QStringLiteral("ElementsSelDialog");

// Only the text is wanted; the data pointer is filled because the call asks for it. An element
// without text gives an empty string, which RowText can split like any other.
QString TextOf(tagDRAWDESC* e)
{
    double* data = nullptr;
    const char16_t* text = KxDrawBase::GetPointersOfElement(e, &data);
    return text ? QString::fromUtf16(text) : QString();
}
} // namespace kxelementsseldialog

KXW_REGISTER_RESOURCES(KxElementsSelDialog)
{
    using namespace kxw::tpl;
    using D = KxElementsSelDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Objektauswahl")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(150, 88)
                            .label(D::kList, u"Liste")
                            .at(4, 4, 142, 62)
                            .defButton(IDOK, u"OK")
                            .at(4, 70, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(96, 70, 50, 14));
    // The order follows the element type: RowText uses nType - 1 as the index, so type 1 shows
    // "POLYLINIE" and type 2 "SYMBOL". A new type needs its text at the matching place.
    r.AddString(module, int(D::kKindTexts), QStringLiteral("POLYLINIE|SYMBOL|TEXT|FLÄCHE|BILD|WMS|BÖSCHUNG"));
    r.AddString(module, int(D::kTitles), QStringLiteral("Element    |Name         |Layer          "));
}

KXW_MAP(KxElementsSelDialog, KxDialog).on(kxm::ListClick, &KxElementsSelDialog::OnListClick);

// The number of hits decides how the pick ends. None posts a notice to the task and the end; one
// is taken at once and handed out through `taken`; two or more open the window. `taken` is written
// in the single case only, so the caller must set it beforehand. For a task (forTask) the sheet's
// selection is never touched.
KxElementsSelDialog::KxElementsSelDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, double radius,
                                         int wantedType, int forTask, int snapped, tagDRAWDESC** taken)
    : KxDialog(kTemplateId, view), m_pView(view), m_pSheet(sheet), m_dX(x), m_dY(y), m_dRadius(radius),
      m_nWantedType(unsigned(wantedType)), m_bForTask(forTask)
{
    if (!m_pSheet) return;
    // A negative key state means that the key is held down. Ctrl therefore keeps the old selection
    // and adds to it, while a plain click starts with an empty one.
    if (!m_bForTask && kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) >= 0) m_pSheet->ClearSelection();
    CollectElements(snapped);
    if (m_elements.empty()) {
        // Both messages are posted, not sent, so the view handles them after this constructor has
        // returned.
        Notify(kxm::InformTaskDialog, true);
        Notify(kxm::EndElementsDialog, true);
        return;
    }
    if (m_elements.size() == 1) {
        // The element is set directly and not through Pick, so GetClickPos still gives the clicked
        // position and not the element's first point.
        m_pPicked = m_elements.front();
        if (!m_bForTask) m_pSheet->SelectElement(m_pPicked);
        if (taken) *taken = m_pPicked;
        Notify(kxm::EndElementsDialog, true);
        return;
    }
    // Comes last because OnInitDialog relies on the collected elements and reads the first one
    // without a check.
    Create(kTemplateId, view);
}

KxElementsSelDialog::~KxElementsSelDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
    m_pList.reset();
}

// Posting returns at once and lets the calling method finish first; sending runs the view's
// handler before the next statement here.
void KxElementsSelDialog::Notify(unsigned message, bool post)
{
    if (!m_pView) return;
    if (post)
        m_pView->PostMessage(message, 0, 0);
    else
        m_pView->SendMessage(message, 0, 0);
}

// Asks the sheet for one hit after another until it returns null. The wanted type is filtered
// here, with 0 accepting every type: for hits of types 1, 3 and 3 and a wanted type 3, two
// elements remain and the window opens.
void KxElementsSelDialog::CollectElements(int snapped)
{
    double tolerance = kxelementsseldialog::kNoViewTolerance;
    if (const auto* core = dynamic_cast<const KxDrawCore*>(m_pView)) {
        double offsetX = 0.0, scaleY = 0.0, offsetY = 0.0, rotation = 0.0;
        // The first value of the view transform replaces the default tolerance; the other values
        // are only there to satisfy the call.
        core->GetViewTransform(&tolerance, &offsetX, &scaleY, &offsetY, &rotation, nullptr);
    }
    const tagDRAWDESC* previous = nullptr;
    std::int64_t index = -1;
    while (tagDRAWDESC* e =
               m_pSheet->IdentifyElement(m_dX, m_dY, m_dRadius, &index, 0, tolerance, previous, 1, snapped)) {
        if (m_nWantedType == 0 || e->nType == m_nWantedType) m_elements.push_back(e);
        // Moves on for filtered hits too, so that the search continues from the last hit and not
        // from the last accepted one.
        previous = e;
    }
}

// ---- The list --------------------------------------------------------------------------------------------------

bool KxElementsSelDialog::OnInitDialog()
{
    // The current size goes into the members before LoadINI receives their addresses, so they hold
    // usable values from the start.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("COLWIDTHS"), &m_strColWidths);
    LoadINI(1, kxelementsseldialog::kSection);
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    KxDialog::OnInitDialog();
    // The minimum is the template's own size, 150 by 88 dialog units.
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(150), yPixel(88));
    SetSize(m_nWidth, m_nHeight);
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr)) return false;
    m_pList = std::move(list);
    m_pList->SetTitle(kxw::LoadString(kTitles), 1.0);
    for (int column = 0; column < 3; ++column)
        m_pList->SetSortModus(column, 2, 1);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(0, 1);
    m_pList->SetColumnWidths(m_strColWidths);
    FillList();
    m_pList->SetCurSel(0);
    // The first element is picked before the redraw is requested, since DrawHighlight draws
    // nothing without a pick.
    Pick(m_elements.front());
    Notify(kxm::PrepareElementsDraw, true);
    m_pList->SetFocus(0);
    return false;
}

// Builds the three columns kind, name and layer. Both separators are written even when a part is
// empty: a polyline on layer "Wege" gives "POLYLINIE||Wege".
QString KxElementsSelDialog::RowText(tagDRAWDESC* e)
{
    const QStringList kinds = kxw::LoadString(kKindTexts).split(u'|');
    const int kind = int(e->nType) - 1;
    QString name;
    const QString text = kxelementsseldialog::TextOf(e);
    // Taking only the part before the first "|" also keeps a text with separators from spilling
    // into the layer column.
    if (e->nType == kDrawSymbol || e->nType == kDrawText || e->nType == kDrawImage)
        name = text.section(u'|', 0, 0);
    else if (e->nType == kDrawWMS)
        name = text.section(u'|', 1, 1).section(u'?', 0, 0);
    return (kind >= 0 && kind < kinds.size() ? kinds[kind] : QString()) + u'|' + name + u'|' +
           (e->pLayer ? e->pLayer->GetName() : QString());
}

void KxElementsSelDialog::FillList()
{
    // The key is the index in m_elements, so a row still leads to its element after the user has
    // sorted a column.
    for (std::size_t i = 0; i < m_elements.size(); ++i)
        m_pList->InsertItem(int(i), RowText(m_elements[i]), std::uint64_t(i), 0, -1, 1);
}

// Also moves the position that GetClickPos returns to the element's first coordinate pair. With a
// null element or one without data, the last position stays.
void KxElementsSelDialog::Pick(tagDRAWDESC* e)
{
    m_pPicked = e;
    if (!e) return;
    double* data = nullptr;
    KxDrawBase::GetPointersOfElement(e, &data);
    if (!data) return;
    m_dX = data[0];
    m_dY = data[1];
}

void KxElementsSelDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    if (!m_pList) return;
    const int row = m_pList->GetCurSel();
    if (row < 0) return;
    // The row number must not be used as an index here, because sorting changes it; the key does
    // not change.
    const std::uint64_t key = m_pList->GetKey(row);
    if (key < m_elements.size()) Pick(m_elements[std::size_t(key)]);
    // A double click picks the row like a single one and then ends the dialog through OnOK,
    // without asking for a redraw first.
    if (kxw::ListClick::decode(wParam).kind == kxw::ListClick::DoubleClick) {
        OnOK();
        return;
    }
    Notify(kxm::PrepareElementsDraw, false);
}

// ---- Ending ----------------------------------------------------------------------------------------------------

void KxElementsSelDialog::OnOK()
{
    if (m_pPicked) {
        if (!m_bForTask && m_pSheet) m_pSheet->SelectElement(m_pPicked);
        // Sent so that the view's handler runs while this dialog and its pick still exist; the end
        // message below is posted so that saving is finished before it is handled.
        Notify(kxm::InformTaskDialog, false);
    }
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_strColWidths = m_pList->GetColumnWidths();
    SaveINI(1);
    Notify(kxm::EndElementsDialog, true);
}

void KxElementsSelDialog::OnCancel()
{
    // Must be cleared before the redraw, otherwise DrawHighlight would draw the element once more.
    // Size and column widths are not saved on this way out.
    m_pPicked = nullptr;
    Notify(kxm::PrepareElementsDraw, false);
    Notify(kxm::EndElementsDialog, true);
}

void KxElementsSelDialog::GetClickPos(double* x, double* y, double* z) const
{
    *x = m_dX;
    *y = m_dY;
    *z = m_dZ;
}

// ---- Highlight -------------------------------------------------------------------------------------------------

void KxElementsSelDialog::DrawHighlight(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                                        const QRegion* clip)
{
    using namespace kxelementsseldialog;
    if (!dc || !m_pPicked || !m_pSheet) return;
    auto* core = dynamic_cast<KxDrawCore*>(m_pView);
    KxCoreServices& services = KxCoreServices::Get();
    KxSymbols* symbols = core ? core->GetSymbols() : services.GetSymbols();
    KxLineTypes* lineTypes = core ? core->GetLineTypes() : services.GetLineTypes();
    KxDrawFont* fonts = core ? core->GetDrawFonts() : services.GetDrawFonts();
    const bool image = m_pPicked->nType == kDrawImage || m_pPicked->nType == kDrawWMS;
    // The line type is replaced below, so a copy is drawn and the plan's element keeps its own.
    // Images and WMS elements are not altered and are drawn directly.
    tagDRAWDESC* e = image ? m_pPicked : KxDrawBase::CopyElement(m_pPicked, 0);
    if (!e) return;
    // Polylines and areas get line type 1 for the highlight in place of their own.
    if ((e->nType == kDrawPolyline || e->nType == kDrawArea) && lineTypes) e->pResource = lineTypes->GetLineType(1, 0);
    const QPen previous = dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DotLine));
    const int bkMode = dc->GetBkMode();
    dc->SetBkMode(kxw::TRANSPARENT);
    dc->SetDCBrushColor(kxw::ColorFromRef(colour));
    // The symbol, line type and font objects belong to the view or the core services and outlive
    // this call. They get the device context only for the drawing and are set back to null below,
    // so none keeps a pointer to a context that has ended.
    if (symbols) symbols->SetDC(dc, 0);
    if (lineTypes) lineTypes->SetDC(dc);
    if (fonts) fonts->SetDC(dc);
    switch (e->nType) {
    case kDrawSymbol:
        KxDrawBase::DrawSymbol(e, symbols, view, 0, origin, clip, dc);
        break;
    case kDrawImage:
    case kDrawWMS:
        KxDrawBase::DrawImage(dc->GetPainter(), e, view, 0, colour, e->pLayer ? e->pLayer->GetColor() : 0, 0, origin,
                              clip, 0);
        break;
    case kDrawText:
        KxDrawBase::DrawTextW(e, fonts, view, 0, colour, false);
        break;
    case kDrawPolyline:
        KxDrawBase::DrawPolyLine(e, lineTypes, view, 0, origin, clip, 0, kHighlightFlags);
        break;
    case kDrawSlope:
        KxDrawBase::DrawSlope(e, lineTypes, view, 0, origin, clip, 0, kHighlightFlags);
        break;
    default: {
        // Start time and limit go in as a pair, so the time is taken right before the area is
        // drawn.
        std::int64_t budget[2] = {KxTime::GetProcessTime(), kHighlightAreaBudget};
        KxDrawBase::DrawArea(e, lineTypes, view, origin, 0, colour, clip, budget, 0, 0, kHighlightFlags);
        break;
    }
    }
    if (symbols) symbols->SetDC(nullptr, 0);
    if (lineTypes) lineTypes->SetDC(nullptr);
    if (fonts) fonts->SetDC(nullptr);
    dc->SetBkMode(bkMode);
    dc->SelectPen(previous);
    // Only the copy is freed; for images and WMS elements `e` is the plan's own element.
    if (!image) KxDrawBase::FreeElement(e);
}
