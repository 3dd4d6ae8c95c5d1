// KxCoorView: the commands on the active item (view, edit, rename, delete), undo and redo, escape, object selection,
// snapping, profiles and the selection commands, with their enabling.

#include "project/ui/KxCoorView.h"

#include "api/ui/KxTaskDialog.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxBeep.h"
#include "platform/KxCursor.h"
#include "platform/KxIds.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "project/KxCoorContextMenu.h"
#include "project/KxCoorInteractionTexts.h"
#include "project/ui/KxCoorTaskStarter.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxStrings.h"

#include <QWidget>

namespace
{
// The one refusal signal for this file's commands. It plays a sound and shows no text, so messages
// have to go through a KxFeedback.
void CoorViewBeep()
{
    kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
}
} // namespace

// Gives 1 only for a project that is present and unlocked. The two refusals differ: without a
// project it is silent, on a locked one it beeps.
int KxCoorView::CanEditData()
{
    if (!m_pBase) return 0;
    if (!m_pBase->IsLocked()) return 1;
    CoorViewBeep();
    return 0;
}

// Starts the editor that fits the active item and returns 1 if it started. The running task has to
// give way through ClearTask() before the lock and the active item are looked at. The coordinates
// and atPoint reach only the line editor; OnEdit() passes zeros for them.
int KxCoorView::TryToEdit(double x, double y, int atPoint)
{
    if (!ClearTask() || !CanEditData()) return 0;
    KxCoorTaskStarter* starter = KxCoorTaskStarter::Get();
    unsigned kind = 0;
    // A negative index means that nothing is active, so kind is only used from index 0 up.
    if (m_pBase->GetActiveItem(&kind) < 0 || !starter) return 0;
    switch (kind) {
    case KxCoorBase::kActiveLine:
        return starter->EditPolyline(*this, 0, x, y, atPoint) ? 1 : 0;
    case KxCoorBase::kActivePoint:
        return starter->EditPoint(*this, 0, 0.0, 0.0, 0, nullptr) ? 1 : 0;
    case KxCoorBase::kActiveAxis:
        return starter->EditAxis(*this, 1) ? 1 : 0;
    default:
        // Terrain-model lines, profiles and 3D objects have no editors here.
        return 0;
    }
}

void KxCoorView::OnEdit()
{
    if (!TryToEdit(0.0, 0.0, 0)) CoorViewBeep();
}

// Turns the result code of Undo() or Redo() into a refresh. Code 1 gives hint 6 without a point;
// codes from 2 up carry a point index plus 2; other codes give hint 4. With 20 points, 7 activates
// point 5, while 25 lies past the last valid code 21 and falls back to hint 4.
void KxCoorView::ShowUndoResult(std::int64_t r)
{
    long hint = r == 1 ? 6 : 4;
    // GetPointCount() is read after the step has been undone or redone, so the bound fits the
    // points that exist now.
    if (r >= 2 && r < m_pBase->GetPointCount() + 2) {
        // The point that changed is shown.
        m_pBase->ActivatePoint(r - 2);
        const KxPoint p = m_pBase->GetPoint(r - 2);
        // Without a scale the view is not moved, but the point is still activated and hint 6 still
        // applies.
        if (HasScale()) EnsureVisible(p.x, p.y, 0);
        hint = 6;
    }
    // A negative code refreshes too, with 0 instead of 1 as the second argument.
    RefreshView(hint, r >= 0 ? 1 : 0, nullptr);
}

// The running task is ended first, so that it does not go on working on data that the undo changes
// beneath it. If ClearTask() refuses, nothing is undone.
void KxCoorView::Undo()
{
    if (ClearTask() && m_pBase) ShowUndoResult(m_pBase->Undo());
}

// Takes the same path as Undo(), and ShowUndoResult() reads its result with the same codes.
void KxCoorView::Redo()
{
    if (ClearTask() && m_pBase) ShowUndoResult(m_pBase->Redo());
}

