// KxDrawDialog: the task's layer, pen, line type and font, the layer box, the checks before a commit and the kind
// filter over the selection.

#include "engine/ui/KxDrawDialog.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/ui/KxDrawPenDialog.h"
#include "framework/ui/KxCommandIcons.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "objects/KxDrawFont.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "platform/KxDC.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kxdrawdialogattributes
{
// Holds a drawing dialog's current attributes in members and moves them between drawing elements,
// the pen and font dialogs, the layer box and the attribute display. GetAttributesOf loads the
// members from an element and SetAttributesTo writes them back, while "from original" flags let
// parts of an edited element win over the members. The pen, style and font handlers store an
// accepted change first, then refresh the display and report it through NotifyChanged. The layer
// box carries each layer pointer as item data and relies on its entries having the same order as
// the items of the dialog's data. The selection filter is a bit mask over element kinds with a
// cached count and a read position, and a new mask has to drop that count.
const QString kModule = QStringLiteral("DrawDlg");
constexpr unsigned kLayerOffPicture = 1085;
constexpr unsigned kAllLockedPicture = 1105;
constexpr unsigned kSomeLockedPicture = 1090;
constexpr unsigned kLayerBarBitmap = 10500;
/// Smallest width and height of the layer tool bar (pixels).
constexpr int kMinBarSize = 16;
constexpr std::uint32_t kBarStyle = 0x40000000u | 0x10000000u;  // child, visible
/// Tool tips, no divider, no parent alignment, no automatic resizing.
constexpr std::uint32_t kBarCtrlStyle = 0x0100u | 0x0040u | 0x0008u | 0x0004u;
/// The flat look.
constexpr std::uint32_t kBarFlat = 0x0800u;
// SetAttributesTo forces a text's width factor and slant into these limits.
constexpr double kMinWidthFactor = 0.2;
constexpr double kMaxWidthFactor = 5.0;
constexpr double kMinSlant = 60.0;
constexpr double kMaxSlant = 120.0;
/// Label of the weight labels (with "Von Layer" in front) that stands for "Von Original".
constexpr int kOriginalWeightLabel = 11;

/// Tips of the new-layer and the take-properties button.
/// Characters of a tool tip.
constexpr int kTipLength = 255;
// Parts are picked by position, so their order has to match the button order in InitLayerBarCtrl
// and the part numbers in OnNeedTipText.
const QString kBarTips = QStringLiteral("Neuer Zeichnungslayer|Eigenschaften übernehmen");
// Indexed by GetAttributeText: 0 without an own RGB colour, 1 with one, 2 when the colour is kept
// from the edited element. Part 0 also stands for a missing line type.
const QString kColorSources = QStringLiteral("Von Layer|Individuell|Von Original");
const QString kLayerOff = QStringLiteral(
    "Der Layer für das Zeichenelement ist ausgeschaltet und somit nicht sichtbar. Sie können\n\n"
    "1. Den Layer einschalten\n"
    "2. Den Layer abgeschaltet lassen (das Element verschwindet) oder\n"
    "3. Einen anderen Layer auswählen.|&1|&2|&3");
const QString kAllLocked = QStringLiteral(
    "Alle ausgewählten Zeichenelemente sind gesperrt (auf gesperrten Layern oder aus Querprofilen). Die Aufgabe "
    "kann daher nicht durchgeführt werden.");
const QString kSomeLocked = QStringLiteral(
    "Von den %Id ausgewählten Zeichenelementen sind %Id Zeichenelemente gesperrt (auf gesperrten Layern oder aus "
    "Querprofilen). Soll die Aufgabe trotzdem durchgeführt werden?|&Ja|&Nein");

// Only for these kinds is pResource read and written as a line type; GetAttributesOf casts the
// pointer without a further check, so a new kind may be added here only if its pResource holds a
// KxLineType.
bool HasLineType(std::uint32_t type)
{
    return type == kDrawPolyline || type == kDrawArea || type == kDrawSlope;
}

bool Passes(const tagDRAWDESC* e, int filter)
{
    // The filter has one bit per kind, so a kind of 32 or more can't be tested: shifting a 32-bit
    // value that far is undefined. With filter 36 (bits 2 and 5) kinds 2 and 5 pass and kind 3
    // does not.
    return e && e->nType < 32 && (static_cast<unsigned>(filter) & (1u << e->nType)) != 0;
}

/// The weight label `index` of the labels with "Von Layer" in front and "Von Original" at the end.
QString WeightLabel(int index)
{
    QString labels;
    KxLayer::GetWeights(labels, true, true);
    return labels.section(u'|', index, index);
}
} // namespace kxdrawdialogattributes

