/*
 * Marks soundings in a user slot of the point store, lists the marks and then changes the points
 * by them. The marking pass works on a copy of the coordinates in easting order and writes its
 * marks to the slot at the end; listing and changing read them back from there through GetMark, in
 * name order or by index. A negative mark stands for removal and a positive one for a group
 * number. The three passes must run in the order mark, list, change, because the later ones use
 * the counters and the slot that MarkPoints leaves, and DeleteMarked clears the slot. A false
 * result from the progress call travels up as 0 through every level.
 */
#include "sonar/KxSonarFilter.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "framework/KxUndoMemory.h"
#include "geometry/KxPoint3D.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "sonar/KxSonarNeighbours.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxsonarfilter
{
constexpr unsigned kWarning = 1085;
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
// Bounds the search loop and sizes the array of hidden places in Roughness, so both change
// together.
constexpr int kRoughnessNeighbours = 4;
/// Progress weights of the marking steps, scaled to 100 over the steps ticked.
constexpr double kHeightsWeight = 5.0;
// The four weights add up to 100, so with every step ticked the scale is 1. With only distance and
// slope ticked the total is 75 and the scale 1.333: the distance step then runs to 26.7 percent
// and the slope step from there to 100.
constexpr double kDistanceWeight = 20.0;
constexpr double kSlopeWeight = 55.0;
constexpr double kAveragingWeight = 20.0;

struct Entry
{
    unsigned id;
    const char* text;
};

// The table serves twice: its entries are registered as string resources, and Text falls back on
// it when the resource lookup yields nothing. The placeholders and the order of the "|" parts are
// relied on by the callers.
constexpr Entry kTexts[] = {
    {KxSonarFilter::kMinimumNotBelowMaximum, "Die minimale Höhe %.3f ist größer als die maximale Höhe %.3f."},
    {KxSonarFilter::kPhases, "Punkte filtern...|Protokoll erstellen...|Punkte ändern..."},
    {KxSonarFilter::kRemarks, "Höhe kleiner Minimum|Höhe größer Maximum|Fehlposition|Umgebung"},
    {KxSonarFilter::kGroupRemark, "Mittel aus %Id Punkten"},
};

QString Text(unsigned id)
{
    // A loaded string takes precedence over the table. An id found in neither place gives an empty
    // string.
    const QString loaded = kxw::LoadString(id);
    if (!loaded.isEmpty()) return loaded;
    for (const Entry& entry : kTexts)
        if (entry.id == id) return QString::fromUtf8(entry.text);
    return QString();
}

const QString& Module()
{
    static const QString module = QStringLiteral("Sonar");
    return module;
}

/// The points in the easting order of the store (places), with their coordinates.
struct Places
{
    // Maps a place to the real index of the store. Marks are set by place during the search and
    // have to go through this map to reach the store.
    std::vector<std::int64_t> real;
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> zs;
    // Tells a missing height from a height of zero; zs alone can't.
    std::vector<bool> withHeight;
};

// Takes a snapshot: all vectors have one element per place, so one subscript serves them all.
// Later changes to the store don't reach it.
Places ReadPlaces(KxPointArray& store)
{
    Places places;
    const std::int64_t count = store.GetCount();
    const auto n = static_cast<std::size_t>(count);
    places.real.resize(n);
    places.xs.resize(n);
    places.ys.resize(n);
    places.zs.resize(n);
    places.withHeight.resize(n);
    for (std::int64_t place = 0; place < count; ++place) {
        const auto k = static_cast<std::size_t>(place);
        // Order 1 is the easting order, which the neighbour search needs; NameOrder asks for order
        // 0 instead.
        places.real[k] = store.GetRealIndex(static_cast<std::uint64_t>(place), 1);
        const std::uint32_t validity = store.GetPoint(places.real[k], &places.xs[k], &places.ys[k], &places.zs[k]);
        places.withHeight[k] = (validity & KxPointArray::kHeight) != 0;
    }
    return places;
}

/// D (the sum of the distances) and H (the sum of the height differences to z) of the up to four nearest unmarked
/// points with height around the place; the points found are hidden for the next search and shown again after.
void Roughness(KxSonarNeighbours& index, const Places& places, std::int64_t place, double z, double& d, double& h)
{
    // Remembers which places were hidden, so that exactly these get their mark back to 0.
    std::int64_t hidden[kRoughnessNeighbours];
    int count = 0;
    d = 0.0;
    h = 0.0;
    for (; count < kRoughnessNeighbours; ++count) {
        const KxSonarNeighbours::Found found = index.Nearest(place, true, true);
        // With fewer than four neighbours the sums cover just those found; with none both stay 0,
        // which the caller's comparison has to cope with.
        if (found.place < 0) break;
        d += found.distance;
        h += std::fabs(z - places.zs[static_cast<std::size_t>(found.place)]);
        // Any mark other than 0 hides the place from the next search; without it the same
        // neighbour would be found four times. m_removed is not touched, as this mark is
        // temporary.
        index.SetMark(found.place, KxSonarFilter::kOutlier);
        hidden[count] = found.place;
    }
    // Resetting to 0 is right only because the search returned unmarked places; a place with a
    // real mark would lose it here.
    for (int k = 0; k < count; ++k)
        index.SetMark(hidden[k], 0);
}

// An empty sum gives 0, which is no real coordinate. Callers therefore look at the count or the
// validity bits before they use the mean.
double Mean(double sum, std::int64_t count)
{
    return count > 0 ? sum / static_cast<double>(count) : 0.0;
}

// Standard deviation of the mean, from the sum of squared deviations: the root of squares / (n *
// (n - 1)). Squares of 0.06 from 3 points give the root of 0.06 / 6, that is 0.10000000. One point
// or none would divide by zero, so the text is left empty.
QString Sigma(double squares, std::int64_t count)
{
    if (count <= 1) return QString();
    return QString::asprintf("%.8f",
                             std::sqrt(squares / (static_cast<double>(count) * static_cast<double>(count - 1))));
}
} // namespace kxsonarfilter