// The active item is read after ClearTask(), so the index belongs to the state left by the ended
// task. A line deletion refreshes in any case, a point deletion only when DeletePoint() returns
// exactly 1.
void KxCoorView::OnDelete(KxFeedback& feedback)
{
    if (!ClearTask() || !CanEditData()) return;
    unsigned kind = 0;
    const std::int64_t index = m_pBase->GetActiveItem(&kind);
    if (index >= 0 && kind == KxCoorBase::kActiveLine) {
        m_pBase->DeleteLine(index, 1);
        RefreshView(4, 1, nullptr);
        return;
    }
    if (index >= 0 && kind == KxCoorBase::kActivePoint) {
        if (m_pBase->DeletePoint(index, 1, feedback) == 1) RefreshView(6, 0, nullptr);
        return;
    }
    // Nothing active, or an item whose part has no deletion here.
    CoorViewBeep();
}

// Closes a task only while its dialog is hidden; a visible dialog is left alone here.
void KxCoorView::OnEscape()
{
    if (m_pTaskDialog && m_pTaskDialog->IsHidden()) m_pTaskDialog->Close();
}

// Writes exactly 0 or 1. ActivateAt() compares with 1 before it opens the pick list, so another
// nonzero value would not do.
void KxCoorView::OnSelectElements()
{
    if (m_pBase) m_pBase->SetElementsSel(m_pBase->GetElementsSel() ? 0 : 1);
}

void KxCoorView::OnSnapPoint()
{
    m_nSnapMode = m_nSnapMode ? 0 : 1;
}

// This enabling query also changes state: with neither points nor background scenes it switches
// snapping off, and GetSnapPoint() then returns an empty snap.
int KxCoorView::CanSnapPoint()
{
    const bool data = m_pBase && (m_pBase->GetPointCount() > 0 || m_pBase->GetBackSceneCount() > 0);
    if (!data) m_nSnapMode = 0;
    return data ? 1 : 0;
}

int KxCoorView::CanSnapType() const
{
    // The snap settings dialog of the drawing side is not there yet.
    return 0;
}

void KxCoorView::OnSnapType() {}

int KxCoorView::ShowProfile()
{
    // The long section of the active polyline goes into a new sheet of the drawing; profiles and alignments
    // are drawn by their own parts, which are not built here.
    KxCoorLine* line = m_pBase ? m_pBase->GetActiveLine() : nullptr;
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    if (!line || !app) return 0;
    KxDialogFeedback feedback;
    double params[8] = {};
    double reference = 0.0;
    // The sheet data is worked out before frame and document are asked for, so a line without a
    // profile ends here and touches neither. The reference obtained here is needed again by
    // DrawProfile().
    if (!line->GetProfileSheet(params, &reference, feedback)) return 0;
    KxDrawFrame* frame = app->GetDrawFrame(1);
    KxDrawDoc* doc = app->GetDrawDoc(0);
    if (!frame || !doc) return 0;
    KxDrawSheet* sheet = doc->StartSheet(params, 1, kSheetDrawing, line->GetName(0), -1);
    // A sheet that refuses an element stays unfinished, as far as it was drawn.
    if (!sheet || !line->DrawProfile(*sheet, reference)) return 0;
    doc->EndSheet();
    doc->SetSheetSelection(0, 0, 1);
    // The index counts from zero and the last sheet is chosen: with 4 sheets that is index 3.
    doc->SetSheetIndex(doc->GetSheetCount(-1) - 1, 1, nullptr, 1);
    frame->ActivateFrame(kxm::SW_SHOW);
    return 1;
}

// Asks with a KxSilentFeedback, unlike ShowProfile(). A 1 is no promise of success, since
// ShowProfile() still needs the sheet data, a frame and a document.
int KxCoorView::CanShowProfile() const
{
    KxCoorLine* line = m_pBase ? m_pBase->GetActiveLine() : nullptr;
    KxSilentFeedback silent;
    return line && line->CanDraw(nullptr, 0, silent) ? 1 : 0;
}

// Admits the two kinds for which ShowActiveInfo() has a branch; a further kind has to be added in
// both places.
int KxCoorView::CanViewActive() const
{
    unsigned kind = 0;
    if (!m_pBase || m_pBase->GetActiveItem(&kind) < 0) return 0;
    return kind == KxCoorBase::kActivePoint || kind == KxCoorBase::kActiveLine ? 1 : 0;
}

