// KxRawDirectionSets: the horizontal directions of a station reduced to one direction per target in one
// orientation. FindCircles cuts the direction readings into circles (runs with one orientation of the horizontal
// circle: a new set-up, or a reading that fits neither its target's mean in the circle nor its reduced direction
// turned by the circle's orientation), orients every circle on the targets it shares with the earlier ones and
// accumulates the targets' directions with weights that grow with the distance. CheckRotations checks the
// rotations; ReduceCircles reduces every circle again, face I and face II apart, each pass rotated onto the
// directions so far; StoreDirections gives every target with a direction its sigma from the scatter of all its
// readings.

#include "tachy/KxRawDirectionSets.h"

#include "tachy/KxRawStation.h"

#include <cmath>

namespace kxrawdirectionsets
{
constexpr int kMaxCircles = 500;
constexpr double kTiny = 1e-20;
} // namespace kxrawdirectionsets

using kxrawdirectionsets::kTiny;

KxRawDirectionSets::KxRawDirectionSets(KxRawStation& station)
    : m_station(station), m_readings(station.m_readings),
      m_q(station.m_params[KxRawParams::kTolAngle100] + station.m_params[KxRawParams::kTolAngleDist]),
      m_newFaceOne(station.m_params[KxRawParams::kNewTargetFaceI] > 0.5)
{
}

void KxRawDirectionSets::GatherTargets()
{
    const size_t n = m_station.m_record.targets.size();
    m_targets.assign(n, Target{});
    m_targetOf.assign(m_readings.size(), -1);
    std::vector<double> sums(n, 0);
    std::vector<int> counts(n, 0);
    for (size_t i = 0; i < m_readings.size(); ++i) {
        const KxRawReading& r = m_readings[i];
        const int64_t t = m_station.FindTarget(r, 0);
        m_targetOf[i] = t;
        if (t < 0)
            continue;
        const int kind = r.Kind();
        if ((kind == 2 || kind == 3 || kind == 5 || kind == 6) && r.dist > 0.001) {
            sums[t] += r.dist;
            ++counts[t];
        }
        if (r.IsDirection() || kind == KxRawReading::kSubtenseBar)
            m_targets[t].sigma = r.shz;
    }
    for (size_t t = 0; t < n; ++t) {
        Target& d = m_targets[t];
        if (counts[t] > 0)
            d.distance = sums[t] / counts[t];
        d.weight = d.sigma > 1e-7 ? std::pow(m_q / (d.sigma + 0.1 / d.distance), 2) : 0;
    }
}

int KxRawDirectionSets::FindCircles(double start, double range)
{
    bool first = true;
    for (size_t i = 0; i < m_readings.size(); ++i) {
        const KxRawReading& r = m_readings[i];
        if (!r.IsDirection() || m_targetOf[i] < 0)
            continue;
        Target& h = m_targets[static_cast<size_t>(m_targetOf[i])];
        bool known = false;
        double x = FaceCorrected(r, first, known);
        if ((first || !FitsCircle(r, h, x, known)) && !StartCircle(r, static_cast<int64_t>(i), first))
            return 0;
        first = false;
        AddToCircle(r, static_cast<int64_t>(i), h, x, known);
        if (!m_station.Progress(start + static_cast<double>(i) * range / static_cast<double>(m_readings.size())))
            return 0;
    }
    if (!first)
        CloseCircle(static_cast<int64_t>(m_readings.size()));
    return 1;
}

/// The reading's direction with the face offset: a zenith angle tells the face, otherwise the offset stays (or
/// goes back to face I where a new target is measured in face I).
double KxRawDirectionSets::FaceCorrected(const KxRawReading& r, bool first, bool& known)
{
    if (r.Kind() == 2 && r.v > 0.001) {
        known = true;
        m_offset = r.v > 200 ? 200 : 0;
    }
    if (first && known && r.v > 200)
        m_station.Warn(1, 24129u);
    if (!known && m_newFaceOne)
        m_offset = 0;
    return r.hz + m_offset;
}

