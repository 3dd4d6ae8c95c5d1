// KxObjectTypeDlg: the presentation panel of the object-type dialogs - its controls, boxes, dependent fields,
// previews and the attribute definitions.

#include "objects/ui/KxObjectTypeDlg.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "objects/ui/KxObjectAttribsDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

namespace kxobjecttypedlg
{
constexpr unsigned kColourEntriesId = 6955;
constexpr unsigned kAttributesTextId = 6957;
/// Preview modes of KxObjectTypes::DrawPreview.
constexpr int kColourMode = 5;
constexpr int kSymbolMode = 6;
constexpr int kLineMode = 7;
constexpr int kPatternMode = 8;

template <class Table> Table* Service(Table* (KxCoreServices::*get)())
{
    return KxCoreServices::IsInstalled() ? (KxCoreServices::Get().*get)() : nullptr;
}

std::int64_t DataOf(const void* item)
{
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(item));
}

/// Adds the visible data sets of a table by name, each with its payload as item data.
template <class Item> void AddVisible(KxWideComboBox& box, KxData* table)
{
    if (!table || !box.IsWindow()) return;
    for (KxDataSet* set = table->GetNextDataSet(1, -1); set; set = table->GetNextDataSet(0, -1))
        if (const auto* item = static_cast<const Item*>(set->GetData()))
            box.SetItemData(box.AddString(item->GetName()), DataOf(item));
}

/// Selects the first entry that begins with the name (none when no entry does).
void SelectPrefix(kxw::ComboBox& box, const QString& name)
{
    if (box.IsWindow() && box.SelectString(-1, name) < 0) box.SetCurSel(-1);
}
} // namespace kxobjecttypedlg

KXW_REGISTER_RESOURCES(KxObjectTypeDlg)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxobjecttypedlg::kColourEntriesId), QStringLiteral("Von Layer|Individuell"));
    r.AddString(module, int(kxobjecttypedlg::kAttributesTextId), QStringLiteral("Attribute (%d)"));
}

kxw::Dlg& KxObjectTypeDlg::AddPresentationControls(kxw::Dlg& dialog, int x, int y)
{
    using namespace kxw::tpl;
    const int field = x + 52;
    const int preview = x + 170;
    auto row = [y](int i) { return y + 16 * i; };
    return dialog.label(-1, u"S&ymbol")
        .at(x, row(0) + 2, 50, 8)
        .dropList(kSymbol, Style(kxw::ws::CbsSort) | TabStop)
        .at(field, row(0), 114, 100)
        .label(-1, u"&Größe (mm)")
        .at(x, row(1) + 2, 50, 8)
        .edit(kSymbolSize)
        .at(field, row(1), 50, 12)
        .label(-1, u"&Drehung")
        .at(x, row(2) + 2, 50, 8)
        .edit(kSymbolRotation)
        .at(field, row(2), 50, 12)
        .picture(kSymbolPreview, kxw::ws::SsBlackFrame, Hidden)
        .at(preview, row(0), 28, 28)
        .label(-1, u"&Farbe")
        .at(x, row(3) + 2, 50, 8)
        .dropList(kColour)
        .at(field, row(3), 114, 100)
        .picture(kColourSample, kxw::ws::SsBlackFrame, Hidden)
        .at(preview, row(3), 28, 12)
        .label(-1, u"L&inienart")
        .at(x, row(4) + 2, 50, 8)
        .dropList(kLineType, Style(kxw::ws::CbsSort) | TabStop)
        .at(field, row(4), 114, 100)
        .picture(kLineTypeSample, kxw::ws::SsBlackFrame, Hidden)
        .at(preview, row(4), 28, 12)
        .label(-1, u"&Strichstärke")
        .at(x, row(5) + 2, 50, 8)
        .dropList(kWeight)
        .at(field, row(5), 114, 100)
        .check(kSpline, u"S&pline")
        .at(x, row(6) + 1, 60, 10)
        .label(-1, u"Füll&muster")
        .at(x, row(7) + 2, 50, 8)
        .dropList(kPattern, Style(kxw::ws::CbsSort) | TabStop)
        .at(field, row(7), 114, 100)
        .label(-1, u"Fak&tor")
        .at(x, row(8) + 2, 50, 8)
        .edit(kPatternFactor)
        .at(field, row(8), 50, 12)
        .label(-1, u"D&rehung")
        .at(x, row(9) + 2, 50, 8)
        .edit(kPatternRotation)
        .at(field, row(9), 50, 12)
        .picture(kPatternPreview, kxw::ws::SsBlackFrame, Hidden)
        .at(preview, row(7), 28, 28)
        .button(kAttributes, u"&Attribute...")
        .at(x, row(10) + 2, 60, 14);
}

