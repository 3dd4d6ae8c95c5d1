// KxEllPosition: the station list of one Elling position, its zero profiles, its computation and its lists.

#include "profile_plans/KxEllPosition.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile_plans/KxEllingGeometry.h"
#include "profile_plans/KxEllingIntegration.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxellposition
{
/// Pictures of the messages.
constexpr unsigned kWarningPicture = 1085;
constexpr unsigned kMixedPicture = 1090;
/// A zero profile's distance below this is not given; up to twice this it is exactly 0.
constexpr double kNoDistance = 0.0001;
/// The error kinds of the error file.
constexpr int kNote = 1;


/// Part n of the "|"-separated string.
QString StringPart(unsigned id, int part)
{
    // Parts count from 0, so " |x" gives a blank for part 0 and "x" for part 1. A part past the
    // last bar comes back empty, so a changed string must keep its number and order of parts.
    return kxw::LoadString(id).section(u'|', part, part);
}

/// Whether a point this far from the one before lies nearer than kLineDuplicate. Differences clearly above it
/// need no distance: the distance is at least the larger of them.
inline bool IsNear(double dx, double dy)
{
    // The quick test uses 0.0011 rather than 0.001, so that rounding near the limit is left to the
    // exact distance. Small differences alone do not make a point near: with dx = dy = 0.0009
    // neither exceeds 0.0011, yet the distance is about 0.00127 and the point is kept.
    constexpr double kClearlyApart = 1.1 * KxEllPosition::kLineDuplicate;
    if (std::fabs(dx) > kClearlyApart || std::fabs(dy) > kClearlyApart) return false;
    return std::hypot(dx, dy) < KxEllPosition::kLineDuplicate;
}

/// Asks the memory for the bytes at once.
void Prefetch(const void* data, std::size_t size)
{
    // One request per 64 bytes of the block. A prefetch is only a hint that changes no data, so a
    // miss costs time, never a wrong result; with size 0 the loop does not run.
    constexpr std::size_t kCacheLine = 64;
    const char* first = static_cast<const char*>(data);
    for (std::size_t offset = 0; offset < size; offset += kCacheLine) __builtin_prefetch(first + offset);
}

bool IsZeroName(const QString& name)
{
    // Zero names are padded with blanks on the left (see ZeroName), hence the trim before the
    // comparison.
    return name.trimmed() == QStringLiteral("ZERO");
}
} // namespace kxellposition

// The placeholders must keep the order and type in which the callers pass their values, and the
// bars the parts that StringPart picks by index. %Id belongs to a 64-bit integer, which is why the
// line numbers are widened before they are written.
KXW_REGISTER_RESOURCES(KxEllPosition)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxEllPosition::kZeroMarkText, QStringLiteral(" |x"));
    r.AddString(module, KxEllPosition::kOutsideText,
                QStringLiteral("Achse %s: Station %.3f liegt außerhalb des Definitionsbereiches so dass keine "
                               "Volumenkorrektur berechnet werden kann."));
    r.AddString(module, KxEllingIntegration::kOutsideText,
                QStringLiteral("Achse %s: Station %.3f liegt außerhalb des Definitionsbereiches so dass keine "
                               "Volumenkorrektur berechnet werden kann."));
    r.AddString(module, KxEllPosition::kWarningsText,
                QStringLiteral("Bei der Volumenberechnung von Position %s %s wurden %Id Warnungen "
                               "ausgegeben.|&Weiter|&Zeigen"));
    r.AddString(module, KxEllPosition::kRadiusText,
                QStringLiteral("Bei Station %.3f beträgt der Achsradius nur %.3f m. Die Fläche liegt ausßerhalb "
                               "des erlaubten Bereiches."));
    r.AddString(module, KxEllPosition::kExistsText,
                QStringLiteral("An Station %s konnte kein Nullprofil eingefügt werden, da diese Station schon "
                               "existiert."));
    // Part 0 is the message box text; parts 1 and 2 are the error lines. A volume names its open
    // lines with part 1, a surface its closed lines with part 2.
    r.AddString(module, KxEllPosition::kMixedText,
                QStringLiteral("Für die Position %s wurden in Station %s sowohl geschlossene als auch offene "
                               "Linienzüge gefunden.|Position %s: In Station %s ist Linienzug %Id offen."
                               "|Position %s: In Station %s ist Linienzug %Id geschlossen."));
    // The part index is the kind itself: 0 asks for closed lines, 1 for open ones. Both parts end
    // with a blank line because UpdateStations appends the station texts below them.
    r.AddString(module, KxEllPosition::kNotAddedText,
                QStringLiteral("Folgende Stationen konnten nicht zur Position %s hinzugefügt werden, da keine "
                               "geschlossenen Ellinglinien gefunden wurden:\n\n|Folgende Stationen konnten nicht "
                               "zur Position %s hinzugefügt werden, da keine offenen Ellinglinien gefunden "
                               "wurden:\n\n"));
    r.AddString(module, KxEllPosition::kDeselectedText,
                QStringLiteral("Folgende Stationen fallen in den Bereich der Berechnungsgrenzen und wurden "
                               "abgewählt:\n\n"));
    r.AddString(module, KxEllPosition::kNoPlanText,
                QStringLiteral("Position %s: Für Station %s wurde kein Querprofilplan gezeichnet. Die Station "
                               "wurde aus ihrem Profil berechnet, steht aber in keiner Positionsliste."));
}