/// Whether the reading stays in the current circle: the same set-up, and its direction fits the target's mean in
/// the circle or its reduced direction turned by the circle's orientation (without a zenith angle also turned by
/// 200 gon, which then moves the direction).
bool KxRawDirectionSets::FitsCircle(const KxRawReading& r, Target& h, double& x, bool known)
{
    if (r.setup > m_setup) {
        m_offset = 0;
        return false;
    }
    const double k = m_station.m_params.AngularTolerance(h.distance);
    if (h.count > 0) {
        if (kxtachy::Fits(h.mean, x, 400, k))
            return true;
        double turned = x + 200;
        if (known || !kxtachy::Fits(h.mean, turned, 400, k))
            return false;
        x = turned;
        m_offset -= 200;
        return true;
    }
    if (!(h.accumulated > 0 && m_orientationSet.GetCount() > 0))
        return true;
    const double o = m_circles.back().orientation;
    double oriented = x + o;
    double turned = x + o + 200;
    if (kxtachy::Fits(h.reduced, oriented, 400, k)) {
        x = oriented - o;
        return true;
    }
    if (known || !kxtachy::Fits(h.reduced, turned, 400, k))
        return false;
    x = turned - o;
    return true;
}

/// Closes the current circle and begins a new one at reading i; 0 at the circle limit.
int KxRawDirectionSets::StartCircle(const KxRawReading& r, int64_t i, bool first)
{
    if (!first)
        CloseCircle(i);
    if (static_cast<int>(m_circles.size()) >= kxrawdirectionsets::kMaxCircles) {
        m_station.Warn(2, 24153u, kxrawdirectionsets::kMaxCircles);
        return 0;
    }
    m_circles.push_back(Circle{0, i, 0, 0, r.name.left(16).trimmed(), false});
    for (Target& d : m_targets)
        d.count = 0;
    m_orientationSet.Empty();
    if (!first) {
        m_station.Warn(1, 24125u, r.name.left(16).trimmed());
        if (m_newFaceOne)
            m_offset = 0;
    }
    return 1;
}

/// The reading joins its target's mean in the circle; a target reduced before orients the circle.
void KxRawDirectionSets::AddToCircle(const KxRawReading& r, int64_t i, Target& h, double x, bool known)
{
    h.mean = (h.count * h.mean + x) / (h.count + 1);
    ++h.count;
    Circle& c = m_circles.back();
    c.zenithKnown = c.zenithKnown || known;
    if (h.weight * h.accumulated > kTiny) {
        const double sigma = 1 / std::sqrt(h.weight * h.accumulated / (h.weight + h.accumulated));
        m_orientationSet.Add(h.reduced - h.mean, sigma);
        c.orientation = m_orientationSet.GetMean();
    } else if (m_orientationSet.GetCount() == 0 && m_circles.size() > 1 && h.count == 1 && i == c.first) {
        m_station.Warn(2, 24122u, r.setup, r.name.left(16).trimmed());
    }
}

/// The circle ends before reading `end`: its means, turned by its orientation, join the reduced directions.
void KxRawDirectionSets::CloseCircle(int64_t end)
{
    Circle& c = m_circles.back();
    if (m_orientationSet.GetCount() == 0 && m_circles.size() > 1) {
        m_station.Warn(2, 24120u, m_setup);
        c.orientation = 0;
    }
    for (const Target& d : m_targets)
        c.linked += d.count > 0 && d.accumulated > kTiny;
    for (Target& d : m_targets) {
        const double w = d.count * d.weight;
        if (w <= kTiny)
            continue;
        double v = kxtachy::Into400(c.orientation + d.mean);
        if (d.accumulated > kTiny)
            kxtachy::Fits(d.reduced, v, 400, 400);
        d.reduced = (d.accumulated * d.reduced + w * v) / (d.accumulated + w);
        d.accumulated += w;
    }
    c.end = end;
    if (end < static_cast<int64_t>(m_readings.size()))
        m_setup = m_readings[static_cast<size_t>(end)].setup;
    if (!c.zenithKnown)
        m_station.Warn(2, 24123u);
}

