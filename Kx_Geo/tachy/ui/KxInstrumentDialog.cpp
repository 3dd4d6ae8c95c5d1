#include "tachy/ui/KxInstrumentDialog.h"

#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "tachy/KxInstrument.h"
#include "tachy/KxTachyTexts.h"
#include "tachy/ui/KxListRefresh.h"
#include "tachy/ui/KxInstrumentRows.h"
#include "tachy/ui/KxInstrumentSketchCtrl.h"
#include "utilities/KxStrings.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxInstrumentDialog)
{
    using D = KxInstrumentDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 21723, QStringLiteral("Parameter für Instrument "));
    r.AddString(module, 21732, QStringLiteral("Länge des Feinmaßstabs (m)"));
    r.AddString(module, 21744, QStringLiteral("Eichdatum (Monat/Jahr)"));
    r.AddString(module, 21745, QStringLiteral("Name des Instruments"));
    r.AddString(module, 21746, QStringLiteral("Unbenannt"));
    r.AddString(module, 21747, QStringLiteral("Standard"));
    r.AddString(module, 21748, QStringLiteral("Bezeichnung                  |Wert/Eintrag"));
    r.AddString(module, 21749, QStringLiteral("|Wert/Eintrag"));
    r.AddString(module, 21757, QStringLiteral("h1|h2|h3"));
    r.AddString(module, 21759, QStringLiteral("mgon"));
    r.AddDialog(module, Dlg(21720, u"Instrument").font(u"Microsoft Sans Serif", 8)
                            .placeholder(D::kSketchId, Kind::Picture).at(7, 7, 60, 66)
                            .label(-1, u"N&ummer").edit(D::kNumberId)
                            .placeholder(D::kListId, Kind::ListView)
                            .label(D::kNameLabelId, u"").label(D::kDateLabelId, u"")
                            .label(D::kRowLabelId, u"").edit(D::kRowValueId)
                            .defButton(IDOK, u"OK"));
}

namespace
{
/// Rows of the standard instrument that the settings keep: reference index and the four accuracies.
constexpr int kFirstStandardEditRow = 9;
constexpr int kLastStandardEditRow = 13;
} // namespace

KxInstrumentDialog::KxInstrumentDialog(KxInstrument& record, const std::optional<QPoint>& topLeft,
                                       bool numberEditable, Wnd* parent)
    : KxDialog(kTemplateId, parent)
    , m_record(record)
    , m_position(topLeft)
    , m_numberEditable(numberEditable)
{
}

KxInstrumentDialog::~KxInstrumentDialog() = default;

bool KxInstrumentDialog::IsRowEditable(int row) const
{
    return m_record.GetNumber() != 0 || (row >= kFirstStandardEditRow && row <= kLastStandardEditRow);
}

bool KxInstrumentDialog::OnInitDialog()
{
    if (m_position)
        SetTopLeft(m_position->x(), m_position->y(), nullptr);
    m_pSketch = std::make_unique<KxInstrumentSketchCtrl>([this] { return m_highlight; });
    ReplaceControl(kSketchId, m_pSketch.get());
    const bool result = KxDialog::OnInitDialog();
    SetTextOf(kNumberId, kxw::Format(QStringLiteral("%d"), m_record.GetNumber()));
    if (auto* number = dynamic_cast<Edit*>(GetDlgItem(kNumberId)))
        number->SetReadOnly(!m_numberEditable);
    UpdateCaption();
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(unsigned(kListId), this, nullptr)) {
        m_pList.reset();
        return result;
    }
    m_pList->SetTitle(kxtachy::Text(21748), 1);
    KxInstrumentRows::Insert(*m_pList, m_record);
    m_pList->SetCurSel(0);
    EnableRowEdit();
    ShowCurrentRow();
    GotoDlgCtrl(kRowValueId, 0);
    m_opened = true;
    return false;
}

