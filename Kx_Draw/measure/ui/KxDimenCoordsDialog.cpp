// KxDimenCoordsDialog: template, settings, point list, preview and commit of the coordinate labelling task.

#include "measure/ui/KxDimenCoordsDialog.h"

#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawResources.h"
#include "elements/KxSymbolElement.h"
#include "engine/KxImportedProperties.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "list/ui/KxListCtrl.h"
#include "measure/KxDimensionText.h"
#include "measure/KxDimensionWriter.h"
#include "measure/KxLabelStyle.h"
#include "measure/ui/KxListWatch.h"
#include "measure/ui/KxSymbolPreview.h"
#include "measure/ui/KxTaskStart.h"
#include "objects/KxLayer.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kxdimencoordsdialog
{
const QString kSection = QStringLiteral("DimenCoorDialog");
/// The property take-over shows text and symbol properties.
constexpr int kImportKind = 102;
/// The view offers symbol elements under the cursor.
constexpr unsigned kWantSymbols = 2;
// Bounds both spin buttons and the clamps after loading, typing and property take-over; keep them
// on this one constant.
constexpr int kMaxDecimals = 6;
// Number of entries in the unit box. The entry index is the stored unit, so valid units run from 0
// to 7.
constexpr int kUnits = 8;
// Tolerance per axis, in world coordinates, for two rows to count as the same point. The cells
// carry four decimals, so rounding shifts a value by at most 0.00005 and stays below it.
constexpr double kSameRow = 1e-4;
/// Take-over rows of a picked text (string 10534) and of a picked symbol (string 10522).
using enum KxLabelStyle::TextKey;
// These share one switch with the text keys in TakeImportedValue, so their values must differ from
// the text keys used there.
constexpr int kSymbolRotationKey = 5;
constexpr int kSymbolSizeKey = 6;
constexpr int kSymbolKey = 7;

// The measures typed by the user stay strings in the members and become numbers here, when a
// label, a symbol or the preview is built.
double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1, nullptr);
}

/// The cell's number; false when it does not read.
bool Cell(const QString& text, double* value)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok;
}
} // namespace kxdimencoordsdialog

// The list and the hint share the same area; the list starts hidden and AddRow swaps the two on
// the first row. Captions take consecutive ids from kFirstLabel so that SetUpBands can add them in
// a loop.
KXW_REGISTER_RESOURCES(KxDimenCoordsDialog)
{
    using namespace kxw::tpl;
    using D = KxDimenCoordsDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The column order is fixed by code: AddRow joins name, east, north and height in this order,
    // and RowAt reads columns 1 to 3 back as numbers.
    r.AddString(module, int(D::kColumnTitles), QStringLiteral("Punktname  |Rechtswert  |Hochwert    |Höhe   "));
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Koordinaten bemaßen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(300, 270)
                            .style(kxw::ws::ThickFrame)
                            .label(D::kList, u"", Hidden)
                            .at(7, 7, 286, 90)
                            .label(D::kHint, u"Bitte klicken Sie auf den ersten Punkt.")
                            .at(7, 40, 286, 8)
                            .check(D::kPosition, u"Lage")
                            .at(7, 105, 40, 10)
                            .label(D::kFirstLabel + 0, u"Stellen")
                            .at(50, 106, 30, 8)
                            .edit(D::kDecimals)
                            .at(82, 104, 24, 12)
                            .spin(D::kDecimalsSpin)
                            .at(106, 104, 10, 12)
                            .check(D::kHeight, u"Höhe")
                            .at(7, 121, 40, 10)
                            .label(D::kFirstLabel + 1, u"Stellen")
                            .at(50, 122, 30, 8)
                            .edit(D::kHeightDecimals)
                            .at(82, 120, 24, 12)
                            .spin(D::kHeightDecimalsSpin)
                            .at(106, 120, 10, 12)
                            .label(D::kFirstLabel + 2, u"&Einheit")
                            .at(130, 106, 40, 8)
                            .dropList(D::kUnitBox)
                            .at(172, 104, 70, 120)
                            .label(D::kFirstLabel + 3, u"&Texthöhe (mm)")
                            .at(130, 122, 60, 8)
                            .edit(D::kTextHeight)
                            .at(192, 120, 40, 12)
                            .label(D::kFirstLabel + 4, u"&Relative Position (mm)")
                            .at(7, 139, 80, 8)
                            .edit(D::kDeltaX)
                            .at(90, 137, 36, 12)
                            .edit(D::kDeltaY)
                            .at(130, 137, 36, 12)
                            .label(D::kFirstLabel + 5, u"Symbol")
                            .at(7, 155, 40, 8)
                            .dropList(D::kSymbolBox)
                            .at(50, 153, 80, 120)
                            .picture(D::kSymbolPreview, kxw::ws::SsBlackFrame)
                            .at(136, 151, 24, 24)
                            .label(D::kFirstLabel + 6, u"Größe (mm)")
                            .at(7, 171, 40, 8)
                            .edit(D::kSymbolSize)
                            .at(50, 169, 36, 12)
                            .label(D::kFirstLabel + 7, u"Drehung (°)")
                            .at(90, 171, 40, 8)
                            .edit(D::kSymbolRotation)
                            .at(132, 169, 36, 12)
                            .check(D::kTransparent, u"Te&xthintergrund transparent")
                            .at(7, 187, 120, 10)
                            .label(D::kFirstLabel + 8, u"&Layer")
                            .at(7, 203, 40, 8)
                            .dropList(KxDrawDialog::kLayerBox)
                            .at(50, 201, 110, 100)
                            .label(D::kLayerBar, u"Bar", Hidden)
                            .at(164, 201, 40, 12)
                            .button(KxDrawDialog::kPenButton, u"Stift...")
                            .at(7, 219, 40, 14)
                            .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                            .at(50, 219, 110, 14)
                            .button(KxDrawDialog::kFontButton, u"&Schrift...")
                            .at(7, 237, 40, 14)
                            .label(KxDrawDialog::kFontText, u"")
                            .at(50, 239, 110, 8)
                            .defButton(IDOK, u"OK")
                            .at(180, 249, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(240, 249, 50, 14));
}

