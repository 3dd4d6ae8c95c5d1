// KxEditLineListDlg: the line directory's window, its list, actions, preview and commit.

#include "polytasks/ui/KxEditLineListDlg.h"

#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"
#include "polytasks/ui/KxLineListCtrl.h"
#include "project/ui/KxProjectDialogFamily.h"

#include <QDir>

namespace kxeditlinelist
{
const QString kModule = QStringLiteral("PolyDlg");
const QString kSection = QStringLiteral("EditLineListDlg");
// The order matches the column constants of KxLineDirectory, which the sorting and the cell
// updates use. The length of this string also serves as the measure for the width factor in
// SetUpList and TakeSettings.
const QString kTitles = QStringLiteral(
    "Name der Linie|Code|Bedeutung|Anzahl|Bögen|Startpunkt|Geschl.|Uhrz.|Länge 2D|Länge 3D|Fläche");
// Has one field for each field of kTitles; just name and code carry text. A new fixed column needs
// its field here too.
const QString kEditTitles = QStringLiteral("Name der Linie (max 16)|Code|||||||||");
// The position in this list is the action number that RunAction switches on and that TASK stores:
// "Löschen" is 2, "Umbenennen" is 3. Reordering the texts without the constants would run the
// wrong action, and inserting one shifts the meaning of stored settings.
const QString kActions = QStringLiteral("Protokoll kurz|Protokoll ausführlich|Löschen|Umbenennen|Umkehren|Schließen|"
                                        "Auf Zwischenablage|Bögen entfernen");
constexpr unsigned kInfo = 1050;
constexpr unsigned kQuestion = 1075;
constexpr unsigned kWarning = 1085;
} // namespace kxeditlinelist

KXW_REGISTER_RESOURCES(KxEditLineListDlg)
{
    // The height of 100 given to the drop-down list covers its opened part, which is why it
    // reaches past the group around it.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(KxEditLineListDlg::kTemplateId, u"Linien-Verzeichnis")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(224, 226)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(KxEditLineListDlg::kListId, kxw::Kind::ListView)
                    .at(7, 7, 210, 138)
                    .check(KxEditLineListDlg::kReduceId, u"&Korrektion")
                    .at(7, 151, 70, 10)
                    .button(KxEditLineListDlg::kDefinitionId, u"&Definition...")
                    .at(80, 149, 60, 14)
                    .group(KxEditLineListDlg::kGroupId, u"Selektierte Linien")
                    .at(7, 166, 210, 28)
                    .dropList(KxEditLineListDlg::kActionId)
                    .at(14, 176, 130, 100)
                    .button(KxEditLineListDlg::kRunId, u"Ausführen")
                    .at(150, 175, 60, 14)
                    .end()
                    .label(KxEditLineListDlg::kTotalId, u"")
                    .at(7, 198, 210, 9)
                    .button(KxEditLineListDlg::kObjectTypesId, u"&Objektarten...")
                    .at(7, 208, 60, 14)
                    .defButton(IDOK, u"OK")
                    .at(167, 208, 50, 14));
}

// The list's change message comes here after an edit in a cell and leads to OnListChanged, which
// carries the edit over into the working copy.
KXW_MAP(KxEditLineListDlg, KxLineSetDialog)
    .onCommand(KxEditLineListDlg::kRunId, &KxEditLineListDlg::OnRun)
    .onCommand(KxEditLineListDlg::kReduceId, &KxEditLineListDlg::OnReduce)
    .onCommand(KxEditLineListDlg::kDefinitionId, &KxEditLineListDlg::OnDefinition)
    .on(kxm::ListChanged, &KxEditLineListDlg::OnListChanged);

