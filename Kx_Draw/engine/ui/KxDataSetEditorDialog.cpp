// KxDataSetEditorDialog: the list, the scopes, the entry commands, the control's commands and OK of both editors.

#include "engine/ui/KxDataSetEditorDialog.h"

#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawRecords.h"
#include "drawing/KxDrawTransforms.h"
#include "engine/ui/KxSymbolGridCtrl.h"
#include "files/KxData.h"
#include "framework/ui/KxCommandIcons.h"
#include "objects/ui/KxDataSetEdits.h"
#include "platform/KxCmdUI.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QAction>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace kxdatataseteditor
{
// Runs only while the list is open: every 100 ms OnTimer checks whether another entry is
// highlighted and shows it.
constexpr unsigned kListTimer = 1;
constexpr unsigned kListTimerMs = 100;
} // namespace kxdatataseteditor

void KxDataSetEditorDialog::RegisterShared(kxw::ResourceRegistry& r, const QString& module, const Ids& ids)
{
    const auto add = [&](unsigned id, const char* text) { r.AddString(module, id, QString::fromUtf8(text)); };
    // The buttons of the tool bars show these pictures.
    KxCommandIcons::Register(r, module,
                             {{ids.insertLine, "kx-dtm-line"},
                              {ids.insertSymbol, "insert-object"},
                              {ids.insertText, "insert-text"},
                              {ids.undo, "edit-undo"},
                              {ids.redo, "edit-redo"},
                              {ids.newEntry, "document-new"},
                              {ids.copy, "edit-copy"},
                              {ids.rename, "accessories-text-editor"},
                              {ids.remove, "edit-delete"}});
    add(ids.insertLine, "Linie einfügen");
    add(ids.insertSymbol, "Symbol einfügen");
    add(ids.insertText, "Text einfügen");
    add(ids.undo, "Rückgängig machen");
    add(ids.redo, "Wiederherstellen");
    add(ids.rename, "Umbenennen");
    add(ids.scopeNames, "|Global|Regional|Lokal|Temporär");
}

kxw::Dlg KxDataSetEditorDialog::EditorTemplate(const Ids& ids, const char16_t* caption, QSize size, int listWidth,
                                               int barX, int scopeX, int radioWidth)
{
    using namespace kxw::tpl;
    // The radios stand 6 units inside the group box, which is radioWidth + 9 wide, so 3 units stay
    // free on their right. Their ids run upwards from temporaryRadio without a gap; only the first
    // has the Group style, which makes the four one group.
    const int radioX = scopeX + 6;
    return kxw::Dlg(ids.templateId, caption)
        .font(u"Microsoft Sans Serif", 8)
        .size(size.width(), size.height())
        .dropList(ids.list, Style(kxw::ws::VScroll) | TabStop)
        .at(7, 7, listWidth, 120)
        .label(ids.itemBar, u"Bar2", Hidden)
        .at(barX, 6, 70, 14)
        .group(-1, u"Speicherort")
        .at(scopeX, 2, radioWidth + 9, 62)
        .radio(ids.temporaryRadio, u"&Temporär", Group | TabStop)
        .at(radioX, 13, radioWidth, 10)
        .radio(ids.temporaryRadio + 1, u"&Lokal")
        .at(radioX, 25, radioWidth, 10)
        .radio(ids.temporaryRadio + 2, u"&Regional")
        .at(radioX, 37, radioWidth, 10)
        .radio(ids.temporaryRadio + 3, u"&Global")
        .at(radioX, 49, radioWidth, 10)
        .end()
        .group(-1, u"Bearbeiten")
        .at(7, 24, listWidth, 24)
        .label(ids.editBar, u"Bar1", Hidden)
        .at(12, 32, 90, 14)
        .end();
}

