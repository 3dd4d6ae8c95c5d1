// KxFillVerticesDialog: template, settings, method controls, symbol sample, preview and commit of the task that puts
// symbols along polylines.

#include "elements/ui/KxFillVerticesDialog.h"

#include "api/KxDatum.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxSymbolElement.h"
#include "engine/KxImportedProperties.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cmath>

namespace kxfillverticesdialog
{
const QString kSection = QStringLiteral("FillVerticesDialog");
const QString kModule = QStringLiteral("DrawEdit");
const QString kPolylineCount = QStringLiteral("%1 Polylinien");
// The row number in the list is used directly as m_nMethod and compared with the constants of
// KxSymbolsAlongLines, so the order of these texts must match them. The bar separates the entries
// and may not occur inside one.
const QString kMethods =
    QStringLiteral("Begrenzt durch Stützpunkte|Durch Längenvorgabe|Durch Teilungsvorgabe|Mitte der Liniensegmente");
// The first half is for world coordinates, the second for plan coordinates. LabelFor picks one by
// m_bPlanCor.
const QString kLengthLabels = QStringLiteral("Länge der Teile (m)|Länge der Teile (cm)");
const QString kCountLabel = QStringLiteral("Anzahl der Teile");
// Row 1, perpendicular to the polyline, is the value the code tests m_nRotType against. Swapping
// the two texts would swap the meaning of the angle.
const QString kRotations = QStringLiteral("Richtung absolut|Senkrecht zu Polylinie");
const QString kSideLabels = QStringLiteral("S&eitlicher Abstand (m)|S&eitlicher Abstand (cm)");
const QString kOffsetLabels = QStringLiteral("Längs&versatz (m)|Längs&versatz (cm)");
// This number and the next are passed to Ask when OK finds no symbol to place.
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
/// Property take-over of symbols; the keys of its rows.
constexpr int kImportSymbols = 2;
constexpr int kRotationKey = 5;
constexpr int kSizeKey = 6;
constexpr int kSymbolKey = 7;
constexpr unsigned kLockedCheck = 10508;
// Offsets smaller than this count as zero: 0.000005 is no offset, 0.001 is one. The gaps check
// box, the side lines and the commit share the limit, so they agree on when symbols sit on the
// polyline itself.
constexpr double kTiny = 1e-5;

/// The part of a "world|plan" label for the coordinate mode.
QString LabelFor(const QString& parts, int planMode)
{
    // With planMode 0, "Länge der Teile (m)|Länge der Teile (cm)" gives the part with (m), with
    // any other value the part with (cm).
    return parts.section(u'|', planMode ? 1 : 0, planMode ? 1 : 0);
}

double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1, nullptr);
}
} // namespace kxfillverticesdialog

KXW_REGISTER_RESOURCES(KxFillVerticesDialog)
{
    using namespace kxw::tpl;
    using D = KxFillVerticesDialog;
    // Some controls share one place on purpose: the gaps box lies over the parts label, and the
    // length edit over the count edit. OnMethodChanged shows only those that belong to the chosen
    // method. The sample frame stays hidden and merely supplies the rectangle for PaintSample.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(D::kTemplateId, u"Linienbegleitende Symbole")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(230, 212)
                                                     .label(D::kCountText, u"")
                                                     .at(7, 7, 216, 8)
                                                     .label(-1, u"&Teilstücke")
                                                     .at(7, 22, 50, 8)
                                                     .dropList(D::kMethodBox)
                                                     .at(60, 20, 160, 80)
                                                     .check(D::kGapsCheck, u"Symbole freistellen")
                                                     .at(7, 37, 150, 10)
                                                     .label(D::kPartsLabel, u"Länge der Teile (m)")
                                                     .at(7, 38, 100, 8)
                                                     .edit(D::kLengthEdit)
                                                     .at(110, 36, 60, 12)
                                                     .edit(D::kCountEdit)
                                                     .at(110, 36, 50, 12)
                                                     .spin(D::kCountSpin)
                                                     .at(160, 36, 10, 12)
                                                     .label(-1, u"&Symbol")
                                                     .at(7, 56, 50, 8)
                                                     .dropList(D::kSymbolBox)
                                                     .at(60, 54, 80, 120)
                                                     .picture(D::kSampleFrame, kxw::ws::SsBlackFrame, Hidden)
                                                     .at(180, 54, 40, 40)
                                                     .label(-1, u"&Größe (mm)")
                                                     .at(7, 72, 50, 8)
                                                     .edit(D::kSizeEdit)
                                                     .at(60, 70, 50, 12)
                                                     .label(-1, u"&Drehung (°)")
                                                     .at(7, 88, 50, 8)
                                                     .dropList(D::kRotationBox)
                                                     .at(60, 86, 90, 60)
                                                     .edit(D::kAngleEdit)
                                                     .at(155, 86, 40, 12)
                                                     .label(D::kSideLabel, u"S&eitlicher Abstand (m)")
                                                     .at(7, 106, 100, 8)
                                                     .edit(D::kSideEdit)
                                                     .at(110, 104, 60, 12)
                                                     .label(D::kOffsetLabel, u"Längs&versatz (m)")
                                                     .at(7, 122, 100, 8)
                                                     .edit(D::kOffsetEdit)
                                                     .at(110, 120, 60, 12)
                                                     .check(KxDrawDialog::kReduceEditCheck, u"&Reduzieren")
                                                     .at(7, 137, 80, 10)
                                                     .button(KxDrawDialog::kDatumEditButton, u"&Definition...")
                                                     .at(110, 135, 60, 14)
                                                     .label(-1, u"&Layer")
                                                     .at(7, 156, 50, 8)
                                                     .dropList(KxDrawDialog::kLayerBox)
                                                     .at(60, 154, 110, 100)
                                                     .label(D::kLayerBar, u"Bar", Hidden)
                                                     .at(174, 154, 40, 12)
                                                     .button(KxDrawDialog::kPenButton, u"&Stift...")
                                                     .at(7, 172, 50, 14)
                                                     .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                                                     .at(60, 172, 110, 14)
                                                     .defButton(IDOK, u"OK")
                                                     .at(120, 192, 50, 14)
                                                     .button(IDCANCEL, u"Abbrechen")
                                                     .at(173, 192, 50, 14));
}