KXW_REGISTER_RESOURCES(KxSonarFilter)
{
    for (const kxsonarfilter::Entry& entry : kxsonarfilter::kTexts)
        r.AddString(QStringLiteral(KXW_MODULE_NAME), int(entry.id), QString::fromUtf8(entry.text));
}

/// One averaging group: its members in name order.
struct KxSonarFilter::Group
{
    // Real indices of the store. The first one is the point that survives the averaging and gives
    // the group its name in the list.
    std::vector<std::int64_t> members;
};

/// The marking pass over the places: the steps in their order, each moving the progress over its share.
class KxSonarFilter::Marking
{
public:
    // The places must be read before the neighbour index is built from them; this rests on the
    // declaration order of the members, not on the order written here.
    Marking(KxSonarFilter& filter, KxPointArray& store)
        : m_filter(filter), m_options(filter.m_options), m_store(store), m_places(kxsonarfilter::ReadPlaces(store)),
          m_index(m_places.xs, m_places.ys, m_places.withHeight)
    {
        using namespace kxsonarfilter;
        const bool heights = m_options.minimum || m_options.maximum;
        const double total = (heights ? kHeightsWeight : 0.0) + (m_options.distance ? kDistanceWeight : 0.0) +
                             (m_options.slope ? kSlopeWeight : 0.0) + (m_options.averaging ? kAveragingWeight : 0.0);
        // With nothing ticked the total is 0 and the scale stays 0 rather than dividing by zero.
        m_scale = total > 0.0 ? 100.0 / total : 0.0;
    }

