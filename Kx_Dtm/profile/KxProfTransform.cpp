/*
 * Turns chosen points of profiles into project points in plan, joins them to lines and lists them
 * in a report. The rows name horizons and numbered lines with their point ranges; CheckLongItems
 * tests the longitudinal ranges and may cut them down. Run then works in one undo group:
 * TransformPoints places the points and stores in each profile point the index of its new project
 * point. The line and report steps read that index, so they must come after it and before the
 * links are reset. TaskProfiles supplies these steps with the selected profiles of the one axis.
 */
#include "profile/KxProfTransform.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointCoordTexts.h"
#include "profile/KxProfilesFacade.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNameMask.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kxproftransform
{
KxProfTransform::Starter g_transStarter = nullptr;
// Size of the tables by horizon number and by position: the numbers 0 to 99 are looked at, which
// fits the two digits that EllingCode pads to and EllingPos reads back.
constexpr int kTable = 100;
// Point names are cut to this many characters before they go to the project, so long names that
// differ only further on become equal.
constexpr int kNameLength = 16;
// Only entries of this kind are counted at the end of Run and bring up the closing error text;
// notes alone do not.
constexpr int kWarning = 2;
constexpr int kNoteKind = 1;
constexpr unsigned kQuestion = 1075;
constexpr unsigned kError = 1095;
constexpr unsigned kInformation = 1050;
/// The name "ask afresh" of the project's decision on an existing point name.
constexpr int kAskAfresh = 10;
// A placed station 0.0005 before the first station of the axis gets no remark, one 0.002 before it
// does.
constexpr double kRangeTolerance = 0.001;
// Also stands in when a row has no profile range, so an empty field still takes the entire horizon
// in HorizonSets.
const QString kWholeHorizon = QStringLiteral("L1-R1");
const QString kBothEnds = QStringLiteral("L1,R1");
const QString kWholeElling = QStringLiteral("S1-E1");
const QString kProfileLineMask = QStringLiteral("<ST;;######.###>_<N>");
const QString kAxisLineMask = QStringLiteral("<HZEP>_<N>");

// The callers compare the answer by its number: ConfirmAxes goes on with 1, and for the text of
// BadItems 1 goes on and 2 opens the error report. Reordering the answers in these texts therefore
// changes what the callers do.
QString MissingAxes()
{
    return QString::fromUtf8("Bei %Id Profilen fehlt die Bezugsachse. Laden Sie evtl. die fehlenden Achsen "
                             "nach.\n\nMöchten Sie die Profile / Kleinpunkte mit gültiger Bezugsachse "
                             "transformieren?|&Ja|&Nein");
}

QString NoAxes()
{
    return QString::fromUtf8("Die Bezugsachsen für die Transformation wurden noch nicht geladen.");
}

QString BoundNotFound()
{
    return QString::fromUtf8("HZ/EP '%s': Die Grenze '%s' des Punktbereichs '%s' wurde in Station %s der Achse %s "
                             "nicht gefunden.");
}

QString RangeFound()
{
    return QString::fromUtf8("HZ/EP '%s': Anhand des Punktbereichs '%s' wurden in Station %s der Achse %s %Id Punkte "
                             "gefunden.");
}

QString PointNotFound()
{
    return QString::fromUtf8("HZ/EP '%s': Der Punkt '%s' wurde in Station %s der Achse %s nicht gefunden.");
}

QString BadItems()
{
    return QString::fromUtf8("Bei der Erzeugung der Längslinien wurden folgende Punkte nicht in jedem Profil "
                             "gefunden oder der Punktbereich führte zu einer unterschiedlichen Punktanzahl:\n\n%s\n"
                             "Möchten Sie fortfahren?|&Ja|&Zeige ERR Datei");
}

QString DeadAngle()
{
    return QString::fromUtf8("Achtung: %d Punkte liegen im toten Winkel, da die Bezugsachse an diesen Stellen "
                             "Knicke aufweist.\n\nBitte überprüfen Sie das Ergebnis der Berechnung.");
}

QString MaskFailed()
{
    return QString::fromUtf8("Beim Erzeugen des Punktnames '%s' mit der Punktmaske '%s' (N=%s, Ax=%s, HZEP=%s, "
                             "ST=%3f) ist ein Fehler aufgetreten. Bitte kontrollieren Sie den Namen bzw. die Maske.");
}

QString TransformErrors()
{
    return QString::fromUtf8("Beim Transformieren der Punkte sind Fehler aufgetreten.");
}

/// The remarks of the report: beyond the stationing, in the dead angle.
QString Remark(int part)
{
    return QString::fromUtf8("üS|tW").split(u'|').value(part);
}

// The line argument picks the kind: a horizon number as it stands with lineNumber 0, or a negated
// position with the number of the line there. The profile itself resolves the range text, so the
// same text can give different points in different profiles; nothing found gives an empty vector.
std::vector<std::int64_t> Indices(KxProfile& profile, const QString& range, int line, int lineNumber)
{
    KxIntArray found;
    profile.GetPointsFromMask(range, line, lineNumber, found, nullptr);
    std::vector<std::int64_t> indices;
    for (std::int64_t i = 0; i < found.GetSize(); ++i)
        indices.push_back(found[i]);
    return indices;
}

/// The items of a list of point ranges: trimmed, upper-cased, empty ones left out.
QStringList Items(const QString& ranges)
{
    QStringList items;
    // The text " l1-r1, ,p5" gives the items L1-R1 and P5.
    for (const QString& part : ranges.trimmed().split(u','))
        if (!part.trimmed().isEmpty()) items << part.trimmed().toUpper();
    return items;
}

QString EllingCode(int position, int line)
{
    return QStringLiteral("EP%1_%2").arg(position, 2, 10, QLatin1Char('0')).arg(line);
}

} // namespace kxproftransform