// Most handlers end in Redraw, directly or through OnSymbolChanged. Size and angle go to
// OnSymbolChanged because they alter the sample in the dialog as well as the preview on the sheet.
// Edits also report changes made by the program, which is why the handlers test m_bReady.
KXW_MAP(KxFillVerticesDialog, KxDrawDialog)
    .onControl(kxm::CBN_SELCHANGE, KxFillVerticesDialog::kMethodBox, &KxFillVerticesDialog::OnMethodChanged)
    .onControl(kxm::CBN_SELCHANGE, KxFillVerticesDialog::kSymbolBox, &KxFillVerticesDialog::OnSymbolChanged)
    .onControl(kxm::CBN_DROPDOWN, KxFillVerticesDialog::kSymbolBox, &KxFillVerticesDialog::OnSymbolDropDown)
    .onControl(kxm::CBN_CLOSEUP, KxFillVerticesDialog::kSymbolBox, &KxFillVerticesDialog::OnSymbolCloseUp)
    .onTimer(&KxFillVerticesDialog::OnTimer)
    .onControl(kxm::EN_CHANGE, KxFillVerticesDialog::kSizeEdit, &KxFillVerticesDialog::OnSymbolChanged)
    .onControl(kxm::EN_CHANGE, KxFillVerticesDialog::kAngleEdit, &KxFillVerticesDialog::OnSymbolChanged)
    .onControl(kxm::EN_CHANGE, KxFillVerticesDialog::kLengthEdit, &KxFillVerticesDialog::OnPartsChanged)
    .onControl(kxm::EN_CHANGE, KxFillVerticesDialog::kCountEdit, &KxFillVerticesDialog::OnPartsChanged)
    .onCommand(KxDrawDialog::kReduceEditCheck, &KxFillVerticesDialog::OnPartsChanged)
    .onControl(kxm::EN_CHANGE, KxFillVerticesDialog::kSideEdit, &KxFillVerticesDialog::OnOffsetChanged)
    .onControl(kxm::EN_CHANGE, KxFillVerticesDialog::kOffsetEdit, &KxFillVerticesDialog::OnOffsetChanged)
    .onControl(kxm::CBN_SELCHANGE, KxFillVerticesDialog::kRotationBox, &KxFillVerticesDialog::OnRotTypeChanged)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxFillVerticesDialog::OnLayerBoxChanged)
    .onCommand(KxDrawDialog::kDatumEditButton, &KxFillVerticesDialog::OnDatumButton);

// The line computation starts with the silent feedback because the real one is set only after
// construction. CalcSymbols passes on the current one before each run.
KxFillVerticesDialog::KxFillVerticesDialog(kxw::Wnd* view, KxDrawSheet* sheet)
    : KxDrawDialog(kTemplateId, view), m_along(KxFeedback::Silent())
{
    SetSheet(sheet);
    m_bReduce = 0;
    m_nImportKind = kxfillverticesdialog::kImportSymbols;
    Create(kTemplateId, view);
}

KxFillVerticesDialog::~KxFillVerticesDialog()
{
    // The paint filter goes first, since its callback uses this object. FreeSymbols then releases
    // the symbols of the last preview. After a successful OK the list is already empty, because
    // the sheet has taken them.
    m_pPainter.reset();
    FreeSymbols();
}