const QString& KxEllPosition::Module()
{
    static const QString module = QStringLiteral("ProfEll");
    return module;
}

const QString& KxEllPosition::ZeroName()
{
    static const QString name = QStringLiteral("ZERO").rightJustified(KxProfile::kNameLength);
    return name;
}

// The profiles, project and object type are kept as plain pointers and the feedback as a
// reference, so they must outlive the position. Without profiles the project stays null and its
// name empty. No profile is read here: the list starts dirty and is built by the first call that
// needs it.
KxEllPosition::KxEllPosition(KxProfiles* profiles, const QString& axisName, const QString& axisDescription,
                             int position, int kind, KxFeedback& feedback, KxObjectTypes* types)
    : m_profiles(profiles), m_axisName(axisName), m_axisDescription(axisDescription), m_position(position),
      m_kind(kind), m_feedback(feedback)
{
    m_project = profiles ? profiles->GetCoorBase() : nullptr;
    if (m_project) m_projectName = m_project->GetName(0);
    if (types) m_objectType = types->GetObjectType(KxObjectTypes::GetEllingCode(position), 0, 1);
}

KxEllPosition::~KxEllPosition() = default;

QString KxEllPosition::GetCode() const
{
    return KxObjectTypes::GetEllingCode(m_position);
}

QString KxEllPosition::GetName() const
{
    // Without an object type the description is empty as well, so both cases end at the code and
    // messages have a name as long as the code has one.
    const QString description = m_objectType ? m_objectType->GetDescription() : QString();
    return description.isEmpty() ? GetCode() : description;
}

// ---- The station list ------------------------------------------------------------------------------------------

std::vector<KxEllingGeometry::Line> KxEllPosition::ReadLines(KxProfile& profile, int position, std::vector<int>* numbers)
{
    std::vector<KxEllingGeometry::Line> lines;
    PrefetchPoints(profile);
    ReadLines(profile, position, numbers, lines);
    return lines;
}