KXW_REGISTER_RESOURCES(KxDrawDialogAttributes)
{
    // The buttons of the layer bar: a new drawing layer, and the properties taken over from an element.
    KxCommandIcons::Register(r, QStringLiteral(KXW_MODULE_NAME),
                             {{KxDrawDialog::kNewLayerCommand, "list-add"},
                              {KxDrawDialog::kImportPropsCommand, "kx-object-select"}});
}

namespace
{
/// The first layer of the bound sheet's layer table, else of the application's; null when there is none.
KxLayer* FirstLayerOf(const KxDrawSheet* sheet)
{
    KxLayers* layers = sheet && sheet->GetLayers() ? sheet->GetLayers() : KxCoreServices::Get().GetLayers();
    if (!layers || layers->GetLayerCount(0) < 1) return nullptr;
    return layers->GetLayer(0, 0);
}
} // namespace

// ---- Pen and attributes ----------------------------------------------------------------------------------------

std::uint32_t KxDrawDialog::GetPen(std::uint32_t original) const
{
    // Without a flag the dialog's pen is returned unchanged, including bits that the composition
    // below would not carry over.
    if (!m_bColorFromOrig && !m_bWeightFromOrig) return m_nPen;
    // Colour and weight choose their source separately: with only the weight flag set, the result
    // has the dialog's colour and the weight of `original`.
    const std::uint32_t colour = m_bColorFromOrig ? original : m_nPen;
    const std::uint32_t weight = m_bWeightFromOrig ? original : m_nPen;
    const bool ownWeight = (weight & KxLayer::kPenWeightGiven) != 0;
    // The weight index sits in bits 24 to 27, so a pen with 0x03 in its top byte gives weight 3.
    // The two 0/1 arguments after colour and weight tell whether the pen has a value of its own
    // (0) or not (1).
    return KxLayer::ComposeWeightColor(colour & KxLayer::kPenRgbMask, KxLayer::HasRgbColor(colour) ? 0 : 1,
                                       static_cast<int>((weight >> 24) & 0x0Fu), ownWeight ? 0 : 1, 1);
}

// Loads the members from an element. Line type and font values are touched only for kinds that
// have them; for other kinds the previous values stay, so a later text or polyline still gets
// them.
void KxDrawDialog::GetAttributesOf(const tagDRAWDESC* element)
{
    if (!element) return;
    m_pLayer = element->pLayer;
    m_nPen = element->dwPen;
    if (kxdrawdialogattributes::HasLineType(element->nType)) m_pLineType = static_cast<KxLineType*>(element->pResource);
    if (element->nType != kDrawText) return;
    m_nFont = static_cast<int>(KxDrawBase::GetFontOfText(element, nullptr));
    const double* d = KxDrawDesc::Slots(element);
    m_dWidthFactor = d[KxDrawDesc::kTextWidth];
    m_dSlant = d[KxDrawDesc::kTextSlant];
}

