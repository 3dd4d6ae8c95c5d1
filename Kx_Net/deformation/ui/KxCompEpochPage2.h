#pragma once
// KxCompEpochPage2: "Coordinates", the second page of the epoch comparison: what is compared (plan, vertical,
// spatial), in grid coordinates or along an alignment (a corridor or a cross-section window), and the units of the
// differences. "&Next" refuses epochs without a common dimension, non-overlapping ranges, an alignment mode without
// an alignment and a comparison without a common point.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <memory>

class KxCompEpochDialog;
class KxLineAxis;

class KxCompEpochPage2 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 29230,
        kPlan = 29230,
        kVertical = 29231,
        kSpatial = 29232,
        kGrid = 29238,
        kAlignment = 29239,
        kLongitudinal = 29250,
        kCross = 29251,
        kDimension = 29234,
        kLengthUnit = 29235,
        kSlash = 29236,
        kTimeUnit = 29237,
        kAxis = 29252,
        kLeft = 29242,
        kRight = 29243,
        kOffsetLabel = 29224,
        kStation = 29253,
        kDifference = 29256,
        kCrossLeft = 29257,
        kCrossRight = 29258,
        kStationLabel = 29254,
        kCrossLabel = 29255,
        kDimensions = 29230,
        kLengthUnits = 29231,
        kTimeUnits = 29233,
        kNoCommonDimension = 29161,
        kNoAlignment = 29167,
    };

    explicit KxCompEpochPage2(KxCompEpochDialog& wizard);
    ~KxCompEpochPage2() override;

    // The values of the controls (settings keys of the wizard's section).
    int comparison = 2;
    int system = 0;
    int section = 0;
    int dimension = 0;
    int lengthUnit = 0;
    int timeUnit = 6;
    QString left = QStringLiteral("-50.0");
    QString right = QStringLiteral("50.0");
    QString station = QStringLiteral("0.0");
    QString difference = QStringLiteral("50.0");
    QString crossLeft = QStringLiteral("-50.0");
    QString crossRight = QStringLiteral("50.0");
    /// The alignment to select when the combo is filled next (from a configuration file).
    QString pendingAxis;

    /// 0 grid, 1 corridor, 2 cross section.
    int AxisMode() const { return system == 1 && section == 1 ? 2 : system; }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// A click in the view: the current project's alignment nearest to it is selected and made the project's
    /// active one (without alignments nothing changes).
    void PickNearestAxis(double x, double y);
    void OnModeClicked();
    void OnAxisChanged();

    KXW_DECLARE_MAP();

private:
    void FillCombos();
    void FillAxes();
    void UpdateEnabling();
    /// A new alignment reference of the selected alignment with the window of the edits (none without one).
    void RebuildReference();
    /// The AND of the epochs' dimension masks, from 7.
    int CommonDimension() const;

    KxCompEpochDialog& m_wizard;
    std::unique_ptr<KxLineAxis> m_axis;
    bool m_filling = false;
};