// The result is parallel by index: lines[k] belongs to (*numbers)[k]. Lines are overwritten in
// place, but numbers are only appended, so a caller that reuses its number vector must clear it
// first.
void KxEllPosition::ReadLines(KxProfile& profile, int position, std::vector<int>* numbers,
                              std::vector<KxEllingGeometry::Line>& lines)
{
    // One walk in Elling order, where the points of a line stand together: every line number of the position
    // gives a line, which takes its complete points, a point nearer than 1 mm to the one taken before left out.
    // The lines given keep their room for the next profile.
    const std::int64_t count = profile.GetPointCount();
    // codes and order are both indexed by place in Elling order: codes[place] holds position and
    // line number, order[place] the index of that point in the profile's storage.
    const std::pair<int, int>* codes = nullptr;
    const std::int64_t* order = profile.GetEllingOrder(&codes);
    std::vector<std::int64_t> slowOrder;
    std::vector<std::pair<int, int>> slowCodes;
    if (!order && count > 0) {
        // Without room for the profile's own order: asked place by place.
        for (std::int64_t place = 0; place < count; ++place) {
            int number = 0;
            const int at = profile.GetEllingPosAt(place, &number);
            slowCodes.emplace_back(at, number);
            slowOrder.push_back(profile.GetEllingIndex(place));
        }
        // The pointers are taken only after the loop, since push_back may move the vectors'
        // contents while they grow.
        order = slowOrder.data();
        codes = slowCodes.data();
    }
    // Points lie one after the other in memory, so the address of the first serves for all; an
    // empty profile has no first point to ask for.
    const PTPROF* points = count > 0 ? &profile.GetPoint(0) : nullptr;
    const bool cross = profile.GetType() == KxProfile::kCrossSection;
    // Counts the lines filled in this call; entries from this index on are left over from an
    // earlier profile until the resize at the end.
    std::size_t used = 0;
    int last = 0;
    KxEllingGeometry::Line* line = nullptr;
    for (std::int64_t place = 0; place < count; ++place) {
        const auto [at, number] = codes[place];
        if (at != position) continue;
        // The null test starts the first line even if its number equals the initial value of last;
        // after that a change of number starts the next one.
        if (!line || number != last) {
            // The pointer is taken after a possible emplace_back, because growing the vector moves
            // its elements and would leave an earlier pointer dangling.
            if (used == lines.size()) lines.emplace_back();
            line = &lines[used++];
            // clear keeps the allocated memory, which is what makes reusing the lines worthwhile.
            line->xs.clear();
            line->ys.clear();
            if (numbers) numbers->push_back(number);
            last = number;
        }
        const PTPROF& point = points[order[place]];
        // This test comes after the line was opened, so a line without complete points still
        // appears, empty, and keeps its number.
        if (point.flags != 7) continue;
        const double x = cross ? point.offset : point.station;
        // The comparison is with the last point kept, not the last one read, so small steps add
        // up: of x = 0, 0.0006 and 0.0012 at one height the second is dropped and the third kept,
        // as it lies 0.0012 from the first.
        if (!line->xs.empty() && kxellposition::IsNear(x - line->xs.back(), point.elevation - line->ys.back()))
            continue;
        line->xs.push_back(x);
        line->ys.push_back(point.elevation);
    }
    lines.resize(used);
}

void KxEllPosition::PrefetchPoints(const KxProfile& profile)
{
    const std::int64_t count = profile.GetPointCount();
    if (count > 0) kxellposition::Prefetch(&profile.GetPoint(0), static_cast<std::size_t>(count) * sizeof(PTPROF));
}

void KxEllPosition::PrefetchStation(const Station& station)
{
    // A differing change count means that CurrentLines will read the points again, so these are
    // fetched instead of the stored lines. The station itself is not refreshed here.
    if (station.linesOf != station.profile->GetChangeCount()) {
        PrefetchPoints(*station.profile);
        return;
    }
    for (const KxEllingGeometry::Line& line : station.lines) {
        kxellposition::Prefetch(line.xs.data(), line.xs.size() * sizeof(double));
        kxellposition::Prefetch(line.ys.data(), line.ys.size() * sizeof(double));
    }
}

const KxEllPosition::Station& KxEllPosition::CurrentLines(std::size_t i)
{
    // The reference points into the station list and holds until the list is next rebuilt. A zero
    // profile gets its lines here for the first time, since BuildStation stores it without reading
    // them.
    Station& station = m_stations[i];
    const std::uint64_t now = station.profile->GetChangeCount();
    if (station.linesOf != now) ReadStationLines(station);
    return station;
}

void KxEllPosition::ReadStationLines(Station& station) const
{
    station.linesOf = station.profile->GetChangeCount();
    // ReadLines appends to the numbers, so old ones must go first; the lines are overwritten by it
    // and need no clearing.
    station.numbers.clear();
    PrefetchPoints(*station.profile);
    ReadLines(*station.profile, m_position, &station.numbers, station.lines);
    station.ranges.clear();
    // An empty line gets the pair (0, 0) instead of being skipped, so that lines, numbers and
    // ranges keep the same index; MeasureStation looks up ranges[k] for line k.
    for (const KxEllingGeometry::Line& line : station.lines)
        station.ranges.push_back(line.xs.empty() ? std::pair<double, double>() : KxEllingGeometry::GetRange(line.xs));
}