// Writes the members into `element`. `edited` is the element being changed and supplies the parts
// whose "from original" flag is set; with null, as for the preview, the flags are ignored and the
// dialog's own pen and line type are used.
void KxDrawDialog::SetAttributesTo(tagDRAWDESC* element, const tagDRAWDESC* edited)
{
    using namespace kxdrawdialogattributes;
    if (!element) return;
    // The fallback layer is stored in the member, so later elements and the display use the same
    // one. It stays null when the table has no layer.
    if (!m_pLayer) m_pLayer = FirstLayerOf(m_pSheet);
    element->pLayer = m_pLayer;
    element->dwPen = edited ? GetPen(edited->dwPen) : m_nPen;
    if (HasLineType(element->nType))
        element->pResource = edited && m_bLineTypeFromOrig ? edited->pResource : static_cast<void*>(m_pLineType);
    // Everything below uses text slots and the font code, which other kinds must not have
    // overwritten.
    if (element->nType != kDrawText) return;
    // The tens digit of the font code is the text's decoration: it stays.
    KxDrawDesc::SetFontCode(element, KxDrawDesc::FontCode(element) / 10 * 10 + static_cast<unsigned>(m_nFont));
    // The limited values go back into the members too, so the dialog goes on with what the element
    // really got: a slant of 130 becomes 120 in both places.
    m_dWidthFactor = std::clamp(m_dWidthFactor, kMinWidthFactor, kMaxWidthFactor);
    m_dSlant = std::clamp(m_dSlant, kMinSlant, kMaxSlant);
    double* d = KxDrawDesc::Slots(element);
    d[KxDrawDesc::kTextWidth] = m_dWidthFactor;
    d[KxDrawDesc::kTextSlant] = m_dSlant;
    // Text elements are stored without this bit, whatever the dialog's pen or the edited element
    // carried.
    element->dwPen &= ~KxLayer::kPenInfo;
}

std::uint32_t KxDrawDialog::GetLayerColor() const
{
    const KxLayer* layer = m_pLayer ? m_pLayer : FirstLayerOf(m_pSheet);
    return layer ? layer->GetColor() : 0;
}

// A layer knows its line type by name only, so the name is looked up in the sheet's table, or in
// the application's when the sheet has none. Null means no layer or no table, or that the lookup
// gave none.
KxLineType* KxDrawDialog::GetLayerStyle() const
{
    const KxLayer* layer = m_pLayer ? m_pLayer : FirstLayerOf(m_pSheet);
    if (!layer) return nullptr;
    KxLineTypes* types = m_pSheet && m_pSheet->GetLineTypes() ? m_pSheet->GetLineTypes()
                                                               : KxCoreServices::Get().GetLineTypes();
    return types ? types->GetLineType(layer->GetStyleName(), 0) : nullptr;
}

QString KxDrawDialog::GetAttributeText() const
{
    using namespace kxdrawdialogattributes;
    const int source = m_bColorFromOrig ? 2 : KxLayer::HasRgbColor(m_nPen);
    QStringList parts{kColorSources.section(u'|', source, source)};
    // The weight is named only when the pen carries this bit; otherwise the text goes from the
    // colour straight to the line type.
    if (m_nPen & KxLayer::kPenInfo) {
        const int weight = KxLayer::ExtractWeightInfo(m_nPen);
        // Label 0 is "Von Layer", so weights are shifted by one: an extracted weight of 0 shows
        // label 1.
        parts << WeightLabel(m_bWeightFromOrig ? kOriginalWeightLabel : weight + 1);
    }
    // The presence of the style button decides whether this dialog deals with line types at all.
    if (GetDlgItem(int(kStyleButton)))
        parts << (m_pLineType ? m_pLineType->GetName() : kColorSources.section(u'|', 0, 0));
    return parts.join(QStringLiteral(", "));
}

void KxDrawDialog::ShowAttributes()
{
    // Calls that arrive before the dialog is initialised do nothing, so setters may call this at
    // any time.
    if (!m_nInitialised) return;
    if (GetDlgItem(int(kFontText))) {
        // Only a single-digit font number is shown; any other value clears the text. Font 3 with
        // slant 74.6 and width 1 reads "Nr. 3 (75°, 1.000)".
        const bool known = m_nFont >= 0 && m_nFont <= 9;
        SetDlgItemText(int(kFontText), known ? QStringLiteral("Nr. %1 (%2°, %3)")
                                                   .arg(m_nFont)
                                                   .arg(static_cast<long long>(std::lround(m_dSlant)))
                                                   .arg(m_dWidthFactor, 0, 'f', 3)
                                             : QString());
    }
    // The display shows the painted attributes as its picture.
    kxw::Wnd* display = GetDlgItem(int(kAttributeDisplay));
    auto* label = display ? qobject_cast<QLabel*>(display->GetWidget()) : nullptr;
    if (label && label->width() > 0 && label->height() > 0) {
        kxw::Trace(QStringLiteral("KxDrawDialog.ShowAttributes - Invalidate"));
        // A new pixmap has undefined content, so PaintAttributes has to cover the whole area.
        QPixmap picture(label->size());
        QPainter painter(&picture);
        kxw::DC dc(&painter);
        PaintAttributes(&dc, QRect(QPoint(), label->size()));
        // Painting has to end before the label takes the pixmap.
        painter.end();
        label->setPixmap(picture);
    }
    Invalidate();
}

