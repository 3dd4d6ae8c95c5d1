/*
 * Writes the protocol lists of an adjusted network, one method per kind of observation, and tests
 * the observations on the way. A list method computes the adjusted value from the provisional
 * coordinates, forms the residual, hands it with the stored design row to the shared test object
 * and then copies the test's results into the report keys. The tests also run without a report, so
 * the sums of the test object fill either way. Open, Step and Close frame a list; a method returns
 * 0 when the user stopped and 1 otherwise, also when there is nothing to list.
 */
#include "adjust/KxNetProtocolLists.h"

#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetObsTest.h"
#include "app/KxReports.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace kxnetprotocollists
{
// Dividing an angle in gon by this gives radians, so v / kRho * s is the length an angle spans at
// distance s: 0.01 gon at 100 m is about 0.0157 m.
constexpr double kRho = 63.66197723;

/// An angle brought into (-200, 200] gon.
double NextToZero(double a)
{
    // 399.99 becomes -0.01, since ceil(199.99 / 400) is 1. The upper end belongs to the range: 200
    // stays 200 and -200 becomes 200.
    return a - 400.0 * std::ceil((a - 200.0) / 400.0);
}
/// An angle brought into [0, 400) gon.
double NextTo200(double a)
{
    // -50 becomes 350, since floor(-0.125) is -1, and 400 becomes 0.
    return a - 400.0 * std::floor(a / 400.0);
}

QString Group(int group)
{
    // Group 0 is printed as an empty field.
    return group != 0 ? QString::number(group) : QString();
}
} // namespace kxnetprotocollists

KxNetProtocolLists::KxNetProtocolLists(const KxNetAdjustment& adjustment, KxNetObsTest& tests)
    : m_adjustment(adjustment), m_tests(tests), m_rows(adjustment.Input().obs.size())
{
    // The rows are copied under their record index at construction, so the object shows the build
    // that existed then. Records without a built row stay empty, and the lists pass over them.
    m_adjustment.VisitBuiltRows([this](std::int64_t record, const KxNetObsRow& row, double) {
        m_rows[static_cast<std::size_t>(record)] = row;
        return true;
    });
}

double KxNetProtocolLists::AdjustedBearing(std::int64_t from, std::int64_t to) const
{
    const KxNetCoordinates& c = m_adjustment.Provisional();
    // Point numbers count from 1 and the coordinate arrays from 0. The same shift applies wherever
    // a point number is used as an index below.
    const std::size_t a = static_cast<std::size_t>(from - 1), b = static_cast<std::size_t>(to - 1);
    return ArcTan(c.east[b] - c.east[a], c.north[b] - c.north[a], KxAngleGon, 0);
}

double KxNetProtocolLists::AdjustedDistance(std::int64_t from, std::int64_t to) const
{
    const KxNetCoordinates& c = m_adjustment.Provisional();
    const std::size_t a = static_cast<std::size_t>(from - 1), b = static_cast<std::size_t>(to - 1);
    return std::hypot(c.east[b] - c.east[a], c.north[b] - c.north[a]);
}

// Weighted mean of adjusted bearing less reading over the records first to end - 1, leaving out
// the record skip; -1 leaves out none.
double KxNetProtocolLists::Orientation(std::int64_t first, std::int64_t end, std::int64_t skip) const
{
    using namespace kxnetprotocollists;
    const std::vector<KxNetObs>& obs = m_adjustment.Input().obs;
    double sum = 0, weights = 0, reference = 0;
    bool any = false;
    for (std::int64_t i = first; i < end; ++i) {
        if (i == skip) continue;
        const KxNetObs& o = obs[static_cast<std::size_t>(i)];
        double value = AdjustedBearing(o.from, o.to) - o.value;
        if (!any) reference = value;
        // Values are brought next to the first one before averaging, because the turn would spoil
        // a plain mean. 399.998 and 0.002 with equal weights become 399.998 and 400.002, whose
        // mean 400 is returned as 0 and not as 200.
        value = reference + NextToZero(value - reference);
        // The magnitude is needed because deweighted observations have a negative sigma. The lower
        // bound keeps the weight finite when sigma is 0.
        const double sigma = std::max(std::fabs(o.sigma), 1.1e-7);
        sum += value / (sigma * sigma);
        weights += 1 / (sigma * sigma);
        any = true;
    }
    // Nothing is left to average when a set of one direction skips that direction; the orientation
    // is then 0.
    return any ? NextTo200(sum / weights) : 0;
}

