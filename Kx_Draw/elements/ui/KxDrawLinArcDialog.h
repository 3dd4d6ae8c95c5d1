#pragma once
// KxDrawLinArcDialog: the hidden click task that rounds vertices on a drawing sheet. Each left click near an inner
// vertex of a polyline or area replaces that corner by the arc through it and its two neighbours (the sheet asks
// first when an arc is already there), one undo step per click. A miss or a first or last vertex beeps; an element
// of a locked layer or of a cross section is refused with message 11985. A right click ends the task.
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"

#include <memory>

class KxDrawDialogLink;
class KxFeedback;

class KxDrawLinArcDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 11900;
    static constexpr unsigned kTaskId = 33205;
    static constexpr unsigned kPrompt = 11989;
    static constexpr unsigned kHelpId = 10300;

    /// The hidden task on the sheet shown by `view`; the window is made and hidden.
    KxDrawLinArcDialog(kxw::Wnd* view, KxDrawSheet* sheet);
    ~KxDrawLinArcDialog() override;

    /// The view command: the task under its id with the feedback; null when the window cannot be made.
    static std::unique_ptr<KxDrawDialogLink> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    /// The number of corners rounded so far.
    int GetArcsSet() const { return m_nArcsSet; }

    bool OnInitDialog() override;
    unsigned WantElement() override { return 1; }
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;

private:
    KxFeedback& Feedback() const;
    /// The polyline, else the area at the click (selected), or null.
    tagDRAWDESC* ElementAt(double x, double y, double tolerance);
    /// The index of the defining vertex nearest to (x, y) (the first on equal distances) and its distance; -1 for
    /// an element without vertices.
    static int NearestVertex(const tagDRAWDESC* element, double x, double y, double* distance, int* count);

    KxFeedback* m_pFeedback = nullptr;
    int m_nArcsSet = 0;
};
