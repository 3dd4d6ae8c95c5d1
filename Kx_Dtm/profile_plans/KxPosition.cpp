// KxPosition: a quantity position - its intervals and sides, equality, calculation limits and station list.

#include "profile_plans/KxPosition.h"

#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "axis/KxAxisTexts.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxposition
{
/// A station lies in an interval when it is within this of its ends.
constexpr double kIntervalTolerance = 1e-4;
/// Positions are equal when their stations, extension values and limits differ by less than these.
constexpr double kEqualStation = 1e-4;
constexpr double kEqualExtension = 5e-4;
constexpr double kEqualLimit = 1e-5;
/// A single limit is refused on a station of the list within this; a range end within kRangeOnStation.
constexpr double kLimitOnStation = 1e-5;
// Also the gap that MergeRanges still bridges between two ranges, and the margin by which
// DeselectLimitedStations widens a range.
constexpr double kRangeOnStation = 1e-4;
/// A single limit within this of another is the same limit.
constexpr double kSameLimit = 0.001;
/// Two cross sections closer than this are one station.
constexpr double kSameStation = 5e-5;
/// The pictures of the messages.
constexpr unsigned kWarningPicture = 1105;
constexpr unsigned kNotePicture = 1050;

// This text is more than display: BuildStationList and KeepSelection use it as the key of a
// station's kept selection. Stations whose texts come out the same share one entry, so a coarser
// format would mix up their selections.
QString StationText(double station)
{
    return KxAxisTexts::FormatStation(station, 3, 0);
}

/// The built-in pattern of the pattern table that a position hatches with when none is named; the files leave
/// the name empty for it, and the position keeps and writes it by name.
QString StandardPattern()
{
    return QStringLiteral("STANDARD");
}
} // namespace kxposition

KXW_REGISTER_RESOURCES(KxPosition)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxPosition::kUndefinedHorizonText, QStringLiteral("Der Horizont %s in Position %s ist nicht definiert."));
    r.AddString(module, KxPosition::kNoUpperLowerText,
                QStringLiteral("In Position %s fehlt der obere bzw. untere Horizont."));
    // The placeholders are filled in order: RefuseLimit and AddLimitRange pass the position name
    // first, then the station text.
    r.AddString(module, KxPosition::kLimitExistsText,
                QStringLiteral("Position %s: An Station %s konnte keine Berechnungsgrenze bzw. kein Nullprofil "
                               "eingefügt werden, da diese Station schon existiert."));
    r.AddString(module, KxPosition::kStationsNotAddedText,
                QStringLiteral("Folgende Stationen konnten zur Position '%s' nicht hinzugefügt werden:\n\n%s"));
    // The place between the bars is the kind number: 0 blank, 1 "x" (user limit), 2 "0" (zero
    // profile), 3 "A" (area limit). Reordering the parts would change what GetLimitKindText and
    // GetLimitKindFromText return; GetStationMarkText borrows parts 0 and 1.
    r.AddString(module, KxPosition::kKindTexts, QStringLiteral(" |x|0|A"));
    r.AddString(module, KxPosition::kDeselectedText,
                QStringLiteral("Folgende Stationen fallen in den Bereich der Berechnungsgrenzen und wurden "
                               "abgewählt:\n\n"));
    r.AddString(module, KxPosition::kStationsNotAddedBox,
                QStringLiteral("Folgende Stationen konnten zur Position '%s' nicht hinzugefügt werden:\n\n%s"
                               "|&Weiter|&Zeigen"));
    r.AddString(module, KxPosition::kLevelText,
                QStringLiteral("Position %s: Im Stationsbereich %.3f - %.3f wird für die obere bzw. untere "
                               "Begrenzung ein horizontales Niveau verwendet. Dies wird momentan von ORTELA nicht "
                               "unterstützt und konnte somit nicht eingelesen werden."));
    r.AddString(module, KxPosition::kUpperOffsetText,
                QStringLiteral("Position %s: Im Stationsbereich %.3f - %.3f wird für die obere bzw. untere "
                               "Begrenzung ein Horizont mit Höhenversatz verwendet. Dies wird momentan von ORTELA "
                               "nicht unterstützt und der Höhenversatz wurde ignoriert."));
    r.AddString(module, KxPosition::kVerticalLineText,
                QStringLiteral("Position %s: Im Stationsbereich %.3f - %.3f wird für die linke bzw. rechte "
                               "Begrenzung eine vertikale Begrenzungslinie verwendet. Dies wird momentan von ORTELA "
                               "nicht unterstützt und konnte somit nicht eingelesen werden."));
    r.AddString(module, KxPosition::kSideOffsetText,
                QStringLiteral("Position %s: Im Stationsbereich %.3f - %.3f wird für die linke bzw. rechte "
                               "Begrenzung ein Horizont mit Höhenversatz verwendet. Dies wird momentan von ORTELA "
                               "nicht unterstützt und der Höhenversatz wurde ignoriert."));
}