// ---- Rows ------------------------------------------------------------------------------------------------------

bool KxProfTransRow::IsElling() const
{
    return code.startsWith(u'E') || (code.size() > 1 && code[1] == u'P');
}

int KxProfTransRow::Horizon() const
{
    return KxObjectTypes::GetHorizon(code);
}

int KxProfTransRow::EllingPos() const
{
    return KxObjectTypes::GetEllingPos(code.left(4));
}

int KxProfTransRow::EllingLine() const
{
    return code.mid(5).trimmed().toInt();
}

/// The point sets of a line: A of the profile-line range, B of the longitudinal items (in the order found), and the
/// membership of either, so that a point is tested in constant time.
struct KxProfTransform::Sets
{
    std::vector<std::int64_t> a;
    std::vector<std::int64_t> b;
    std::vector<char> member;
    // To be called once a and b are complete, as later additions would not become members. The
    // count must exceed each index in the sets, because they are used here without a range check.
    void Mark(std::int64_t count)
    {
        member.assign(static_cast<std::size_t>(count), 0);
        for (const std::vector<std::int64_t>* set : {&a, &b})
            for (std::int64_t k : *set)
                member[static_cast<std::size_t>(k)] = 1;
    }
    bool Has(std::int64_t index) const
    {
        // Before Mark the table is empty, so the sets of a missing or unticked row hold no point.
        return index >= 0 && index < static_cast<std::int64_t>(member.size()) &&
               member[static_cast<std::size_t>(index)];
    }
};

const QString& KxProfTransform::Module()
{
    static const QString module = QStringLiteral("ProfTran");
    return module;
}

KxProfTransform::KxProfTransform(KxProfilesFacade& profiles, KxProject& project, const KxAxis* axis,
                                 KxFeedback& feedback)
    : m_profiles(profiles), m_project(project), m_axis(axis), m_feedback(feedback)
{}

std::vector<KxProfTransRow> KxProfTransform::MakeRows(KxProfilesFacade& profiles, const KxAxis* axis)
{
    using namespace kxproftransform;
    std::vector<KxProfTransRow> rows;
    if (!axis) return rows;
    // One set of tables serves all profiles of the axis, selected or not, so there can be rows for
    // which TaskProfiles later yields no points.
    int horizons[kTable] = {};
    int positions[kTable] = {};
    std::vector<std::unique_ptr<KxIntArray>> owned;
    std::vector<KxIntArray*> lines;
    for (int p = 0; p < kTable; ++p) {
        owned.push_back(std::make_unique<KxIntArray>());
        lines.push_back(owned.back().get());
    }
    for (std::int64_t i = 0; i < profiles.GetCount(); ++i) {
        const KxProfile* profile = profiles.GetProfile(i);
        if (profile->GetAxis() != axis) continue;
        profile->GetHorizons(horizons, 0);
        profile->GetEllingPositions(positions, 0, &lines, 0);
    }
    for (int h = 0; h < kTable; ++h)
        if (horizons[h] > 0) rows.push_back({KxObjectTypes::GetHorizonCode(h, 1), kBothEnds, kWholeHorizon, 1});
    for (int p = 0; p < kTable; ++p) {
        std::vector<std::int64_t> numbers;
        for (std::int64_t k = 0; k < lines[static_cast<std::size_t>(p)]->GetSize(); ++k)
            numbers.push_back((*lines[static_cast<std::size_t>(p)])[k]);
        // Several profiles can bring the same line: 2, 1, 2 becomes 1, 2, which gives one row for
        // each line in ascending order.
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        for (std::int64_t line : numbers)
            rows.push_back({EllingCode(p, static_cast<int>(line)), QString(), kWholeElling, 1});
    }
    return rows;
}

