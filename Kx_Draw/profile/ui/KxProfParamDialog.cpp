// KxProfParamDialog: the parameter list of the profile layout dialogs and the editing of the selected item with the
// control of its type.

#include "profile/ui/KxProfParamDialog.h"

#include "api/KxProfParam.h"
#include "app/KxCoreServices.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "framework/ui/KxSizeBand.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "profile/ui/KxProfileLayoutTexts.h"
#include "utilities/KxFeedback.h"

#include <QWidget>
#include <algorithm>
#include <array>
#include <vector>

namespace kxprofparamdialog
{
using D = KxProfParamDialog;
using P = KxProfParam;
constexpr int kNumberColumn = 0;
constexpr int kValueColumn = 2;
constexpr int kDescriptionColumn = 3;
constexpr std::uint32_t kLayerPen = 0x20000000u;
constexpr std::uint32_t kNotDrawn = 0xFFFFFFFFu;
/// Line-type entries: 0 none, 1 the layer's, then the table's; symbol entries: 0 none, 1 the object type's when
/// offered, then the table's.
constexpr int kFromLayerEntry = 1;
constexpr int kPictureWarning = 1090;

/// Every editor control; ShowValueEditor shows those of the selected type.
constexpr std::array<unsigned, 15> kEditorControls{D::kYesRadio,     D::kNoRadio,      D::kNoPenRadio,
                                                   D::kPenRadio,     D::kPenButton,    D::kAttributeDisplay,
                                                   D::kValueLabel,   D::kLineTypeBox,  D::kLineTypeSample,
                                                   D::kSymbolBox,    D::kSymbolSample, D::kNumberEdit,
                                                   D::kAngleEdit,    D::kSymbolLabel,  D::kEditorFrame};

std::vector<unsigned> ControlsOf(int type)
{
    switch (type) {
    case P::kSwitch:
        return {D::kValueLabel, D::kYesRadio, D::kNoRadio};
    case P::kColour:
        return {D::kNoPenRadio, D::kPenRadio, D::kPenButton, D::kAttributeDisplay};
    case P::kLineType:
        return {D::kValueLabel, D::kLineTypeBox, D::kLineTypeSample};
    case P::kSymbol:
        return {D::kSymbolLabel, D::kSymbolBox, D::kSymbolSample};
    case P::kAngle:
        return {D::kValueLabel, D::kAngleEdit};
    case P::kInteger:
    case P::kLength:
    case P::kSize:
        return {D::kValueLabel, D::kNumberEdit};
    default:
        return {};
    }
}

bool ReadsNumber(int type)
{
    return type == P::kLength || type == P::kSize;
}

template <class T> std::int64_t PointerData(T* object)
{
    return std::int64_t(reinterpret_cast<std::intptr_t>(object));
}
} // namespace kxprofparamdialog

KXW_MAP(KxProfParamDialog, KxDrawDialog)
    .on(kxm::ListClick, &KxProfParamDialog::OnSelectRow)
    .onTimer(&KxProfParamDialog::OnTimer)
    .onControl(kxm::CBN_SELENDOK, KxProfParamDialog::kLineTypeBox, &KxProfParamDialog::OnLineTypeChanged)
    .onControl(kxm::CBN_SELENDOK, KxProfParamDialog::kSymbolBox, &KxProfParamDialog::OnSymbolChanged)
    .onControl(kxm::CBN_DROPDOWN, KxProfParamDialog::kLineTypeBox, &KxProfParamDialog::OnDropDown)
    .onControl(kxm::CBN_DROPDOWN, KxProfParamDialog::kSymbolBox, &KxProfParamDialog::OnDropDown)
    .onControl(kxm::CBN_CLOSEUP, KxProfParamDialog::kLineTypeBox, &KxProfParamDialog::OnCloseUp)
    .onControl(kxm::CBN_CLOSEUP, KxProfParamDialog::kSymbolBox, &KxProfParamDialog::OnCloseUp)
    .onControl(kxm::BN_CLICKED, KxProfParamDialog::kYesRadio, &KxProfParamDialog::OnYesNo)
    .onControl(kxm::BN_CLICKED, KxProfParamDialog::kNoRadio, &KxProfParamDialog::OnYesNo)
    .onControl(kxm::BN_CLICKED, KxProfParamDialog::kNoPenRadio, &KxProfParamDialog::OnDrawOrNot)
    .onControl(kxm::BN_CLICKED, KxProfParamDialog::kPenRadio, &KxProfParamDialog::OnDrawOrNot)
    .onCommand(KxDrawDialog::kPenButton, &KxProfParamDialog::OnPen)
    .onControl(kxm::EN_CHANGE, KxProfParamDialog::kNumberEdit, &KxProfParamDialog::OnNumberChanged)
    .onControl(kxm::EN_CHANGE, KxProfParamDialog::kAngleEdit, &KxProfParamDialog::OnAngleChanged);