KXW_MAP(KxObjectTypeDlg, KxDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxObjectTypeDlg::OnLButtonDown)
    .onControl(kxm::CBN_SELENDOK, KxObjectTypeDlg::kLayer, &KxObjectTypeDlg::OnSelectLayer)
    .onControl(kxm::BN_CLICKED, KxObjectTypeDlg::kAttributes, &KxObjectTypeDlg::OnAttributes)
    .onControl(kxm::CBN_SELENDOK, KxObjectTypeDlg::kColour, &KxObjectTypeDlg::OnSelectColour)
    .onControl(kxm::EN_CHANGE, KxObjectTypeDlg::kCode, &KxObjectTypeDlg::OnChangeCode)
    .onControl(kxm::EN_CHANGE, KxObjectTypeDlg::kMeaning, &KxObjectTypeDlg::OnChangeMeaning)
    .onControl(kxm::CBN_EDITCHANGE, KxObjectTypeDlg::kLayer, &KxObjectTypeDlg::OnEditLayer)
    .onControl(kxm::EN_CHANGE, KxObjectTypeDlg::kShortText, &KxObjectTypeDlg::OnChangeValue)
    .onControl(kxm::EN_CHANGE, KxObjectTypeDlg::kSymbolSize, &KxObjectTypeDlg::OnChangeValue)
    .onControl(kxm::EN_CHANGE, KxObjectTypeDlg::kSymbolRotation, &KxObjectTypeDlg::OnChangeValue)
    .onControl(kxm::EN_CHANGE, KxObjectTypeDlg::kPatternFactor, &KxObjectTypeDlg::OnChangeValue)
    .onControl(kxm::EN_CHANGE, KxObjectTypeDlg::kPatternRotation, &KxObjectTypeDlg::OnChangeValue)
    .onControl(kxm::CBN_SELENDOK, KxObjectTypeDlg::kSymbol, &KxObjectTypeDlg::OnSelectionChanged)
    .onControl(kxm::CBN_SELENDOK, KxObjectTypeDlg::kLineType, &KxObjectTypeDlg::OnSelectionChanged)
    .onControl(kxm::CBN_SELENDOK, KxObjectTypeDlg::kPattern, &KxObjectTypeDlg::OnSelectionChanged)
    .onControl(kxm::CBN_SELENDOK, KxObjectTypeDlg::kWeight, &KxObjectTypeDlg::OnSelectionChanged)
    .onControl(kxm::BN_CLICKED, KxObjectTypeDlg::kSpline, &KxObjectTypeDlg::OnSelectionChanged);

KxObjectTypeDlg::KxObjectTypeDlg(unsigned templateId, kxw::Wnd* parent)
    : KxDialog(templateId, parent), m_fields(KxObjectTypes::GetMaxAtt())
{}

KxObjectTypeDlg::~KxObjectTypeDlg() = default;

QString KxObjectTypeDlg::AttributesText(int used)
{
    return kxw::Format(kxw::StringTable::Load(kxobjecttypedlg::kAttributesTextId), used);
}

QString KxObjectTypeDlg::ScopeText(const QString& text, int readable, int writable)
{
    if (!readable) return text;
    return text + (writable ? QStringLiteral(" <->") : QStringLiteral(" <--"));
}

void KxObjectTypeDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kShortText, m_fields.shortText);
    kxw::DDX_Text(dx, kMeaning, m_fields.meaning);
    kxw::DDX_Check(dx, kSpline, m_fields.spline);
    kxw::DDX_Text(dx, kSymbolSize, m_fields.symbolSize);
    kxw::DDX_Text(dx, kSymbolRotation, m_fields.symbolRotation);
    kxw::DDX_Text(dx, kPatternFactor, m_fields.patternFactor);
    kxw::DDX_Text(dx, kPatternRotation, m_fields.patternRotation);
}

bool KxObjectTypeDlg::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SubclassDlgItem(kLayer, &m_boxLayer);
    SubclassDlgItem(kLineType, &m_boxLineType);
    m_boxSymbol.SetRightAlign(1);
    SubclassDlgItem(kSymbol, &m_boxSymbol);
    m_boxPattern.SetRightAlign(1);
    SubclassDlgItem(kPattern, &m_boxPattern);
    m_fields.prefixLength = int(m_fields.meaning.size() - m_fields.code.size());
    m_pEvents = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { Paint(painter); }, true);
    return true;
}