void KxRawDirectionSets::CheckRotations() const
{
    const int t = static_cast<int>(m_circles.size());
    for (int i = 1; i <= t - 2; ++i) {
        const Circle& circle = m_circles[i];
        double d = 100;
        for (int64_t j = circle.first; j < circle.end; ++j)
            if (m_readings[j].name.left(16).trimmed() == circle.firstName && m_readings[j].sdist > 1e-7) {
                d = m_readings[j].dist;
                break;
            }
        double next = m_circles[i + 1].orientation;
        if (!kxtachy::Fits(m_circles[i - 1].orientation, next, 400, m_station.m_params.AngularTolerance(d)) &&
            circle.linked == 1)
            m_station.Warn(2, 24124u, circle.firstName);
        int readings = 0;
        for (int64_t j = circle.first; j < circle.end; ++j)
            readings += m_readings[j].IsDirection();
        if (readings == 1)
            m_station.Warn(2, 24130u);
    }
    if (t == 2 && m_circles[1].linked == 1)
        m_station.Warn(2, 24130u);
}

void KxRawDirectionSets::ReduceCircles(int list)
{
    m_list = list;
    if (m_list)
        ListStart();
    for (Target& d : m_targets)
        d.accumulated = 0;
    for (int b = 0; b < static_cast<int>(m_circles.size()); ++b)
        ReduceCircle(b);
}

void KxRawDirectionSets::ListStart()
{
    KxReports& reports = m_station.Reports();
    m_station.ListReductionStart();
    m_station.ListStationStart();
    m_list = reports.LoadTemplate(QStringLiteral("Raw.ReduceAzimuths1"), 0);
    if (m_list)
        reports.OutputList(1);
}

/// A circle turned by 200 gon against the one before is turned back; then its face-I pass and, where a reading
/// did not fit face I, its face-II pass.
void KxRawDirectionSets::ReduceCircle(int b)
{
    Circle& circle = m_circles[b];
    if (b > 0) {
        double turned = circle.orientation + 200;
        if (kxtachy::Fits(m_circles[b - 1].orientation, turned, 400, m_q))
            circle.orientation += 200;
    }
    bool faceOneHadReadings = false;
    for (int face = 0; face < 2; ++face) {
        Pass pass;
        pass.face = face;
        CollectPass(circle, pass);
        RotatePass(circle, pass, faceOneHadReadings);
        if (pass.used || pass.noCommonTarget)
            AccumulatePass(pass, NeighboursAgree(b));
        if (face == 0)
            faceOneHadReadings = pass.used;
        if (m_list && pass.control >= 0)
            ListControl(pass);
        if (m_list)
            ListSigma(pass);
        if (!pass.missed)
            break;
    }
}

/// The means of the circle's readings that fit the face, and its control direction.
void KxRawDirectionSets::CollectPass(const Circle& circle, Pass& pass)
{
    const double s = pass.face == 0 ? 0 : 200;
    for (Target& d : m_targets)
        d.count = 0;
    if (m_list)
        m_list = m_station.Reports().LoadTemplate(QStringLiteral("Raw.ReduceAzimuths2"), 0);
    for (int64_t i = circle.first; i < circle.end; ++i) {
        const KxRawReading& r = m_readings[static_cast<size_t>(i)];
        if (!r.IsDirection() || m_targetOf[i] < 0)
            continue;
        Target& h = m_targets[static_cast<size_t>(m_targetOf[i])];
        double x = r.hz + circle.orientation + s;
        if (!kxtachy::Fits(h.reduced, x, 400, 100)) {
            pass.missed = true;
            continue;
        }
        double hz = r.hz;
        if (h.count > 0)
            kxtachy::Fits(h.mean, hz, 400, m_q);
        if (r.code == KxRawReading::kControlDirection) {
            if (pass.control >= 0)
                m_station.Warn(1, 24127u);
            pass.control = i;
        } else {
            h.mean = (h.count * h.mean + hz) / (h.count + 1);
            ++h.count;
            pass.used = true;
        }
        if (r.Kind() == 2 && r.code != KxRawReading::kControlDirection &&
            ((pass.face == 0 && r.v > 200) || (pass.face == 1 && r.v > 0 && r.v <= 200)))
            m_station.Warn(1, 24128u);
    }
}