void KxInstrumentDialog::UpdateCaption()
{
    SetWindowText(kxw::Format(QStringLiteral("%s %02d"), kxtachy::Text(21723).trimmed(), int(GetIntOf(kNumberId))));
}

void KxInstrumentDialog::ShowCurrentRow()
{
    if (!m_pList)
        return;
    m_showing = true;
    SetTextOf(kRowLabelId, KxInstrumentRows::Label(m_row));
    SetTextOf(kRowValueId, m_pList->GetItemText(m_row, 1));
    if (auto* value = dynamic_cast<Edit*>(GetDlgItem(kRowValueId)))
        value->SetReadOnly(!IsRowEditable(m_row));
    const QString name = m_pList->GetItemText(KxInstrumentRows::kNameRow, 1);
    SetTextOf(kNameLabelId, name.isEmpty() ? kxtachy::Text(21746) : name);
    SetTextOf(kDateLabelId, KxInstrumentRows::FormatMonth(
                                KxInstrumentRows::ReadMonth(m_pList->GetItemText(KxInstrumentRows::kDateRow, 1))));
    m_showing = false;
}

LRESULT KxInstrumentDialog::OnListClick(WPARAM wParam, LPARAM)
{
    const ListClick click = ListClick::decode(wParam);
    if (click.row < 0 || click.row >= KxInstrumentRows::kRowCount)
        return 0;
    m_row = click.row;
    m_highlight = click.row - 3;
    if (Wnd* sketch = GetDlgItem(kSketchId))
        sketch->Invalidate();
    EnableRowEdit();
    ShowCurrentRow();
    return 0;
}

LRESULT KxInstrumentDialog::OnListChanged(WPARAM, LPARAM)
{
    // Filling the list while the dialog opens changes nothing.
    if (!m_opened)
        return 0;
    m_changed = true;
    ShowCurrentRow();
    return 0;
}

void KxInstrumentDialog::EnableRowEdit()
{
    if (m_pList)
        m_pList->EnableEdit(IsRowEditable(m_row) ? kxtachy::Text(21749) : QStringLiteral("|"), nullptr, 0, 0, 0);
}

void KxInstrumentDialog::OnValueChanged()
{
    if (m_showing || !m_pList || !IsRowEditable(m_row))
        return;
    m_pList->SetItemText(m_row, 1, GetTextOf(kRowValueId));
    m_changed = true;
    KxListRefresh::Rows(*m_pList);
}

bool KxInstrumentDialog::ValuesAreNumbers(KxFeedback& feedback)
{
    const int row = KxInstrumentRows::FirstRowNotANumber(*m_pList);
    if (row < 0)
        return true;
    feedback.Ask(QStringLiteral("Instr"), kTemplateId, 1085, 0, kxw::DataExchange::MsgNumber());
    m_pList->SetCurSel(row);
    m_row = row;
    EnableRowEdit();
    ShowCurrentRow();
    GotoDlgCtrl(GetDlgItem(kRowValueId));
    return false;
}

void KxInstrumentDialog::OnOK()
{
    if (!m_pList)
        return;
    KxDialogFeedback feedback(this);
    if (!ValuesAreNumbers(feedback))
        return;
    const int number = int(GetIntOf(kNumberId));
    KxInstrumentRows::Read(*m_pList, m_record);
    m_record.SetNumber(number);
    if (!m_record.CheckValues(true, feedback))
        return;
    EndDialog(IDOK);
}

KXW_MAP(KxInstrumentDialog, KxDialog)
    .on(kxm::ListClick, &KxInstrumentDialog::OnListClick)
    .on(kxm::ListChanged, &KxInstrumentDialog::OnListChanged)
    .onControl(kxm::EN_CHANGE, KxInstrumentDialog::kNumberId, &KxInstrumentDialog::UpdateCaption)
    .onControl(kxm::EN_CHANGE, KxInstrumentDialog::kRowValueId, &KxInstrumentDialog::OnValueChanged);