namespace kxeditlinelist
{
KxLineSetDialog::Frame DirectoryFrame()
{
    KxLineSetDialog::Frame frame;
    frame.section = kSection;
    frame.factor = 1.35;
    frame.minWidth = 224;
    frame.minHeight = 220;
    frame.listMode = 3;
    // Names every control of the template except the list. A control added below the list belongs
    // in both places.
    frame.bottomControls = {KxEditLineListDlg::kReduceId, KxEditLineListDlg::kDefinitionId,
                            KxEditLineListDlg::kGroupId,  KxEditLineListDlg::kActionId,
                            KxEditLineListDlg::kRunId,    KxEditLineListDlg::kTotalId,
                            KxEditLineListDlg::kObjectTypesId, IDOK};
    return frame;
}
} // namespace kxeditlinelist

// `project` must not be null. The directory is made before the window, because the hooks that fill
// the list take titles, indices and cells from it.
KxEditLineListDlg::KxEditLineListDlg(kxw::Wnd* parent, KxCoorBase* project)
    : KxLineSetDialog(kTemplateId, parent, project, kxeditlinelist::DirectoryFrame()),
      m_pDirectory(std::make_unique<KxLineDirectory>(*project))
{
    // Default place of the file for stored check marks, in the working directory at the time of
    // opening. It is set before Create so that a path kept as EXCFILE can replace it.
    m_strExchangeFile = QDir::currentPath() + QStringLiteral("/LineSel.ldx");
    Create(kTemplateId, parent);
}

KxEditLineListDlg::~KxEditLineListDlg() = default;

KxLineListCtrl* KxEditLineListDlg::GetList() const
{
    // The cast is valid because MakeList creates this very type; whoever changes the type there
    // has to change it here.
    return static_cast<KxLineListCtrl*>(GetListCtrl());
}

// The list keeps to this dialog for its callbacks, so it must not outlive it.
std::unique_ptr<KxListCtrl> KxEditLineListDlg::MakeList()
{
    return std::make_unique<KxLineListCtrl>(*this);
}

// The values are taken as stored. AfterFill brings the action into range, and SetUpList ignores
// empty column widths.
void KxEditLineListDlg::RegisterKeys()
{
    LoadINI(QStringLiteral("COLWIDTHS"), &m_strColumnWidths);
    LoadINI(QStringLiteral("EXCFILE"), &m_strExchangeFile);
    LoadINI(QStringLiteral("LNAMESTART"), &m_strRenameStart);
    LoadINI(QStringLiteral("TASK"), &m_nAction);
}

void KxEditLineListDlg::SetUpList()
{
    const QString fixed = kxeditlinelist::kTitles;
    const QString titles = m_pDirectory->Titles(fixed);
    // The fixed columns keep their share of the width when attribute columns are added.
    const double factor = m_dFactor * double(titles.size()) / double(fixed.size());
    // If the titles grow from 80 to 120 characters, a factor of 1.35 becomes 1.35 * 120 / 80 =
    // 2.025. TakeSettings divides the same ratio out again, otherwise the stored factor would grow
    // with each opening.
    m_pList->SetTitle(titles, factor);
    // Stored widths come after the title, since the title creates the columns they apply to, and
    // they override the widths that follow from the factor.
    if (!m_strColumnWidths.isEmpty()) m_pList->SetColumnWidths(m_strColumnWidths);
    for (int column = 0; column < m_pList->GetColumnCount(); ++column) {
        // Counts, lengths and the area sort as numbers, all others as text, including the
        // attribute columns that may follow the area.
        const bool numeric = column == KxLineDirectory::kCountColumn || column == KxLineDirectory::kArcColumn ||
                             (column >= KxLineDirectory::kLength2DColumn && column <= KxLineDirectory::kAreaColumn);
        m_pList->SetSortModus(column, numeric ? 3 : 2, 1);
    }
    // One entry per column, as the list receives a bare pointer without a length. Only the name
    // gets a limit; the other entries stay 0.
    std::vector<int> maxLengths(size_t(m_pList->GetColumnCount()), 0);
    maxLengths[0] = KxPointArray::GetNameMaxLen();
    m_pList->EnableEdit(m_pDirectory->EditTitles(kxeditlinelist::kEditTitles), maxLengths.data(), 2, 1, 0);
    // The check marks can be stored and restored by line: name, code and start point are the key.
    KxUIntArray keys, values;
    for (const int column : {KxLineDirectory::kNameColumn, KxLineDirectory::kCodeColumn, KxLineDirectory::kStartColumn})
        keys.Add(std::uint64_t(column));
    values.Add(100);
    m_pList->EnableExchange(keys, values, kxeditlinelist::kSection, &m_strExchangeFile, KxListCore::ExchangeFile);
}

