// KxAddNadir: the foot points of dropped points as new project points.

#include "linecons/KxAddNadir.h"

#include "api/KxAxes.h"
#include "api/KxLineAxis.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "files/KxFileName.h"
#include "linecons/KxLineOffset.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxaddnadir
{
constexpr std::uint32_t kPositionAndHeight = KxPointArray::kPosition | KxPointArray::kHeight;

// Heights that are missing travel as huge sentinel numbers such as kNotSet, so a magnitude from
// 1e99 up counts as unset, as do NaN and the infinities.
bool IsSet(double value)
{
    return std::isfinite(value) && std::abs(value) < 1e99;
}
} // namespace kxaddnadir

KxAddNadir::KxAddNadir(KxProject& project, const Record& start, const Record& end, int spatial,
                       const std::vector<std::int64_t>& points, const KxLineAxis* axis, KxCoreServices& services,
                       KxFeedback& feedback)
    : m_project(project), m_start(start), m_end(end), m_spatial(spatial), m_points(points), m_axis(axis),
      m_services(services), m_feedback(feedback)
{
    // The search limits matter only to the axis branch of FootOf; for a straight line they keep
    // their initial values.
    if (!m_axis) return;
    const double half = KxLineOffset::HalfDiagonal(project);
    // The station range is widened at both ends so that points dropped before the start or beyond
    // the end of the axis still find a foot. With half = 500 and an axis from 0 to 1000, the
    // search runs from -500 to 1500 and 1000 to either side.
    if (KxLineOffset::StationRange(*m_axis, 0.0, &m_stationFrom, &m_stationTo)) {
        m_stationFrom -= half;
        m_stationTo += half;
    }
    m_lateral = 2.0 * half;
}

// Null when the facade is not a KxAxes. Both users cope with that: MaskName returns the mask
// unexpanded, and CheckMask treats the mask as constant.
KxAxes* KxAddNadir::Axes() const
{
    return dynamic_cast<KxAxes*>(m_project.MakeFacade(KxCoorFacadeKind::Axes));
}

QString KxAddNadir::MaskName(const QString& mask, const QString& name, double station, long long number) const
{
    const KxAxes* axes = Axes();
    return axes ? axes->ConvertPointMask(mask, name, station, number, 0) : mask;
}

bool KxAddNadir::AnyHeight() const
{
    return std::any_of(m_points.begin(), m_points.end(),
                       [this](std::int64_t i) { return (m_project.GetPointValidity(i) & KxPointArray::kHeight) != 0; });
}

// Settles which height sources can be chosen for this line and these points, and moves the wanted
// one to a possible choice where needed. A spatial line returns early and replaces "no height" by
// the line height.
KxAddNadir::Offer KxAddNadir::Offered(int height) const
{
    Offer offer;
    offer.height = height;
    if (m_spatial) {
        if (offer.height <= kNone) offer.height = kFromLine;
        offer.fromLine = true;
        offer.difference = true;
        return offer;
    }
    const bool anyHeight = AnyHeight();
    if (!anyHeight) {
        offer.height = kNone;
        offer.original = false;
    }
    // An axis with vertical elements can supply line heights even when the start and end records
    // carry none.
    const bool gradient = m_axis && m_axis->GetVtElementCount() > 0;
    bool lineHeights = false;
    if (kxaddnadir::IsSet(m_start.z) && kxaddnadir::IsSet(m_end.z)) {
        lineHeights = true;
    } else if (gradient || offer.height < kFromLine) {
        lineHeights = gradient;
    } else {
        offer.height = kOriginal;
    }
    offer.fromLine = lineHeights;
    offer.difference = anyHeight && lineHeights;
    if ((offer.height == kFromLine && !offer.fromLine) || (offer.height == kDifference && !offer.difference))
        offer.height = anyHeight ? kOriginal : kNone;
    return offer;
}

// A mask with '*' or '#' is expanded for each point by MaskName; counting the mask itself up is
// reserved for masks without them.
bool KxAddNadir::CanIncrement(const QString& mask)
{
    return !mask.contains(u'*') && !mask.contains(u'#');
}