// Nearly every setting ends in OnOptionsChanged, which reads all controls at once. Both it and
// OnPartsChanged return while m_bReady is false, so that fields filled by the program do not start
// a read in between.
KXW_MAP(KxDimenCoordsDialog, KxDrawDialog)
    .onCommand(KxDimenCoordsDialog::kPosition, &KxDimenCoordsDialog::OnPartsChanged)
    .onCommand(KxDimenCoordsDialog::kHeight, &KxDimenCoordsDialog::OnPartsChanged)
    .onControl(kxm::EN_CHANGE, KxDimenCoordsDialog::kTextHeight, &KxDimenCoordsDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxDimenCoordsDialog::kDecimals, &KxDimenCoordsDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxDimenCoordsDialog::kHeightDecimals, &KxDimenCoordsDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxDimenCoordsDialog::kSymbolSize, &KxDimenCoordsDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxDimenCoordsDialog::kSymbolRotation, &KxDimenCoordsDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxDimenCoordsDialog::kDeltaX, &KxDimenCoordsDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxDimenCoordsDialog::kDeltaY, &KxDimenCoordsDialog::OnOptionsChanged)
    .onControl(kxm::BN_CLICKED, KxDimenCoordsDialog::kTransparent, &KxDimenCoordsDialog::OnOptionsChanged)
    .onControl(kxm::CBN_SELCHANGE, KxDimenCoordsDialog::kUnitBox, &KxDimenCoordsDialog::OnOptionsChanged)
    .onControl(kxm::CBN_SELCHANGE, KxDimenCoordsDialog::kSymbolBox, &KxDimenCoordsDialog::OnOptionsChanged)
    .onControl(kxm::CBN_DROPDOWN, KxDimenCoordsDialog::kSymbolBox, &KxDimenCoordsDialog::OnSymbolListOpened)
    .onControl(kxm::CBN_CLOSEUP, KxDimenCoordsDialog::kSymbolBox, &KxDimenCoordsDialog::OnSymbolListClosed)
    .onTimer(&KxDimenCoordsDialog::OnTimer)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxDimenCoordsDialog::OnLayerChanged)
    .onCommand(KxDrawDialog::kPenButton, &KxDimenCoordsDialog::OnPen)
    .onCommand(KxDrawDialog::kFontButton, &KxDimenCoordsDialog::OnFont);

std::unique_ptr<KxDimenCoordsDialog> KxDimenCoordsDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet,
                                                                KxFeedback& feedback)
{
    if (!sheet) return nullptr;
    tagDRAWDESC* symbol = nullptr;
    // The search stops at the first selected symbol. Finding none is no obstacle: the task then
    // starts with an empty list and waits for clicks.
    for (std::int64_t i = 0; !symbol && i < sheet->GetSelectedCount(nullptr, 0, 0); ++i)
        if (sheet->GetSelectedElement(i)->nType == kDrawSymbol) symbol = sheet->GetSelectedElement(i);
    return KxTaskStart::Make<KxDimenCoordsDialog>(feedback, view, sheet, symbol);
}