void KxNetProtocolLists::SetTestKeys(KxReports& reports, std::int64_t index, double v, double effect,
                                     const QString& prefix, std::int64_t number) const
{
    // These are the results of the last test, so this must follow the Test call of the same
    // observation with no other test between them. The effect is a parameter because the direction
    // list works out its own.
    const KxNetObsTest::Values& x = m_tests.Current();
    const KxNetObsTest::Summary& s = m_tests.Sums();
    const KxNetObs& o = m_adjustment.Input().obs[static_cast<std::size_t>(index)];
    // A component's keys carry its letter after the "$" of a text key; the deweighting mark is then "$XMODI".
    auto key = [&prefix](const char* name) {
        // With the prefix X, APRIO becomes XAPRIO, $CAT becomes $XCAT and $MODIF becomes $XMODI.
        // An empty prefix leaves the names as they are.
        const QString n = QString::fromLatin1(name);
        if (!n.startsWith(u'$')) return prefix + n;
        return u'$' + prefix + (prefix.isEmpty() || n != u"$MODIF" ? n.mid(1) : QStringLiteral("MODI"));
    };
    reports.SetListValue(key("APRIO"), x.aprio);
    reports.SetListValue(key("APOST"), x.apost);
    // The sign has to be read from the observation, since the a-priori value of the test holds
    // only the magnitude.
    reports.SetListValue(key("$MODIF"), o.sigma < 0 ? QStringLiteral("+") : QString());
    reports.SetListValue(key("MAX"), x.max);
    // The limit is twice the magnitude of sigma: at 0.005 a residual of 0.011 is marked and one of
    // 0.010 is not.
    reports.SetListValue(key("$MAX"), std::fabs(v) > x.max ? QStringLiteral("!!!") : QString());
    reports.SetListValue(key("CAT"), static_cast<std::int64_t>(s.category));
    reports.SetListValue(key("$CAT"), s.category == 2 ? QStringLiteral("!!") : QString());
    reports.SetListValue(key("NV"), x.nv);
    // The redundancy number is a fraction in the test and a percentage in the report.
    reports.SetListValue(key("RA"), x.r * 100);
    reports.SetListValue(key("EP"), effect);
    reports.SetListValue(key("$GOOD"), QString::fromLatin1(KxNetObsTest::QualityText(s.quality)));
    // Near zero redundancy the smallest detectable error grows without a useful bound, so beyond
    // 1000 times sigma a word replaces the figure.
    reports.SetListValue(key("NABLA"),
                         x.nabla > 1000 * x.aprio ? QStringLiteral("unendlich") : QString::number(x.nabla, 'f', 6));
    // A positive number is printed as given. Otherwise the number follows from the table index
    // less the fixed count: index 12 with 10 fixed gives 3.
    reports.SetListValue(key("NR"), number > 0 ? number : index - m_adjustment.Unknowns().FixedCount() + 1);
}

QString KxNetProtocolLists::Name(std::int64_t point) const
{
    return m_adjustment.Input().names[static_cast<std::size_t>(point - 1)];
}

double KxNetProtocolLists::AdjustedSpatialDistance(std::int64_t from, std::int64_t to) const
{
    const KxNetCoordinates& c = m_adjustment.Provisional();
    const std::size_t a = static_cast<std::size_t>(from - 1), b = static_cast<std::size_t>(to - 1);
    return std::sqrt(std::pow(c.east[b] - c.east[a], 2) + std::pow(c.north[b] - c.north[a], 2) +
                     std::pow(c.height[b] - c.height[a], 2));
}

// Without a function for the names, Open and Step report no progress, and the lists then run
// through without a chance to stop.
void KxNetProtocolLists::SetProgress(double start, double span, std::function<QString(int code)> names)
{
    m_progressStart = start;
    m_progressSpan = span;
    m_kindNames = std::move(names);
}

bool KxNetProtocolLists::Open(KxReports* reports, int code, KxFeedback& feedback) const
{
    // The user is asked before the sum report starts, so a stop here leaves no report open and the
    // caller can return at once.
    if (m_kindNames && !feedback.Progress(m_kindNames(code))) return false;
    if (reports) reports->StartSumReport();
    return true;
}

bool KxNetProtocolLists::Step(KxReports* reports, std::int64_t done, std::int64_t count, KxFeedback& feedback) const
{
    // The tests before the progress call also keep the division from running with a count of 0.
    // With start 40, span 10 and 50 of 200 done, the progress shows 42.5.
    if (!m_kindNames || count <= 0 ||
        feedback.Progress(m_progressStart + static_cast<double>(done) / static_cast<double>(count) * m_progressSpan))
        return true;
    if (reports) {
        // After a stop the callers return 0 without calling Close, so the loaded list and the sum
        // report that Open started must be ended here.
        reports->OutputList(0);
        reports->EndSumReport(QString());
    }
    return false;
}

int KxNetProtocolLists::Close(KxReports* reports) const
{
    // Gives the success value of the list methods, so that they can end with this call.
    if (reports) reports->EndSumReport(QString());
    return 1;
}

