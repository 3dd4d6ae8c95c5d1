/*
 * Edits a macro through a working list of step copies and puts fresh copies of that list into the
 * macro on OK, so Cancel leaves the macro's steps as they were. Changes, insertions and deletions
 * alter the vector and then rebuild the rows, which keeps row number and vector index equal; one
 * more row after the last step marks the end. Remarks are read from the list's third column on OK.
 * Steps can be tried on the view: the rows of those that left something to undo form a stack,
 * which Back works off from its end.
 */
#include "KxRecordDialog.h"

#include "KxRecordData.h"
#include "KxRecordEventDialog.h"
#include "KxRecordExecuteDialog.h"
#include "KxRecordExecuteEvent.h"
#include "KxRecordKeyEvent.h"
#include "KxRecordTabStopDialog.h"
#include "KxRecordTabStopEvent.h"
#include "TaveroToolCommands.h"
#include "TaveroMacroPlayer.h"
#include "TaveroView.h"
#include "editor/KxEditBase.h"
#include "editor/KxEditUndo.h"
#include "editor/KxTableRepEvent.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

KXW_REGISTER_RESOURCES(KxRecordDialog)
{
    using D = KxRecordDialog;
    // The list is only a placeholder here; OnInitDialog creates the KxListCtrl under the same id.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Edit Macro")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(260, 160)
                    .placeholder(D::kListId, kxw::tpl::Kind::ListView)
                    .at(4, 4, 252, 100)
                    .group(D::kGroupId, QString())
                    .at(4, 106, 252, 30)
                    .button(D::kEditId, u"E&dit...")
                    .at(10, 118, 44, 14)
                    .button(D::kInsertId, u"&Insert...")
                    .at(58, 118, 44, 14)
                    .button(D::kDeleteId, u"&Delete")
                    .at(106, 118, 44, 14)
                    .button(D::kExecuteId, u"&Execute")
                    .at(154, 118, 44, 14)
                    .button(D::kBackId, u"&Back")
                    .at(202, 118, 44, 14)
                    .end()
                    .defButton(IDOK, u"OK")
                    .at(150, 142, 50, 14)
                    .button(IDCANCEL, u"Cancel")
                    .at(206, 142, 50, 14));
}

namespace KxRecordDialogNs
{
const QString kRecorDlgModule = QStringLiteral("RecorDlg");
constexpr unsigned kRecorDlgHelpId = 30500;
// Choosing this type is a command to cut the list; ChangeStep never stores a step of it.
constexpr std::uint8_t kEndOfEntries = 0;
constexpr int kMinWidth = 230; // dialog units
constexpr int kMinHeight = 116;
const QString kCutQuestion = QStringLiteral(
    "If 'End of File' is inserted all the subsequent entries will be deleted. Is this your intention?|"
    "&Delete (Yes)|&Do Not Delete (No)");

/// A plain step as "code value", any other by its line (which holds the remark).
QString ComparedText(KxRecordEvent& step)
{
    // Type 20 with value 65 gives "20 65". The remark is missing from this text, so OnOK finds a
    // changed remark through SetRemark.
    if (const auto* plain = dynamic_cast<const KxRecordKeyEvent*>(&step))
        return QStringLiteral("%1 %2").arg(plain->m_Type).arg(plain->m_Value);
    return step.Format();
}

// Gives 0 when the view has no base or no undo, so positions taken before and after a step compare
// as equal.
std::int64_t UndoPosOf(TaveroView& view)
{
    KxEditBase* base = view.GetBase();
    KxEditUndo* undo = base ? base->GetUndo() : nullptr;
    return undo ? undo->GetPos() : 0;
}
} // namespace KxRecordDialogNs
using namespace KxRecordDialogNs;

KxRecordDialog::KxRecordDialog(KxRecordData& macro, TaveroView& view)
    : KxDialog(kTemplateId, nullptr), m_Macro(macro), m_View(view)
{
    // CopyStep gives null for a type it cannot create. Such a step is left out, and the differing
    // count then makes OnOK report a change.
    for (std::int64_t i = 0; i < macro.GetCount(); ++i)
        if (std::unique_ptr<KxRecordEvent> copy = KxRecordEventDialog::CopyStep(*macro.GetAt(i)))
            m_Steps.push_back(std::move(copy));
    // The list grows with the window; the buttons in their box and OK and Cancel stay below it.
    AddResizingCtrl(AddResizingBand(2), kListId, 2);
    const int buttons = AddResizingBand(0);
    AddResizingCtrl(buttons, kGroupId, 2);
    for (unsigned id : {kEditId, kInsertId, kDeleteId, kExecuteId, kBackId})
        AddResizingCtrl(buttons, id, 0);
    const int closing = AddResizingBand(0);
    AddResizingCtrl(closing, IDOK, 0);
    AddResizingCtrl(closing, IDCANCEL, 0);
}