// The frame is hidden because it only reserves the place: OnInitDialog reads its rectangle and
// makes the drawing control under the same id.
void KxDataSetEditorDialog::AddControlRows(kxw::Dlg& d, const Ids& ids, QPoint grid, QRect controlFrame)
{
    using namespace kxw::tpl;
    d.check(ids.grid, u"&Zeige Gitter")
        .at(grid.x(), grid.y(), 70, 10)
        .label(ids.cursorX, QString())
        .at(7, 52, 60, 8)
        .label(ids.cursorY, QString())
        .at(70, 52, 60, 8)
        .picture(ids.controlFrame, kxw::ws::SsBlackFrame, Hidden)
        .at(controlFrame.x(), controlFrame.y(), controlFrame.width(), controlFrame.height());
}

void KxDataSetEditorDialog::ShiftElements(tagDRAWDESC* head, double dx, double dy)
{
    for (tagDRAWDESC* e = head; e; e = e->pNext)
        KxDrawTransforms::ShiftElement(e, dx, dy, 0.0, 1, 0);
}

// The base reads templateId before ids is moved away. After that only m_ids may be read, and
// m_scopes can rely on it because m_ids is declared earlier in the class.
KxDataSetEditorDialog::KxDataSetEditorDialog(Ids ids, kxw::Wnd* parent, KxFeedback* feedback)
    : KxDialog(ids.templateId, parent)
    , m_ids(std::move(ids))
    , m_pFeedback(feedback ? feedback : &KxFeedback::Default())
    , m_scopes(*this, m_ids.temporaryRadio)
{
}

KxDataSetEditorDialog::~KxDataSetEditorDialog()
{
    // This body runs before the members are destroyed, so the working copy no longer holds the
    // feedback when it is deleted.
    if (m_pWorking) m_pWorking->SetFeedback(nullptr);
}

void KxDataSetEditorDialog::AdoptWorking(std::unique_ptr<KxData> copy)
{
    m_pWorking = std::move(copy);
    if (m_pWorking) m_pWorking->SetFeedback(m_pFeedback);
}

// After a detach Working() is null. Methods that dereference it, such as FillList and
// OnEntryChanged with a control, must not run until another copy is adopted.
KxData* KxDataSetEditorDialog::ReleaseWorking(int detach)
{
    if (!detach) return m_pWorking.get();
    if (m_pWorking) m_pWorking->SetFeedback(nullptr);
    return m_pWorking.release();
}

// m_pCurrent is left as it was and may still point to an entry of the copy handed back; ShowAfresh
// clears it and takes the entry from the new copy.
std::unique_ptr<KxData> KxDataSetEditorDialog::ReplaceWorking(std::unique_ptr<KxData> copy)
{
    std::unique_ptr<KxData> old = std::exchange(m_pWorking, std::move(copy));
    if (m_pWorking) m_pWorking->SetFeedback(m_pFeedback);
    if (old) old->SetFeedback(nullptr);
    return old;
}

