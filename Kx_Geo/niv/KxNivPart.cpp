/*
 * Holds the sights and targets of one levelling section and derives names, distance sums and
 * height differences from them. Sights enter through InsertSight, which pads their names and axes
 * to fixed fields; the sums then walk the list by sight kind and reduce readings through the
 * linked staff table when there is one. Targets live in the record inherited from the station, and
 * the methods here that add or remove targets also call ReleaseSort. Load hands the reading to
 * KxNivSectionLoad, so SetStaves has to come first if two-scale flags are to be found from the
 * staff table.
 */
#include "niv/KxNivPart.h"

#include "niv/KxNivSectionLoad.h"
#include "niv/KxNivTexts.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "rawfile/KxNivFile.h"
#include "staves/KxStaffReading.h"
#include "staves/KxStaves.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kxnivpart
{
constexpr unsigned kChangePointText = 22409;
/// IsSameSight: readings within this share of the height tolerance, distances within these metres.
constexpr double kReadingShare = 0.1;
constexpr double kDistanceTolerance = 0.1;
constexpr double kProfileDistanceTolerance = 0.001;
constexpr double kWeatherTolerance = 0.5;

// Zero, negative and sub-millimetre distances count as 20 m, so a sight without a measured
// distance still adds length: distances 0 and 30 sum to 50.
double Counted(double distance)
{
    return distance < KxNivPart::kShortestDistance ? KxNivPart::kUnknownDistance : distance;
}

// The name alone decides, not the sight kind, so the back sight after a change point counts as one
// too.
bool IsChangePoint(const NIVSIGHT& sight)
{
    return KxNivFile::IsChangePoint(sight.name) != 0;
}

/// A name or axis as a 16-character field: a shorter text right-aligned, a longer one cut; an empty one is the
/// field of blanks, held in static data so that the sights carrying it copy and free no text.
QString NameField(const QString& text)
{
    static_assert(KxStation::kNameLength == 16, "the field of blanks is 16 characters");
    if (text.isEmpty()) return QStringLiteral("                ");
    if (text.size() == KxStation::kNameLength) return text;
    return text.size() > KxStation::kNameLength ? text.left(KxStation::kNameLength)
                                                : text.rightJustified(KxStation::kNameLength);
}

/// Makes `field` a 16-character field in place; one that already is stays untouched (no copy of its text).
void NormaliseField(QString& field)
{
    if (field.size() != KxStation::kNameLength) field = NameField(field);
}

void CheckIndex(std::int64_t n, std::int64_t count, const char* what)
{
    if (n < 0 || n >= count) throw std::invalid_argument(what);
}

// A value at or below `valid` is unknown. Two unknown values match, while a known and an unknown
// one differ, however close the numbers are.
bool SameWeather(double a, double b, double valid)
{
    const bool knownA = a > valid;
    const bool knownB = b > valid;
    if (!knownA || !knownB) return knownA == knownB;
    return std::fabs(a - b) <= kWeatherTolerance;
}

KxObsTarget ResetTarget(const QString& name)
{
    KxObsTarget t;
    t.name = name.trimmed();
    return t;
}
} // namespace kxnivpart

KxNivPart::KxNivPart() = default;

KxNivPart::KxNivPart(std::int64_t firstLine, std::int64_t lastLine, const std::vector<int>* kinds,
                     const std::vector<std::int64_t>* lines)
    : m_firstLine(firstLine), m_lastLine(lastLine)
{
    if (!kinds || !lines) return;
    std::int64_t latest[4] = {0, 0, 0, 0};
    const std::size_t n = std::min(kinds->size(), lines->size());
    for (std::size_t i = 0; i < n && (*lines)[i] < firstLine; ++i)
        for (int k = 0; k < 4; ++k)
            if ((*kinds)[i] == kContextKinds[k]) latest[k] = (*lines)[i];
    // 0 marks a kind that did not occur before the section; it gets no entry.
    for (std::int64_t line : latest)
        if (line > 0) m_contextLines.push_back(line);
    // Collected by kind, the lines must be sorted to be in file order again: 9, 3 becomes 3, 9.
    std::sort(m_contextLines.begin(), m_contextLines.end());
}

// The range, context lines, instrument text and known heights stay, so the section can be loaded
// again over the same records.
void KxNivPart::ClearData()
{
    m_sights.clear();
    m_record.targets.clear();
    ReleaseSort();
    m_state = kNotLoaded;
}

bool KxNivPart::IsEqual(const KxNivPart& part, double heightTolerance) const
{
    if (m_instrument != part.m_instrument || m_sights.size() != part.m_sights.size()) return false;
    for (qsizetype i = 0; i < m_sights.size(); ++i)
        if (!IsSameSight(m_sights[i], part.m_sights[i], heightTolerance)) return false;
    return true;
}