int KxNetProtocolLists::ListObsCoor(KxReports* reports, bool brief, KxFeedback& feedback)
{
    const KxNetInput& input = m_adjustment.Input();
    const KxNetUnknowns& unknowns = m_adjustment.Unknowns();
    const KxNetCoordinates& c = m_adjustment.Provisional();
    const int d = input.dimension;
    if (!Open(reports, kxNetFixed, feedback)) return 0;
    // Only the output depends on the report and its template. The loop below tests the coordinates
    // in either case.
    const bool writing = reports && reports->LoadTemplate(QStringLiteral("Network.ListObsCoor"), 1);
    struct Corrections
    {
        std::int64_t point;
        std::array<std::optional<double>, 3> add;
    };
    // Collects the residuals by point for the brief list, which has one row per point instead of
    // one per coordinate.
    std::vector<Corrections> corrected;
    std::int64_t listed = 0;
    std::int64_t uncontrolled = 0;
    // The axes are 0 east, 1 north and 2 height. Dimension 1 runs over 2 only, dimension 2 over 0
    // and 1, dimension 3 over all three.
    const int first = d == 1 ? 2 : 0;
    const int end = d == 2 ? 2 : 3;
    // Counts the axes of all points, controlled or not, because the loop below makes a progress
    // step for both.
    const std::int64_t components = input.PointCount() * (end - first);
    std::int64_t done = 0;
    for (std::int64_t p = 1; p <= input.PointCount(); ++p) {
        bool named = false;
        auto component = [&](int axis) {
            // Slots count from 1 through the coordinates of point after point: in dimension 3,
            // point 4 with axis 1 has slot 3 x 3 + 1 + 1 = 11. In dimension 1 the slot is the
            // point number.
            const std::int64_t slot = d == 1 ? p : d * (p - 1) + axis + 1;
            const std::int64_t record = unknowns.FindControlRecord(slot);
            // Record numbers count from 1 here, and 0 or less means that the coordinate has no
            // control record. A sigma of at most 1e-6 marks a fixed coordinate, which has no
            // residual to test.
            if (record <= 0 || std::fabs(input.obs[static_cast<std::size_t>(record - 1)].sigma) <= 1e-6) return;
            const std::optional<KxNetObsRow>& row = m_rows[static_cast<std::size_t>(record - 1)];
            const std::int64_t k = unknowns.UnknownOfSlot(slot);
            if (!row || k <= 0) return;
            // The residual of the control coordinate: adjusted less given.
            const std::size_t i = static_cast<std::size_t>(p - 1);
            const double adjusted = axis == 0 ? c.east[i] : (axis == 1 ? c.north[i] : c.height[i]);
            const double given = axis == 0 ? input.east[i] : (axis == 1 ? input.north[i] : input.height[i]);
            const double v = adjusted - given;
            m_tests.Test(*row, record - 1, 0, v, feedback);
            // The axes of a point follow each other, so comparing with the last entry is enough to
            // keep one entry per point.
            if (corrected.empty() || corrected.back().point != p) corrected.push_back({p, {}});
            corrected.back().add[static_cast<std::size_t>(axis)] = v;
            ++listed;
            // Below one percent redundancy, the other observations hardly check this coordinate,
            // and an error in it would barely show in its residual. It is noted with its adjusted
            // value and counted for the message at the end.
            if (std::fabs(m_tests.Current().r) < 0.01) {
                ++uncontrolled;
                static const char* const texts[] = {"Nicht kontrollierter Ostwert des Anschlusspunkts %1: %2",
                                                    "Nicht kontrollierter Nordwert des Anschlusspunkts %1: %2",
                                                    "Nicht kontrollierte Höhe des Anschlusspunkts %1: %2"};
                feedback.Note(QStringLiteral("Network"),
                              QString::fromUtf8(texts[axis]).arg(Name(p).trimmed(), QString::number(adjusted, 'f', 4)));
            }
            if (!writing) return;
            // The name appears only in the first listed row of a point, which need not be the east
            // axis.
            reports->SetListValue(QStringLiteral("$NAME"), named ? QString() : Name(p));
            named = true;
            reports->SetListValue(QStringLiteral("$AXIS"), QString(QLatin1Char("ENH"[axis])));
            reports->SetListValue(QStringLiteral("COOR1"), given);
            reports->SetListValue(QStringLiteral("ADD"), v);
            reports->SetListValue(QStringLiteral("COOR2"), adjusted);
            // The running count is passed as the number because coordinates without a test are
            // left out of the list.
            SetTestKeys(*reports, record - 1, v, m_tests.Current().effect, QString(), listed);
        };
        for (int axis = first; axis < end; ++axis) {
            component(axis);
            // A step is made for skipped coordinates too, so that done reaches the component
            // count.
            if (!Step(reports, ++done, components, feedback)) return 0;
        }
    }
    if (writing) reports->OutputList(listed > 0 ? 1 : 0);
    // The brief list loads its own template, so it has to follow the output of the full list.
    if (writing && listed > 0 && brief && reports->LoadTemplate(QStringLiteral("Network.ListObsCoorBrief"), 1)) {
        auto text = [](const std::optional<double>& value) {
            return value ? QString::number(*value, 'f', 7) : QString();
        };
        for (const Corrections& point : corrected) {
            reports->SetListValue(QStringLiteral("$NAME"), Name(point.point));
            reports->SetListValue(QStringLiteral("EADD"), text(point.add[0]));
            reports->SetListValue(QStringLiteral("NADD"), text(point.add[1]));
            reports->SetListValue(QStringLiteral("HADD"), text(point.add[2]));
            // The plan shift needs both components: 0.003 and 0.004 give 0.005. With only one of
            // them the field stays empty, as does the field of a missing axis.
            const bool plan = point.add[0] && point.add[1];
            reports->SetListValue(QStringLiteral("ADD"),
                                  plan ? text(std::hypot(*point.add[0], *point.add[1])) : QString());
        }
        reports->OutputList(1);
    }
    Close(reports);
    // The message comes after the report is closed, and its answer does not change the result of
    // the list.
    if (uncontrolled == 0) return 1;
    using U = KxNetUnknowns;
    // Additional unknowns take up redundancy, so the hint to use fewer is added only when at least
    // one of these kinds is present.
    const bool additional = unknowns.Count(U::kConstant) + unknowns.Count(U::kDistanceScale) +
                                unknowns.Count(U::kGnssScale) + unknowns.Count(U::kRotationX) +
                                unknowns.Count(U::kRotationY) + unknowns.Count(U::kRotationZ) +
                                unknowns.Count(U::kSlopeScale) >
                            0;
    QString text =
        QStringLiteral("Nicht kontrollierte Koordinaten von Anschlusspunkten wurden gefunden (siehe ERR-Datei)\n\n"
                       "Bitte die ausgegebenen Koordinaten sorgfältig prüfen.");
    if (additional) text += QStringLiteral("\n\nWeniger Zusatzunbekannte können die Kontrolle verbessern.");
    feedback.Ask(QStringLiteral("Network"), 28040, 1090, 0, text);
    return 1;
}