KxRecordDialog::~KxRecordDialog() = default;

QString KxRecordDialog::NamedFile(const KxRecordEvent& step)
{
    if (const auto* sub = dynamic_cast<const KxRecordExecuteEvent*>(&step))
        return sub->GetPath();
    if (const auto* table = dynamic_cast<const KxTableRepEvent*>(&step))
        return table->GetTableName();
    return QString();
}

QString KxRecordDialog::RowText(std::int64_t index, const KxRecordEvent& step)
{
    // The three parts fill the three columns of the list; index 0 is shown as number 1.
    return QStringLiteral("%1|%2|%3").arg(index + 1).arg(KxRecordKeyEvent::StepText(step), step.GetRemark());
}

bool KxRecordDialog::OnInitDialog()
{
    // Client sizes, as SetSize takes them: the window does not grow by its frame at each opening.
    const QSize size = GetDialogSizeForSave();
    m_Width = size.width();
    m_Height = size.height();
    LoadINI(QStringLiteral("WIDTH"), &m_Width);
    LoadINI(QStringLiteral("HEIGHT"), &m_Height);
    LoadINI(QStringLiteral("FACTOR"), &m_Factor);
    LoadINI(1, QStringLiteral("KxRecordDialog"));
    KxDialog::OnInitDialog();
    // Whatever size was stored, the window opens with at least 230 by 116 dialog units, converted
    // to pixels here.
    SetSize(std::max(m_Width, xPixel(kMinWidth)), std::max(m_Height, yPixel(kMinHeight)));
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(kListId, this, nullptr)) {
        m_pList->SetTitle(QStringLiteral("Step  |Event              |Remark          "), m_Factor > 0.0 ? m_Factor : 1.0);
        m_pList->EnableEdit(QStringLiteral("||Remark"), nullptr, 0, 0, 0);
    } else {
        // Without a list SelectedRow gives -1, so the step commands do nothing, while OK still
        // works on the vector.
        m_pList.reset();
    }
    Rebuild(0);
    return true;
}

// ---- rows --------------------------------------------------------------------------------------------------

void KxRecordDialog::Rebuild(int select)
{
    if (!m_pList)
        return;
    m_pList->DeleteAllItems();
    for (size_t i = 0; i < m_Steps.size(); ++i)
        m_pList->InsertItem(int(i), RowText(std::int64_t(i), *m_Steps[i]), m_Steps[i]->m_Type);
    // With three steps this is row 3, numbered 4. It gives Insert a place behind the last step.
    m_pList->InsertItem(int(m_Steps.size()),
                        QStringLiteral("%1|%2").arg(m_Steps.size() + 1).arg(KxRecordKeyEvent::Label(kEndOfEntries).trimmed()));
    // The upper limit is the end row, not the last step: after the last of three steps is deleted,
    // row 2 is the end row of the two that remain.
    m_pList->SetCurSel(std::clamp(select, 0, int(m_Steps.size())));
    // Called directly after the selection is set, here and in the other methods, so that the group
    // box and the buttons fit the selected row.
    OnSelection();
}

int KxRecordDialog::SelectedRow() const
{
    return m_pList ? m_pList->GetCurSel() : -1;
}

QString KxRecordDialog::RemarkOf(int row) const
{
    return m_pList ? m_pList->GetItemText(row, 2) : m_Steps[size_t(row)]->GetRemark();
}

void KxRecordDialog::OnSelection()
{
    const int row = SelectedRow();
    SetTextOf(kGroupId, IsStepRow(row) ? NamedFile(*m_Steps[size_t(row)]) : QString());
    UpdateButtons();
}

void KxRecordDialog::UpdateButtons()
{
    const int row = SelectedRow();
    auto enable = [this](int id, bool on) {
        if (kxw::Wnd* item = GetDlgItem(id))
            item->EnableWindow(on);
    };
    enable(kEditId, IsStepRow(row));
    enable(kDeleteId, IsStepRow(row));
    enable(kExecuteId, IsStepRow(row));
    KxEditBase* base = m_View.GetBase();
    // Trying a step selects the row after it, so a step tried in row 0 leaves row 1 selected and
    // Back can be enabled.
    enable(kBackId, row > 0 && !m_Tried.empty() && base && base->CanUndo());
    // The end row counts here too, unlike for the three buttons that need a real step.
    enable(kInsertId, row >= 0);
}