/// The rotation of the pass onto the directions so far, from the targets reduced before.
void KxRawDirectionSets::RotatePass(const Circle& circle, Pass& pass, bool faceOneHadReadings) const
{
    KxObsSet rotationSet(400);
    for (const Target& d : m_targets) {
        const double w = d.accumulated * d.weight * d.count;
        if (w <= kTiny)
            continue;
        double value = d.reduced - d.mean;
        kxtachy::Fits(190, value, 400, 400);
        rotationSet.Add(value, 1 / std::sqrt(w / (d.weight * d.count + d.accumulated)));
    }
    pass.links = rotationSet.GetCount();
    if (pass.links > 0) {
        pass.rotation = rotationSet.GetMean();
        pass.rotationSigma = rotationSet.GetMeanSigma();
        return;
    }
    if (pass.face == 1 && faceOneHadReadings && pass.used) {
        m_station.Warn(2, 24147u);
        pass.rotation = circle.orientation + 200;
        pass.noCommonTarget = true;
    }
}

/// Whether circle b lies between two circles whose orientations agree.
bool KxRawDirectionSets::NeighboursAgree(int b) const
{
    if (b < 1 || b > static_cast<int>(m_circles.size()) - 2)
        return false;
    double next = m_circles[b + 1].orientation;
    return kxtachy::Fits(m_circles[b - 1].orientation, next, 400, m_q);
}

/// The pass's means, turned by its rotation, join the reduced directions.
void KxRawDirectionSets::AccumulatePass(const Pass& pass, bool neighboursAgree)
{
    for (size_t j = 0; j < m_targets.size(); ++j) {
        Target& d = m_targets[j];
        const double w = d.count * d.weight;
        if (w <= kTiny)
            continue;
        const bool linkedBefore = d.accumulated > kTiny;
        double v = pass.rotation + d.mean;
        kxtachy::Fits(d.reduced, v, linkedBefore ? 400 : 200, 400);
        d.reduced = (d.reduced * d.accumulated + v * w) / (w + d.accumulated);
        d.accumulated += w;
        if (m_list)
            ListTarget(j, pass, v, linkedBefore, neighboursAgree);
    }
}

void KxRawDirectionSets::ListTarget(size_t j, const Pass& pass, double v, bool linkedBefore, bool neighboursAgree)
{
    KxReports& reports = m_station.Reports();
    const Target& d = m_targets[j];
    const QString name = m_station.m_record.targets[j].name.left(16);
    reports.SetListValue(QStringLiteral("$NAME"), name.trimmed());
    const QString mean = QString::number(d.mean, 'f', 7);
    reports.SetListValue(QStringLiteral("FACE1"), pass.face == 0 ? mean : QString());
    reports.SetListValue(QStringLiteral("FACE2"), pass.face == 1 ? mean : QString());
    reports.SetListValue(QStringLiteral("$COUNT"), d.count > 1 ? QStringLiteral("%1x").arg(d.count) : QString());
    reports.SetListValue(QStringLiteral("ROTATE"), pass.rotation);
    reports.SetListValue(QStringLiteral("ROTATED"), v);
    reports.SetListValue(QStringLiteral("AZIMUTH"), QString::number(d.reduced, 'f', 7));
    double diff = d.reduced - v;
    kxtachy::Fits(0, diff, 400, 400);
    reports.SetListValue(QStringLiteral("DIFF"), QString::number(diff, 'f', 7));
    QString linked;
    if (linkedBefore && neighboursAgree && pass.links == 1)
        linked = QStringLiteral("????");
    else if (linkedBefore && pass.links > 0)
        linked = QStringLiteral("<===");
    else if (name.at(15) == u'$')
        linked = QStringLiteral("????");
    reports.SetListValue(QStringLiteral("$LINKED"), linked);
}