const QString& KxPosition::Module()
{
    static const QString module = QStringLiteral("ProfVol");
    return module;
}

const QString& KxPosition::AutoVerticalText()
{
    static const QString text = QStringLiteral("AUTOVERTICAL");
    return text;
}

KxPosition::KxPosition(const KxVolHorizons& horizons, KxProfiles* profiles, const QString& axisName,
                       KxFeedback& feedback, KxReports* errors)
    : m_horizons(horizons), m_profiles(profiles), m_axisName(axisName), m_feedback(feedback), m_errors(errors),
      m_pattern(kxposition::StandardPattern())
{
}

KxPosition::~KxPosition() = default;

int KxPosition::SetName(const QString& name)
{
    if (name == m_name) return 0;
    m_name = name;
    return 1;
}

// ---- Intervals -------------------------------------------------------------------------------------------------

int KxPosition::IsInInterval(std::int64_t index, double station) const
{
    using kxposition::kIntervalTolerance;
    // The index is not checked here; it must be below GetIntervalCount().
    const Interval& interval = GetInterval(index);
    // The tolerance widens the interval outwards at both ends. For 100 to 200 a station at
    // 99.99995 is inside (0.00005 off) and one at 99.9998 is outside. A station on the common end
    // of two adjoining intervals therefore lies in both.
    const bool afterBegin = station > interval.begin || std::fabs(station - interval.begin) < kIntervalTolerance;
    const bool beforeEnd = station < interval.end || std::fabs(station - interval.end) < kIntervalTolerance;
    return afterBegin && beforeEnd ? 1 : 0;
}

// Besides searching, this sets the sides that GetBoundary reads afterwards, so it comes first for
// each new station. When no interval holds the station, the sides of the last hit stay current;
// test for -1 before using them.
std::int64_t KxPosition::FindInterval(double station)
{
    for (std::int64_t i = 0; i < GetIntervalCount(); ++i) {
        // The first hit ends the search, so the order of the intervals decides at a common end:
        // with 0 to 100 and 100 to 200, station 100 takes the sides of the first.
        if (!IsInInterval(i, station)) continue;
        m_current = GetInterval(i).horizons;
        m_currentExtensions = GetInterval(i).extensions;
        return i;
    }
    return -1;
}

// Reads what the last successful FindInterval left behind; before that the member defaults apply
// (upper entry 0, lower entry 1, right and left unbounded). The side is used as an array index
// without a check.
int KxPosition::GetBoundary(int side, double& extension) const
{
    extension = m_currentExtensions[static_cast<std::size_t>(side)];
    return m_current[static_cast<std::size_t>(side)];
}

// Signs are dropped because a negative value only selects another direction of extension: -5
// counts as 5. Unbounded sides count too, so an interval left at its defaults (1, -2, 1, -2)
// yields 2.
double KxPosition::GetMaxExtension() const
{
    double largest = 0.0;
    for (const Interval& interval : m_intervals)
        for (double value : interval.extensions)
            largest = std::max(largest, std::fabs(value));
    return largest;
}

