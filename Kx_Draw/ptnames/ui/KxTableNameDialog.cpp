// KxTableNameDialog: the table of old and new point names, its file and the renaming by it.

#include "ptnames/ui/KxTableNameDialog.h"

#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "files/KxFileName.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "stdfile/KxStdFile.h"

#include <QFile>
#include <QSaveFile>

namespace kxtablenamedialog
{
const QString kModule = QStringLiteral("NameDlg");
constexpr unsigned kExclamation = 0x30;
const char16_t* const kTitles = u"Punktname alt  |Punktname neu  ";
// The placeholder takes the number of the first unreadable line, which LoadTable passes as a
// 64-bit integer.
const char* const kBadLineText = "In der Tabelle der Punktnamen (Zeile %Id) müssen alter und neuer Name entweder durch "
                                 "Komma getrennt, oder beide Namen in Anführungsstriche gesetzt sein.";
const QList<QPair<QString, QString>> kTableTypes = {{QStringLiteral("Namentabelle (*.TXT)"), QStringLiteral("*.TXT")}};

void Beep()
{
    kxw::Beep::Current().MessageBeep(kExclamation);
}
} // namespace kxtablenamedialog

KXW_REGISTER_RESOURCES(KxTableNameDialog)
{
    using D = KxTableNameDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, QStringLiteral("Punkte nach Tabelle umbenennen"));
    d.font(u"Microsoft Sans Serif", 8).size(184, 200);
    // Only marks the place of the list; CreateNameList puts a KxListCtrl there under the same id.
    d.placeholder(D::kList, kxw::Kind::Static).at(7, 7, 170, 100);
    d.group(11188, QStringLiteral("Eingabe")).at(7, 110, 170, 46);
    d.label(11189, u"&Punktname alt").at(14, 122, 70, 8);
    d.edit(D::kOldName).at(14, 132, 70, 12);
    d.label(11190, u"Punktname &neu").at(88, 122, 70, 8);
    d.edit(D::kNewName).at(88, 132, 60, 12);
    // As the default button, this one and not OK answers the Enter key, so pairs can be typed one
    // after the other without ending the dialog.
    d.defButton(D::kNextButton, u">>").at(152, 122, 19, 12);
    d.button(D::kDeleteButton, u"X").at(152, 138, 19, 12);
    d.end();
    d.button(D::kLoadButton, u"&Laden...").at(7, 162, 55, 14);
    d.button(D::kSaveButton, u"&Speichern...").at(67, 162, 55, 14);
    d.check(D::kReportCheck, u"&Protokoll erstellen", TabStop).at(7, 184, 100, 10);
    d.button(IDOK, u"OK").at(127, 180, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    // Answers null without a project, so the factory opens no dialog that would have nothing to
    // rename.
    KxProjectDialogFamily::Register(QStringLiteral("KxTableNameDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new KxTableNameDialog(call.project, static_cast<kxw::Wnd*>(call.view)) : nullptr;
    });
}

KXW_MAP(KxTableNameDialog, KxTaskDialog)
    .onCommand(KxTableNameDialog::kNextButton, &KxTableNameDialog::OnNext)
    .onCommand(KxTableNameDialog::kDeleteButton, &KxTableNameDialog::OnDelete)
    .onCommand(KxTableNameDialog::kLoadButton, &KxTableNameDialog::OnLoad)
    .onCommand(KxTableNameDialog::kSaveButton, &KxTableNameDialog::OnSave)
    .onControl(kxm::EN_CHANGE, KxTableNameDialog::kOldName, &KxTableNameDialog::OnOldChanged)
    .onControl(kxm::EN_CHANGE, KxTableNameDialog::kNewName, &KxTableNameDialog::OnNewChanged)
    .on(kxm::ListClick, &KxTableNameDialog::OnListClick);

KxTableNameDialog::KxTableNameDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxTaskDialog(kTemplateId, parent), m_ownFeedback(this), m_pFeedback(&m_ownFeedback)
{
    // The project has to be stored before Create, because OnInitDialog calls OnNext, which does
    // nothing without it.
    m_pBase = project;
    // Asks for points from the view; a picked point arrives in CatchPoint.
    m_nWanted = kWantPoint;
    Create(kTemplateId, parent);
}

KxTableNameDialog::~KxTableNameDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

// The two name fields are left out: their change handlers write each edit into the list at once.
void KxTableNameDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kReportCheck, m_nList);
}