void KxEditLineListDlg::FillRows()
{
    // Emptying the list first lets the method run again without doubling the rows.
    m_pList->DeleteAllItems();
    const char16_t separator = m_pList->GetSeparator();
    int row = 0;
    // The key of a row is the line's index in the project, not its row number. All later access
    // goes through that key, so sorting or deleting rows does not mix up the lines.
    for (const std::int64_t index : m_pDirectory->Indices()) {
        KxCoorLine* copy = m_pDirectory->Copy(index);
        // The check mark starts from the selection of the working copy, and the last argument is 0
        // for a line whose object type is hidden. Every index the directory lists must have a
        // copy, as it is used here without a test.
        m_pList->InsertItem(row++, m_pDirectory->Cells(index).join(QChar(separator)), std::uint64_t(index),
                            copy->IsSelected() ? 1 : 0, m_pBase->GetObjTypeVisibility(copy->GetObjType()) ? 1 : 0);
    }
}

void KxEditLineListDlg::AfterFill()
{
    const int canReduce = m_pDirectory->CanReduce();
    m_bReduce = m_pDirectory->Reduction() ? 1 : 0;
    if (kxw::Wnd* box = GetDlgItem(kReduceId)) box->EnableWindow(canReduce != 0);
    CheckDlgButton(kReduceId, m_bReduce);
    if (auto* actions = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kActionId))) {
        for (const QString& text : kxeditlinelist::kActions.split(u'|'))
            actions->AddString(text);
        // A stored action outside the list is moved to the nearest valid one: with eight entries
        // 12 becomes 7 and -1 becomes 0.
        actions->SetCurSel(std::clamp(m_nAction, 0, actions->GetCount() - 1));
    }
    UpdateTotal();
    // Set last, so that OnListChanged ignores messages that arrive while the dialog is being
    // filled.
    m_bStarted = true;
}

// Rewrites the texts of the existing rows from the working copies and leaves order and check marks
// alone. The actions use it instead of FillRows, which would set the check marks from the copies
// again.
void KxEditLineListDlg::RefreshRows()
{
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const QStringList cells = m_pDirectory->Cells(std::int64_t(m_pList->GetKey(row)));
        for (int column = 0; column < cells.size() && column < m_pList->GetColumnCount(); ++column)
            m_pList->SetItemText(row, column, cells[column]);
    }
    UpdateTotal();
}

// A snapshot in displayed order, so entry n is row n; SelectByPoints depends on that when it maps
// its result back. Before the list exists the result is empty.
std::vector<KxLineDirectory::Row> KxEditLineListDlg::Rows() const
{
    std::vector<KxLineDirectory::Row> rows;
    if (!m_pList) return rows;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        rows.push_back({std::int64_t(m_pList->GetKey(row)), m_pList->GetCheck(row) != 0});
    return rows;
}

int KxEditLineListDlg::RowOfLine(std::int64_t index) const
{
    // The test for negative values comes before the conversion to an unsigned key, where -1 would
    // turn into a huge number.
    return index < 0 || !m_pList ? -1 : m_pList->SeekIndexOfKey(std::uint64_t(index));
}

