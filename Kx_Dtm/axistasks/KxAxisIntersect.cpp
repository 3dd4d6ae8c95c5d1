/*
 * Finds the crossings of a reference alignment with a set of alignments and lines, optionally with
 * parallel offsets, and turns them into positions, heights, project points and a list. Compute
 * must run first: it fills parallel arrays with one entry per crossing, which the other members
 * read by crossing index. Partners are held as own copies, while the reference is kept only as a
 * pointer and must outlive the use of the results. Store and WriteList take the user's points,
 * skip those unticked or without a position, and go back to the arrays through each point's index.
 */
#include "axistasks/KxAxisIntersect.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "files/KxFileName.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxaxisintersect
{
const QString kAxisTemplate = QStringLiteral("Axis.IntersectAxis");
const QString kLineTemplate = QStringLiteral("Axis.IntersectLine");

void Set(KxReports& reports, const char* name, const QString& text)
{
    reports.SetListValue(QString::fromLatin1(name), text);
}

void Set(KxReports& reports, const char* name, double value)
{
    reports.SetListValue(QString::fromLatin1(name), value);
}

double ElevationOf(const KxAxis& axis, double station)
{
    double elevation = 0.0;
    // The sentinel kNoHeight stands for a missing gradient as well as for a station without an
    // elevation. Callers test with "less than", so real heights must lie below it.
    if (axis.GetVtElementCount() == 0 || !axis.GetElevation(station, &elevation)) return KxAxisIntersect::kNoHeight;
    return elevation;
}

QString DescriptionOf(const tag_OBJINFO& info)
{
    return info.pObjType ? info.pObjType->GetDescription() : QString();
}
} // namespace kxaxisintersect

KXW_REGISTER_RESOURCES(KxAxisIntersect)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxAxisIntersect::kReduceText,
                QString::fromUtf8("Korrektion (aus Koordinaten -> in den Beobachtungshorizont)"));
    r.AddString(module, KxAxisIntersect::kNoReduceText,
                QString::fromUtf8("Keine Korrektion (alle Strecken direkt aus Koordinaten)"));
}

KxAxisIntersect::KxAxisIntersect(const KxProject& project, KxFeedback& feedback)
    : m_project(project), m_feedback(feedback)
{}

KxAxisIntersect::~KxAxisIntersect() = default;

// ---- Lines as alignments -------------------------------------------------------------------------------------

std::unique_ptr<KxAxis> KxAxisIntersect::AxisOfLine(const KxProject& project, std::int64_t line)
{
    if (line < 0 || line >= project.GetLineCount(0)) return nullptr;
    auto axis = std::make_unique<KxAxis>(project.GetLineName(line));
    if (!axis->CreateFromLine(project, line, project.IsLineFull3D(line) ? 1 : 0, 0.0, 0.0)) return nullptr;
    // An alignment without elements counts as a failure too, so callers only need to test for
    // null.
    if (axis->GetHzElementCount() == 0) return nullptr;
    axis->SetDescription(kxaxisintersect::DescriptionOf(project.GetLineObjInfo(line)));
    return axis;
}

std::unique_ptr<KxAxis> KxAxisIntersect::AxisOf(const KxAxisIntersectPartner& partner) const
{
    // Alignments are copied and lines converted, so the caller owns the result in both cases and
    // later changes to the partner do not reach it.
    if (partner.axis) return KxAxis::CopyAxis(*partner.axis, 1, 0.0);
    return AxisOfLine(m_project, partner.line);
}

QString KxAxisIntersect::NameOf(const KxAxisIntersectPartner& partner) const
{
    return partner.axis ? partner.axis->GetName() : m_project.GetLineName(partner.line);
}

QString KxAxisIntersect::NextName(QString& counter)
{
    // The counter holds the name used last, not the next free one. It is cut to the maximum length
    // before counting up, and the new name is written back so that the following crossing
    // continues from it.
    QString name = counter.left(kMaxName);
    IncrementName(name);
    counter = name;
    return name;
}