// Appends to the vector without clearing it, so the returned size includes whatever the caller
// already had in it. A horizon used by several sides or intervals appears once for each use.
std::int64_t KxPosition::GetHorizonNumbers(std::vector<unsigned>& numbers) const
{
    const auto code = [this](int index) { return static_cast<unsigned>(m_horizons[static_cast<std::size_t>(index)].code); };
    // Rejects the negative markers for automatic vertical and unbounded as well as indices past
    // the entries; it has to be asked before code(), which indexes unchecked.
    const auto inRange = [this](int index) { return index >= 0 && index < static_cast<int>(m_horizons.size()); };
    for (const Interval& interval : m_intervals) {
        for (int side : {kUpper, kLower, kLeft, kRight}) {
            const int index = interval.horizons[static_cast<std::size_t>(side)];
            if (inRange(index)) numbers.push_back(code(index));
        }
    }
    return static_cast<std::int64_t>(numbers.size());
}

// Intervals are compared pairwise by place, so the same intervals in another order make the
// positions unequal. Axis, hatch style and station selection play no part.
int KxPosition::IsEqual(const KxPosition& other) const
{
    using namespace kxposition;
    if (m_name != other.m_name || m_intervals.size() != other.m_intervals.size()) return 0;
    for (std::size_t i = 0; i < m_intervals.size(); ++i) {
        const Interval& a = m_intervals[i];
        const Interval& b = other.m_intervals[i];
        if (std::fabs(a.begin - b.begin) > kEqualStation || std::fabs(a.end - b.end) > kEqualStation) return 0;
        if (a.horizons != b.horizons) return 0;
        for (std::size_t side = 0; side < kSides; ++side) {
            // An automatic vertical or unbounded side has no horizon line to extend, so a
            // differing extension value there does not make positions unequal. The indices already
            // match at this point, so testing a's is enough.
            if (a.horizons[side] >= 0 && std::fabs(a.extensions[side] - b.extensions[side]) > kEqualExtension)
                return 0;
        }
    }
    if (m_limits.size() != other.m_limits.size()) return 0;
    for (std::size_t i = 0; i < m_limits.size(); ++i) {
        if (std::fabs(m_limits[i].begin - other.m_limits[i].begin) > kEqualLimit) return 0;
    }
    return 1;
}

// ---- Style, projects -------------------------------------------------------------------------------------------

const QString& KxPosition::GetStyle(double& factor, double& angle) const
{
    factor = m_hatchFactor;
    angle = m_hatchAngle;
    return m_pattern;
}

void KxPosition::SetStyle(const QString& pattern, double factor, double angle)
{
    // The same fallback as in the constructor, so that GetStyle returns a pattern name even if
    // none was given.
    m_pattern = pattern.isEmpty() ? kxposition::StandardPattern() : pattern;
    m_hatchFactor = factor;
    m_hatchAngle = angle;
}

std::int64_t KxPosition::SetProjects(std::vector<const KxProject*> projects)
{
    m_projects = std::move(projects);
    return static_cast<std::int64_t>(m_projects.size());
}

// Counts and notes the warning whether or not the position is quiet. The KxQuestion serves only to
// format the message; nothing is asked here.
void KxPosition::WarnWith(unsigned textId, const QList<kxw::FormatArg>& args)
{
    ++m_warnings;
    m_feedback.Note(Module(), KxQuestion{Module(), 0, 0, 0, textId, QString(), args}.Message());
}

// ---- Calculation limits ----------------------------------------------------------------------------------------

double KxPosition::GetLimitStation(std::int64_t index, bool begin) const
{
    return begin ? GetLimit(index).begin : GetLimit(index).end;
}

QString KxPosition::GetLimitKindText(std::int64_t index) const
{
    // value() returns an empty string for a kind beyond the parts instead of failing.
    return kxw::LoadString(kKindTexts).split(u'|').value(static_cast<qsizetype>(GetLimitKind(index)));
}

