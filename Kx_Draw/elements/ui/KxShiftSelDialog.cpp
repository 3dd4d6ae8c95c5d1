// KxShiftSelDialog: the hidden template of the click tasks and the move and copy task.

#include "elements/ui/KxShiftSelDialog.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "platform/KxClock.h"
#include "platform/KxDC.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <cmath>

namespace kxshiftseldialog
{
// Used by the constructor's LoadINI for the task's settings.
const QString kSection = QStringLiteral("ShiftSelDialog");
const QString kStartPrompt = QStringLiteral("Bitte klicken Sie auf den Startpunkt");
const QString kTargetPrompt = QStringLiteral("Klicken Sie auf den Zielpunkt");
const QString kNextPrompt = QStringLiteral("Nächster Zielpunkt / Ende = ESC");
// Moves up to this length count as no move: Place leaves the sheet unchanged and Draw shows no
// preview. A shift of (0, 0) is dropped, while one of (0.001, 0) is carried out.
constexpr double kSmallestMove = 1e-6;
constexpr unsigned kHelpId = 11960;

// Milliseconds that CatchCoords compares with the age of the press. 400 stands in when Qt has no
// style hints to ask.
qint64 DoubleClickTime()
{
    return QGuiApplication::styleHints() ? QGuiApplication::styleHints()->mouseDoubleClickInterval() : 400;
}
} // namespace kxshiftseldialog

// The hidden template 11900 is registered once for all click tasks (with the rectangle selection).
KXW_REGISTER_RESOURCES(KxShiftSelDialog)
{
    (void)r;
}

KXW_MAP(KxShiftSelDialog, KxDrawDialog);

KxShiftSelDialog::KxShiftSelDialog(kxw::Wnd* view, KxDrawSheet* sheet, bool dragged, double x, double y, bool copies)
    : KxDrawDialog(kTemplateId, view)
{
    using namespace kxshiftseldialog;
    SetSheet(sheet);
    LoadINI(1, kSection);
    m_bDragged = dragged ? 1 : 0;
    m_bCopies = copies ? 1 : 0;
    // A dragged task begins with its press already done: the click count starts at 1, so Draw
    // follows the pointer at once, and the start tick lets the release tell a plain click from a
    // drag.
    if (dragged) {
        const std::int64_t count = sheet ? sheet->GetSelectedCount(nullptr, 0, 0) : 0;
        m_strResult = QStringLiteral("Ziehen Sie die Zeichenelemente (%1) an die gewünschte Stelle").arg(count);
        SetStartPoint(x, y);
        m_nClicks = 1;
        m_nStartTick = kxw::Clock::Current().Milliseconds();
    } else {
        m_strResult = kStartPrompt;
        m_nWanted = kDrawSymbol;
    }
    // m_pGroupUndo is set only if the group really opened, so CloseCopyGroup never closes a group
    // that this task did not start.
    if (copies && sheet)
        if (KxDrawUndo* undo = sheet->GetUndo(1); undo && undo->StartGroup(0, 0)) m_pGroupUndo = undo;
    Create(kTemplateId, view);
    ShowWindow(kxm::SW_HIDE);
    SetHelpID(kHelpId);
}

KxShiftSelDialog::~KxShiftSelDialog()
{
    // Covers a task destroyed without Finish; after Finish the pointer is null and this does
    // nothing.
    CloseCopyGroup();
}

// Clears the pointer after closing, so that Finish followed by the destructor closes the group
// once.
void KxShiftSelDialog::CloseCopyGroup()
{
    if (!m_pGroupUndo) return;
    m_pGroupUndo->CloseGroup();
    m_pGroupUndo = nullptr;
}

KxFeedback& KxShiftSelDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxShiftSelDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    return true;
}

// Ends the task for each way out: the right button, a plain click and a single move. Callers
// return straight after it.
void KxShiftSelDialog::Finish()
{
    // The run of copies is one undo step, closed as the task ends.
    CloseCopyGroup();
    EndTask();
    OnCancel();
}