int KxNetProtocolLists::ListHzDist(KxReports* reports, KxFeedback& feedback)
{
    // Returning before Open keeps an empty kind from starting a sum report.
    if (m_adjustment.Input().Count(kxNetDistance) == 0) return 1;
    const KxNetAdjustment::DistanceUnknowns unknowns = m_adjustment.GetDistanceUnknowns(feedback);
    return ListDistances(
        reports, kxNetDistance, [this](const KxNetObs& o) { return AdjustedDistance(o.from, o.to); },
        [&unknowns](double s, std::size_t g) {
            // The scale is held in ppm here, the constant in metres.
            return s / 1e6 * unknowns.scales[g].value + unknowns.constants[g].value;
        },
        feedback);
}

int KxNetProtocolLists::ListDistances(KxReports* reports, int kind,
                                      const std::function<double(const KxNetObs&)>& adjusted,
                                      const std::function<double(double, std::size_t)>& correctionOf,
                                      KxFeedback& feedback)
{
    using namespace kxnetprotocollists;
    const KxNetInput& input = m_adjustment.Input();
    if (!Open(reports, kind, feedback)) return 0;
    // The same steps serve both distance kinds; the callers supply the adjusted length and the
    // correction, and the kind selects the templates.
    const QString prefix =
        kind == kxNetDistance ? QStringLiteral("Network.ListHzDist") : QStringLiteral("Network.ListSlopeDist");
    const bool writing = reports && reports->LoadTemplate(prefix + u'1', 1);
    // The first template is the head and is written once. The rows go into the second template,
    // which is loaded anew for each station.
    if (writing) reports->OutputList(1);
    std::int64_t station = 0;
    const std::int64_t start = input.BlockStart(kind);
    const std::int64_t count = input.Count(kind);
    auto one = [&](std::int64_t i) {
        const std::optional<KxNetObsRow>& row = m_rows[static_cast<std::size_t>(i)];
        if (!row) return;
        const KxNetObs& obs = input.obs[static_cast<std::size_t>(i)];
        const double s = adjusted(obs);
        // The group is the index into ten sets of unknowns, so it is held within 0 to 9.
        const double correction = correctionOf(s, static_cast<std::size_t>(std::clamp(obs.group, 0, 9)));
        // The correction is taken off the residual: an adjusted 1000.010, an observed 1000.000 and
        // a correction of 0.007 leave 0.003.
        const double v = s - obs.value - correction;
        m_tests.Test(*row, i, 0, v, feedback);
        if (!writing) return;
        // A change of station first writes the block of the previous one. Station 0 means that no
        // block is open, which works because point numbers start at 1. A station whose
        // observations are not adjacent gets several blocks.
        if (obs.from != station) {
            if (station != 0) reports->OutputList(1);
            reports->LoadTemplate(prefix + u'2', 1);
            reports->SetListValue(QStringLiteral("$NAME1"), Name(obs.from));
            station = obs.from;
        }
        reports->SetListValue(QStringLiteral("$NAME2"), Name(obs.to));
        reports->SetListValue(QStringLiteral("DIST1"), obs.value);
        reports->SetListValue(QStringLiteral("CORR"), correction);
        reports->SetListValue(QStringLiteral("ADD"), v);
        reports->SetListValue(QStringLiteral("DIST2"), s);
        reports->SetListValue(QStringLiteral("$GROUP"), Group(obs.group));
        SetTestKeys(*reports, i, v, m_tests.Current().effect);
    };
    for (std::int64_t i = start; i < start + count; ++i) {
        one(i);
        if (!Step(reports, i - start + 1, count, feedback)) return 0;
    }
    // The loop writes a block only when the next station begins, so the last one is still pending
    // here.
    if (writing && station != 0) reports->OutputList(1);
    return Close(reports);
}

