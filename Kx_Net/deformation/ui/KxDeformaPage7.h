#pragma once
// KxDeformaPage7: "&General", the comparison mode's second page: what is compared (plan, vertical or spatial),
// whether points missing from some projects are listed too, and the units of the displacements (lengths, or
// velocities over a time unit). "&Next" refuses projects without a common dimension and ranges that do not
// overlap, then matches the points of the epochs.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

class KxDeformaDialog;
class KxProject;

class KxDeformaPage7 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 28830,
        kPlan = 28830,
        kVertical = 28831,
        kSpatial = 28832,
        kAllPoints = 28833,
        kDimension = 28834,
        kLengthUnit = 28835,
        kSlash = 28836,
        kTimeUnit = 28837,
        kDimensions = 28830,
        kLengthUnits = 28831,
        kTimeUnits = 28833,
        kNoCommonDimension = 28765,
    };

    /// The page's place in the wizard: right after the Projects page.
    static constexpr int kIndex = 1;

    explicit KxDeformaPage7(KxDeformaDialog& wizard);

    /// 0 plan, 1 vertical, 2 spatial (VALID).
    int compareKind = 2;
    int allPoints = 0;
    int dimension = 0;
    int lengthUnit = 0;
    int timeUnit = 6;

    /// The mask of compareKind: 3, 4 or 7 (0 for another value).
    int GetCompareMask() const;
    /// The validity bits a project's points offer: 7 with points of both (or of plan only and of height only), 3
    /// with plan points only, 4 with height points only, else 0.
    static int ProjectMask(KxProject& project);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The time unit is shown for velocities only.
    void UpdateTimeUnit();

    KXW_DECLARE_MAP();

private:
    KxDeformaDialog& m_wizard;
};
