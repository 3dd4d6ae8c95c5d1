// KxFrameDialog: the parameter list and the editing of the selected parameter with the control of its type.

#include "sheet/ui/KxFrameDialog.h"

#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "framework/ui/KxSizeBand.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "sheet/KxParams.h"
#include "sheet/ui/KxFrameDialogTexts.h"
#include "utilities/KxFeedback.h"

#include <array>
#include <cstdint>

namespace kxframedialoglist
{
using D = KxFrameDialog;
/// Every value control; ShowControls shows those of the selected type.
constexpr std::array<unsigned, 14> kValueControls{D::kYesRadio,
                                                  D::kNoRadio,
                                                  D::kValueLabel,
                                                  D::kLineTypeCombo,
                                                  D::kLineTypePreview,
                                                  D::kSymbolCombo,
                                                  D::kSymbolPreview,
                                                  D::kNumberEdit,
                                                  D::kAngleEdit,
                                                  D::kNoPenRadio,
                                                  D::kPenRadio,
                                                  D::kSymbolLabel,
                                                  KxDrawDialog::kPenButton,
                                                  KxDrawDialog::kAttributeDisplay};
constexpr int kMaxRowParts = 200;
constexpr int kNumberColumn = 0;
constexpr int kValueColumn = 2;
constexpr int kDescriptionColumn = 3;
constexpr std::uint32_t kLayerPen = 0x20000000u;
constexpr std::uint32_t kNotDrawn = 0xFFFFFFFFu;
/// Line-type entries: 0 none, 1 the layer's, then the table's.
constexpr int kFromLayerEntry = 1;

std::vector<unsigned> ControlsOf(unsigned type)
{
    switch (type) {
    case KxParams::kYesNo:
        return {D::kValueLabel, D::kYesRadio, D::kNoRadio};
    case KxParams::kInteger:
    case KxParams::kLength:
    case KxParams::kSize:
        return {D::kValueLabel, D::kNumberEdit};
    case KxParams::kPen:
        return {D::kNoPenRadio, D::kPenRadio, KxDrawDialog::kPenButton, KxDrawDialog::kAttributeDisplay};
    case KxParams::kLineType:
        return {D::kValueLabel, D::kLineTypeCombo, D::kLineTypePreview};
    case KxParams::kSymbol:
        return {D::kSymbolLabel, D::kSymbolCombo, D::kSymbolPreview};
    case KxParams::kAngle:
        return {D::kValueLabel, D::kAngleEdit};
    default:
        return {};
    }
}

bool IsDoubleType(unsigned type)
{
    return type == KxParams::kLength || type == KxParams::kSize;
}
} // namespace kxframedialoglist

// The parameter editing shared by the frame tasks; their own maps come first.
KXW_MAP(KxFrameDialog, KxDrawDialog)
    .on(kxm::ListClick, &KxFrameDialog::OnListClick)
    .on(kxm::WM_LBUTTONDOWN, &KxFrameDialog::OnLButtonDown)
    .onControl(kxm::BN_CLICKED, KxFrameDialog::kAdaptCheck, &KxFrameDialog::OnAdapt)
    .onControl(kxm::BN_CLICKED, KxFrameDialog::kYesRadio, &KxFrameDialog::OnYesNoChanged)
    .onControl(kxm::BN_CLICKED, KxFrameDialog::kNoRadio, &KxFrameDialog::OnYesNoChanged)
    .onControl(kxm::BN_CLICKED, KxFrameDialog::kNoPenRadio, &KxFrameDialog::OnYesNoPenChanged)
    .onControl(kxm::BN_CLICKED, KxFrameDialog::kPenRadio, &KxFrameDialog::OnYesNoPenChanged)
    .onCommand(KxDrawDialog::kPenButton, &KxFrameDialog::OnPen)
    .onControl(kxm::EN_CHANGE, KxFrameDialog::kNumberEdit, &KxFrameDialog::OnNumChanged)
    .onControl(kxm::EN_CHANGE, KxFrameDialog::kAngleEdit, &KxFrameDialog::OnAngleChanged)
    .onControl(kxm::CBN_SELENDOK, KxFrameDialog::kLineTypeCombo, &KxFrameDialog::OnLTypeChanged)
    .onControl(kxm::CBN_SELENDOK, KxFrameDialog::kSymbolCombo, &KxFrameDialog::OnSymbolChanged)
    .onControl(kxm::CBN_DROPDOWN, KxFrameDialog::kLineTypeCombo, &KxFrameDialog::OnComboOpened)
    .onControl(kxm::CBN_DROPDOWN, KxFrameDialog::kSymbolCombo, &KxFrameDialog::OnComboOpened)
    .onControl(kxm::CBN_CLOSEUP, KxFrameDialog::kLineTypeCombo, &KxFrameDialog::OnComboClosed)
    .onControl(kxm::CBN_CLOSEUP, KxFrameDialog::kSymbolCombo, &KxFrameDialog::OnComboClosed)
    .onTimer(&KxFrameDialog::OnTimer);