// Unlike ReadLines this does not ask whether a point is complete, so the count can be higher than
// the number of points found in the lines.
std::int64_t KxEllPosition::CountEllingPoints(const KxProfile& profile, int position, bool withZero)
{
    std::int64_t count = 0;
    for (std::int64_t k = 0; k < profile.GetPointCount(); ++k) {
        if (profile.GetPointEllingPos(k, nullptr, nullptr) != position) continue;
        if (!withZero && kxellposition::IsZeroName(profile.GetPoint(k).name)) continue;
        ++count;
    }
    return count;
}

double KxEllPosition::GetMeanPointStation(const KxProfile& profile)
{
    double sum = 0.0;
    std::int64_t count = 0;
    for (std::int64_t k = 0; k < profile.GetPointCount(); ++k) {
        const PTPROF& point = profile.GetPoint(k);
        // Incomplete points would distort the mean. Two complete points at 10.0 and 10.2 give
        // 10.1, whatever station the profile itself carries.
        if (point.flags != 7) continue;
        sum += point.station;
        ++count;
    }
    return count > 0 ? sum / static_cast<double>(count) : profile.GetStation();
}

// Every query goes through here first and returns at once while the list is clean. Changes to the
// profiles are not noticed by this method, so SetDirty must follow whatever adds, removes or
// alters sections of the position.
void KxEllPosition::UpdateStations(KxReports* reports)
{
    if (!m_dirty) return;
    std::map<QString, bool> previous;
    // Only text and selection are taken from the old entries; their profile pointers are not
    // followed. If two stations share a text, the later one's selection counts for both.
    for (const Station& station : m_stations) previous[station.text] = station.selected;
    // The new list is built apart from the old one and replaces it in one move; references into
    // the old list end there.
    std::vector<Station> stations;
    QStringList notAdded;
    const std::int64_t count = m_profiles ? m_profiles->GetCount() : 0;
    for (std::int64_t k = 0; k < count; ++k) {
        KxProfile* profile = m_profiles->GetProfile(k);
        if (!profile || profile->GetType() != KxProfile::kCrossSection || profile->GetAxisName() != m_axisName)
            continue;
        BuildStation(*profile, stations, notAdded, reports);
    }
    for (Station& station : stations) {
        // A station whose text was not in the old list keeps the default, selected.
        const auto kept = previous.find(station.text);
        if (kept != previous.end()) station.selected = kept->second;
    }
    m_stations = std::move(stations);
    if (!notAdded.isEmpty() && !m_warned) {
        QString format = kxellposition::StringPart(kNotAddedText, m_kind);
        for (const QString& station : notAdded) format += station + u'\n';
        m_feedback.Ask(Module(), 0, kxellposition::kWarningPicture, 0, format, GetName());
        // The flag lasts as long as the object: it also keeps BuildStation from telling about
        // mixed lines in later rebuilds.
        m_warned = true;
    }
    m_dirty = false;
}

// A profile ends in one of four ways: no points of the position, no entry; one point, a zero
// entry; several points without a suitable line, a name in notAdded; otherwise a full entry, with
// a message if some lines did not suit.
void KxEllPosition::BuildStation(KxProfile& profile, std::vector<Station>& stations, QStringList& notAdded,
                                 KxReports* reports)
{
    using namespace kxellposition;
    const std::int64_t points = CountEllingPoints(profile, m_position, true);
    if (points == 0) return;
    Station station;
    station.profile = &profile;
    const KxAxes* axes = m_profiles->GetAxes();
    station.text = axes ? axes->FormatStation(profile.GetStation(), 3, 0) : QString();
    // The text is also the key under which a selection survives a rebuild, so it must not stay
    // empty.
    if (station.text.isEmpty()) station.text = QString::number(profile.GetStation(), 'f', 3);
    // At least one point is certain here, so this means exactly one. The point's name plays no
    // part: a single point not called ZERO makes a zero profile too.
    station.zero = points < 2;
    if (station.zero) {
        for (std::int64_t k = 0; k < profile.GetPointCount(); ++k) {
            if (profile.GetPointEllingPos(k, nullptr, nullptr) != m_position) continue;
            station.centroid = profile.GetPoint(k).offset;
            break;
        }
        stations.push_back(station);
        return;
    }
    ReadStationLines(station);
    const std::vector<KxEllingGeometry::Line>& lines = station.lines;
    const std::vector<int>& numbers = station.numbers;
    std::vector<int> reported;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        bool suitable = false;
        // Only the suitable flag is wanted; the measure is discarded and taken again when the
        // position is computed.
        KxEllingGeometry::MeasureLine(lines[k], m_kind, &suitable);
        if (!suitable) reported.push_back(numbers[k]);
    }
    // This also holds when there are no lines at all, as 0 equals 0, so such a station is named
    // rather than added.
    if (reported.size() == lines.size()) {
        notAdded << station.text;
        return;
    }
    station.centroid = KxEllingGeometry::CentroidDistance(lines);
    // From here on station is moved from, and lines and numbers refer to its emptied members. What
    // follows may use only reported and the entry at the back of the list.
    stations.push_back(std::move(station));
    if (reported.empty() || m_warned) return;
    const QString& text = stations.back().text;
    m_feedback.Ask(Module(), 0, kMixedPicture, 0, kxellposition::StringPart(kMixedText, 0), GetName(), text);
    if (!reports) return;
    const QString format = kxellposition::StringPart(kMixedText, m_kind == KxEllingGeometry::kSurface ? 2 : 1);
    for (int number : reported)
        reports->WriteError(kNote, Module(), format, GetName(), text, static_cast<std::int64_t>(number));
}

