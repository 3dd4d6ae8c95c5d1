#pragma once
// KxAxisIntersect: the crossings of one reference line with partner lines of a project. The reference and every
// partner is an alignment or a polyline; a polyline is handled as an alignment built from it (with heights when
// every vertex has one), so all geometry runs on alignments (KxAxis::IntersectAxis, KxAxis::GetPosition). The
// reference may be taken at parallel 1, every partner at parallel 2, and either side may be lengthened at both ends.
//
// A run keeps, per crossing in the order found, the station on the reference and on its partner (coordinate
// stationing), the partner's working copy (owned here; consecutive crossings share one copy) and a generated name:
// the counter cut to 16 characters and counted up (IncrementName), so "SP 0" gives SP 1, SP 2, ..., SP 9, SP10.
// The point of a crossing is the mean of its positions on both sides.
//
// Reduction: with a reference system the parallels are entered as distances in the observation horizon; parallel
// 1 is turned into a coordinate distance on the reference, parallel 2 on each partner for that partner alone, and
// the stations are shown reduced (KxAxis::GetReducedDist, KxAxis::GetReducedStation).
//
// Heights: source 1 the reference's gradient at its station, 2 the partner's at its station, 3 the mean of both
// (kNoHeight when a needed one is missing). Storing adds the ticked points in one undo group (validity 7 with a
// height, else 3), stopping at the first one the project refuses. The list is "Axis.IntersectAxis", or
// "Axis.IntersectLine" for a reference polyline, with the ticked crossings in index order.
//
// Units: metres, offsets positive to the right of the direction of stationing. UI thread only.

#include "objects/KxObjectType.h"
#include "utilities/KxArrays.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxDatum;
class KxFeedback;
class KxProject;
class KxReports;

/// A partner line: a polyline of the project (line >= 0) or an alignment (axis, not owned).
struct KxAxisIntersectPartner
{
    std::int64_t line = -1;
    const KxAxis* axis = nullptr;
};

/// The settings of one run: the parallels as entered (m; reduced values when a datum is given), the extensions
/// and the reference system that reduces (null: no reduction).
struct KxAxisIntersectOptions
{
    double parallel1 = 0.0;
    double parallel2 = 0.0;
    int extend1 = 0;
    int extend2 = 0;
    KxDatum* datum = nullptr;
};

/// A crossing as it is stored and listed: its index in the run, the name, object type and height the user left
/// (kNoHeight: none) and whether it is ticked.
struct KxAxisIntersectPoint
{
    std::int64_t index = -1;
    QString name;
    tag_OBJINFO info;
    double height = 1e100;
    /// The height as the row shows it.
    QString heightText;
    bool ticked = true;
};

/// The values of the list header besides those of the run.
struct KxAxisIntersectListHeader
{
    bool polylineReference = false;
    /// Heights are interpolated: the list shows the height source's text and the rows' heights.
    bool interpolate = false;
    QString heightInfo;
};

class KxAxisIntersect
{
public:
    static constexpr double kNoHeight = 1e100;
    static constexpr int kMaxName = 16;
    /// The largest parallel (m) that the preview is drawn with.
    static constexpr double kMaxPreviewParallel = 300.0;
    /// The extension flags of a lengthened side (both ends).
    static constexpr int kExtendBoth = 3;
    /// Height availability bits.
    static constexpr int kReferenceHeights = 1;
    static constexpr int kPartnerHeights = 2;
    /// The texts of the reduction in the list.
    static constexpr unsigned kReduceText = 16868;
    static constexpr unsigned kNoReduceText = 16869;

    /// The crossings on the project's lines; the project's questions go to the feedback (not owned).
    KxAxisIntersect(const KxProject& project, KxFeedback& feedback);
    ~KxAxisIntersect();
    KxAxisIntersect(const KxAxisIntersect&) = delete;
    KxAxisIntersect& operator=(const KxAxisIntersect&) = delete;

