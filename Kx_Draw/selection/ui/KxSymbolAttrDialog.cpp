// KxSymbolAttrDialog: template, settings, parameter list, preview and commit of the symbol attribute labels.

#include "selection/ui/KxSymbolAttrDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "selection/ui/KxAttrParList.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace kxsymbolattrdialog
{
using D = KxSymbolAttrDialog;
using L = KxSymbolAttrLabels;
/// The smallest window (dialog units).
constexpr int kMinWidth = 270;
constexpr int kMinHeight = 168;
constexpr double kDefaultFactor = 1.55;
/// The list row of the height item in the default order.
constexpr int kHeightRow = 3;
constexpr int kColourColumn = 4;

QString Part(unsigned stringId, int index)
{
    return kxw::LoadString(stringId).section(QLatin1Char('|'), index, index);
}
} // namespace kxsymbolattrdialog

KXW_REGISTER_RESOURCES(KxSymbolAttrDialog)
{
    using namespace kxw::tpl;
    using D = KxSymbolAttrDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(D::kSymbolCountText), QStringLiteral("%Id Symbole im aktuellen Plan"));
    r.AddString(module, int(D::kColumnTitles),
                QStringLiteral("Textelement         |NK  |TG    |ST  |Farbe |Layer       "));
    r.AddString(module, int(D::kColumnPrompts),
                QStringLiteral("|Nachkommstellen|Textgröße (mm)|Schriftart (0-9)|Farbe|Layername"));
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Symbolattribute beschriften")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(300, 236)
                            .style(kxw::ws::ThickFrame)
                            .label(D::kSymbolCount, u"")
                            .at(7, 7, 286, 8)
                            .label(KxDrawMultiDialog::kPlanList, u"Plans")
                            .at(7, 19, 90, 110)
                            .label(D::kParamList, u"List")
                            .at(102, 19, 191, 110)
                            .label(D::kOffsetLabel, u"&Relative Position (mm)")
                            .at(7, 135, 90, 8)
                            .edit(D::kOffsetX)
                            .at(102, 133, 40, 12)
                            .edit(D::kOffsetY)
                            .at(147, 133, 40, 12)
                            .check(D::kCentre, u"&Bezugspunkt ist Symbolmittelpunkt")
                            .at(7, 149, 200, 10)
                            .check(D::kHeightsNotZero, u"Nur &Höhen <> 0.0 beschriften")
                            .at(7, 161, 200, 10)
                            .check(D::kMultiLine, u"&Mehrzeiliger Text (bei gleichen Eigenschaften)")
                            .at(7, 173, 200, 10)
                            .check(D::kCloseGaps, u"&Lücken schließen (wenn möglich)")
                            .at(7, 185, 200, 10)
                            .check(D::kTransparent, u"&Texthintergrund transparent")
                            .at(7, 197, 200, 10)
                            .label(KxDrawMultiDialog::kPlanCount, u"")
                            .at(7, 215, 80, 8)
                            .check(KxDrawMultiDialog::kOnlySelected, u"&Nur selektierte Symbole")
                            .at(92, 214, 140, 10)
                            .defButton(IDOK, u"OK")
                            .at(243, 212, 50, 14));
}

KXW_MAP(KxSymbolAttrDialog, KxDrawMultiDialog)
    .onCommand(KxSymbolAttrDialog::kCentre, &KxSymbolAttrDialog::OnOptionChanged)
    .onCommand(KxSymbolAttrDialog::kHeightsNotZero, &KxSymbolAttrDialog::OnOptionChanged)
    .onCommand(KxSymbolAttrDialog::kMultiLine, &KxSymbolAttrDialog::OnOptionChanged)
    .onCommand(KxSymbolAttrDialog::kCloseGaps, &KxSymbolAttrDialog::OnOptionChanged)
    .onCommand(KxSymbolAttrDialog::kTransparent, &KxSymbolAttrDialog::OnOptionChanged)
    .onControl(kxm::EN_CHANGE, KxSymbolAttrDialog::kOffsetX, &KxSymbolAttrDialog::OnOptionChanged)
    .onControl(kxm::EN_CHANGE, KxSymbolAttrDialog::kOffsetY, &KxSymbolAttrDialog::OnOptionChanged)
    .onCommand(KxDrawMultiDialog::kOnlySelected, &KxSymbolAttrDialog::OnOnlySelected)
    .on(kxm::ListClick, &KxSymbolAttrDialog::OnListSelChanged)
    .on(kxm::ListCheck, &KxSymbolAttrDialog::OnListCheckChanged)
    .on(kxm::ListChanged, &KxSymbolAttrDialog::OnListChanged);

