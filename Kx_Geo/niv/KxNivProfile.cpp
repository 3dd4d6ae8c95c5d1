/*
 * Computes the heights of points levelled as profile sights and files them in the project as cross
 * and long sections. NameProfileSights collects these sights into a table ordered by axis, station
 * and offset, names the entries and writes the names back into the sights. ImportProfiles takes
 * that table over, so the naming has to come first; in between it waits in a map keyed by the data
 * object. The import evaluates section after section, and the rows find their table entry by the
 * sight's name to store the height. Build then cuts the filled table into profiles and MergeInto
 * hands them to the project. EvaluateProfile runs the same evaluation for the list alone, without
 * a table.
 */
#include "niv/KxNivProfile.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "niv/KxNivData.h"
#include "niv/KxNivEvaluateReport.h"
#include "niv/KxNivEvaluateTexts.h"
#include "niv/KxNivEvaluateTolerance.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "rawfile/KxNivFile.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

KXW_REGISTER_RESOURCES(KxNivProfile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The placeholders are filled by position: Correction passes the first name, the last name,
    // the misclosure and the tolerance, so a reworded text has to keep this order.
    r.AddString(module, 22413,
                QStringLiteral("Die Niv-Strecke von %s nach %s kann nicht abgeglichen werden, da der "
                               "Höhenabschlussfehler %.3f m die Toleranz von %.3f m übersteigt."));
    r.AddString(module, 22415,
                QStringLiteral("Zur Berechnung von Profilpunkten müssen die Höhen der Niv-Strecken-Endpunkte bekannt "
                               "sein. Folgende Niv-Strecken können nicht ausgewertet werden:\n%s"));
}

namespace kxnivprofile
{
constexpr int kNameLength = 16;
// How far the station and the offset of a sight may each differ from a table entry and still count
// as the same point.
constexpr double kSameValue = 0.001;
constexpr double kNoAxisDist = 1e-4;
// Up to this correction per metre the rows of the profile points get no CORR value.
constexpr double kNoCorrection = 1e-12;
constexpr int kListedSections = 11;
constexpr unsigned kUnknownEndsText = 22415;

QString Field(const QString& text)
{
    // The last argument also cuts a longer text, so the result has exactly 16 characters. Names
    // and axes can then be compared as plain strings: "A1" becomes A1 with 14 blanks behind it.
    return text.leftJustified(kNameLength, u' ', true);
}

/// The profile point table of each levelling data between the naming of its profile points and their import.
std::unordered_map<const KxNivData*, KxNivProfileTable>& Tables()
{
    static std::unordered_map<const KxNivData*, KxNivProfileTable> tables;
    return tables;
}

/// Every section of the data, lines in name order.
std::vector<KxNivPart*> Sections(const KxNivData& data)
{
    std::vector<KxNivPart*> parts;
    for (std::int64_t i = 0; i < data.GetLineCount(); ++i) {
        const KxNivLine* line = data.GetLine(data.GetSortedIndex(i));
        // The test of the pointer in the loop condition lets a missing line pass without sections.
        for (std::int64_t p = 0; line && p < line->GetPartCount(); ++p)
            parts.push_back(line->GetPart(p));
    }
    return parts;
}

/// The evaluation of one section with profile points: the rows of "Niv.EvaluateProf1" to "Niv.EvaluateProf4",
/// the heights of the profile points into the table (when given). The start and end heights with their levels in
/// and out.
class SectionProfile
{
public:
    // m_sums is filled by Rows and never reset, so one object serves one Evaluate call. With a
    // null table the heights go to the list only.
    SectionProfile(KxNivPart& part, KxReports& reports, KxNivProfileTable* table)
        : m_part(part), m_reports(reports), m_table(table)
    {}