std::vector<KxProfile*> KxProfTransform::TaskProfiles() const
{
    std::vector<KxProfile*> profiles;
    // Without this exit a null axis would match the selected profiles that have no axis.
    if (!m_axis) return profiles;
    for (std::int64_t i = 0; i < m_profiles.GetCount(); ++i) {
        KxProfile* profile = m_profiles.GetProfile(i);
        if (profile->IsSelected() && profile->GetAxis() == m_axis) profiles.push_back(profile);
    }
    return profiles;
}

QString KxProfTransform::AxisName() const
{
    return m_axis ? m_axis->GetName().trimmed() : QString();
}

void KxProfTransform::Warn(const QString& text)
{
    if (m_reports) m_reports->WriteError(kxproftransform::kWarning, Module(), text);
}

void KxProfTransform::Note(const QString& text)
{
    if (m_reports) m_reports->WriteError(kxproftransform::kNoteKind, Module(), text);
}

// ---- The checks of OK --------------------------------------------------------------------------------------------

int KxProfTransform::ConfirmAxes()
{
    using namespace kxproftransform;
    // Counts selected profiles with any axis, not only those of m_axis. With nothing selected both
    // counts are 0 and the answer is 1. If two of five profiles lack an axis, the question names
    // 2, and the transformation later leaves them out because TaskProfiles compares the axis.
    std::int64_t with = 0, without = 0;
    for (std::int64_t i = 0; i < m_profiles.GetCount(); ++i) {
        const KxProfile* profile = m_profiles.GetProfile(i);
        if (!profile->IsSelected()) continue;
        ++(profile->GetAxis() ? with : without);
    }
    if (without == 0) return 1;
    if (with == 0) {
        m_feedback.Ask(Module(), kHelpId, kError, 0, NoAxes());
        return 0;
    }
    return m_feedback.Ask(Module(), kHelpId, kQuestion, 0, MissingAxes(), without) == 1 ? 1 : 0;
}

QString KxProfTransform::NoAxesText()
{
    return kxproftransform::NoAxes();
}

int KxProfTransform::MaskValid() const
{
    // The mask text matters only when m_options.mask is on; otherwise the answer is 1 whatever the
    // text holds.
    return !m_options.mask || KxMask(m_options.pointMask).Valid(false) ? 1 : 0;
}

// Translates a row into the pair that Indices expects and fills info for the lines made from the
// row. EP03_2 gives line -3 and lineNumber 2, while a horizon gives its number and 0; the sign
// tells the two kinds apart.
void KxProfTransform::RowLine(const KxProfTransRow& row, int& line, int& lineNumber, tag_OBJINFO& info)
{
    if (row.IsElling()) {
        line = -row.EllingPos();
        lineNumber = row.EllingLine();
        KxObjectTypes::GetEllingCode(row.EllingPos(), lineNumber, 1, &info);
        return;
    }
    line = row.Horizon();
    lineNumber = 0;
    KxObjectTypes::GetHorizonCode(line, &info, 1);
}

// Tests one item against the cross sections of the task and goes on after a failure, so that the
// report names each section concerned. A single point has to exist in each section. A range needs
// both bounds and the same number of points in each, since CreateAxisLines joins the k-th points
// of the sections: counts of 5, 5 and 4 fail. Without cross sections the item passes.
bool KxProfTransform::CheckItem(const KxProfTransRow& row, const QString& item)
{
    using namespace kxproftransform;
    int line = 0, lineNumber = 0;
    tag_OBJINFO info;
    RowLine(row, line, lineNumber, info);
    const bool range = item.contains(u'-');
    const QString start = item.section(u'-', 0, 0);
    const QString end = item.section(u'-', 1);
    bool good = true;
    std::int64_t first = -1;
    for (KxProfile* profile : TaskProfiles()) {
        if (profile->GetType() != KxProfile::kCrossSection) continue;
        const QString station = KxAxisTexts::FormatStation(profile->GetStation(), 3, 0);
        const auto count = static_cast<std::int64_t>(Indices(*profile, item, line, lineNumber).size());
        if (!range) {
            if (count > 0) continue;
            Warn(kxw::Format(PointNotFound(), row.code, item, station, AxisName()));
            good = false;
            continue;
        }
        if (Indices(*profile, start, line, lineNumber).empty()) {
            Warn(kxw::Format(BoundNotFound(), row.code, start, item, station, AxisName()));
            good = false;
        }
        if (Indices(*profile, end, line, lineNumber).empty()) {
            Warn(kxw::Format(BoundNotFound(), row.code, end, item, station, AxisName()));
            good = false;
        }
        Note(kxw::Format(RangeFound(), row.code, item, station, AxisName(), count));
        if (first < 0) first = count;
        if (count != first) good = false;
    }
    return good;
}

