#pragma once
// KxCut2DistDialog: the arc section (template 22860 "Bogenschnitt"): a new plane point from two reference points and
// the horizontal distances from the new point to them. Of the two cuts it takes the one right of reference point
// 1 -> 2; the swap button "[" exchanges the points with their distances and so gives the other. Empty distances come
// from the stored observations (KxCut2DistTask computes). The take-over stores the point and a user station at it
// with the measured distances in one undo group.

#include "ptcalc/KxCut2DistTask.h"
#include "ptcalc/ui/KxPointDialog.h"

class KxCut2DistDialog : public KxPointDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22860,
        kDistance1 = 22854,
        kDistance2 = 22855,
        kSwap = 22863,
    };

    KxCut2DistDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo);

    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "&Berechnen": computes and shows the point.
    void OnOK() override;

    void OnRef1Changed();
    void OnRef2Changed();
    void OnSwap();
    void OnTakeOver();

    const KxCut2DistTask::Result& LastResult() const { return m_calc; }

    KXW_DECLARE_MAP();

private:
    QString m_distanceTexts[2];
    KxCut2DistTask::Input m_input;
    KxCut2DistTask::Result m_calc;
};