    // At each end the section's own height replaces the caller's when its level is at least as
    // high. The result is 0 only when the template of the rows cannot be loaded; a misclosure
    // beyond the tolerance gives a warning and still 1.
    int Evaluate(double& hs, int& levelS, double& he, int& levelE, double tolerance)
    {
        m_part.ListStartEvaluation(nullptr);
        const double dH = m_part.GetHeightDifference();
        if (m_part.GetStartLevel() >= levelS) {
            hs = m_part.GetStartHeight();
            levelS = m_part.GetStartLevel();
        }
        if (m_part.GetEndLevel() >= levelE) {
            he = m_part.GetEndHeight();
            levelE = m_part.GetEndLevel();
        }
        // The list shows the ends as they were known; an end computed here only goes out.
        const int listedS = levelS, listedE = levelE;
        // Has to come before Rows, which starts from hs: a start height that is computed from the
        // end is filled in here.
        const double h = Correction(hs, levelS, he, levelE, dH, tolerance);
        if (m_reports.LoadTemplate(QStringLiteral("Niv.EvaluateProf1"), 0)) {
            m_reports.SetListValue(QStringLiteral("$NAME1"), m_part.GetFirstName());
            m_reports.SetListValue(QStringLiteral("$NAME2"), m_part.GetLastName());
            m_reports.OutputList(1);
        }
        if (!m_reports.LoadTemplate(QStringLiteral("Niv.EvaluateProf2"), 0)) return 0;
        Rows(hs, listedS, he, listedE, h);
        m_reports.OutputList(1);
        Summary(hs, listedS, listedE, h, tolerance);
        return 1;
    }

private:
    /// The misclosure correction per metre; an unknown end is computed from the known one.
    double Correction(double& hs, int& levelS, double& he, int& levelE, double dH, double tolerance) const
    {
        if (levelS > 0 && levelE > 0) {
            // With hs 100, he 100.304 and dH 0.3 the misclosure is 0.004; over a distance sum of
            // 40 this gives a correction of 0.0001 per metre.
            const double w = he - hs - dH;
            if (std::fabs(w) <= tolerance) return w / m_part.GetDistanceSum();
            // Beyond the tolerance nothing is spread: the section is still evaluated from its
            // start height, with a correction of 0.
            kxnivevaluate::Warn(&m_reports, 22413, m_part.GetFirstName(), m_part.GetLastName(), w, tolerance);
            return 0;
        }
        // One known end gives the other: he 100.3 and dH 0.3 make the start 100.0. With neither
        // end known, heights and levels stay as they are.
        if (levelE > 0) {
            hs = he - dH;
            levelS = KxNivPart::kComputed;
        } else if (levelS > 0) {
            he = hs + dH;
            levelE = KxNivPart::kComputed;
        }
        return 0;
    }

    static QString Arrow(int level)
    {
        return level == KxNivPart::kProject ? QStringLiteral("<===") : QStringLiteral("<---");
    }

    void Clear()
    {
        for (const char* key : {"$NAME", "BACK", "FORE", "INTER", "HDIFF", "DIST", "CORR", "RISE", "STATION", "OFFSET",
                                "HEIGHT", "$HEIGHT"})
            m_reports.SetListValue(QString::fromLatin1(key), QString());
    }