KxDimenCoordsDialog::KxDimenCoordsDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* symbol)
    : KxDrawDialog(kTemplateId, view), m_pStartSymbol(symbol)
{
    using namespace kxdimencoordsdialog;
    SetSheet(sheet);
    m_bOfferOrig = symbol ? 1 : 0;
    m_nWanted = kWantSymbols;
    m_nImportKind = kImportKind;
    // The entries are tied to their members first; the call with kSection further down then reads
    // them. Anything that corrects a loaded value has to come after that call.
    KxDialog::LoadINI(QStringLiteral("DRAWXY"), &m_bPosition);
    KxDialog::LoadINI(QStringLiteral("DRAWH"), &m_bHeight);
    KxDialog::LoadINI(QStringLiteral("DECIMAL"), &m_nDecimals);
    KxDialog::LoadINI(QStringLiteral("HDECIMAL"), &m_nHeightDecimals);
    KxDialog::LoadINI(QStringLiteral("METER"), &m_nUnit);
    KxDialog::LoadINI(QStringLiteral("TEXTSIZE"), &m_strTextHeight);
    KxDialog::LoadINI(QStringLiteral("DELTAX"), &m_strDeltaX);
    KxDialog::LoadINI(QStringLiteral("DELTAY"), &m_strDeltaY);
    KxDialog::LoadINI(QStringLiteral("SYMBOL"), &m_strSymbol);
    KxDialog::LoadINI(QStringLiteral("SYMBSIZE"), &m_strSymbolSize);
    KxDialog::LoadINI(QStringLiteral("SYMBROT"), &m_strSymbolRotation);
    KxDialog::LoadINI(QStringLiteral("TRANSPAR"), &m_bTransparent);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    KxDialog::LoadINI(QStringLiteral("COLWIDTHS"), &m_strColumnWidths);
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, kSection);
    // Stored values may be out of range: 9 decimals become 6, -1 becomes 0. The unit is used as an
    // index into the unit box, so it needs the same care.
    m_nDecimals = std::clamp(m_nDecimals, 0, kMaxDecimals);
    m_nHeightDecimals = std::clamp(m_nHeightDecimals, 0, kMaxDecimals);
    m_nUnit = std::clamp(m_nUnit, 0, kUnits - 1);
    // At least one of position and height must be labelled; OnPartsChanged keeps the same rule
    // while the dialog is open.
    if (!m_bPosition && !m_bHeight) m_bPosition = 1;
    // The window comes last, because OnInitDialog fills the controls from the settings loaded
    // above.
    Create(kTemplateId, view);
}

KxDimenCoordsDialog::~KxDimenCoordsDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
    // The point snap goes back to what it was before the task.
    if (KxDrawData* data = GetData()) data->SetSnapMode(m_nSnapMode);
}

bool KxDimenCoordsDialog::OnInitDialog()
{
    const QSize initial = GetDialogSizeForSave();
    // Without a stored size the size of the template is used, taken before anything resizes the
    // dialog.
    if (m_nWidth <= 0 || m_nHeight <= 0) m_nWidth = initial.width(), m_nHeight = initial.height();
    SetUpBands();
    KxDrawDialog::OnInitDialog();
    // Clicks snap onto points while the task runs.
    if (KxDrawData* data = GetData()) data->SetSnapMode(1);
    RestoreSize();
    for (int id : {kDecimalsSpin, kHeightDecimalsSpin})
        if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(id)))
            spin->SetRange(0, kxdimencoordsdialog::kMaxDecimals);
    // The boxes are filled before UpdateData(false), which selects the unit by index and needs the
    // entries to be there.
    FillUnitBox();
    FillSymbolBox();
    // The list has to exist before AddSymbolRows, since AddRow drops its row silently when there
    // is no list.
    CreateList();
    if (m_pStartSymbol) AddSymbolRows();
    FillLayerBox(kLayerBox, 1);
    SubSelect(kDrawSymbol);
    SetLayerFromSelected();
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    UpdateData(false);
    EnableParts();
    // The symbol preview is not painted by its own control: the filter calls back with a painter
    // for the dialog, and PaintSymbolPreview works out where the box lies.
    m_pPainter = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { PaintSymbolPreview(painter); }, false);
    // Set once all controls hold their values. Before this the change handlers do nothing and Draw
    // shows no rows, so InitDraw has to follow it.
    m_bReady = true;
    InitDraw(0);
    return true;
}