    // The order matters: each step leaves out the points marked by the ones before, so outliers
    // don't enter a group mean. A step that returns false ends the run, and the marks set until
    // then stay in the index.
    int Run()
    {
        const bool heights = m_options.minimum || m_options.maximum;
        if (heights && !MarkHeights()) return 0;
        if (m_options.distance && !MarkIsolated()) return 0;
        if (m_options.slope && !MarkOutliers()) return 0;
        if (m_options.averaging && !MarkGroups()) return 0;
        return 1;
    }

    /// The marks into the slot of the store.
    void Write(int slot)
    {
        // Only marks other than 0 are written, so the slot has to be cleared beforehand. Negative
        // marks are stored as unsigned values and get their sign back through the cast in GetMark.
        for (std::size_t k = 0; k < m_places.real.size(); ++k) {
            const std::int64_t mark = m_index.GetMark(static_cast<std::int64_t>(k));
            if (mark != 0) m_store.SetUserData(m_places.real[k], static_cast<std::uint64_t>(mark), slot);
        }
    }

private:
    /// Progress of the step that began at `start` with weight `weight` at `place` of all places.
    bool Step(double start, double weight, std::int64_t place)
    {
        // With all steps ticked, the slope step starts at 5 + 20 = 25; at place 200 of 400 it
        // reports 25 + 55 * 0.5 = 52.5 percent. The share is guarded against an empty store.
        const double share = m_places.real.empty() ? 0.0 : double(place) / double(m_places.real.size());
        return m_filter.Progress((start + weight * share) * m_scale);
    }
    std::int64_t Count() const { return static_cast<std::int64_t>(m_places.real.size()); }
    // Meant for places still unmarked: a second call for the same place would count it twice in
    // m_removed, which also sizes the undo group.
    void Remove(std::int64_t place, std::int64_t mark)
    {
        m_index.SetMark(place, mark);
        ++m_filter.m_removed;
    }

    bool MarkHeights()
    {
        if (m_options.minHeight >= m_options.maxHeight) {
            m_filter.m_feedback.Ask(
                kxsonarfilter::Module(), kHelpId, kxsonarfilter::kWarning, 0,
                kxw::Format(kxsonarfilter::Text(kMinimumNotBelowMaximum), m_options.minHeight, m_options.maxHeight));
            return false;
        }
        for (std::int64_t place = 0; place < Count(); ++place) {
            if (!Step(m_start, kxsonarfilter::kHeightsWeight, place)) return false;
            const auto k = static_cast<std::size_t>(place);
            // A point without a height can't break a height limit; it remains available to the
            // distance and averaging steps.
            if (!m_places.withHeight[k]) continue;
            // A height exactly on a limit stays: with a minimum of -100, -100.0 is kept and
            // -100.001 is marked.
            if (m_places.zs[k] < m_options.minHeight)
                Remove(place, kBelowMinimum);
            else if (m_places.zs[k] > m_options.maxHeight)
                Remove(place, kAboveMaximum);
        }
        m_start += kxsonarfilter::kHeightsWeight;
        return true;
    }

    bool MarkIsolated()
    {
        for (std::int64_t place = 0; place < Count(); ++place) {
            if (!Step(m_start, kxsonarfilter::kDistanceWeight, place)) return false;
            if (m_index.GetMark(place) != 0) continue;
            // A point with no unmarked neighbour left is not isolated. Of two lone points 6000 m
            // apart with a limit of 5000, the first is marked, and the second then finds nobody
            // and stays.
            const KxSonarNeighbours::Found found = m_index.Nearest(place, true, false);
            if (found.place >= 0 && found.distance > m_options.maxDistance) Remove(place, kIsolated);
        }
        m_start += kxsonarfilter::kDistanceWeight;
        return true;
    }