std::unique_ptr<KxFillVerticesDialog> KxFillVerticesDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet,
                                                                  KxFeedback& feedback)
{
    // The task needs at least one selected polyline, but other elements may be selected too, as
    // SelectedPolylines skips them. A window that could not be made also gives null, and the
    // dialog object is then destroyed here.
    if (!sheet || sheet->GetSelectedCount(kDrawPolyline) == 0) return nullptr;
    auto dialog = std::make_unique<KxFillVerticesDialog>(view, sheet);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(kTaskId);
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

KxFeedback& KxFillVerticesDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

// ---- Start ----------------------------------------------------------------------------------------------------

void KxFillVerticesDialog::LoadSettings()
{
    // These calls only name the keys and the variables behind them. The section follows in the
    // last call, and the values are checked after that.
    KxDialog::LoadINI(QStringLiteral("METHOD"), &m_nMethod);
    KxDialog::LoadINI(QStringLiteral("LENGTH"), &m_strLength);
    KxDialog::LoadINI(QStringLiteral("COUNT"), &m_strCount);
    KxDialog::LoadINI(QStringLiteral("SYMBOLNO"), &m_strSymbol);
    KxDialog::LoadINI(QStringLiteral("SIZE"), &m_strSize);
    KxDialog::LoadINI(QStringLiteral("ANGLE"), &m_strAngle);
    KxDialog::LoadINI(QStringLiteral("ROTTYPE"), &m_nRotType);
    KxDialog::LoadINI(QStringLiteral("DIST"), &m_strDist);
    KxDialog::LoadINI(QStringLiteral("OFFS"), &m_strOffs);
    KxDialog::LoadINI(QStringLiteral("COLORBYPARENT"), &m_bColorFromOrig);
    KxDialog::LoadINI(QStringLiteral("WEIGHTBYPARENT"), &m_bWeightFromOrig);
    KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
    LoadINI(1, kxfillverticesdialog::kSection);
    // The method serves as list row and as computation mode, so a stored number outside the known
    // range falls back to the first method.
    if (m_nMethod < KxSymbolsAlongLines::kAtVertices || m_nMethod > KxSymbolsAlongLines::kAtSegmentMiddles)
        m_nMethod = KxSymbolsAlongLines::kAtVertices;
    // Any stored value other than 1 becomes 0, so the rotation kind is a valid row of the
    // two-entry list.
    if (m_nRotType != 1) m_nRotType = 0;
}

bool KxFillVerticesDialog::OnInitDialog()
{
    using namespace kxfillverticesdialog;
    // The settings must be read before the controls are filled, because the lists, edits and check
    // boxes below take their first contents from these members.
    LoadSettings();
    const std::vector<tagDRAWDESC*> polylines = SelectedPolylines();
    m_nPolylines = static_cast<std::int64_t>(polylines.size());
    // The gaps box is preset when at least one selected polyline already has gaps. With three
    // polylines, one of them with gaps, it starts ticked. UpdateData(false) further down carries
    // the value to the control.
    m_bGaps = std::any_of(polylines.begin(), polylines.end(),
                          [](const tagDRAWDESC* e) { return KxDrawBase::HasGaps(e) != 0; })
                  ? 1
                  : 0;
    // Where colour or weight come from the original, the first selected polyline stands for all in
    // the dialog. The symbols themselves later take their attributes from their own polyline in
    // CalcSymbols.
    if (!polylines.empty() && (m_bColorFromOrig || m_bWeightFromOrig)) GetAttributesOf(polylines.front());
    if (!KxDrawDialog::OnInitDialog()) return false;
    SetDlgItemText(kCountText, kPolylineCount.arg(m_nPolylines));
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kMethodBox)) {
        for (const QString& method : kMethods.split(u'|'))
            box->AddString(method);
        // The row can be selected only after the entries have been added.
        box->SetCurSel(m_nMethod);
    }
    FillSymbolBox();
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kRotationBox)) {
        for (const QString& rotation : kRotations.split(u'|'))
            box->AddString(rotation);
        box->SetCurSel(m_nRotType);
    }
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kCountSpin))) {
        spin->SetRange(1, INT_MAX);
        // An empty or non-numeric text converts to 0 and is raised to 1, the lowest number of
        // parts. A text of "12" gives 12.
        spin->SetPos(std::clamp(m_strCount.trimmed().toInt(), 1, INT_MAX));
    }
    ShowLabels();
    InitEditReduction();
    // The three lengths are not part of DoDataExchange. They go through ValueToCtrl and come back
    // through ValueOfCtrl, with kLength as the kind of value, so that the control can show them in
    // the units of the coordinate mode.
    ValueToCtrl(Number(m_strDist), kSideEdit, kLength);
    ValueToCtrl(Number(m_strOffs), kOffsetEdit, kLength);
    ValueToCtrl(Number(m_strLength), kLengthEdit, kLength);
    SubSelect(kDrawPolyline);
    SetLayerFromSelected();
    FillLayerBox(kLayerBox, 1);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    UpdateData(false);
    // The filter paints the sample into the dialog's own window. The callback holds a plain
    // pointer to this dialog, so the filter may not outlive it.
    m_pPainter = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { PaintSample(painter); }, false);
    // From here on the change handlers react. The two calls that follow would return without
    // effect if they came earlier; they set the visible controls and the state of the gaps box for
    // the loaded method.
    m_bReady = true;
    OnMethodChanged();
    OnOffsetChanged();
    InitDraw(0);
    // The command is posted, not sent, so it is handled from the message queue after this function
    // has returned and the dialog is complete.
    PostMessage(kxm::WM_COMMAND, kLockedCheck, 0);
    return true;
}

