/*
 * Runs find and replace driven by a table of text pairs, either as a modeless window beside an
 * editor or as an editor for a recorded step. In the modeless case a table name leads to
 * PrepareTable, which loads the pairs and hands them to TakeTable; that prepares them for
 * searching, and OnFind and OnReplace then send the chosen mode as a request. In event mode the
 * same buttons only store the mode, and FillEvent copies the settings into the step. m_bCurrent
 * tells whether m_Prepared still matches m_Table and the options.
 */
#include "editor/ui/KxTableRepDialog.h"

#include "editor/KxFindData.h"
#include "editor/KxTableRepEvent.h"
#include "editor/ui/KxEdiTableDialog.h"
#include "editor/ui/KxEditCore.h"
#include "framework/ui/KxCommandIcons.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"

using namespace kxw;
using namespace kxw::tpl;

namespace KxTableRepDialogNames
{
constexpr int kShownEntries = 16;
// The position of an id is its index in m_Options: 0 case, 1 wildcards, 2 character codes, 3
// marked area, 4 marked lines. The options of a recorded step use the same order, so it must not
// change.
constexpr int kOptionIds[] = {KxTableRepDialog::kCaseId, KxTableRepDialog::kJokerId, KxTableRepDialog::kCodesId,
                              KxTableRepDialog::kAreaId, KxTableRepDialog::kLinesId};
const QString kDefaultTable = QStringLiteral("DOS-WIN.TAB");
} // namespace KxTableRepDialogNames

KXW_REGISTER_RESOURCES(KxTableRepDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxTableRepDialog::kTemplateId, u"Ersetze nach Tabelle").font(u"Microsoft Sans Serif", 8)
                    .size(352, 170)
                    .label(-1, u"&Tabelle:").at(7, 6, 60, 9)
                    .combo(KxTableRepDialog::kTableId, TabStop).at(7, 16, 276, 120)
                    .button(KxTableRepDialog::kEditId, u"&Tabelle...", TabStop).at(289, 15, 56, 14)
                    .label(-1, u"Gefunden:").at(7, 36, 50, 9)
                    .label(KxTableRepDialog::kFoundId, u"").at(60, 36, 285, 9)
                    .label(-1, u"Ändern in:").at(7, 48, 50, 9)
                    .label(KxTableRepDialog::kChangeId, u"").at(60, 48, 285, 9)
                    .button(KxTableRepDialog::kNextId, u"&Weiter", TabStop).at(7, 62, 42, 14)
                    .button(KxTableRepDialog::kPrevId, u"&Zurück", TabStop).at(52, 62, 42, 14)
                    .button(KxTableRepDialog::kFirstId, u"Er&ste", TabStop).at(97, 62, 42, 14)
                    .button(KxTableRepDialog::kLastId, u"&Letzte", TabStop).at(142, 62, 42, 14)
                    .button(KxTableRepDialog::kOnceId, u"Ersetzt ein &Mal", TabStop).at(190, 62, 66, 14)
                    .button(KxTableRepDialog::kAllId, u"Alle &weiteren ersetzen", TabStop).at(259, 62, 86, 14)
                    .check(KxTableRepDialog::kCaseId, u"&Groß- / Kleinschreibung bei Suche beachten", TabStop)
                    .at(7, 82, 338, 10)
                    .check(KxTableRepDialog::kJokerId, u"&Joker (nur ?) bei Suche anwenden", TabStop).at(7, 94, 338, 10)
                    .check(KxTableRepDialog::kCodesId, u"&Interpretiere Zeichen-Eingabe <#Nr>", TabStop)
                    .at(7, 106, 338, 10)
                    .check(KxTableRepDialog::kAreaId, u"Nur im &markierten Bereich suchen", TabStop).at(7, 118, 338, 10)
                    .check(KxTableRepDialog::kLinesId, u"Nur in markierten &Zeilen suchen", TabStop).at(7, 130, 190, 10)
                    .button(KxTableRepDialog::kCloseId, u"&Schließen", TabStop).at(295, 150, 50, 14));
    KxCommandIcons::Register(r, QStringLiteral(KXW_MODULE_NAME),
                             {{KxTableRepDialog::kNextId, "go-down"},
                              {KxTableRepDialog::kPrevId, "go-up"},
                              {KxTableRepDialog::kFirstId, "go-top"},
                              {KxTableRepDialog::kLastId, "go-bottom"},
                              {KxTableRepDialog::kOnceId, "edit-find-replace"},
                              {KxTableRepDialog::kAllId, "edit-find-replace"}});
}