// Sorts the items of each ticked row into good and bad ones and asks only if there are bad ones; 1
// means that the work may go on. After the answer 1 the rows keep just their good items, so L1,P9
// with P9 missing becomes L1. After another answer the rows stay as entered.
int KxProfTransform::CheckLongItems()
{
    using namespace kxproftransform;
    QStringList lines;
    std::vector<QStringList> goodItems(m_rows.size());
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        const KxProfTransRow& row = m_rows[r];
        if (!row.ticked) continue;
        QStringList bad;
        for (const QString& item : Items(row.longRanges))
            (CheckItem(row, item) ? goodItems[r] : bad) << item;
        if (!bad.isEmpty()) lines << row.code + QStringLiteral(": ") + bad.join(u',');
    }
    if (lines.isEmpty()) return 1;
    const std::int64_t answer = m_feedback.Ask(Module(), kHelpId, kError, 0, BadItems(), lines.join(u'\n'));
    if (answer == 2 && m_reports) m_reports->ShowErrorReport(0);
    if (answer != 1) return 0;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        KxProfTransRow& row = m_rows[r];
        if (!row.ticked) continue;
        row.longRanges = goodItems[r].join(u',');
        if (goodItems[r].isEmpty()) row.ticked = 0;
    }
    return 1;
}

// ---- Chosen points ---------------------------------------------------------------------------------------------

const KxProfTransRow* KxProfTransform::HorizonRow(int horizon) const
{
    // The first matching row wins. The pointer leads into m_rows and holds only as long as that
    // vector is neither resized nor replaced.
    for (const KxProfTransRow& row : m_rows)
        if (!row.IsElling() && row.Horizon() == horizon) return &row;
    return nullptr;
}

const KxProfTransRow* KxProfTransform::EllingRow(int position, int line) const
{
    for (const KxProfTransRow& row : m_rows)
        if (row.IsElling() && row.EllingPos() == position && row.EllingLine() == line) return &row;
    return nullptr;
}

KxProfTransform::Sets KxProfTransform::HorizonSets(KxProfile& profile, int horizon) const
{
    using namespace kxproftransform;
    Sets sets;
    const KxProfTransRow* row = HorizonRow(horizon);
    if (!row || !row->ticked) return sets;
    const QString range = row->profRange.trimmed();
    // An empty range means the entire horizon here, whereas CreateProfileLines draws no line for
    // it.
    sets.a = Indices(profile, range.isEmpty() ? kWholeHorizon : range, horizon, 0);
    if (m_options.section && !row->longRanges.trimmed().isEmpty())
        sets.b = Indices(profile, row->longRanges.trimmed(), horizon, 0);
    sets.Mark(profile.GetPointCount());
    return sets;
}

KxProfTransform::Sets KxProfTransform::EllingSets(KxProfile& profile, int position, int line) const
{
    using namespace kxproftransform;
    Sets sets;
    const KxProfTransRow* row = EllingRow(position, line);
    if (!row || !row->ticked) return sets;
    const QString range = row->profRange.trimmed();
    sets.a = Indices(profile, range.isEmpty() ? kWholeElling : range, -position, line);
    if (!row->longRanges.trimmed().isEmpty()) sets.b = Indices(profile, row->longRanges.trimmed(), -position, line);
    sets.Mark(profile.GetPointCount());
    return sets;
}

