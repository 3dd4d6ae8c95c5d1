// KxRawStation::ProcessAzimuths: the horizontal directions of a station reduced to one direction per target in
// one orientation. Step 1 cuts the direction readings into circles (runs with one orientation of the horizontal
// circle: a new set-up, or a reading that fits neither its target's mean in the circle nor its reduced direction
// turned by the circle's orientation), orients every circle on the targets it shares with the earlier ones and
// accumulates the targets' directions with weights that grow with the distance. Step 2 checks the rotations;
// step 3 reduces every circle again, face I and face II apart, each pass rotated onto the directions so far;
// step 4 gives every target with a direction its sigma from the scatter of all its readings.

#include "tachy/KxRawStation.h"

#include "obs/KxObsSet.h"

#include <cmath>

namespace
{
constexpr int kMaxCircles = 500;
constexpr double kTiny = 1e-20;

struct Circle
{
    double orientation = 0;
    int64_t first = 0;
    int64_t end = 0;
    int linked = 0;
    QString firstName;
    bool zenithKnown = false;
};

/// Working values of a target while the directions are processed.
struct DirectionTarget
{
    double distance = 100; ///< mean distance (m), 100 without one
    double sigma = 0;      ///< sigma of its last direction reading (gon)
    double weight = 0;
    double mean = 0;       ///< mean direction in the current circle or pass
    int count = 0;         ///< its readings in the current circle or pass
    double accumulated = 0;
    double reduced = 0;
};

double Into400(double value)
{
    double v = std::fmod(value, 400.0);
    return v < 0 ? v + 400 : v;
}
} // namespace