    // After a back sight l is the height of the line of sight, after a fore sight that of the
    // point just levelled. Taking the distances as levelled, hs 100, h 0.0001 and a back reading
    // of 1.5 at 20 m give 101.502; a profile reading of 0.5 then lies at 101.002, and a fore
    // reading of 1.2 at 20 m leaves 100.304 for the next set-up.
    void Rows(double hs, int levelS, double he, int levelE, double h)
    {
        // The levels are those from before Correction, so an end computed in this evaluation
        // counts as unknown and the fore sights show no CORR and RISE.
        const bool bothKnown = levelS > 0 && levelE > 0;
        double l = hs, o = 0, m = 0;
        const QList<NIVSIGHT>& sights = m_part.GetSights();
        for (std::int64_t n = 0; n < sights.size(); ++n) {
            const NIVSIGHT& s = sights[n];
            // Side shots get no row and enter neither the sums nor the running height.
            if (s.kind == NIVSIGHT::kSide) continue;
            const double r = m_part.ReducedReading(s);
            // The DIST column shows the distance as read, while the sums and the correction use
            // the value from Levelled.
            const double d = KxNivEvaluateReport::Levelled(s.distance);
            const bool named = !KxNivFile::IsChangePoint(s.name);
            Clear();
            m_reports.SetListValue(QStringLiteral("$NAME"), m_part.GetDisplayName(n));
            if (s.kind == NIVSIGHT::kBack) {
                m_reports.SetListValue(QStringLiteral("BACK"), r);
                m_reports.SetListValue(QStringLiteral("DIST"), s.distance);
                if (named) Known(hs, levelS);
                o = r;
                m = d;
                l += o + m * h;
                m_sums[0] += d;
                m_sums[1] += r;
            } else if (s.kind == NIVSIGHT::kFore) {
                m_reports.SetListValue(QStringLiteral("FORE"), r);
                m_reports.SetListValue(QStringLiteral("HDIFF"), o - r);
                m_reports.SetListValue(QStringLiteral("DIST"), s.distance);
                if (bothKnown) {
                    // The correction covers the whole set-up, back and fore distance together: 40
                    // m at 0.0001 make 0.004, so a height difference of 0.3 becomes a rise of
                    // 0.304.
                    const double corr = (m + d) * h;
                    m_reports.SetListValue(QStringLiteral("CORR"), corr);
                    m_reports.SetListValue(QStringLiteral("RISE"), corr + o - r);
                }
                if (named) Known(he, levelE);
                l += d * h - r;
                m_sums[0] += d;
                m_sums[2] += r;
            } else {
                m_reports.SetListValue(QStringLiteral("INTER"), r);
                // In these rows the distance field holds the station along the axis and reading2
                // the offset from it, just as FromData reads them.
                m_reports.SetListValue(QStringLiteral("STATION"), s.distance);
                m_reports.SetListValue(QStringLiteral("OFFSET"), s.reading2);
                // Display only: the last back sight's distance and the point's station, as the list always showed.
                if (std::fabs(h) > kNoCorrection) m_reports.SetListValue(QStringLiteral("CORR"), (m + s.distance) * h);
                m_reports.SetListValue(QStringLiteral("HEIGHT"), l - r);
                // The lookup works through the name that NameProfileSights wrote into the sight; a
                // name that is not in the table gives -1 and stores nothing.
                if (m_table)
                    if (const std::int64_t i = m_table->Find(s.name); i >= 0) m_table->GetPoint(i).height = l - r;
            }
        }
    }

    // A height without an arrow is one that had no level before this evaluation, such as an end
    // computed from the other one.
    void Known(double height, int level)
    {
        m_reports.SetListValue(QStringLiteral("HEIGHT"), height);
        if (level > 0) m_reports.SetListValue(QStringLiteral("$HEIGHT"), Arrow(level));
    }

    void Summary(double hs, int levelS, int levelE, double h, double tolerance)
    {
        const bool bothKnown = levelS > 0 && levelE > 0;
        if (!m_reports.LoadTemplate(QString::fromLatin1(bothKnown ? "Niv.EvaluateProf4" : "Niv.EvaluateProf3"), 0))
            return;
        // The names follow the order in which Rows fills the array: distances, back readings, fore
        // readings. Rows therefore has to run first.
        const auto [dsum, bsum, fsum] = m_sums;
        m_reports.SetListValue(QStringLiteral("$NAME"), m_part.GetLastName());
        m_reports.SetListValue(QStringLiteral("DSUM"), dsum);
        m_reports.SetListValue(QStringLiteral("BSUM"), bsum);
        m_reports.SetListValue(QStringLiteral("FSUM"), fsum);
        m_reports.SetListValue(QStringLiteral("HDIFF"), bsum - fsum);
        m_reports.SetListValue(QStringLiteral("RISE"), bsum - fsum + dsum * h);
        if (bothKnown) {
            // The end height before the correction, which the next column shows by itself: 100.3
            // here and 0.004 there in the example of Rows.
            m_reports.SetListValue(QStringLiteral("HEIGHT"), bsum + hs - fsum);
            m_reports.SetListValue(QStringLiteral("CORR"), dsum * h);
            m_reports.SetListValue(QStringLiteral("HTOL"), tolerance);
        }
        m_reports.OutputList(1);
    }