// Gives the working copy, so whoever asks for the line of a row sees changes that are not yet in
// the project. ProjectLineOfRow gives the untouched line under the same key.
KxCoorLine* KxEditLineListDlg::LineOfRow(int row) const
{
    return m_pList ? m_pDirectory->Copy(std::int64_t(m_pList->GetKey(row))) : nullptr;
}

const KxCoorLine* KxEditLineListDlg::ProjectLineOfRow(int row) const
{
    return m_pList ? m_pBase->GetLine(std::int64_t(m_pList->GetKey(row))) : nullptr;
}

// Does nothing while m_bTotals is false. Code that checks or deletes many rows clears the flag,
// works, sets it again and calls this once, instead of computing the total for each row. The run
// button is usable only if at least one line is counted.
void KxEditLineListDlg::UpdateTotal()
{
    if (!m_bTotals || !m_pList) return;
    int count = 0;
    SetDlgItemText(kTotalId, m_pDirectory->TotalText(Rows(), &count));
    if (kxw::Wnd* run = GetDlgItem(kRunId)) run->EnableWindow(count > 0);
}

void KxEditLineListDlg::OnCurrentChanged(int row)
{
    m_pDirectory->SetCurrent(std::int64_t(m_pList->GetKey(row)));
}

void KxEditLineListDlg::OnLinePicked(int, bool byClick)
{
    // A click in the plan does not scroll the plan and leaves the focus where it is.
    if (byClick) m_bHotPlace = 0;
    UpdateTotal();
}

void KxEditLineListDlg::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0 || !m_pList) return;
    // Links are handled before the test for the current line, so a link in the current row can be
    // opened too.
    if (m_pList->IsHyperlinkColumn(click.column)) {
        const QString link = m_pList->GetHyperlink(click.row, click.column);
        if (KxListCore::IsHyperlink(link)) m_pList->ExecuteHyperlink(link);
    }
    // A click on the line that is already current ends here and does not go through the base class
    // again.
    if (std::int64_t(m_pList->GetKey(click.row)) == m_pDirectory->GetCurrent()) return;
    KxLineSetDialog::OnListClick(wParam, lParam);
}

void KxEditLineListDlg::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    // Checking a range sends a message for each row; only its end or a single check is followed,
    // so the total is computed once per user action.
    if (!check.rangeEnd && !check.single) return;
    UpdateTotal();
    NotifyChanged(0, nullptr);
}

// Passes all cells of the current row to the directory, which decides whether anything differs
// from the working copy. If nothing changed, the row and its check mark stay as they are.
void KxEditLineListDlg::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_bStarted || !m_pList) return;
    const int row = m_pList->GetCurSel();
    if (row < 0) return;
    const std::int64_t index = std::int64_t(m_pList->GetKey(row));
    QStringList cells;
    for (int column = 0; column < m_pList->GetColumnCount(); ++column)
        cells << m_pList->GetItemText(row, column);
    bool changed = false;
    m_pDirectory->ApplyEdit(index, cells, &changed);
    if (!changed) return;
    // The meaning follows from the code, so after an edit of the code this cell has to be fetched
    // again.
    const QStringList shown = m_pDirectory->Cells(index);
    m_pList->SetItemText(row, KxLineDirectory::kMeaningColumn, shown.value(KxLineDirectory::kMeaningColumn));
    // An edited line is checked, so it counts in the total and the next action includes it.
    m_pList->SetCheck(row, 1);
    UpdateTotal();
}

void KxEditLineListDlg::OnReduce()
{
    m_bReduce = IsDlgButtonChecked(kReduceId);
    // The setting must reach the directory before the rows are refreshed, because the lengths in
    // the cells are formed with it.
    m_pDirectory->SetReduction(m_bReduce != 0);
    RefreshRows();
}