unsigned KxPosition::GetLimitKindFromText(const QString& text)
{
    const QStringList parts = kxw::LoadString(kKindTexts).split(u'|');
    unsigned kind = 0;
    // The bound keeps the result within the known kinds even if the string had further parts.
    // There is no break, so a later equal part wins.
    for (qsizetype i = 0; i < parts.size() && i <= kAreaLimit; ++i)
        if (parts[i] == text) kind = static_cast<unsigned>(i);
    return kind;
}

bool KxPosition::IsLimitActive(std::int64_t index, bool first) const
{
    return GetLimit(index).active[first ? 0 : 1];
}

void KxPosition::SetLimitActive(std::int64_t index, bool value, bool first)
{
    m_limits[static_cast<std::size_t>(index)].active[first ? 0 : 1] = value;
}

// The comparison is strict, and an empty list gives false: before the list is built, the check of
// AddLimit and AddLimitRange finds no station to object to.
bool KxPosition::OnStationList(double station, double tolerance) const
{
    return std::any_of(m_stations.begin(), m_stations.end(),
                       [&](const Station& s) { return std::fabs(s.station - station) < tolerance; });
}

// The warning is recorded first and in any case; the quiet flag suppresses only the message box.
void KxPosition::RefuseLimit(double station)
{
    const QString text = kxposition::StationText(station);
    Warn(kLimitExistsText, m_name, text);
    if (!m_quiet) m_feedback.Ask(Module(), 0, kxposition::kWarningPicture, 0, kLimitExistsText, m_name, text);
}

// Walks the ascending list to the insertion place and looks for a limit that already covers the
// station on the way. With limits 10, 20 to 30 and 40, station 25 falls into the range and adds
// nothing, while 35 is inserted before 40.
int KxPosition::AddLimit(double station, unsigned kind, bool check)
{
    using namespace kxposition;
    if (check && OnStationList(station, kLimitOnStation)) {
        RefuseLimit(station);
        return 0;
    }
    std::size_t at = m_limits.size();
    for (std::size_t i = 0; i < m_limits.size(); ++i) {
        Limit& limit = m_limits[i];
        // This is how a range is told from a single limit throughout: a single one has begin equal
        // to end.
        const bool range = limit.begin < limit.end;
        if (range && limit.begin <= station && station <= limit.end) {
            if (!check) return 1;
            RefuseLimit(station);
            return 0;
        }
        // Must come before the test for a later begin below. With a limit at 40.0005 and station
        // 40, that test would otherwise stop the loop and insert a near duplicate.
        if (!range && std::fabs(limit.begin - station) < kSameLimit) {
            // A zero profile takes over the kind of the limit found; any other kind leaves it as
            // it was.
            if (kind == kZeroProfile) limit.kind = kZeroProfile;
            if (!check) return 1;
            RefuseLimit(station);
            return 0;
        }
        if (limit.begin > station) {
            at = i;
            break;
        }
    }
    // Both ends get the same station, which marks the limit as single. Inserting at the place
    // found keeps the list ascending, on which the early break above and MergeRanges depend.
    m_limits.insert(m_limits.begin() + static_cast<std::ptrdiff_t>(at), Limit{station, station, kind, {true, true}});
    return 1;
}