// Walks the whole selection and keeps its order. The result points to elements of the sheet, so it
// is valid only as long as they are not replaced, and it must be fetched before the selection is
// cleared.
std::vector<tagDRAWDESC*> KxFillVerticesDialog::SelectedPolylines()
{
    std::vector<tagDRAWDESC*> polylines;
    if (!m_pSheet) return polylines;
    const std::int64_t n = m_pSheet->GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i)
        if (tagDRAWDESC* e = m_pSheet->GetSelectedElement(i); e && e->nType == kDrawPolyline) polylines.push_back(e);
    return polylines;
}

void KxFillVerticesDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    // Writing to an edit raises its change message, and the handlers would then read controls that
    // are only partly filled. The former value is restored instead of true, because the exchange
    // in OnInitDialog runs while the dialog is not ready yet and must leave it so.
    const bool ready = m_bReady;
    m_bReady = false;
    kxw::DDX_Text(dx, kSizeEdit, m_strSize);
    kxw::DDX_Text(dx, kAngleEdit, m_strAngle);
    kxw::DDX_Text(dx, kCountEdit, m_strCount);
    kxw::DDX_Check(dx, kGapsCheck, m_bGaps);
    kxw::DDX_Check(dx, int(kReduceEditCheck), m_bReduce);
    m_bReady = ready;
}

// ---- Symbol list and sample -----------------------------------------------------------------------------------

void KxFillVerticesDialog::FillSymbolBox()
{
    // If the list control cannot be attached, the list stays empty and m_strSymbol keeps the
    // stored name, which ShownSymbolKey then returns.
    if (!SubclassDlgItem(kSymbolBox, &m_boxSymbols)) return;
    m_boxSymbols.ResetContent();
    KxSymbols* symbols = m_pSheet ? m_pSheet->GetSymbols() : nullptr;
    if (symbols)
        for (const auto& entry : symbols->GetDataSets())
            if (auto* symbol = static_cast<KxSymbol*>(const_cast<void*>(entry.second.GetData()))) {
                // The row is taken from AddString and not counted along, so the pointer is
                // attached to the right entry even if the list sorts its texts.
                const int item = m_boxSymbols.AddString(symbol->GetName());
                m_boxSymbols.SetItemData(item, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(symbol)));
            }
    SelectSymbol(m_strSymbol);
}

// Upper and lower case are ignored: a stored "BAUM" selects an entry "Baum", and m_strSymbol takes
// the spelling of the list. An unknown name selects the first row, so a filled list is never left
// without a choice. With an empty list nothing changes.
void KxFillVerticesDialog::SelectSymbol(const QString& key)
{
    if (m_boxSymbols.GetCount() <= 0) return;
    int item = 0;
    for (int i = 0; i < m_boxSymbols.GetCount(); ++i)
        if (m_boxSymbols.GetLBText(i).compare(key, Qt::CaseInsensitive) == 0) {
            item = i;
            break;
        }
    m_boxSymbols.SetCurSel(item);
    m_strSymbol = m_boxSymbols.GetLBText(item);
}

QString KxFillVerticesDialog::ShownSymbolKey() const
{
    if (!m_boxSymbols.IsWindow()) return m_strSymbol;
    const auto* combo = qobject_cast<const QComboBox*>(m_boxSymbols.GetWidget());
    // While the list is open, the highlighted row counts as shown, so sample and preview follow
    // the highlight before a choice is made. Otherwise the selected row counts, and without one
    // the last known name.
    if (m_boxSymbols.GetDroppedState() && combo && combo->view()) {
        const QModelIndex highlighted = combo->view()->currentIndex();
        if (highlighted.isValid()) return combo->itemText(highlighted.row());
    }
    const int item = m_boxSymbols.GetCurSel();
    return item >= 0 ? m_boxSymbols.GetLBText(item) : m_strSymbol;
}

// Looks the symbol up in the sheet by name on each call, so no pointer is kept between calls. Null
// means no sheet, no name or no such symbol, and the callers have to test for it.
KxSymbol* KxFillVerticesDialog::ShownSymbol() const
{
    KxSymbols* symbols = m_pSheet ? m_pSheet->GetSymbols() : nullptr;
    const QString key = ShownSymbolKey();
    return symbols && !key.isEmpty() ? symbols->GetSymbol(key, 0) : nullptr;
}

void KxFillVerticesDialog::OnSymbolChanged()
{
    if (!m_bReady) return;
    // The name is stored before repainting because OnTimer compares against it. The update below
    // renews the sample in the dialog, Redraw the preview on the sheet.
    m_strSymbol = ShownSymbolKey();
    if (QWidget* widget = GetWidget()) widget->update();
    Redraw();
}