void KxDimenCoordsDialog::SetUpBands()
{
    // The list grows with the dialog; the rows of controls below it keep their height and move with its bottom.
    m_nListBand = AddResizingBand(2);
    // The mode 2 makes the list grow with the band; the hint in the same band keeps its size.
    AddResizingCtrl(m_nListBand, kList, 2);
    AddResizingCtrl(m_nListBand, kHint, 0);
    const int below = AddResizingBand(0);
    // A control added to the template must be listed here too, or it will not move with the rows
    // below the list.
    std::vector<unsigned> ids = {kPosition,           kDecimals,      kDecimalsSpin, kHeight,           kHeightDecimals,
                                 kHeightDecimalsSpin, kUnitBox,       kTextHeight,   kDeltaX,           kDeltaY,
                                 kSymbolBox,          kSymbolPreview, kSymbolSize,   kSymbolRotation,   kTransparent,
                                 kLayerBox,           kLayerBar,      kPenButton,    kAttributeDisplay, kFontButton,
                                 kFontText,           IDOK,           IDCANCEL};
    for (int label = 0; label < kLabels; ++label)
        ids.push_back(unsigned(kFirstLabel + label));
    for (const unsigned id : ids)
        AddResizingCtrl(below, id, 0);
}

void KxDimenCoordsDialog::RestoreSize()
{
    // Never smaller than the least size, nor than what shows every control of the template.
    const QSize least = MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size().expandedTo(GetDialogSizeForSave());
    // The minimum applies to the whole widget, while the least size is measured like the saved
    // size, so the difference between the two is added. With a least width of 600, a widget 616
    // wide and a saved width of 600, the minimum is 616.
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(least + widget->size() - GetDialogSizeForSave());
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
}

void KxDimenCoordsDialog::OnSymbolListOpened()
{
    // While the list is open, OnTimer compares its text with m_strSymbol, so that preview and
    // drawing can follow the entry before the list is closed.
    KxListWatch::Start(*this);
}

void KxDimenCoordsDialog::OnSymbolListClosed()
{
    KxListWatch::Stop(*this);
    // Reads the final choice once more, as it may have changed after the last timer tick.
    OnOptionsChanged();
}

void KxDimenCoordsDialog::OnTimer(unsigned id)
{
    // The comparison keeps ticks without a change from rebuilding the labels. OnOptionsChanged
    // takes the selected name over into m_strSymbol, which settles the difference.
    if (id == kSymbolListTimer && KxListWatch::TextDiffers(GetDlgItemAs<kxw::ComboBox>(kSymbolBox), m_strSymbol))
        OnOptionsChanged();
}

void KxDimenCoordsDialog::PaintSymbolPreview(QPainter& painter)
{
    const kxw::Wnd* box = GetDlgItem(kSymbolPreview);
    if (!box || !box->IsWindowVisible()) return;
    // The painter works in the coordinates of the dialog, so the screen rectangle of the box is
    // converted. Rotation and pen colour follow the current settings; the size does not enter the
    // preview.
    KxSymbolPreview::Paint(painter, ScreenToClient(box->GetWindowRect()), m_pSheet, CurrentSymbol(),
                           kxdimencoordsdialog::Number(m_strSymbolRotation),
                           KxLayer::GetRgbColor(m_nPen, GetLayerColor()));
}

void KxDimenCoordsDialog::RedrawSymbolPreview()
{
    // The whole dialog is invalidated, since the preview is painted by the filter of the dialog
    // and not by the box.
    if (GetDlgItem(kSymbolPreview)) Invalidate(false);
}

void KxDimenCoordsDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxdimencoordsdialog;
    switch (key) {
    case kTextHeightKey:
        // Measures go into the string members behind the edit fields, with three decimals: 2.5
        // becomes "2.500".
        m_strTextHeight = QString::asprintf("%.3f", source.m_dSrcTextHeight);
        break;
    case kTransparentKey:
        m_bTransparent = source.m_bSrcTransparent ? 1 : 0;
        break;
    case kDecimalsKey:
        // The source has a single number of decimals, which serves for position and height alike.
        m_nDecimals = m_nHeightDecimals = std::clamp(source.m_nSrcDecimals, 0, kMaxDecimals);
        break;
    case kSymbolRotationKey:
        m_strSymbolRotation = QString::asprintf("%.3f", source.m_dSrcSymbolAngle);
        break;
    case kSymbolSizeKey:
        m_strSymbolSize = QString::asprintf("%.3f", source.m_dSrcSymbolSize);
        break;
    case kSymbolKey:
        // A source without a symbol leaves the current one in place and needs no refresh.
        if (!source.m_pSrcSymbol) return;
        m_strSymbol = KxDrawResources::SymbolName(source.m_pSrcSymbol);
        // The box must be moved as well, because OnOptionsChanged reads the name back from it. A
        // name the box does not hold gives -1, which max turns into the first entry.
        if (auto* box = GetDlgItemAs<kxw::ComboBox>(kSymbolBox))
            box->SetCurSel(std::max(0, box->FindStringExact(-1, m_strSymbol)));
        break;
    default:
        // The remaining keys are offered to the font settings; a key that is not taken there ends
        // the call without a refresh.
        if (!KxLabelStyle::TakeFont(key, source, m_nFont, m_dSlant, m_dWidthFactor)) return;
    }
    // Before the dialog is ready the members alone are enough; OnInitDialog writes them to the
    // controls later.
    if (!m_bReady) return;
    // Held back while the fields are written: a change message from the first field would
    // otherwise read the old contents of the others over the values just taken.
    m_bReady = false;
    UpdateData(false);
    m_bReady = true;
    OnOptionsChanged();
}