// Sorts the events by `flags`: 3 ends the task, 0 is a pointer move that refreshes the preview, 1
// is the press that counts in click mode, 2 the release that counts in dragged mode.
void KxShiftSelDialog::CatchCoords(double x, double y, double, int flags, const QString*, double, tagDRAWDESC*)
{
    using namespace kxshiftseldialog;
    if (flags == 3) {
        Finish();
        return;
    }
    if (flags == 0) {
        if (m_nClicks != 1) return;
        m_dCurX = x;
        m_dCurY = y;
        NotifyChanged(0, nullptr);
        return;
    }
    if (m_bDragged) {
        if (flags != 2) return;
        // With a 400 ms interval, a release 300 ms after the press ends the task unchanged, and
        // one after 500 ms places the selection.
        if (kxw::Clock::Current().Milliseconds() - m_nStartTick < DoubleClickTime()) {
            Finish();
            return;
        }
        Place(x, y);
        return;
    }
    if (flags != 1) return;
    // The first press raises the count to 1 and sets the start; the next makes it 2 and places.
    // Place puts it back to 1 in a run of copies, so every further press places again.
    ++m_nClicks;
    m_dCurX = x;
    m_dCurY = y;
    if (m_nClicks == 1) {
        SetStartPoint(x, y);
        m_strResult = kTargetPrompt;
        return;
    }
    Place(x, y);
}

void KxShiftSelDialog::Place(double x, double y)
{
    using namespace kxshiftseldialog;
    const double dx = x - m_dStartX;
    const double dy = y - m_dStartY;
    if (m_pSheet && std::hypot(dx, dy) > kSmallestMove) {
        // The edit lock is lifted just for this change, then put back as it was found.
        const int locked = m_pSheet->IsLocked();
        m_pSheet->LockEdit(0);
        // Start (0, 0), then placements at (10, 0) and (25, 0): the first moves the selection by
        // 10, the second copies with a shift of 15.
        if (m_bCopies && m_nCopies > 0)
            m_pSheet->CopySelElements(dx, dy, Feedback());
        else
            m_pSheet->MoveSelElements(dx, dy, 0.0, 0, 0, m_bDragged, Feedback());
        m_pSheet->LockEdit(locked);
    }
    if (!m_bCopies) {
        Finish();
        return;
    }
    NotifyChanged(1, nullptr);
    m_strResult = kNextPrompt;
    ++m_nCopies;
    // The placement becomes the new start, so the next difference is measured from here.
    SetStartPoint(x, y);
    m_nClicks = 1;
}

void KxShiftSelDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                            const QRegion* clip)
{
    const double dx = m_dCurX - m_dStartX;
    const double dy = m_dCurY - m_dStartY;
    // Nothing to show before the start point is set.
    if (m_nClicks != 1 || !m_pSheet || std::hypot(dx, dy) <= kxshiftseldialog::kSmallestMove) return;
    if (!m_bDragged) {
        dc->MoveTo(GetDrawPoint(m_dStartX, m_dStartY, view) - origin);
        dc->LineTo(GetDrawPoint(m_dCurX, m_dCurY, view) - origin);
    }
    for (std::int64_t i = 0; i < m_pSheet->GetSelectedCount(nullptr, 0, 0); ++i) {
        const tagDRAWDESC* e = m_pSheet->GetSelectedElement(i);
        if (!e || e->nType == kDrawWMS || m_pSheet->IsLockedItem(e)) continue;
        // The shift is applied to a temporary copy, freed in the same round, so that drawing never
        // alters the sheet's own elements.
        tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 0);
        if (!copy) continue;
        KxDrawBase::ShiftElement(copy, dx, dy, 0.0, 0, m_bDragged);
        DrawElement(copy, dc, view, origin, colour, clip);
        KxDrawBase::FreeElement(copy);
    }
}