KxSymbolAttrDialog::KxSymbolAttrDialog(kxw::Wnd* view, KxDrawSheet* sheet)
    : KxDrawMultiDialog(view, sheet, kTemplateId), m_labels(KxCoreServices::Get().GetObjectTypes())
{
    m_bMarkColumn = 1;
    m_nPen = 0;
    m_nMaxAttributes = std::max(0, KxCoreServices::Get().GetSetting(KxCoreServices::kMaxAtt));
    m_rowTexts.resize(std::size_t(m_nMaxAttributes + KxSymbolAttrLabels::kFirstAttribute));
    Create(kTemplateId, view);
}

KxSymbolAttrDialog::~KxSymbolAttrDialog()
{
    if (m_pParamList) m_pParamList->DeleteAllItems();
    m_pParamList.reset();
}

std::unique_ptr<KxSymbolAttrDialog> KxSymbolAttrDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    if (!sheet || !sheet->HasElementsOfType(kDrawSymbol)) return nullptr;
    auto dialog = std::make_unique<KxSymbolAttrDialog>(view, sheet);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(kTaskId);
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

int KxSymbolAttrDialog::CanProcessSheet(KxDrawSheet* sheet, int* mark)
{
    if (!sheet || !sheet->HasElementsOfType(kDrawSymbol)) return 0;
    if (mark) *mark = sheet->HasSelSymbol() ? 1 : 0;
    return 1;
}

// ---- Start -----------------------------------------------------------------------------------------------------

void KxSymbolAttrDialog::SetDefaults()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    m_dFactor = kxsymbolattrdialog::kDefaultFactor;
    m_strOffsetX = QStringLiteral("0.0");
    m_strOffsetY = QStringLiteral("0.0");
    m_bCentre = 0;
    m_bHeightsNotZero = 0;
    m_bMultiLine = 0;
    m_bCloseGaps = 1;
    m_bTransparent = 1;
    const QStringList rows = KxSymbolAttrLabels::DefaultRows(m_nMaxAttributes);
    for (std::size_t i = 0; i < m_rowTexts.size(); ++i)
        m_rowTexts[i] = rows.value(qsizetype(i));
}

void KxSymbolAttrDialog::RegisterSettings()
{
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("DELTAX"), &m_strOffsetX);
    LoadINI(QStringLiteral("DELTAY"), &m_strOffsetY);
    LoadINI(QStringLiteral("CENTER"), &m_bCentre);
    LoadINI(QStringLiteral("VALIDZ"), &m_bHeightsNotZero);
    LoadINI(QStringLiteral("MULTI"), &m_bMultiLine);
    LoadINI(QStringLiteral("CLOSE"), &m_bCloseGaps);
    LoadINI(QStringLiteral("TRANSPAR"), &m_bTransparent);
    for (std::size_t i = 0; i < m_rowTexts.size(); ++i)
        LoadINI(KxSymbolAttrLabels::RowKey(int(i)), &m_rowTexts[i]);
}

void KxSymbolAttrDialog::AddBands()
{
    AddResizingCtrl(AddResizingBand(0), kSymbolCount, 2);
    const int lists = AddResizingBand(2);
    AddResizingCtrl(lists, kPlanList, 0);
    AddResizingCtrl(lists, kParamList, 2);
    const int offsets = AddResizingBand(0);
    AddResizingCtrl(offsets, kOffsetLabel, 2);
    AddResizingCtrl(offsets, kOffsetX, 0);
    AddResizingCtrl(offsets, kOffsetY, 0);
    for (unsigned id : {kCentre, kHeightsNotZero, kMultiLine, kCloseGaps, kTransparent})
        AddResizingCtrl(AddResizingBand(0), id, 2);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, kPlanCount, 0);
    AddResizingCtrl(bottom, kOnlySelected, 2);
    AddResizingCtrl(bottom, IDOK, 0);
}

bool KxSymbolAttrDialog::CreateParamList()
{
    auto list = std::make_unique<KxAttrParList>(this);
    if (!list->Create(kParamList, this, nullptr)) return false;
    m_pParamList = std::move(list);
    m_pParamList->SetTitle(kColumnTitles, m_dFactor);
    m_pParamList->SetListMode(3, 1);
    m_pParamList->AllowSelMenu(1, nullptr);
    m_pParamList->SetColorMode(kxsymbolattrdialog::kColourColumn, 2);
    // Rows are edited in place but never added or deleted: each item keeps its one row.
    m_pParamList->EnableEdit(kColumnPrompts, nullptr, 2, 1, 0);
    m_pParamList->AllowDragging();
    m_pParamList->ShowTooltips(static_cast<const QString*>(nullptr), 1);
    return true;
}