int KxNetProtocolLists::ListGyro(KxReports* reports, KxFeedback& feedback)
{
    using namespace kxnetprotocollists;
    const KxNetInput& input = m_adjustment.Input();
    if (input.Count(kxNetBearing) == 0) return 1;
    if (!Open(reports, kxNetBearing, feedback)) return 0;
    const bool writing = reports && reports->LoadTemplate(QStringLiteral("Network.ListGyro"), 1);
    std::int64_t station = 0;
    const std::int64_t start = input.BlockStart(kxNetBearing);
    const std::int64_t count = input.Count(kxNetBearing);
    auto one = [&](std::int64_t i) {
        const std::optional<KxNetObsRow>& row = m_rows[static_cast<std::size_t>(i)];
        if (!row) return;
        const KxNetObs& obs = input.obs[static_cast<std::size_t>(i)];
        const double bearing = NextTo200(AdjustedBearing(obs.from, obs.to));
        // The difference is taken across the turn: a bearing of 0.001 against an observed 399.999
        // gives 0.002 and not -399.998.
        const double v = NextToZero(bearing - obs.value);
        // The distance must be set before the test, which uses it to give the effect of an angle
        // as a length.
        m_tests.SetDistance(AdjustedDistance(obs.from, obs.to));
        m_tests.Test(*row, i, 0, v, feedback);
        if (!writing) return;
        // The rows of all stations share one list here, so the station is named only where it
        // changes.
        reports->SetListValue(QStringLiteral("$NAME1"), obs.from != station ? Name(obs.from) : QString());
        station = obs.from;
        reports->SetListValue(QStringLiteral("$NAME2"), Name(obs.to));
        reports->SetListValue(QStringLiteral("BEAR1"), obs.value);
        reports->SetListValue(QStringLiteral("ADD"), v);
        reports->SetListValue(QStringLiteral("BEAR2"), bearing);
        reports->SetListValue(QStringLiteral("$GROUP"), Group(obs.group));
        SetTestKeys(*reports, i, v, m_tests.Current().effect);
    };
    for (std::int64_t i = start; i < start + count; ++i) {
        one(i);
        if (!Step(reports, i - start + 1, count, feedback)) return 0;
    }
    if (writing) reports->OutputList(1);
    return Close(reports);
}

