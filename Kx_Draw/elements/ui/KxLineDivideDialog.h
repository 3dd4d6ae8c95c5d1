#pragma once
// KxLineDivideDialog and KxLineMergeDialog: the hidden click tasks that divide a polyline of a drawing sheet at
// clicked points (each click divides the first part again) and extend it by clicked polylines (joined at their
// nearest ends, the task's line growing). Each change is one undo group of the sheet. Locked lines are never
// changed: a click on one shows the message of locked elements and the task goes on. The right button ends the
// task. Both run on the hidden template of the click tasks; the status text (GetResult) is the prompt.
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"

#include <memory>

class KxFeedback;

class KxLineDivideDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTaskId = 33024;

    /// The task on the polyline `line` of the sheet shown by `view`; the window is made and hidden.
    KxLineDivideDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line);
    ~KxLineDivideDialog() override;

    /// The drawing view's command on its focus element: the task for a polyline, else null.
    static std::unique_ptr<KxLineDivideDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line,
                                                     KxFeedback& feedback);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    const tagDRAWDESC* GetLine() const { return m_pLine; }

    bool OnInitDialog() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC*, const double[5], const QPoint&, std::uint32_t, const QRegion*) override {}
    KXW_DECLARE_MAP();

private:
    KxFeedback& Feedback() const;

    tagDRAWDESC* m_pLine = nullptr;
    KxFeedback* m_pFeedback = nullptr;
};

class KxLineMergeDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTaskId = 33044;

    KxLineMergeDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line);
    ~KxLineMergeDialog() override;

    /// The drawing view's command on its focus element: the task for a polyline, else null.
    static std::unique_ptr<KxLineMergeDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line,
                                                    KxFeedback& feedback);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    const tagDRAWDESC* GetLine() const { return m_pLine; }

    bool OnInitDialog() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    /// The task's line in the selection colour of the layers.
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    KXW_DECLARE_MAP();

private:
    KxFeedback& Feedback() const;

    tagDRAWDESC* m_pLine = nullptr;
    KxFeedback* m_pFeedback = nullptr;
};