// The find buttons are mapped as a range, so the ids from kFirstId to kPrevId must stay
// consecutive. The wildcard, area and lines boxes have no handler here; ReadControls picks up
// their state.
KXW_MAP(KxTableRepDialog, KxEditFindWindow)
    .onControl(kxm::CBN_EDITCHANGE, KxTableRepDialog::kTableId, &KxTableRepDialog::OnTableChanged)
    .onControl(kxm::CBN_SELCHANGE, KxTableRepDialog::kTableId, &KxTableRepDialog::OnTableChanged)
    .onCommand(KxTableRepDialog::kEditId, &KxTableRepDialog::OnEditTable)
    .onCommandRange(KxTableRepDialog::kFirstId, KxTableRepDialog::kPrevId, &KxTableRepDialog::OnFind)
    .onCommandRange(1415, 1418, &KxTableRepDialog::OnFind)
    .onCommand(KxTableRepDialog::kOnceId, &KxTableRepDialog::OnReplace)
    .onCommand(KxTableRepDialog::kAllId, &KxTableRepDialog::OnReplace)
    .onControl(kxm::BN_CLICKED, KxTableRepDialog::kCaseId, &KxTableRepDialog::OnOptionChanged)
    .onControl(kxm::BN_CLICKED, KxTableRepDialog::kCodesId, &KxTableRepDialog::OnOptionChanged)
    .onCommand(KxTableRepDialog::kCloseId, &KxTableRepDialog::OnCancel)
    .onTimer(&KxTableRepDialog::OnTimer);

KxTableRepDialog::KxTableRepDialog(KxEditCore* owner, KxFeedback& feedback)
    : KxEditFindWindow(kTemplateId, owner, kxm::ReplTabDlgRequest, feedback), m_Table(feedback)
{
    m_CloseButton = kCloseId;
    // Preselects the marked-area option when one or more of the owner's four lowest selection
    // flags are set.
    if (OwnerSelFlags() & 15u) m_Options[3] = 1;
    // The default is set first and passed in by pointer, so it stands unless LoadINI puts
    // something else there.
    m_History = KxTableRepDialogNames::kDefaultTable;
    LoadINI(QStringLiteral("TABLE"), &m_History);
    LoadINI(1, QStringLiteral("ReplaceDialog"));
    if (KxFindData* data = FindData()) {
        QString history;
        std::array<int, 6> shared{};
        data->GetFindEntries(&history, &shared);
        // Taken after the INI values, so the case option shared with the other find data wins over
        // the stored one.
        m_Options[0] = shared[0];
    }
    // The history and options must be in place by now, because OnInitDialog fills the controls
    // from them. The three calls after this need the controls to exist.
    CreateModeless();
    ShowPair(-1);
    OnTableChanged();
    PrepareTable();
}

// Only copies the step's settings and creates no window here; the mode, table name and options are
// shown once OnInitDialog runs.
KxTableRepDialog::KxTableRepDialog(const KxTableRepEvent& event, kxw::Wnd* parent, KxFeedback& feedback)
    : KxEditFindWindow(kTemplateId, parent, feedback), m_History(event.GetTableName()),
      m_TableName(event.GetTableName()), m_Table(feedback), m_Mode(event.GetAction())
{
    const std::array<int, 6> options = event.GetOptions();
    for (size_t i = 0; i < m_Options.size(); ++i) m_Options[i] = options[i];
}