bool KxDataSetEditorDialog::OnInitDialog()
{
    m_strName.clear();
    m_nGrid = 1;
    LoadINI(m_ids.nameKey, &m_strName);
    LoadINI(QStringLiteral("GRIDDRAW"), &m_nGrid);
    LoadINI(1, m_ids.section);
    KxDialog::OnInitDialog();
    // Everything below dereferences the working copy, so the dialog ends here before a bar, the
    // list or the control is made.
    KxData* working = Working();
    if (!working) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_editBar.CreateInPlace(*this, m_ids.editBar,
                            {m_ids.insertLine, m_ids.insertSymbol, m_ids.insertText, m_ids.undo, m_ids.redo});
    m_itemBar.CreateInPlace(*this, m_ids.itemBar, {m_ids.newEntry, m_ids.copy, m_ids.rename, m_ids.remove});
    m_scopes.Mark(*working);
    SubclassDlgItem(m_ids.list, &m_list);
    m_list.SetRightAlign(m_ids.rightAlign);
    // Only fills the list. The entry is chosen further down, because OnEntryChanged returns at
    // once while there is no control.
    FillList();
    m_rcControl = GetRectOf(m_ids.controlFrame);
    // Without its drawing area the editor cannot show or store anything: it ends at once and changes nothing.
    m_pControl = std::make_unique<KxSymbolGridCtrl>();
    if (!m_pControl->Initialize(m_ids.controlFrame, this, KxDrawCtrl::kExClientEdge, 0, 1)) {
        m_pControl.reset();
        EndDialog(IDCANCEL);
        return false;
    }
    KxDrawData* data = m_pControl->GetDrawData();
    // The editor works with exact set to 1. The value found here is kept for RestoreExact, which
    // both OK and Cancel call.
    m_nExact = data ? data->GetExact(0) : 0;
    if (data) data->SetExact(1, 0);
    m_pControl->SetBkColor(0xFFFFFFu);
    m_pControl->SetLineTypeByLayer(0);
    // The sheet has to exist before an entry is selected, since LoadSheet does nothing without
    // one.
    StartSheet();
    m_pControl->CalcZoomFactors();
    m_bInitialized = 1;
    SelectByName(m_strName);
    // OnEntryChanged enables the radios only when an entry was found; this call also covers an
    // empty list, where m_pCurrent is still null.
    m_scopes.Enable(*working, m_pCurrent);
    m_pControl->AllowInitialZoom();
    UpdateData(false);
    RedrawControl();
    return false;
}

void KxDataSetEditorDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // The former value is put back instead of 0, so an exchange that runs inside another one does
    // not clear the flag too early.
    const int putting = m_bPutting;
    m_bPutting = 1;
    KxDialog::DoDataExchange(dx);
    ExchangeFields(dx);
    kxw::DDX_Check(dx, m_ids.grid, m_nGrid);
    m_bPutting = putting;
}

QAction* KxDataSetEditorDialog::ToolButton(unsigned id) const
{
    if (QAction* button = m_editBar.FindButton(id)) return button;
    return m_itemBar.FindButton(id);
}

void KxDataSetEditorDialog::FillList()
{
    m_list.Fill(*Working(), [this](const KxDataSet& set) { return IsListed(set); });
}

// When the list has nothing to select, OnEntryChanged does not run and m_pCurrent keeps its value;
// callers that need it null must clear it first.
void KxDataSetEditorDialog::SelectByName(const QString& name)
{
    if (m_list.SelectNameOrFirst(name)) OnEntryChanged();
}

void KxDataSetEditorDialog::ShowAfresh(const QString& name)
{
    // With no current entry, the StoreShown that OnEntryChanged triggers returns at once.
    // Otherwise the edits still on the sheet would be written into an entry once more.
    m_pCurrent = nullptr;
    FillList();
    SelectByName(name);
}

void KxDataSetEditorDialog::OnEntryChanged()
{
    if (!m_pControl) return;
    // StoreShown writes into m_pCurrent, so the entry being left must still be current here. It
    // may also refill the list through AskTemporary, which is why the index is taken from Reselect
    // and not read beforehand.
    const int index = m_list.Reselect([this] { StoreShown(); });
    if (index < 0) return;
    m_strName = m_list.GetLBText(index);
    m_pCurrent = m_list.EntryAt(index);
    m_scopes.Check(m_pCurrent ? m_pCurrent->GetScope() : 0);
    m_scopes.Enable(*Working(), m_pCurrent);
    ShowCurrent();
}