    bool MarkOutliers()
    {
        for (std::int64_t place = 0; place < Count(); ++place) {
            if (!Step(m_start, kxsonarfilter::kSlopeWeight, place)) return false;
            const auto k = static_cast<std::size_t>(place);
            if (m_index.GetMark(place) != 0 || !m_places.withHeight[k]) continue;
            // Both points need a height here, as the test compares their heights. Each place is
            // tested against one neighbour, not against all around it.
            const KxSonarNeighbours::Found next = m_index.Nearest(place, false, true);
            if (next.place < 0) continue;
            const double zi = m_places.zs[k];
            const double zt = m_places.zs[static_cast<std::size_t>(next.place)];
            const double jump = std::fabs(zt - zi);
            // Either limit is enough. With 500 percent and 10 m, a distance of 0.5 m allows a jump
            // of 2.5 m, so 3 m is an outlier; at 4 m the slope would allow 20 m and the 10 m limit
            // decides. At distance 0 any difference in height counts.
            if (!(jump > m_options.maxHeightDifference || jump > next.distance * m_options.maxSlope / 100.0)) continue;
            double di = 0.0, hi = 0.0, dt = 0.0, ht = 0.0;
            // Neither point is marked yet, so each can count among the other's neighbours.
            kxsonarfilter::Roughness(m_index, m_places, place, zi, di, hi);
            kxsonarfilter::Roughness(m_index, m_places, next.place, zt, dt, ht);
            // Compares the roughness hi / di with ht / dt, multiplied crosswise so that a distance
            // sum of 0 does no harm. With hi 12, di 8, ht 6 and dt 10 it is 120 > 48, and the
            // place itself goes. On a tie, also when both sides are 0, the neighbour goes.
            Remove(hi * dt > ht * di ? place : next.place, kOutlier);
        }
        m_start += kxsonarfilter::kSlopeWeight;
        return true;
    }

    bool MarkGroups()
    {
        for (std::int64_t place = 0; place < Count(); ++place) {
            if (!Step(m_start, kxsonarfilter::kAveragingWeight, place)) return false;
            if (m_index.GetMark(place) != 0) continue;
            // Collects the members around this place one by one. Marking each found place keeps
            // the next search from returning it, and that is what ends the loop.
            for (;;) {
                const KxSonarNeighbours::Found found = m_index.Nearest(place, false, false);
                // The distance is measured from the starting place, so groups don't chain: with
                // 1.0 m and points at 0, 0.8 and 1.6, the first takes the second but not the
                // third. A distance equal to the limit is outside.
                if (found.place < 0 || !(found.distance < m_options.averagingDistance)) break;
                // The number is drawn only when a first partner is found, so a single point keeps
                // mark 0 and the numbers run from 1 to m_groups without gaps or one-point groups.
                if (m_index.GetMark(place) == 0) m_index.SetMark(place, ++m_filter.m_groups);
                m_index.SetMark(found.place, m_index.GetMark(place));
            }
        }
        // Counted at the end from the marks, which includes the starting place of each group.
        for (std::int64_t place = 0; place < Count(); ++place)
            if (m_index.GetMark(place) > 0) ++m_filter.m_grouped;
        m_start += kxsonarfilter::kAveragingWeight;
        return true;
    }

    KxSonarFilter& m_filter;
    const Options& m_options;
    KxPointArray& m_store;
    // Must stay declared before m_index, whose constructor takes these vectors.
    kxsonarfilter::Places m_places;
    KxSonarNeighbours m_index;
    double m_scale = 0.0;
    // Sum of the weights of the finished steps, before scaling. A step adds its own weight only on
    // success.
    double m_start = 0.0;
};

// Project and feedback are held by reference and must outlive the filter. Whatever the slot holds
// is overwritten by MarkPoints.
KxSonarFilter::KxSonarFilter(KxProject& project, int slot, KxFeedback& feedback)
    : m_project(project), m_slot(slot), m_feedback(feedback)
{}

bool KxSonarFilter::AnyFilter() const
{
    return m_options.minimum || m_options.maximum || m_options.distance || m_options.slope || m_options.averaging;
}

// A part number beyond the last "|" gives an empty string.
QString KxSonarFilter::TextPart(unsigned id, int part)
{
    return kxsonarfilter::Text(id).split(u'|').value(part);
}