void KxEditLineListDlg::OnDefinition()
{
    KxDialogFeedback feedback(this);
    if (!m_pBase->QueryDatum(QString(), nullptr, 7, 4, feedback)) return;
    const int canReduce = m_pDirectory->CanReduce();
    if (kxw::Wnd* box = GetDlgItem(kReduceId)) box->EnableWindow(canReduce != 0);
    // Cleared before OnReduce, which reads the box: a disabled box would otherwise keep its mark
    // and go on reducing with a datum that cannot do so.
    if (!canReduce) CheckDlgButton(kReduceId, 0);
    OnReduce();
}

void KxEditLineListDlg::OnRun()
{
    // Without a chosen entry the index is -1, for which RunAction does nothing.
    if (auto* actions = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kActionId))) m_nAction = actions->GetCurSel();
    RunAction(m_nAction);
}

// `format` must contain one %Id, which takes the 64-bit count.
void KxEditLineListDlg::Tell(const QString& format, std::int64_t count)
{
    QueryBox(kxeditlinelist::kModule, GetHelpID(), kxeditlinelist::kInfo, 0, format, count);
}

// Every action works on the same snapshot of the rows and changes the directory's working copies;
// the project is written in Commit. After a change the rows are refreshed or removed, and where
// lines were deleted, reversed, closed or freed of arcs NotifyChanged follows.
void KxEditLineListDlg::RunAction(int action)
{
    const std::vector<KxLineDirectory::Row> rows = Rows();
    switch (action) {
    case kShortList:
    case kDetailedList: {
        KxReports* reports = KxCoreServices::Get().GetReports(1);
        if (!reports) return;
        if (m_pDirectory->List(action == kDetailedList, rows, *reports)) {
            reports->ShowListReport();
            return;
        }
        // When no list could be made, the current row is checked and a beep sounds in place of a
        // message, so that running the action again has a line to work on.
        const int current = m_pList->GetCurSel();
        if (current >= 0) m_pList->SetCheck(current, 1);
        UpdateTotal();
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    case kDelete: {
        std::vector<KxPointUsers::Use> uses;
        // Only the rows that may go are passed on; `uses` collects what holds the others, for the
        // text in ConfirmDelete.
        const std::vector<KxLineDirectory::Row> free = m_pDirectory->FreeToDelete(rows, &uses);
        if (!ConfirmDelete(free, uses)) return;
        m_bTotals = false;
        const std::int64_t deleted = m_pDirectory->Delete(free);
        // The directory deletes first, then each row whose copy is gone is removed. Going from the
        // bottom up keeps the numbers of the rows still to be visited valid: deleting row 5 moves
        // row 6 to 5, but leaves 0 to 4 in place.
        for (int row = m_pList->GetItemCount() - 1; row >= 0; --row)
            if (!m_pDirectory->Copy(std::int64_t(m_pList->GetKey(row)))) m_pList->DeleteItem(row);
        m_bTotals = true;
        UpdateTotal();
        NotifyChanged(0, nullptr);
        if (deleted > 0) Tell(QStringLiteral("%Id Linie(n) wurde(n) gelöscht."), deleted);
        return;
    }
    case kRename: {
        // Places the small dialog at the upper left corner of the run button.
        const QPoint at = GetDlgItem(kRunId) ? GetDlgItem(kRunId)->GetWindowRect().topLeft() : QPoint();
        KxMiniDialog box(at, QStringLiteral("Neuer Name (wird inkrementiert)"), m_strRenameStart, this, 16);
        if (box.DoModal() != IDOK) return;
        // An empty input is replaced by a single space, so the start name is never an empty
        // string, neither for the renaming nor as LNAMESTART.
        m_strRenameStart = box.GetText().isEmpty() ? QStringLiteral(" ") : box.GetText();
        const std::int64_t renamed = m_pDirectory->Rename(m_strRenameStart, rows);
        RefreshRows();
        if (renamed > 0) Tell(QStringLiteral("%Id Linie(n) wurde(n) umbenannt."), renamed);
        return;
    }
    case kReverse: {
        const std::int64_t reversed = m_pDirectory->Reverse(rows);
        RefreshRows();
        NotifyChanged(0, nullptr);
        if (reversed > 0) Tell(QStringLiteral("Für %Id Linie(n) wurde die Punktfolge umgekehrt."), reversed);
        return;
    }
    case kClose: {
        const std::int64_t closed = m_pDirectory->Close(rows);
        RefreshRows();
        NotifyChanged(0, nullptr);
        // Reported also for a count of 0, unlike deleting, renaming, reversing and removing arcs.
        Tell(QStringLiteral("%Id Linie(n) wurde(n) geschlossen."), closed);
        return;
    }
    case kClipboard:
        // Only marks the lines; the copying waits for OK. That is why the question in OnCancel
        // mentions the clipboard.
        Tell(QStringLiteral("%Id Linie(n) wurde(n) für die Zwischenablage vorbereitet.\n\nMit 'OK' im Hauptdialog "
                            "werden diese endgültig in die Zwischenablage kopiert."),
             m_pDirectory->ChooseForClipboard(rows));
        return;
    case kRemoveArcs: {
        const std::int64_t changed = m_pDirectory->RemoveArcs(rows);
        RefreshRows();
        NotifyChanged(0, nullptr);
        if (changed > 0) Tell(QStringLiteral("Bei %Id Linie(n) wurde(n) die Bögen entfernt."), changed);
        return;
    }
    default: return;
    }
}

// Counts the checked rows among `free`. If 5 lines are checked and 3 of them are in `free`, the
// question is about 3 and the text on the kept ones is added. With a count of 0 there is no
// question, just that text if there is one, and the answer is false.
bool KxEditLineListDlg::ConfirmDelete(const std::vector<KxLineDirectory::Row>& free,
                                      const std::vector<KxPointUsers::Use>& uses)
{
    const std::int64_t count = std::count_if(free.begin(), free.end(), [](const auto& row) { return row.checked; });
    const QString kept = KxPointUsers::KeptText(uses, true);
    if (count == 0) {
        if (!kept.isEmpty()) QueryBox(kxeditlinelist::kModule, GetHelpID(), kxeditlinelist::kInfo, 0, kept);
        return false;
    }
    // The buttons have to stay at the very end, behind the optional text, because the answer 1
    // stands for the first of them.
    const QString question = QStringLiteral("Möchten Sie %Id Linie(n) löschen?") +
                             (kept.isEmpty() ? QString() : QStringLiteral("\n\n") + kept) +
                             QStringLiteral("|&Löschen|&Abbrechen");
    return QueryBox(kxeditlinelist::kModule, GetHelpID(), kxeditlinelist::kQuestion, 0, question, count) == 1;
}

void KxEditLineListDlg::SelectRedundant()
{
    const std::int64_t sameCode =
        QueryBox(kxeditlinelist::kModule, GetHelpID(), kxeditlinelist::kInfo, 0,
                 QStringLiteral("Möchten Sie, dass nur Linien mit der gleichen Objektart untersucht werden?|&Ja|&Nein"));
    const int rowCount = m_pList->GetItemCount();
    // The second question appears only above the limit; any answer but "Ja" leaves before the
    // selection has been touched.
    if (rowCount > KxLineDirectory::kRedundancyLimit &&
        QueryBox(kxeditlinelist::kModule, GetHelpID(), kxeditlinelist::kWarning, 0,
                 QStringLiteral("Das Projekt umfasst %Id Linien. Die Überprüfung der redundanten Linien wird eine "
                                "geraume Zeit in Anspruch nehmen.\n\nMöchten Sie fortfahren?|&Ja|&Nein"),
                 std::int64_t(rowCount)) != 1)
        return;
    KxDialogFeedback feedback(this);
    // Nothing returns between the start and the end of the process, so the two calls stay paired.
    StartProcess(QString(), 0);
    const std::int64_t found = m_pDirectory->SelectRedundant(sameCode == 1 ? 1 : 0, &feedback);
    EndProcess(0);
    m_bTotals = false;
    for (int row = 0; row < rowCount; ++row) {
        KxCoorLine* copy = m_pDirectory->Copy(std::int64_t(m_pList->GetKey(row)));
        if (!copy) continue;
        // With a result the selection goes from the copies to the list. Without one it goes the
        // other way, so the user's check marks stay and the copies are brought back in line with
        // them.
        if (found > 0) m_pList->SetCheck(row, copy->IsSelected());
        else copy->Select(m_pList->GetCheck(row));
    }
    m_bTotals = true;
    UpdateTotal();
    // A negative result is shown as 0.
    Tell(QStringLiteral("Es wurden %Id redundante Linien ausgewählt."), std::max<std::int64_t>(found, 0));
}

// Adds check marks but removes none, so lines checked earlier remain checked whatever the points
// say.
void KxEditLineListDlg::SelectByPoints(int all)
{
    m_bTotals = false;
    const std::vector<bool> selected = m_pDirectory->SelectByPoints(all, Rows());
    for (int row = 0; row < int(selected.size()); ++row)
        if (selected[size_t(row)]) m_pList->SetCheck(row, 1);
    m_bTotals = true;
    UpdateTotal();
    NotifyChanged(0, nullptr);
}

void KxEditLineListDlg::TakeSettings()
{
    if (m_pList) {
        // The inverse of the scaling in SetUpList: 2.025 * 80 / 120 gives 1.35 again, independent
        // of how many attribute columns the project has.
        m_dFactor = m_pList->GetFactor() * double(kxeditlinelist::kTitles.size()) /
                    double(m_pDirectory->Titles(kxeditlinelist::kTitles).size());
        m_strColumnWidths = m_pList->GetColumnWidths();
    }
    // The entry shown in the box is kept even if it was not run.
    if (auto* actions = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kActionId))) m_nAction = actions->GetCurSel();
}