void KxObjectTypeDlg::FillBoxes()
{
    using namespace kxobjecttypedlg;
    Updating([this] {
        FillLayerBox();
        if (auto* colour = GetDlgItemAs<kxw::ComboBox>(kColour)) {
            colour->ResetContent();
            const QString entries = kxw::StringTable::Load(kColourEntriesId);
            colour->AddString(entries.section(u'|', 0, 0));
            colour->AddString(entries.section(u'|', 1, 1));
        }
        if (m_boxLineType.IsWindow()) {
            m_boxLineType.ResetContent();
            m_boxLineType.SetItemData(m_boxLineType.AddString(KxObjectTypeFields::FromLayerName()), 0);
            AddVisible<KxLineType>(m_boxLineType, Service(&KxCoreServices::GetLineTypes));
        }
        if (auto* weights = GetDlgItemAs<kxw::ComboBox>(kWeight)) {
            weights->ResetContent();
            QString labels;
            const int count = KxLayer::GetWeights(labels, true, false);
            for (int i = 0; i < count; ++i)
                weights->SetItemData(weights->AddString(labels.section(u'|', i, i)), i - 1);
        }
        if (m_boxSymbol.IsWindow()) {
            m_boxSymbol.ResetContent();
            AddVisible<KxSymbol>(m_boxSymbol, Service(&KxCoreServices::GetSymbols));
        }
        if (m_boxPattern.IsWindow()) {
            m_boxPattern.ResetContent();
            m_boxPattern.SetItemData(m_boxPattern.AddString(KxObjectTypeFields::NoPatternName()), 0);
            AddVisible<KxPattern>(m_boxPattern, Service(&KxCoreServices::GetPatterns));
        }
    });
}

void KxObjectTypeDlg::FillLayerBox()
{
    if (!m_boxLayer.IsWindow()) return;
    m_boxLayer.ResetContent();
    KxLayers* layers = kxobjecttypedlg::Service(&KxCoreServices::GetLayers);
    if (!layers) return;
    for (KxDataSet* set = layers->GetNextDataSet(1, -1); set; set = layers->GetNextDataSet(0, -1))
        if (const auto* layer = static_cast<const KxLayer*>(set->GetData()))
            m_boxLayer.SetItemData(m_boxLayer.AddString(layer->GetName()), kxobjecttypedlg::DataOf(layer));
}

void KxObjectTypeDlg::SelectBoxes()
{
    using namespace kxobjecttypedlg;
    Updating([this] {
        if (m_boxLayer.IsWindow()) {
            SelectPrefix(m_boxLayer, m_fields.layerName);
            if (m_boxLayer.GetCurSel() < 0) m_boxLayer.SetText(m_fields.layerName);
        }
        if (auto* colour = GetDlgItemAs<kxw::ComboBox>(kColour)) colour->SetCurSel(m_fields.colourByLayer ? 0 : 1);
        if (m_boxLineType.IsWindow()) {
            m_boxLineType.SetCurSel(0);
            SelectPrefix(m_boxLineType, m_fields.lineTypeName);
            if (m_boxLineType.GetCurSel() < 0) m_boxLineType.SetCurSel(0);
        }
        if (auto* weights = GetDlgItemAs<kxw::ComboBox>(kWeight)) weights->SetCurSel(m_fields.weight + 1);
        SelectPrefix(m_boxSymbol, m_fields.symbolName);
        SelectPrefix(m_boxPattern, m_fields.patternName);
    });
}

void KxObjectTypeDlg::ReadBoxes()
{
    if (m_boxLayer.IsWindow()) m_fields.layerName = m_boxLayer.GetText();
    if (auto* colour = GetDlgItemAs<kxw::ComboBox>(kColour)) m_fields.colourByLayer = colour->GetCurSel() == 0 ? 1 : 0;
    if (auto* weights = GetDlgItemAs<kxw::ComboBox>(kWeight); weights && weights->GetCurSel() >= 0)
        m_fields.weight = int(weights->GetItemData(weights->GetCurSel()));
    if (m_boxLineType.IsWindow() && m_boxLineType.GetCurSel() >= 0) m_fields.lineTypeName = m_boxLineType.GetText();
    if (m_boxSymbol.IsWindow() && m_boxSymbol.GetCurSel() >= 0) m_fields.symbolName = m_boxSymbol.GetText();
    if (m_boxPattern.IsWindow() && m_boxPattern.GetCurSel() >= 0) m_fields.patternName = m_boxPattern.GetText();
}

void KxObjectTypeDlg::UpdateAttributeButton()
{
    SetDlgItemText(kAttributes, AttributesText(m_fields.UsedAttributeCount()));
}

// ---- Events -----------------------------------------------------------------------------------------------------

void KxObjectTypeDlg::OnSelectLayer()
{
    if (m_bUpdating) return;
    m_fields.layerChosen = 1;
    if (m_boxLayer.GetCurSel() >= 0) m_fields.layerName = m_boxLayer.GetLBText(m_boxLayer.GetCurSel());
    Invalidate();
    ApplyControls();
}