// ---- Checks before a commit ------------------------------------------------------------------------------------

// ---- Pen dialogs ------------------------------------------------------------------------------------------------

void KxDrawDialog::OnStyle()
{
    kxw::Wnd* button = GetDlgItem(int(kStyleButton));
    if (!button) return;
    const QRect place = button->GetWindowRect();
    // The pen dialog opens above the button: a button at (200, 500) gives (210, 360).
    const QPoint at(place.left() + 10, place.top() - 140);
    KxLayer* layer = m_pLayer ? m_pLayer : FirstLayerOf(m_pSheet);
    KxDrawPenDialog dialog(m_nPen, layer, m_pLineType, m_pSheet, m_bLineTypeByLayer, &at, this);
    dialog.SetFromOriginal(m_bOfferOrig, m_bColorFromOrig, m_bWeightFromOrig, m_bLineTypeFromOrig, m_strLineType);
    if (dialog.DoModal() != IDOK) return;
    const std::uint32_t pen = dialog.GetPen();
    int colour = 0;
    int weight = 0;
    dialog.GetFromOriginal(&colour, &weight);
    KxLineType* lineType = dialog.GetLineType(&m_bLineTypeFromOrig);
    // Compared before the members are overwritten, since they still hold the old values here.
    const bool changed =
        pen != m_nPen || lineType != m_pLineType || colour != m_bColorFromOrig || weight != m_bWeightFromOrig;
    m_bColorFromOrig = colour;
    m_bWeightFromOrig = weight;
    if (!changed) return;
    m_nPen = pen;
    m_pLineType = lineType;
    m_strLineType = lineType ? lineType->GetName() : QString();
    // The preview is updated before the redraw and the notification, so both find it with the new
    // pen and line type.
    if (tagDRAWDESC* preview = GetPreviewElement()) SetAttributesTo(preview, nullptr);
    ShowAttributes();
    NotifyChanged(0, nullptr);
}

void KxDrawDialog::OnPen()
{
    kxw::Wnd* button = GetDlgItem(int(kPenButton));
    if (!button) return;
    const QRect place = button->GetWindowRect();
    const QPoint at(place.left() + 10, place.top() - 110);
    // This form of the dialog has no line type, so OnPen leaves m_pLineType and its flag alone.
    KxDrawPenDialog dialog(m_nPen, m_pLayer ? m_pLayer : FirstLayerOf(m_pSheet), &at, this);
    dialog.SetFromOriginal(m_bOfferOrig, m_bColorFromOrig, m_bWeightFromOrig);
    if (dialog.DoModal() != IDOK) return;
    const std::uint32_t pen = dialog.GetPen();
    int colour = 0;
    int weight = 0;
    dialog.GetFromOriginal(&colour, &weight);
    if (pen == m_nPen && colour == m_bColorFromOrig && weight == m_bWeightFromOrig) return;
    m_nPen = pen;
    m_bColorFromOrig = colour;
    m_bWeightFromOrig = weight;
    if (tagDRAWDESC* preview = GetPreviewElement()) SetAttributesTo(preview, nullptr);
    Invalidate();
    ShowAttributes();
    NotifyChanged(0, nullptr);
}