kxw::Dlg& KxProfParamDialog::AddValueEditor(kxw::Dlg& dialog, int top)
{
    using namespace kxw::tpl;
    const int row = top + 12;
    return dialog.group(kEditorFrame, u"")
        .at(7, top, 236, 32)
        .end()
        .label(kValueLabel, u"Label")
        .at(14, row + 1, 112, 8)
        .label(kSymbolLabel, u"Label Symbol")
        .at(14, row + 1, 112, 8)
        .radio(kYesRadio, u"&Ja", Group)
        .at(130, row, 40, 10)
        .radio(kNoRadio, u"N&ein")
        .at(175, row, 40, 10)
        .radio(kNoPenRadio, u"Nicht &zeichnen", Group)
        .at(14, row, 64, 10)
        .radio(kPenRadio, u"")
        .at(80, row, 12, 10)
        .button(kPenButton, u"&Stift...", Group)
        .at(96, row - 2, 44, 14)
        .picture(kAttributeDisplay, kxw::ws::SsBlackFrame)
        .at(144, row - 2, 92, 14)
        .edit(kNumberEdit)
        .at(130, row - 1, 106, 12)
        .edit(kAngleEdit)
        .at(130, row - 1, 106, 12)
        .dropList(kLineTypeBox)
        .at(130, row - 1, 70, 100)
        .picture(kLineTypeSample, kxw::ws::SsBlackFrame)
        .at(204, row - 1, 32, 12)
        .dropList(kSymbolBox)
        .at(130, row - 1, 70, 100)
        .picture(kSymbolSample, kxw::ws::SsBlackFrame)
        .at(204, row - 1, 32, 12);
}

void KxProfParamDialog::AddEditorBands()
{
    const int frame = AddResizingBand(KxSizeBand::Fixed);
    AddResizingCtrl(frame, kEditorFrame, KxSizeBand::Stretching);
    const int row = AddResizingBand(KxSizeBand::Fixed);
    for (unsigned id : {kYesRadio, kNoRadio, kNoPenRadio, kPenRadio, kSymbolLabel, unsigned(kPenButton),
                        unsigned(kAttributeDisplay), kLineTypeBox, kLineTypeSample, kSymbolBox, kSymbolSample,
                        kNumberEdit, kAngleEdit})
        AddResizingCtrl(row, id, KxSizeBand::Fixed);
    AddResizingCtrl(row, kValueLabel, KxSizeBand::Stretching);
}

KxProfParamDialog::KxProfParamDialog(unsigned templateId, kxw::Wnd* parent) : KxDrawDialog(templateId, parent)
{
    SetHelpID(templateId);
}

KxProfParamDialog::~KxProfParamDialog() = default;

KxFeedback& KxProfParamDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

kxw::ComboBox* KxProfParamDialog::Box(unsigned id)
{
    return dynamic_cast<kxw::ComboBox*>(GetDlgItem(id));
}

void KxProfParamDialog::TakeWindowSize()
{
    const QRect client = GetClientRect();
    m_nWidth = client.width();
    m_nHeight = client.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
}

void KxProfParamDialog::ApplyWindowSize(int minWidth, int minHeight)
{
    const QSize least = MapDialogRect(QRect(0, 0, minWidth, minHeight)).size();
    if (QWidget* window = GetWidget()) window->setMinimumSize(least);
    if (m_nWidth > 0 && m_nHeight > 0)
        SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
}