KxTableRepDialog::~KxTableRepDialog()
{
    // Called here and not left to a base destructor, because by then the members would be gone and
    // virtual calls would no longer reach this class's OnDestroy.
    DestroyFromDestructor();
}

bool KxTableRepDialog::OnInitDialog()
{
    kxw::Trace(QStringLiteral("ReptDlg.OnInitDialog"));
    KxDialog::OnInitDialog();
    m_TableBox.Create(kTableId, this);
    m_TableBox.SetLexicalSort();
    m_TableBox.SetAllLabels(m_History, KxTableRepDialogNames::kShownEntries, 0);
    m_TableName = m_TableBox.GetWindowText();
    DecorateButtons({{kNextId, u"Weitersuchen (F3)"},
                     {kPrevId, u"Weitersuchen (Groß+F3)"},
                     {kFirstId, u"Suche erste Textstelle (Strg+F3)"},
                     {kLastId, u"Suche letzte Textstelle (Strg+Groß+F3)"},
                     {kOnceId, u"Ersetzt ein Mal"},
                     {kAllId, u"Alle weiteren ersetzen"}});
    ShowOptions();
    // A step has no running search and no selection to follow, so the timer is not started for it.
    if (IsEventMode()) {
        ShowModePressed();
        return true;
    }
    CheckSelectionOptions({kAreaId}, kLinesId);
    PointTo(kNextId);
    SetTimer(kTimer, 100);
    return true;
}

void KxTableRepDialog::ShowOptions()
{
    for (size_t i = 0; i < 5; ++i) SetCheckOf(KxTableRepDialogNames::kOptionIds[i], m_Options[i]);
}

void KxTableRepDialog::ReadControls()
{
    m_TableName = m_TableBox.GetWindowText().trimmed();
    for (size_t i = 0; i < 5; ++i) m_Options[i] = GetCheckOf(KxTableRepDialogNames::kOptionIds[i]) ? 1 : 0;
}

void KxTableRepDialog::EnableFindButtons(bool enable)
{
    for (const int id : {kFirstId, kNextId, kLastId, kPrevId}) EnableItem(id, enable);
}

void KxTableRepDialog::ShowModePressed()
{
    const int ids[] = {kFirstId, kNextId, kLastId, kPrevId, kOnceId, kAllId};
    // Modes 1 to 6 are positions in ids, counted from 1: mode 2 is kNextId and mode 5 is kOnceId.
    // A mode outside that range shows no button pressed.
    const int pressed = m_Mode >= 1 && m_Mode <= 6 ? ids[m_Mode - 1] : 0;
    ShowPressed(pressed, {kFirstId, kNextId, kLastId, kPrevId, kOnceId, kAllId});
}

// Does not load the file. It drops the pairs of the previous table, and the next PrepareTable
// reads the new one.
void KxTableRepDialog::OnTableChanged()
{
    if (IsEventMode()) return;
    QString name = m_TableBox.GetWindowText().trimmed();
    if (KxReplaceTable::FindTableFile(&name)) {
        m_Table.Clear();
        m_Prepared = {};
        m_bCurrent = false;
        EnableFindButtons(true);
        return;
    }
    // A name without a file keeps the pairs already in memory, so the buttons stay usable as long
    // as there are some.
    EnableFindButtons(m_Table.GetPairCount() > 0);
}

// Returns 1 when pairs are ready for a search and 0 when not. It works in two stages: an empty
// m_Table is loaded from the file, while one that is merely out of date is prepared again with the
// current options, without reading the file.
int KxTableRepDialog::PrepareTable()
{
    if (m_Table.GetPairCount() > 0 && m_bCurrent) return 1;
    ReadControls();
    ShowPair(-1);
    if (m_Table.GetPairCount() == 0) {
        KxReplaceTable loader(Feedback(), GetEncoding());
        loader.LoadTable(m_TableName, kTemplateId, false);
        return TakeTable(loader);
    }
    // Passes a copy because TakeTable assigns its argument to m_Table.
    return TakeTable(KxReplaceTable(m_Table));
}