void KxDimenCoordsDialog::CreateList()
{
    m_pList = std::make_unique<KxListCtrl>();
    // Without the list the task still runs: GetRowCount gives 0, AddRow does nothing and OK writes
    // nothing.
    if (!m_pList->Create(kList, this, nullptr)) {
        m_pList.reset();
        return;
    }
    // The template holds a mere placeholder under this id; the band now has to resize the real
    // list instead.
    SetResizingCtrl(m_nListBand, kList, m_pList.get());
    m_pList->SetTitle(kColumnTitles, m_dFactor);
    m_pList->SetColumnWidths(m_strColumnWidths);
    m_pList->ShowWindow(kxm::SW_HIDE);
}

void KxDimenCoordsDialog::FillUnitBox()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kUnitBox);
    if (!box) return;
    // The entries are added in unit order, so the index in the box is the unit itself.
    for (int unit = 0; unit < kxdimencoordsdialog::kUnits; ++unit)
        box->AddString(DimensionTextPart(KxDimensionTextIds::kLengthUnits, unit));
    box->SetCurSel(m_nUnit);
}

void KxDimenCoordsDialog::FillSymbolBox()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kSymbolBox);
    KxSymbols* table = m_pSheet ? m_pSheet->GetSymbols() : nullptr;
    if (!box || !table) return;
    // If the stored symbol is not in the table, the first entry is selected, and the next read of
    // the controls makes its name the current one.
    int selected = 0;
    for (const auto& entry : table->GetDataSets()) {
        const auto* symbol = static_cast<const KxSymbol*>(entry.second.GetData());
        // Symbols are later looked up by name, so a name that occurs twice is listed once.
        if (!symbol || box->FindStringExact(-1, symbol->GetName()) >= 0) continue;
        const int item = box->AddString(symbol->GetName());
        if (symbol->GetName().compare(m_strSymbol, Qt::CaseInsensitive) == 0) selected = item;
    }
    box->SetCurSel(selected);
}

KxFeedback& KxDimenCoordsDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

void KxDimenCoordsDialog::AddRow(const QString& name, double east, double north, double height, tagDRAWDESC* key)
{
    if (!m_pList) return;
    const QChar bar = m_pList->GetSeparator();
    // The text of the row is the data: RowAt reads the coordinates back from these cells. An east
    // value of 1234.56789 is therefore labelled as 1234.5679 when the point is not an existing
    // symbol.
    const QString text = QStringList{name, QString::asprintf("%.4f", east), QString::asprintf("%.4f", north),
                                     QString::asprintf("%.4f", height)}
                             .join(bar);
    // The key is the address of the sheet element behind the row, 0 for a free point. The row does
    // not own the element; RowAt turns the number back into the pointer.
    const int row = m_pList->InsertItem(m_pList->GetItemCount(), text, std::uint64_t(std::uintptr_t(key)), 0);
    m_pList->SetCurSel(row);
    // The first row replaces the hint by the list.
    if (m_pList->GetItemCount() == 1) {
        m_pList->ShowWindow(kxm::SW_SHOW);
        if (kxw::Wnd* hint = GetDlgItem(kHint)) hint->ShowWindow(kxm::SW_HIDE);
    }
}