// The sheet works on a copy of the entry's elements, so edits reach the entry only through
// StoreShown. With a shift of (5, 5) an element at (1, 2) of the entry stands at (6, 7) on the
// sheet, and StoreShown moves it back by (-5, -5).
void KxDataSetEditorDialog::LoadSheet()
{
    KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr;
    if (!sheet) return;
    sheet->ClearUndo(0, *m_pFeedback);
    sheet->Clear(1);
    const SheetFrame frame = Frame();
    if (m_pCurrent && m_pCurrent->GetData()) {
        tagDRAWDESC* copy = KxDrawRecords::CopyElementList(EntryElements());
        ShiftElements(copy, frame.shift.x(), frame.shift.y());
        sheet->SetElements(copy);
    }
    sheet->SetSize(frame.size.width(), frame.size.height());
    m_pControl->ZoomToPlanRect(frame.zoom, 0);
    // Filling the sheet is not an edit: undo must not lead back to the entry shown before, and
    // StoreShown must find the sheet unmodified until the user changes something.
    sheet->ClearUndo(0, *m_pFeedback);
    sheet->SetModified(0);
}

// Replaces the entry's elements in an order that can be taken back: copy the edits, copy the old
// elements, delete them, then add the edits. An unmodified sheet costs nothing and leaves the
// entry alone.
void KxDataSetEditorDialog::StoreShown()
{
    KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr;
    if (!m_pCurrent || !m_pCurrent->GetData() || !sheet || !sheet->GetModified()) return;
    // Has to come first, because it may make another entry the current one, and all steps below
    // work on m_pCurrent.
    AskTemporary();
    tagDRAWDESC* edited = KxDrawRecords::CopyElementList(sheet->GetElements());
    // A null copy of a sheet that has elements means the copying failed, so the entry stays as it
    // is. A null copy of an empty sheet is valid and empties the entry.
    if (sheet->GetElements() && !edited) return;
    const QPointF shift = Frame().shift;
    ShiftElements(edited, -shift.x(), -shift.y());
    tagDRAWDESC* kept = EntryElements() ? KxDrawRecords::CopyElementList(EntryElements()) : nullptr;
    DeleteEntryElements();
    // An empty chain needs no adding. Once the entry has accepted the edits it owns them, and only
    // the backup is freed here.
    if (!edited || AddEntryElements(edited, true)) {
        KxDrawRecords::DeleteDrawItems(kept, 1);
        Working()->SetModified(1);
        return;
    }
    // The refused chain still belongs to this method and is freed; the backup then passes to the
    // entry. The working copy is not marked as modified on this path.
    KxDrawRecords::DeleteDrawItems(edited, 1);
    if (kept) AddEntryElements(kept, false);
}

void KxDataSetEditorDialog::AskTemporary()
{
    KxData& working = *Working();
    KxDataSet* kept = KxDataSetEdits::KeepTemporary(working, m_pCurrent, {*m_pFeedback, m_ids.module, m_ids.templateId},
                                                    m_ids.temporaryQuestion, m_ids.scopeNames);
    // Null means that the current entry stays as it is, so neither list nor radios need an update.
    if (!kept) return;
    m_pCurrent = kept;
    FillList();
    // Selects in the list directly. SelectByName would run OnEntryChanged, which leads back into
    // StoreShown, from where this method is called.
    m_list.SelectString(-1, m_pCurrent->GetName());
    m_scopes.Check(m_pCurrent->GetScope());
    m_scopes.Enable(working, m_pCurrent);
}

int KxDataSetEditorDialog::CanEditCurrent() const
{
    return m_pCurrent && m_pCurrent->GetData() && Working()->CanWriteToScope(m_pCurrent->GetScope()) ? 1 : 0;
}

void KxDataSetEditorDialog::OnListDropDown()
{
    SetTimer(kxdatataseteditor::kListTimer, kxdatataseteditor::kListTimerMs);
}

void KxDataSetEditorDialog::OnListCloseUp()
{
    // The timer stops before the final choice is taken over, so no further preview follows once
    // the list is closed.
    KillTimer(kxdatataseteditor::kListTimer);
    OnEntryChanged();
    if (m_pControl) m_pControl->SetFocus();
}

void KxDataSetEditorDialog::OnListSelected()
{
    OnEntryChanged();
}

