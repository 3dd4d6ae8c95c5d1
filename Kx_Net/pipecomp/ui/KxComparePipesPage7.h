#pragma once
// KxComparePipesPage7: "General", the second page of the pipe comparison: what is compared (plan, vertical,
// spatial), whether the points of only some epochs are included, and the dimension and units of the vectors.
// "&Next" refuses epochs without a common dimension and non-overlapping ranges, then builds the point, line and
// pipe tables, which refuses a comparison without a common point and without a pipe.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

class KxComparePipesDialog;

class KxComparePipesPage7 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 29010,
        kPlan = 29010,
        kVertical = 29011,
        kSpatial = 29012,
        kAllPoints = 29013,
        kDimension = 29014,
        kLengthUnit = 29015,
        kSlash = 29016,
        kTimeUnit = 29017,
        kDimensions = 29010,
        kLengthUnits = 29011,
        kTimeUnits = 29013,
        kNoCommonDimension = 28963,
    };

    explicit KxComparePipesPage7(KxComparePipesDialog& wizard);

    // The values of the controls (settings keys of the wizard's section: VDIMEN, VUNIT1, VUNIT2).
    int comparison = 2;
    int allPoints = 0;
    int dimension = 0;
    int lengthUnit = 0;
    int timeUnit = 6;
    /// The mask of the comparison chosen: Plan 3, Vertical 4, Spatial 7.
    int GetMask() const;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Shows "/" and the time unit for velocities only.
    void OnDimensionChanged();

    KXW_DECLARE_MAP();

private:
    void ShowTimeUnit();

    KxComparePipesDialog& m_wizard;
};