    KxNivPart& m_part;
    KxReports& m_reports;
    KxNivProfileTable* m_table;
    std::array<double, 3> m_sums{}; ///< distances, back readings, fore readings
};

/// The reports of the section (the core services' when it has none).
KxReports* ReportsOf(const KxNivPart& part)
{
    return part.GetReports();
}
} // namespace kxnivprofile

// ---- The table ---------------------------------------------------------------------------------------------------

KxNivProfileTable::KxNivProfileTable(std::vector<KxNivProfilePoint> points) : m_points(std::move(points))
{
    // The order must stand before the naming: the numbers come from neighbouring entries, and
    // m_byName keeps positions that a later sort would make wrong.
    Order();
    Name();
}

// The axis is stored padded, the form in which NameProfileSights looks it up. The heights start as
// kNoHeight and are filled in while the sections are evaluated.
KxNivProfileTable KxNivProfileTable::FromData(const KxNivData& data)
{
    std::vector<KxNivProfilePoint> points;
    for (const KxNivPart* part : kxnivprofile::Sections(data))
        for (const NIVSIGHT& s : part->GetSights())
            if (s.kind == NIVSIGHT::kProfile)
                points.push_back({s.name, kxnivprofile::Field(s.axis), s.distance, s.reading2, kNoHeight, s.info});
    return KxNivProfileTable(std::move(points));
}

QString KxNivProfileTable::ProfileName(int profile, int point)
{
    // Eight blanks, the letter with its dash, three digits, a dot and two digits fill the 16
    // characters of a name field: profile 1, point 2 ends in P-001.02.
    return QStringLiteral("        P-%1.%2").arg(profile, 3, 10, QChar(u'0')).arg(point, 2, 10, QChar(u'0'));
}

void KxNivProfileTable::Order()
{
    // Three stable sorts (offset, station, axis) give the order of axis, station and offset.
    std::stable_sort(m_points.begin(), m_points.end(), [](const KxNivProfilePoint& a, const KxNivProfilePoint& b) {
        // The values are compared exactly, because a tolerance would break the strict order that
        // the sort requires. Entries equal in all three keep the order in which they were
        // collected.
        if (a.axis != b.axis) return a.axis < b.axis;
        if (a.station != b.station) return a.station < b.station;
        return a.offset < b.offset;
    });
}

void KxNivProfileTable::Name()
{
    m_byName.clear();
    int profile = 0, point = 0;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        // A point is compared with the one before it. Stations 10, 10 and 20 give P-001.01,
        // P-001.02 and P-002.01, as long as 10 and 20 lie farther apart than kSameStation.
        const bool next = i == 0 || std::fabs(m_points[i].station - m_points[i - 1].station) > kSameStation;
        point = next ? 1 : point + 1;
        if (next) ++profile;
        m_points[i].name = ProfileName(profile, point);
        m_byName.insert(m_points[i].name, std::int64_t(i));
    }
}

std::int64_t KxNivProfileTable::Find(const QString& name) const
{
    return m_byName.value(kxnivprofile::Field(name), -1);
}

// ---- The profiles ------------------------------------------------------------------------------------------------

int KxNivProfiles::Evaluate(KxNivPart& part, KxReports& reports, KxNivProfileTable* table, double& startHeight,
                            int& startLevel, double& endHeight, int& endLevel, double tolerance)
{
    return kxnivprofile::SectionProfile(part, reports, table)
        .Evaluate(startHeight, startLevel, endHeight, endLevel, tolerance);
}