void KxFrameDialog::BuildList(unsigned rowsId)
{
    using namespace kxframedialoglist;
    if (!m_pParams) m_pParams = std::make_unique<KxParams>(KxParams::kPlanFrame);
    m_pParams->InitParameters(0, 0);
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(kxframedlg::Text(kxframedlg::kListHeader), m_dFactor);
    m_pList->SetDisplayStyle(1);
    m_pList->ShowTooltips(nullptr, 1);
    const QStringList parts = kxframedlg::Text(rowsId).split(u'|').mid(0, kMaxRowParts);
    QString group;
    for (int i = 0; i + 2 < parts.size(); i += 3) {
        const int number = parts[i].trimmed().toInt();
        if (!parts[i + 1].isEmpty()) group = parts[i + 1];
        const QString value = m_pParams->FormatListItem(number - 1);
        m_pList->InsertItem(i / 3, QString::number(number) + u'|' + group + u'|' + value + u'|' + parts[i + 2],
                            std::uint64_t(number));
    }
    m_pList->SetCurSel(0);
    OnListClick();
}

void KxFrameDialog::ParamsToList()
{
    using namespace kxframedialoglist;
    if (!m_pList || !m_pParams) return;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const int number = m_pList->GetItemText(row, kNumberColumn).toInt();
        m_pList->SetItemText(row, kValueColumn, m_pParams->FormatListItem(number - 1));
    }
}

int KxFrameDialog::SelectedIndex()
{
    if (!m_pList || !m_pParams) return -1;
    const int row = m_pList->GetCurSel();
    if (row < 0) return -1;
    return m_pList->GetItemText(row, kxframedialoglist::kNumberColumn).toInt() - 1;
}

template <class T> void KxFrameDialog::SetSelectedValue(const T& value)
{
    const int index = SelectedIndex();
    if (index < 0 || !m_pParams->SetValue(index, value)) return;
    ValueChanged(index);
}

void KxFrameDialog::ValueChanged(int index)
{
    m_pList->SetItemText(m_pList->GetCurSel(), kxframedialoglist::kValueColumn, m_pParams->FormatListItem(index));
    ParamChanged();
}

