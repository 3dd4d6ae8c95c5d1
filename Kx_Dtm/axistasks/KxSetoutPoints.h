#pragma once
// KxSetoutPoints: the set-out points of one alignment at the stations of a station list and at its main points
// (the boundaries of the horizontal elements and the gradient's TS stations), each at an offset (right positive)
// and with a height of the chosen kind, named from a name mask. The points are computed into a store of their own
// (KxAxis::StakeOut), listed when asked ("Axis.Points"), and added to the project in one undo group. Against a base
// polyline the run also lists every side of it with the points near that side ("Axis.StakeOut2", "Axis.StakeOut3").
// Heights come from the gradient or from the road surface (the pavement book) of the alignment, with a height above
// them when asked.
//
// A plain name (a mask that is neither "*", "#" nor a station field) is the only one that can be incremented from
// point to point.
//
// Questions go to the feedback the caller hands over (module tag "AxisDlg"). UI thread only.

#include "axis/KxAxisOffsetPoints.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxPointArray;
class KxProject;
class KxReports;
class KxStakeOutLine;
class KxSurface;
struct tag_OBJINFO;

/// What one set-out run makes (m).
struct KxSetoutOptions
{
    double offset = 0.0;
    int heightMode = KxStakeOutRequest::kNoHeight;
    double heightAbove = 0.0;
    bool mainPoints = true;
    bool stationPoints = false;
    bool saveMainPoints = false;
    bool saveStationPoints = false;
    /// In and out: the mask is counted on when names are incremented.
    QString mask = QStringLiteral("SSSSSSSS.sss");
    bool increment = false;
    bool protocol = true;
    /// The object types of the stored main and station points (null: none; not owned).
    const tag_OBJINFO* mainInfo = nullptr;
    const tag_OBJINFO* stationInfo = nullptr;
    /// The road surface of the heights from the pavement book (not owned; null: those points get no height).
    const KxSurface* surface = nullptr;
    /// The base polyline of the side list (null or empty: none; not owned), walked backwards when asked, its sides
    /// lengthened at both ends by the extension (m; a negative one counts as 0).
    const KxStakeOutLine* line = nullptr;
    bool backwards = false;
    double extension = 10.0;
};

class KxSetoutPoints
{
public:
    /// The string of the message that nothing was chosen.
    static constexpr unsigned kNothingChosen = 16716;

    explicit KxSetoutPoints(KxFeedback& feedback);
    ~KxSetoutPoints();

    /// True when names from the mask can be incremented: a plain name, no "*", "#" or station field.
    static bool CanIncrement(const QString& mask);
    /// Whether the height mode (KxStakeOutRequest::Height) is offered for the alignment with the road surface
    /// (null: none): no height always, the others need a gradient, those of the pavement book also the surface.
    static bool OffersHeight(int mode, const KxAxis* axis, const KxSurface* surface);

    /// Computes the points at the stations (used with the station points) and the main points into the store (which
    /// keeps the points of earlier runs) and lists them into the reports (may be null) with the protocol. The
    /// number of points stored; -1 when nothing was chosen (asked 16716) or the alignment has no element. The side
    /// list of a base polyline goes into the reports whether or not the points are listed.
    int Run(const KxAxis& axis, const std::vector<double>& stations, KxSetoutOptions& options, KxReports* reports);
    /// The points computed so far (null before a run that stores points).
    const KxPointArray* Points() const { return m_points.get(); }
    /// Adds the computed points to the project in their order in one undo group, the edit lock released meanwhile;
    /// the number added (the points after the first one refused are not tried).
    std::size_t Apply(KxProject& project);

private:
    KxFeedback& m_feedback;
    std::unique_ptr<KxPointArray> m_points;
};
