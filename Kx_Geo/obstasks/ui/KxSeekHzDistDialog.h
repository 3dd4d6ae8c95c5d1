#pragma once
// KxSeekHzDistDialog: pairs of points at a horizontal distance (template 22440 "Suche Hz-Entfernung"); the family's
// behaviour is KxSeekPairDialog's, and the view shows the distance and its tolerance as circles.

#include "obstasks/ui/KxSeekPairDialog.h"

class KxSeekHzDistDialog : public KxSeekPairDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22440,
        kValue = 22441,
    };
    KxSeekHzDistDialog(kxw::Wnd* parent, KxCoorBase* base);

protected:
    QList<KxObsPointSearch::Match> Seek(const KxObsPointSearch& search, double value, double tolerance,
                                        std::int64_t reference, KxFeedback& feedback) const override;
    /// Circles around the reference point (else the selected row's first point): the distance with the rows' pen,
    /// the distance less and plus the tolerance dotted in the task colour.
    void DrawMore(kxw::DC& dc, const ToView& toView, std::uint32_t colour) const override;
};
