/*
 * Ties stations observed under local names to known points by fitting point patterns. Search drops
 * earlier results, loads the project points as candidates and passes over the unplaced stations
 * until a pass places none. For each station PlaceStation builds a local array, has it fitted to
 * the candidates and records by key what was assigned and where the point fell. Assign then
 * overrides single proposals, and Apply and Report read the resulting maps, so they have nothing
 * to deliver before a search. The maps hold indices into the candidate list, which is why that
 * list is only appended to between two searches.
 */
#include "obstasks/KxStationIdentify.h"

#include "app/KxReports.h"

#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace
{
// A full circle has 400 gon, so 100 gon become pi / 2.
constexpr double kIdentifyRadiansPerGon = std::numbers::pi / 200.0;

// Cuts the name to the length a point array holds. Just the array entries are cut; candidates and
// observed points keep the full name.
std::u16string IdentifyName(const QString& name)
{
    return name.left(KxPointArray::kNameLength).toStdU16String();
}

/// The height difference of a target from the station's mark to the target's (m), none when it has none.
std::optional<double> IdentifyRise(const KxObsTarget& t)
{
    // Without a height observation there is no rise at all, which differs from a rise of 0.
    if (!t.Has(kxObsHeight)) return std::nullopt;
    // The zenith flag decides how dH is read: without it the value is a height difference in
    // metres and is returned as it stands, with it the value is an angle in gon.
    if (!t.Has(kxObsZenith)) return t.dH;
    const double zenith = t.dH * kIdentifyRadiansPerGon;
    // Near 0 or 200 gon the sight is vertical and the cotangent below grows without bound. The
    // negated comparison also turns away a NaN angle, which a plain "<= 1e-9" would let through.
    if (!(std::abs(std::sin(zenith)) > 1e-9)) return std::nullopt;
    // With e = 100, a zenith angle of 95 gon, ih = 1.5 and th = 2.0 this gives 100 * 0.0787 + 1.5
    // - 2.0 = 7.37 m. Beyond 100 gon the cosine, and with it the first term, turns negative.
    return t.e * std::cos(zenith) / std::sin(zenith) + t.ih - t.th;
}
} // namespace

KxStationIdentify::KxStationIdentify(const KxObsData& observations, KxPointArray& project)
    : m_observations(observations), m_project(project)
{}

// Entry order is the contract with PlaceStation, which takes entry u for target u - 1. Each target
// must therefore add exactly one entry, usable or not.
std::unique_ptr<KxPointArray> KxStationIdentify::LocalArray(const KxObsStationRecord& station, bool heights) const
{
    auto local = std::make_unique<KxPointArray>(64, 0);
    local->InitFastLoad();
    const std::uint32_t full = heights ? KxPointArray::kPosition | KxPointArray::kHeight : KxPointArray::kPosition;
    // The station's height is 0, so the rises of the targets are heights in the same local system.
    local->AddPoint(IdentifyName(station.name).c_str(), 0.0, 0.0, 0.0, full, nullptr, nullptr);
    for (qsizetype i = 0; i < station.targets.size(); ++i) {
        // The measured values come from the reduced copy, the name from the stored target.
        const KxObsTarget t = m_observations.GetReduced(station, i);
        const std::u16string name = IdentifyName(station.targets[i].name);
        if (!t.Has(kxObsDistance) || !t.Has(kxObsDirection)) {
            // Skipping an unusable target would shift the entries after it onto the wrong targets,
            // so it is added with validity 0.
            local->AddPoint(name.c_str(), 0.0, 0.0, 0.0, 0, nullptr, nullptr);
            continue;
        }
        // Bearings count from the y axis towards x: 50 m at 0 gon lie at (0, 50), at 100 gon at
        // (50, 0). The zero direction of the circle does not matter, as the placement includes a
        // rotation.
        const double bearing = t.hz * kIdentifyRadiansPerGon;
        const std::optional<double> rise = heights ? IdentifyRise(t) : std::nullopt;
        // A target without a usable rise still serves with its position; its z of 0.0 is a filler
        // that the validity does not announce as a height.
        local->AddPoint(name.c_str(), t.e * std::sin(bearing), t.e * std::cos(bearing), rise.value_or(0.0),
                        rise ? full : KxPointArray::kPosition, nullptr, nullptr);
    }
    return local;
}

// The array and the list must grow in step: the search returns indices into the array, and these
// are used on the list.
void KxStationIdentify::AddCandidate(const Candidate& candidate)
{
    // Slot 0 tells a polar candidate from a project point, slot 1 holds its station. The flag is
    // needed because station 0 and "no station" both give 0 in slot 1, where -1 is raised to 0
    // before the unsigned cast.
    const std::uint64_t userSlots[6] = {candidate.station >= 0 ? 1u : 0u,
                                        static_cast<std::uint64_t>(std::max<std::int64_t>(candidate.station, 0)),
                                        0,
                                        0,
                                        0,
                                        0};
    m_candidateArray.AddPoint(IdentifyName(candidate.name).c_str(), candidate.x, candidate.y, candidate.z,
                              candidate.validity, nullptr, userSlots);
    m_candidates.append(candidate);
}