void KxRawDirectionSets::ListControl(const Pass& pass)
{
    KxReports& reports = m_station.Reports();
    const KxRawReading& r = m_readings[static_cast<size_t>(pass.control)];
    const Target& d = m_targets[static_cast<size_t>(m_targetOf[pass.control])];
    if (d.count == 0)
        m_station.Warn(2, 24126u);
    reports.SetListValue(QStringLiteral("$NAME"), r.name.left(16).trimmed());
    const QString hz = QString::number(r.hz, 'f', 7);
    reports.SetListValue(QStringLiteral("FACE1"), pass.face == 0 ? hz : QString());
    reports.SetListValue(QStringLiteral("FACE2"), pass.face == 1 ? hz : QString());
    reports.SetListValue(QStringLiteral("$COUNT"), QString());
    reports.SetListValue(QStringLiteral("ROTATE"), pass.rotation);
    reports.SetListValue(QStringLiteral("ROTATED"), pass.rotation + r.hz);
    reports.SetListValue(QStringLiteral("AZIMUTH"), QString());
    double diff = d.reduced - r.hz;
    kxtachy::Fits(0, diff, 200, 400);
    reports.SetListValue(QStringLiteral("DIFF"), QString::number(diff, 'f', 7));
    reports.SetListValue(QStringLiteral("$LINKED"), QStringLiteral("!!!!"));
}

void KxRawDirectionSets::ListSigma(const Pass& pass)
{
    KxReports& reports = m_station.Reports();
    reports.SetListValue(QStringLiteral("SIGMA"), QString::number(pass.rotationSigma, 'f', 8));
    const bool bad = pass.links > 0 && pass.rotationSigma > m_station.m_params[KxRawParams::kTolDirection];
    if (bad)
        m_station.Warn(2, 24121u);
    reports.SetListValue(QStringLiteral("$REMARK"), bad ? QStringLiteral("????") : QString());
    reports.OutputList(reports.GotListValues(0) ? 1 : 0);
}

// Face-II readings are folded into face I before they join the sigma set, and the marks of a subtense bar
// (kind 9), which lie beside the target's direction, stay out of it.
void KxRawDirectionSets::StoreDirections()
{
    for (size_t j = 0; j < m_targets.size(); ++j) {
        KxObsTarget& target = m_station.m_record.targets[j];
        const Target& d = m_targets[j];
        target.flags = 0;
        target.sigmaHz = 0;
        if (d.accumulated <= kTiny)
            continue;
        target.flags = kxObsDirection;
        target.hz = kxtachy::Into400(d.reduced);
        target.sigmaHz = ProbableSigma(target.name.left(16), d.reduced);
    }
}

double KxRawDirectionSets::ProbableSigma(const QString& name16, double reduced) const
{
    KxObsSet set(400);
    for (const Circle& c : m_circles)
        for (int64_t i = c.first; i < c.end; ++i) {
            const KxRawReading& r = m_readings[static_cast<size_t>(i)];
            const int kind = r.Kind();
            if (r.Name16() != name16 || !(kind == 2 || kind == 5 || kind == 8))
                continue;
            double value = r.hz + c.orientation;
            if (!kxtachy::Fits(reduced, value, 400, 100))
                value += 200;
            kxtachy::Fits(reduced, value, 400, 400);
            if (set.CanAdd(value, 50))
                set.Add(value, r.shz);
        }
    return set.GetProbableSigma();
}