bool KxTableNameDialog::OnInitDialog()
{
    const QRect opened = GetWindowRect();
    m_nWidth = opened.width();
    m_nHeight = opened.height();
    m_nList = 1;
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("LIST"), &m_nList);
    LoadINI(1, QStringLiteral("TableNameDialog"));
    KxTaskDialog::OnInitDialog();
    // Restores the size only; the window keeps the position at which it opened.
    if (m_nWidth > 0 && m_nHeight > 0) {
        const QRect at = GetWindowRect();
        MoveWindow(at.x(), at.y(), int(m_nWidth), int(m_nHeight));
    }
    // Without the list the dialog stays open, and the handlers that need it return early.
    if (!CreateNameList()) return true;
    // On the still empty list this adds the first blank row and puts the focus on the old name.
    OnNext();
    for (const int id : {int(kOldName), int(kNewName)})
        if (auto* edit = GetDlgItemAs<kxw::Edit>(id)) edit->SetLimitText(KxPointArray::GetNameMaxLen());
    return true;
}

bool KxTableNameDialog::CreateNameList()
{
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kList, this, nullptr)) {
        m_pList.reset();
        return false;
    }
    m_pList->SetTitle(QString::fromUtf16(kxtablenamedialog::kTitles), 1.0);
    m_pList->SetListMode(3, 0);
    return true;
}

// Joins the trimmed fields in the form of a list row, for example 17|A17, so that TakeEntry can
// compare both as one text.
QString KxTableNameDialog::EntryToLine()
{
    return GetTextOf(kOldName).trimmed() + u'|' + GetTextOf(kNewName).trimmed();
}

// Looks the point up by the old name in the row. The result is negative for an empty or unknown
// name. The caller must make sure that m_pList exists.
std::int64_t KxTableNameDialog::PointOfRow(int row)
{
    const QString name = m_pList->GetItemText(row, 0).trimmed();
    return name.isEmpty() || !m_pBase ? -1 : m_pBase->GetPointIndex(name);
}

void KxTableNameDialog::SetEntry(const QString& oldName, const QString& newName)
{
    // Switches the change handlers off while both fields are filled. Otherwise setting the old
    // name would make TakeEntry store it in the current row together with the new name still left
    // from the row shown before.
    m_bNotify = false;
    SetTextOf(kOldName, oldName);
    SetTextOf(kNewName, newName);
    m_bNotify = true;
}

void KxTableNameDialog::ShowRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    SetEntry(m_pList->GetItemText(row, 0).trimmed(), m_pList->GetItemText(row, 1).trimmed());
}

// Keeps the rule that the list has at least one row to type into. The key for -1 marks a row
// without a point.
void KxTableNameDialog::EnsureRow()
{
    if (m_pList->GetItemCount() > 0) return;
    m_pList->AddEmptyInitLine();
    m_pList->SetKey(0, KeyOf(-1));
}

// Copies the two fields into the current row, creating or selecting the first row if needed.
void KxTableNameDialog::TakeEntry()
{
    if (!m_pList) return;
    EnsureRow();
    int row = m_pList->GetCurSel();
    if (row < 0) m_pList->SetCurSel(row = 0);
    const QString line = EntryToLine();
    // An unchanged entry is not written again.
    if (line == m_pList->GetItemText(row, 0) + u'|' + m_pList->GetItemText(row, 1)) return;
    m_pList->SetItemText(row, 0, GetTextOf(kOldName).trimmed());
    m_pList->SetItemText(row, 1, GetTextOf(kNewName).trimmed());
    // Must follow the text, since PointOfRow reads the name from the row. With an outdated key
    // CatchPoint would find the wrong row for a picked point.
    m_pList->SetKey(row, KeyOf(PointOfRow(row)));
}

void KxTableNameDialog::OnOldChanged()
{
    if (m_bNotify) TakeEntry();
}

void KxTableNameDialog::OnNewChanged()
{
    if (m_bNotify) TakeEntry();
}