bool KxSymbolAttrDialog::OnInitDialog()
{
    SetDefaults();
    RegisterSettings();
    LoadINI(1, Section());
    AddBands();
    if (!KxDrawMultiDialog::OnInitDialog()) return false;
    const QSize least =
        MapDialogRect(QRect(0, 0, kxsymbolattrdialog::kMinWidth, kxsymbolattrdialog::kMinHeight)).size();
    SetSize(std::max(int(m_nWidth), least.width()), std::max(int(m_nHeight), least.height()));
    m_params.clear();
    for (const QString& row : m_rowTexts)
        m_params.push_back(KxSymbolAttrLabels::ParseParam(row, m_nMaxAttributes));
    if (!CreateParamList()) return false;
    kxw::Wnd* onlySelected = GetDlgItem(int(kOnlySelected));
    KxDrawSheet* sheet = CurrentSheet();
    if (!m_bOnlySelected && onlySelected && onlySelected->IsWindowEnabled() && sheet &&
        KxSymbolAttrLabels::CountSymbols(*sheet, true) > 0)
        m_bOnlySelected = 1;
    UpdateData(false);
    FillParamList();
    UpdateSymbolCount();
    m_bPreviewDirty = 1;
    ReadParams();
    UpdateLayerColors();
    EnableHeightsNotZero();
    m_bReady = true;
    InitDraw(0);
    return true;
}

void KxSymbolAttrDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawMultiDialog::DoDataExchange(dx);
    const bool ready = m_bReady;
    m_bReady = false;
    kxw::DDX_Text(dx, kOffsetX, m_strOffsetX);
    kxw::DDX_Text(dx, kOffsetY, m_strOffsetY);
    kxw::DDX_Check(dx, kCentre, m_bCentre);
    kxw::DDX_Check(dx, kHeightsNotZero, m_bHeightsNotZero);
    kxw::DDX_Check(dx, kMultiLine, m_bMultiLine);
    kxw::DDX_Check(dx, kCloseGaps, m_bCloseGaps);
    kxw::DDX_Check(dx, kTransparent, m_bTransparent);
    kxw::DDX_Check(dx, kOnlySelected, m_bOnlySelected);
    m_bReady = ready;
}

KxDrawSheet* KxSymbolAttrDialog::CurrentSheet() const
{
    return m_pSheet ? m_pSheet : m_pStartSheet;
}

// ---- Parameter rows --------------------------------------------------------------------------------------------

const tagATTRPARAM& KxSymbolAttrDialog::GetParam(int index) const
{
    if (index < 0 || index >= int(m_params.size()))
        throw kx::InvalidArgument("KxSymbolAttrDialog::GetParam: index outside the parameters");
    return m_params[std::size_t(index)];
}

QStringList KxSymbolAttrDialog::GetRowForms(int row) const
{
    using kxsymbolattrdialog::Part;
    const int item = GetParam(row).nItem;
    if (item < KxSymbolAttrLabels::kFirstAttribute)
        return {Part(KxSymbolAttrLabels::kItemFormsText, 2 * item),
                Part(KxSymbolAttrLabels::kItemFormsText, 2 * item + 1)};
    const int k = item - KxSymbolAttrLabels::kFirstAttribute + 1;
    return {kxw::Format(Part(KxSymbolAttrLabels::kAttributeFormsText, 0), k),
            kxw::Format(Part(KxSymbolAttrLabels::kAttributeFormsText, 1), k)};
}

QString KxSymbolAttrDialog::RowText(const tagATTRPARAM& param) const
{
    const bool decimals = param.nItem >= KxSymbolAttrLabels::kEast && param.nItem <= KxSymbolAttrLabels::kHeight;
    QStringList columns;
    columns << QString() << (decimals ? QString::number(param.nDecimals) : QString())
            << kxw::Format(QStringLiteral("%.2f"), param.dSize) << QString::number(param.nFont)
            << QString::number(param.nColor) << param.strLayer;
    return columns.join(QLatin1Char('|')) + QLatin1Char('|');
}

