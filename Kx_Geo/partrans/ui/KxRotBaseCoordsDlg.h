#pragma once
// KxRotBaseCoordsDlg: "Drehen" (template 23080), the task that turns the chosen points about a rotation point so that
// a zero direction comes to lie on a target direction. The rotation point is typed by name or picked; each direction
// is typed (the user's angle unit) or picked, and while the mouse button is held after a press in a direction field
// the direction follows the cursor. The view shows both rays and the arc with its arrow head (KxRotBaseCoords).
// OK turns the points (heights stay) and lists "Trans.Rotate" when "&Protokoll erstellen" is ticked; the setting is
// kept in section "CoorRot" on OK and on cancel.
//
// UI thread only.

#include "controls/ui/KxHexEdit.h"
#include "geometry/KxPoint.h"
#include "partrans/ui/KxParamDialog.h"

#include <QString>

class KxRotBaseCoordsDlg : public KxParamDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23080,
        kReport = 23017,
        kPrompt = 23081,
        kZeroDirection = 23083,
        kTargetDirection = 23085,
        kAngle = 23087,
    };

    /// Creates the modeless window on the project; with no project only the object.
    KxRotBaseCoordsDlg(kxw::Wnd* parent, KxCoorBase* base);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;

    int CatchPoint(std::int64_t index) override;
    using KxParamDialog::CatchPoint;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void OnNameChange();
    void OnDirectionChange();
    void OnNameFocus();
    void OnZeroFocus();
    void OnTargetFocus();

    bool HasRotationPoint() const { return m_centre.x < 1e99 && m_centre.y < 1e99; }
    const KxPoint& RotationPoint() const { return m_centre; }
    double ZeroBearing() const { return m_zero; }
    double TargetBearing() const { return m_target; }
    /// The rotation angle (gon) as last shown.
    double RotationAngle() const { return m_angle; }
    bool IsFollowing() const { return m_following != 0; }

    KXW_DECLARE_MAP();

protected:
    void OnPointCaught(std::int64_t index) override;

private:
    /// Which direction field a pick or the cursor sets.
    enum class Direction
    {
        Zero,
        Target
    };

    void UpdateAngle();
    void ShowPrompt();
    void Redraw();
    void ReadDirections();
    void SetDirection(Direction direction, const KxPoint& at);
    void WriteDirection(unsigned id, double bearing);
    void MoveFocus(unsigned id);
    double DefaultRayLength() const;

    KxHexEdit m_zeroEdit;
    KxHexEdit m_targetEdit;
    QString m_strZero;
    QString m_strTarget;
    int m_bReport = 1;

    KxPoint m_centre{1e100, 1e100};
    int m_nameNotFound = 1;
    double m_zero = 0.0;
    double m_target = 0.0;
    double m_angle = 0.0;
    double m_zeroLength = 0.0;
    double m_targetLength = 0.0;
    double m_defaultLength = 0.0;
    int m_targetTyped = 0;
    KxPoint m_cursor{1e100, 1e100};
    int m_following = 0;
    int m_suppressPrompt = 0;
    /// While the dialog moves the focus itself, the focus handlers only record it.
    bool m_movingFocus = false;
    /// Whether the last caught point was used.
    int m_caught = 0;
};