bool KxAddNadir::CheckMask(const QString& mask) const
{
    // The sample is cut to 16 characters like the names in MakeFeet, whereas the length test below
    // measures an uncut expansion, so that an overlong name is reported instead of being silently
    // shortened.
    const QString sample = MaskName(mask, QStringLiteral("1"), kNotSet, 1).left(16);
    if (!KxPointArray::CheckName(sample, 1, m_feedback)) return false;
    qsizetype longest = 0;
    for (std::int64_t i : m_points)
        if ((m_project.GetPointValidity(i) & kxaddnadir::kPositionAndHeight) == kxaddnadir::kPositionAndHeight)
            longest = std::max(longest, m_project.GetPointName(i, 0).trimmed().size());
    const int length = static_cast<int>(MaskName(mask, QString(longest, u'N'), 1000.0, 1).size());
    const int allowed = KxPointArray::GetNameMaxLen();
    if (length > allowed) {
        m_feedback.Ask(QString::fromLatin1(kModule), 0, 1055, 0, kTooLongText, length, allowed);
        return false;
    }
    const KxAxes* axes = Axes();
    // A constant mask would give the feet the same name, which is refused only while the kUnique
    // setting is on.
    if ((!axes || axes->GetPointMaskType(mask) <= 0) &&
        m_services.GetSetting(KxCoreServices::kUnique) != 0) {
        m_feedback.Ask(QString::fromLatin1(kModule), 0, 1090, 0, kConstantText);
        return false;
    }
    return true;
}

// Drops p onto the axis, the spatial line or the line in plan, tried in that order. On false,
// abscissa and foot are left untouched and lineHeight is kNotSet; on true, lineHeight may still be
// kNotSet.
bool KxAddNadir::FootOf(const KxPoint3D& p, double* abscissa, KxPoint3D* foot, double* lineHeight) const
{
    *lineHeight = kNotSet;
    if (m_axis) {
        double result[2] = {}, at[2] = {};
        const int found = m_axis->GetStation(p.x, p.y, m_stationFrom, m_stationTo, -m_lateral, m_lateral, result, at);
        // Results -1 and -2 are accepted as feet; 0 and anything below -2 mean there is none.
        if (found == 0 || found < -2) return false;
        *abscissa = result[1];
        *foot = KxPoint3D(at[0], at[1], 0.0);
        double h = 0.0;
        if (m_axis->GetElevation(result[1], &h)) *lineHeight = h;
        return true;
    }
    if (m_spatial) {
        const double de = m_end.x - m_start.x, dn = m_end.y - m_start.y, dh = m_end.z - m_start.z;
        const double length = std::sqrt(de * de + dn * dn + dh * dh);
        // Written as a negation so that a NaN length is rejected together with a zero one, before
        // the division.
        if (!(length > 0.0)) return false;
        // Projection on the unit vector in space. Start (0, 0, 0), end (3, 0, 4) and p (3, 0, 0)
        // give length 5, abscissa 1.8 and foot (1.08, 0, 1.44).
        const double ue = de / length, un = dn / length, uh = dh / length;
        *abscissa = (p.x - m_start.x) * ue + (p.y - m_start.y) * un + (p.z - m_start.z) * uh;
        *foot = KxPoint3D(m_start.x + *abscissa * ue, m_start.y + *abscissa * un, m_start.z + *abscissa * uh);
        *lineHeight = foot->z;
        return true;
    }
    const double de = m_end.x - m_start.x, dn = m_end.y - m_start.y;
    const double length = std::hypot(de, dn);
    if (!(length > 0.0)) return false;
    // t is a distance along the line, not a fraction, hence the further divisions by length. Start
    // (0, 0, 100), end (10, 0, 110) and a point at (4, 3) give t = 4, foot (4, 0) and line height
    // 104. Nothing clamps t, so feet outside the two ends are extrapolated, heights included.
    const double t = ((p.x - m_start.x) * de + (p.y - m_start.y) * dn) / length;
    *abscissa = t;
    *foot = KxPoint3D(m_start.x + t * de / length, m_start.y + t * dn / length, 0.0);
    if (kxaddnadir::IsSet(m_start.z) && kxaddnadir::IsSet(m_end.z))
        *lineHeight = m_start.z + (m_end.z - m_start.z) * t / length;
    return true;
}