// The cast to signed restores the negative marks. Without a point store the answer is 0, the same
// as for an unmarked point.
std::int64_t KxSonarFilter::GetMark(std::int64_t index) const
{
    const KxPointArray* store = m_project.GetPointArray();
    return store ? static_cast<std::int64_t>(store->GetUserData(index, m_slot)) : 0;
}

// Passes on only changes of the whole percent, which keeps calls per point cheap. A stop is
// therefore noticed at the next new percent, and each pass resets m_lastPercent to -1 so that its
// first call gets through.
bool KxSonarFilter::Progress(double percent)
{
    const int whole = static_cast<int>(percent);
    if (whole == m_lastPercent) return true;
    m_lastPercent = whole;
    return m_feedback.Progress(percent);
}

// ---- Marking --------------------------------------------------------------------------------------------------

int KxSonarFilter::MarkPoints()
{
    m_removed = m_grouped = m_groups = 0;
    m_lastPercent = -1;
    KxPointArray* store = m_project.GetPointArray();
    if (!store || store->GetCount() <= 0 || !AnyFilter()) return 0;
    // Needed before the marking, because Write skips the places with mark 0 and old marks would
    // survive there.
    store->SetUserSlot(0, m_slot);
    Marking marking(*this, *store);
    const int done = marking.Run();
    // Written even after a stop, so the slot may hold marks of an incomplete pass while the result
    // is 0; the next call clears them.
    marking.Write(m_slot);
    if (!done) return 0;
    if (m_removed + m_grouped > 0) return 1;
    m_feedback.Ask(kxsonarfilter::Module(), 0, kxsonarfilter::kNothingDonePicture, 0, kxsonarfilter::kNothingDoneText);
    return 0;
}

// Real indices sorted by name, empty without a store. The listing takes its row order from it, and
// CollectGroups the order of members.
std::vector<std::int64_t> KxSonarFilter::NameOrder() const
{
    KxPointArray* store = m_project.GetPointArray();
    std::vector<std::int64_t> names;
    if (!store) return names;
    names.reserve(static_cast<std::size_t>(store->GetCount()));
    for (std::int64_t position = 0; position < store->GetCount(); ++position)
        names.push_back(store->GetRealIndex(static_cast<std::uint64_t>(position), 0));
    return names;
}

std::vector<KxSonarFilter::Group> KxSonarFilter::CollectGroups() const
{
    // Starts at 0, so negative marks never count and a slot without groups gives an empty vector.
    std::int64_t largest = 0;
    const std::vector<std::int64_t> names = NameOrder();
    for (const std::int64_t index : names)
        largest = std::max(largest, GetMark(index));
    std::vector<Group> groups(static_cast<std::size_t>(largest));
    for (const std::int64_t index : names) {
        const std::int64_t mark = GetMark(index);
        // Group n goes to element n - 1. Marks 0, 2, 1, 2 in name order give a first group with
        // the third point and a second group with the second and fourth.
        if (mark > 0) groups[static_cast<std::size_t>(mark - 1)].members.push_back(index);
    }
    return groups;
}

// ---- Listing --------------------------------------------------------------------------------------------------

int KxSonarFilter::ListResults(KxReports* reports)
{
    KxPointArray* store = m_project.GetPointArray();
    // An unticked list counts as success, so a caller that chains the passes with && goes on to
    // ChangePoints. A missing reports object with the list ticked gives 0.
    if (!m_options.list || !store || store->GetCount() <= 0) return 1;
    if (!reports) return 0;
    if (reports->LoadTemplate(QStringLiteral("Sonar.FilterPoints1"), 1) == 1) reports->OutputList(1);
    ListOptions(*reports);
    if (m_removed + m_grouped > 0) {
        // Restarts the progress for this pass; otherwise a last value of 0 would swallow the call
        // below.
        m_lastPercent = -1;
        if (!Progress(0.0)) return 0;
        if (reports->LoadTemplate(QStringLiteral("Sonar.FilterPoints7"), 1) == 1) reports->OutputList(1);
    }
    const std::vector<std::int64_t> names = NameOrder();
    if (m_removed > 0 && !ListRemoved(*reports, names)) return 0;
    if (m_groups > 0 && !ListGroups(*reports, CollectGroups())) return 0;
    return 1;
}