kxw::LRESULT KxRecordDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // The message carries the handle of the list that sent it; those from another window are
    // ignored.
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam())
        return 0;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (KxWinApp* app = KxWinApp::Current(); app && app->GetTraceMode())
        app->Trace(QStringLiteral("cl=%d"), click.kind);
    // The selection is brought up to date before a double click opens the modal dialog. On the end
    // row OnEdit returns at once, because mode 0 needs a real step.
    OnSelection();
    if (click.kind == kxw::ListClick::DoubleClick)
        OnEdit();
    return 0;
}

// ---- changing the steps ------------------------------------------------------------------------------------

void KxRecordDialog::ChangeStep(int mode)
{
    const int row = SelectedRow();
    if (row < 0 || (mode == 0 && !IsStepRow(row)))
        return;
    // A change starts from a copy, so cancelling leaves the listed step untouched. An insertion
    // offers the type confirmed last, and type 20 starts with value 65, the letter A.
    std::unique_ptr<KxRecordEvent> shown = mode == 0 ? KxRecordEventDialog::CopyStep(*m_Steps[size_t(row)])
                                                     : KxRecordEventDialog::NewStep(m_NextKind, m_NextKind == 20 ? 65 : 0);
    if (!shown)
        shown = KxRecordEventDialog::NewStep(KxRecordKeyEvent::kCharacter, 65);
    KxRecordEventDialog single(this, m_View, mode, *shown);
    if (single.DoModal() != IDOK)
        return;
    // Remembered before the tool's dialog is shown, so the next insertion offers this type even if
    // that dialog is cancelled.
    m_NextKind = single.GetStep().m_Type;
    std::unique_ptr<KxRecordEvent> step = ConfirmStep(single.TakeStep(), mode);
    if (!step)
        return;
    if (step->m_Type == kEndOfEntries) {
        CutShort(row);
        return;
    }
    if (mode == 0) {
        m_Steps[size_t(row)] = std::move(step);
        Rebuild(row);
        return;
    }
    // On the end row this appends. Inserting at row 2 selects row 3, the step that was selected
    // before, so several insertions in a row keep the order in which they were made.
    m_Steps.insert(m_Steps.begin() + row, std::move(step));
    Rebuild(row + 1);
}

std::unique_ptr<KxRecordEvent> KxRecordDialog::ConfirmStep(std::unique_ptr<KxRecordEvent> step, int mode)
{
    // A plain step was settled completely in the single-step dialog and needs no second one.
    if (dynamic_cast<KxRecordKeyEvent*>(step.get()))
        return step;
    if (auto* tabs = dynamic_cast<KxRecordTabStopEvent*>(step.get())) {
        KxRecordTabStopDialog dialog(this, *tabs);
        if (dialog.DoModal() != IDOK)
            return nullptr;
        dialog.Apply(*tabs);
        return step;
    }
    if (auto* sub = dynamic_cast<KxRecordExecuteEvent*>(step.get())) {
        KxRecordExecuteDialog dialog(*sub, this, mode == 1);
        if (dialog.DoModal() != IDOK)
            return nullptr;
        dialog.Apply(*sub);
        return step;
    }
    // A negative result means that the step is not handled there and its own ShowDialog is asked
    // below; 0 means cancelled, and a positive result keeps the step.
    if (const int edited = tavero::EditToolStep(*step, this); edited >= 0)
        return edited ? std::move(step) : nullptr;
    return step->ShowDialog() == 0 ? nullptr : std::move(step);
}

void KxRecordDialog::CutShort(int row)
{
    // Only the first answer, result 1, goes on; otherwise the list stays as it is.
    if (m_Macro.Feedback().Ask(kRecorDlgModule, kRecorDlgHelpId, 1055, 0, kCutQuestion) != 1)
        return;
    // The selected step goes as well: with five steps and row 2 selected, steps 0 and 1 remain and
    // row 2 becomes the end row. On the end row there is nothing to erase.
    if (IsStepRow(row))
        m_Steps.erase(m_Steps.begin() + row, m_Steps.end());
    Rebuild(row);
}

void KxRecordDialog::OnDelete()
{
    const int row = SelectedRow();
    if (!IsStepRow(row))
        return;
    m_Steps.erase(m_Steps.begin() + row);
    Rebuild(row);
}

// ---- trying steps ------------------------------------------------------------------------------------------