void KxProfParamDialog::CreateList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(kxproflayout::Text(kxproflayout::kListHeader), m_dFactor);
    m_pList->SetDisplayStyle(1);
    m_pList->ShowTooltips(nullptr, 1);
}

void KxProfParamDialog::FillList(int list)
{
    using namespace kxprofparamdialog;
    if (!m_pList || !m_pLayout) return;
    m_pList->DeleteAllItems();
    const int set = EditedSet();
    const int band = EditedBand();
    int row = 0;
    for (const P::ListRow& entry : P::GetList(list)) {
        const int item = entry.number - 1;
        if (m_pLayout->GetType(set, item, band) == P::kFree) continue;
        m_pList->InsertItem(row++,
                            QString::number(entry.number) + u'|' + entry.group + u'|' +
                                m_pLayout->FormatListItem(set, item, band) + u'|' + entry.description);
    }
    m_pList->SetCurSel(0);
    OnSelectRow();
}

void KxProfParamDialog::RefreshList()
{
    if (!m_pList || !m_pLayout) return;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const int item = m_pList->GetItemText(row, kxprofparamdialog::kNumberColumn).toInt() - 1;
        m_pList->SetItemText(row, kxprofparamdialog::kValueColumn,
                             m_pLayout->FormatListItem(EditedSet(), item, EditedBand()));
    }
}

int KxProfParamDialog::SelectedItem()
{
    if (!m_pList || !m_pLayout) return -1;
    const int row = m_pList->GetCurSel();
    if (row < 0) return -1;
    return m_pList->GetItemText(row, kxprofparamdialog::kNumberColumn).toInt() - 1;
}

template <class... Args> void KxProfParamDialog::StoreValue(int item, Args... args)
{
    if (item < 0 || !m_pLayout) return;
    if (!m_pLayout->SetValue(EditedSet(), item, args...)) return;
    const int row = m_pList->GetCurSel();
    if (row >= 0)
        m_pList->SetItemText(row, kxprofparamdialog::kValueColumn,
                             m_pLayout->FormatListItem(EditedSet(), item, EditedBand()));
    ValueChanged();
}

// The sample boxes (KxProfParamDialogSamples.cpp) store line types and symbols.
template void KxProfParamDialog::StoreValue<KxLineType*, int, int>(int, KxLineType*, int, int);
template void KxProfParamDialog::StoreValue<KxSymbol*, int, int>(int, KxSymbol*, int, int);

void KxProfParamDialog::FillLineTypeBox()
{
    using namespace kxprofparamdialog;
    kxw::ComboBox* box = Box(kLineTypeBox);
    if (!box) return;
    box->ResetContent();
    box->AddString(kxproflayout::TextPart(kxproflayout::kChoices, 0));
    box->AddString(kxproflayout::TextPart(kxproflayout::kChoices, 1));
    KxLineTypes* types = KxCoreServices::Get().GetLineTypes();
    if (!types) return;
    for (const auto& set : types->GetDataSets()) {
        auto* type = static_cast<KxLineType*>(const_cast<void*>(set.second.GetData()));
        if (!type) continue;
        box->SetItemData(box->AddString(type->GetName()), PointerData(type));
    }
}

void KxProfParamDialog::FillSymbolBox(int withObjectType)
{
    using namespace kxprofparamdialog;
    kxw::ComboBox* box = Box(kSymbolBox);
    if (!box) return;
    box->ResetContent();
    box->AddString(kxproflayout::TextPart(kxproflayout::kChoices, 0));
    if (withObjectType) box->AddString(kxproflayout::TextPart(kxproflayout::kChoices, 2));
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    if (!symbols) return;
    for (const auto& set : symbols->GetDataSets()) {
        auto* symbol = static_cast<KxSymbol*>(const_cast<void*>(set.second.GetData()));
        if (!symbol) continue;
        box->SetItemData(box->AddString(symbol->GetName()), PointerData(symbol));
    }
}

// ---- The selected row -------------------------------------------------------------------------------------------