void KxFillVerticesDialog::OnSymbolDropDown()
{
    // A highlight moving through the open list has no entry in the message map, so a timer looks
    // at it while the list is open.
    SetTimer(kListTimer, kListTimerMs);
}

void KxFillVerticesDialog::OnSymbolCloseUp()
{
    // The timer is no longer needed once the list closes. The call that follows takes the row
    // finally selected, which also undoes a sample that only followed the highlight.
    KillTimer(kListTimer);
    OnSymbolChanged();
}

void KxFillVerticesDialog::OnTimer(unsigned id)
{
    // The comparison keeps the ticks cheap. OnSymbolChanged stores the new name, so the next tick
    // does nothing until the highlight moves again.
    if (id == kListTimer && m_boxSymbols.GetDroppedState() && ShownSymbolKey() != m_strSymbol) OnSymbolChanged();
}

void KxFillVerticesDialog::PaintSample(QPainter& painter)
{
    const kxw::Wnd* frame = GetDlgItem(kSampleFrame);
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    KxSymbols* symbols = m_pSheet ? m_pSheet->GetSymbols() : nullptr;
    KxSymbol* symbol = ShownSymbol();
    // Nothing is painted without a frame, a sheet with layers and symbols, or a symbol that
    // exists. ShownSymbol may return null, for example while the list is empty.
    if (!frame || !layers || !symbols || !symbol) return;
    const QRect area = ScreenToClient(frame->GetWindowRect());
    if (area.isEmpty()) return;
    // A colour set in the pen takes precedence, and otherwise the sample uses the layer colour.
    // The same colour goes to pen, brush and text, as a symbol may contain all three.
    const std::uint32_t rgb = (m_nPen & KxLayer::kPenColorGiven) ? (m_nPen & KxLayer::kPenRgbMask) : GetLayerColor();
    const QColor colour = kxw::ColorFromRef(rgb);
    painter.save();
    painter.setClipRect(area);
    kxw::DC dc(&painter);
    dc.SelectPen(QPen(colour, 0));
    dc.SetDCBrushColor(colour);
    dc.SetTextColor(colour);
    // The symbol list borrows the local device context. It has to be reset after drawing, because
    // the object is gone when this function returns.
    symbols->SetDC(&dc, 0);
    // One device pixel per unit: the plan point (x, -y) lands on the device point (x, y).
    const double view[5] = {0.0, 0.0, 1.0, 1.0, 0.0};
    // The shorter side decides, less two pixels so that the symbol keeps one free at each edge. An
    // area of 60 by 50 gives a size of 48.
    const double size = std::min(area.width(), area.height()) - 2;
    // Perpendicular to the polyline, the angle is relative to the line and is read as a plain
    // number. An absolute direction is read as a sheet angle. CurrentOptions and MakeTemplate
    // follow the same rule, so sample and result agree.
    const double angle = m_nRotType == 1 ? GetDoubleOf(kAngleEdit) : ValueOfCtrl(kAngleEdit, kSheetAngle);
    symbol->Draw(KxPoint(area.center().x(), -area.center().y()), size, view, QPoint(0, 0), angle, 0, nullptr, nullptr);
    symbols->SetDC(nullptr, 0);
    painter.restore();
}

// ---- Method, lengths and labels -------------------------------------------------------------------------------

void KxFillVerticesDialog::ShowLabels()
{
    using namespace kxfillverticesdialog;
    SetDlgItemText(kSideLabel, LabelFor(kSideLabels, m_bPlanCor));
    SetDlgItemText(kOffsetLabel, LabelFor(kOffsetLabels, m_bPlanCor));
    // A number of parts has no unit, so its label is the same in both coordinate modes. The other
    // methods get the length label even though OnMethodChanged hides it for some of them.
    SetDlgItemText(kPartsLabel,
                   m_nMethod == KxSymbolsAlongLines::kByParts ? kCountLabel : LabelFor(kLengthLabels, m_bPlanCor));
}

void KxFillVerticesDialog::OnMethodChanged()
{
    if (!m_bReady) return;
    // Without a selected row the present method is kept.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kMethodBox); box && box->GetCurSel() >= 0) m_nMethod = box->GetCurSel();
    const auto show = [this](int id, bool on) {
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(on ? kxm::SW_SHOW : kxm::SW_HIDE);
    };
    const bool bySpacing = m_nMethod == KxSymbolsAlongLines::kBySpacing;
    const bool byParts = m_nMethod == KxSymbolsAlongLines::kByParts;
    // Dividing by number, for example, shows the label, the count edit and the spin control, and
    // hides the length edit and the gaps box. For symbols at vertices only the gaps box remains of
    // this group.
    show(kGapsCheck, m_nMethod == KxSymbolsAlongLines::kAtVertices);
    show(kPartsLabel, bySpacing || byParts);
    show(kLengthEdit, bySpacing);
    show(kCountEdit, byParts);
    show(kCountSpin, byParts);
    ShowLabels();
    Redraw();
}