// Walks the table once and relies on its order, in which the points of one profile are neighbours.
// A refused point gives up everything built so far and returns an empty vector, which
// ImportProfiles takes as failure.
std::vector<std::unique_ptr<KxProfile>> KxNivProfiles::Build(const KxNivProfileTable& table, KxAxes* axes,
                                                             double axisDist, KxObjectTypes* types)
{
    std::vector<std::unique_ptr<KxProfile>> kept;
    std::unique_ptr<KxProfile> cross;
    std::unique_ptr<KxProfile> along;
    const auto close = [&kept](std::unique_ptr<KxProfile>& profile) {
        // A profile with a single point is dropped. The reset leaves the variable empty in either
        // case, ready for the next profile.
        if (profile && profile->GetPointCount() > 1) kept.push_back(std::move(profile));
        profile.reset();
    };
    const KxNivProfilePoint* previous = nullptr;
    for (const KxNivProfilePoint& p : table.GetPoints()) {
        const bool newAxis = !previous || p.axis != previous->axis;
        if (newAxis || std::fabs(p.station - previous->station) > KxNivProfileTable::kSameStation) {
            close(cross);
            cross = std::make_unique<KxProfile>(axes, p.axis.trimmed(), KxProfile::kCrossSection, p.station);
        }
        if (newAxis) {
            close(along);
            // With an axis distance up to kNoAxisDist no long section is made; along then stays
            // null and the test below passes it over.
            if (axisDist > kxnivprofile::kNoAxisDist)
                along = std::make_unique<KxProfile>(axes, p.axis.trimmed(), KxProfile::kLongSection, 0.0);
        }
        previous = &p;
        tag_OBJINFO info;
        if (types && !p.info.isEmpty()) types->ObjInfoFromString(p.info, &info, 0, 0);
        if (cross->AddPoint(p.name, p.offset, p.station, p.height, &info, 7) < 0) return {};
        // A point near the axis goes into both profiles. With axisDist 0.5 an offset of -0.2
        // enters the long section too, while 0.5 stays in the cross section only.
        if (along && std::fabs(p.offset) < axisDist &&
            along->AddPoint(p.name, p.offset, p.station, p.height, &info, 7) < 0)
            return {};
    }
    // No further point closes the last two profiles, so this is done here.
    close(cross);
    close(along);
    return kept;
}

// ---- The sections' profile points --------------------------------------------------------------------------------

int KxNivPart::NameProfileSight(const QString& axis, double station, double offset, const QString& name)
{
    const QString field = kxnivprofile::Field(axis);
    for (NIVSIGHT& s : m_sights) {
        if (s.kind != NIVSIGHT::kProfile || kxnivprofile::Field(s.axis) != field) continue;
        if (std::fabs(s.distance - station) > kxnivprofile::kSameValue) continue;
        if (std::fabs(s.reading2 - offset) > kxnivprofile::kSameValue) continue;
        s.name = kxnivprofile::Field(name);
        // The blank axis takes the sight out of the search for a named axis. Two sights with the
        // same axis, station and offset in one section thus get the names of two different
        // entries.
        s.axis = QString(kxnivprofile::kNameLength, u' ');
        return 1;
    }
    return 0;
}

int KxNivPart::GetProfileSightInfo(const QString& name, QString* info) const
{
    const QString field = kxnivprofile::Field(name);
    for (const NIVSIGHT& s : m_sights) {
        // The stored names are padded by NameProfileSight, so the name asked for is padded as
        // well. A caller that only wants to know whether the sight exists can pass a null info.
        if (s.kind != NIVSIGHT::kProfile || s.name != field) continue;
        if (info) *info = s.info;
        return 1;
    }
    return 0;
}

int KxNivPart::EvaluateProfile(double* startHeight, int startLevel, double* endHeight, int endLevel, double tolerance,
                               const QStringList& /*tableNames*/, const QList<double>& /*tableHeights*/, KxFeedback*,
                               double, double)
{
    // The table comes in read-only here, so the profile points' heights stay in the list; the import evaluates
    // through its own table (ImportProfiles).
    KxReports* reports = kxnivprofile::ReportsOf(*this);
    if (!reports || !startHeight || !endHeight) return 0;
    // The levels are this method's own copies: the caller gets a computed height back through the
    // pointers, but not its level.
    return KxNivProfiles::Evaluate(*this, *reports, nullptr, *startHeight, startLevel, *endHeight, endLevel, tolerance);
}

// ---- The levelling data's profile points -------------------------------------------------------------------------

std::int64_t KxNivData::GetProfileSightCount() const
{
    std::int64_t count = 0;
    for (const auto& line : m_lines)
        count += line->GetProfileSightCount();
    return count;
}