void KxDataSetEditorDialog::OnTimer(unsigned id)
{
    // Moving through the open list previews entries. The comparison with m_pCurrent keeps the same
    // entry from being loaded again at every tick; a real change takes the normal path and stores
    // the edits of the entry left.
    if (id == kxdatataseteditor::kListTimer && m_list.HighlightsOther(m_pCurrent)) OnEntryChanged();
}

void KxDataSetEditorDialog::OnScope(unsigned id)
{
    if (!m_pCurrent) return;
    UpdateData(true);
    KxData& working = *Working();
    KxDataSet* chosen = KxDataSetEdits::InOtherScope(working, *m_pCurrent, m_scopes.ScopeOf(id));
    // Without an entry to show in the clicked scope nothing is stored or changed.
    if (!chosen) return;
    StoreShown();
    const QString name = m_pCurrent->GetName();
    KxDataSetEdits::ShowInstead(working, *m_pCurrent, *chosen);
    // The edits went into the entry that was shown; the chosen one is shown without storing again.
    ShowAfresh(name);
}

void KxDataSetEditorDialog::OnNew()
{
    QStringList reserved;
    // With builtInLast 3 this reserves the 103 names "-99" to "3".
    for (int number = -99; number <= m_ids.builtInLast; ++number) reserved << kxw::Format(QStringLiteral("%d"), number);
    std::unique_ptr<KxDataSet> set = Working()->QueryNewDataSet(kxw::LoadString(m_ids.newCaption), m_strName, -1,
                                                                m_ids.makeDxfName, &reserved, this);
    if (!set) return;
    const QString name = set->GetName();
    if (!AddNew(*set)) return;
    // m_pCurrent still names the entry shown before, so selecting the new one first stores the
    // edits that are on the sheet.
    FillList();
    SelectByName(name);
}

void KxDataSetEditorDialog::OnCopy()
{
    if (!m_pCurrent) return;
    std::unique_ptr<KxDataSet> set = Working()->QueryNewDataSet(kxw::LoadString(m_ids.copyCaption), m_strName,
                                                                m_pCurrent->GetScope(), nullptr, nullptr, this);
    if (!set) return;
    // Edits still on the sheet go into the entry before it is copied, so that the copy contains
    // them too.
    StoreShown();
    const QString name = set->GetName();
    if (!AddCopy(*set)) return;
    FillList();
    SelectByName(name);
}

void KxDataSetEditorDialog::OnRename()
{
    if (!m_pCurrent) return;
    std::unique_ptr<KxDataSet> set = Working()->QueryNewDataSet(kxw::LoadString(m_ids.renameCaption), m_strName,
                                                                m_pCurrent->GetScope(), nullptr, nullptr, this);
    if (!set) return;
    StoreShown();
    // Read only after StoreShown, which may have put another entry into m_pCurrent. The payload
    // gets its new name only when the entry itself could be renamed.
    void* payload = m_pCurrent ? m_pCurrent->GetData() : nullptr;
    if (!KxDataSetEdits::Rename(*Working(), *m_pCurrent, *set)) return;
    if (payload) RenamePayload(payload, set->GetName());
    ShowAfresh(set->GetName());
}

void KxDataSetEditorDialog::OnDelete()
{
    if (!m_pCurrent || RefusesDelete()) return;
    const QString name = m_pCurrent->GetName();
    // Only the answer 1 deletes; every other answer leaves the entry and the sheet untouched.
    if (m_pFeedback->Ask(m_ids.module, m_ids.templateId, kWarningPicture, 0, m_ids.deleteQuestion, name) != 1) return;
    KxData& working = *Working();
    // The position is read before the deletion, while the list still has the entry; no selection
    // (-1) counts as 0. It then serves to pick a neighbour to show.
    const int index = std::max(0, m_list.GetCurSel());
    working.DeleteDataSet(m_pCurrent, 1);
    working.SetModified(1);
    // The entry no longer exists. Clearing the pointer makes LoadSheet empty the sheet and keeps
    // StoreShown from writing into the deleted entry.
    m_pCurrent = nullptr;
    LoadSheet();
    FillList();
    if (m_list.GetCount() > 0) SelectByName(m_list.NameNear(index));
    else m_scopes.Enable(working, m_pCurrent);
    RedrawAfterDelete();
}