int KxNetProtocolLists::ListAzimuth(KxReports* reports, KxFeedback& feedback)
{
    using namespace kxnetprotocollists;
    const KxNetInput& input = m_adjustment.Input();
    if (input.Count(kxNetDirection) == 0) return 1;
    if (!Open(reports, kxNetDirection, feedback)) return 0;
    if (reports && reports->LoadTemplate(QStringLiteral("Network.ListAzimuth1"), 1)) reports->OutputList(1);
    const std::int64_t start = input.BlockStart(kxNetDirection);
    const std::int64_t count = input.Count(kxNetDirection);
    std::int64_t first = start;
    const std::int64_t end = start + count;
    for (std::size_t set = 0; set < input.setSizes.size() && first < end; ++set) {
        // The set sizes divide the block of directions into consecutive runs. The bound keeps a
        // run from reaching into the records of the next kind.
        const std::int64_t last = std::min<std::int64_t>(first + input.setSizes[set], end);
        // The orientation is estimated from the whole set before its directions are tested,
        // because their residuals refer to it.
        const double o = Orientation(first, last, -1);
        const bool writing = reports && reports->LoadTemplate(QStringLiteral("Network.ListAzimuth2"), 1);
        auto one = [&](std::int64_t i) {
            const std::optional<KxNetObsRow>& row = m_rows[static_cast<std::size_t>(i)];
            if (!row) return;
            const KxNetObs& obs = input.obs[static_cast<std::size_t>(i)];
            const double azimuth = NextTo200(AdjustedBearing(obs.from, obs.to));
            // Azimuth 10.002, reading 210 and orientation 200.001 give -399.999, which becomes a
            // residual of 0.001 gon.
            const double v = NextToZero(azimuth - obs.value - o);
            const double s = AdjustedDistance(obs.from, obs.to);
            m_tests.SetDistance(s);
            m_tests.Test(*row, i, 0, v, feedback);
            if (!writing) return;
            // The set's orientation as it would be without this direction. It is needed for the
            // printed effect only, so it is not computed when nothing is written.
            const double others = Orientation(first, last, i);
            // With r 0.5, v 0.001 and an orientation shift of 0.0004, the effect below is 0.002 -
            // 0.001 - 0.0004 = 0.0006 gon, about 0.0009 m at 100 m. The lower bound 1e-4 for r
            // avoids a division by zero.
            const double r = m_tests.Current().r;
            reports->SetListValue(QStringLiteral("$NAME2"), input.names[static_cast<std::size_t>(obs.to - 1)]);
            reports->SetListValue(QStringLiteral("AZIM1"), obs.value);
            reports->SetListValue(QStringLiteral("ADD"), v);
            reports->SetListValue(QStringLiteral("AZIM2"), azimuth);
            reports->SetListValue(QStringLiteral("DIST"), s);
            // The residual as a length across the line of sight at the target.
            reports->SetListValue(QStringLiteral("OFFSET"), v / kRho * s);
            reports->SetListValue(QStringLiteral("$GROUP"), Group(obs.group));
            // The effect across the line: the error less the part the set's orientation takes up.
            SetTestKeys(*reports, i, v, (v / std::max(1e-4, r) - v - NextToZero(o - others)) / kRho * s);
        };
        for (std::int64_t i = first; i < last; ++i) {
            one(i);
            // The position is counted from the start of the block and not of the set, so the
            // progress runs on over all sets.
            if (!Step(reports, i - start + 1, count, feedback)) return 0;
        }
        // Station name and orientation belong to the set as a whole, so they are set once after
        // its rows and just before the output.
        if (writing) {
            reports->SetListValue(
                QStringLiteral("$NAME1"),
                input.names[static_cast<std::size_t>(input.obs[static_cast<std::size_t>(first)].from - 1)]);
            reports->SetListValue(QStringLiteral("ORIENT"), o);
            reports->OutputList(1);
        }
        first = last;
    }
    return Close(reports);
}

int KxNetProtocolLists::ListHeights(KxReports* reports, KxFeedback& feedback)
{
    using namespace kxnetprotocollists;
    const KxNetInput& input = m_adjustment.Input();
    const KxNetCoordinates& c = m_adjustment.Provisional();
    // Both kinds of height differences share one progress range and one sum report, hence the
    // joint count and the counter done outside the loop.
    const std::int64_t count = input.Count(kxNetLevelled) + input.Count(kxNetHeight);
    if (count == 0) return 1;
    if (!Open(reports, kxNetHeight, feedback)) return 0;
    std::int64_t done = 0;
    for (const int kind : {kxNetLevelled, kxNetHeight}) {
        if (input.Count(kind) == 0) continue;
        // The second list has a template of its own when a levelled list precedes it, and the
        // general one when it stands alone.
        const QString name = kind == kxNetLevelled            ? QStringLiteral("Network.ListHeightsL")
                             : input.Count(kxNetLevelled) > 0 ? QStringLiteral("Network.ListHeightsX")
                                                              : QStringLiteral("Network.ListHeights");
        const bool writing = reports && reports->LoadTemplate(name, 1);
        const std::int64_t start = input.BlockStart(kind);
        // Starts again for each kind, so the first row of the second list names its station even
        // if the first list ended with the same one.
        std::int64_t station = 0;
        auto one = [&](std::int64_t i) {
            const std::optional<KxNetObsRow>& row = m_rows[static_cast<std::size_t>(i)];
            if (!row) return;
            const KxNetObs& obs = input.obs[static_cast<std::size_t>(i)];
            const double adjusted =
                c.height[static_cast<std::size_t>(obs.to - 1)] - c.height[static_cast<std::size_t>(obs.from - 1)];
            const double v = adjusted - obs.value;
            m_tests.Test(*row, i, 0, v, feedback);
            if (!writing) return;
            reports->SetListValue(QStringLiteral("$NAME1"), obs.from != station
                                                                ? input.names[static_cast<std::size_t>(obs.from - 1)]
                                                                : QString());
            station = obs.from;
            reports->SetListValue(QStringLiteral("$NAME2"), input.names[static_cast<std::size_t>(obs.to - 1)]);
            reports->SetListValue(QStringLiteral("HEIGHT1"), obs.value);
            reports->SetListValue(QStringLiteral("ADD"), v);
            reports->SetListValue(QStringLiteral("HEIGHT2"), adjusted);
            reports->SetListValue(QStringLiteral("$GROUP"), Group(obs.group));
            SetTestKeys(*reports, i, v, m_tests.Current().effect);
        };
        for (std::int64_t i = start; i < start + input.Count(kind); ++i) {
            one(i);
            if (!Step(reports, ++done, count, feedback)) return 0;
        }
        if (writing) reports->OutputList(1);
    }
    return Close(reports);
}

