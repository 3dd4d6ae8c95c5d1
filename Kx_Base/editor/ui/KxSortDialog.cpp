#include "editor/ui/KxSortDialog.h"

#include "editor/KxEditBase.h"
#include "editor/KxSortEvent.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditSortExec.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>

using namespace kxw;
using namespace kxw::tpl;

namespace KxSortDialogNames
{
constexpr int kReverseChoice = 2;
constexpr int kMethods = 6;
void Fill(ComboBox* list, const QString& entries, int choice)
{
    if (!list) return;
    const QStringList items = entries.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString& item : items) list->AddString(item);
    list->SetCurSel(std::clamp(choice, 0, int(items.size()) - 1));
}
} // namespace KxSortDialogNames

KXW_REGISTER_RESOURCES(KxSortDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxSortDialog::kTemplateId, u"Zeilen sortieren").font(u"Microsoft Sans Serif", 8).size(250, 170)
                    .dropList(KxSortDialog::kOrderId, Group | TabStop).at(7, 6, 236, 80)
                    .group(-1, u"Sortierschlüssel").at(7, 24, 236, 90)
                        .radio(KxSortDialog::kLexicalId, u"&Lexikalisch (A,a,Ä,B,b,C....)", Group | TabStop)
                        .at(14, 36, 220, 10)
                        .radio(KxSortDialog::kLexicalId + 1, u"&ASCII (A,B,C,a,b,c...)").at(14, 48, 220, 10)
                        .radio(KxSortDialog::kNumbersId, u"&Zahlen").at(14, 60, 100, 10)
                        .radio(KxSortDialog::kDateId, u"Nach &Datum der Form:").at(14, 72, 100, 10)
                        .radio(KxSortDialog::kTimeId, u"Nach Zei&t der Form:").at(14, 86, 100, 10)
                        .radio(KxSortDialog::kNonBlankId, u"Anzahl der nichtleeren Zeichen").at(14, 100, 220, 10).end()
                    .dropList(KxSortDialog::kDateFormId, Group | TabStop).at(118, 70, 118, 80)
                    .dropList(KxSortDialog::kTimeFormId, TabStop).at(118, 84, 118, 80)
                    .check(KxSortDialog::kMarkedOnlyId, u"&Nur markierte Zeilen", TabStop).at(7, 120, 110, 10)
                    .check(KxSortDialog::kAllLinesId, u"Alle &Zeilen", TabStop).at(130, 120, 110, 10)
                    .placeholder(KxSortDialog::kProgressId, Kind::Progress).at(7, 134, 236, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(139, 150, 50, 14)
                    .button(IDCANCEL, u"Abbrechen", TabStop).at(193, 150, 50, 14));
}

KXW_MAP(KxSortDialog, KxColumnToolDialog)
    .onControl(kxm::CBN_SELCHANGE, KxSortDialog::kOrderId, &KxSortDialog::OnOrderChanged)
    .onControlRange(kxm::BN_CLICKED, KxSortDialog::kLexicalId, KxSortDialog::kNonBlankId, &KxSortDialog::OnMethod);

KxSortDialog::KxSortDialog(KxEditCore* editor, KxSortEvent* event, Wnd* parent, int allLines)
    : KxColumnToolDialog(kTemplateId, KxSortEvent::kType, editor, event, parent), m_nAllLines(allLines)
{
    if (event) {
        const std::array<int, 6> p = event->GetParams();
        m_nTask = p[0] < 0 ? 1 : 0;
        m_nMethod = std::max(p[0], 0);
        m_nDateForm = p[1];
        m_nTimeForm = p[2];
        m_nAscending = p[3];
        m_nAllLines = p[4];
        m_nMarkedOnly = p[5];
        return;
    }
    LoadINI(QStringLiteral("TASK"), &m_nTask);
    LoadINI(QStringLiteral("SORT"), &m_nMethod);
    LoadINI(QStringLiteral("FORM"), &m_nDateForm);
    LoadINI(QStringLiteral("TIME"), &m_nTimeForm);
    LoadINI(QStringLiteral("ASCE"), &m_nAscending);
    LoadINI(1, QStringLiteral("SortDialog"));
    if (m_nMethod < 0 || m_nMethod >= KxSortDialogNames::kMethods || (m_nAllLines && m_nMethod > 1)) m_nMethod = 0;
}