void KxProfParamDialog::OnSelectRow()
{
    using namespace kxprofparamdialog;
    const int item = SelectedItem();
    if (item < 0) return;
    const int set = EditedSet();
    const int band = EditedBand();
    m_nItemType = m_pLayout->GetType(set, item, band);
    const QString description = m_pList->GetItemText(m_pList->GetCurSel(), kDescriptionColumn);
    m_bSettingText = true;
    switch (m_nItemType) {
    case P::kSwitch: {
        int value = 0;
        m_pLayout->GetValue(set, item, value, band);
        m_nYesNo = value ? 1 : 0;
        CheckRadioButton(kYesRadio, kNoRadio, m_nYesNo ? kYesRadio : kNoRadio);
        SetDlgItemText(kValueLabel, description);
        break;
    }
    case P::kInteger:
    case P::kLength:
    case P::kSize:
        SetDlgItemText(kNumberEdit, m_pLayout->FormatListItem(set, item, band));
        SetDlgItemText(kValueLabel, description);
        break;
    case P::kColour: {
        std::uint32_t pen = kNotDrawn;
        m_pLayout->GetValue(set, item, pen, band);
        m_nPenChoice = pen == kNotDrawn ? 0 : 1;
        m_nPen = pen == kNotDrawn ? kLayerPen : pen;
        CheckRadioButton(kNoPenRadio, kPenRadio, m_nPenChoice ? kPenRadio : kNoPenRadio);
        EnablePenControls();
        ShowAttributes();
        break;
    }
    case P::kLineType:
        ShowLineTypeRow(item, description);
        break;
    case P::kSymbol:
        ShowSymbolRow(item, description);
        break;
    case P::kAngle: {
        double value = 0.0;
        m_pLayout->GetValue(set, item, value, band);
        m_strAngle = QString::asprintf("%.2f", value);
        SetDlgItemText(kAngleEdit, m_strAngle);
        SetDlgItemText(kValueLabel, description);
        break;
    }
    default:
        break;
    }
    m_bSettingText = false;
    ShowValueEditor();
}

void KxProfParamDialog::ShowLineTypeRow(int item, const QString& description)
{
    using namespace kxprofparamdialog;
    KxLineType* lineType = nullptr;
    int fromLayer = 0;
    m_pLayout->GetValue(EditedSet(), item, &lineType, &fromLayer, EditedBand());
    kxw::ComboBox* box = Box(kLineTypeBox);
    int entry = fromLayer ? kFromLayerEntry : 0;
    for (int i = kFromLayerEntry + 1; box && lineType && i < box->GetCount(); ++i)
        if (box->GetItemData(i) == PointerData(lineType)) entry = i;
    if (box) box->SetCurSel(entry);
    if (m_pList) m_pList->SetKey(m_pList->GetCurSel(), std::uint64_t(PointerData(lineType)));
    SetDlgItemText(kValueLabel, description);
}

void KxProfParamDialog::ShowSymbolRow(int item, const QString& description)
{
    using namespace kxprofparamdialog;
    PrepareSymbolBox();
    KxSymbol* symbol = nullptr;
    int fromObjectType = 0;
    m_pLayout->GetValue(EditedSet(), item, &symbol, EditedBand(), &fromObjectType);
    kxw::ComboBox* box = Box(kSymbolBox);
    int entry = fromObjectType && OffersObjectTypeSymbol() ? 1 : 0;
    for (int i = 1; box && symbol && i < box->GetCount(); ++i)
        if (box->GetItemData(i) == PointerData(symbol)) entry = i;
    if (box) box->SetCurSel(entry);
    if (m_pList) m_pList->SetKey(m_pList->GetCurSel(), std::uint64_t(PointerData(symbol)));
    SetDlgItemText(kSymbolLabel, description);
}

void KxProfParamDialog::ShowValueEditor()
{
    using namespace kxprofparamdialog;
    for (unsigned id : kEditorControls)
        if (id != kEditorFrame)
            if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(kxm::SW_HIDE);
    const std::vector<unsigned> shown = ControlsOf(m_nItemType);
    for (unsigned id : shown)
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(kxm::SW_SHOW);
    if (m_nItemType == P::kColour) EnablePenControls();
    for (unsigned id : shown)
        if (id != kValueLabel && id != kSymbolLabel) {
            GotoCtrl(id);
            break;
        }
    ShowSamples();
    NotifyChanged(1, nullptr);
}