void KxFrameDialog::OnListClick()
{
    using namespace kxframedialoglist;
    const int index = SelectedIndex();
    if (index < 0) return;
    m_nType = m_pParams->GetType(index);
    const QString description = m_pList->GetItemText(m_pList->GetCurSel(), kDescriptionColumn);
    m_bFilling = true;
    switch (m_nType) {
    case KxParams::kYesNo: {
        int value = 0;
        m_pParams->GetValue(index, &value);
        CheckRadioButton(kYesRadio, kNoRadio, value ? kYesRadio : kNoRadio);
        SetDlgItemText(kValueLabel, description);
        break;
    }
    case KxParams::kPen: {
        std::uint32_t pen = kNotDrawn;
        m_pParams->GetValue(index, &pen);
        m_nPen = pen == kNotDrawn ? kLayerPen : pen;
        CheckRadioButton(kNoPenRadio, kPenRadio, pen == kNotDrawn ? kNoPenRadio : kPenRadio);
        ShowAttributes();
        break;
    }
    case KxParams::kLineType: {
        KxLineType* lineType = nullptr;
        int fromLayer = 0;
        m_pParams->GetValue(index, &lineType, &fromLayer);
        auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kLineTypeCombo));
        int entry = fromLayer ? kFromLayerEntry : 0;
        for (int i = kFromLayerEntry + 1; combo && lineType && i < combo->GetCount(); ++i)
            if (combo->GetItemData(i) == std::int64_t(reinterpret_cast<std::intptr_t>(lineType))) entry = i;
        if (combo) combo->SetCurSel(entry);
        SetDlgItemText(kValueLabel, description);
        break;
    }
    case KxParams::kSymbol: {
        KxSymbol* symbol = nullptr;
        int fromObjectType = 0;
        m_pParams->GetValue(index, &symbol, &fromObjectType);
        auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kSymbolCombo));
        int entry = 0;
        for (int i = 1; combo && symbol && i < combo->GetCount(); ++i)
            if (combo->GetItemData(i) == std::int64_t(reinterpret_cast<std::intptr_t>(symbol))) entry = i;
        if (combo) combo->SetCurSel(entry);
        SetDlgItemText(kSymbolLabel, description);
        break;
    }
    case KxParams::kAngle: {
        double value = 0.0;
        m_pParams->GetValue(index, &value);
        SetDlgItemText(kAngleEdit, KxHexEdit::FormatAngle(value, 2, 1, 0));
        SetDlgItemText(kValueLabel, description);
        break;
    }
    default:
        SetDlgItemText(kNumberEdit, m_pParams->FormatListItem(index));
        SetDlgItemText(kValueLabel, description);
        break;
    }
    m_bFilling = false;
    ShowControls();
    ShowSamples();
}

void KxFrameDialog::ShowControls()
{
    using namespace kxframedialoglist;
    for (unsigned id : kValueControls)
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(kxm::SW_HIDE);
    const std::vector<unsigned> shown = ControlsOf(m_nType);
    for (unsigned id : shown)
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(kxm::SW_SHOW);
    if (m_nType == KxParams::kPen) {
        const bool drawn = IsDlgButtonChecked(kPenRadio) != 0;
        for (unsigned id : {unsigned(kPenButton), unsigned(kAttributeDisplay)})
            if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(drawn);
    }
    if (!shown.empty() && shown.front() != kValueLabel && shown.front() != kSymbolLabel)
        GotoCtrl(shown.front());
    else if (shown.size() > 1)
        GotoCtrl(shown[1]);
    NotifyChanged(1, nullptr);
}

void KxFrameDialog::OnYesNoChanged()
{
    SetSelectedValue(IsDlgButtonChecked(kYesRadio) ? 1 : 0);
}