bool KxAxisIntersect::PreviewAllowed(double parallel1, double parallel2)
{
    return std::fabs(parallel1) <= kMaxPreviewParallel && std::fabs(parallel2) <= kMaxPreviewParallel;
}

// ---- The crossings -------------------------------------------------------------------------------------------

void KxAxisIntersect::Clear()
{
    // These containers belong together and must be emptied together. Those per crossing share one
    // index, while m_copies and m_coordParallel2 share another, reached through m_copyOf.
    m_stations.RemoveAll();
    m_otherStations.RemoveAll();
    m_names.clear();
    m_partnerOf.clear();
    m_copyOf.clear();
    m_copies.clear();
    m_coordParallel2.clear();
}

std::int64_t KxAxisIntersect::Compute(const KxAxis& reference, const std::vector<KxAxisIntersectPartner>& partners,
                                      const KxAxisIntersectOptions& options, QString& counter)
{
    Clear();
    m_pReference = &reference;
    m_options = options;
    // The intersection is computed in coordinates, so with a datum the entered offset is converted
    // first; without one it is used as it stands. Each partner's offset is converted with that
    // partner's own alignment.
    m_coordParallel1 =
        options.datum ? reference.GetReducedDist(options.parallel1, options.datum, 1) : options.parallel1;
    const int extend1 = options.extend1 ? kExtendBoth : 0;
    const int extend2 = options.extend2 ? kExtendBoth : 0;
    for (std::size_t p = 0; p < partners.size(); ++p) {
        std::unique_ptr<KxAxis> copy = AxisOf(partners[p]);
        // A partner that cannot be made into an alignment is passed over without stopping the
        // others. Its place in the list still counts, so p remains the caller's index.
        if (!copy) continue;
        const double parallel2 =
            options.datum ? copy->GetReducedDist(options.parallel2, options.datum, 1) : options.parallel2;
        KxDoubleArray stations, otherStations;
        if (reference.IntersectAxis(*copy, stations, otherStations, m_coordParallel1, parallel2, extend1, extend2) <= 0)
            continue;
        // The copy has to be stored before AddCrossings, which takes the last entry of m_copies as
        // the partner of the new crossings.
        m_copies.push_back(std::move(copy));
        m_coordParallel2.push_back(parallel2);
        AddCrossings(p, stations, otherStations, counter);
    }
    return Count();
}

void KxAxisIntersect::AddCrossings(std::size_t partner, const KxDoubleArray& stations,
                                   const KxDoubleArray& otherStations, QString& counter)
{
    // Only complete pairs are taken, should the two station lists differ in length.
    const std::int64_t n = std::min(stations.GetSize(), otherStations.GetSize());
    for (std::int64_t k = 0; k < n; ++k) {
        m_stations.Add(stations[k]);
        m_otherStations.Add(otherStations[k]);
        m_partnerOf.push_back(partner);
        // This differs from the partner index as soon as a partner has no crossing: if partner 1
        // of 0, 1, 2 has none, the crossings of partner 2 get partner index 2 but copy index 1.
        m_copyOf.push_back(m_copies.size() - 1);
        m_names.push_back(NextName(counter));
    }
}

const KxAxis& KxAxisIntersect::PartnerAxis(std::int64_t index) const
{
    // The index is not checked here; it must lie between 0 and Count() - 1. Position and Height
    // test it before they call this.
    return *m_copies[m_copyOf[std::size_t(index)]];
}

double KxAxisIntersect::CoordParallel2(std::int64_t index) const
{
    return m_coordParallel2[m_copyOf[std::size_t(index)]];
}

double KxAxisIntersect::ShownStation(std::int64_t index) const
{
    const double station = Station(index);
    // The reduced station is meant for display. Position and Height work with the unreduced
    // Station, since the alignment's geometry is in coordinates.
    return m_options.datum && m_pReference ? m_pReference->GetReducedStation(station, m_options.datum, 0) : station;
}

double KxAxisIntersect::ShownOtherStation(std::int64_t index) const
{
    const double station = OtherStation(index);
    return m_options.datum ? PartnerAxis(index).GetReducedStation(station, m_options.datum, 0) : station;
}