// Checks the current entry, then moves to the following row or appends one. On an empty list the
// checks are skipped and a blank row is added.
void KxTableNameDialog::OnNext()
{
    if (!m_pList || !m_pBase) return;
    const int count = m_pList->GetItemCount();
    int current = m_pList->GetCurSel();
    // Makes sure that typed names are in the row before it is checked and left, if no row is
    // selected or the row has no old name yet.
    if (count > 0 && (current < 0 || m_pList->GetItemText(current, 0).trimmed().isEmpty())) TakeEntry();
    current = std::max(m_pList->GetCurSel(), 0);
    if (count > 0) {
        const QString oldName = GetTextOf(kOldName).trimmed();
        // The old name must belong to a point of the project, and the new one must not be empty.
        // Otherwise the focus returns to the field concerned and the row stays current.
        if (oldName.isEmpty() || m_pBase->GetPointIndex(oldName) < 0) {
            kxtablenamedialog::Beep();
            GotoDlgCtrl(kOldName, 0);
            return;
        }
        if (GetTextOf(kNewName).trimmed().isEmpty()) {
            kxtablenamedialog::Beep();
            GotoDlgCtrl(kNewName, 0);
            return;
        }
    }
    // From row 2 of 5 this moves to row 3; from the last row the index equals the row count and a
    // new row is appended.
    const int next = count > 0 ? current + 1 : 0;
    if (next < m_pList->GetItemCount()) {
        m_pList->SetCurSel(next);
        ShowRow(next);
        GotoDlgCtrl(kOldName, 0);
        return;
    }
    QString oldName, newName;
    if (count > 0) {
        // The new row proposes the point that follows the current one in sort order, from position
        // 4 the one at 5, along with the current new name passed through IncrementName. After the
        // last point in that order the row stays blank.
        const std::int64_t point = PointOfRow(current);
        const std::int64_t position = point < 0 ? -1 : m_pBase->GetSortPointIndex(point, 0);
        if (position >= 0 && position + 1 < m_pBase->GetPointCount()) {
            oldName = m_pBase->GetPointName(m_pBase->GetRealPointIndex(position + 1, 0), 0).trimmed();
            newName = m_pList->GetItemText(current, 1).trimmed();
            IncrementName(newName);
            m_nHotPoint = -1;
        }
    }
    // Inserted before it is selected, with the same names going into the fields through SetEntry,
    // so that row and fields agree without a change handler running.
    m_pList->InsertItem(next, oldName + u'|' + newName,
                        KeyOf(oldName.isEmpty() ? -1 : m_pBase->GetPointIndex(oldName)));
    SetEntry(oldName, newName);
    m_pList->SetCurSel(next);
    GotoDlgCtrl(kOldName, 0);
    NotifyChanged(0, nullptr);
}

// Removes the current row and shows the one that moves into its place. After deleting the only row
// a blank one takes over.
void KxTableNameDialog::OnDelete()
{
    if (!m_pList) return;
    const int row = m_pList->GetCurSel();
    if (row >= 0) m_pList->DeleteItem(row);
    EnsureRow();
    // Deleting the last of three rows leaves two, so index 2 is limited to 1. EnsureRow before
    // this guarantees that the upper limit is at least 0.
    const int shown = std::min(std::max(row, 0), m_pList->GetItemCount() - 1);
    m_pList->SetCurSel(shown);
    ShowRow(shown);
}

kxw::LRESULT KxTableNameDialog::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    if (!m_pList || click.kind == kxw::ListClick::FocusMove || click.row < 0) return 0;
    const int row = click.row;
    const int last = m_pList->GetItemCount() - 1;
    // A click on the blank last row replaces it with a proposal: the row is deleted, the one above
    // becomes current, and OnNext appends a new row based on that one. It needs a row above, hence
    // the test for row > 0.
    if (row == last && row > 0 && m_pList->GetItemText(row, 0).trimmed().isEmpty() &&
        m_pList->GetItemText(row, 1).trimmed().isEmpty()) {
        m_pList->DeleteItem(row);
        m_pList->SetCurSel(row - 1);
        ShowRow(row - 1);
        OnNext();
        return 0;
    }
    if (!m_pList->GetItemText(row, 0).trimmed().isEmpty()) ShowRow(row);
    const std::int64_t point = PointOfRow(row);
    // A row without a known point leaves the former hot point in place.
    if (point >= 0) m_nHotPoint = point;
    NotifyChanged(0, nullptr);
    return 0;
}

// Takes a point picked in the view. If a row already stands for it, that row is selected instead
// of entering the point twice.
int KxTableNameDialog::CatchPoint(std::int64_t index)
{
    if (!m_bNotify || !m_pList || !m_pBase) return 1;
    const int row = m_pList->SeekIndexOfKey(KeyOf(index));
    if (row >= 0) {
        m_pList->SetCurSel(row);
        ShowRow(row);
        GotoDlgCtrl(kOldName, 0);
        return 1;
    }
    const int current = m_pList->GetCurSel();
    // A new point is taken only if the last row is current or none is selected, so a pick does not
    // overwrite a pair further up.
    if (current < 0 || current == m_pList->GetItemCount() - 1) {
        // The change handlers are left on here, unlike in SetEntry, so that setting the text also
        // stores the name in the row.
        SetTextOf(kOldName, m_pBase->GetPointName(index, 0).trimmed());
        GotoDlgCtrl(kNewName, 0);
    }
    return 1;
}