// Follows the switch in TryToEdit(): points, lines and, if the starter offers it, axes. The lock
// is not looked at here; TryToEdit() tests it when the command runs.
int KxCoorView::CanEditActive() const
{
    unsigned kind = 0;
    const KxCoorTaskStarter* starter = KxCoorTaskStarter::Get();
    if (!m_pBase || !starter || m_pBase->GetActiveItem(&kind) < 0) return 0;
    if (kind == KxCoorBase::kActiveAxis) return starter->Offers(KxCoorContextMenu::kNewAxis) ? 1 : 0;
    return CanViewActive();
}

int KxCoorView::CanSelectInRectangle() const
{
    return m_pBase && m_pBase->GetPointCount() > 0 ? 1 : 0;
}

// Replaces the selection instead of adding to it: each point is written, so a selected point that
// is not visible loses its mark. One refresh after the loop covers all changes.
void KxCoorView::SelectAllVisiblePoints()
{
    if (!m_pBase) return;
    const std::int64_t count = m_pBase->GetPointCount();
    for (std::int64_t i = 0; i < count; ++i)
        m_pBase->SetPointSel(i, m_pBase->IsVisiblePoint(i) ? 1 : 0);
    RefreshView(5, 1, nullptr);
}

void KxCoorView::DeleteSelected(KxFeedback& feedback)
{
    if (!m_pBase) return;
    // The lock is tested before the count, so a locked project beeps even when nothing is
    // selected.
    if (m_pBase->IsLocked()) {
        CoorViewBeep();
        return;
    }
    if (m_pBase->GetSelPointCount(nullptr) < 1) {
        NothingDone(QStringLiteral("CoorView"));
        return;
    }
    if (m_pBase->DeleteSelPoints(1, feedback) == 1) RefreshView(6, 1, nullptr);
}

// A text from the running task takes precedence. Only when it is empty does GetSelPointCount()
// supply the text, through its pointer argument; the count itself is dropped.
QString KxCoorView::GetResultText() const
{
    const QString result = m_pTaskDialog ? m_pTaskDialog->GetResult() : QString();
    if (!result.isEmpty() || !m_pBase) return result;
    QString text;
    m_pBase->GetSelPointCount(&text);
    return text;
}

// ---- View and rename --------------------------------------------------------------------------------------------

void KxCoorView::OnView()
{
    if (!m_pBase) return;
    QPoint cursor;
    // Without a widget the position stays (0, 0). It matters for lines only, where
    // ShowActiveInfo() looks for the nearest place to it.
    if (GetWidget()) cursor = GetWidget()->mapFromGlobal(kxw::Cursor::GetCursorPos());
    ShowActiveInfo(cursor);
}

// Needs m_pBase, which OnView() has tested. Both branches collect exactly five texts, so the fixed
// indices 0 to 4 below are valid, and both set the place where the menu opens.
void KxCoorView::ShowActiveInfo(const QPoint& cursor)
{
    unsigned kind = 0;
    const std::int64_t index = m_pBase->GetActiveItem(&kind);
    QStringList lines;
    KxPoint at;
    if (index >= 0 && kind == KxCoorBase::kActivePoint && m_pBase->GetPointArray()) {
        for (int n = 1; n <= 5; ++n)
            lines << m_pBase->GetPointArray()->GetInfo(index, n);
        at = m_pBase->GetPoint(index);
    } else if (index >= 0 && kind == KxCoorBase::kActiveLine) {
        KxCoorLine* line = m_pBase->GetLine(index);
        for (unsigned n = 1; n <= 5; ++n)
            lines << line->GetInfo(n);
        double cx = 0.0;
        double cy = 0.0;
        ClientToUtm(cursor, &cx, &cy);
        line->GetNearestPos(cx, cy, &at.x, &at.y);
    } else {
        return;
    }
    kxw::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(kxw::MF_STRING, 1, lines[0]);
    menu.AppendMenu(kxw::MF_SEPARATOR);
    // Menu ids count from 1 and the list from 0: id 3 shows lines[2]. Empty texts leave no entry.
    for (unsigned n = 2; n <= 4; ++n)
        if (!lines[int(n - 1)].isEmpty()) menu.AppendMenu(kxw::MF_STRING, n, lines[int(n - 1)]);
    if (!lines[4].isEmpty()) {
        menu.AppendMenu(kxw::MF_SEPARATOR);
        menu.AppendMenu(kxw::MF_STRING, 5, lines[4]);
    }
    // This may move the view, so it has to come before UtmToClient(); otherwise the menu could
    // open beside the item.
    EnsureVisible(at.x, at.y, 0);
    const QPoint screen = GetWidget() ? GetWidget()->mapToGlobal(UtmToClient(at.x, at.y)) : QPoint();
    // TPM_RETURNCMD hands the chosen id back instead of sending a command, and the id is dropped
    // here: the entries only inform.
    menu.TrackPopupMenu(kxw::TPM_RIGHTBUTTON | kxw::TPM_RETURNCMD, screen.x(), screen.y(), this);
    m_bMenuShown = 1;
}