int KxSonarFilter::ListOptions(KxReports& reports)
{
    // Loads a template with a single value, fills it and puts it out. A template that doesn't load
    // is left out without an error.
    const auto one = [&reports](const char* name, const char* field, double value) {
        if (reports.LoadTemplate(QString::fromLatin1(name), 1) != 1) return;
        reports.SetListValue(QString::fromLatin1(field), value);
        reports.OutputList(1);
    };
    if (m_options.distance) one("Sonar.FilterPoints2", "AMAX", m_options.maxDistance);
    if (m_options.averaging) one("Sonar.FilterPoints3", "AMIN", m_options.averagingDistance);
    if (m_options.minimum) one("Sonar.FilterPoints4", "HMIN", m_options.minHeight);
    if (m_options.maximum) one("Sonar.FilterPoints5", "HMAX", m_options.maxHeight);
    if (m_options.slope && reports.LoadTemplate(QStringLiteral("Sonar.FilterPoints6"), 1) == 1) {
        reports.SetListValue(QStringLiteral("SMAX"), m_options.maxSlope);
        reports.SetListValue(QStringLiteral("DIFF"), m_options.maxHeightDifference);
        reports.OutputList(1);
    }
    return 1;
}

int KxSonarFilter::ListRemoved(KxReports& reports, const std::vector<std::int64_t>& names)
{
    // One template takes the rows of all removed points and is put out once after the loop. If it
    // doesn't load, the list is skipped and the pass still counts as successful.
    if (reports.LoadTemplate(QStringLiteral("Sonar.FilterPoints8"), 1) != 1) return 1;
    const KxPointArray& store = *m_project.GetPointArray();
    for (std::size_t k = 0; k < names.size(); ++k) {
        // The removed points take the first 10 percent of the pass; ListGroups continues from
        // there.
        if (!Progress(10.0 * double(k) / double(names.size()))) return 0;
        const std::int64_t mark = GetMark(names[k]);
        if (mark >= 0) continue;
        double x = 0.0, y = 0.0, z = 0.0;
        const std::uint32_t validity = store.GetPoint(names[k], &x, &y, &z);
        reports.SetListValue(QStringLiteral("$NAME"), store.GetName(names[k]).trimmed());
        reports.SetListValue(QStringLiteral("EAST"), x);
        reports.SetListValue(QStringLiteral("NORTH"), y);
        reports.SetListValue(QStringLiteral("HEIGHT"),
                             validity & KxPointArray::kHeight ? QString::asprintf("%.5f", z) : QString());
        // Turns the mark into a part number: -1 becomes part 0 and -4 part 3, "Umgebung". The
        // order of the parts must follow the Mark values.
        reports.SetListValue(QStringLiteral("$REMARK"), TextPart(kRemarks, static_cast<int>(-mark - 1)));
    }
    reports.OutputList(1);
    return 1;
}