bool KxNivPart::IsSameSight(const NIVSIGHT& a, const NIVSIGHT& b, double heightTolerance)
{
    using namespace kxnivpart;
    if (a.kind != b.kind) return false;
    if (a.kind != kProfile && a.name != b.name) return false;
    if (!KxObjectTypes::IsEqualInfo(a.info, b.info) || a.staff != b.staff || a.twoScale != b.twoScale) return false;
    // A height tolerance of 0.001 m allows readings to differ by 0.0001 m. The second reading is
    // compared for single-scale sights as well.
    const double readingTolerance = kReadingShare * heightTolerance;
    if (std::fabs(a.reading - b.reading) > readingTolerance || std::fabs(a.reading2 - b.reading2) > readingTolerance)
        return false;
    const double distanceTolerance = a.kind == kProfile ? kProfileDistanceTolerance : kDistanceTolerance;
    if (std::fabs(a.distance - b.distance) > distanceTolerance) return false;
    // Both axes are padded here because a caller can change an axis through GetSightPtr, past the
    // padding of InsertSight.
    if (a.kind == kProfile && NameField(a.axis) != NameField(b.axis)) return false;
    return SameWeather(a.temperature, b.temperature, NIVSIGHT::kValidTemperature) &&
           SameWeather(a.pressure, b.pressure, NIVSIGHT::kValidPressure);
}

NIVSIGHT* KxNivPart::GetSightPtr(std::int64_t n)
{
    kxnivpart::CheckIndex(n, GetSightCount(), "KxNivPart: sight index");
    return &m_sights[qsizetype(n)];
}

const NIVSIGHT* KxNivPart::GetSightPtr(std::int64_t n) const
{
    kxnivpart::CheckIndex(n, GetSightCount(), "KxNivPart: sight index");
    return &m_sights[qsizetype(n)];
}

void KxNivPart::GetSight(std::int64_t n, NIVSIGHT& sight) const
{
    CopySight(sight, *GetSightPtr(n));
}

bool KxNivPart::InsertSight(std::int64_t n, NIVSIGHT sight)
{
    // The count is raised by one so that n equal to the number of sights passes and appends.
    kxnivpart::CheckIndex(n, GetSightCount() + 1, "KxNivPart: sight position");
    kxnivpart::NormaliseField(sight.name);
    kxnivpart::NormaliseField(sight.axis);
    m_sights.insert(qsizetype(n), std::move(sight));
    return true;
}

void KxNivPart::RemoveSight(std::int64_t n)
{
    kxnivpart::CheckIndex(n, GetSightCount(), "KxNivPart: sight index");
    m_sights.removeAt(qsizetype(n));
}

QString KxNivPart::GetDisplayName(std::int64_t n) const
{
    const NIVSIGHT& sight = *GetSightPtr(n);
    if (!kxnivpart::IsChangePoint(sight)) return sight.name;
    // Only fore sights raise the number, so the back sight that follows a change point shares its
    // name. With base 0 and the sights back, fore, back, fore, the unnamed sights at index 1 and 2
    // both become "WP 01".
    std::int64_t number = m_changePointBase;
    for (std::int64_t i = 0; i <= n; ++i)
        if (m_sights[qsizetype(i)].kind == kFore) ++number;
    // Below 100 this gives a blank and two digits, from 100 on three digits without a blank, so
    // both forms are three characters wide: " 05" and "105".
    const QString digits =
        number < 100 ? u' ' + QString::number(number).rightJustified(2, u'0') : QString::number(number);
    QString prefix = kxniv::Text(kxnivpart::kChangePointText);
    if (prefix.isEmpty()) prefix = QStringLiteral("WP");
    return (prefix + digits).rightJustified(kNameLength);
}

QString KxNivPart::GetFirstName() const
{
    return m_sights.isEmpty() ? QString() : GetDisplayName(0).trimmed();
}

QString KxNivPart::GetLastName() const
{
    return m_sights.isEmpty() ? QString() : GetDisplayName(GetSightCount() - 1).trimmed();
}

double KxNivPart::GetDistanceSum() const
{
    return GetBackDistanceSum() + GetForeDistanceSum();
}

double KxNivPart::GetBackDistanceSum() const
{
    double sum = 0;
    for (const NIVSIGHT& s : m_sights)
        if (s.kind == kBack) sum += kxnivpart::Counted(s.distance);
    return sum;
}