void KxProfParamDialog::EnablePenControls()
{
    for (unsigned id : {unsigned(kPenButton), unsigned(kAttributeDisplay)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(m_nPenChoice != 0);
}

// ---- Changing a value -------------------------------------------------------------------------------------------

void KxProfParamDialog::OnYesNo()
{
    if (!m_bReady || m_nItemType != KxProfParam::kSwitch) return;
    m_nYesNo = IsDlgButtonChecked(kYesRadio) ? 1 : 0;
    StoreValue(SelectedItem(), m_nYesNo, EditedBand());
}

void KxProfParamDialog::OnDrawOrNot()
{
    if (!m_bReady || m_nItemType != KxProfParam::kColour) return;
    m_nPenChoice = IsDlgButtonChecked(kPenRadio) ? 1 : 0;
    EnablePenControls();
    StoreValue(SelectedItem(), m_nPenChoice ? std::uint32_t(m_nPen) : kxprofparamdialog::kNotDrawn, EditedBand());
}

void KxProfParamDialog::OnPen()
{
    if (!m_bReady || !IsDlgButtonChecked(kPenRadio)) return;
    KxDrawDialog::OnPen();
    ShowAttributes();
    StoreValue(SelectedItem(), std::uint32_t(m_nPen), EditedBand());
    GotoCtrl(kPenButton);
}

void KxProfParamDialog::OnAngleChanged()
{
    if (!m_bReady || m_bSettingText || m_nItemType != KxProfParam::kAngle) return;
    m_strAngle = GetDlgItemText(kAngleEdit).trimmed();
    bool read = false;
    const double value = QString(m_strAngle).replace(u',', u'.').toDouble(&read);
    if (!read) return;
    StoreValue(SelectedItem(), value, EditedBand());
}

void KxProfParamDialog::OnNumberChanged()
{
    using namespace kxprofparamdialog;
    const int item = SelectedItem();
    if (!m_bReady || m_bSettingText || item < 0) return;
    const QString text = GetDlgItemText(kNumberEdit).trimmed();
    const QString shown = m_pLayout->FormatListItem(EditedSet(), item, EditedBand());
    if (text == shown) return;
    bool read = false;
    if (ReadsNumber(m_nItemType)) {
        const double value = QString(text).replace(u',', u'.').toDouble(&read);
        if (!read) return;
        double low = 0.0, high = 0.0;
        m_pLayout->GetMinMax(EditedSet(), item, &low, &high);
        if (value < low || value > high) {
            RefuseNumber(kxproflayout::kDoubleOutOfRange, shown, value, low, high, false);
            return;
        }
        StoreValue(item, value, EditedBand());
        return;
    }
    const int value = text.toInt(&read);
    if (!read) return;
    int low = 0, high = 0;
    m_pLayout->GetMinMax(EditedSet(), item, &low, &high);
    if (value < low || value > high) {
        RefuseNumber(kxproflayout::kIntOutOfRange, shown, value, low, high, true);
        return;
    }
    StoreValue(item, value, EditedBand());
}

void KxProfParamDialog::RefuseNumber(unsigned textId, const QString& shown, double value, double low, double high,
                                     bool integer)
{
    const QString number = QString::number(SelectedItem() + 1);
    const QString text = kxproflayout::Text(textId);
    if (integer)
        Feedback().Ask(kxproflayout::Module(), GetHelpID(), kxprofparamdialog::kPictureWarning, 0, text, int(value),
                       number, int(low), int(high));
    else
        Feedback().Ask(kxproflayout::Module(), GetHelpID(), kxprofparamdialog::kPictureWarning, 0, text, value, number,
                       low, high);
    m_bSettingText = true;
    SetDlgItemText(kNumberEdit, shown);
    m_bSettingText = false;
    GotoCtrl(kNumberEdit);
}