// Returns 0 only when the dialog cancels; data without profile sights gives 1 and leaves no table
// behind.
int KxNivData::NameProfileSights(KxFeedback* dialog, double progStart, double progRange)
{
    auto& tables = kxnivprofile::Tables();
    // An older table of this data goes first, so that neither the early return nor a cancel leaves
    // it for the import.
    tables.erase(this);
    if (GetProfileSightCount() == 0) return 1;
    // The table and the candidates below are both collected before the first renaming, since
    // renaming blanks the axis they are built from.
    KxNivProfileTable table = KxNivProfileTable::FromData(*this);
    // The sights of each axis in file order, per line: an entry renames the first sight it matches in every line.
    struct Candidate
    {
        std::int64_t line;
        KxNivPart* part;
    };
    QHash<QString, std::vector<Candidate>> byAxis;
    for (std::int64_t l = 0; l < GetLineCount(); ++l) {
        KxNivLine* line = GetLine(l);
        for (std::int64_t p = 0; p < line->GetPartCount(); ++p) {
            KxNivPart* part = line->GetPart(p);
            for (const NIVSIGHT& s : part->GetSights())
                if (s.kind == NIVSIGHT::kProfile) {
                    std::vector<Candidate>& list = byAxis[kxnivprofile::Field(s.axis)];
                    // The sights of a section are visited in a row, so comparing with the last
                    // candidate is enough to enter a section once per axis.
                    if (list.empty() || list.back().part != part) list.push_back({l, part});
                }
        }
    }
    for (std::int64_t i = 0; i < table.GetCount(); ++i) {
        const KxNivProfilePoint& p = table.GetPoint(i);
        std::int64_t renamedLine = -1;
        for (const Candidate& c : byAxis.value(p.axis)) {
            // The candidates of one line stand together, so the last renamed line is all that has
            // to be remembered.
            if (c.line == renamedLine) continue;
            if (c.part->NameProfileSight(p.axis, p.station, p.offset, p.name)) renamedLine = c.line;
        }
        // The dialog is asked at entries 0, 256, 512 and so on. A cancel returns before the table
        // is stored, and ImportProfiles then finds none.
        if (dialog && (i % 256) == 0 && !dialog->Progress(progStart + progRange * double(i) / double(table.GetCount())))
            return 0;
    }
    tables.emplace(this, std::move(table));
    return 1;
}

namespace kxnivprofile
{
/// The project shows its profiles (display item 13) once one of them can be drawn.
constexpr unsigned kProfilesItem = 13;

/// Files the built profiles into the project's profiles in one undo group, each answer's mode handed on; a cancel
/// or a refused point stops there (that profile is dropped).
bool MergeInto(KxProject& project, KxProfiles& profiles, std::vector<std::unique_ptr<KxProfile>>& built,
               KxFeedback& feedback)
{
    if (!project.StartUndoGroup(std::int64_t(built.size()), 0)) return false;
    int mode = 0;
    bool drawable = false;
    for (std::unique_ptr<KxProfile>& profile : built) {
        // Asked before the merge, because MergeProfile receives the owning pointer by reference
        // and could empty it.
        const bool canDraw = profile->CanDraw() != 0;
        mode = profiles.MergeProfile(profile, mode, 1, feedback);
        if (mode < 0) break;
        drawable = drawable || canDraw;
    }
    // Also reached after a break, so the group is closed in either case, with the profiles merged
    // up to then in it.
    project.CloseUndoGroup();
    if (drawable) project.SetShowOfItem(kProfilesItem, 1);
    return mode >= 0;
}
} // namespace kxnivprofile