double KxNivPart::GetForeDistanceSum() const
{
    double sum = 0;
    for (const NIVSIGHT& s : m_sights)
        if (s.kind == kFore) sum += kxnivpart::Counted(s.distance);
    return sum;
}

// Reads one sight without changing it; GetHeightDifference calls it for back and fore sights. The
// returned value is LEN of the reduction, whichever branch filled it.
double KxNivPart::ReducedReading(const NIVSIGHT& sight, STAFFREDUCTION* result) const
{
    STAFFREDUCTION reduction;
    if (m_staves) {
        const NIVREADING reading{sight.staff, sight.twoScale, sight.reading, sight.reading2, sight.temperature};
        m_staves->ReduceReading(reading, reduction);
    } else {
        // The standard staff: the reading, or the mean of both scales of a two-scale reading.
        reduction.OBSL = reduction.LENL = sight.reading;
        if (sight.twoScale) reduction.OBSR = reduction.LENR = sight.reading2;
        // A two-scale sight with 1.2000 and 1.2002 gives 1.2001; for a single-scale sight reading2
        // is ignored.
        reduction.LENO = reduction.LEN = sight.twoScale ? (sight.reading + sight.reading2) * 0.5 : sight.reading;
    }
    if (result) *result = reduction;
    return reduction.LEN;
}

// Back sights of 1.5 and 1.2 with fore sights of 0.9 and 1.0 give 2.7 - 1.9 = 0.8, positive when
// the section rises.
double KxNivPart::GetHeightDifference(double* backSum, double* foreSum) const
{
    double back = 0;
    double fore = 0;
    for (const NIVSIGHT& s : m_sights) {
        if (s.kind == kBack)
            back += ReducedReading(s);
        else if (s.kind == kFore)
            fore += ReducedReading(s);
    }
    if (backSum) *backSum = back;
    if (foreSum) *foreSum = fore;
    return back - fore;
}

void KxNivPart::AppendInstrument(const QString& text)
{
    qsizetype start = 0;
    // Leading blanks and zeros go only while nothing is stored yet. "00 12" leaves "12", and a
    // following "003" is added whole as "12003"; a text of only blanks and zeros stores nothing,
    // so the next one is still stripped.
    if (m_instrument.isEmpty())
        while (start < text.size() && (text[start] == u' ' || text[start] == u'0'))
            ++start;
    m_instrument += text.mid(start);
}

void KxNivPart::SetInstrument(const QString& text)
{
    m_instrument.clear();
    AppendInstrument(text);
}

void KxNivPart::AssignStaves(int staff1, int staff2)
{
    int current = staff1;
    for (NIVSIGHT& s : m_sights) {
        // The switch comes before the assignment, so a fore sight already takes the other staff
        // and the next back sight keeps it, as that staff stays on the change point. Staves 1 and
        // 2 over back, fore, back, fore give 1, 2, 2, 1. A fore sight that has its own number
        // still switches.
        if (s.kind == kFore) current = current == staff1 ? staff2 : staff1;
        if (s.staff == 0) s.staff = current;
    }
}

bool KxNivPart::HasTwoScaleSights() const
{
    return std::any_of(m_sights.begin(), m_sights.end(), [](const NIVSIGHT& s) { return s.twoScale != 0; });
}

bool KxNivPart::HasSideSights() const
{
    return std::any_of(m_sights.begin(), m_sights.end(),
                       [](const NIVSIGHT& s) { return s.kind == kSide || s.kind == kProfile; });
}

std::int64_t KxNivPart::GetProfileSightCount() const
{
    return std::count_if(m_sights.begin(), m_sights.end(), [](const NIVSIGHT& s) { return s.kind == kProfile; });
}

std::int64_t KxNivPart::GetChangePointCount() const
{
    // The last fore sight closes the section and is no change point; without fore sights the
    // result is -1.
    return std::count_if(m_sights.begin(), m_sights.end(), [](const NIVSIGHT& s) { return s.kind == kFore; }) - 1;
}

int KxNivPart::GetMaxUsedAttribs() const
{
    int most = 0;
    for (const NIVSIGHT& s : m_sights) {
        // The attributes are counted in the text after the first bar; a point code without a bar
        // adds nothing to the maximum.
        const qsizetype bar = s.info.indexOf(u'|');
        if (bar >= 0) most = std::max(most, KxObjectType::GetMaxUsedAttribs(s.info.mid(bar + 1)));
    }
    return most;
}

void KxNivPart::SetStaves(KxStaves* staves, KxIntArray* usedStaves)
{
    m_staves = staves;
    m_usedStaves = usedStaves;
}

void KxNivPart::SetParameters(const NIVPARAMS& params)
{
    m_params = params;
    m_paramsSet = true;
}