// Reads the two values directly from the controls instead of running a full exchange, which would
// interfere with the edit in use. Continuing through OnSymbolChanged renews both the sample and
// the preview.
void KxFillVerticesDialog::OnPartsChanged()
{
    if (!m_bReady) return;
    m_bReduce = IsDlgButtonChecked(kReduceEditCheck);
    m_strCount = GetDlgItemText(kCountEdit);
    OnSymbolChanged();
}

void KxFillVerticesDialog::OnOffsetChanged()
{
    if (!m_bReady) return;
    // Gaps can be cut only where the symbols sit on the vertices, so any offset disables the box:
    // 0.5 to the side is enough, 0 in both edits enables it again. The tick itself is left alone,
    // and OnOK repeats the test of the offsets.
    if (m_nMethod == KxSymbolsAlongLines::kAtVertices)
        if (kxw::Wnd* check = GetDlgItem(kGapsCheck))
            check->EnableWindow(std::fabs(ValueOfCtrl(kSideEdit, kLength)) < kxfillverticesdialog::kTiny &&
                                std::fabs(ValueOfCtrl(kOffsetEdit, kLength)) < kxfillverticesdialog::kTiny);
    OnPartsChanged();
}

void KxFillVerticesDialog::OnRotTypeChanged()
{
    // There is no test of m_bReady here, since Redraw makes it before notifying the sheet.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kRotationBox); box && box->GetCurSel() >= 0)
        m_nRotType = box->GetCurSel();
    if (QWidget* widget = GetWidget()) widget->update();
    Redraw();
}

void KxFillVerticesDialog::OnLayerBoxChanged()
{
    OnLayerChanged();
    Redraw();
}

void KxFillVerticesDialog::OnDatumButton()
{
    // The definition can change the reduction, so the values are read again and the preview is
    // renewed after the dialog returns.
    OnDatumEdit(Feedback());
    OnPartsChanged();
}

void KxFillVerticesDialog::Redraw()
{
    // This is the one place where the preview is requested. Before the dialog is ready nothing is
    // sent, whichever handler calls.
    if (m_bReady) NotifyChanged(0, nullptr);
}

// ---- Computation ----------------------------------------------------------------------------------------------

KxSymbolsAlongLines::Options KxFillVerticesDialog::CurrentOptions() const
{
    // The values come from the controls and not from the members, so preview and commit use what
    // is typed at the moment. Only method and rotation kind are kept current by their own
    // handlers.
    KxSymbolsAlongLines::Options o;
    o.mode = m_nMethod;
    o.spacing = ValueOfCtrl(kLengthEdit, kLength);
    const QString count = GetDlgItemText(kCountEdit).trimmed();
    bool whole = false;
    const qlonglong parts = count.toLongLong(&whole);
    // Text that is not a whole number gives 0, and numbers are limited to the range of int. "7"
    // gives 7, while "3.5", an empty edit and "-2" all give 0, and 5000000000 gives 2147483647.
    o.parts = whole ? static_cast<int>(std::clamp<qlonglong>(parts, 0, INT_MAX)) : 0;
    o.sideOffset = ValueOfCtrl(kSideEdit, kLength);
    o.lengthOffset = ValueOfCtrl(kOffsetEdit, kLength);
    o.rotationKind = m_nRotType;
    o.angle = m_nRotType == 1 ? GetDoubleOf(kAngleEdit) : ValueOfCtrl(kAngleEdit, kSheetAngle);
    o.reduce = IsDlgButtonChecked(kReduceEditCheck) != 0;
    return o;
}

// Builds the pattern that is handed to Symbols together with the options. The new element belongs
// to the caller, who has to free it. Without a symbol there is no pattern and the result is null.
tagDRAWDESC* KxFillVerticesDialog::MakeTemplate() const
{
    KxSymbol* symbol = ShownSymbol();
    if (!symbol) return nullptr;
    KxSymbolElement::Values values;
    values.sizeMm = GetDoubleOf(kSizeEdit);
    values.rotation = m_nRotType == 1 ? GetDoubleOf(kAngleEdit) : ValueOfCtrl(kAngleEdit, kSheetAngle);
    values.symbol = symbol;
    return KxSymbolElement::Build(nullptr, values, nullptr);
}

void KxFillVerticesDialog::FreeSymbols()
{
    for (tagDRAWDESC* e : m_symbols)
        KxDrawBase::FreeElement(e);
    m_symbols.clear();
}

