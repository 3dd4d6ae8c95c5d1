// KxDrawPenDialog: the pen choice of a drawing task - lists, samples painted on the dialog's face, the pen word.

#include "engine/ui/KxDrawPenDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/ui/KxLayerSamples.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QComboBox>
#include <QPainter>
#include <QWidget>

namespace kxdrawpendialog
{
// Picked by position in OnInitDialog: 0 for colour alone, 1 with a weight, 2 with a line type as
// well.
const QString kCaptions = QStringLiteral("Farbe|Stift|Stift und Linienart");
// The order is fixed by the code: the index in the list is the colour mode, 0 by layer, 1
// individual, 2 from the original.
const QString kColorSources = QStringLiteral("Von Layer|Individuell|Von Original");
const QString kByLayer = QStringLiteral("Von Layer");
const QString kAutomatic = QStringLiteral("Automatisch");
const QString kFromOriginal = QStringLiteral("Von Original");
/// Item data of the line-type entries "Von Layer" and "Von Original".
constexpr std::int64_t kNoLineType = 0;

// The pointer travels as a number in the item data and LineTypeOfEntry turns it back. Null becomes
// 0, the same value as kNoLineType.
std::int64_t DataOf(const KxLineType* lineType)
{
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(lineType));
}

KxLayers* AppLayers()
{
    return KxCoreServices::Get().GetLayers();
}
} // namespace kxdrawpendialog

KXW_REGISTER_RESOURCES(KxDrawPenDialog)
{
    using namespace kxw::tpl;
    using D = KxDrawPenDialog;
    // The two sample pictures are hidden and serve as placeholders: SampleRect reads their
    // position, and PaintSamples paints there on the dialog's own face. The line-type controls are
    // part of the template in every case and are hidden when that choice is not wanted.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Stift")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(186, 78)
                    .label(-1, u"&Farbe")
                    .at(7, 9, 50, 8)
                    .dropList(D::kColorList)
                    .at(60, 7, 70, 60)
                    .picture(D::kColorSample, kxw::ws::SsBlackFrame, Hidden)
                    .at(135, 7, 44, 12)
                    .label(-1, u"&Strichstärke")
                    .at(7, 26, 50, 8)
                    .dropList(D::kWeightList)
                    .at(60, 24, 70, 120)
                    .label(D::kWeightText, u"")
                    .at(135, 26, 44, 8)
                    .label(D::kLineTypeLabel, u"&Linienart")
                    .at(7, 43, 50, 8)
                    .dropList(D::kLineTypeList)
                    .at(60, 41, 70, 120)
                    .picture(D::kLineTypeSample, kxw::ws::SsBlackFrame, Hidden)
                    .at(135, 41, 44, 12)
                    .defButton(IDOK, u"OK")
                    .at(68, 58, 50, 14));
}

KXW_MAP(KxDrawPenDialog, KxDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxDrawPenDialog::OnLButtonDown)
    .onControl(kxm::CBN_SELENDOK, KxDrawPenDialog::kColorList, &KxDrawPenDialog::OnColorChanged)
    .onControl(kxm::CBN_SELENDOK, KxDrawPenDialog::kWeightList, &KxDrawPenDialog::OnWeightChanged)
    .onControl(kxm::CBN_SELENDOK, KxDrawPenDialog::kLineTypeList, &KxDrawPenDialog::OnLineTypeChanged);

