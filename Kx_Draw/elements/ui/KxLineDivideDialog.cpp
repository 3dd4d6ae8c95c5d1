// KxLineDivideDialog and KxLineMergeDialog: dividing and extending a polyline by clicks.

#include "elements/ui/KxLineDivideDialog.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxSymbolElement.h"
#include "elements/ui/KxShiftSelDialog.h"
#include "objects/KxLayers.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxlinedividedialog
{
const QString kDividePrompt = QStringLiteral("Klicken Sie auf den Teilungspunkt der Linie / Ende = ESC");
const QString kMergePrompt = QStringLiteral("Klicken Sie die anzufügende Linie / Ende = ESC");

// The locked text goes in as the argument of "%s", so a percent sign inside it is not read as a
// format. The answer is dropped because the message only informs.
void NoteLocked(KxFeedback& feedback, unsigned helpId)
{
    feedback.Ask(KxSymbolElement::Module(), helpId, KxSymbolElement::kWarningPicture, 0, QStringLiteral("%s"),
                 KxSymbolElement::LockedText());
}

// Both Start methods come through here, so a Task needs the constructor (view, sheet, line),
// SetFeedback and kTaskId. The result is null without a sheet or a line, and for an element that
// is not a polyline.
template <class Task>
std::unique_ptr<Task> StartLineTask(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line, KxFeedback& feedback)
{
    if (!sheet || !line || line->nType != kDrawPolyline) return nullptr;
    auto task = std::make_unique<Task>(view, sheet, line);
    // Only the address is kept, so the feedback object must outlive the task.
    task->SetFeedback(&feedback);
    task->SetTaskID(Task::kTaskId);
    // The constructor cannot report a failed Create, so the window handle is tested afterwards.
    // Returning null destroys the half-made task through its unique_ptr.
    if (!task->GetSafeHwnd()) return nullptr;
    return task;
}
} // namespace kxlinedividedialog

KXW_MAP(KxLineDivideDialog, KxDrawDialog);

// The line is borrowed: the task neither copies nor frees it, so it must stay valid until a
// division replaces the pointer.
KxLineDivideDialog::KxLineDivideDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line)
    : KxDrawDialog(KxShiftSelDialog::kTemplateId, view), m_pLine(line)
{
    SetSheet(sheet);
    m_strResult = kxlinedividedialog::kDividePrompt;
    Create(KxShiftSelDialog::kTemplateId, view);
    ShowWindow(kxm::SW_HIDE);
    m_nWanted = kDrawSymbol;
}

KxLineDivideDialog::~KxLineDivideDialog()
{
    EndTask();
}

std::unique_ptr<KxLineDivideDialog> KxLineDivideDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line,
                                                              KxFeedback& feedback)
{
    return kxlinedividedialog::StartLineTask<KxLineDivideDialog>(view, sheet, line, feedback);
}

KxFeedback& KxLineDivideDialog::Feedback() const
{
    // A task constructed directly, without Start, has no feedback of its own and still gets its
    // messages out this way.
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxLineDivideDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    return true;
}

void KxLineDivideDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString*, double,
                                     tagDRAWDESC*)
{
    // Flag 3 ends the task and flag 1 divides; other flags are ignored.
    if (flags == 3) {
        OnCancel();
        return;
    }
    if (flags != 1 || !m_pSheet || !m_pLine) return;
    // The lock is tested at each click, not once at the start, since it can change while the task
    // runs.
    if (m_pSheet->IsLockedItem(m_pLine)) {
        kxlinedividedialog::NoteLocked(Feedback(), GetHelpID());
        return;
    }
    // The sheet divides at the foot of any point; a click beside the line divides nothing.
    double offset = 0.0;
    // fabs lets a foot on either side of the line count alike: with a tolerance of 0.5 an offset
    // of -0.3 divides, while -0.7 leaves the line as it is.
    if (!KxDrawBase::GetLineOffset(x, y, m_pLine, &offset, nullptr, 0) || std::fabs(offset) > tolerance) return;
    // No return stands between the two LockEdit calls, so the second one runs even when DivideLine
    // yields null.
    m_pSheet->LockEdit(0);
    tagDRAWDESC* first = m_pSheet->DivideLine(m_pLine, x, y, tolerance);
    m_pSheet->LockEdit(1);
    NotifyChanged(1, nullptr);
    // The next click works on the returned part. A null result keeps the present line.
    if (first) m_pLine = first;
}

KXW_MAP(KxLineMergeDialog, KxDrawDialog);

KxLineMergeDialog::KxLineMergeDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line)
    : KxDrawDialog(KxShiftSelDialog::kTemplateId, view), m_pLine(line)
{
    SetSheet(sheet);
    m_strResult = kxlinedividedialog::kMergePrompt;
    Create(KxShiftSelDialog::kTemplateId, view);
    ShowWindow(kxm::SW_HIDE);
}

KxLineMergeDialog::~KxLineMergeDialog()
{
    EndTask();
}

std::unique_ptr<KxLineMergeDialog> KxLineMergeDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line,
                                                            KxFeedback& feedback)
{
    return kxlinedividedialog::StartLineTask<KxLineMergeDialog>(view, sheet, line, feedback);
}

KxFeedback& KxLineMergeDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxLineMergeDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    return true;
}

void KxLineMergeDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString*, double,
                                    tagDRAWDESC* element)
{
    if (flags == 3) {
        EndTask();
        OnCancel();
        return;
    }
    if (flags != 1 || !m_pSheet) return;
    // The element passed in is used only if it is a polyline. Otherwise, as when a symbol or
    // nothing was hit, the sheet is searched for a polyline at the click.
    tagDRAWDESC* clicked = element && element->nType == kDrawPolyline
                               ? element
                               : m_pSheet->ActivateItem(x, y, tolerance, kDrawPolyline, 1.0, 0);
    // A click on the task's own line is ignored, as it would otherwise be joined to itself.
    if (!clicked || clicked == m_pLine) return;
    if (m_pSheet->IsLockedItem(clicked)) {
        kxlinedividedialog::NoteLocked(Feedback(), GetHelpID());
        return;
    }
    // A lock on the task's own line stops the join without a message, unlike a lock on the clicked
    // one.
    if (!m_pLine || m_pSheet->IsLockedItem(m_pLine)) return;
    m_pSheet->LockEdit(0);
    // The merged line becomes the base of the next click: A joined with B gives AB, and a click on
    // C then extends AB. If the join fails, the old line stays.
    if (tagDRAWDESC* merged = m_pSheet->MergeLine(m_pLine, clicked, 1)) m_pLine = merged;
    NotifyChanged(0, nullptr);
}

void KxLineMergeDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                             const QRegion* clip)
{
    if (!m_pLine || !m_pSheet) return;
    KxLayers* layers = m_pSheet->GetLayers();
    // Without layers there is no selection colour, so the caller's colour is used.
    DrawElement(m_pLine, dc, view, origin, layers ? layers->GetSelColor() : colour, clip);
}
