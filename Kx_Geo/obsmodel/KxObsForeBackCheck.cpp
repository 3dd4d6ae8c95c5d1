/*
 * Compares repeated measurements of the same line, whichever end they were taken from. Check
 * resets the results, indexes the targets by name and evaluates each run of equal station names;
 * Evaluate groups the entries by partner and writes rows with running means. On the way it adds up
 * the sums from which FinishSummary forms the levelling sigmas, so that step has to come last. For
 * levelling, the lines held by only one station record can then be counted and listed.
 */
#include "obsmodel/KxObsForeBackCheck.h"

#include "obs/KxObsSet.h"
#include "obs/KxObsTexts.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace kxforeback {
// In metres, for distances as well as for height differences.
constexpr double kOutlier = 0.1;
constexpr unsigned kHelpId = 21140;
constexpr unsigned kPicture = 1085;

QString Distance(double value)
{
    return QString::number(value, 'f', 3);
}

QString Height(double value)
{
    return QString::number(value, 'f', 4);
}
} // namespace kxforeback

/// One measurement between the name being checked and a partner.
struct KxObsForeBackCheck::Entry
{
    QString partner;
    uint32_t flags;
    bool back;
    double distance;
    double height;
    double sigmaDistance;
    double sigmaHeight;
};

KxObsForeBackCheck::KxObsForeBackCheck(const QList<KxObsStationRecord>& stations, const Options& options)
    : m_stations(stations), m_options(options)
{
}

// Gathers the measurements from the name to its partners and those from other stations back to it,
// sorted so that each partner forms one run with the fore entries first. Evaluate relies on that
// order to find its groups.
QList<KxObsForeBackCheck::Entry> KxObsForeBackCheck::CollectEntries(const QString& name) const
{
    const uint32_t mask = (m_options.distances ? kxObsDistance : 0u) | (m_options.heights ? kxObsHeight : 0u);
    // With heights enabled the sign of sigmaE separates the two modes: tachymetry drops targets
    // with a negative value, levelling those with a positive one, and 0 passes in both. A dropped
    // target loses its distance as well.
    const auto usable = [this, mask](const KxObsTarget& t) {
        if ((t.flags & mask) == 0)
            return false;
        if (m_options.heights && m_options.level == 0 && t.sigmaE < 0)
            return false;
        return !(m_options.heights && m_options.level == 1 && t.sigmaE > 0);
    };
    QList<Entry> entries;
    const auto add = [&entries, mask](const QString& partner, const KxObsTarget& t, bool back) {
        entries.append({partner, t.flags & mask, back, t.e, t.dH, t.sigmaE, t.sigmaDH});
    };
    QList<std::pair<qsizetype, qsizetype>> found; // fore and back in list order of stations, then of targets
    for (qsizetype s = 0; s < m_stations.size(); ++s) {
        if (m_stations[s].name != name)
            continue;
        for (qsizetype t = 0; t < m_stations[s].targets.size(); ++t)
            found.append({s, t});
    }
    found.append(m_byTarget.value(name));
    // Index pairs sort by station and then by target, which brings fore and back finds into list
    // order. The stable sort of the entries below keeps that order among measurements of equal
    // partner and direction.
    std::stable_sort(found.begin(), found.end());
    for (const auto& [s, t] : found) {
        const KxObsTarget& target = m_stations[s].targets[t];
        if (!usable(target))
            continue;
        if (m_stations[s].name == name)
            add(target.name, target, false);
        else
            add(m_stations[s].name, target, true);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.partner != b.partner ? a.partner < b.partner : !a.back && b.back;
    });
    return entries;
}