std::int64_t KxEllPosition::GetStationCount()
{
    UpdateStations();
    return static_cast<std::int64_t>(m_stations.size());
}

// As in the other queries by index, at() throws std::out_of_range for a bad index; a negative one
// becomes a huge unsigned value and throws as well.
KxProfile* KxEllPosition::GetProfile(std::int64_t i)
{
    UpdateStations();
    return m_stations.at(static_cast<std::size_t>(i)).profile;
}

// Compares the address, so a copy of a listed profile is not found.
std::int64_t KxEllPosition::FindProfile(const KxProfile* profile)
{
    UpdateStations();
    for (std::size_t k = 0; k < m_stations.size(); ++k)
        if (m_stations[k].profile == profile) return static_cast<std::int64_t>(k);
    return -1;
}

QString KxEllPosition::GetStationText(std::int64_t i)
{
    UpdateStations();
    return m_stations.at(static_cast<std::size_t>(i)).text;
}

bool KxEllPosition::IsZeroProfile(std::int64_t i)
{
    UpdateStations();
    return m_stations.at(static_cast<std::size_t>(i)).zero;
}

QString KxEllPosition::GetZeroMark(std::int64_t i)
{
    return kxellposition::StringPart(kZeroMarkText, IsZeroProfile(i) ? 1 : 0);
}

double KxEllPosition::GetCentroidDistance(std::int64_t i)
{
    UpdateStations();
    return m_stations.at(static_cast<std::size_t>(i)).centroid;
}

QString KxEllPosition::GetCentroidText(std::int64_t i)
{
    const double distance = GetCentroidDistance(i);
    // The limit applies to zero profiles only; an ordinary section with a centroid on the axis
    // still shows its number. MeasureStation uses the same limit to take the neighbour's distance.
    if (IsZeroProfile(i) && distance < kxellposition::kNoDistance) return QString();
    return FormatDouble(distance, 4);
}

bool KxEllPosition::IsSelected(std::int64_t i)
{
    UpdateStations();
    return m_stations.at(static_cast<std::size_t>(i)).selected;
}

std::int64_t KxEllPosition::GetSelectedCount()
{
    UpdateStations();
    std::int64_t count = 0;
    for (const Station& station : m_stations) count += station.selected ? 1 : 0;
    return count;
}

// The choice outlasts a rebuild as long as the station's text stays the same.
void KxEllPosition::SetSelected(std::int64_t i, bool on)
{
    UpdateStations();
    m_stations.at(static_cast<std::size_t>(i)).selected = on;
}

// Being const, this does not refresh the list, so the caller must have called UpdateStations. The
// first match in list order is returned, and a difference equal to the tolerance still counts.
std::int64_t KxEllPosition::FindStation(double station) const
{
    for (std::size_t k = 0; k < m_stations.size(); ++k)
        if (std::fabs(m_stations[k].profile->GetStation() - station) <= kStationTolerance)
            return static_cast<std::int64_t>(k);
    return -1;
}