int KxEditLineListDlg::Commit()
{
    const int written = m_pDirectory->Commit(Rows(), KxCoreServices::Get().GetReports(1));
    // Zero or more is a finished run and goes back to the caller unchanged; a negative value means
    // failure and leads to the message below.
    if (written >= 0) return written;
    // The working copies are gone with the failed run; the project is as it was before OK.
    QueryBox(kxeditlinelist::kModule, GetHelpID(), kxeditlinelist::kWarning, 0,
             QStringLiteral("Die Änderungen konnten nicht vollständig in das Projekt geschrieben werden und wurden "
                            "zurückgenommen. Das Projekt ist unverändert."));
    // Calls the base class directly, because the OnCancel of this class could ask whether to
    // discard changes that are already lost.
    KxLineSetDialog::OnCancel();
    return 0;
}

void KxEditLineListDlg::OnCancel()
{
    // The question comes only if changes are pending. Any answer other than "Verwerfen" returns
    // without closing, and the working copies stay as they are.
    if (m_pDirectory->PendingChanges() > 0 &&
        QueryBox(kxeditlinelist::kModule, GetHelpID(), kxeditlinelist::kWarning, 2,
                 QStringLiteral("Möchten Sie Ihre Änderungen (auch die Linien in der Zwischenablage) "
                                "verwerfen?|&Verwerfen|&Zurück")) != 1)
        return;
    KxLineSetDialog::OnCancel();
}

/// Registers the line directory as the dialog of the main view's "Linien-Verzeichnis".
void KxDrawInstallLineDirectory()
{
    KxProjectDialogFamily::Register(QStringLiteral("KxEditLineListDlg"), [](KxTaskCall& call) -> KxTaskDialog* {
        // Null for a missing project or one without lines, so the dialog opens with at least one
        // line and its constructor gets a valid project.
        if (!call.project || call.project->GetLineCount() < 1) return nullptr;
        return new KxEditLineListDlg(static_cast<kxw::Wnd*>(call.view), call.project);
    });
}
