#include "editor/ui/KxColSumDialog.h"

#include "editor/KxColSumEvent.h"
#include "editor/ui/KxEditColumnExec.h"
#include "editor/ui/KxEditCore.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <vector>

using namespace kxw;
using namespace kxw::tpl;

namespace KxColSumDialogNames
{
constexpr int kHistoryEntries = 32;
constexpr int kKinds = 8;
constexpr int kCountKind = 5;
constexpr int kMinKind = 6;
constexpr int kMaxKind = 7;
const char16_t* const kLabels[kKinds] = {u"Summe:", u"Mittelwert:", u"Std.abw. Mittelwert:", u"Std.abw. Einzelwert:",
                                         u"Wurzel aus Qu.Summe:", u"Anzahl der Zeilen:", u"Minimalwert:",
                                         u"Maximalwert:"};
} // namespace KxColSumDialogNames

KXW_REGISTER_RESOURCES(KxColSumDialog)
{
    Dlg dialog(KxColSumDialog::kTemplateId, u"Statistik");
    dialog.font(u"Microsoft Sans Serif", 8).size(240, 194);
    dialog.check(KxColSumDialog::kMarkedOnlyId, u"&Nur markierte Zeilen verwenden", Group | TabStop).at(7, 5, 226, 10);
    dialog.group(-1, u"Ergebnisse").at(7, 18, 226, 116);
    for (int i = 0; i < KxColSumDialogNames::kKinds; ++i) {
        dialog.label(-1, KxColSumDialogNames::kLabels[i]).at(14, 32 + 12 * i, 80, 9);
        dialog.label(KxColSumDialog::kSumId + i, u"").at(96, 32 + 12 * i, 80, 9);
    }
    dialog.label(KxColSumDialog::kMinLineId, u"").at(180, 104, 50, 9);
    dialog.label(KxColSumDialog::kMaxLineId, u"").at(180, 116, 50, 9).end();
    dialog.label(-1, u"Was einfügen?").at(7, 142, 70, 9).dropList(KxColSumDialog::kItemId, TabStop).at(80, 140, 153, 100);
    dialog.label(-1, u"Zahlenformat?").at(7, 158, 70, 9).combo(KxColSumDialog::kFormatId, TabStop).at(80, 156, 153, 100);
    dialog.defButton(IDOK, u"&Einfügen", Group | TabStop).at(129, 174, 50, 14);
    dialog.button(IDCANCEL, u"Abbrechen", TabStop).at(183, 174, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), dialog);
}

KXW_MAP(KxColSumDialog, KxColumnToolDialog)
    .onControl(kxm::BN_CLICKED, KxColSumDialog::kMarkedOnlyId, &KxColSumDialog::ShowStatistics);

KxColSumDialog::KxColSumDialog(KxEditCore* editor, KxColSumEvent* event, Wnd* parent)
    : KxColumnToolDialog(kTemplateId, KxColSumEvent::kType, editor, event, parent)
{
    if (event) {
        m_strFormat = event->GetParams(&m_nItem, &m_nMarkedOnly);
        m_strHistory = m_strFormat + QChar(KxEditBox::kLabelEnd);
        return;
    }
    m_strHistory = QStringLiteral("######.##") + QChar(KxEditBox::kLabelEnd);
    if (MarkedLinesInSelection()) LoadINI(QStringLiteral("ONLY"), &m_nMarkedOnly);
    LoadINI(QStringLiteral("ITEM"), &m_nItem);
    LoadINI(QStringLiteral("FORM"), &m_strHistory);
    LoadINI(1, QStringLiteral("ColSumDialog"));
    if (m_nItem < 0 || m_nItem >= KxColSumDialogNames::kKinds) m_nItem = 0;
}

bool KxColSumDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    if (!IsWorkingMode()) SetHelpID(kEventHelpId);
    SetCheckOf(kMarkedOnlyId, m_nMarkedOnly);
    EnableItem(kMarkedOnlyId, !IsWorkingMode() || MarkedLinesInSelection());
    if (auto* list = GetDlgItemAs<ComboBox>(kItemId)) {
        const QString items = kxframework::Text(
            2401, QStringLiteral("Summe|Mittelwert|Std.Abw. Mittelwert|Std.Abw. Einzelwert|Wurzel aus Qu.Summe|"
                                 "Anzahl Zeilen|Minimalwert|Maximalwert|"));
        for (const QString& item : items.split(QLatin1Char('|'), Qt::SkipEmptyParts)) list->AddString(item);
        list->SetCurSel(m_nItem);
    }
    m_FormatBox.Create(kFormatId, this);
    m_FormatBox.SetAllLabels(m_strHistory, KxColSumDialogNames::kHistoryEntries, 0);
    if (IsWorkingMode()) ShowStatistics();
    return true;
}

void KxColSumDialog::ShowStatistics()
{
    if (!m_pEditor) return;
    std::vector<int64> lines;
    const std::vector<double> values =
        KxEditColumnExec(*m_pEditor, nullptr).ColumnValues(GetCheckOf(kMarkedOnlyId) != 0, &lines);
    if (values.empty()) return;
    for (int kind = 0; kind < KxColSumDialogNames::kKinds; ++kind) {
        const double value = KxEditColumnExec::Statistic(values, kind);
        QString text = kind == KxColSumDialogNames::kCountKind ? QStringLiteral("#############")
                                                                : QStringLiteral("#.###########");
        if (kind == KxColSumDialogNames::kCountKind)
            SetInt(int64(values.size()), text);
        else
            SetDouble(value, text, -1, 0, 0);
        SetTextOf(kSumId + kind, text.trimmed());
    }
    const auto minimum = std::min_element(values.begin(), values.end());
    const auto maximum = std::max_element(values.begin(), values.end());
    const QString lineText = kxframework::Text(2402, QStringLiteral("Zeile %Id"));
    SetTextOf(kMinLineId, kxw::Format(lineText, lines[size_t(minimum - values.begin())] + 1));
    SetTextOf(kMaxLineId, kxw::Format(lineText, lines[size_t(maximum - values.begin())] + 1));
}

void KxColSumDialog::TakeControls()
{
    m_nMarkedOnly = GetCheckOf(kMarkedOnlyId);
    if (auto* list = GetDlgItemAs<ComboBox>(kItemId)) m_nItem = std::max(list->GetCurSel(), 0);
    m_strFormat = m_FormatBox.GetWindowText();
    m_strHistory = m_FormatBox.GetAllLabels();
}

void KxColSumDialog::FillEvent(KxRecordEvent& event)
{
    auto& sum = static_cast<KxColSumEvent&>(event);
    sum.SetParams(m_nItem, m_strFormat, m_nMarkedOnly);
    sum.m_Type = KxColSumEvent::kType;
}

void KxColSumDialog::OnOK()
{
    TakeControls();
    if (!IsWorkingMode()) {
        FillEvent(*m_pEvent);
        EndDialog(IDOK);
        return;
    }
    SaveINI(1);
    KxColSumEvent event;
    FillEvent(event);
    KxEditColumnExec(*m_pEditor, nullptr).ExecuteColSum(event);
    EndDialog(IDOK);
}

void KxColSumDialog::OnCancel()
{
    if (IsWorkingMode()) {
        TakeControls();
        SaveINI(1);
    }
    KxDialog::OnCancel();
}