void KxFillVerticesDialog::CalcSymbols()
{
    // The old symbols are released before any early return. An empty list therefore means that
    // nothing could be made with the current settings, which is how OnOK recognises the case.
    FreeSymbols();
    if (!m_pSheet || !GetSafeHwnd()) return;
    tagDRAWDESC* model = MakeTemplate();
    if (!model) return;
    // There is no polyline to take attributes from yet, hence the null. The callback below sets
    // them again for each symbol with its own polyline.
    SetAttributesTo(model, nullptr);
    const bool various = IsVariousLayer() != 0;
    const auto attributes = [this, various](tagDRAWDESC* symbol, const tagDRAWDESC* polyline) {
        SetAttributesTo(symbol, polyline);
        // Assigned after the attributes so that the polyline's own layer prevails when the layer
        // box stands on various layers.
        if (various) symbol->pLayer = polyline->pLayer;
    };
    m_along.SetFeedback(Feedback());
    m_symbols = m_along.Symbols(*m_pSheet, *model, CurrentOptions(), attributes);
    // The pattern is needed only during the computation. The symbols in m_symbols are separate
    // elements, kept until the next computation, the commit or the destructor.
    KxDrawBase::FreeElement(model);
}

double KxFillVerticesDialog::ReduceLength(const tagDRAWDESC* polyline, double length, int toGrid)
{
    // The length is reduced only if the sheet reports 2 for CanReduce and has a datum. In all
    // other cases, and without a polyline, it is returned unchanged.
    KxDatum* datum = m_pSheet && m_pSheet->CanReduce() == 2 ? m_pSheet->GetDatum(0, 0) : nullptr;
    if (!datum || !polyline) return length;
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(polyline, vertices, 1);
    return KxSymbolsAlongLines::ReduceLength(*m_pSheet, *datum, vertices, length, toGrid);
}

// ---- Preview --------------------------------------------------------------------------------------------------------

void KxFillVerticesDialog::DrawSideLines(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                                         const QRegion* clip)
{
    const KxSymbolsAlongLines::Options options = CurrentOptions();
    // Without an offset to the side the line would lie on the polyline itself, so nothing is
    // drawn.
    if (std::fabs(options.sideOffset) <= kxfillverticesdialog::kTiny || !m_pSheet) return;
    // The reciprocal of the view factor is passed to the approximation of arcs: a factor of 4
    // gives 0.25. A factor of zero or less gives 0 and avoids the division.
    const double scale = view[2] > 0.0 ? 1.0 / view[2] : 0.0;
    const QPen previous = dc->SelectPen(QPen(kxw::ColorFromRef(colour), 2));
    for (const std::vector<tagPOLYVERTEX>& side : KxSymbolsAlongLines::SideLines(*m_pSheet, options)) {
        tagDRAWDESC* line = KxDrawBase::CreateItemFromVertices(side, kDrawPolyline, 0);
        if (!line) continue;
        if (KxDrawBase::GetBulgeCount(line) > 0)
            if (tagDRAWDESC* approximated = KxDrawBase::ApproxItem(line, scale)) {
                // The curved line is freed only when its replacement exists. If the approximation
                // fails, the original is drawn, and either way exactly one element is left to free
                // below.
                KxDrawBase::FreeElement(line);
                line = approximated;
            }
        // The flag marks the colour as given by the pen, so the line appears in the preview colour
        // and not in that of a layer.
        line->dwPen = KxLayer::kPenColorGiven | (colour & KxLayer::kPenRgbMask);
        DrawElement(line, dc, view, origin, colour, clip);
        KxDrawBase::FreeElement(line);
    }
    // The caller's pen has to be back in place before the symbols are drawn with the same device
    // context.
    dc->SelectPen(previous);
}

void KxFillVerticesDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                                const QRegion* clip)
{
    // Emptied first so that the extent of the previous preview does not remain in it.
    m_rcMinMax.SetRectEmpty();
    // The side lines need a device context and are left out without one. The symbols are computed
    // and passed on in either case.
    if (dc) DrawSideLines(dc, view, origin, colour, clip);
    // Each paint computes the symbols anew from the controls, so there is no stale preview to keep
    // in step. They stay in m_symbols afterwards.
    CalcSymbols();
    for (tagDRAWDESC* symbol : m_symbols)
        DrawElement(symbol, dc, view, origin, colour, clip);
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

// ---- Property take-over ---------------------------------------------------------------------------------------

void KxFillVerticesDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxfillverticesdialog;
    const auto takeNumber = [this](int id, double value) {
        const QString text = QString::asprintf("%.3f", value);
        // Setting an edit raises its change message even for the same text, so equal values are
        // skipped. The comparison is made on the formatted text: 2.5 becomes "2.500".
        if (GetDlgItemText(id) != text) SetDlgItemText(id, text);
    };
    if (key == kRotationKey) takeNumber(kAngleEdit, source.m_dSrcSymbolAngle);
    if (key == kSizeKey) takeNumber(kSizeEdit, source.m_dSrcSymbolSize);
    if (key == kSymbolKey) SelectSymbol(source.m_pSrcSymbol ? source.m_pSrcSymbol->GetName() : QString());
    if (key != kRotationKey && key != kSizeKey && key != kSymbolKey) return;
    // Selecting a row by program sends no selection message, and equal numbers send none either.
    // The members are therefore brought up to date here and the sample is repainted explicitly.
    m_strAngle = GetDlgItemText(kAngleEdit);
    m_strSize = GetDlgItemText(kSizeEdit);
    if (QWidget* widget = GetWidget()) widget->update();
}