// Points are taken over without skipping, even those without valid coordinates, so that candidate
// i stays project point i.
void KxStationIdentify::LoadProject()
{
    m_candidateArray.Empty();
    m_candidates.clear();
    m_candidateArray.InitFastLoad();
    // This count is also the border that Apply uses: candidates from here on are polar ones.
    m_projectCount = m_project.GetCount();
    for (std::int64_t i = 0; i < m_projectCount; ++i) {
        Candidate c;
        c.validity = m_project.GetPoint(i, &c.x, &c.y, &c.z);
        c.name = m_project.GetName(i).trimmed();
        AddCandidate(c);
    }
}

// Returns false, with no result recorded, when the station is missing or fewer than three points
// coincide; Search then keeps it for the next pass.
bool KxStationIdentify::PlaceStation(std::int64_t station, const Options& options, KxFeedback& feedback, double start,
                                     double span)
{
    const KxObsStationRecord* record = m_observations.GetStation(station);
    if (!record) return false;
    const bool heights = options.vtTolerance >= 0;
    const std::unique_ptr<KxPointArray> local = LocalArray(*record, heights);
    KxIntArray matches;
    KxTransformation placement;
    if (local->IdentifyPoints(&m_candidateArray, &matches, &placement, options.hzTolerance,
                              heights ? options.vtTolerance : -1.0, nullptr, 0, feedback, start, span) < 3)
        return false;
    for (std::int64_t u = 0; u < local->GetCount() && u < matches.GetCount(); ++u) {
        // Entry 0 becomes target -1, the station itself, and entry 3 becomes target 2.
        const Key key{station, static_cast<qsizetype>(u - 1)};
        Observed seen;
        double x = 0, y = 0, z = 0;
        seen.validity = local->GetPoint(u, &x, &y, &z);
        seen.name = u == 0 ? record->name : record->targets[u - 1].name;
        // Shown where the fit puts the point, not where the candidate lies, so that Report can
        // list the differences.
        const KxPoint placed = placement.TransPoint(x, y);
        seen.x = placed.x;
        seen.y = placed.y;
        seen.z = (seen.validity & KxPointArray::kHeight) ? placement.TransHeight(z) : 0.0;
        const std::int64_t match = matches.GetAt(u);
        if (match < 0) {
            // Both position bits must be set, hence the comparison with the mask instead of a test
            // for non-zero.
            if (options.takePolar && (seen.validity & KxPointArray::kPosition) == KxPointArray::kPosition) {
                m_assigned.erase(key);
                // The matching of this station is already done, so its own new candidates can
                // serve only stations placed later.
                AddCandidate({seen.name, seen.x, seen.y, seen.z, seen.validity, station});
            }
            continue;
        }
        // Kept apart from the assignment, because Apply takes the name of a polar match from here
        // and Assign withdraws it.
        if (m_candidates[match].station >= 0) m_polar[key] = match;
        m_assigned[key] = match;
        m_observed[key] = seen;
    }
    return true;
}

qsizetype KxStationIdentify::Search(const QList<std::int64_t>& stations, const Options& options, KxFeedback& feedback)
{
    m_assigned.clear();
    m_observed.clear();
    m_polar.clear();
    LoadProject();
    QList<std::int64_t> pending = stations;
    // With 4 stations each attempt is worth 25 percent.
    const double share = stations.isEmpty() ? 0.0 : 100.0 / static_cast<double>(stations.size());
    qsizetype handled = 0, placed = 0;
    // Each further pass needs a station placed, and thus removed, in the one before, so the loop
    // ends. Stations that failed are tried again because placed ones may have added candidates.
    for (bool placedInPass = true; placedInPass && !pending.isEmpty();) {
        placedInPass = false;
        for (auto it = pending.begin(); it != pending.end();) {
            // Attempts are counted over all passes and can exceed the number of stations, hence
            // the limit: with 4 stations the fifth attempt starts at 100, not beyond.
            const double start = std::min(100.0, static_cast<double>(handled) * share);
            const bool done = PlaceStation(*it, options, feedback, start, share);
            it = done ? pending.erase(it) : it + 1;
            placedInPass = placedInPass || done;
            placed += done ? 1 : 0;
            // A stop ends the whole search: the stations placed so far keep their results.
            if (!feedback.Progress(std::min(100.0, static_cast<double>(++handled) * share))) return placed;
        }
    }
    return placed;
}

bool KxStationIdentify::Assign(const Key& key, const QString& name)
{
    m_polar.erase(key);
    const QString wanted = name.trimmed();
    // Project points come first in the list, so one of them wins over a polar candidate of the
    // same name. An empty name finds nothing, even if a candidate has no name.
    const auto found = std::find_if(m_candidates.begin(), m_candidates.end(),
                                    [&](const Candidate& c) { return !wanted.isEmpty() && c.name == wanted; });
    if (found == m_candidates.end()) {
        m_assigned.erase(key);
        return false;
    }
    // The observed position of the key is left alone, so Report compares it with the newly chosen
    // candidate.
    m_assigned[key] = found - m_candidates.begin();
    return true;
}