void KxDrawDialog::OnFont()
{
    kxw::Wnd* button = GetDlgItem(int(kFontButton));
    if (!button) return;
    const QRect place = button->GetWindowRect();
    const QPoint at(place.left() + 10, place.top() - 140);
    // The order is slant first, then width factor; the results are read back from the same places.
    double values[2] = {m_dSlant, m_dWidthFactor};
    KxDialogFeedback feedback(this);
    const int font = KxDrawFont::SelectFont(m_nFont, values, &at, feedback);
    if (font < 0) return;
    // With the same font, small differences count as no change and are dropped: a slant going from
    // 75 to 76 is ignored, one going to 77 is taken.
    if (font == m_nFont && std::fabs(values[0] - m_dSlant) <= 1.0 && std::fabs(values[1] - m_dWidthFactor) <= 0.01)
        return;
    m_nFont = font;
    m_dSlant = values[0];
    m_dWidthFactor = values[1];
    ShowAttributes();
    NotifyChanged(0, nullptr);
}

// Returns 1 when the commit may go on and 0 when the user has to choose again. It asks only if the
// layer is off and no element of the sheet uses it yet.
int KxDrawDialog::CheckLayerIsOn()
{
    if (!m_pLayer || m_pLayer->GetVisible()) return 1;
    if (m_pSheet && m_pSheet->GetLayers()) {
        const int index = m_pSheet->GetLayers()->GetLayerIndex(m_pLayer);
        std::vector<std::int64_t> counts;
        m_pSheet->GetUsedLayers(counts, 0, 0);
        // The index is checked against both ends because the layer may not be in the sheet's table
        // and the count list may be shorter than the table.
        if (index >= 0 && index < static_cast<int>(counts.size()) && counts[static_cast<std::size_t>(index)] > 0)
            return 1;
    }
    const std::int64_t answer = QueryBox(kxdrawdialogattributes::kModule, m_nHelpId,
                                         kxdrawdialogattributes::kLayerOffPicture, 0, kxdrawdialogattributes::kLayerOff);
    if (answer == 1) {
        m_pLayer->SetVisible(1);
        return 1;
    }
    // Answer -2 goes on with the layer still off; every other answer except 1 stops the commit.
    return answer == -2 ? 1 : 0;
}

// Returns 1 when the task may run. No sheet, an empty selection or no locked element passes
// without a question. With 3 of 3 locked the task is refused with a message; with 2 of 5 locked
// the user decides.
int KxDrawDialog::CheckLayerLock()
{
    using namespace kxdrawdialogattributes;
    if (!m_pSheet) return 1;
    const std::int64_t n = m_pSheet->GetSelectedCount(nullptr, 0, 0);
    if (n == 0) return 1;
    std::int64_t locked = 0;
    for (std::int64_t i = 0; i < n; ++i)
        if (m_pSheet->IsLockedItem(m_pSheet->GetSelectedElement(i))) ++locked;
    if (locked == 0) return 1;
    if (n - locked < 1) {
        QueryBox(kModule, m_nHelpId, kAllLockedPicture, 0, kAllLocked);
        return 0;
    }
    // The arguments fill the two %Id places in order: the selected count first, then the locked
    // count.
    return QueryBox(kModule, m_nHelpId, kSomeLockedPicture, 0, kSomeLocked, n, locked) == 1 ? 1 : 0;
}

void KxDrawDialog::OnLocked()
{
    if (!CheckLayerLock()) OnCancel();
}

// ---- Selection filter ------------------------------------------------------------------------------------------

void KxDrawDialog::ResetFilters()
{
    // -1 has all bits set, so every kind below 32 passes until SubSelect narrows the filter.
    m_nFilter = -1;
    m_nFitCount = -1;
}

void KxDrawDialog::SubSelect(unsigned kind)
{
    if (kind >= 32) return;
    // The first kind after a reset starts from an empty mask, otherwise "all kinds" would swallow
    // it. Later calls add to it: kind 2 gives 4, then kind 5 gives 36.
    m_nFilter = static_cast<int>(static_cast<unsigned>(m_nFilter == -1 ? 0 : m_nFilter) | (1u << kind));
    // Marks the count as outdated; the next GetFitCount counts again and moves the read position
    // back to the start.
    m_nFitCount = -1;
}