// Tries to grow a limit that is already there before inserting a new one. Against 100 to 200: 120
// to 150 is already covered, 50 to 150 moves the begin to 50, 150 to 250 moves the end to 250. 50
// to 250 fits none of these cases; it is inserted in front and MergeRanges swallows the old range.
int KxPosition::AddLimitRange(double begin, double end, bool check)
{
    using namespace kxposition;
    if (check) {
        for (double station : {begin, end}) {
            if (!OnStationList(station, kRangeOnStation)) continue;
            m_feedback.Ask(Module(), 0, kWarningPicture, 0, kLimitExistsText, m_name, StationText(station));
            return 0;
        }
    }
    std::size_t at = m_limits.size();
    for (std::size_t i = 0; i < m_limits.size(); ++i) {
        Limit& limit = m_limits[i];
        const bool range = limit.begin < limit.end;
        if (range && limit.begin <= begin && end <= limit.end) {
            // A user limit outlives ResetStations, which erases zero profiles and area limits.
            limit.kind = kUserLimit;
            return 1;
        }
        if (range && begin < limit.begin && limit.begin < end && end <= limit.end) {
            // Moving the begin back keeps the list ascending: the limits passed so far begin at or
            // before the new begin, otherwise the loop would have ended. Only limits that follow
            // can now overlap, and those are what MergeRanges looks at.
            limit.begin = begin;
            limit.kind = kUserLimit;
            MergeRanges();
            return 1;
        }
        if (range && limit.begin <= begin && begin < limit.end && limit.end < end) {
            limit.end = end;
            limit.kind = kUserLimit;
            MergeRanges();
            return 1;
        }
        // A single limit at the begin turns into the range. It keeps its own begin, which may
        // differ from the given one by less than 1 mm.
        if (!range && std::fabs(limit.begin - begin) < kSameLimit) {
            limit.end = end;
            limit.kind = kUserLimit;
            MergeRanges();
            return 1;
        }
        if (limit.begin > begin) {
            at = i;
            break;
        }
    }
    m_limits.insert(m_limits.begin() + static_cast<std::ptrdiff_t>(at), Limit{begin, end, kUserLimit, {true, true}});
    MergeRanges();
    return 1;
}

// Lets each range absorb the limits that begin inside it or within 1e-4 after its end, single ones
// included. The surviving range keeps its own kind and active flags. Needs the list ascending.
void KxPosition::MergeRanges()
{
    using kxposition::kRangeOnStation;
    for (std::size_t i = 0; i < m_limits.size(); ++i) {
        Limit& range = m_limits[i];
        if (!(range.begin < range.end)) continue;
        std::size_t j = i + 1;
        while (j < m_limits.size()) {
            const Limit& later = m_limits[j];
            // The end is read anew on each pass because it grows: 100 to 200, 150 to 300 and 290
            // to 400 become 100 to 400. The break is right only because the following limits begin
            // no earlier.
            if (later.begin > range.end + kRangeOnStation) break;
            if (later.begin > range.begin) {
                // Has to precede the erase, which invalidates the reference to the later limit.
                // The range itself lies before the erased place, so its reference stays valid.
                range.end = std::max(range.end, later.end);
                m_limits.erase(m_limits.begin() + static_cast<std::ptrdiff_t>(j));
                continue;
            }
            ++j;
        }
    }
}

// The index must be valid; the limits after it move down by one, so a loop that removes several
// should run from the end.
void KxPosition::RemoveLimit(std::int64_t index)
{
    m_limits.erase(m_limits.begin() + static_cast<std::ptrdiff_t>(index));
}

// ---- Station list ----------------------------------------------------------------------------------------------

KxProfile* KxPosition::GetStationProfile(std::int64_t index) const
{
    return index >= 0 && index < GetStationCount() ? GetStation(index).profile : nullptr;
}

QString KxPosition::GetStationMarkText(std::int64_t index) const
{
    // Borrows the parts of the limit kinds: "x" marks a cross section without points, a blank one
    // with points.
    return kxw::LoadString(kKindTexts).split(u'|').value(GetStation(index).empty ? 1 : 0);
}