void KxDimenCoordsDialog::AddSymbolRows()
{
    bool first = true;
    for (std::int64_t i = 0; i < m_pSheet->GetSelectedCount(nullptr, 0, 0); ++i) {
        tagDRAWDESC* e = m_pSheet->GetSelectedElement(i);
        if (e->nType != kDrawSymbol) continue;
        // Colour and weight can come from the original, but one task has one set of attributes, so
        // the first symbol supplies them.
        if (first && (m_bColorFromOrig || m_bWeightFromOrig)) GetAttributesOf(e);
        first = false;
        const KxSymbolElement::Values values = KxSymbolElement::ValuesOf(e);
        // Symbols hold plan coordinates while the rows show world coordinates; CreatePointSymbol
        // goes the other way.
        const KxPoint world = m_pSheet->PlanToUtm(values.x, values.y);
        // The point name is the first part of the symbol's text: "101|7.25" gives the row name
        // "101".
        AddRow(KxSymbolElement::TextOf(e).section(QLatin1Char('|'), 0, 0), world.x, world.y, values.z, e);
    }
}

int KxDimenCoordsDialog::GetRowCount() const
{
    return m_pList ? m_pList->GetItemCount() : 0;
}

// Needs the list and a valid row; the callers loop up to GetRowCount, which is 0 without a list. A
// cell that does not read counts as 0.
KxDimenCoordsDialog::Row KxDimenCoordsDialog::RowAt(int row) const
{
    Row r;
    r.key = reinterpret_cast<tagDRAWDESC*>(std::uintptr_t(m_pList->GetKey(row)));
    kxdimencoordsdialog::Cell(m_pList->GetItemText(row, 1), &r.east);
    kxdimencoordsdialog::Cell(m_pList->GetItemText(row, 2), &r.north);
    kxdimencoordsdialog::Cell(m_pList->GetItemText(row, 3), &r.height);
    return r;
}

int KxDimenCoordsDialog::FindRow(double east, double north) const
{
    // Height is not compared, so two points above each other are one row. East 100.0000 and
    // 100.00005 match; 100.0000 and 100.0002 do not. The first match is returned.
    for (int row = 0; row < GetRowCount(); ++row) {
        const Row r = RowAt(row);
        if (std::abs(r.east - east) <= kxdimencoordsdialog::kSameRow &&
            std::abs(r.north - north) <= kxdimencoordsdialog::kSameRow)
            return row;
    }
    return -1;
}

void KxDimenCoordsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    // The handlers are shut off during the exchange and the former state is put back, not simply
    // true, as this also runs from OnInitDialog and TakeImportedValue while the flag is still
    // false.
    const bool ready = m_bReady;
    m_bReady = false;
    kxw::DDX_Check(dx, kPosition, m_bPosition);
    kxw::DDX_Check(dx, kHeight, m_bHeight);
    kxw::DDX_Text(dx, kDecimals, m_nDecimals);
    kxw::DDX_Text(dx, kHeightDecimals, m_nHeightDecimals);
    kxw::DDX_CBIndex(dx, kUnitBox, m_nUnit);
    kxw::DDX_Text(dx, kTextHeight, m_strTextHeight);
    kxw::DDX_Text(dx, kDeltaX, m_strDeltaX);
    kxw::DDX_Text(dx, kDeltaY, m_strDeltaY);
    kxw::DDX_Text(dx, kSymbolSize, m_strSymbolSize);
    kxw::DDX_Text(dx, kSymbolRotation, m_strSymbolRotation);
    kxw::DDX_Check(dx, kTransparent, m_bTransparent);
    m_bReady = ready;
    // The rest corrects and completes what was read, so it does not apply when the controls were
    // written.
    if (!dx.m_bSaveAndValidate) return;
    // Only the member is limited: with 9 typed, labels get 6 decimals while the field still shows
    // 9.
    m_nDecimals = std::clamp(m_nDecimals, 0, kxdimencoordsdialog::kMaxDecimals);
    m_nHeightDecimals = std::clamp(m_nHeightDecimals, 0, kxdimencoordsdialog::kMaxDecimals);
    // The symbol is kept by name, not by index. Without a selection the last name stays.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kSymbolBox); box && box->GetCurSel() >= 0)
        m_strSymbol = box->GetLBText(box->GetCurSel());
}

void KxDimenCoordsDialog::EnableParts()
{
    for (int id : {kDecimals, kDecimalsSpin})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(m_bPosition != 0);
    for (int id : {kHeightDecimals, kHeightDecimalsSpin})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(m_bHeight != 0);
}

void KxDimenCoordsDialog::OnPartsChanged()
{
    if (!m_bReady) return;
    m_bPosition = IsDlgButtonChecked(kPosition) ? 1 : 0;
    m_bHeight = IsDlgButtonChecked(kHeight) ? 1 : 0;
    // Clearing the last ticked box turns position back on. With position alone ticked, clearing it
    // has no effect; clearing height alone switches over to position.
    if (!m_bPosition && !m_bHeight) {
        m_bPosition = 1;
        CheckDlgButton(kPosition, 1);
    }
    EnableParts();
    OnOptionsChanged();
}

