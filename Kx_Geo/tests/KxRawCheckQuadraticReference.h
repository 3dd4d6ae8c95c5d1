/*
 * Reduces each reading to a horizontal distance, a direction and a zenith angle, compares these
 * with the earlier readings of the same name and collects the messages in a list. A comparison
 * without contradiction writes the newer values into the earlier entry, so the readings must be
 * taken in order. The optional search for equal points under different names runs afterwards,
 * because it needs the merged values and the agreement counts. The messages about the station as a
 * whole come last.
 */
#pragma once
// The plain form of the raw station's reading check, kept as the reference its indexed form is held against: every
// earlier reading is searched for the same name, every pair of readings is compared, and the names are counted in a
// list searched from its start. It covers the checks after the renaming of readings named like the station (the
// readings given to it carry no such name) and stations without a prism table (no reading has a prism count).
// Returns the messages as the recording report writer logs them: "Error <level> RawData: <text>".

#include "tachy/KxRawReading.h"
#include "tachy/KxTachyTexts.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kxrawcheckref
{
struct QuadraticCheckValues
{
    // Horizontal distance; 0 means none is known.
    double a = 0;
    // Direction. As 0 is a valid direction, a missing one is marked by a value below -900.
    double t = -999;
    double b = 0;
    // How many later readings of the same name were compared with this one without a
    // contradiction.
    int agreements = 0;
};

inline bool QuadraticDirectionsFit(double t1, double t2, double tolerance)
{
    // Fits is handed a local copy, so whatever it does with its second argument ends here.
    double x = t2;
    return kxtachy::Fits(t1, x, 200, tolerance);
}

// Returns the number of agreeing quantities, 0 to 3, or the negated weight of the contradictions,
// -1 to -4. Quantities missing on one side count neither way. Directions can add an agreement but
// no contradiction. With merge set, earlier is changed.
inline int QuadraticCompare(QuadraticCheckValues& earlier, const QuadraticCheckValues& later, const KxRawParams& p,
                            bool merge)
{
    const double p9 = p[KxRawParams::kTolEqualDist];
    const double p10 = p[KxRawParams::kTolEqualZenith];
    const double q = p[KxRawParams::kTolAngle100] + p[KxRawParams::kTolAngleDist];
    int miss = 0;
    int agree = 0;
    if (earlier.a > 0.001 && later.a > 0.001) {
        const double d = std::fabs(earlier.a - later.a);
        // A distance counts one miss beyond the tolerance and a second beyond five times it. With
        // p9 = 0.01, a difference of 0.03 gives 1 and 0.06 gives 2.
        miss += (d > 5 * p9) + (d > p9);
        agree += d <= p9;
    }
    if (earlier.t > -900 && later.t > -900)
        agree += QuadraticDirectionsFit(earlier.t, later.t, q);
    if (earlier.b > 0.001 && later.b > 0.001) {
        const double d = std::fabs(earlier.b - later.b);
        agree += d <= 2 * p10;
        miss += (d > 9 * p10) + (d > 2 * p10);
    }
    // A single miss outweighs all agreements.
    const int result = miss > 0 ? -miss : agree;
    // The newer values replace the older ones, so the next reading is held against the latest that
    // fitted. After a contradiction the earlier values stay.
    if (merge && result >= 0) {
        if (later.a > 0.001)
            earlier.a = later.a;
        if (later.t > -900)
            earlier.t = later.t;
        if (later.b > 0.001)
            earlier.b = later.b;
    }
    return result;
}

template <class... A>
QString QuadraticMessage(int level, unsigned id, const QString& station, const A&... args)
{
    // Module and text go in with one arg call, so a percent sign followed by a digit in the text
    // is not taken for a placeholder.
    return QStringLiteral("Error %1 %2: %3")
        .arg(level)
        .arg(kxtachy::RawModule(), kxw::Format(kxtachy::Text(id), station, args...));
}

inline QStringList QuadraticReadingCheck(const std::vector<KxRawReading>& readings, const KxRawParams& params,
                                         int checkPairs, const QString& station)
{
    QStringList log;
    int64_t slopes = 0;
    int64_t zeniths = 0;
    int64_t heights = 0;
    // These counts serve the message on slope distances further down. A reading of kind 2 can
    // count as a slope and as a zenith.
    for (const KxRawReading& r : readings) {
        slopes += (r.Kind() == 2 || r.Kind() == 3) && r.dist > 0.01;
        zeniths += (r.Kind() == 2 || r.Kind() == 4) && r.v > 0.01;
        heights += r.Kind() == 5 || r.Kind() == 7;
    }
    const size_t n = readings.size();
    std::vector<QuadraticCheckValues> values(n);
    for (size_t i = 0; i < n; ++i) {
        const KxRawReading& r = readings[i];
        if (r.Kind() == 2) {
            if (r.dist > 0.001) {
                // Angles of the second face are folded back: v = 300 becomes 100.
                const double z = r.v > 200 ? 400 - r.v : r.v;
                values[i].a = r.dist * std::sin(z / kxtachy::kRho);
            } else {
                // Without a distance of its own the reading borrows one of the same name. The loop
                // has no break, so the nearest earlier one wins; failing that, the next loop takes
                // the first later one.
                for (size_t j = 0; j < i; ++j)
                    if (readings[j].name == r.name && values[j].a > 0)
                        values[i].a = values[j].a;
                for (size_t j = i + 1; j < n && values[i].a == 0; ++j) {
                    const KxRawReading& next = readings[j];
                    if (next.name == r.name && next.Kind() == 2 && next.dist > 0.001)
                        values[i].a = next.dist * std::sin((next.v > 200 ? 400 - next.v : next.v) / kxtachy::kRho);
                }
            }
        }
        if (r.Kind() == 2 || r.Kind() == 8)
            values[i].t = r.hz;
        if (r.Kind() == 2 || r.Kind() == 4) {
            const double z = r.v > 200 ? 400 - r.v : r.v;
            double b = z;
            if (r.Kind() == 2 && values[i].a > 1 && r.ih < kxtachy::kHeightGivenBelow &&
                r.th < kxtachy::kHeightGivenBelow) {
                // Refers the zenith angle to the ground points, using instrument and target height
                // in millimetres. With ih = 1600, th = 1500, a = 100 and z = 100, u is 0.001, cot
                // is 0 and b becomes about 99.936. Distances up to 1 are left out, as u is divided
                // by them.
                const double u = (r.ih - r.th) * 0.001 / values[i].a;
                const double cot = 1 / std::tan(z / kxtachy::kRho);
                b = z - kxtachy::kRho * u / (cot * (u + cot) + 1);
            }
            values[i].b = r.v > 0.001 ? b : 0;
        }
        const double q = params[KxRawParams::kTolAngle100] + params[KxRawParams::kTolAngleDist];
        for (size_t j = 0; j < i; ++j) {
            if (readings[j].name != r.name)
                continue;
            QuadraticCheckValues& earlier = values[j];
            // Distance and direction both differ. Such a reading also gets message 24141 below,
            // since its distance alone brings the comparison to -2 or less.
            if (earlier.a > 0.01 && values[i].a > 0.01 && earlier.t > -900 && values[i].t > -900 &&
                !QuadraticDirectionsFit(earlier.t, values[i].t, q) &&
                std::fabs(earlier.a - values[i].a) > 5 * params[KxRawParams::kTolEqualDist])
                log << QuadraticMessage(2, 24140u, station, r.name.left(16).trimmed());
            const int result = QuadraticCompare(earlier, values[i], params, true);
            // A result of -1, a slight excess in one quantity, gives no message and does not count
            // as an agreement.
            if (result < -1)
                log << QuadraticMessage(2, 24141u, station, r.name.left(16).trimmed());
            else if (result >= 0)
                ++earlier.agreements;
        }
    }
    if (checkPairs == 1) {
        std::vector<bool> done(n, false);
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                // A reading already reported as the second of a pair is not reported as such
                // again.
                if (done[j] || readings[i].name == readings[j].name)
                    continue;
                QuadraticCheckValues a = values[i];
                // More than 2 means that distance, direction and zenith angle are all present and
                // agree. Merging is off, so the values stay as the first pass left them.
                if (QuadraticCompare(a, values[j], params, false) > 2) {
                    // The name with fewer agreements comes first in the message; on a tie it is
                    // the earlier reading.
                    const bool firstFewer = values[i].agreements <= values[j].agreements;
                    const QString one = readings[firstFewer ? i : j].name.left(16).trimmed();
                    const QString two = readings[firstFewer ? j : i].name.left(16).trimmed();
                    log << QuadraticMessage(2, 24142u, station, one, two);
                    done[j] = true;
                }
            }
    }
    if (slopes > 0 && zeniths == 0 && heights == 0)
        log << QuadraticMessage(2, 24139u, station, slopes);
    // Kept in order of first appearance, which is also the order of the single names in the
    // message. Grouping goes by Name16, while the comparisons above use the full name.
    std::vector<std::pair<QString, int>> seen;
    for (const KxRawReading& r : readings) {
        auto it = std::find_if(seen.begin(), seen.end(), [&r](const auto& s) { return s.first == r.Name16(); });
        if (it == seen.end())
            seen.emplace_back(r.Name16(), 1);
        else
            ++it->second;
    }
    QStringList singles;
    int64_t repeated = 0;
    for (const auto& [name, count] : seen) {
        if (count == 1)
            singles << name.trimmed();
        else
            ++repeated;
    }
    // Reported when single names are the exception: 5 repeated and 1 single give the message, 2
    // and 2 do not.
    if (repeated > 0 && !singles.isEmpty() && singles.size() < repeated)
        log << QuadraticMessage(1, 24143u, station, repeated, static_cast<int64_t>(singles.size()),
                                singles.join(QStringLiteral(", ")));
    return log;
}
} // namespace kxrawcheckref