void KxDataSetEditorDialog::OnGrid()
{
    // Brings the check box into m_nGrid before the control is drawn again.
    UpdateData(true);
    RedrawControl();
}

void KxDataSetEditorDialog::OnInsert(unsigned id)
{
    // Checks again what the idle update already shows by disabling buttons and control, so a
    // command that arrives in between cannot change an entry in a scope without write access.
    if (!m_pControl || !CanEditCurrent()) return;
    if (id == m_ids.insertLine) m_pControl->NewPolyline(nullptr, 0.0, 0.0, 0);
    else if (id == m_ids.insertSymbol) m_pControl->NewSymbol(nullptr, 0.0, 0.0, 0);
    else m_pControl->NewText(nullptr, 0.0, 0.0, 0);
}

void KxDataSetEditorDialog::OnUndoRedo(unsigned id)
{
    if (!m_pControl) return;
    if (id == m_ids.undo) m_pControl->OnEditUndo();
    else m_pControl->OnEditRedo();
    RedrawControl();
}

void KxDataSetEditorDialog::UpdateBars()
{
    KxDialog::OnKickIdle();
    m_editBar.UpdateButtons(this);
    m_itemBar.UpdateButtons(this);
    // Uses the same condition as OnUpdateWrite, so the drawing area and the insert buttons are
    // enabled and disabled together.
    if (m_pControl) m_pControl->EnableWindow(CanEditCurrent() != 0);
}

void KxDataSetEditorDialog::OnUpdateWrite(kxw::CmdUI* ui)
{
    ui->Enable(CanEditCurrent() != 0);
}

void KxDataSetEditorDialog::OnUpdateUndo(kxw::CmdUI* ui)
{
    KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr;
    ui->Enable(sheet && sheet->CanUndo());
}

void KxDataSetEditorDialog::OnUpdateRedo(kxw::CmdUI* ui)
{
    KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr;
    ui->Enable(sheet && sheet->CanRedo());
}

bool KxDataSetEditorDialog::PreTranslateMessage(kxw::Msg& msg)
{
    // Scope 0 stands for any message that is not a right click on a scope radio, and for the case
    // without a shown entry; the base handles those.
    const int scope = m_pCurrent && !m_strName.isEmpty() ? m_scopes.RightPressed(msg) : 0;
    if (scope == 0) return KxDialog::PreTranslateMessage(msg);
    // The edits are stored before the location menu can change the working copy, because
    // ShowAfresh reloads the sheet without storing. The click counts as handled even when nothing
    // was changed.
    StoreShown();
    const QString name = m_strName;
    if (Working()->EditLocation(name, scope, msg.pt, this)) ShowAfresh(name);
    return true;
}

void KxDataSetEditorDialog::RestoreExact()
{
    if (KxDrawData* data = m_pControl ? m_pControl->GetDrawData() : nullptr) data->SetExact(m_nExact, 0);
}

void KxDataSetEditorDialog::OnOK()
{
    UpdateData(true);
    // Puts the last edits into the working copy before it is saved; what is only on the sheet
    // would be lost.
    StoreShown();
    const int saved = KxDataSetEdits::SaveOnOk(*Working(), Application(), m_bUndoWarning,
                                               {*m_pFeedback, m_ids.module, m_ids.templateId}, m_ids.undoWarning);
    // A result of 0 closes the dialog as Cancel does, a negative one leaves it open for further
    // editing, and only a positive one goes on to write the settings and end with IDOK.
    if (saved == 0) OnCancel();
    if (saved <= 0) return;
    RestoreExact();
    SaveINI(1);
    EndDialog(IDOK);
}

void KxDataSetEditorDialog::OnCancel()
{
    RestoreExact();
    EndDialog(IDCANCEL);
}