// Collects the cross sections of all projects sorted by station, drops the stations without area
// and restores the earlier selection. A list that is not dirty is left alone, so changed profiles
// or intervals show only after ResetStations.
void KxPosition::BuildStationList(const std::vector<KxProfiles*>& projects)
{
    if (!m_dirty) return;
    KeepSelection();
    // The cross sections by station: the first project's is the station's; each station's sections of every project.
    std::vector<Station> stations;
    // Runs parallel to the stations: the same index means the same station, so every insertion has
    // to go to the same place in both.
    std::vector<CalcStation> sections;
    for (KxProfiles* profiles : projects) {
        if (!profiles) continue;
        for (std::int64_t i = 0; i < profiles->GetCount(); ++i) {
            KxProfile* profile = profiles->GetProfile(i);
            if (!profile || profile->GetType() != KxProfile::kCrossSection || profile->GetAxisName() != m_axisName)
                continue;
            const double at = profile->GetStation();
            // Searching from one tolerance below also finds a station slightly before this one.
            // With 100 stored and 100.00003 coming in, the search starts at 99.99998, finds 100,
            // and the difference of 0.00003 makes them one station.
            const auto place = std::lower_bound(stations.begin(), stations.end(), at - kxposition::kSameStation,
                                                [](const Station& s, double value) { return s.station < value; });
            // Taken as a number before the insertion, which invalidates the iterator.
            const auto index = place - stations.begin();
            if (place != stations.end() && std::fabs(place->station - at) < kxposition::kSameStation) {
                std::vector<CalcSection>& known = sections[static_cast<std::size_t>(index)].sections;
                // One cross section per project and station: a second one of the same project at
                // the same station is ignored.
                if (std::none_of(known.begin(), known.end(), [&](const CalcSection& s) { return s.profiles == profiles; }))
                    known.push_back({profile, profiles});
                continue;
            }
            stations.insert(place, Station{profile, at, kxposition::StationText(at), profile->GetPointCount() == 0,
                                           true});
            sections.insert(sections.begin() + index, CalcStation{at, at, {{profile, profiles}}});
        }
    }
    // Needs the unfiltered sections, since its answers are matched to the stations by index. It
    // also adds zero profiles and area limits to the limits of the position.
    const std::vector<bool> withArea = FindCalculationLimits(sections);
    std::vector<Station> kept;
    QString notAdded;
    for (std::size_t k = 0; k < stations.size(); ++k) {
        if (!withArea[k]) {
            notAdded += QStringLiteral("    ") + stations[k].text + u'\n';
            continue;
        }
        const auto found = m_keptSelection.find(stations[k].text);
        // A station without a kept entry stays selected, the default it was created with. The
        // lookup has to come before the move below, as it reads the text.
        if (found != m_keptSelection.end()) stations[k].selected = found->second;
        kept.push_back(std::move(stations[k]));
    }
    // Used up by this build; stations dropped for lack of area lose their kept selection with it.
    m_keptSelection.clear();
    m_stations = std::move(kept);
    m_dirty = false;
    if (!notAdded.isEmpty()) ReportNotAdded(notAdded);
}

// Overwrites entries by text and leaves others alone. After ResetStations the list is empty, so
// the second call from BuildStationList does not disturb what the reset stored.
void KxPosition::KeepSelection()
{
    for (const Station& station : m_stations)
        m_keptSelection[station.text] = station.selected;
}

void KxPosition::ResetStations(bool keepQuiet)
{
    m_dirty = true;
    // Must run before the list is cleared, or the user's selection would be lost.
    KeepSelection();
    m_stations.clear();
    // These kinds are derived from the areas, and the next build finds them anew; user limits
    // stay.
    std::erase_if(m_limits, [](const Limit& limit) { return limit.kind == kZeroProfile || limit.kind == kAreaLimit; });
    // Allows the stations without area to be reported again after the next build.
    m_reported = false;
    m_warnings = 0;
    if (!keepQuiet) m_quiet = false;
}

// Only switches stations off; it never selects one again when a range has gone.
void KxPosition::DeselectLimitedStations(bool tell)
{
    using kxposition::kRangeOnStation;
    QString text = kxw::LoadString(kDeselectedText);
    bool any = false;
    for (const Limit& limit : m_limits) {
        // Skips single limits, which have no length, and ranges shorter than the tolerance.
        if (limit.end - limit.begin < kRangeOnStation) continue;
        for (Station& station : m_stations) {
            // The margin works outwards: for a range of 100 to 200, a station at 200.00005 is
            // deselected and one at 200.0002 is kept.
            if (station.station < limit.begin - kRangeOnStation || station.station > limit.end + kRangeOnStation)
                continue;
            station.selected = false;
            text += QString::number(station.station, 'f', 3) + u'\n';
            any = true;
        }
    }
    if (tell && any) m_feedback.Ask(Module(), 0, kxposition::kNotePicture, 0, text);
}