bool KxAxisIntersect::PositionOn(const KxAxis& axis, double station, double offset, int extend, double point[2]) const
{
    double direction[4] = {};
    // Results from kBeyondEnd upwards count as found, which lets a station past the alignment's
    // end through; only lower codes are failures.
    return axis.GetPosition(station, offset, point, direction, extend) >= KxAxis::kBeyondEnd;
}

bool KxAxisIntersect::Position(std::int64_t index, double* east, double* north) const
{
    // A caller may pass any index; a bad one, or a call before Compute, gives false and leaves the
    // outputs unwritten.
    if (index < 0 || index >= Count() || !m_pReference) return false;
    // Both ends are lengthened for the look-up: a crossing on an extension lies beyond the line's stations.
    double a[2] = {}, b[2] = {};
    // The point is looked up on both alignments, each with its own offset, and the mean is
    // returned: eastings 100.000 and 100.002 give 100.001. If either look-up fails there is no
    // position.
    if (!PositionOn(*m_pReference, Station(index), m_coordParallel1, 1, a)) return false;
    if (!PositionOn(PartnerAxis(index), OtherStation(index), CoordParallel2(index), 1, b)) return false;
    *east = 0.5 * (a[0] + b[0]);
    *north = 0.5 * (a[1] + b[1]);
    return true;
}

// ---- Heights -------------------------------------------------------------------------------------------------

int KxAxisIntersect::HeightAvailability(const KxProject& project, const KxAxis& reference,
                                        const std::vector<KxAxisIntersectPartner>& partners)
{
    // The result is a bit set. The reference contributes one bit, and the first partner with
    // heights settles the other, so it does not promise heights at every crossing.
    int availability = reference.GetVtElementCount() > 0 ? kReferenceHeights : 0;
    for (const KxAxisIntersectPartner& partner : partners) {
        // A line is judged by its 3D state alone, without converting it to an alignment.
        const bool heights = partner.axis ? partner.axis->GetVtElementCount() > 0 : project.IsLineFull3D(partner.line);
        if (heights) return availability | kPartnerHeights;
    }
    return availability;
}

std::vector<int> KxAxisIntersect::HeightSources(int availability)
{
    // Source 1 is the reference, 2 the partner and 3 the mean of both, which is offered only when
    // both bits are set. The numbers are those Height expects.
    if (availability == kReferenceHeights) return {1};
    if (availability == kPartnerHeights) return {2};
    if (availability == (kReferenceHeights | kPartnerHeights)) return {1, 2, 3};
    return {};
}

double KxAxisIntersect::Height(std::int64_t index, int source) const
{
    using namespace kxaxisintersect;
    if (index < 0 || index >= Count() || !m_pReference) return kNoHeight;
    // The side that was not asked for is not looked up and stays at kNoHeight.
    const double own = source == 2 ? kNoHeight : ElevationOf(*m_pReference, Station(index));
    const double other = source == 1 ? kNoHeight : ElevationOf(PartnerAxis(index), OtherStation(index));
    if (source == 1) return own;
    if (source == 2) return other;
    // The mean needs both heights: 101.20 and 101.40 give 101.30, but if one is missing the result
    // is kNoHeight rather than the other height. An unknown source ends there as well.
    if (source == 3 && own < kNoHeight && other < kNoHeight) return 0.5 * (own + other);
    return kNoHeight;
}

QString KxAxisIntersect::HeightText(double height, int heightDecimals)
{
    // Written as a negation so that a value that is not a number also gives an empty text.
    if (!(height < kNoHeight)) return QString();
    // One decimal fewer than the setting is shown, never below zero: 3 gives two decimals, 0 and 1
    // give none.
    return QString::number(height, 'f', std::max(heightDecimals - 1, 0));
}

// ---- Storing and the list ------------------------------------------------------------------------------------