// Asks for a new name beside the active point or line and stores it only if it differs. A point is
// changed through a filled item, a line through a renamed copy.
void KxCoorView::OnRename(KxFeedback& feedback)
{
    if (!m_pBase) return;
    unsigned kind = 0;
    const std::int64_t index = m_pBase->GetActiveItem(&kind);
    if (index < 0 || (kind != KxCoorBase::kActivePoint && kind != KxCoorBase::kActiveLine)) return;
    if (!ClearTask() || !CanEditData()) return;
    const bool point = kind == KxCoorBase::kActivePoint;
    KxPoint at = point ? m_pBase->GetPoint(index) : KxPoint();
    if (!point && GetWidget()) {
        double cx = 0.0;
        double cy = 0.0;
        ClientToUtm(GetWidget()->mapFromGlobal(kxw::Cursor::GetCursorPos()), &cx, &cy);
        m_pBase->GetLine(index)->GetNearestPos(cx, cy, &at.x, &at.y);
    }
    EnsureVisible(at.x, at.y, 0);
    const QPoint screen = GetWidget() ? GetWidget()->mapToGlobal(UtmToClient(at.x, at.y)) : QPoint();
    const QString old = point ? m_pBase->GetPointName(index, 0) : m_pBase->GetLine(index)->GetName(0);
    QString name;
    // StartTask() and EndTask() enclose the dialog loop. The loop is left by break alone, so
    // EndTask() is reached on cancel as well; a return inside would skip it.
    m_pBase->StartTask(KxCoorContextMenu::kRename);
    // A rejected name brings up a new box, which starts again with the old name. Cancel leaves
    // name empty, and that ends the command below.
    for (;;) {
        KxMiniDialog box(screen, kxcoorinteraction::kNewName, old, this, KxPointArray::GetNameMaxLen());
        box.SetHelpID(10010);
        if (box.DoModal() != IDOK) break;
        const QString entered = box.GetText();
        const int valid = point ? KxPointArray::CheckName(entered, 1, feedback)
                                : KxCoorLine::CheckName(entered, 1, feedback, m_pBase->Services());
        if (valid) {
            name = entered;
            break;
        }
    }
    m_pBase->EndTask(KxCoorContextMenu::kRename);
    if (name.isEmpty()) return;
    if (point) {
        // Points are compared by CompareName(), lines further down by exact equality. A point name
        // that CompareName() takes as equal counts as unchanged.
        if (KxPointArray::CompareName(name, old) == 0) return;
        // The item is filled from the existing point first, so that only its name differs.
        // Ownership then passes to RenamePoint(), and item must not be used afterwards.
        auto item = std::make_unique<tagPTITEM>();
        if (!m_pBase->GetPointArray()->GetPoint(index, item.get())) return;
        StrEntry(item->name, KxPointArray::kNameLength, reinterpret_cast<const char16_t*>(name.utf16()), name.size(),
                 0);
        m_pBase->RenamePoint(index, std::move(item), feedback);
        RefreshView(6, 0, nullptr);
        return;
    }
    if (name == old) return;
    // The existing line is not renamed in place: the copy gets the name and then takes the line's
    // index through ReplaceLine().
    KxCoorLine* copy = m_pBase->GetLine(index)->CopyLine(0, 0, 1);
    if (!copy) return;
    copy->SetName(name);
    m_pBase->ReplaceLine(index, copy, -1, 1);
}