// Splits the points to transform into one group per horizon, then one per numbered line.
// TransformPoints makes a new name mask for each group, so the split also decides over which
// points one mask runs.
std::vector<std::vector<std::int64_t>> KxProfTransform::TransformGroups(KxProfile& profile) const
{
    using namespace kxproftransform;
    std::vector<std::vector<std::int64_t>> groups;
    const std::int64_t count = profile.GetPointCount();
    int horizons[kTable] = {};
    profile.GetHorizons(horizons, 1);
    for (int h = 0; h < kTable; ++h) {
        if (horizons[h] == 0) continue;
        const Sets sets = HorizonSets(profile, h);
        std::vector<std::int64_t> group;
        // The walk over all points gives the group the profile's own point order and takes a point
        // once, even if both ranges found it.
        for (std::int64_t k = 0; k < count; ++k)
            if (profile.GetPointHorizon(k) == h && sets.Has(k)) group.push_back(k);
        if (!group.empty()) groups.push_back(group);
    }
    int position = -1, line = -1;
    Sets sets;
    std::vector<std::int64_t> group;
    // GetEllingIndex gives the walking order. A change of position or line closes the group and
    // fetches new sets, so a line whose points were not adjacent in this order would give several
    // groups. Points without a position are passed over without closing the group.
    for (std::int64_t place = 0; place < count; ++place) {
        const std::int64_t k = profile.GetEllingIndex(place);
        int number = 0;
        const int p = profile.GetPointEllingPos(k, &number, nullptr);
        if (p < 0) continue;
        if (p != position || number != line) {
            if (!group.empty()) groups.push_back(group);
            group.clear();
            position = p;
            line = number;
            sets = EllingSets(profile, p, number);
        }
        if (sets.Has(k)) group.push_back(k);
    }
    // The last group has no following change that would close it.
    if (!group.empty()) groups.push_back(group);
    return groups;
}

std::vector<std::int64_t> KxProfTransform::ReportPoints(KxProfile& profile) const
{
    using namespace kxproftransform;
    // Each point comes once, where it is first found: A with 4, 6 and B with 5, 6 give 4, 6, 5.
    // The order is therefore that of the ranges, horizons first, and can differ from the order in
    // which the points were transformed.
    std::vector<std::int64_t> points;
    std::vector<char> gathered(static_cast<std::size_t>(profile.GetPointCount()), 0);
    const auto gather = [&points, &gathered](const Sets& sets) {
        for (const std::vector<std::int64_t>* set : {&sets.a, &sets.b})
            for (std::int64_t k : *set) {
                if (gathered[static_cast<std::size_t>(k)]) continue;
                gathered[static_cast<std::size_t>(k)] = 1;
                points.push_back(k);
            }
    };
    int horizons[kTable] = {};
    profile.GetHorizons(horizons, 1);
    for (int h = 0; h < kTable; ++h)
        if (horizons[h] > 0) gather(HorizonSets(profile, h));
    int position = -1, line = -1;
    for (std::int64_t place = 0; place < profile.GetPointCount(); ++place) {
        int number = 0;
        const int p = profile.GetPointEllingPos(profile.GetEllingIndex(place), &number, nullptr);
        // Avoids resolving the ranges again for each further point of the same line; the gathered
        // marks would drop the duplicates anyway.
        if (p < 0 || (p == position && number == line)) continue;
        position = p;
        line = number;
        gather(EllingSets(profile, p, number));
    }
    return points;
}

// ---- Placement and names -----------------------------------------------------------------------------------------

KxProfTransform::Placement KxProfTransform::Place(KxProfile& profile, std::int64_t index) const
{
    // Used by TransformPoints and again by WriteProfileRows, so that the report shows the position
    // by the same rules as the project points got it.
    Placement placed;
    if (!m_axis) return placed;
    const PTPROF& point = profile.GetPoint(index);
    const double s = point.station;
    const double d = point.offset;
    double xy[2] = {0.0, 0.0};
    double direction[4] = {0.0, 0.0, 0.0, 0.0};
    placed.code = m_axis->GetPosition(s, d, xy, direction, 1);
    placed.x = xy[0];
    placed.y = xy[1];
    placed.station = s;
    placed.dist = d;
    if (profile.GetType() == KxProfile::kCrossSection) {
        // With m_options.station all points take the section's station, otherwise each keeps its
        // own; the code found above belongs to the point's own station in either case.
        placed.station = m_options.station ? profile.GetStation() : s;
        const KxPoint plan = profile.TransformToUtm(placed.station, d);
        // A section that cannot be placed on its alignment places none of its points.
        if (std::fabs(plan.x) >= 1e99 || std::fabs(plan.y) >= 1e99) placed.code = KxAxis::kNoElement;
        placed.x = plan.x;
        placed.y = plan.y;
    } else if (profile.GetType() == KxProfile::kLongSection) {
        // The foot on the axis is taken with distance 0, then the distance is set off at right
        // angles to the direction: for direction 1, 0 and distance 2, x stays and y falls by 2.
        // The code of the foot replaces the one found with the point's own offset.
        placed.code = m_axis->GetPosition(s, 0.0, xy, direction, 1);
        placed.dist = m_options.station ? profile.GetAxisDist() : d;
        placed.x = xy[0] + direction[1] * placed.dist;
        placed.y = xy[1] - direction[0] * placed.dist;
    }
    // Points at a kink are accepted too; TransformPoints counts them for its closing notice.
    placed.accepted = placed.code >= KxAxis::kBeyondEnd || placed.code == KxAxis::kKink;
    return placed;
}