void KxObjectTypeDlg::OnSelectColour()
{
    if (auto* colour = GetDlgItemAs<kxw::ComboBox>(kColour)) m_fields.colourByLayer = colour->GetCurSel() == 0 ? 1 : 0;
    Invalidate();
    if (!m_bUpdating) ApplyControls();
}

void KxObjectTypeDlg::OnAttributes()
{
    KxObjectAttribsDialog dialog(m_fields.code, m_fields.attNames, m_fields.attTypes, this);
    if (dialog.DoModal() != IDOK) return;
    dialog.GetAttributes(m_fields.attNames, m_fields.attTypes);
    UpdateAttributeButton();
    ApplyControls();
}

void KxObjectTypeDlg::OnChangeCode()
{
    if (m_bUpdating) return;
    m_fields.CodeChanged(GetDlgItemText(kCode));
    Updating([this] {
        SetDlgItemText(kMeaning, m_fields.meaning);
        SetDlgItemText(kShortText, m_fields.shortText);
        if (m_boxLayer.IsWindow() && !m_fields.layerChosen) m_boxLayer.SetText(m_fields.layerName);
    });
    Invalidate();
}

void KxObjectTypeDlg::OnChangeMeaning()
{
    if (m_bUpdating) return;
    m_fields.MeaningTyped(GetDlgItemText(kMeaning));
    if (!m_fields.layerChosen && m_boxLayer.IsWindow()) Updating([this] { m_boxLayer.SetText(m_fields.layerName); });
    ApplyControls();
}

void KxObjectTypeDlg::OnEditLayer()
{
    if (m_bUpdating || !m_boxLayer.IsWindow()) return;
    auto* box = qobject_cast<QComboBox*>(m_boxLayer.GetWidget());
    QLineEdit* edit = box ? box->lineEdit() : nullptr;
    const QString typed = m_boxLayer.GetText();
    int caret = edit ? edit->cursorPosition() : int(typed.size());
    const QString result = m_fields.LayerTyped(typed, &caret);
    if (result != typed) {
        Updating([&] {
            m_boxLayer.SetText(result);
            if (edit) edit->setCursorPosition(caret);
        });
    }
    Invalidate();
    ApplyControls();
}

void KxObjectTypeDlg::OnChangeValue()
{
    if (m_bUpdating) return;
    Updating([this] {
        if (UpdateData(true)) ReadBoxes();
    });
    Invalidate();
    ApplyControls();
}

void KxObjectTypeDlg::OnSelectionChanged()
{
    if (m_bUpdating) return;
    ReadBoxes();
    m_fields.spline = GetCheckOf(kSpline);
    Invalidate();
    ApplyControls();
}

void KxObjectTypeDlg::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    if (m_fields.colourByLayer || !GetRectOf(kColourSample).contains(at)) return;
    KxWinApp* app = KxWinApp::Current();
    std::uint32_t colour = m_fields.colour;
    if (!app || app->QueryColor(&colour, 0, nullptr, this) != 1) return;
    m_fields.colour = colour;
    Invalidate();
    ApplyControls();
}

// ---- Previews ---------------------------------------------------------------------------------------------------

void KxObjectTypeDlg::Paint(QPainter& painter)
{
    using namespace kxobjecttypedlg;
    kxw::TraceLine(QStringLiteral("KxObjTypeDlg::OnPaint() started"));
    KxObjectType preview;
    KxLayers* layers = Service(&KxCoreServices::GetLayers);
    m_fields.WritePreview(preview, layers, KxCoreServices::IsInstalled() ? &KxCoreServices::Get() : nullptr);
    const double cmToPixel = kxw::ScreenInfo::Current().PixelsPerCmX();
    const std::uint32_t background = layers ? layers->GetBkColor() : 0xFFFFFFu;
    const auto draw = [&](int id, int mode) {
        const QRect box = GetRectOf(id);
        if (box.isEmpty()) return;
        painter.save();
        painter.setClipRect(box);
        painter.fillRect(box,
                         QColor(int(background & 0xFF), int((background >> 8) & 0xFF), int((background >> 16) & 0xFF)));
        kxw::DC dc(&painter);
        KxObjectTypes::DrawPreview(&preview, dc, mode == kColourMode ? box.adjusted(5, 3, -5, -3) : box, mode,
                                   cmToPixel, KxCoreServices::Get());
        painter.restore();
    };
    draw(kColourSample, kColourMode);
    draw(kSymbolPreview, kSymbolMode);
    draw(kLineTypeSample, kLineMode);
    draw(kPatternPreview, kPatternMode);
}