// Returns one entry for each list row in list order, blank rows included, because WriteTicks
// assigns the results by position. The points are looked up afresh and not taken from the keys.
std::vector<KxRenameTable::Row> KxTableNameDialog::ReadRows()
{
    std::vector<KxRenameTable::Row> rows;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        rows.push_back({m_pList->GetItemText(row, 0), m_pList->GetItemText(row, 1), PointOfRow(row), false});
    return rows;
}

void KxTableNameDialog::WriteTicks(const std::vector<KxRenameTable::Row>& rows)
{
    for (std::size_t row = 0; m_pList && row < rows.size(); ++row)
        m_pList->SetCheck(int(row), rows[row].ticked ? 1 : 0);
}

// Returns the number of pairs loaded, or 0 if the file cannot be opened or holds none.
int KxTableNameDialog::LoadTable(const QString& path)
{
    using namespace kxtablenamedialog;
    if (!m_pBase || !m_pList) return 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        NothingDone(kModule);
        return 0;
    }
    std::vector<KxRenameTable::Row> rows;
    KxRenameTable table(*m_pBase, Feedback());
    const std::vector<int> errors = table.ReadTable(QString::fromUtf8(file.readAll()), rows);
    // An empty row left by ">>" at the top goes: the loaded pairs take its place.
    if (m_pList->GetItemCount() == 1 && m_pList->GetItemText(0, 0).trimmed().isEmpty() &&
        m_pList->GetItemText(0, 1).trimmed().isEmpty())
        m_pList->DeleteItem(0);
    // Loaded pairs go in at the top and push existing rows down: with three loaded, a former row 0
    // becomes row 3.
    for (std::size_t k = 0; k < rows.size(); ++k)
        m_pList->InsertItem(int(k), rows[k].oldName + u'|' + rows[k].newName, KeyOf(rows[k].point));
    if (!rows.empty()) {
        m_pList->SetCurSel(0);
        ShowRow(0);
        return int(rows.size());
    }
    // The blank row may have been deleted above, so it is put back when nothing was loaded.
    EnsureRow();
    if (errors.empty()) {
        NothingDone(kModule);
        return 0;
    }
    // Names only the first bad line, and only when no pair could be read.
    Feedback().Ask(kModule, kTemplateId, 1050, 0, QString::fromUtf8(kBadLineText), std::int64_t{errors.front()});
    return 0;
}

bool KxTableNameDialog::SaveTable(const QString& path)
{
    if (!m_pBase) return false;
    std::vector<KxRenameTable::Row> rows = ReadRows();
    KxRenameTable table(*m_pBase, Feedback());
    // Duplicates are looked for only if CheckTable finds usable rows. Both work on the copy from
    // ReadRows, so the ticks must be written back to the list, also before a refusal.
    const bool usable = table.CheckTable(rows) > 0 && table.CheckDuplicates(rows);
    WriteTicks(rows);
    if (!usable) return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves an existing table intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(KxRenameTable::WriteTable(rows, KxStdFile::GetCommentLine()).toUtf8());
    return file.commit();
}

void KxTableNameDialog::OnLoad()
{
    QString path;
    int type = 0;
    // Nothing is loaded when the file dialog is cancelled.
    if (KxFileDialog::ChooseTyped(false, QStringLiteral("Namentabelle laden"), kxtablenamedialog::kTableTypes, path,
                                  type))
        LoadTable(path);
}

void KxTableNameDialog::OnSave()
{
    QString path;
    int type = 0;
    if (KxFileDialog::ChooseTyped(true, QStringLiteral("Namentabelle speichern"), kxtablenamedialog::kTableTypes, path,
                                  type))
        SaveTable(path);
}

// Renames by the rows of the list and ends the task if that worked. Otherwise the dialog stays
// open with its table.
void KxTableNameDialog::OnOK()
{
    if (!UpdateData(true) || !m_pBase || !m_pList) return;
    std::vector<KxRenameTable::Row> rows = ReadRows();
    KxRenameTable table(*m_pBase, Feedback());
    // Keeps the former lock state for the case that Apply renames nothing.
    const int locked = m_pBase->LockEdit(0);
    const int renamed = table.Apply(rows);
    // Comes before the test, so that the ticks also appear after a refusal.
    WriteTicks(rows);
    if (!renamed) {
        m_pBase->LockEdit(locked);
        return;
    }
    const QRect at = GetWindowRect();
    m_nWidth = at.width();
    m_nHeight = at.height();
    SaveINI(1);
    // The size is stored first, since this call ends the task.
    KxTaskDialog::OnOK();
}