QString KxProfTransform::GetNewPointName(KxProfile& profile, std::int64_t index, KxMask& mask)
{
    using namespace kxproftransform;
    const QString name = profile.GetPointName(index).trimmed();
    if (!m_options.mask) {
        if (!name.isEmpty()) return name;
        QString own;
        profile.SetPointName(static_cast<int>(index), own, 0.0);
        return own.trimmed();
    }
    const QString axis = profile.GetAxisName().trimmed();
    int line = 0;
    const int position = profile.GetPointEllingPos(index, &line, nullptr);
    const QString hzep = position < 0
                             ? QStringLiteral("HZ%1").arg(profile.GetPointHorizon(index), 2, 10, QLatin1Char('0'))
                             : EllingCode(position, line);
    // ST is the station for a cross section and the distance from the axis for the other profile
    // types.
    const double st = profile.GetType() == KxProfile::kCrossSection ? profile.GetStation() : profile.GetAxisDist();
    mask.SetName(name);
    mask.SetValue(QStringLiteral("Ax"), axis);
    mask.SetValue(QStringLiteral("HZEP"), hzep);
    mask.SetStation(st);
    int success = 0;
    const QString result = mask.GetResultCString(&success).trimmed();
    // A failed mask is only reported; its result is still returned and used as the name.
    if (!success) Warn(kxw::Format(MaskFailed(), result, m_options.pointMask, name, axis, hzep, st));
    return result;
}

// ---- The computation ---------------------------------------------------------------------------------------------

int KxProfTransform::TransformPoints()
{
    using namespace kxproftransform;
    // Lives outside the loops, so that a decision on an existing name, once written back here,
    // holds for the points that follow.
    int mode = kAskAfresh;
    int dead = 0;
    for (KxProfile* profile : TaskProfiles()) {
        for (const std::vector<std::int64_t>& group : TransformGroups(*profile)) {
            KxMask mask(m_options.pointMask);
            for (std::int64_t k : group) {
                // The name is made before the placement is known, so a rejected point has also
                // passed through the mask.
                const QString name = GetNewPointName(*profile, k, mask).trimmed().left(kNameLength);
                const Placement placed = Place(*profile, k);
                if (!placed.accepted) continue;
                const PTPROF& point = profile->GetPoint(k);
                const std::int64_t added = m_project.AddTaskPoint(name, KxPoint3D(placed.x, placed.y, point.elevation),
                                                                  point.flags & 7u, point.objInfo, &mode, m_feedback);
                // Ends the computation for all profiles; points added so far belong to the undo
                // group, which Run closes in this case too.
                if (added < 0) return 0;
                // The lines and the report read this link; a point without it is missing from each
                // line.
                profile->SetBaseIndex(k, added);
                if (placed.code == KxAxis::kKink) ++dead;
            }
        }
    }
    if (dead > 0) m_feedback.Ask(Module(), kHelpId, kInformation, 0, DeadAngle(), dead);
    return 1;
}

void KxProfTransform::AddLine(const QString& name, const std::vector<std::int64_t>& points, const tag_OBJINFO& info)
{
    // The indices 12, -1, 15 give a line from 12 to 15: a point without a project point is skipped
    // and its neighbours are joined directly.
    std::vector<std::int64_t> vertices;
    for (std::int64_t k : points)
        if (k >= 0) vertices.push_back(k);
    if (vertices.size() < 2 || !m_project.CheckLineName(name, m_feedback)) return;
    m_project.AddNamedTaskPolyline(name, vertices.data(), static_cast<std::int64_t>(vertices.size()), info);
}

