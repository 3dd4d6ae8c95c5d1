#pragma once
// KxLineArcDialog: the hidden tool "Ausrunden" of the project view (command 34323): a click near a vertex of the
// active polyline, or else of the polyline nearest to the click, rounds that vertex with an arc whose radius the
// polyline finds from its adjacent sides (asking whether an existing rounding is to be replaced or removed, and
// telling sides that are too short or collinear through the tool's feedback), as one undo step of the project. A
// click far from every vertex beeps. Runs until a right click, ESC or the command again. UI thread only.

#include "clicktools/ui/KxArrayDialog.h"

class KxCoorLine;
class KxFeedback;

class KxLineArcDialog : public KxArrayDialog
{
public:
    KxLineArcDialog(kxw::Wnd* owner, KxCoorBase* project, KxFeedback& feedback);

    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;

    /// The roundings set so far.
    int GetArcCount() const { return m_nArcs; }

private:
    /// The polyline of the click: the active one, or the nearest within the tolerance; null when none.
    KxCoorLine* LineAt(double x, double y, double tolerance, bool active) const;

    int m_nArcs = 0;
    KxFeedback& m_feedback;
};