KxDrawPenDialog::KxDrawPenDialog(std::uint32_t pen, KxLayer* layer, const QPoint* position, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pLayer(layer), m_nOrigPen(pen)
{
    // Without a position the point stays null and OnInitDialog does not move the dialog.
    if (position) m_ptPos = *position;
    m_crLayer = layer ? layer->GetColor() : 0;
    // The result serves directly as the colour mode, by layer or individual; mode 2 is set later
    // by SetFromOriginal.
    m_nColorMode = KxLayer::HasRgbColor(pen);
    m_crColor = m_nColorMode ? (pen & KxLayer::kPenRgbMask) : m_crLayer;
    if (KxLayers* layers = kxdrawpendialog::AppLayers()) m_crBack = layers->GetBkColor();
    m_bHasWeight = (pen & KxLayer::kPenInfo) ? 1 : 0;
    // List entry 0 stands for the layer's weight, so entries run one ahead of the weight index:
    // index 3 is entry 4. A result of -1 from the pen gives entry 0.
    m_nWeight = std::max(0, KxLayer::ExtractWeightInfo(pen) + 1);
    m_pLineTypes = KxCoreServices::Get().GetLineTypes();
}

KxDrawPenDialog::KxDrawPenDialog(std::uint32_t pen, KxLayer* layer, KxLineType* lineType, KxDrawBase* drawing,
                                 int lineTypeByLayer, const QPoint* position, kxw::Wnd* parent)
    : KxDrawPenDialog(pen, layer, position, parent)
{
    m_pDrawing = drawing;
    // The drawing's own table replaces the application's table chosen by the delegated
    // constructor, so the list offers the types of that drawing.
    if (drawing && drawing->GetLineTypes()) m_pLineTypes = drawing->GetLineTypes();
    m_pLineType = lineType;
    m_bWithLineType = 1;
    m_bLineTypeByLayer = lineTypeByLayer;
}

KxDrawPenDialog::~KxDrawPenDialog() = default;

void KxDrawPenDialog::SetFromOriginal(int offer, int colour, int weight)
{
    // Call this before the dialog opens: the lists are filled and preselected from these members
    // in OnInitDialog.
    m_bOfferOrig = offer;
    m_bColorFromOrig = colour;
    m_bWeightFromOrig = weight;
    if (!offer) return;
    if (colour) m_nColorMode = 2;
    if (weight) m_nWeight = kOriginalWeight;
}

void KxDrawPenDialog::SetFromOriginal(int offer, int colour, int weight, int lineType, const QString& lineTypeName)
{
    SetFromOriginal(offer, colour, weight);
    m_bLineTypeFromOrig = lineType;
    // A given name replaces the line type passed to the constructor; an empty one leaves it alone.
    if (!lineTypeName.isEmpty() && m_pLineTypes) m_pLineType = m_pLineTypes->GetLineType(lineTypeName, 0);
}

std::uint32_t KxDrawPenDialog::ComposePen(int colourMode, std::uint32_t colour, int weightEntry, int hasWeight,
                                          std::uint32_t originalPen)
{
    // Mode 0 adds no colour bits, which leaves the colour to the layer.
    std::uint32_t pen = 0;
    if (colourMode == 1) pen = (colour & KxLayer::kPenRgbMask) | KxLayer::kPenColorGiven;
    if (colourMode == 2)
        pen = (KxLayer::HasRgbColor(originalPen) ? originalPen & KxLayer::kPenRgbMask : 0) | KxLayer::kPenColorGiven;
    // A pen without weight information gets none here either, whatever the entry says.
    if (!hasWeight) return pen;
    // Entries count from 1 and the stored index from 0: entry 4 puts 3 into the bits from 24
    // upwards, as 0x03000000 beside the flags.
    if (weightEntry >= 1 && weightEntry <= KxLayer::kWeightCount)
        return pen | KxLayer::kPenInfo | KxLayer::kPenWeightGiven | (std::uint32_t(weightEntry - 1) << 24);
    // Bits 24 to 29 are copied unchanged from the original pen, so its weight survives without
    // being decoded.
    if (weightEntry == kOriginalWeight) return pen | (originalPen & 0x3F000000u);
    // Entry 0: weight information is present but no weight is given, so the layer's applies.
    return pen | KxLayer::kPenInfo;
}

std::uint32_t KxDrawPenDialog::GetPen() const
{
    // When both parts come from the original, its word is returned bit for bit instead of being
    // composed again.
    if (m_bColorFromOrig && m_bWeightFromOrig) return m_nOrigPen;
    return ComposePen(m_nColorMode, m_crColor, m_nWeight, m_bHasWeight, m_nOrigPen);
}

KxLineType* KxDrawPenDialog::GetLineType(int* fromOriginal) const
{
    // A null line type alone is ambiguous, by layer or from the original; this flag tells the two
    // apart.
    if (fromOriginal) *fromOriginal = m_bLineTypeFromOrig;
    return m_pLineType;
}

void KxDrawPenDialog::GetFromOriginal(int* colour, int* weight) const
{
    // Either pointer may be null when the caller wants only one of the values.
    if (colour) *colour = m_bColorFromOrig;
    if (weight) *weight = m_bWeightFromOrig;
}

// ---- Set-up -----------------------------------------------------------------------------------------------------

bool KxDrawPenDialog::OnInitDialog()
{
    using namespace kxdrawpendialog;
    // The point (0,0) counts as no position given.
    if (!m_ptPos.isNull()) SetTopLeft(m_ptPos.x(), m_ptPos.y(), nullptr);
    KxDialog::OnInitDialog();
    const int caption = m_bWithLineType ? 2 : m_bHasWeight ? 1 : 0;
    SetWindowText(kCaptions.section(u'|', caption, caption));
    FillColorList();
    FillWeightList();
    FillLineTypeList();
    // The callback captures this, so the filter must not outlive the dialog.
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintSamples(painter); }, true);
    // Set only after the lists are filled; until then the line-type handlers ignore events.
    m_bInitialized = 1;
    Invalidate();
    return true;
}