void KxStationIdentify::Apply(KxObsData& observations, const QList<std::int64_t>& stations, KxObsUndoLog* undo) const
{
    // The project point assigned to a key, -1 for none or a polar candidate.
    const auto pointOf = [&](const Key& key) {
        const auto a = m_assigned.find(key);
        // With 120 project points, candidate 118 yields index 118, while 125 is a polar candidate
        // and yields -1. A project point without valid coordinates counts as none too.
        return a != m_assigned.end() && a->second < m_projectCount && m_candidates[a->second].validity != 0
                   ? a->second
                   : std::int64_t{-1};
    };
    const auto polarName = [&](const Key& key) {
        const auto p = m_polar.find(key);
        return p != m_polar.end() ? m_candidates[p->second].name : QString();
    };
    if (undo) undo->StartGroup();
    for (std::int64_t s : stations) {
        const KxObsStationRecord* stored = observations.GetStation(s);
        if (!stored) continue;
        // The changes are made on a copy and handed over through ReplaceStation, which also
        // receives the undo log.
        KxObsStationRecord record = *stored;
        const std::int64_t own = pointOf({s, -1});
        if (own >= 0) record.name = m_candidates[own].name;
        // A polar candidate has no index in the project, so what can be passed on is its name.
        if (const QString polar = polarName({s, -1}); !polar.isEmpty()) record.name = polar;
        for (qsizetype j = 0; j < record.targets.size(); ++j) {
            KxObsTarget& t = record.targets[j];
            // Written in any case, so an index from before the search does not survive when
            // nothing is assigned.
            t.pointIndex = pointOf({s, j});
            if (t.pointIndex >= 0) t.name = m_candidates[t.pointIndex].name;
            if (const QString polar = polarName({s, j}); !polar.isEmpty()) t.name = polar;
        }
        observations.ReplaceStation(s, std::move(record), -1, undo);
    }
    if (undo) undo->CloseGroup();
}

bool KxStationIdentify::Report(KxReports& reports, const QList<std::int64_t>& stations, const QString& hzTolerance,
                               const QString& vtTolerance) const
{
    if (!reports.LoadTemplate(QStringLiteral("Obs.MatchPolarPoints"), 1)) return false;
    reports.SetListValue(QStringLiteral("HZTOL"), GetDouble(hzTolerance));
    // An empty tolerance is passed on as empty text, since a number 0 would read as a tolerance of
    // zero.
    if (vtTolerance.isEmpty()) reports.SetListValue(QStringLiteral("VTTOL"), QString());
    else reports.SetListValue(QStringLiteral("VTTOL"), GetDouble(vtTolerance));
    const std::uint32_t heightBits = vtTolerance.isEmpty() ? 0u : 4u;
    for (std::int64_t station : stations) {
        const KxObsStationRecord* record = m_observations.GetStation(station);
        if (!record) continue;
        // Starts at -1 so that the station's own key comes before those of its targets.
        for (qsizetype target = -1; target < record->targets.size(); ++target) {
            const auto assigned = m_assigned.find(Key{station, target});
            if (assigned == m_assigned.end()) continue;
            const Candidate& c = m_candidates.at(assigned->second);
            const auto found = m_observed.find(assigned->first);
            const Observed observed = found != m_observed.end() ? found->second : Observed{};
            // A difference in position is valid only where both sides have the coordinate.
            const std::uint32_t both = observed.validity & c.validity;
            reports.SetListValue(QStringLiteral("$NAMET"), observed.name);
            reports.SetListValue(QStringLiteral("$NAME"), c.name);
            reports.SetListValue(QStringLiteral("DEAST"), KxPointArray::FormatX(observed.x - c.x, both, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("DNORTH"), KxPointArray::FormatY(observed.y - c.y, both, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("HZDIST"),
                                 QString::asprintf("%.6f", std::hypot(observed.x - c.x, observed.y - c.y)));
            reports.SetListValue(QStringLiteral("DHEIGHT"),
                                 KxPointArray::FormatZ(observed.z - c.z, heightBits, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("EASTT"), KxPointArray::FormatX(observed.x, observed.validity, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("NORTHT"), KxPointArray::FormatY(observed.y, observed.validity, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("HEIGHTT"), KxPointArray::FormatZ(observed.z, observed.validity, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(c.x, c.validity, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("NORTH"), KxPointArray::FormatY(c.y, c.validity, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("HEIGHT"), KxPointArray::FormatZ(c.z, c.validity, 0, u'.', 0));
            // Names the station whose polar point served as candidate; a project point leaves the
            // remark empty.
            const KxObsStationRecord* polar = c.station >= 0 ? m_observations.GetStation(c.station) : nullptr;
            reports.SetListValue(QStringLiteral("$REMARK"), polar ? polar->name.trimmed() : QString());
        }
    }
    reports.OutputList(1);
    return true;
}
