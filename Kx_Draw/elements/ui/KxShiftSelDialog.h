#pragma once
// KxShiftSelDialog: the hidden click task that moves the selected elements of a drawing sheet, or drops further
// copies of them. Two-click move: the first press sets the start point ("Bitte klicken Sie auf den Startpunkt"),
// the second moves by the difference and ends the task. Dragged move (started by a press on the selection): the
// release moves; a release within the double-click time was a plain click and ends the task without change. With
// copies (dropping pasted elements) the first placement moves, every later one drops a copy relative to the last
// placement, and the right button ends the run; the whole run is one undo group of the sheet. The window is never
// shown; the status text (GetResult) is the prompt. Locked elements and map-service images stay and are left out
// of the preview.
//
// It runs on the hidden template 11900 (10 x 10, no controls) of the click tasks.
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"

#include <cstdint>

class KxDrawUndo;
class KxFeedback;

class KxShiftSelDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 11900;
    static constexpr unsigned kTaskId = 33124;

    /// The task on the selection of the sheet shown by `view`: dragged from (x, y) or waiting for the start
    /// point; with `copies` every placement after the first drops a copy. The window is made and hidden.
    KxShiftSelDialog(kxw::Wnd* view, KxDrawSheet* sheet, bool dragged, double x, double y, bool copies);
    ~KxShiftSelDialog() override;

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    int GetClickCount() const { return m_nClicks; }
    std::int64_t GetCopiesMade() const { return m_nCopies; }

    bool OnInitDialog() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    KXW_DECLARE_MAP();

private:
    void Place(double x, double y);
    void Finish();
    void CloseCopyGroup();
    KxFeedback& Feedback() const;

    KxFeedback* m_pFeedback = nullptr;
    int m_bDragged = 0;
    int m_nClicks = 0;
    int m_bCopies = 0;
    std::int64_t m_nCopies = 0;
    std::int64_t m_nStartTick = 0;
    /// The undo memory whose group the run of copies keeps open.
    KxDrawUndo* m_pGroupUndo = nullptr;
};