void KxSymbolAttrDialog::FillParamList()
{
    if (!m_pParamList) return;
    const bool ready = m_bReady;
    m_bReady = false;
    m_pParamList->DeleteAllItems();
    for (std::size_t i = 0; i < m_params.size(); ++i) {
        const tagATTRPARAM& param = m_params[i];
        QString text = RowText(param);
        const QStringList forms = GetRowForms(int(i));
        text.prepend(forms.value(param.bPrefix ? 1 : 0));
        m_pParamList->InsertItem(int(i), text, std::uint64_t(param.bPrefix + 10 * param.nItem), param.bOn, -1, 1);
    }
    m_bReady = ready;
}

tagATTRPARAM KxSymbolAttrDialog::ParamOfRow(int row)
{
    tagATTRPARAM param;
    const std::uint64_t key = m_pParamList->GetKey(row);
    param.bOn = m_pParamList->GetCheck(row) == 1 ? 1 : 0;
    param.nItem = int(key / 10);
    param.bPrefix = int(key % 10);
    const bool decimals = param.nItem >= KxSymbolAttrLabels::kEast && param.nItem <= KxSymbolAttrLabels::kHeight;
    param.nDecimals = decimals ? std::clamp(int(GetInt(m_pParamList->GetItemText(row, 1))), 0, 12) : 0;
    param.dSize = GetDouble(m_pParamList->GetItemText(row, 2));
    param.nFont = int(GetInt(m_pParamList->GetItemText(row, 3)));
    if (param.nFont < 0 || param.nFont > 9) param.nFont = 0;
    param.nColor = int(GetInt(m_pParamList->GetItemText(row, 4)));
    param.strLayer = m_pParamList->GetItemText(row, 5);
    return param;
}

int KxSymbolAttrDialog::ReadParams()
{
    int changed = 0;
    if (m_pParamList && m_pParamList->GetItemCount() >= int(m_rowTexts.size())) {
        for (int row = 0; row < m_pParamList->GetItemCount(); ++row) {
            const tagATTRPARAM param = ParamOfRow(row);
            if (row < int(m_params.size()) && KxSymbolAttrLabels::IsSameParam(param, m_params[std::size_t(row)]))
                continue;
            if (row < int(m_params.size()))
                m_params[std::size_t(row)] = param;
            else
                m_params.push_back(param);
            changed = 1;
        }
    }
    PushOptions();
    return changed;
}

void KxSymbolAttrDialog::PushOptions()
{
    KxSymbolAttrLabels::Options options;
    options.offsetX = GetDouble(m_strOffsetX, 0, 0, 1) * 0.1;
    options.offsetY = GetDouble(m_strOffsetY, 0, 0, 1) * 0.1;
    options.centre = m_bCentre;
    options.heightsNotZero = m_bHeightsNotZero;
    options.multiLine = m_bMultiLine;
    options.closeGaps = m_bCloseGaps;
    options.transparent = m_bTransparent;
    m_labels.SetOptions(options);
    m_labels.SetParams(m_params);
}

void KxSymbolAttrDialog::SetRowForm(int row, int prefix)
{
    if (row < 0 || row >= int(m_params.size())) return;
    m_params[std::size_t(row)].bPrefix = prefix ? 1 : 0;
    FillParamList();
    m_bPreviewDirty = 1;
}

void KxSymbolAttrDialog::UpdateLayerColors()
{
    if (!m_pParamList) return;
    KxDrawSheet* sheet = CurrentSheet();
    KxLayers* layers = sheet ? sheet->GetLayers() : nullptr;
    bool changed = false;
    for (int row = 0; row < m_pParamList->GetItemCount(); ++row) {
        const std::uint32_t colour = std::uint32_t(GetInt(m_pParamList->GetItemText(row, 4)));
        if (KxLayer::HasRgbColor(colour)) continue;
        const KxLayer* layer = layers ? layers->GetLayer(m_pParamList->GetItemText(row, 5), 1) : nullptr;
        const QString shown = QString::number(layer ? layer->GetColor() : 0u);
        if (m_pParamList->GetItemText(row, 4) == shown) continue;
        m_pParamList->SetItemText(row, 4, shown);
        changed = true;
    }
    if (changed) m_pParamList->Invalidate();
}

void KxSymbolAttrDialog::EnableHeightsNotZero()
{
    kxw::Wnd* check = GetDlgItem(int(kHeightsNotZero));
    if (!check || !m_pParamList) return;
    check->EnableWindow(m_pParamList->GetItemCount() > kxsymbolattrdialog::kHeightRow &&
                        m_pParamList->GetCheck(kxsymbolattrdialog::kHeightRow) == 1);
}