int KxSonarFilter::ListGroups(KxReports& reports, const std::vector<Group>& groups)
{
    // Works in two rounds per group, since the deviations written in the second need the means
    // from the first.
    if (reports.LoadTemplate(QStringLiteral("Sonar.FilterPoints9"), 1) != 1) return 1;
    const KxPointArray& store = *m_project.GetPointArray();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (!Progress(10.0 + 90.0 * double(g + 1) / double(groups.size()))) return 0;
        const std::vector<std::int64_t>& members = groups[g].members;
        double sumX = 0.0, sumY = 0.0, sumZ = 0.0;
        std::int64_t placed = 0, high = 0;
        for (const std::int64_t index : members) {
            double x = 0.0, y = 0.0, z = 0.0;
            const std::uint32_t validity = store.GetPoint(index, &x, &y, &z);
            // Position and height are counted apart. Of three members with one lacking its height,
            // the plane mean divides by 3 and the height mean by 2.
            if (validity & KxPointArray::kPosition) {
                sumX += x;
                sumY += y;
                ++placed;
            }
            if (validity & KxPointArray::kHeight) {
                sumZ += z;
                ++high;
            }
        }
        const double meanX = kxsonarfilter::Mean(sumX, placed);
        const double meanY = kxsonarfilter::Mean(sumY, placed);
        const double meanZ = kxsonarfilter::Mean(sumZ, high);
        double planeSquares = 0.0, heightSquares = 0.0;
        for (const std::int64_t index : members) {
            double x = 0.0, y = 0.0, z = 0.0;
            const std::uint32_t validity = store.GetPoint(index, &x, &y, &z);
            const bool position = (validity & KxPointArray::kPosition) != 0;
            const bool height = (validity & KxPointArray::kHeight) != 0;
            // Deviations are mean minus point, so a point east of the mean shows a negative EDIFF.
            const double dx = meanX - x;
            const double dy = meanY - y;
            const double dp = std::sqrt(dx * dx + dy * dy);
            const double dz = meanZ - z;
            if (position) planeSquares += dp * dp;
            if (height) heightSquares += dz * dz;
            reports.SetListValue(QStringLiteral("$NAME"), store.GetName(index).trimmed());
            reports.SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(x, validity, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("NORTH"), KxPointArray::FormatY(y, validity, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("HEIGHT"), KxPointArray::FormatZ(z, validity, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("EDIFF"), position ? QString::asprintf("%.4f", dx) : QString());
            reports.SetListValue(QStringLiteral("NDIFF"), position ? QString::asprintf("%.4f", dy) : QString());
            reports.SetListValue(QStringLiteral("PDIFF"), position ? QString::asprintf("%.4f", dp) : QString());
            reports.SetListValue(QStringLiteral("HDIFF"), height ? QString::asprintf("%.4f", dz) : QString());
        }
        // Relies on the group having members; the gapless numbering in MarkGroups provides that.
        // It is the same point that ReplaceGroups keeps.
        reports.SetListValue(QStringLiteral("$NAMEM"), store.GetName(members.front()).trimmed());
        reports.SetListValue(QStringLiteral("EASTM"), placed ? QString::asprintf("%.4f", meanX) : QString());
        reports.SetListValue(QStringLiteral("NORTHM"), placed ? QString::asprintf("%.4f", meanY) : QString());
        reports.SetListValue(QStringLiteral("HEIGHTM"), high ? QString::asprintf("%.4f", meanZ) : QString());
        reports.SetListValue(QStringLiteral("PSIGMA"), kxsonarfilter::Sigma(planeSquares, placed));
        reports.SetListValue(QStringLiteral("HSIGMA"), kxsonarfilter::Sigma(heightSquares, high));
        reports.SetListValue(QStringLiteral("$REMARK"),
                             kxsonarfilter::Text(kGroupRemark).replace(QStringLiteral("%Id"), QString::number(placed)));
        reports.OutputList(1);
        // Each group is a list of its own, so the template is loaded afresh for the next one, but
        // not after the last.
        if (g + 1 < groups.size()) reports.LoadTemplate(QStringLiteral("Sonar.FilterPoints9"), 1);
    }
    return 1;
}

// ---- Changing -------------------------------------------------------------------------------------------------

int KxSonarFilter::ChangePoints()
{
    m_lastPercent = -1;
    if (!Progress(0.0)) return 0;
    // Without an undo memory the change runs without a group, and nothing can be rolled back.
    const bool undo = m_project.GetUndoMemory() != nullptr;
    if (undo && !m_project.StartUndoGroup(m_removed + m_grouped, 0)) return 0;
    // Groups come first: ReplaceGroups turns the surplus members into marked points, which
    // DeleteMarked then removes together with the filtered ones.
    if (!ReplaceGroups(CollectGroups()) || !DeleteMarked()) return AbandonChange();
    if (undo) m_project.CloseUndoGroup();
    return 1;
}

int KxSonarFilter::AbandonChange()
{
    if (KxUndoMemory* memory = m_project.GetUndoMemory()) {
        // The group is closed before Undo so that the whole pass is taken back as one unit.
        m_project.CloseUndoGroup();
        memory->Undo();
    }
    return 0;
}

int KxSonarFilter::ReplaceGroups(const std::vector<Group>& groups)
{
    KxPointArray& store = *m_project.GetPointArray();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::vector<std::int64_t>& members = groups[g].members;
        if (members.empty()) continue;
        double sumX = 0.0, sumY = 0.0, sumZ = 0.0;
        std::int64_t placed = 0, high = 0;
        for (std::size_t k = 0; k < members.size(); ++k) {
            double x = 0.0, y = 0.0, z = 0.0;
            const std::uint32_t validity = store.GetPoint(members[k], &x, &y, &z);
            if (validity & KxPointArray::kPosition) {
                sumX += x;
                sumY += y;
                ++placed;
            }
            if (validity & KxPointArray::kHeight) {
                sumZ += z;
                ++high;
            }
            // Every member but the first gets a negative mark and so falls to DeleteMarked; its
            // coordinates are already in the sums.
            if (k > 0) store.SetUserData(members[k], static_cast<std::uint64_t>(kOutlier), m_slot);
        }
        const std::int64_t kept = members.front();
        // Keeps the other validity bits of the surviving point and sets position and height anew:
        // the height bit is set if at least one member had a height, even when the kept point had
        // none.
        const std::uint32_t others = store.GetValidity(kept) & ~(KxPointArray::kPosition | KxPointArray::kHeight);
        const std::uint32_t validity =
            others | (placed ? KxPointArray::kPosition : 0u) | (high ? KxPointArray::kHeight : 0u);
        const KxPoint3D mean(kxsonarfilter::Mean(sumX, placed), kxsonarfilter::Mean(sumY, placed),
                             kxsonarfilter::Mean(sumZ, high));
        if (!m_project.SetTaskPointCoordinates(kept, mean, validity, m_feedback)) return 0;
        // The survivor is an ordinary point again and carries no group number.
        store.SetUserData(kept, 0, m_slot);
        if (!Progress(80.0 * double(g + 1) / double(groups.size()))) return 0;
    }
    return 1;
}

int KxSonarFilter::DeleteMarked()
{
    KxPointArray& store = *m_project.GetPointArray();
    const std::int64_t count = m_project.GetPointCount();
    // Collected in full before anything is deleted, since the slot is cleared in between and
    // deleting shifts indices.
    std::vector<std::int64_t> marked;
    for (std::int64_t index = 0; index < count; ++index) {
        if (!Progress(80.0 + 10.0 * double(index) / double(count))) return 0;
        // Clears the selection of every point, including those that stay.
        if (m_project.IsSelPoint(index)) m_project.SetPointSel(index, 0);
        // Without the cast to signed the value could never be below 0 and nothing would be
        // deleted.
        if (static_cast<std::int64_t>(store.GetUserData(index, m_slot)) < 0) marked.push_back(index);
    }
    store.SetUserSlot(0, m_slot);
    // From the last index down, so that the indices still to delete stay where they are.
    for (std::size_t k = marked.size(); k-- > 0;) {
        if (!Progress(90.0 + 10.0 * double(marked.size() - k) / double(marked.size()))) return 0;
        if (!m_project.DeleteTaskPoint(marked[k], m_feedback)) return 0;
    }
    return 1;
}