void KxObsForeBackCheck::Evaluate(const QString& name, bool heights, KxFeedback& feedback)
{
    const QList<Entry> entries = CollectEntries(name);
    Block block{name, {}};
    KxObsSet distances(5, 0);
    KxObsSet heightSet(5, 0);
    const auto endGroup = [&] {
        // Taking s as the standard deviation of the mean, s * s * n * (n - 1) is the sum of
        // squared residuals. The factor 1e9 turns square metres into square millimetres and metres
        // of line into kilometres. Heights 1.000 and 1.002 over 500 m give s = 0.001 and add
        // 0.000001 * 1e9 * 1 * 2 / 500 = 4.
        const double meanDistance = distances.GetMean();
        if (heightSet.GetCount() > 0 && meanDistance > 0) {
            const double s = heightSet.GetMeanSigma();
            const double n = double(heightSet.GetCount());
            m_sigma0Sum += s * s * 1e9 * (n - 1) * n / meanDistance;
        }
    };
    for (qsizetype first = 0; first < entries.size();) {
        qsizetype end = first;
        while (end < entries.size() && entries[end].partner == entries[first].partner)
            ++end;
        // A single measurement has nothing to be compared with. The name test keeps a pair from
        // being evaluated from both ends: A-B is handled under A and passed over under B.
        if (end - first < 2 || !(name < entries[first].partner)) {
            first = end;
            continue;
        }
        distances.Empty();
        heightSet.Empty();
        for (qsizetype i = first; i < end; ++i) {
            const Entry& e = entries[i];
            Row row;
            row.station = i == first ? name : QString();
            row.partner = i == first ? e.partner : QString();
            row.back = e.back;
            if ((e.flags & kxObsDistance) != 0) {
                row.hasDistance = true;
                row.distance = e.distance;
                // A sigma that is zero or negative cannot serve as a standard deviation, so 1.0
                // takes its place; levelled lines carry such values in sigmaE.
                distances.Add(e.distance, e.sigmaDistance > 0 ? e.sigmaDistance : 1.0);
                if (distances.GetCount() > 1) {
                    row.hasDistanceMean = true;
                    row.distanceMean = distances.GetMean();
                    row.distanceSigma = distances.GetMeanSigma();
                    // The mean already includes the value being tested. With equal sigmas, 100.00
                    // and 100.15 have the mean 100.075 and raise no note, while 100.00 and 100.21
                    // differ from theirs by 0.105 and do.
                    if (m_options.level == 0 && std::fabs(e.distance - row.distanceMean) > kxforeback::kOutlier)
                        feedback.Note(Module(), kxw::Format(kxobs::Text(21143), kxforeback::Distance(e.distance), name,
                                                            e.partner, kxforeback::Distance(row.distanceMean)));
                }
            }
            if ((e.flags & kxObsHeight) != 0 && heights) {
                row.hasHeight = true;
                row.height = e.height;
                ++m_summary.total;
                if (i == first)
                    ++m_summary.count;
                // Back heights run the other way and change sign before they enter the mean: fore
                // 1.234 and back -1.232 give 1.233. The row keeps the sign as measured.
                heightSet.Add(e.back ? -e.height : e.height, e.sigmaHeight);
                if (heightSet.GetCount() > 1) {
                    row.hasHeightMean = true;
                    row.heightMean = heightSet.GetMean();
                    row.heightSigma = heightSet.GetMeanSigma();
                    // Absolute values are compared because a back height has the opposite sign to
                    // the mean.
                    if (std::fabs(std::fabs(e.height) - std::fabs(row.heightMean)) > kxforeback::kOutlier)
                        feedback.Note(Module(), kxw::Format(kxobs::Text(21144), kxforeback::Height(e.height), name,
                                                            e.partner, kxforeback::Height(row.heightMean)));
                }
                // Reached once per group, when its second height arrives; later heights add
                // nothing to this sum. The signs are already matched, so 1.000 and 1.002 over 500
                // m add 0.000004 / 500 * 1000 = 0.000008.
                if (heightSet.GetCount() == 2 && distances.GetCount() > 0 && distances.GetMean() > 0) {
                    const double d = heightSet.GetValue(1) - heightSet.GetValue(0);
                    m_sigmaDiffSum += d * d / distances.GetMean() * 1000;
                }
            }
            block.rows.append(row);
        }
        endGroup();
        first = end;
    }
    if (!block.rows.isEmpty())
        m_blocks.append(block);
}