int KxTableRepDialog::TakeTable(const KxReplaceTable& table)
{
    // An empty table is refused before m_Table is assigned, so the old pairs survive. The modeless
    // window then moves the focus to the button that opens the table editor.
    if (table.GetPairCount() == 0) {
        if (IsEventMode()) return 0;
        EnableFindButtons(false);
        GotoDlgCtrl(kEditId, 0);
        return 0;
    }
    m_Table = table;
    if (IsEventMode()) return 1;
    // The table's contents decide the code and wildcard options: each is set when the pairs use
    // the feature, and its box is disabled when they do not. Both must be set before Prepare,
    // which receives m_Options.
    m_Options[2] = table.HasCodes();
    EnableItem(kCodesId, m_Options[2] != 0);
    m_Options[1] = table.HasWildcards();
    EnableItem(kJokerId, m_Options[1] != 0);
    ShowOptions();
    m_Prepared = KxEditTableExec::Prepare(m_Table, m_Options, GetEncoding(), Feedback(), kTemplateId, true);
    m_bCurrent = true;
    EnableFindButtons(m_Prepared.Count() > 0);
    // A table with pairs can still yield no prepared ones, so the result depends on the prepared
    // count.
    return m_Prepared.Count() > 0 ? 1 : 0;
}

// An index outside the prepared pairs, such as -1, clears both texts and disables the replace
// buttons, so replacing is offered only while a pair is shown.
void KxTableRepDialog::ShowPair(int index)
{
    if (index < 0 || index >= m_Prepared.Count()) {
        SetTextOf(kFoundId, QString());
        SetTextOf(kChangeId, QString());
        EnableItem(kOnceId, false);
        EnableItem(kAllId, false);
        m_ShownPair = -1;
        return;
    }
    SetTextOf(kFoundId, m_Prepared.Search(index));
    SetTextOf(kChangeId, m_Prepared.Replacement(index));
    m_ShownPair = index;
    EnableItem(kOnceId, true);
    EnableItem(kAllId, true);
}

int KxTableRepDialog::ShowProcess(const QString& text)
{
    // Only the first bar separates: "a|b" shows a and b, "a|b|c" shows a and b|c, and a text
    // without a bar fills the first line and empties the second.
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    SetTextOf(kFoundId, bar < 0 ? text : text.left(bar));
    SetTextOf(kChangeId, bar < 0 ? QString() : text.mid(bar + 1));
    return KxDialog::ShowProcess(text);
}

void KxTableRepDialog::OnEditTable()
{
    ReadControls();
    // A recorded step names only the table file, so on a step the table must be saved as well.
    const bool recording = IsEventMode() || (GetOwner() && GetOwner()->IsRecording());
    KxEdiTableDialog editor(m_TableName, GetEncoding(), this, Feedback(), recording);
    if (m_Table.GetPairCount() > 0) editor.SetPairs(m_Table);
    if (editor.DoModal() != IDOK) return;
    KxReplaceTable edited(editor.GetTable());
    // A rejected table leaves the name and the box as they were.
    if (!TakeTable(edited)) return;
    m_TableName = edited.GetFileName();
    if (IsEventMode()) {
        m_TableBox.SetWindowText(m_TableName);
        return;
    }
    // A table without a file name lives in memory only, so it gets no entry in the history.
    if (!m_TableName.isEmpty()) {
        m_TableBox.SetWindowText(m_TableName);
        m_History = m_TableBox.GetAllLabels();
        m_TableBox.SetAllLabels(m_History, KxTableRepDialogNames::kShownEntries, 0);
        // Sets the name again because the list has just been refilled and the box must show this
        // table.
        m_TableBox.SetWindowText(m_TableName);
    }
    EnableFindButtons(m_Prepared.Count() > 0);
}