void KxDimenCoordsDialog::OnOptionsChanged()
{
    // If the controls cannot be read, preview and drawing stay as they are.
    if (!m_bReady || !UpdateData(true)) return;
    RedrawSymbolPreview();
    NotifyChanged(0, nullptr);
}

KxSymbol* KxDimenCoordsDialog::CurrentSymbol() const
{
    // The symbol is looked up anew on each call, so no pointer into the table is kept. The result
    // is null without a sheet or table.
    KxSymbols* symbols = m_pSheet ? m_pSheet->GetSymbols() : nullptr;
    return symbols ? symbols->GetSymbol(m_strSymbol, 0) : nullptr;
}

KxCoordinateLabel::Options KxDimenCoordsDialog::LabelOptions() const
{
    using kxdimencoordsdialog::Number;
    // Taken from the members, not from the controls; callers that need the latest input run
    // UpdateData(true) first. The offsets are in millimetres.
    KxCoordinateLabel::Options options;
    options.position = m_bPosition;
    options.height = m_bHeight;
    options.decimals = m_nDecimals;
    options.heightDecimals = m_nHeightDecimals;
    options.unit = m_nUnit;
    options.deltaXMm = Number(m_strDeltaX);
    options.deltaYMm = Number(m_strDeltaY);
    return options;
}

KxDimensionLabel::Style KxDimenCoordsDialog::LabelStyle() const
{
    const double height = kxdimencoordsdialog::Number(m_strTextHeight);
    return KxLabelStyle::Make(m_pSheet, {m_nFont, m_dSlant, m_dWidthFactor}, height, m_bTransparent, m_pLayer, m_nPen);
}

tagDRAWDESC* KxDimenCoordsDialog::CreatePointSymbol(const Row& row) const
{
    KxSymbolElement::Values values;
    // The row holds world coordinates, the element needs plan coordinates.
    const KxPoint plan = m_pSheet->UtmToPlan(row.east, row.north);
    values.x = plan.x;
    values.y = plan.y;
    values.z = row.height;
    values.sizeMm = kxdimencoordsdialog::Number(m_strSymbolSize);
    values.rotation = kxdimencoordsdialog::Number(m_strSymbolRotation);
    values.symbol = CurrentSymbol();
    // Builds a new element that does not belong to the sheet yet; whoever called BuildElements has
    // to free it or hand it on.
    return KxSymbolElement::Build(nullptr, values, nullptr);
}

void KxDimenCoordsDialog::BuildRow(const Row& row, tagDRAWDESC** symbol, tagDRAWDESC** label)
{
    *symbol = nullptr;
    // A row made from a symbol reuses that symbol as its point. The symbol result then stays null,
    // so that OK does not put a second symbol on top of it.
    const bool keyIsSymbol = row.key && row.key->nType == kDrawSymbol;
    const tagDRAWDESC* point = keyIsSymbol ? row.key : nullptr;
    if (!point) {
        *symbol = CreatePointSymbol(row);
        if (*symbol) {
            SetAttributesTo(*symbol, nullptr);
            // With the layer setting "various", the new symbol goes to the layer of the element
            // the point was picked on.
            if (row.key && IsVariousLayer()) (*symbol)->pLayer = row.key->pLayer;
        }
        point = *symbol;
    }
    *label = nullptr;
    // Without a point symbol there is nothing to attach the label to, so the row yields no
    // elements.
    if (!point) return;
    // The label stands 0.7 symbol sizes right of the point; the record holds the size in plan centimetres.
    const KxSymbolElement::Values values = KxSymbolElement::ValuesOf(point);
    // The factor 0.1 turns millimetres into centimetres: a symbol of 4 mm moves the label 0.7 * 4
    // * 0.1 = 0.28 to the right.
    const double baseX = values.x + 0.7 * values.sizeMm * 0.1;
    // For an existing symbol the height comes from the element, not from the cell rounded to four
    // decimals.
    const double z = keyIsSymbol ? values.z : row.height;
    *label = KxCoordinateLabel::Make(*m_pSheet, LabelOptions(), LabelStyle(), baseX, values.y, values.x, values.y, z);
    if (!*label) return;
    SetAttributesTo(*label, nullptr);
    // A free point has no original to follow, so its label keeps the pen and layer of the task.
    if (!row.key) return;
    (*label)->dwPen = GetPen(row.key->dwPen);
    if (IsVariousLayer()) (*label)->pLayer = row.key->pLayer;
}