int KxNetProtocolLists::ListZenithAngles(KxReports* reports, KxFeedback& feedback)
{
    using namespace kxnetprotocollists;
    const KxNetInput& input = m_adjustment.Input();
    if (input.Count(kxNetZenith) == 0) return 1;
    const KxNetCoordinates& c = m_adjustment.Provisional();
    if (!Open(reports, kxNetZenith, feedback)) return 0;
    const bool writing = reports && reports->LoadTemplate(QStringLiteral("Network.ListZenithAngles"), 1);
    std::int64_t station = 0;
    const std::int64_t start = input.BlockStart(kxNetZenith);
    const std::int64_t count = input.Count(kxNetZenith);
    auto one = [&](std::int64_t i) {
        const std::optional<KxNetObsRow>& row = m_rows[static_cast<std::size_t>(i)];
        if (!row) return;
        const KxNetObs& obs = input.obs[static_cast<std::size_t>(i)];
        const double hd = AdjustedDistance(obs.from, obs.to);
        const double dh =
            c.height[static_cast<std::size_t>(obs.to - 1)] - c.height[static_cast<std::size_t>(obs.from - 1)];
        // 100 less the elevation angle is the zenith angle. Adding the wrapped difference to the
        // observation keeps both values in the same turn: a raw 100 - 395 = -295 against an
        // observed 104.998 becomes 105.000.
        const double computed = obs.value + NextToZero(100 - ArcTan(dh, hd, KxAngleGon, 0) - obs.value);
        const double v = NextToZero(computed - obs.value);
        // The horizontal distance, not the slope distance, is the length that the test uses for
        // the effect.
        m_tests.SetDistance(hd);
        m_tests.Test(*row, i, 0, v, feedback);
        if (!writing) return;
        const double s = std::hypot(hd, dh);
        reports->SetListValue(QStringLiteral("$NAME1"), obs.from != station ? Name(obs.from) : QString());
        station = obs.from;
        reports->SetListValue(QStringLiteral("$NAME2"), Name(obs.to));
        reports->SetListValue(QStringLiteral("ANGLE1"), obs.value);
        reports->SetListValue(QStringLiteral("ADD"), v);
        reports->SetListValue(QStringLiteral("ANGLE2"), computed);
        reports->SetListValue(QStringLiteral("SDIST"), s);
        // The height change that the angle residual causes at an unchanged horizontal distance.
        // For a level sight of 100 m and 0.01 gon it is about 0.0157 m, and it grows as the sight
        // gets steeper.
        reports->SetListValue(QStringLiteral("HDIFF"), s * v / kRho / std::sin(computed / kRho));
        reports->SetListValue(QStringLiteral("$GROUP"), Group(obs.group));
        SetTestKeys(*reports, i, v, m_tests.Current().effect);
    };
    for (std::int64_t i = start; i < start + count; ++i) {
        one(i);
        if (!Step(reports, i - start + 1, count, feedback)) return 0;
    }
    if (writing) reports->OutputList(1);
    return Close(reports);
}

int KxNetProtocolLists::ListSlopeDist(KxReports* reports, KxFeedback& feedback)
{
    if (m_adjustment.Input().Count(kxNetSlopeDistance) == 0) return 1;
    // The slope scale comes with the GNSS unknowns as entry 4 and is held in thousandths, unlike
    // the ppm of the horizontal distances: 2000 m with a value of 0.01 gives a correction of 0.02
    // m.
    const KxNetAdjustment::GnssUnknowns unknowns = m_adjustment.GetGnssUnknowns(feedback);
    return ListDistances(
        reports, kxNetSlopeDistance, [this](const KxNetObs& o) { return AdjustedSpatialDistance(o.from, o.to); },
        [&unknowns](double s, std::size_t g) { return s / 1000 * unknowns.kinds[4][g].value; }, feedback);
}

