#pragma once
// KxAxisVmtFile: one alignment, horizontal geometry and gradient, from the XML alignment file of the VMT tunnel
// guidance (format code 2019, "*.VMT"; load only), read with the suite's XML reader (no external entity is fetched,
// an entity of the document type declaration is refused). The root "Alignment" holds "HorizontalElements" (a
// "StartingPointHz", then straights, clothoids, arcs and cubic parabolas, each by its length and a kink
// "angularOffset" in radians at its start), "VerticalElements" (a "StartingPointVt", then straight grades, circular
// and parabolic curves, turned into intersection points with roundings) and the eccentric offsets of the tunnel,
// which are counted and reported (16090) but not used. An "IntersectionArcHz" cannot be held (16089, the load
// fails); an "ArcHz" of radius 0 and elements before their starting point are refused with a line in the error
// file. A curve that follows a curve first keeps the pending intersection point, so both roundings keep their
// vertices.
//
// Units: metres, gon (clockwise from north; vertical directions clockwise from the upward vertical, 100 gon level),
// curvature 1/m (positive: curving to the right). UI thread only.

#include <QString>

#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxReports;

class KxAxisVmtFile
{
public:
    static constexpr int kCode = 2019;
    /// Radians to gon.
    static constexpr double kRhoGon = 63.66197723;

    /// Where the findings go (not owned; null: none).
    void SetReports(KxReports* reports) { m_reports = reports; }

    /// The dispatch's entry: the alignment named after the file (16 characters; the whole name as description when
    /// it is longer) appended to `axes`; 0 after the reason when the file cannot be read.
    int Read(const QString& path, KxFeedback& feedback, std::vector<std::unique_ptr<KxAxis>>& axes);
    /// Reads the file into the axis; the result of KxAxis::CheckLoaded(0), 0 when the file is refused.
    int LoadVMT(KxAxis& axis, const QString& path, KxFeedback& feedback);

private:
    KxReports* m_reports = nullptr;
};
