#pragma once
// KxOffsetDialog: the hidden tool "Lot Einzelpunkt" of the project view (command 34328). Clicked project points are
// measured against a reference alignment - made from the active polyline when all its vertices have positions, else
// the active alignment: station, perpendicular offset (positive to the right), foot point, the bearing from the
// point to its foot, the tangent direction (gon) and, with heights, the height difference to the gradient. Station and
// offset are reduced into the observation horizon (" (k)") when the reference system asks for it. The search for the
// perpendicular reaches 20 % of the reference's length plus 100 m beyond both ends and 1000 m to either side; a point
// without position or outside that window is refused with a beep. Every point is a record of the list
// "ToolDlg.CalculateOffset", written when the tool ends. The status line alternates between the last point and the
// live reading at the cursor (after a right click); a second right click ends the tool. UI thread only.

#include "clicktools/ui/KxArrayDialog.h"

#include <memory>

class KxDatum;
class KxLineAxis;
class KxReports;

/// The perpendicular of a point on the reference (metres, gon).
struct KxOffsetFoot
{
    double station = 0.0, offset = 0.0; ///< unreduced
    double footEast = 0.0, footNorth = 0.0;
    int code = 0; ///< KxLineAxis::GetStation: 1 on, -1 prolongation, -2 joint, 0 none
};

class KxOffsetDialog : public KxArrayDialog
{
public:
    KxOffsetDialog(kxw::Wnd* owner, KxCoorBase* project);
    /// Writes the list when at least one point was measured.
    ~KxOffsetDialog() override;

    using KxTaskDialog::CatchPoint;
    int CatchPoint(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    const KxLineAxis* GetReference() const { return m_pReference.get(); }
    int IsPointShown() const { return m_bPointShown; }
    /// The last measured point: station and signed offset (reduced when the reference system asks for it, m), the
    /// foot point, the bearing to it and the tangent direction (gon).
    double GetStation() const { return m_dStation; }
    double GetOffset() const { return m_dOffset; }
    KxPoint GetFoot() const { return KxPoint(m_dFootEast, m_dFootNorth); }
    double GetBearing() const { return m_dBearing; }
    double GetTangent() const { return m_dTangent; }

    /// The perpendicular of (east, north) within the search window; code 0 when there is none.
    KxOffsetFoot FootOf(double east, double north) const;

private:
    /// Measures the point; 1 when measured, 0 without position or perpendicular.
    int ComputeOffset(std::int64_t index);
    void WriteRecord(std::int64_t index, const KxOffsetFoot& foot, double height, int hasHeight, double elevation,
                     int hasElevation, double scale);
    /// The station and offset reduced at the position with the height when the reference system asks for it.
    void Reduce(double east, double north, double height, double bearing, double* station, double* offset) const;
    /// "Station: ..., Abstand: ... m".
    QString Reading(double station, double offset) const;
    void ShowLiveReading();

    std::unique_ptr<KxLineAxis> m_pReference;
    KxReports* m_pReports = nullptr;
    KxDatum* m_pReduceDatum = nullptr;
    int m_bTemplate = 0;
    int m_bRecordWritten = 0;
    double m_dFootEast = 0.0, m_dFootNorth = 0.0;
    double m_dStation = 0.0, m_dOffset = 0.0;
    double m_dBearing = 0.0, m_dTangent = 0.0;
    int m_bPointShown = 0;
};