void KxDrawPenDialog::FillColorList()
{
    auto* list = GetDlgItemAs<kxw::ComboBox>(kColorList);
    if (!list) return;
    const int count = m_bOfferOrig ? 3 : 2;
    for (int i = 0; i < count; ++i)
        list->AddString(kxdrawpendialog::kColorSources.section(u'|', i, i));
    // If the original is not offered, mode 2 is clamped to entry 1.
    list->SetCurSel(std::min(m_nColorMode, count - 1));
}

void KxDrawPenDialog::FillWeightList()
{
    auto* list = GetDlgItemAs<kxw::ComboBox>(kWeightList);
    if (!list) return;
    // Without weight information the list has a single fixed entry, and OnWeightChanged leaves
    // m_nWeight as it is.
    if (!m_bHasWeight) {
        list->AddString(kxdrawpendialog::kAutomatic);
        list->SetCurSel(0);
        return;
    }
    QString labels;
    const int count = KxLayer::GetWeights(labels, true, m_bOfferOrig != 0);
    for (int i = 0; i < count; ++i)
        list->AddString(labels.section(u'|', i, i));
    list->SetCurSel(std::min(m_nWeight, count - 1));
    // Called directly so that the text beside the list and m_nWeight match the preselected entry
    // from the start.
    OnWeightChanged();
}

void KxDrawPenDialog::FillLineTypeList()
{
    using namespace kxdrawpendialog;
    if (!m_bWithLineType) {
        for (int id : {kLineTypeLabel, kLineTypeList, kLineTypeSample})
            if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(kxm::SW_HIDE);
        return;
    }
    if (!SubclassDlgItem(kLineTypeList, &m_boxLineTypes)) return;
    // This entry comes first, so index 0 is also the fallback when no line type is found.
    if (m_bLineTypeByLayer) m_boxLineTypes.SetItemData(m_boxLineTypes.AddString(kByLayer), kNoLineType);
    if (m_pLineTypes) {
        // The first argument starts the walk with 1 and continues it with 0. No position is passed
        // along, so the table itself keeps it, and a second walk over the same table must not be
        // started inside the loop.
        for (KxDataSet* set = m_pLineTypes->GetNextDataSet(1, -1); set; set = m_pLineTypes->GetNextDataSet(0, -1)) {
            const auto* lineType = static_cast<const KxLineType*>(set->GetData());
            if (!lineType) continue;
            m_boxLineTypes.SetItemData(m_boxLineTypes.AddString(lineType->GetName()), DataOf(lineType));
        }
    }
    // Must stay the last entry: its data equals that of the entry by layer, and
    // IsOriginalLineTypeEntry knows it only by its position.
    if (m_bOfferOrig) m_boxLineTypes.SetItemData(m_boxLineTypes.AddString(kFromOriginal), kNoLineType);
    // Without a line type, or with one not in the list, the index is -1 and is raised to 0 below.
    int selected = m_pLineType ? m_boxLineTypes.FindItemDataPtr(m_pLineType) : -1;
    if (m_bLineTypeFromOrig && m_bOfferOrig) selected = m_boxLineTypes.GetCount() - 1;
    m_boxLineTypes.SetCurSel(std::max(selected, 0));
    if (auto* box = qobject_cast<QComboBox*>(m_boxLineTypes.GetWidget()))
        QObject::connect(box, &QComboBox::highlighted, box, [this](int index) { OnLineTypeHighlighted(index); });
}

// ---- Events -----------------------------------------------------------------------------------------------------

void KxDrawPenDialog::OnColorChanged()
{
    // The mode is not recorded here; PaintSamples and OnOK read it from the list themselves.
    Invalidate();
}

void KxDrawPenDialog::OnWeightChanged()
{
    if (!m_bHasWeight) return;
    const auto* list = GetDlgItemAs<kxw::ComboBox>(kWeightList);
    if (!list || list->GetCurSel() < 0) return;
    m_nWeight = list->GetCurSel();
    QString text = list->GetLBText(m_nWeight);
    // For the entry by layer the text names the weight the layer really has. These labels also
    // begin with the layer entry, hence the + 1: layer weight 2 reads section 3.
    if (m_nWeight == 0) {
        QString labels;
        KxLayer::GetWeights(labels, true, false);
        text = m_pLayer ? labels.section(u'|', m_pLayer->GetWeight() + 1, m_pLayer->GetWeight() + 1) : QString();
    }
    SetDlgItemText(kWeightText, text);
    // Entries up to kWeightCount are real weights; a higher one can only be that of the original.
    m_bWeightFromOrig = m_nWeight > KxLayer::kWeightCount ? 1 : 0;
}

