#pragma once
// KxCut3DistDialog: the 3D intersection by three distances (template 22850 "3D-Bogenschnitt"): a new point in space
// from three reference points with position and height and the spatial distances from the new point to them. The
// radios "1" and "2" choose one of the two mirror solutions; switching while a result is shown computes again.
// Only points with position and height are caught from the view. The take-over adds the point with its height.

#include "ptcalc/KxCut3DistTask.h"
#include "ptcalc/ui/KxPointDialog.h"

class KxCut3DistDialog : public KxPointDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22850,
        kDistance1 = 22854,
        kSolution1 = 22857,
        kSolution2 = 22858,
    };

    KxCut3DistDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo);

    bool OnInitDialog() override;
    /// "&Berechnen": computes and shows the point.
    void OnOK() override;

    void OnRef1Changed();
    void OnRef2Changed();
    void OnRef3Changed();
    void OnSolutionChanged();
    void OnTakeOver();

    const KxCut3DistTask::Result& LastResult() const { return m_calc; }

    KXW_DECLARE_MAP();

private:
    int CheckedSolution() const;

    int m_nSolution = 0;
    KxCut3DistTask::Result m_calc;
};