tagDRAWDESC* KxDrawDialog::NextFit()
{
    // Called for its side effect: if the filter has changed, it recounts and restarts the walk.
    // With a valid count it leaves the position alone.
    GetFitCount();
    if (!m_pSheet) return nullptr;
    const std::int64_t n = m_pSheet->GetSelectedCount(nullptr, 0, 0);
    while (m_nFitPos < n) {
        tagDRAWDESC* e = m_pSheet->GetSelectedElement(m_nFitPos++);
        if (kxdrawdialogattributes::Passes(e, m_nFilter)) return e;
    }
    // After the last match the position returns to the start, so the call after the null begins a
    // new round.
    m_nFitPos = 0;
    return nullptr;
}

tagDRAWDESC* KxDrawDialog::FirstFit()
{
    StartFiltering();
    return NextFit();
}

// The count is kept until it is set back to -1. A changed selection alone does not refresh it, so
// whoever changes the selection has to invalidate it before relying on the result.
std::int64_t KxDrawDialog::GetFitCount()
{
    if (m_nFitCount >= 0) return m_nFitCount;
    m_nFitCount = 0;
    if (m_pSheet) {
        const std::int64_t n = m_pSheet->GetSelectedCount(nullptr, 0, 0);
        for (std::int64_t i = 0; i < n; ++i)
            if (kxdrawdialogattributes::Passes(m_pSheet->GetSelectedElement(i), m_nFilter)) ++m_nFitCount;
    }
    m_nFitPos = 0;
    return m_nFitCount;
}

void KxDrawDialog::SetLayerFromSelected()
{
    m_pLayer = nullptr;
    m_pSelLayer = nullptr;
    KxLayer* shared = nullptr;
    for (tagDRAWDESC* e = FirstFit(); e; e = NextFit()) {
        // Two different layers end the walk with both members still null, meaning "no common
        // layer". An empty result also leaves them null.
        if (shared && e->pLayer != shared) return;
        shared = e->pLayer;
    }
    m_pLayer = shared;
    m_pSelLayer = shared;
}

// ---- Layer box -------------------------------------------------------------------------------------------------

int KxDrawDialog::FillLayerBox(unsigned id, int various)
{
    if (!SubclassDlgItem(int(id), &m_boxLayers)) return 0;
    // Has to be set before FillLayers, which reads it to decide on the entry without a layer.
    m_bVariousItem = various;
    return FillLayers();
}

int KxDrawDialog::FillLayers()
{
    if (!m_boxLayers.IsWindow()) return 0;
    m_boxLayers.ResetContent();
    KxDrawData* data = GetData();
    // The box has been emptied by now, so a restricted dialog or one without data shows no layers.
    if (m_bEditRestricted || !data) return 0;
    // Sorting comes first because the loop and later the box entries refer to items by index.
    data->SortItems(1);
    const int count = data->GetItemCount();
    for (int item = 0; item < count; ++item) {
        KxLayer* layer = data->GetItemLayer(item);
        // An item without a layer stands for "various" and is listed only on request.
        // IsVariousLayer expects it as the last entry.
        if (!layer && !m_bVariousItem) continue;
        const int entry = m_boxLayers.AddString(data->GetItemText(item));
        m_boxLayers.SetItemData(entry, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(layer)));
    }
    return m_boxLayers.GetCount();
}

void KxDrawDialog::SelectLayer(KxLayer* layer)
{
    if (!m_boxLayers.IsWindow()) return;
    m_boxLayers.SetCurSel(m_boxLayers.FindItemDataPtr(layer));
    // The box tells the full name of a layer that it cannot show.
    QString tip;
    m_boxLayers.GetWidget()->setToolTip(OnNeedTipText(kLayerBox, tip) ? tip : QString());
}

