#pragma once
// KxPipeControl: the as-built check of a laid pipe ("Leitungskontrolle"). The selected points of the project are
// checked against the pipe's design alignment (with a gradient): each point found within the offset band gets its
// station, offset and height difference (KxPipePoint); points of the seam type are the pipe's seam points, for which
// the terrain above the pipe comes from the terrain polylines (of the terrain type) or from the terrain model, and
// with it the cover, the depth (cover + diameter) and the bed (z - diameter). The points of the terrain (the
// terrain model's points, or the vertices of the terrain polylines) are not checked themselves. The results stand
// in station order, each with its distance in space to the previous one.
//
// The list goes to temporary list 1 through "Axis.PipeControl1" (the settings, once), "Axis.PipeControl2" (per seam
// point), "Axis.PipeControl3" (per other point) and "Axis.PipeControl4" (once, last); the error file gets (level 2,
// module tag "AxisDlg") 16971 for a seam point without terrain height, 16972 for one farther from the alignment than
// the horizontal tolerance and 16973 for one higher or lower than the vertical tolerance. The checks before (16763
// a band with left above right, 16970 an alignment without gradient) are asked with picture 1095.
//
// Speed: the terrain polylines are made alignments and their vertices stationed on the pipe once per computation;
// a seam point intersects only the terrain lines whose extent meets its perpendicular.
//
// Units: metres, offsets positive to the right of the direction of stationing. UI thread only.

#include "axistasks/KxPipePoint.h"
#include "objects/KxObjectType.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxProject;
class KxReports;

/// The values of one check (m) and the object types of the seam points and of the terrain polylines.
struct KxPipeControlOptions
{
    double left = -2.0;
    double right = 2.0;
    double soil = 0.25;
    double diameter = 1.2;
    double toleranceHz = 0.2;
    double toleranceVt = 0.2;
    /// 0 terrain from the polylines of the terrain type, 1 from the terrain model.
    int terrainMode = 0;
    tag_OBJINFO seamType;
    tag_OBJINFO terrainType;
};

class KxPipeControl
{
public:
    static constexpr unsigned kHelpId = 16970;
    static constexpr unsigned kBadBandText = 16763;
    static constexpr unsigned kNoGradientText = 16970;
    static constexpr unsigned kNoTerrainText = 16971;
    static constexpr unsigned kTooFarText = 16972;
    static constexpr unsigned kTooHighText = 16973;
    static constexpr unsigned kWarningsText = 16974;
    static constexpr unsigned kStopPicture = 1095;
    /// The validity bit of a terrain model's point.
    static constexpr std::uint32_t kDtmPointBit = 0x80;
    /// The mark of a value out of tolerance.
    static constexpr const char* kOutMark = "!!!!!";

    /// What Check refuses.
    enum Refusal : int
    {
        kAccepted = 0,
        kBadBand = 1,
        kNoGradient = 2,
    };

    explicit KxPipeControl(KxFeedback& feedback);
    ~KxPipeControl();
    KxPipeControl(const KxPipeControl&) = delete;
    KxPipeControl& operator=(const KxPipeControl&) = delete;

    /// The checks before a computation, asked through the feedback: a band with left above right, then a pipe
    /// without gradient elements (or none).
    Refusal Check(const KxAxis* pipe, const KxPipeControlOptions& options);

    /// The check of the project's selected points against the pipe (Check first); with `reports` the error lines
    /// inside a sum report (16974 at its end when warnings were written) and the list in temporary list 1. 0 when
    /// refused or stopped through the feedback, else 1.
    int Compute(KxProject& project, const KxAxis& pipe, const KxPipeControlOptions& options, KxReports* reports);
    const std::vector<std::unique_ptr<KxPipePoint>>& Results() const { return m_results; }
    /// The error lines written by the last computation.
    std::int64_t Warnings() const { return m_warnings; }

    /// The list of the results (temporary lists closed first, temporary list 1 opened) and the tolerance lines.
    void WriteReport(KxReports& reports, const KxAxis& pipe, const KxPipeControlOptions& options);

private:
    /// The terrain lines and the excluded points.
    void CollectTerrain(KxProject& project, const KxAxis& pipe, const KxPipeControlOptions& options,
                        std::vector<std::int64_t>& excluded);
    bool CollectPoints(KxProject& project, const KxAxis& pipe, const KxPipeControlOptions& options,
                       const std::vector<std::int64_t>& excluded, KxReports* reports);
    void SortByStation();
    void Warn(KxReports* reports, const QString& text);
    void WriteSeamPoint(KxReports& reports, const KxPipePoint& point, const KxPipePoint* previousSeam,
                        const KxPipeControlOptions& options);
    void WriteOtherPoint(KxReports& reports, const KxPipePoint& point);

    KxFeedback& m_feedback;
    std::vector<std::unique_ptr<KxPipePoint>> m_results;
    KxPipeTerrain m_terrain;
    std::int64_t m_warnings = 0;
};