int KxRawStation::ProcessAzimuths(int list, double start, double range)
{
    if (!Progress(start))
        return 0;
    const double p7 = m_params[KxRawParams::kTolAngle100];
    const double p8 = m_params[KxRawParams::kTolAngleDist];
    const double q = p7 + p8;
    const bool newFaceOne = m_params[KxRawParams::kNewTargetFaceI] > 0.5;
    const size_t n = m_record.targets.size();
    std::vector<DirectionTarget> targets(n);
    std::vector<int64_t> targetOf(m_readings.size(), -1);
    {
        std::vector<double> sums(n, 0);
        std::vector<int> counts(n, 0);
        for (size_t i = 0; i < m_readings.size(); ++i) {
            const KxRawReading& r = m_readings[i];
            const int64_t t = FindTarget(r, 0);
            targetOf[i] = t;
            if (t < 0)
                continue;
            const int kind = r.Kind();
            if ((kind == 2 || kind == 3 || kind == 5 || kind == 6) && r.dist > 0.001) {
                sums[t] += r.dist;
                ++counts[t];
            }
            if (r.IsDirection() || kind == KxRawReading::kSubtenseBar)
                targets[t].sigma = r.shz;
        }
        for (size_t t = 0; t < n; ++t) {
            DirectionTarget& d = targets[t];
            if (counts[t] > 0)
                d.distance = sums[t] / counts[t];
            d.weight = d.sigma > 1e-7 ? std::pow(q / (d.sigma + 0.1 / d.distance), 2) : 0;
        }
    }
    const auto tol = [&](const DirectionTarget& d) { return m_params.AngularTolerance(d.distance); };

    // Step 1: circles.
    std::vector<Circle> circles;
    KxObsSet orientationSet(400);
    double offset = 0;
    int setup = 1;
    bool first = true;
    bool any = false;
    const auto closeCircle = [&](int64_t end) {
        Circle& c = circles.back();
        if (orientationSet.GetCount() == 0 && circles.size() > 1) {
            Warn(2, 24120u, setup);
            c.orientation = 0;
        }
        for (const DirectionTarget& d : targets)
            c.linked += d.count > 0 && d.accumulated > kTiny;
        for (DirectionTarget& d : targets) {
            const double w = d.count * d.weight;
            if (w <= kTiny)
                continue;
            double v = Into400(c.orientation + d.mean);
            if (d.accumulated > kTiny)
                kxtachy::Fits(d.reduced, v, 400, 400);
            d.reduced = (d.accumulated * d.reduced + w * v) / (d.accumulated + w);
            d.accumulated += w;
        }
        c.end = end;
        if (end < static_cast<int64_t>(m_readings.size()))
            setup = m_readings[static_cast<size_t>(end)].setup;
        if (!c.zenithKnown)
            Warn(2, 24123u);
    };
    const auto beginCircle = [&](int64_t i) {
        circles.push_back(Circle{0, i, 0, 0, m_readings[static_cast<size_t>(i)].name.left(16).trimmed(), false});
        for (DirectionTarget& d : targets)
            d.count = 0;
        orientationSet.Empty();
    };
    for (size_t i = 0; i < m_readings.size(); ++i) {
        const KxRawReading& r = m_readings[i];
        if (!r.IsDirection() || targetOf[i] < 0)
            continue;
        DirectionTarget& h = targets[static_cast<size_t>(targetOf[i])];
        double x = r.hz;
        bool known = false;
        if (r.Kind() == 2 && r.v > 0.001) {
            known = true;
            offset = r.v > 200 ? 200 : 0;
        }
        if (first && known && r.v > 200)
            Warn(1, 24129u);
        if (!known && newFaceOne)
            offset = 0;
        x += offset;
        bool newCircle = first;
        if (!first && r.setup > setup) {
            newCircle = true;
            offset = 0;
        } else if (!first) {
            const double k = tol(h);
            if (h.count > 0) {
                if (!kxtachy::Fits(h.mean, x, 400, k)) {
                    double turned = x + 200;
                    if (!known && kxtachy::Fits(h.mean, turned, 400, k)) {
                        x = turned;
                        offset -= 200;
                    } else {
                        newCircle = true;
                    }
                }
            } else if (h.accumulated > 0 && orientationSet.GetCount() > 0) {
                const double o = circles.back().orientation;
                double oriented = x + o;
                double turned = x + o + 200;
                if (kxtachy::Fits(h.reduced, oriented, 400, k))
                    x = oriented - o;
                else if (!known && kxtachy::Fits(h.reduced, turned, 400, k))
                    x = turned - o;
                else
                    newCircle = true;
            }
        }
        if (newCircle) {
            if (!first)
                closeCircle(static_cast<int64_t>(i));
            if (static_cast<int>(circles.size()) >= kMaxCircles) {
                Warn(2, 24153u, kMaxCircles);
                return 0;
            }
            beginCircle(static_cast<int64_t>(i));
            if (!first) {
                Warn(1, 24125u, r.name.left(16).trimmed());
                if (newFaceOne)
                    offset = 0;
            }
        }
        first = false;
        any = true;
        h.mean = (h.count * h.mean + x) / (h.count + 1);
        ++h.count;
        Circle& c = circles.back();
        c.zenithKnown = c.zenithKnown || known;
        if (h.weight * h.accumulated > kTiny) {
            const double sigma = 1 / std::sqrt(h.weight * h.accumulated / (h.weight + h.accumulated));
            orientationSet.Add(h.reduced - h.mean, sigma);
            c.orientation = orientationSet.GetMean();
        } else if (orientationSet.GetCount() == 0 && circles.size() > 1 && h.count == 1 &&
                   static_cast<int64_t>(i) == c.first) {
            Warn(2, 24122u, r.setup, r.name.left(16).trimmed());
        }
        if (!Progress(start + static_cast<double>(i) * range / static_cast<double>(m_readings.size())))
            return 0;
    }
    if (!any)
        return 1;
    closeCircle(static_cast<int64_t>(m_readings.size()));

    // Step 2: rotation checks.
    const int t = static_cast<int>(circles.size());
    for (int i = 1; i <= t - 2; ++i) {
        double d = 100;
        for (int64_t j = circles[i].first; j < circles[i].end; ++j)
            if (m_readings[j].name.left(16).trimmed() == circles[i].firstName && m_readings[j].sdist > 1e-7) {
                d = m_readings[j].dist;
                break;
            }
        double next = circles[i + 1].orientation;
        if (!kxtachy::Fits(circles[i - 1].orientation, next, 400, m_params.AngularTolerance(d)) &&
            circles[i].linked == 1)
            Warn(2, 24124u, circles[i].firstName);
        int readings = 0;
        for (int64_t j = circles[i].first; j < circles[i].end; ++j)
            readings += m_readings[j].IsDirection();
        if (readings == 1)
            Warn(2, 24130u);
    }
    if (t == 2 && circles[1].linked == 1)
        Warn(2, 24130u);

    // Step 3: reduction per circle and face.
    KxReports& reports = Reports();
    if (list) {
        ListReductionStart();
        ListStationStart();
        list = reports.LoadTemplate(QStringLiteral("Raw.ReduceAzimuths1"), 0);
        if (list)
            reports.OutputList(1);
    }
    for (DirectionTarget& d : targets)
        d.accumulated = 0;
    for (int b = 0; b < t; ++b) {
        Circle& circle = circles[b];
        if (b > 0) {
            double turned = circle.orientation + 200;
            if (kxtachy::Fits(circles[b - 1].orientation, turned, 400, q))
                circle.orientation += 200;
        }
        bool faceOneHadReadings = false;
        bool needFaceTwo = false;
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1 && !needFaceTwo)
                break;
            const double s = pass == 0 ? 0 : 200;
            bool used = false;
            int64_t control = -1;
            for (DirectionTarget& d : targets)
                d.count = 0;
            if (list)
                list = reports.LoadTemplate(QStringLiteral("Raw.ReduceAzimuths2"), 0);
            for (int64_t i = circle.first; i < circle.end; ++i) {
                const KxRawReading& r = m_readings[static_cast<size_t>(i)];
                if (!r.IsDirection() || targetOf[i] < 0)
                    continue;
                DirectionTarget& h = targets[static_cast<size_t>(targetOf[i])];
                double x = r.hz + circle.orientation + s;
                if (!kxtachy::Fits(h.reduced, x, 400, 100)) {
                    needFaceTwo = true;
                    continue;
                }
                double hz = r.hz;
                if (h.count > 0)
                    kxtachy::Fits(h.mean, hz, 400, q);
                if (r.code == KxRawReading::kControlDirection) {
                    if (control >= 0)
                        Warn(1, 24127u);
                    control = i;
                } else {
                    h.mean = (h.count * h.mean + hz) / (h.count + 1);
                    ++h.count;
                    used = true;
                }
                if (r.Kind() == 2 && r.code != KxRawReading::kControlDirection &&
                    ((pass == 0 && r.v > 200) || (pass == 1 && r.v > 0 && r.v <= 200)))
                    Warn(1, 24128u);
            }
            KxObsSet rotationSet(400);
            for (const DirectionTarget& d : targets) {
                const double w = d.accumulated * d.weight * d.count;
                if (w <= kTiny)
                    continue;
                double value = d.reduced - d.mean;
                kxtachy::Fits(190, value, 400, 400);
                rotationSet.Add(value, 1 / std::sqrt(w / (d.weight * d.count + d.accumulated)));
            }
            double rotation = 0;
            double rotationSigma = 0;
            bool bothFacesNoLink = false;
            if (rotationSet.GetCount() == 0) {
                if (pass == 1 && faceOneHadReadings && used) {
                    Warn(2, 24147u);
                    rotation = circle.orientation + 200;
                    bothFacesNoLink = true;
                }
            } else {
                rotation = rotationSet.GetMean();
                rotationSigma = rotationSet.GetMeanSigma();
            }
            const bool innerAgrees = [&] {
                if (b < 1 || b > t - 2)
                    return false;
                double next = circles[b + 1].orientation;
                return kxtachy::Fits(circles[b - 1].orientation, next, 400, q);
            }();
            if (used || bothFacesNoLink) {
                for (size_t j = 0; j < n; ++j) {
                    DirectionTarget& d = targets[j];
                    const double w = d.count * d.weight;
                    if (w <= kTiny)
                        continue;
                    const bool linkedBefore = d.accumulated > kTiny;
                    double v = rotation + d.mean;
                    kxtachy::Fits(d.reduced, v, linkedBefore ? 400 : 200, 400);
                    d.reduced = (d.reduced * d.accumulated + v * w) / (w + d.accumulated);
                    d.accumulated += w;
                    if (!list)
                        continue;
                    const QString name = m_record.targets[j].name.left(16);
                    reports.SetListValue(QStringLiteral("$NAME"), name.trimmed());
                    const QString mean = QString::number(d.mean, 'f', 7);
                    reports.SetListValue(QStringLiteral("FACE1"), pass == 0 ? mean : QString());
                    reports.SetListValue(QStringLiteral("FACE2"), pass == 1 ? mean : QString());
                    reports.SetListValue(QStringLiteral("$COUNT"),
                                         d.count > 1 ? QStringLiteral("%1x").arg(d.count) : QString());
                    reports.SetListValue(QStringLiteral("ROTATE"), rotation);
                    reports.SetListValue(QStringLiteral("ROTATED"), v);
                    reports.SetListValue(QStringLiteral("AZIMUTH"), QString::number(d.reduced, 'f', 7));
                    double diff = d.reduced - v;
                    kxtachy::Fits(0, diff, 400, 400);
                    reports.SetListValue(QStringLiteral("DIFF"), QString::number(diff, 'f', 7));
                    QString linked;
                    if (linkedBefore && innerAgrees && rotationSet.GetCount() == 1)
                        linked = QStringLiteral("????");
                    else if (linkedBefore && rotationSet.GetCount() > 0)
                        linked = QStringLiteral("<===");
                    else if (name.at(15) == u'$')
                        linked = QStringLiteral("????");
                    reports.SetListValue(QStringLiteral("$LINKED"), linked);
                }
            }
            if (pass == 0)
                faceOneHadReadings = used;
            if (list && control >= 0) {
                const KxRawReading& r = m_readings[static_cast<size_t>(control)];
                const DirectionTarget& d = targets[static_cast<size_t>(targetOf[control])];
                if (d.count == 0)
                    Warn(2, 24126u);
                reports.SetListValue(QStringLiteral("$NAME"), r.name.left(16).trimmed());
                const QString hz = QString::number(r.hz, 'f', 7);
                reports.SetListValue(QStringLiteral("FACE1"), pass == 0 ? hz : QString());
                reports.SetListValue(QStringLiteral("FACE2"), pass == 1 ? hz : QString());
                reports.SetListValue(QStringLiteral("$COUNT"), QString());
                reports.SetListValue(QStringLiteral("ROTATE"), rotation);
                reports.SetListValue(QStringLiteral("ROTATED"), rotation + r.hz);
                reports.SetListValue(QStringLiteral("AZIMUTH"), QString());
                double diff = d.reduced - r.hz;
                kxtachy::Fits(0, diff, 200, 400);
                reports.SetListValue(QStringLiteral("DIFF"), QString::number(diff, 'f', 7));
                reports.SetListValue(QStringLiteral("$LINKED"), QStringLiteral("!!!!"));
            }
            if (list) {
                reports.SetListValue(QStringLiteral("SIGMA"), QString::number(rotationSigma, 'f', 8));
                const bool bad = rotationSet.GetCount() > 0 && rotationSigma > m_params[KxRawParams::kTolDirection];
                if (bad)
                    Warn(2, 24121u);
                reports.SetListValue(QStringLiteral("$REMARK"), bad ? QStringLiteral("????") : QString());
                reports.OutputList(reports.GotListValues(0) ? 1 : 0);
            }
        }
    }

    // Step 4: final values. Face-II readings are folded into face I before they join the sigma set, and the marks of
    // a subtense bar (kind 9), which lie beside the target's direction, stay out of it.
    for (size_t j = 0; j < n; ++j) {
        KxObsTarget& target = m_record.targets[j];
        const DirectionTarget& d = targets[j];
        target.flags = 0;
        target.sigmaHz = 0;
        if (d.accumulated <= kTiny)
            continue;
        target.flags = kxObsDirection;
        target.hz = Into400(d.reduced);
        KxObsSet set(400);
        for (const Circle& c : circles)
            for (int64_t i = c.first; i < c.end; ++i) {
                const KxRawReading& r = m_readings[static_cast<size_t>(i)];
                const int kind = r.Kind();
                if (r.Name16() != target.name.left(16) || !(kind == 2 || kind == 5 || kind == 8))
                    continue;
                double value = r.hz + c.orientation;
                if (!kxtachy::Fits(d.reduced, value, 400, 100))
                    value += 200;
                kxtachy::Fits(d.reduced, value, 400, 400);
                if (set.CanAdd(value, 50))
                    set.Add(value, r.shz);
            }
        target.sigmaHz = set.GetProbableSigma();
    }
    return 1;
}
