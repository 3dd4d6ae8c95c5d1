#pragma once
// KxDimenDistDialog: "Abstand bemaßen", the modeless task that dimensions the distance between two clicked points
// of a sheet (KxDistanceDimensions). The first click sets the start point, the second the end point, a further
// click moves the end point. Each ticked row - distance, easting and northing difference, height difference and
// the two gradients - gets its dimension; OK writes all of them in one undo step.
//
// Settings section "DistScaleDialog" (TEXTSIZE, DECIMAL, ARROW, GRDECIM, CHECK1..CHECK6, SIGNED, DIM3D, ROTTEXT,
// TRANSPAR, HYPHEN, HPOS, VPOS, PEN). UI thread only.

#include "engine/ui/KxDrawDialog.h"
#include "measure/KxDistanceDimensions.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class KxFeedback;

class KxDimenDistDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12220;
    static constexpr unsigned kTaskId = 33018;
    static constexpr int kPrompt = 12220;
    static constexpr int kTextHeight = 12200;
    static constexpr int kDecimals = 12201;
    static constexpr int kDecimalsSpin = 12202;
    static constexpr int kHyphens = 12203;
    static constexpr int kSpatial = 12207;
    static constexpr int kUpright = 12209;
    static constexpr int kArrow = 12223;
    static constexpr int kSigned = 12230;
    static constexpr int kTransparent = 12329;
    /// The check boxes of the six rows, in row order.
    static constexpr int kFirstRowCheck = 12243;

    KxDimenDistDialog(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback* feedback);
    ~KxDimenDistDialog() override;

    /// The drawing view's command: the task on `sheet`, questions to `feedback`; null without a sheet or when the
    /// window cannot be made.
    static std::unique_ptr<KxDrawDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    // ---- State for the host and for tests -------------------------------------------------------------------

    /// 0 no point, 1 the start point set, 2 both points set.
    int GetClickState() const { return m_nState; }
    const KxDistanceDimensions::Points& GetPoints() const { return m_points; }
    /// The options of the controls.
    KxDistanceDimensions::Options CurrentOptions() const;
    /// The dimensions of the enabled rows as OK would write them (the caller owns them).
    std::vector<tagDRAWDESC*> BuildDimensions();

    // ---- Overrides ------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    int GetOrthoSnapPt(KxPoint* point) override;
    void OnOptionsChanged();
    /// A row check box: unticking every row ticks the distance row again.
    void OnRowChecked();
    KXW_DECLARE_MAP();

private:
    void ReadControls();
    void ShowPrompt();
    void SaveSettings();
    KxDimensionLabel::Style CurrentStyle() const;
    KxFeedback& Feedback() const;

    KxFeedback* m_pFeedback = nullptr;
    int m_nState = 0;
    KxDistanceDimensions::Points m_points;
    double m_dTextHeight = 2.0;
    int m_nDecimals = 3;
    int m_nGradeDecimals = 2;
    double m_dArrow = 5.0;
    std::array<int, KxDistanceDimensions::kRows> m_checked{1, 0, 0, 0, 0, 0};
    int m_bSigned = 0;
    int m_bSpatial = 0;
    int m_bUpright = 0;
    int m_bTransparent = 0;
    int m_bHyphens = 0;
    int m_nHorizontal = 2;
    int m_nVertical = 1;
    bool m_bReady = false;
};