bool KxSortDialog::OnInitDialog()
{
    using namespace KxSortDialogNames;
    KxDialog::OnInitDialog();
    m_Progress.Create(kProgressId, this, 0);
    m_Progress.SetPos(0);
    if (!IsWorkingMode()) SetHelpID(kEventHelpId);
    const int order = m_nTask ? kReverseChoice : (m_nAscending ? 0 : 1);
    Fill(GetDlgItemAs<ComboBox>(kOrderId),
         kxframework::Text(2301, QStringLiteral("Sortierung aufsteigend|Sortierung absteigend|Zeilenfolge umkehren")),
         order);
    Fill(GetDlgItemAs<ComboBox>(kDateFormId),
         kxframework::Text(2302, QStringLiteral("T-M-J (z.B. 12.August 98)|M-T-J (z.B. April 14, 98)|J-M-T (z.B. "
                                                "1998/08/28)|M-J (z.B. Oktober 1998)|J-M (z.B. 98 Sept)")),
         m_nDateForm);
    Fill(GetDlgItemAs<ComboBox>(kTimeFormId),
         kxframework::Text(2303, QStringLiteral("H (z.B. 1)|H:M (z.B. 10:30)|H:M:S (z.B. 10:30:40)")), m_nTimeForm);
    for (int i = 0; i < kMethods; ++i) SetCheckOf(kLexicalId + i, i == m_nMethod ? 1 : 0);
    SetCheckOf(kAllLinesId, m_nAllLines);
    SetCheckOf(kMarkedOnlyId, m_nMarkedOnly);
    if (IsWorkingMode()) {
        if (Wnd* all = GetDlgItem(kAllLinesId)) all->ShowWindow(kxm::SW_HIDE);
        int64 first = 0, last = 0;
        const unsigned scope = m_nAllLines ? 0u : 2u;
        const bool marked = m_pEditor && (m_pEditor->GetSelFlags() & 16u) &&
                            m_pEditor->GetLineRange(scope, &first, &last, 0) >= 2;
        EnableItem(kMarkedOnlyId, marked);
    }
    ApplyEnabling();
    return true;
}

void KxSortDialog::ApplyEnabling()
{
    const auto* list = GetDlgItemAs<ComboBox>(kOrderId);
    const bool reverse = list && list->GetCurSel() == KxSortDialogNames::kReverseChoice;
    const bool keyed = !reverse && !(IsWorkingMode() && m_nAllLines);
    for (int i = 0; i < KxSortDialogNames::kMethods; ++i) EnableItem(kLexicalId + i, i < 2 ? !reverse : keyed);
    EnableItem(kDateFormId, keyed && GetCheckOf(kDateId));
    EnableItem(kTimeFormId, keyed && GetCheckOf(kTimeId));
}

void KxSortDialog::OnOrderChanged()
{
    ApplyEnabling();
}

void KxSortDialog::OnMethod(unsigned /*id*/)
{
    ApplyEnabling();
}

void KxSortDialog::TakeControls()
{
    const auto* list = GetDlgItemAs<ComboBox>(kOrderId);
    const int order = list ? std::max(list->GetCurSel(), 0) : 0;
    m_nTask = order == KxSortDialogNames::kReverseChoice ? 1 : 0;
    m_nAscending = order == 1 ? 0 : 1;
    const int method = GetRadioOf(kLexicalId);
    m_nMethod = method >= 0 && method < KxSortDialogNames::kMethods ? method : 0;
    if (const auto* dates = GetDlgItemAs<ComboBox>(kDateFormId)) m_nDateForm = std::max(dates->GetCurSel(), 0);
    if (const auto* times = GetDlgItemAs<ComboBox>(kTimeFormId)) m_nTimeForm = std::max(times->GetCurSel(), 0);
    m_nMarkedOnly = GetCheckOf(kMarkedOnlyId);
    if (!IsWorkingMode()) m_nAllLines = GetCheckOf(kAllLinesId);
}

void KxSortDialog::FillEvent(KxRecordEvent& event)
{
    auto& sort = static_cast<KxSortEvent&>(event);
    sort.SetParams({m_nTask ? -1 : m_nMethod, m_nDateForm, m_nTimeForm, m_nAscending, m_nAllLines, m_nMarkedOnly});
    sort.m_Type = KxSortEvent::kType;
}

bool KxSortDialog::EndOfLineReady()
{
    KxEditBase* base = m_pEditor ? m_pEditor->GetEditBase() : nullptr;
    if (!IsWorkingMode() || !m_nAllLines || !base || !base->TestLastLine(2)) return true;
    const QString question = kxframework::Text(
        2307, QStringLiteral("Text nicht mit EOL (Zeilenende) abgeschlossen. Soll ein EOL angehängt werden?|&Ja|"
                             "&Abbrechen"));
    if (QueryBox(QStringLiteral("SortDlg"), 1450, 1050, 1, question) != 1) return false;
    base->AppendEOL();
    return true;
}

void KxSortDialog::OnOK()
{
    if (!EndOfLineReady()) return;
    if (AbortAsked()) return;
    TakeControls();
    const QString question = kxframework::Text(
        2306, QStringLiteral("Soll die Zeilen-Sortierung abgebrochen werden?\n\nHinweis: Die bisherigen Änderungen "
                             "können evtl. nicht mehr rückgängig gemacht werden.|&Ja|&Nein"));
    RunAndClose(question, [this](KxFeedback& progress) {
        KxSortEvent event;
        FillEvent(event);
        return KxEditSortExec(*m_pEditor, KxFeedback::Default()).ExecuteLineSort(event, &progress, 0.0, 100.0, 1);
    });
}
