#pragma once
// KxNewEllipsDialog: "Ellipse", the modeless task that draws a full ellipse or an elliptic arc into the sheet as a
// polyline whose vertices lie on the ellipse at a fixed step of the ellipse parameter (KxEllipseConstruction). The
// user types centre, semi-axes, direction and angles or picks them with three clicks (centre, major axis, minor
// axis); the preview shows the axes; OK appends the polyline in one undo step.
//
// Settings section "NewEllipseDialog": X1, Y1, Z1, R1, R2, ANGLE, ANGLE1, ANGLE2, STYLE, LFACT, PEN; PLANCOR through
// the base.
//
// UI thread only.

#include "elements/ui/KxCircleElliDialog.h"
#include "geometry/KxPoint.h"

#include <memory>

class KxDrawDialogLink;

class KxNewEllipsDialog : public KxCircleElliDialog
{
public:
    static constexpr unsigned kTemplateId = 12060;
    static constexpr unsigned kTaskId = 33060;
    static constexpr unsigned kMajor = 12061;
    static constexpr unsigned kMinor = 12062;
    static constexpr unsigned kDirection = 11906;
    static constexpr unsigned kStartAngle = 12063;
    static constexpr unsigned kEndAngle = 12064;

    /// The task on the sheet shown by `view`, the centre proposed at the plan point (x, y). The window is made.
    KxNewEllipsDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y);
    ~KxNewEllipsDialog() override;

    /// The view command: the task under its id with the feedback; null when the window cannot be made.
    static std::unique_ptr<KxDrawDialogLink> Start(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y,
                                                   KxFeedback& feedback);

    int GetClickState() const { return m_nDragMode; }
    int GetClickCount() const { return m_nClicks; }

    void OnMajorAxisChanged();
    void OnPlanCoords();
    void OnReduction();
    void OnDatumButton();
    void OnStyleButton();
    void OnFieldFocus();

    int MakeElement(int final) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    int GetMinMaxBox(KxRect* box) override;
    KXW_DECLARE_MAP();

private:
    KxPoint Centre() const { return PointOfCtrl(kCurXField, kCurYField); }
    /// A semi-axis picked at distance `length` towards `direction`, reduced back when reduction is on.
    double NaturalLength(double length, double direction) const;
    void PickCentre(double x, double y);
    void PickMajorAxis(double x, double y);
    void PickMinorAxis(double x, double y);
    void PickDirection(double x, double y);
    void PickAngle(unsigned id, double x, double y);
    void EnableReduction();

    double m_dX1 = 0.0;
    double m_dY1 = 0.0;
    double m_dZ1 = 0.0;
    double m_dR1 = 1.0;
    double m_dR2 = 0.5;
    double m_dAngle = 0.0;
    double m_dAngle1 = 0.0;
    double m_dAngle2 = 360.0;
    double m_dLastMajor = 0.0;
    int m_bLastPlanCor = 0;
    int m_nClicks = 0;
    double m_dLastX = 0.0;
    double m_dLastY = 0.0;
};