std::size_t KxAxisIntersect::Store(KxProject& project, const std::vector<KxAxisIntersectPoint>& points,
                                   QString* lastName)
{
    std::vector<KxProject::TaskPoint> batch;
    for (const KxAxisIntersectPoint& p : points) {
        double east = 0.0, north = 0.0;
        if (!p.ticked || !Position(p.index, &east, &north)) continue;
        // The z of 0.0 for a point without height is just a filler; the validity decides. 3 sets
        // the position bits, and 7 adds the height bit.
        const bool height = p.height < kNoHeight;
        KxProject::TaskPoint point;
        point.name = p.name.left(kMaxName);
        point.point = KxPoint3D{east, north, height ? p.height : 0.0};
        point.validity = height ? 7u : 3u;
        // This points into the caller's list, which therefore has to stay unchanged until
        // AddTaskPoints has returned.
        point.info = &p.info;
        batch.push_back(point);
    }
    // Leaving before the lock avoids opening an undo group with nothing in it.
    if (batch.empty()) return 0;
    const int lock = project.LockEdit(0);
    project.StartUndoGroup(static_cast<std::int64_t>(batch.size()), 0);
    int mode = 0;
    const std::size_t added = project.AddTaskPoints(batch, &mode, m_feedback);
    // The group is closed before the earlier lock state returns, the reverse of the order in which
    // they were opened.
    project.CloseUndoGroup();
    project.LockEdit(lock);
    // The count is read as the length of the stored front part of the batch: 2 added out of 3
    // gives the name of batch[1].
    if (added > 0 && lastName) *lastName = batch[added - 1].name;
    return added;
}

int KxAxisIntersect::WriteList(KxReports& reports, const KxAxisIntersectListHeader& header,
                               const std::vector<KxAxisIntersectPoint>& points) const
{
    using namespace kxaxisintersect;
    if (!m_pReference || Count() == 0) return 0;
    // The template is loaded before any value is set, and a failure ends the call with 0.
    if (!reports.LoadTemplate(header.polylineReference ? kLineTemplate : kAxisTemplate, 1)) return 0;
    Set(reports, "$REDUCE", kxw::LoadString(m_options.datum ? kReduceText : kNoReduceText));
    Set(reports, "$AXIS1", m_pReference->GetName());
    Set(reports, "$AXISDESC1", m_pReference->GetDescription());
    Set(reports, "DIST1", m_options.parallel1);
    Set(reports, "DIST1COOR", m_coordParallel1);
    // The entered partner offset is the same for all partners and is set once. Its converted value
    // depends on the partner, so DIST2COOR is set per point in the loop.
    Set(reports, "DIST2", m_options.parallel2);
    Set(reports, "$HINFO", header.interpolate ? header.heightInfo : QString());
    int listed = 0;
    for (const KxAxisIntersectPoint& p : points) {
        double east = 0.0, north = 0.0;
        if (!p.ticked || !Position(p.index, &east, &north)) continue;
        const KxAxis& partner = PartnerAxis(p.index);
        Set(reports, "DIST2COOR", CoordParallel2(p.index));
        Set(reports, "$NAME", p.name);
        // STAT1 and STAT2 carry the stations as shown, reduced when a datum is set; the COOR
        // values carry the unreduced ones. Without a datum the pairs are equal.
        Set(reports, "STAT1", ShownStation(p.index));
        Set(reports, "STAT2", ShownOtherStation(p.index));
        Set(reports, "STAT1COOR", Station(p.index));
        Set(reports, "STAT2COOR", OtherStation(p.index));
        Set(reports, "$AXIS2", partner.GetName());
        Set(reports, "$AXISDESC2", partner.GetDescription());
        Set(reports, "EAST", east);
        Set(reports, "NORTH", north);
        Set(reports, "HEIGHT", header.interpolate ? p.heightText : QString());
        Set(reports, "$INFO", KxObjectTypes::CodeFromObjInfo(p.info));
        Set(reports, "$TEXT", DescriptionOf(p.info));
        Set(reports, "$LAYER", p.info.pObjType ? p.info.pObjType->GetLayerName() : QString());
        ++listed;
    }
    // The list is put out only if at least one ticked point had a position.
    if (listed == 0) return 0;
    reports.OutputList(1);
    return listed;
}