// ---- Commit ---------------------------------------------------------------------------------------------------

void KxFillVerticesDialog::RegenGaps(const std::vector<tagDRAWDESC*>& polylines)
{
    for (tagDRAWDESC* polyline : polylines) {
        // The gaps are worked out on a copy, which then replaces the polyline through the sheet's
        // edit function. The step thus belongs to the undo group that OnOK has open. If the copy
        // fails, the polyline stays as it is.
        tagDRAWDESC* renewed = KxDrawBase::CopyElement(polyline, 0);
        if (!renewed) continue;
        // The copy must not carry links to neighbours in the list, because it is not part of the
        // list until the exchange.
        renewed->pNext = renewed->pPrev = nullptr;
        KxDrawBase::RegenGapsOfElement(renewed, m_pSheet, 1);
        m_pSheet->EditReplace(m_pSheet->GetPrevOfElement(polyline), polyline, renewed, 1);
        // The replacement is selected by the exchange; the selection holds the new symbols only.
        if (m_pSheet->IsSelectedElement(renewed)) m_pSheet->SelectElement(renewed);
    }
}

void KxFillVerticesDialog::SaveLengths()
{
    const auto stored = [this](int id) {
        // In plan coordinates the text is stored as typed. In world coordinates the value is read
        // from the control and written with four decimals.
        return m_bPlanCor ? GetDlgItemText(id) : FormatDouble(ValueOfCtrl(unsigned(id), kLength), 4);
    };
    m_strDist = stored(kSideEdit);
    m_strOffs = stored(kOffsetEdit);
    m_strLength = stored(kLengthEdit);
    m_strCount = GetDlgItemText(kCountEdit);
    m_strSize = GetDlgItemText(kSizeEdit);
    m_strAngle = GetDlgItemText(kAngleEdit);
    m_strSymbol = ShownSymbolKey();
    // The stored pen is the one GetPen returns, so this has to run before SaveINI writes the
    // settings.
    m_nPen = GetPen(m_nPen);
}

void KxFillVerticesDialog::OnOK()
{
    using namespace kxfillverticesdialog;
    if (!m_pSheet || !UpdateData(true)) return;
    if (!CheckLayerIsOn()) return;
    // The symbols are computed once more, so the commit matches the controls at this moment and
    // not the last paint.
    CalcSymbols();
    if (m_symbols.empty()) {
        Feedback().Ask(kModule, 0, kNothingDonePicture, 0, kNothingDoneText);
        return;
    }
    const KxSymbolsAlongLines::Options options = CurrentOptions();
    // All conditions are tested again, because the box keeps its tick while it is hidden by
    // another method or disabled by an offset.
    const bool cutGaps = m_nMethod == KxSymbolsAlongLines::kAtVertices && std::fabs(options.sideOffset) < kTiny &&
                         std::fabs(options.lengthOffset) < kTiny && IsDlgButtonChecked(kGapsCheck);
    // The polylines have to be fetched before ClearSelection below, since they are found through
    // the selection. Without gaps to cut the list stays empty and adds nothing to the group.
    const std::vector<tagDRAWDESC*> polylines = cutGaps ? SelectedPolylines() : std::vector<tagDRAWDESC*>();
    KxDrawUndo* undo = m_pSheet->GetUndo(1);
    if (!undo) return;
    undo->SetFeedback(&Feedback());
    // The group is opened with the number of changes to come: 12 symbols and 3 polylines give 15.
    // The undo object has the feedback only for this call, so it keeps no pointer into a task that
    // is about to end.
    const int go = undo->StartGroup(static_cast<std::int64_t>(m_symbols.size() + polylines.size()), 0);
    undo->SetFeedback(nullptr);
    // If the group is refused, nothing on the sheet has changed. The symbols still belong to this
    // dialog and are freed with the next computation or in the destructor.
    if (!go) return;
    m_pSheet->ClearSelection();
    m_pSheet->LockEdit(0);
    // A null in place of the old element makes this an insertion. The last element is fetched anew
    // each time, so each symbol follows the one before and their order is kept.
    for (tagDRAWDESC* symbol : m_symbols)
        m_pSheet->EditReplace(m_pSheet->GetLastElement(), nullptr, symbol, 1);
    // The symbols now belong to the sheet. The list is emptied without freeing them, otherwise the
    // destructor would delete elements of the drawing.
    m_symbols.clear();
    // The gaps come after the symbols because they are worked out with the sheet, which must
    // already hold the new symbols. Both steps lie inside the group, so one undo takes them back
    // together.
    RegenGaps(polylines);
    undo->CloseGroup();
    EndTask();
    // SaveINI stores the members, so the texts of the controls have to be copied into them first,
    // while the window still exists.
    SaveLengths();
    SaveINI(1);
    KxDrawDialog::OnOK();
}