void KxProfTransform::CreateProfileLines()
{
    using namespace kxproftransform;
    KxMask mask(kProfileLineMask);
    for (KxProfile* profile : TaskProfiles()) {
        const double x = profile->GetType() == KxProfile::kLongSection ? profile->GetAxisDist() : profile->GetStation();
        for (const KxProfTransRow& row : m_rows) {
            const QString range = row.profRange.trimmed();
            if (!row.ticked || range.isEmpty()) continue;
            int line = 0, lineNumber = 0;
            tag_OBJINFO info;
            RowLine(row, line, lineNumber, info);
            const std::vector<std::int64_t> points = Indices(*profile, range, line, lineNumber);
            if (points.size() < 2) continue;
            mask.SetName(row.code);
            mask.SetStation(x);
            std::vector<std::int64_t> bases;
            for (std::int64_t k : points)
                bases.push_back(profile->GetPoint(k).baseIndex);
            AddLine(mask.GetResultCString().trimmed(), bases, info);
        }
    }
}

void KxProfTransform::CreateAxisLines()
{
    using namespace kxproftransform;
    const std::vector<KxProfile*> profiles = TaskProfiles();
    for (const KxProfTransRow& row : m_rows) {
        if (!row.ticked) continue;
        int line = 0, lineNumber = 0;
        tag_OBJINFO info;
        RowLine(row, line, lineNumber, info);
        for (const QString& item : Items(row.longRanges)) {
            // The entry positions[k] collects the k-th found point of each cross section, in the
            // order of the profiles, and becomes one line along the axis.
            std::vector<std::vector<std::int64_t>> positions;
            for (KxProfile* profile : profiles) {
                if (profile->GetType() != KxProfile::kCrossSection) continue;
                const std::vector<std::int64_t> points = Indices(*profile, item, line, lineNumber);
                // The first section with points fixes the number of lines. With 3 there, a fourth
                // point of a later section is dropped, and a section with only 2 adds nothing to
                // the third line.
                if (positions.empty()) positions.resize(points.size());
                for (std::size_t k = 0; k < points.size() && k < positions.size(); ++k)
                    positions[k].push_back(profile->GetPoint(points[k]).baseIndex);
            }
            AddAxisLines(row, info, item, positions);
        }
    }
}

void KxProfTransform::AddAxisLines(const KxProfTransRow& row, const tag_OBJINFO& info, const QString& item,
                                   const std::vector<std::vector<std::int64_t>>& positions)
{
    using namespace kxproftransform;
    const QString start = item.section(u'-', 0, 0);
    const QString end = item.contains(u'-') ? item.section(u'-', 1) : QString();
    KxMask mask(kAxisLineMask);
    mask.SetValue(QStringLiteral("HZEP"), row.code);
    const std::size_t n = positions.size();
    // The range S1-E1 with four positions in row EP03_2 gives the names EP03_2_S1, EP03_2_1,
    // EP03_2_2 and EP03_2_E1; the inner ones are numbered from 1.
    for (std::size_t k = 0; k < n; ++k) {
        const QString name = k == 0 ? start : k + 1 == n ? end : QString::number(k);
        mask.SetName(name);
        AddLine(mask.GetResultCString().trimmed(), positions[k], info);
    }
}

void KxProfTransform::WriteReport()
{
    if (!m_reports) return;
    if (m_reports->LoadTemplate(QStringLiteral("Profiles.Trans1"), 1)) m_reports->OutputList(1);
    double first = 0.0, last = 0.0;
    if (m_axis) m_axis->GetMinMaxStation(&first, &last, 1);
    if (m_reports->LoadTemplate(QStringLiteral("Profiles.Trans2"), 0)) {
        m_reports->SetListValue(QStringLiteral("$AXIS"), AxisName());
        m_reports->SetListValue(QStringLiteral("MINSTAT"), first);
        m_reports->SetListValue(QStringLiteral("MAXSTAT"), last);
        m_reports->SetListValue(QStringLiteral("ELEMENTS"), m_axis ? m_axis->GetHzElementCount() : std::int64_t(0));
        m_reports->OutputList(1);
    }
    for (KxProfile* profile : TaskProfiles())
        WriteProfileRows(*profile);
}