int KxNetProtocolLists::ListBaselines(KxReports* reports, KxFeedback& feedback)
{
    using namespace kxnetprotocollists;
    const KxNetInput& input = m_adjustment.Input();
    // A baseline takes three records, and its adjusted components exist only after conversion to
    // WGS 84. Without either the list is left out and still reports success.
    if (input.Count(kxNetBaseline) < 3 || !input.toWgs) return 1;
    const KxNetAdjustment::GnssUnknowns unknowns = m_adjustment.GetGnssUnknowns(feedback);
    const KxNetCoordinates& c = m_adjustment.Provisional();
    if (!Open(reports, kxNetBaseline, feedback)) return 0;
    const bool writing = reports && reports->LoadTemplate(QStringLiteral("Network.ListBaselines1"), 1);
    if (writing) reports->OutputList(1);
    // The adjusted grid coordinates are converted, so the differences below are adjusted baseline
    // components. The result tells whether the conversion worked.
    auto wgsOf = [&](std::int64_t point, double xyz[3]) {
        const std::size_t p = static_cast<std::size_t>(point - 1);
        const double grid[3] = {c.east[p], c.north[p], c.height[p]};
        return input.PointToWgs(p, grid, xyz);
    };
    std::int64_t station = 0;
    const std::int64_t start = input.BlockStart(kxNetBaseline);
    // Counts baselines and not components, for the loop as well as for the progress.
    const std::int64_t count = input.Count(kxNetBaseline) / 3;
    auto one = [&](std::int64_t i) {
        const KxNetObs& first = input.obs[static_cast<std::size_t>(i)];
        double a[3] = {}, b[3] = {};
        // When the first component has no row or an end point cannot be converted, the whole
        // baseline is passed over without a test.
        if (!m_rows[static_cast<std::size_t>(i)] || !wgsOf(first.from, a) || !wgsOf(first.to, b)) return;
        // The group of the first component selects the scale and rotations for all three.
        const std::size_t g = static_cast<std::size_t>(std::clamp(first.group, 0, 9));
        const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double s = unknowns.kinds[0][g].value;
        const double rx = unknowns.kinds[1][g].value, ry = unknowns.kinds[2][g].value, rz = unknowns.kinds[3][g].value;
        // The share of scale and rotations in the residual, with the unknowns in thousandths. For
        // d = (1000, 0, 0), s = 0.002 and rz = 0.002, t is (-2, 2, 0), which the division by 1000
        // below turns into -0.002 m in X and 0.002 m in Y.
        const double t[3] = {-s * d[0] - rz * d[1] + ry * d[2], rz * d[0] - s * d[1] - rx * d[2],
                             -s * d[2] - ry * d[0] + rx * d[1]};
        // The template is changed before the components are entered, so that the pending block of
        // the previous station is written without them.
        if (writing && first.from != station) {
            if (station != 0) reports->OutputList(1);
            reports->LoadTemplate(QStringLiteral("Network.ListBaselines2"), 1);
            reports->SetListValue(QStringLiteral("$NAME1"), Name(first.from));
            station = first.from;
        }
        for (int k = 0; k < 3; ++k) {
            const std::int64_t record = i + k;
            const std::optional<KxNetObsRow>& row = m_rows[static_cast<std::size_t>(record)];
            // A missing row leaves out this component only; the others are still tested and
            // listed.
            if (!row) continue;
            const KxNetObs& obs = input.obs[static_cast<std::size_t>(record)];
            const double v = t[k] / 1000 + (d[k] - obs.value);
            // The component number is passed on so that the test can tell which axis holds the
            // largest residual.
            m_tests.Test(*row, record, k, v, feedback);
            if (!writing) continue;
            const QString p = QString(QLatin1Char("XYZ"[k]));
            // Target name and group stand once per baseline and are therefore set with the X
            // component.
            if (k == 0) {
                reports->SetListValue(QStringLiteral("$NAME2"), Name(first.to));
                reports->SetListValue(QStringLiteral("$GROUP"), Group(first.group));
            }
            reports->SetListValue(p + QStringLiteral("OBS"), obs.value);
            // This equals -t / 1000, the correction for scale and rotations, so that the printed
            // observation, correction and residual add up to the adjusted component.
            reports->SetListValue(p + QStringLiteral("CORR"), d[k] - obs.value - v);
            reports->SetListValue(p + QStringLiteral("ADD"), v);
            reports->SetListValue(p + QStringLiteral("RES"), d[k]);
            // The axis letter as prefix keeps the test keys of the three components apart within
            // one row.
            SetTestKeys(*reports, record, v, m_tests.Current().effect, p);
        }
    };
    for (std::int64_t j = 0; j < count; ++j) {
        // Relies on the components of a baseline being three consecutive records from the start of
        // the block.
        one(start + 3 * j);
        if (!Step(reports, j + 1, count, feedback)) return 0;
    }
    // Writes the block of the last station, which no further change of station would bring out.
    if (writing && station != 0) reports->OutputList(1);
    return Close(reports);
}