// Builds everything afresh from the rows and current settings, so a changed setting affects all
// rows at once. The elements are new and pass to the caller: Draw frees them, OnOK gives them to
// the writer.
std::vector<tagDRAWDESC*> KxDimenCoordsDialog::BuildElements()
{
    std::vector<tagDRAWDESC*> elements;
    if (!m_pSheet) return elements;
    for (int i = 0; i < GetRowCount(); ++i) {
        tagDRAWDESC* symbol = nullptr;
        tagDRAWDESC* label = nullptr;
        BuildRow(RowAt(i), &symbol, &label);
        // The symbol goes before its label; either may be null.
        for (tagDRAWDESC* e : {symbol, label})
            if (e) elements.push_back(e);
    }
    return elements;
}

void KxDimenCoordsDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                      tagDRAWDESC* element)
{
    // While the property take-over is open, clicks pick its source and must not add points.
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    // Reading the controls first makes sure that the new row is drawn with what was typed last.
    if (flags != 1 || !m_pSheet || !UpdateData(true)) return;
    tagDRAWDESC* symbol = element && element->nType == kDrawSymbol ? element : nullptr;
    // The height handed over counts only together with a point name; a plain click gets 0.
    double height = name ? z : 0.0;
    // On a symbol its own position and height replace those of the click, so the row lies exactly
    // on it.
    if (symbol) {
        const KxSymbolElement::Values values = KxSymbolElement::ValuesOf(symbol);
        x = values.x;
        y = values.y;
        height = values.z;
    }
    const KxPoint world = m_pSheet->PlanToUtm(x, y);
    // A point already listed is selected instead of being labelled twice. A row found here also
    // proves that the list exists.
    if (const int row = FindRow(world.x, world.y); row >= 0) {
        m_pList->SetCurSel(row);
        return;
    }
    // Away from a symbol, an element found at the point becomes the key. It lends its pen and
    // layer to the label in BuildRow; the position stays that of the click.
    tagDRAWDESC* key =
        symbol ? symbol
               : m_pSheet->IdentifyElement(x, y, kxdimencoordsdialog::kSameRow, nullptr, 0, 1.0, nullptr, 0, 0);
    if (key) m_bOfferOrig = 1;
    AddRow(name ? *name : QString(), world.x, world.y, height, key);
    NotifyChanged(0, nullptr);
}

void KxDimenCoordsDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                               const QRegion* clip)
{
    // Before the dialog is ready, settings and rows may be incomplete, so only the base class
    // draws.
    if (dc && m_bReady) {
        std::vector<tagDRAWDESC*> elements = BuildElements();
        for (tagDRAWDESC* e : elements) {
            DrawElement(e, dc, view, origin, colour, clip);
            // The preview elements live for one pass; without this, each repaint would leak a full
            // set.
            KxDrawBase::FreeElement(e);
        }
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

void KxDimenCoordsDialog::SaveState()
{
    if (m_pList) {
        // Factor and widths are taken from the list before SaveINI, so that changes made by the
        // user are stored.
        m_dFactor = m_pList->GetFactor();
        m_strColumnWidths = m_pList->GetColumnWidths();
        m_pList->DeleteAllItems();
    }
    m_nPen = GetPen(m_nPen);
    // The size can be read only while the window exists, so SaveState has to run before the base
    // class closes the dialog.
    const QRect window = GetClientRect();
    m_nWidth = window.width();
    m_nHeight = window.height();
    SaveINI(1);
}

void KxDimenCoordsDialog::OnOK()
{
    // With the layer off, unreadable input or an empty list, the dialog stays open and nothing is
    // written. Input is read before the elements are built from it.
    if (!CheckLayerIsOn() || !UpdateData(true) || GetRowCount() == 0) return;
    std::vector<tagDRAWDESC*> elements = BuildElements();
    // Labels and symbols go in as one undo group; the group-size question reaches the feedback.
    if (KxDimensionWriter::Write(*m_pSheet, elements, 0, Feedback()) == 0) return;
    // Reached only after a successful write; a result of 0 leaves the dialog open with its rows.
    // SaveState empties the list, so it must not run before BuildElements.
    EndTask();
    SaveState();
    KxDrawDialog::OnOK();
}

void KxDimenCoordsDialog::OnCancel()
{
    // Cancelling writes nothing to the sheet but still stores settings, column widths and window
    // size.
    EndTask();
    SaveState();
    KxDrawDialog::OnCancel();
}