void KxRecordDialog::OnExecute()
{
    const int row = SelectedRow();
    KxEditBase* base = m_View.GetBase();
    if (!IsStepRow(row) || !base)
        return;
    // Read before the group is opened, as the mark against which the step's effect is measured.
    const std::int64_t before = UndoPosOf(m_View);
    // The group joins all changes of the step, so that one undo takes them back together.
    base->StartUndoGroup(0);
    TaveroMacroPlayer player(m_View);
    player.SetFeedback(&m_Macro.Feedback());
    // The view counts as replaying only while the step runs; the flag must be cleared again before
    // the user goes on editing.
    m_View.SetReplaying(1);
    player.ExecuteRecordEvent(*m_Steps[size_t(row)], 0, TaveroMacroPlayer::Run{});
    m_View.SetReplaying(0);
    if (KxWinApp* app = KxWinApp::Current(); app && app->GetTraceMode())
        app->Trace(QStringLiteral("RecorDlg.OnExecute: executed macro nr %Id"), std::int64_t(row + 1));
    base->CloseUndoGroup();
    m_View.update();
    // A step that left nothing to undo must not be remembered, or Back would take back some
    // earlier change instead.
    if (UndoPosOf(m_View) > before)
        m_Tried.push_back(row);
    // Moves on so that repeated clicks run the macro step by step; after the last step the end row
    // is selected and Execute is disabled.
    if (m_pList)
        m_pList->SetCurSel(row + 1);
    OnSelection();
}

void KxRecordDialog::OnBack()
{
    if (m_Tried.empty())
        return;
    // The step tried last comes first, in the same order in which the undo takes changes back.
    const int row = m_Tried.back();
    if (row > int(m_Steps.size()))
        return;
    m_View.RunCommand(57643);
    m_Tried.pop_back();
    // The step just taken back is selected again, ready to be changed or tried once more.
    if (m_pList)
        m_pList->SetCurSel(row);
    OnSelection();
}

// ---- ending ------------------------------------------------------------------------------------------------

void KxRecordDialog::OnOK()
{
    bool changed = std::int64_t(m_Steps.size()) != m_Macro.GetCount();
    for (size_t i = 0; !changed && i < m_Steps.size(); ++i) {
        // The comparison must come before RemoveAll, since the macro owns the old steps and they
        // are gone afterwards.
        KxRecordEvent& old = *m_Macro.GetAt(std::int64_t(i));
        changed = old.m_Type != m_Steps[i]->m_Type || ComparedText(old) != ComparedText(*m_Steps[i]);
    }
    std::vector<std::unique_ptr<KxRecordEvent>> copies;
    for (size_t i = 0; i < m_Steps.size(); ++i) {
        std::unique_ptr<KxRecordEvent> copy = KxRecordEventDialog::CopyStep(*m_Steps[i]);
        if (!copy)
            continue;
        // A nonzero result means that the remark differs from the one the step had, which alone is
        // enough to count as a change.
        if (copy->SetRemark(RemarkOf(int(i))))
            changed = true;
        copies.push_back(std::move(copy));
    }
    // The macro is emptied only when the new copies are complete; Add then takes ownership of each
    // one.
    m_Macro.RemoveAll();
    for (std::unique_ptr<KxRecordEvent>& copy : copies)
        m_Macro.Add(std::move(copy));
    m_bModified = changed ? 1 : 0;
    // The window and the list are asked for their sizes, so this comes before the base class ends
    // the dialog.
    SaveSize();
    KxDialog::OnOK();
}

void KxRecordDialog::OnCancel()
{
    // Size and column factor are kept even when the edited steps are dropped.
    SaveSize();
    KxDialog::OnCancel();
}

void KxRecordDialog::SaveSize()
{
    // Client sizes, as SetSize takes them: the window does not grow by its frame at each opening.
    const QSize size = GetDialogSizeForSave();
    m_Width = size.width();
    m_Height = size.height();
    // Without a list the factor loaded at the start is kept and written back.
    if (m_pList)
        m_Factor = m_pList->GetFactor();
    SaveINI(1);
}

// The five buttons of the group box are bound here, while OK and Cancel arrive through the
// overridden OnOK and OnCancel.
KXW_MAP(KxRecordDialog, KxDialog)
    .on(kxm::ListClick, &KxRecordDialog::OnListClick)
    .onCommand(kEditId, &KxRecordDialog::OnEdit)
    .onCommand(kInsertId, &KxRecordDialog::OnInsert)
    .onCommand(kDeleteId, &KxRecordDialog::OnDelete)
    .onCommand(kExecuteId, &KxRecordDialog::OnExecute)
    .onCommand(kBackId, &KxRecordDialog::OnBack);