bool KxNivData::ImportProfiles(double axisDist, bool startListed, KxFeedback* dialog, double progStart,
                               double progRange)
{
    auto& tables = kxnivprofile::Tables();
    const auto found = tables.find(this);
    if (found == tables.end() || found->second.GetCount() == 0 || !m_project) return false;
    // The table leaves the map before the work starts, so after a failed or cancelled import
    // NameProfileSights has to run again.
    KxNivProfileTable table = std::move(found->second);
    tables.erase(found);
    auto* axes = dynamic_cast<KxAxes*>(m_project->MakeFacade(KxCoorFacadeKind::Axes));
    auto* profiles = dynamic_cast<KxProfiles*>(m_project->MakeFacade(KxCoorFacadeKind::Profiles));
    if (!axes || !profiles) return false;

    std::vector<KxNivPart*> open;
    for (KxNivPart* part : kxnivprofile::Sections(*this))
        if (part->GetProfileSightCount() > 0) open.push_back(part);
    KxPointArray known(1000, 0);
    for (const KxNivPart* part : open) {
        // 1 stands for the start of the section and 0 for its end. Only heights of level kComputed
        // are put into the array here.
        for (const int end : {1, 0}) {
            double height = 0;
            if (part->GetKnownHeight(height, end) != KxNivPart::kComputed) continue;
            const QString name = end == 1 ? part->GetFirstName() : part->GetLastName();
            int mode = 0;
            known.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), KxPointArray::kHeight, 0, 0, height,
                           nullptr, nullptr, -1, &mode, 1);
        }
    }
    bool listed = startListed;
    const auto evaluate = [&](KxNivPart& part, double& hs, int& ls, double& he, int& le, double tolerance) {
        // The flag is handed from one section to the next: set before the evaluation and read back
        // after it.
        part.SetStartListed(listed);
        KxReports* reports = kxnivprofile::ReportsOf(part);
        const int done = reports ? KxNivProfiles::Evaluate(part, *reports, &table, hs, ls, he, le, tolerance) : 0;
        listed = part.IsStartListed();
        return done;
    };
    const KxNivEvaluateTolerance rule(m_services.settings);
    // A round that evaluated something is followed by another, since new heights can open up
    // further sections. With only A known, A-B yields B and B-C can follow. The loop ends because
    // evaluated sections leave the list and a round without any stops it.
    for (bool evaluated = true; evaluated && !open.empty();) {
        evaluated = false;
        // The first pass takes sections with both ends known, whose misclosure can be checked and
        // spread; the second takes those with just one known end, which gain the height of the
        // other.
        for (const int pass : {1, 2}) {
            for (auto it = open.begin(); it != open.end();) {
                KxNivPart& part = **it;
                double hs = 0, he = 0;
                int ls = GetKnownHeight(part.GetFirstName(), &known, &hs);
                int le = GetKnownHeight(part.GetLastName(), &known, &he);
                const bool both = ls > 0 && le > 0;
                if (pass == 1 ? !both : (both || (ls == 0 && le == 0))) {
                    ++it;
                    continue;
                }
                const double tolerance = pass == 1 ? rule.Get(part.GetDistanceSum()) : 0.0;
                // A 0 means that the section has no reports or the template of the rows is
                // missing; the import stops before anything reaches the project.
                if (!evaluate(part, hs, ls, he, le, tolerance)) return false;
                if (pass == 2) {
                    const QString name = le == KxNivPart::kComputed ? part.GetLastName() : part.GetFirstName();
                    const double height = le == KxNivPart::kComputed ? he : hs;
                    int mode = 0;
                    known.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), KxPointArray::kHeight, 0, 0, height,
                                   nullptr, nullptr, -1, &mode, 1);
                }
                it = open.erase(it);
                evaluated = true;
            }
        }
        if (dialog && !dialog->Progress(progStart + progRange / 2)) return false;
    }
    // What is left has no known height at either end. The message names up to eleven of these
    // sections, a twelfth turns into dots, and no profile is imported.
    if (!open.empty()) {
        QString text;
        for (std::size_t i = 0; i < open.size() && i < std::size_t(kxnivprofile::kListedSections); ++i)
            text += QStringLiteral("\n%1 - %2").arg(open[i]->GetFirstName(), open[i]->GetLastName());
        if (open.size() > std::size_t(kxnivprofile::kListedSections)) text += QStringLiteral("\n...");
        GetFeedback().Ask(KxNivPart::Module(), 0, 0, 0, kxnivprofile::kUnknownEndsText, text);
        return false;
    }
    // Has to wait until the loop is through, since the heights get into the table only while the
    // sections are evaluated.
    std::vector<std::unique_ptr<KxProfile>> built = KxNivProfiles::Build(table, axes, axisDist, m_services.objectTypes);
    if (built.empty()) return false;
    return kxnivprofile::MergeInto(*m_project, *profiles, built, GetFeedback());
}