    /// The alignment built from the polyline, named after it, with heights when every vertex has one and the
    /// description of the polyline's object type; null when the polyline has no position at every vertex or fewer
    /// than two vertices.
    static std::unique_ptr<KxAxis> AxisOfLine(const KxProject& project, std::int64_t line);
    /// A working copy of the partner's alignment (with its gradient); null when none can be made.
    std::unique_ptr<KxAxis> AxisOf(const KxAxisIntersectPartner& partner) const;
    /// The partner's name.
    QString NameOf(const KxAxisIntersectPartner& partner) const;
    /// The name after the counter (cut to kMaxName and counted up); the counter becomes it.
    static QString NextName(QString& counter);
    /// True when both parallels are within ±kMaxPreviewParallel.
    static bool PreviewAllowed(double parallel1, double parallel2);

    /// Intersects the reference with every partner in order; names count on from the counter (which ends at the
    /// last name given). The number of crossings; a partner that fails counts as one without crossings.
    std::int64_t Compute(const KxAxis& reference, const std::vector<KxAxisIntersectPartner>& partners,
                         const KxAxisIntersectOptions& options, QString& counter);
    void Clear();

    std::int64_t Count() const { return m_stations.GetSize(); }
    double Station(std::int64_t index) const { return m_stations[index]; }
    double OtherStation(std::int64_t index) const { return m_otherStations[index]; }
    const QString& Name(std::int64_t index) const { return m_names[std::size_t(index)]; }
    const KxAxis& PartnerAxis(std::int64_t index) const;
    /// The index of the crossing's partner in the list given to Compute.
    std::size_t PartnerOf(std::int64_t index) const { return m_partnerOf[std::size_t(index)]; }
    /// The stations as shown (reduced when reducing).
    double ShownStation(std::int64_t index) const;
    double ShownOtherStation(std::int64_t index) const;
    /// Parallel 1 as a coordinate distance on the reference, parallel 2 on the crossing's partner.
    double CoordParallel1() const { return m_coordParallel1; }
    double CoordParallel2(std::int64_t index) const;
    /// The point of the crossing: the mean of its positions on both sides; false for an invalid index.
    bool Position(std::int64_t index, double* east, double* north) const;

    /// The availability bits of the heights: the reference has a gradient, a partner has heights.
    static int HeightAvailability(const KxProject& project, const KxAxis& reference,
                                  const std::vector<KxAxisIntersectPartner>& partners);
    /// The sources a choice offers for the availability (1 reference, 2 partner, 3 mean), in the order shown.
    static std::vector<int> HeightSources(int availability);
    /// The height of the crossing from the source; kNoHeight when it has none.
    double Height(std::int64_t index, int source) const;
    /// The height as a row shows it: one decimal less than the program's height decimals; empty for kNoHeight.
    static QString HeightText(double height, int heightDecimals);

    /// Adds the ticked points in one undo group, with the edit lock released meanwhile; the number added, and the
    /// name of the last one added in lastName.
    std::size_t Store(KxProject& project, const std::vector<KxAxisIntersectPoint>& points, QString* lastName);
    /// Writes the list of the ticked points; 0 when the template is missing or nothing is ticked.
    int WriteList(KxReports& reports, const KxAxisIntersectListHeader& header,
                  const std::vector<KxAxisIntersectPoint>& points) const;

private:
    void AddCrossings(std::size_t partner, const KxDoubleArray& stations, const KxDoubleArray& otherStations,
                      QString& counter);
    bool PositionOn(const KxAxis& axis, double station, double offset, int extend, double point[2]) const;

    const KxProject& m_project;
    KxFeedback& m_feedback;
    const KxAxis* m_pReference = nullptr;
    KxAxisIntersectOptions m_options;
    double m_coordParallel1 = 0.0;
    KxDoubleArray m_stations;
    KxDoubleArray m_otherStations;
    std::vector<QString> m_names;
    std::vector<std::size_t> m_partnerOf;
    std::vector<std::size_t> m_copyOf;
    std::vector<std::unique_ptr<KxAxis>> m_copies;
    std::vector<double> m_coordParallel2;
};