// With an incrementing mask, options.mask is advanced in place and on return holds the name that
// would follow the last foot.
std::vector<KxAddNadir::Foot> KxAddNadir::MakeFeet(Options& options) const
{
    std::vector<Foot> feet;
    const bool increment = options.increment && CanIncrement(options.mask);
    long long number = 0;
    for (std::int64_t i : m_points) {
        // Counted before any point is skipped, so the number handed to MaskName is the point's
        // place in the list, not the count of feet.
        ++number;
        const std::uint32_t validity = m_project.GetPointValidity(i) & kxaddnadir::kPositionAndHeight;
        KxPoint3D p = m_project.GetPoint3D(i);
        const bool ownHeight = (validity & KxPointArray::kHeight) != 0;
        // A spatial projection also uses p.z, so a point without a height enters it at 0.
        if (!ownHeight) p.z = 0.0;
        Foot foot;
        foot.source = i;
        foot.name =
            (increment ? options.mask : MaskName(options.mask, m_project.GetPointName(i, 0).trimmed(), kNotSet, number))
                .left(16);
        double lineHeight = kNotSet;
        if (!FootOf(p, &foot.abscissa, &foot.point, &lineHeight)) continue;
        const std::uint32_t plane = validity & KxPointArray::kPosition;
        const bool line = kxaddnadir::IsSet(lineHeight);
        switch (options.height) {
        case kOriginal:
            foot.validity = validity;
            foot.point.z = p.z;
            break;
        case kFromLine:
            foot.validity = line ? plane | KxPointArray::kHeight : plane;
            foot.point.z = line ? lineHeight : 0.0;
            break;
        case kDifference:
            // A difference needs both heights; without either the foot keeps its position only.
            foot.validity = line && ownHeight ? plane | KxPointArray::kHeight : plane;
            foot.point.z = line && ownHeight ? p.z - lineHeight : 0.0;
            break;
        default:
            foot.validity = plane;
            foot.point.z = 0.0;
            break;
        }
        // Points without a foot or without any valid component leave the loop before the mask is
        // advanced, so they use up no name.
        if (foot.validity == 0) continue;
        feet.push_back(foot);
        if (increment) {
            QString next = options.mask;
            IncrementName(next);
            options.mask = next.left(16);
        }
    }
    return feet;
}

void KxAddNadir::Report(const std::vector<Foot>& feet, KxReports& reports) const
{
    for (const Foot& foot : feet) {
        // A foot keeps only the index of its source, so the source values are read from the
        // project again.
        const std::uint32_t validity = m_project.GetPointValidity(foot.source);
        const KxPoint3D p = m_project.GetPoint3D(foot.source);
        reports.SetListValue(QStringLiteral("$NAME1"), m_project.GetPointName(foot.source, 0).trimmed());
        reports.SetListValue(QStringLiteral("$NAME2"), foot.name);
        reports.SetListValue(QStringLiteral("EAST1"), KxStdFile::FormatX(p.x, validity, 0, u'.', 0));
        reports.SetListValue(QStringLiteral("NORTH1"), KxStdFile::FormatY(p.y, validity, 0, u'.', 0));
        reports.SetListValue(QStringLiteral("HEIGHT1"), KxStdFile::FormatZ(p.z, validity, 0, u'.', 0));
        reports.SetListValue(QStringLiteral("ABS"), foot.abscissa);
        reports.SetListValue(QStringLiteral("EAST2"), KxStdFile::FormatX(foot.point.x, foot.validity, 0, u'.', 0));
        reports.SetListValue(QStringLiteral("NORTH2"), KxStdFile::FormatY(foot.point.y, foot.validity, 0, u'.', 0));
        reports.SetListValue(QStringLiteral("HEIGHT2"), KxStdFile::FormatZ(foot.point.z, foot.validity, 0, u'.', 0));
        reports.SetListValue(QStringLiteral("$INFO"),
                             KxObjectTypes::CodeFromObjInfo(m_project.GetPointObjInfo(foot.source)));
    }
    if (!feet.empty() && reports.GotListValues(1)) reports.OutputList(1);
}

// Returns -1 when the mask is refused, before anything is calculated or stored, otherwise the
// count from AddTaskPoints.
int KxAddNadir::Store(Options& options, KxReports* reports)
{
    if (!(options.increment && CanIncrement(options.mask)) && !CheckMask(options.mask)) return -1;
    const std::vector<Foot> feet = MakeFeet(options);
    if (options.report && reports && reports->LoadTemplate(QStringLiteral("Geo.OffsetPoints2"), 0) == 1)
        Report(feet, *reports);
    std::vector<tag_OBJINFO> infos;
    // The task points hold addresses into infos, so it must be completely filled before they are
    // taken and must outlive AddTaskPoints; later growth could move the elements.
    infos.reserve(feet.size());
    for (const Foot& foot : feet)
        infos.push_back(m_project.GetPointObjInfo(foot.source));
    std::vector<KxProject::TaskPoint> points;
    points.reserve(feet.size());
    for (std::size_t k = 0; k < feet.size(); ++k)
        points.push_back({feet[k].name, feet[k].point, feet[k].validity, &infos[k]});
    // The value returned here is handed back to LockEdit at the end, after the undo group
    // enclosing the new points is closed.
    const int lock = m_project.LockEdit(0);
    m_project.StartUndoGroup(0, 0);
    int mode = 0;
    const std::size_t stored = m_project.AddTaskPoints(points, &mode, m_feedback);
    m_project.CloseUndoGroup();
    m_project.LockEdit(lock);
    return static_cast<int>(stored);
}