void KxProfTransform::WriteProfileRows(KxProfile& profile)
{
    using namespace kxproftransform;
    // The axis and the reports are used unchecked below: WriteReport has tested m_reports, and
    // TaskProfiles yields no profile without an axis.
    const unsigned type = profile.GetType();
    const QString name = type == KxProfile::kDetailPoints  ? QStringLiteral("Profiles.Trans3")
                         : type == KxProfile::kLongSection ? QStringLiteral("Profiles.Trans4")
                                                           : QStringLiteral("Profiles.Trans5");
    if (!m_reports->LoadTemplate(name, 0)) return;
    const QString section = type == KxProfile::kCrossSection ? FormatDouble(profile.GetStation(), 8, 0, 0) : QString();
    double first = 0.0, last = 0.0;
    m_axis->GetMinMaxStation(&first, &last, 1);
    const std::vector<std::int64_t> points = ReportPoints(profile);
    const auto set = [this](const char* field, const QString& text) {
        m_reports->SetListValue(QString::fromLatin1(field), text);
    };
    for (std::int64_t k : points) {
        const PTPROF& point = profile.GetPoint(k);
        const Placement placed = Place(profile, k);
        const bool beyond = placed.station < first - kRangeTolerance || placed.station > last + kRangeTolerance;
        set("$NAME", point.baseIndex >= 0 ? m_project.GetPointName(point.baseIndex, 0) : point.name.trimmed());
        set("QPSTATION", section);
        m_reports->SetListValue(QStringLiteral("STATION"), placed.station);
        m_reports->SetListValue(QStringLiteral("DIST"), placed.dist);
        set("EAST", KxPointCoordTexts::FormatX(placed.accepted ? placed.x : 0.0, point.flags, 0, u'.', 0));
        set("NORTH", KxPointCoordTexts::FormatY(placed.accepted ? placed.y : 0.0, point.flags, 0, u'.', 0));
        set("HEIGHT", KxPointCoordTexts::FormatZ(point.elevation, point.flags, 0, u'.', 0));
        set("$REMARK", !placed.accepted               ? QStringLiteral("??")
                       : placed.code == KxAxis::kKink ? Remark(1)
                       : beyond                       ? Remark(0)
                                                      : QString());
        const KxObjectType* objectType = point.objInfo.pObjType;
        set("$CODE", KxObjectTypes::CodeFromObjInfo(point.objInfo));
        set("$TEXT", objectType ? objectType->GetDescription() : QString());
        set("$LAYER", objectType ? objectType->GetLayerName() : QString());
        set("$INFO1", KxObjectTypes::CodeFromObjInfo(point.objInfo));
        std::vector<QString> parts;
        KxObjectType::AttributesToStrings(point.objInfo.attributes, parts);
        // The code stands in $INFO1, so the attributes start at $INFO2. With 3 columns and 2
        // attributes, $INFO4 is set to an empty text.
        for (int n = 0; n < m_options.attributes; ++n)
            m_reports->SetListValue(QStringLiteral("$INFO%1").arg(n + 2), n < static_cast<int>(parts.size())
                                                                              ? parts[static_cast<std::size_t>(n)]
                                                                              : QString());
    }
    if (!points.empty()) m_reports->OutputList(1);
}

// Answers 0 without undo memory or when a point could not be added. Start and end of the sum
// report, the two LockEdit calls, and opening and closing of the undo group are pairs, so a new
// early exit has to close what is open at that point.
int KxProfTransform::Run(int profileLines, int axisLines, int report)
{
    using namespace kxproftransform;
    if (m_reports) m_reports->StartSumReport();
    if (!m_project.GetUndoMemory()) {
        if (m_reports) m_reports->EndSumReport(QString());
        return 0;
    }
    // The former lock state is kept and put back at the end, so a caller that had already set it
    // finds it unchanged.
    const int locked = m_project.LockEdit(0);
    int done = 1;
    if (m_project.StartUndoGroup(0, 0) == 1) {
        done = TransformPoints();
        // Lines and report rest on the links set by TransformPoints; after a failure they are left
        // out, but the links are still reset.
        if (done) {
            if (profileLines) CreateProfileLines();
            if (axisLines) CreateAxisLines();
            if (report) WriteReport();
        }
        // The links from profile points to the new project points live only during the computation.
        for (std::int64_t i = 0; i < m_profiles.GetCount(); ++i)
            m_profiles.GetProfile(i)->ResetBaseIndex();
        m_project.CloseUndoGroup();
    }
    m_project.LockEdit(locked);
    if (m_reports) m_reports->EndSumReport(m_reports->GetSumCount(kWarning) > 0 ? TransformErrors() : QString());
    return done;
}

void KxProfTransform::SetStarter(Starter starter)
{
    kxproftransform::g_transStarter = starter;
}

KxProfTransform::Starter KxProfTransform::GetStarter()
{
    return kxproftransform::g_transStarter;
}