void KxFrameDialog::OnYesNoPenChanged()
{
    using namespace kxframedialoglist;
    const bool drawn = IsDlgButtonChecked(kPenRadio) != 0;
    for (unsigned id : {unsigned(kPenButton), unsigned(kAttributeDisplay)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(drawn);
    SetSelectedValue(drawn ? std::uint32_t(m_nPen) : kNotDrawn);
    NotifyChanged(0, nullptr);
}

void KxFrameDialog::OnPen()
{
    if (!IsDlgButtonChecked(kPenRadio)) return;
    KxDrawDialog::OnPen();
    ShowAttributes();
    SetSelectedValue(std::uint32_t(m_nPen));
}

void KxFrameDialog::OnNumChanged()
{
    using namespace kxframedialoglist;
    const int index = SelectedIndex();
    if (m_bFilling || index < 0) return;
    const QString text = GetDlgItemText(kNumberEdit).trimmed();
    const QString shown = m_pParams->FormatListItem(index);
    if (text == shown) return;
    const QString number = QString::number(index + 1);
    bool read = false;
    if (IsDoubleType(m_nType)) {
        const double value = QString(text).replace(u',', u'.').toDouble(&read);
        if (!read) return;
        double low = 0.0, high = 0.0;
        m_pParams->GetMinMax(index, &low, &high);
        if (value < low || value > high) {
            Feedback().Ask(kxframedlg::Module(), 0, 1090, 0, kxframedlg::Text(kxframedlg::kDoubleOutOfRange), value,
                           number, low, high);
            m_bFilling = true;
            SetDlgItemText(kNumberEdit, shown);
            m_bFilling = false;
            GotoCtrl(kNumberEdit);
            return;
        }
        SetSelectedValue(value);
        return;
    }
    const int value = text.toInt(&read);
    if (!read) return;
    int low = 0, high = 0;
    m_pParams->GetMinMax(index, &low, &high);
    if (value < low || value > high) {
        Feedback().Ask(kxframedlg::Module(), 0, 1090, 0, kxframedlg::Text(kxframedlg::kIntOutOfRange), value, number,
                       low, high);
        m_bFilling = true;
        SetDlgItemText(kNumberEdit, shown);
        m_bFilling = false;
        GotoCtrl(kNumberEdit);
        return;
    }
    SetSelectedValue(value);
}

void KxFrameDialog::OnAngleChanged()
{
    if (m_bFilling || SelectedIndex() < 0) return;
    const QString text = GetDlgItemText(kAngleEdit).trimmed();
    if (text.isEmpty()) return;
    SetSelectedValue(KxHexEdit::ReadAngle(text));
}

int KxFrameDialog::AddValueBand()
{
    const int band = AddResizingBand(KxSizeBand::Fixed);
    for (const unsigned id : kxframedialoglist::kValueControls)
        AddResizingCtrl(band, id, 0);
    return band;
}

// ---- Line-type and symbol choices ------------------------------------------------------------------------------

void KxFrameDialog::FillLineTypes()
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kLineTypeCombo));
    if (!combo) return;
    combo->ResetContent();
    combo->AddString(kxframedlg::TextPart(kxframedlg::kLineTypeChoices, 0));
    combo->AddString(kxframedlg::TextPart(kxframedlg::kLineTypeChoices, 1));
    KxLineTypes* types = KxCoreServices::Get().GetLineTypes();
    if (!types) return;
    for (const auto& set : types->GetDataSets()) {
        auto* type = static_cast<KxLineType*>(const_cast<void*>(set.second.GetData()));
        if (!type) continue;
        const int entry = combo->AddString(type->GetName());
        combo->SetItemData(entry, std::int64_t(reinterpret_cast<std::intptr_t>(type)));
    }
}

void KxFrameDialog::FillSymbols()
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kSymbolCombo));
    if (!combo) return;
    combo->ResetContent();
    combo->AddString(kxframedlg::TextPart(kxframedlg::kLineTypeChoices, 0));
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    if (!symbols) return;
    for (const auto& set : symbols->GetDataSets()) {
        auto* symbol = static_cast<KxSymbol*>(const_cast<void*>(set.second.GetData()));
        if (!symbol) continue;
        const int entry = combo->AddString(symbol->GetName());
        combo->SetItemData(entry, std::int64_t(reinterpret_cast<std::intptr_t>(symbol)));
    }
}

// ---- Template ---------------------------------------------------------------------------------------------------

void KxFrameDialog::AddValueControls(kxw::Dlg& dialog, int top)
{
    using namespace kxw::tpl;
    dialog.label(kValueLabel, u"")
        .at(7, top + 2, 100, 8)
        .edit(kNumberEdit)
        .at(110, top, 60, 12)
        .edit(kAngleEdit)
        .at(110, top, 60, 12)
        .radio(kNoRadio, u"N&ein", Group)
        .at(110, top + 1, 40, 10)
        .radio(kYesRadio, u"&Ja")
        .at(154, top + 1, 40, 10)
        .dropList(kLineTypeCombo, Group)
        .at(110, top, 80, 100)
        .picture(kLineTypePreview, kxw::ws::SsBlackFrame)
        .at(194, top, 36, 12)
        .label(kSymbolLabel, u"")
        .at(7, top + 2, 100, 8)
        .dropList(kSymbolCombo)
        .at(110, top, 80, 100)
        .picture(kSymbolPreview, kxw::ws::SsBlackFrame)
        .at(194, top, 36, 12)
        .radio(kNoPenRadio, u"Nicht &zeichnen", Group)
        .at(7, top + 1, 64, 10)
        .radio(kPenRadio, u"Zei&chnen")
        .at(74, top + 1, 50, 10)
        .button(KxDrawDialog::kPenButton, u"&Stift...", Group)
        .at(128, top - 1, 44, 14)
        .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
        .at(176, top - 1, 54, 14);
}