bool KxNivPart::SetStartListed(bool listed)
{
    const bool previous = m_startListed;
    m_startListed = listed;
    return previous;
}

int KxNivPart::GetKnownHeight(double& height, int end) const
{
    // The height is written at level 0 too, so the returned level has to be checked before the
    // height is used.
    height = end == 1 ? m_startHeight : m_endHeight;
    return end == 1 ? m_startLevel : m_endLevel;
}

void KxNivPart::GetTarget(std::int64_t n, KxObsTarget& target) const
{
    kxnivpart::CheckIndex(n, GetTargetCount(), "KxNivPart: target index");
    target = m_record.targets[qsizetype(n)];
}

KxObsTarget* KxNivPart::GetTargetPtr(std::int64_t n)
{
    kxnivpart::CheckIndex(n, GetTargetCount(), "KxNivPart: target index");
    return &m_record.targets[qsizetype(n)];
}

std::int64_t KxNivPart::FindTarget(const QString& name, bool create)
{
    const QString wanted = name.trimmed();
    for (qsizetype i = 0; i < m_record.targets.size(); ++i)
        if (m_record.targets[i].name.trimmed() == wanted) return i;
    if (!create) return -1;
    m_record.targets.append(kxnivpart::ResetTarget(wanted));
    // The new target is appended at the end, so indices handed out earlier stay valid, but
    // pointers from GetTargetPtr may not.
    ReleaseSort();
    return m_record.targets.size() - 1;
}

bool KxNivPart::InsertTarget(std::int64_t n, const KxObsTarget& target)
{
    kxnivpart::CheckIndex(n, GetTargetCount() + 1, "KxNivPart: target position");
    m_record.targets.insert(qsizetype(n), target);
    ReleaseSort();
    return true;
}

void KxNivPart::RemoveTarget(std::int64_t n)
{
    kxnivpart::CheckIndex(n, GetTargetCount(), "KxNivPart: target index");
    m_record.targets.removeAt(qsizetype(n));
    ReleaseSort();
}

void KxNivPart::RemoveStationTargets()
{
    // Without sights there is no station name to compare with, and the targets stay as they are.
    if (m_sights.isEmpty()) return;
    const QString station = GetDisplayName(0).trimmed();
    m_record.targets.removeIf([&station](const KxObsTarget& t) { return t.name.trimmed() == station; });
    ReleaseSort();
}

void KxNivPart::ResetTargets()
{
    for (KxObsTarget& t : m_record.targets) {
        KxObsTarget reset = kxnivpart::ResetTarget(t.name);
        // The object information is carried over by hand, since the fresh target holds nothing but
        // the trimmed name. Count and order of the targets do not change.
        reset.objInfo = t.objInfo;
        t = std::move(reset);
    }
}

int KxNivPart::Load(KxNivFile& file, KxFeedback* dialog, double progStart, double progRange, int checkStaves,
                    KxNivContextMemo* memo)
{
    // The loader works on this section directly and lives only for this call, so what it read
    // remains here after a cancel.
    return KxNivSectionLoad(*this, file, checkStaves, memo).Run(dialog, progStart, progRange);
}

int KxNivPart::StaffNumberOf(const QString& staffField)
{
    constexpr qsizetype kFirst = 3;
    constexpr qsizetype kEnd = 7;
    int number = 0;
    // Reads the characters at index 3 to 6 and skips blanks, even between digits: "2  0012" gives
    // 12. A shorter field ends the loop early, and a field without digits there gives 0.
    for (qsizetype i = kFirst; i < kEnd && i < staffField.size(); ++i) {
        const char16_t c = staffField[i].unicode();
        if (c >= u'0' && c <= u'9')
            number = number * 10 + int(c - u'0');
        else if (c != u' ')
            return KxNivFile::StaffNumberOf(staffField);
    }
    return number;
}

int KxNivPart::GetTwoScaleFlag(const QString& staffField, bool hasSecondReading, int checkStaves) const
{
    if (staffField.startsWith(u'2')) return 1;
    if (!hasSecondReading) return 0;
    const int number = StaffNumberOf(staffField);
    if (number == 0 || !m_staves) return 0;
    // Has to run before GetStaff, so that a staff the user has just defined is found. The section
    // is const here, but the shared staff table may change.
    if (checkStaves && !m_staves->HasStaff(number)) m_staves->Edit(number, nullptr);
    const KxStaff* staff = m_staves->GetStaff(number);
    // A number still without a staff, for example after the dialog was left without defining one,
    // counts as single-scale.
    return staff && staff->GetScales() == 2 ? 1 : 0;
}
