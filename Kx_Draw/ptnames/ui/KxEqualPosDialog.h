#pragma once
// KxEqualPosDialog ("Lagegleiche Punkte", dialog 11110): the modeless task over the groups of points within a
// position (and optionally height) tolerance of each other, asked when it opens and again with "&Toleranz...".
// Besides merging a group into one point ("&Punktmittel"), the user gives all checked points of a group the mean
// position ("&Lagemittel") or the mean height ("&Höhenmittel") while they keep their names; with "&Alle Gruppen"
// the three act on every group. The checked points are drawn into the project view.

#include "ptnames/ui/KxEqualDialog.h"

class KxEqualPosDialog : public KxEqualDialog
{
public:
    static constexpr unsigned kTemplateId = 11110;
    enum : unsigned
    {
        kAllGroups = 11103,
        kTolerance = 11111,
        kPositionMean = 11112,
        kHeightMean = 11113,
    };

    /// Creates the modeless window; the groups are formed in OnInitDialog.
    KxEqualPosDialog(kxw::Wnd* parent, KxCoorBase* base);

    /// Forms the groups with the tolerances asked; a cancel closes the task at once.
    bool OnInitDialog() override;
    void FillGroupList() override;
    /// A filled circle around every checked point, the current row's in the active colour.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    void OnTolerance();
    void OnAllGroups();
    void OnPositionMean();
    void OnHeightMean();
    void OnMean();
    kxw::LRESULT OnPosListClick(kxw::ListClick click, kxw::LPARAM lParam);
    /// A check box changed: no hot point, the view draws the checked points again.
    kxw::LRESULT OnPosListCheck(kxw::ListCheck check, kxw::LPARAM lParam);

    KXW_DECLARE_MAP();

private:
    void UpdateButtons();
    /// AverageInGroup for the current group or, with "&Alle Gruppen", for every group; the list refilled when one
    /// succeeded.
    void Average(KxEqualPoints::AverageKind kind);
    bool AllGroups() { return IsDlgButtonChecked(kAllGroups) == 1; }
};