void KxTableRepDialog::OnFind(unsigned id)
{
    // Both id ranges end up as modes 1 to 4: 1415 gives 1 and 1418 gives 4, just as kFirstId gives
    // 1 and kPrevId gives 4.
    const int mode = id >= 1415 && id <= 1418 ? int(id) - 1414 : int(id) - kFirstId + 1;
    m_History = m_TableBox.GetAllLabels();
    if (IsEventMode()) {
        m_Mode = mode;
        ShowModePressed();
        return;
    }
    CheckSelectionOptions({kAreaId}, kLinesId);
    if (!PrepareTable()) return;
    // First and next (1, 2) point to the forward button, last and previous (3, 4) to the backward
    // one, so a repeated search keeps its direction.
    PointTo(mode <= 2 ? kNextId : kPrevId);
    m_Mode = mode;
    Request(mode);
}

void KxTableRepDialog::OnReplace(unsigned id)
{
    if (IsEventMode()) {
        m_Mode = id == unsigned(kOnceId) ? 5 : 6;
        ShowModePressed();
        return;
    }
    if (m_Prepared.Count() == 0) return;
    // The area and lines boxes may have changed since the last search, so the options are read
    // again before the request.
    ReadControls();
    m_Mode = id == unsigned(kOnceId) ? 5 : 6;
    Request(m_Mode);
}

void KxTableRepDialog::OnOptionChanged()
{
    ReadControls();
    // Marks the prepared pairs as out of date only; m_Table is kept, so the next search prepares
    // again without loading.
    m_bCurrent = false;
}

void KxTableRepDialog::FillEvent(KxTableRepEvent& event) const
{
    event.SetAction(m_Mode);
    event.SetTableName(m_TableName);
    // The step holds six options but the dialog has five, so the last slot is 0.
    event.SetOptions({m_Options[0], m_Options[1], m_Options[2], m_Options[3], m_Options[4], 0});
}

void KxTableRepDialog::OnTimer(unsigned id)
{
    if (id == kTimer) UpdateSelectionBoxes({kAreaId}, kLinesId);
}

void KxTableRepDialog::OnOK()
{
    // OK does not close the window: it repeats the search of the default button when that is one
    // of the four find buttons.
    if (m_DefaultButton >= kFirstId && m_DefaultButton <= kPrevId) OnFind(unsigned(m_DefaultButton));
}

void KxTableRepDialog::OnCancel()
{
    // While a search or replace is running, closing asks about aborting it and leaves the window
    // open.
    if (IsProcessRunning()) {
        ConfirmAbort(1);
        return;
    }
    // Must happen while the controls still exist: OnDestroy stores m_Options[0], and FillEvent
    // uses the name and options read here.
    ReadControls();
    if (IsEventMode()) {
        // In event mode closing counts as accepting, so the dialog ends with IDOK.
        EndDialog(IDOK);
        return;
    }
    KillTimer(kTimer);
    DestroyWindow();
}

void KxTableRepDialog::OnDestroy()
{
    if (IsEventMode()) {
        KxEditFindWindow::OnDestroy();
        return;
    }
    if (KxFindData* data = FindData()) {
        QString history;
        std::array<int, 6> shared{};
        // The current entries are read first so that the history and the other five options go
        // back unchanged; only the case option in slot 0 is replaced.
        data->GetFindEntries(&history, &shared);
        shared[0] = m_Options[0];
        data->SetFindEntries(history, shared, {1, 0, 0, 0, 0, 0}, nullptr);
    }
    // The labels have to be fetched before SaveINI and before the base class finishes destroying
    // the window.
    m_History = m_TableBox.GetAllLabels();
    SaveINI(1);
    KxEditFindWindow::OnDestroy();
}