KxLineType* KxDrawPenDialog::LineTypeOfEntry(int index) const
{
    if (index < 0) return nullptr;
    // Entries holding kNoLineType come back as null.
    return reinterpret_cast<KxLineType*>(static_cast<std::intptr_t>(m_boxLineTypes.GetItemData(index)));
}

int KxDrawPenDialog::IsOriginalLineTypeEntry(int index) const
{
    return m_bOfferOrig && index >= 0 && index == m_boxLineTypes.GetCount() - 1 ? 1 : 0;
}

void KxDrawPenDialog::OnLineTypeChanged()
{
    if (!m_bWithLineType || !m_bInitialized) return;
    const int selected = m_boxLineTypes.GetCurSel();
    // The flag is settled first because the original's entry carries no pointer of its own.
    m_bLineTypeFromOrig = IsOriginalLineTypeEntry(selected);
    m_pLineType = m_bLineTypeFromOrig ? nullptr : LineTypeOfEntry(selected);
    Invalidate();
}

void KxDrawPenDialog::OnLineTypeHighlighted(int index)
{
    if (!m_bWithLineType || !m_bInitialized) return;
    // The sample follows the highlighted entry while the list is open. An entry without a pointer
    // makes PaintSamples fall back to the layer's line type.
    KxLineType* highlighted = IsOriginalLineTypeEntry(index) ? nullptr : LineTypeOfEntry(index);
    if (highlighted == m_pLineType) return;
    m_pLineType = highlighted;
    Invalidate();
}

void KxDrawPenDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    const auto* list = GetDlgItemAs<kxw::ComboBox>(kColorList);
    // The colour field reacts to clicks only while the individual colour is selected.
    if (!list || list->GetCurSel() != 1) return;
    m_bColorFromOrig = 0;
    // x is in the low and y in the high 16 bits; the cast to short keeps negative coordinates
    // negative.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    if (!SampleRect(kColorSample).contains(at)) return;
    KxWinApp* app = KxWinApp::Current();
    std::uint32_t colour = m_crColor;
    // Only a result of 1 takes the new colour over; otherwise the old one stays.
    if (!app || app->QueryColor(&colour, 0, nullptr, this) != 1) return;
    m_crColor = colour;
    Invalidate();
}

void KxDrawPenDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // The lists have the last word; a list that is missing or has no selection leaves the value
    // set earlier.
    if (const auto* list = GetDlgItemAs<kxw::ComboBox>(kColorList); list && list->GetCurSel() >= 0)
        m_nColorMode = list->GetCurSel();
    m_bColorFromOrig = m_nColorMode == 2 ? 1 : 0;
    if (const auto* list = GetDlgItemAs<kxw::ComboBox>(kWeightList); list && list->GetCurSel() >= 0)
        m_nWeight = list->GetCurSel();
    m_bWeightFromOrig = m_nWeight == kOriginalWeight ? 1 : 0;
    // Comes last, so that GetPen and GetFromOriginal already see the final values once the dialog
    // has ended.
    EndDialog(IDOK);
}

// ---- Painting ---------------------------------------------------------------------------------------------------

QRect KxDrawPenDialog::SampleRect(int id) const
{
    const kxw::Wnd* control = GetDlgItem(id);
    // The screen rectangle is converted to the dialog's client coordinates, as used by both
    // painting and clicks. A missing control gives an empty rectangle, which contains no click and
    // stops PaintSamples.
    return control ? ScreenToClient(control->GetWindowRect()) : QRect();
}

void KxDrawPenDialog::PaintSamples(QPainter& painter)
{
    const auto* list = GetDlgItemAs<kxw::ComboBox>(kColorList);
    // A missing list or one without a selection is treated as by layer.
    const bool byLayer = !list || list->GetCurSel() <= 0;
    const std::uint32_t colour = byLayer ? m_crLayer : m_crColor;
    const QRect sample = SampleRect(kColorSample);
    if (sample.isEmpty()) return;
    // By layer but without a layer there is no real colour to show, so the field is hatched
    // instead of filled. The returned contrast colour is then used for the line sample.
    const QColor contrast = KxLayerSamples::PaintColorField(painter, sample, colour, m_crBack,
                                                            byLayer && !m_pLayer ? Qt::HorPattern : Qt::SolidPattern);
    if (!m_bWithLineType || !m_pLineTypes) return;
    // First the chosen line type, then the layer's, and at last the one the table returns for 1.
    KxLineType* lineType = m_pLineType          ? m_pLineType
                           : m_pLayer && m_pLayer->GetStyle() ? m_pLayer->GetStyle()
                                                              : m_pLineTypes->GetLineType(1, 0);
    KxLayerSamples::PaintLineType(painter, SampleRect(kLineTypeSample), m_pLineTypes, lineType, contrast, m_crBack, 2);
}