// Both sigmas come out in metres for one kilometre of line. When each group starts with a height,
// total minus count is the sum of n - 1 over the groups. One group adding 4 and 0.000008 gives
// sqrt(4 / 1) / 1000 = 0.002 and sqrt(0.000008 / 2) = 0.002.
void KxObsForeBackCheck::FinishSummary()
{
    const qsizetype repeated = m_summary.total - m_summary.count;
    m_summary.sigma0 = repeated > 0 ? std::sqrt(m_sigma0Sum / double(repeated)) / 1000 : 0;
    m_summary.sigmaDiff = m_summary.count > 0 ? std::sqrt(m_sigmaDiffSum / (2.0 * double(m_summary.count))) : 0;
}

bool KxObsForeBackCheck::Check(bool heights, KxFeedback& feedback)
{
    m_blocks.clear();
    m_summary = {};
    m_sigma0Sum = m_sigmaDiffSum = 0;
    m_singleLines.clear();
    m_byTarget.clear();
    for (qsizetype s = 0; s < m_stations.size(); ++s) {
        for (qsizetype t = 0; t < m_stations[s].targets.size(); ++t) {
            // A target named like its own station is left out, since CollectEntries already finds
            // it among the station's targets and would otherwise take it twice.
            if (m_stations[s].targets[t].name != m_stations[s].name)
                m_byTarget[m_stations[s].targets[t].name].append({s, t});
        }
    }
    for (qsizetype s = 0; s < m_stations.size(); ++s) {
        // Looking at the predecessor is enough only because the stations are in name order.
        // Records of one name are evaluated together in a single call.
        if (s == 0 || m_stations[s].name != m_stations[s - 1].name)
            Evaluate(m_stations[s].name, heights, feedback);
    }
    if (m_blocks.isEmpty())
        return false;
    if (m_options.level != 1)
        return true;
    FinishSummary();
    if (m_options.twoWay <= 0)
        return true;
    // The first pass only counts; the lines are stored and noted by a second pass with the list
    // flag set.
    const int p = SingleLinePercentage(false, nullptr);
    if (p <= 0)
        return true;
    if (m_options.twoWay == 1) {
        SingleLinePercentage(true, &feedback);
    } else if (100 - p >= m_options.twoWay) {
        feedback.Ask(Module(), kxforeback::kHelpId, kxforeback::kPicture, 0, kxobs::Text(21140), 100 - p);
        SingleLinePercentage(true, &feedback);
    }
    return true;
}

// A line is single when no other station record holds it in either direction. Repeats within one
// record do not make it double, because the record's own index is removed from the holders.
int KxObsForeBackCheck::SingleLinePercentage(bool list, KxFeedback* feedback)
{
    // the stations holding a distance line, per (station, target)
    QHash<std::pair<QString, QString>, QSet<qsizetype>> holders;
    for (qsizetype s = 0; s < m_stations.size(); ++s) {
        for (const KxObsTarget& t : m_stations[s].targets) {
            if (!m_stations[s].name.isEmpty() && t.Has(kxObsDistance) && !t.name.isEmpty())
                holders[{m_stations[s].name, t.name}].insert(s);
        }
    }
    qsizetype single = 0;
    for (qsizetype s = 0; s < m_stations.size(); ++s) {
        const QString& station = m_stations[s].name;
        if (station.isEmpty())
            continue;
        QString previous;
        for (const KxObsTarget& t : m_stations[s].targets) {
            // Only repeats that directly follow each other are skipped here, so a target measured
            // several times in a row counts as one line.
            if (!t.Has(kxObsDistance) || t.name.isEmpty() || t.name == previous)
                continue;
            previous = t.name;
            QSet<qsizetype> others = holders.value({station, t.name}) + holders.value({t.name, station});
            others.remove(s);
            if (!others.isEmpty())
                continue;
            ++single;
            if (!list)
                continue;
            m_singleLines.append({station, t.name});
            if (feedback) feedback->Note(Module(), kxw::Format(kxobs::Text(21141), station, t.name));
        }
    }
    if (m_stations.isEmpty() || single == 0)
        return 0;
    // The base is the number of station records, not of lines: 4 single lines in 200 records give
    // 2. One in 500 would come to 0, which callers read as no single line, so 1 is returned
    // instead.
    const int p = int(IntOfDouble(double(single) / double(m_stations.size()) * 100));
    return p == 0 ? 1 : p;
}