void KxSymbolAttrDialog::UpdateSymbolCount()
{
    KxDrawSheet* sheet = CurrentSheet();
    const bool onlySelected = IsDlgButtonChecked(int(kOnlySelected)) != 0;
    const std::int64_t count = sheet ? KxSymbolAttrLabels::CountSymbols(*sheet, onlySelected) : 0;
    SetDlgItemText(int(kSymbolCount),
                   kxw::LoadString(kSymbolCountText).replace(QStringLiteral("%Id"), QString::number(count)));
}

// ---- Handlers --------------------------------------------------------------------------------------------------

bool KxSymbolAttrDialog::IsParamList(kxw::LPARAM lParam) const
{
    return m_pParamList && lParam == m_pParamList->GetSafeHwnd().toLParam();
}

void KxSymbolAttrDialog::OnOptionChanged()
{
    if (!m_bReady || !UpdateData(true)) return;
    m_bPreviewDirty = 1;
    ReadParams();
    NotifyChanged(0, nullptr);
}

void KxSymbolAttrDialog::OnOnlySelected()
{
    UpdateData(true);
    UpdateSymbolCount();
    NotifyChanged(0, nullptr);
}

void KxSymbolAttrDialog::OnParamsEdited()
{
    if (!m_bReady || !m_pParamList || !UpdateData(true)) return;
    if (ReadParams() || m_bPreviewDirty) {
        NotifyChanged(0, nullptr);
        UpdateLayerColors();
    }
}

void KxSymbolAttrDialog::OnListSelChanged(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!IsParamList(lParam)) {
        OnPlanSelChanged(wParam, lParam);
        return;
    }
    if (!m_bReady || !UpdateData(true)) return;
    if (ReadParams() || m_bPreviewDirty) NotifyChanged(0, nullptr);
}

void KxSymbolAttrDialog::OnListCheckChanged(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!IsParamList(lParam)) {
        OnPlanCheckChanged(wParam, lParam);
        return;
    }
    if (!m_bReady) return;
    UpdateData(true);
    EnableHeightsNotZero();
    ReadParams();
    NotifyChanged(0, nullptr);
}

void KxSymbolAttrDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (!IsParamList(lParam)) return;
    OnParamsEdited();
    if (m_bReady && m_pParamList) m_pParamList->SetFocus(-1);
}

void KxSymbolAttrDialog::ChangeSheet(KxDrawSheet* sheet)
{
    KxDrawSheet* before = m_pSheet;
    KxDrawMultiDialog::ChangeSheet(sheet);
    if (m_pSheet != before && GetSafeHwnd()) UpdateSymbolCount();
}

// ---- Preview and commit ----------------------------------------------------------------------------------------

void KxSymbolAttrDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                              const QRegion* clip)
{
    KxDrawSheet* sheet = CurrentSheet();
    if (sheet && GetSafeHwnd()) {
        const bool onlySelected = IsDlgButtonChecked(int(kOnlySelected)) != 0;
        std::vector<tagDRAWDESC*> labels;
        for (const tagDRAWDESC* symbol : KxSymbolAttrLabels::CollectSymbols(*sheet, onlySelected)) {
            labels.clear();
            m_labels.BuildLabels(*sheet, symbol, labels, false);
            for (tagDRAWDESC* e : labels) {
                DrawElement(e, dc, view, origin, colour, clip);
                KxDrawBase::FreeElement(e);
            }
        }
        m_bPreviewDirty = 0;
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

void KxSymbolAttrDialog::SaveParams()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pParamList) m_dFactor = m_pParamList->GetFactor();
    for (std::size_t i = 0; i < m_rowTexts.size() && i < m_params.size(); ++i)
        m_rowTexts[i] = KxSymbolAttrLabels::FormatParam(m_params[i]);
}

void KxSymbolAttrDialog::OnOK()
{
    if (!UpdateData(true)) return;
    ReadParams();
    const std::uint64_t group = GetUndoGroupID();
    std::vector<KxDrawSheet*> plans;
    for (KxDrawSheet* sheet = GetNextSheet(true, true); sheet; sheet = GetNextSheet(false, true))
        plans.push_back(sheet);
    if (m_labels.WritePlans(plans, m_bOnlySelected != 0, group, Feedback()) < 0) return;
    SaveParams();
    FinishDone();
}