int KxDrawDialog::OnNeedTipText(unsigned id, QString& text)
{
    using namespace kxdrawdialogattributes;
    QString tip;
    if (id == kNewLayerCommand || id == kImportPropsCommand) {
        const int part = id == kNewLayerCommand ? 0 : 1;
        tip = kBarTips.section(u'|', part, part);
    } else if (id != kLayerBox || !m_boxLayers.IsWindow() || !m_boxLayers.GetToolTip(tip, 0)) {
        return 0;
    }
    m_szTip = tip.left(kTipLength);
    text = m_szTip;
    return 1;
}

int KxDrawDialog::IsVariousLayer() const
{
    if (!m_bVariousItem || !m_boxLayers.IsWindow()) return 0;
    const int selected = m_boxLayers.GetCurSel();
    // The test for a valid selection matters for an empty box, where "nothing selected" (-1) would
    // equal the count minus one. With four entries only index 3 counts as "various".
    return selected >= 0 && selected == m_boxLayers.GetCount() - 1 ? 1 : 0;
}

void KxDrawDialog::SetLayer(KxLayer* layer)
{
    // The box is set even if the layer stays the same, because it may have been refilled or show
    // another entry; only the redraw depends on a real change.
    SelectLayer(layer);
    if (layer == m_pLayer) return;
    m_pLayer = layer;
    ShowAttributes();
}

void KxDrawDialog::UpdateLayers()
{
    FillLayers();
    // Refilling empties the box, so the current layer has to be selected again.
    SelectLayer(m_pLayer);
    Invalidate();
    ShowAttributes();
}

void KxDrawDialog::OnLayerChanged()
{
    if (!m_boxLayers.IsWindow()) return;
    const int selected = m_boxLayers.GetCurSel();
    if (selected < 0) return;
    // Reverses the cast made in FillLayers; the entry without a layer yields null and so clears
    // the dialog's layer.
    SetLayer(reinterpret_cast<KxLayer*>(static_cast<std::intptr_t>(m_boxLayers.GetItemData(selected))));
    // The entry index serves as item index here, which holds only while box and data list the same
    // items in the same order.
    if (KxDrawData* data = GetData()) data->SetCurrentItem(selected, 0, KxFeedback::Silent());
    m_boxLayers.SetFocus();
    Invalidate();
}

void KxDrawDialog::OnNewLayer()
{
    KxDrawData* data = GetData();
    if (!data || m_bEditRestricted) return;
    KxDialogFeedback feedback(this);
    if (!data->AddTempLayer(1, m_pLayer, feedback)) return;
    // The box has to be refilled first, so that SetLayer finds an entry for the new layer.
    UpdateLayers();
    SetLayer(data->GetItemLayer(-1));
}

void KxDrawDialog::InitLayerBarCtrl(unsigned placeholderId, int withImport)
{
    using namespace kxdrawdialogattributes;
    kxw::Wnd* placeholder = GetDlgItem(int(placeholderId));
    if (!placeholder) return;
    // The position has to be read before the placeholder is destroyed; the bar then takes over
    // both its place and its id.
    QRect place = ScreenToClient(placeholder->GetWindowRect());
    // A placeholder of 10 by 40 pixels gives a bar of 16 by 40.
    place.setWidth(std::max(place.width(), kMinBarSize));
    place.setHeight(std::max(place.height(), kMinBarSize));
    placeholder->DestroyWindow();
    if (!m_barLayers.CreateEx(this, kBarCtrlStyle | kBarFlat, kBarStyle, int(placeholderId))) return;
    m_barLayers.MoveWindow(place);
    m_barLayers.AdaptSize();
    m_barLayers.AddBitmaps(KxToolBar::Normal, kLayerBarBitmap, 0, QColor(Qt::white));
    QList<uint> buttons{kNewLayerCommand};
    if (withImport) buttons << kImportPropsCommand;
    m_barLayers.SetButtons(buttons);
    for (int i = 0; i < buttons.size(); ++i) {
        QAction* button = m_barLayers.FindButton(buttons[i]);
        if (!button) continue;
        // Button i takes part i of the tips, so the import button has to stay second in the list.
        button->setToolTip(kBarTips.section(u'|', i, i));
        button->setEnabled(!m_bEditRestricted);
    }
}
