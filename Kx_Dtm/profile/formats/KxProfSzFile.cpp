// KxProfSzFile: reading and writing the Timpan SZ river cross-section files.

#include "profile/formats/KxProfSzFile.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeReader.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <vector>

namespace kxprofszfile
{
// Each pass over a file reads with its own line width: CheckFile only needs the record type at the
// start of a line, while CheckStations and LoadProfiles need the words behind it.
constexpr int kCheckWidth = 16;
constexpr int kLineWidth = 90;
constexpr int kCheckPassWidth = 512;
// Metres searched along the river on each side of the nominal station: a section at 1230 accepts
// stations between 1130 and 1330. This keeps a point near a river bend from being stationed on a
// distant stretch.
constexpr double kWindow = 100.0;
constexpr double kOffsetWindow = 3000.0;
// Largest difference in metres between the river stations of a section's two fixed points. A
// larger one means the line crosses the alignment too obliquely to count as one section, and
// import and export both refuse it.
constexpr double kStationSpread = 5.0;
// Compared for equality with a point's flags in the export and given to each point the import
// adds, so imported points qualify for export again.
constexpr unsigned kComplete = 7;
/// The position bits of a fixed point.
constexpr std::uint32_t kPosition = 3;
/// The longest survey line written.
constexpr int kMaxLine = 79;
/// The hint of the views' refresh after the import.
constexpr long kRefreshHint = 6;

/// The fixed-point line: from point 1 towards point 2, with its unit direction and its right normal.
struct FixedLine
{
    KxPoint from{0.0, 0.0};
    double ux = 1.0;
    double uy = 0.0;

    // Makes the direction a unit vector, which Point, Along and Right rely on to work in metres.
    // With coinciding points it returns false: the origin has moved to p1 by then, but the
    // previous direction stays.
    bool Set(const KxPoint& p1, const KxPoint& p2)
    {
        const double dx = p2.x - p1.x;
        const double dy = p2.y - p1.y;
        const double length = std::hypot(dx, dy);
        from = p1;
        if (!(length > 0.0)) return false;
        ux = dx / length;
        uy = dy / length;
        return true;
    }
    /// The plan point at the position along the line and the distance to its right.
    KxPoint Point(double along, double right) const
    {
        // The right normal is (uy, -ux). From (100, 200) heading east (ux 1, uy 0), along 10 and
        // right 2 give (110, 198).
        return KxPoint(from.x + along * ux + right * uy, from.y + along * uy - right * ux);
    }
    // Along and Right undo Point by projecting on the direction and on its right normal: (110,
    // 198) in that example gives 10 and 2 again. The export uses them to turn plan positions back
    // into file values.
    double Along(const KxPoint& p) const { return (p.x - from.x) * ux + (p.y - from.y) * uy; }
    double Right(const KxPoint& p) const { return (p.x - from.x) * uy - (p.y - from.y) * ux; }
};

/// Offset and station of the plan point on the river within the station window around the station.
bool StationOn(const KxAxis& river, const KxPoint& p, double around, double& offset, double& station)
{
    // GetStation fills the offset first and the station second. The output arguments are assigned
    // only after success, so a caller's values survive a failed search.
    double result[2] = {0.0, 0.0};
    if (river.GetStation(p.x, p.y, around - kWindow, around + kWindow, -kOffsetWindow, kOffsetWindow, result,
                         nullptr) == 0)
        return false;
    offset = result[0];
    station = result[1];
    return true;
}

// Separates three cases: -1 for a line that does not begin with "SZ" (a possible continuation of
// survey points), 0 for "SZ" without a readable number, else the type. LoadProfiles depends on -1
// and 0 being different, because a type of 0 still ends a survey block.
int RecordType(const QString& line)
{
    if (!line.startsWith(QLatin1String("SZ"))) return -1;
    int error = 0;
    const std::int64_t type = GetInt(line, 2, 4, &error);
    return error == 0 ? static_cast<int>(type) : 0;
}

/// Word k of the words divided by 100; false when it is missing or no number.
bool Centi(const QStringList& words, int k, double& value)
{
    // The words are whole centimetres: "123456" becomes 1234.56. The index counts from the record
    // name, so word 0 is "SZ2051" itself and the first value is word 1.
    std::int64_t raw = 0;
    if (k >= words.size() || !KxProfExchange::WordToInt(words[k], raw)) return false;
    value = static_cast<double>(raw) / 100.0;
    return true;
}

// Eight digits with leading zeros, then padded on the left to the full name width: 13 becomes
// "00000013" behind blanks.
QString RunningName(std::int64_t number)
{
    return QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0')).rightJustified(KxProfile::kNameLength, u' ');
}

// Counterpart of Centi for the export: 12.5 m is written as "1250".
QString Centimetres(double metres)
{
    return QString::number(IntOfDouble(metres * 100.0));
}

// Only builds the text of a message with its arguments filled in, for notes that go to the log
// without asking the user anything.
QString Message(unsigned textId, const QList<kxw::FormatArg>& args)
{
    return KxQuestion{KxProfExchange::Module(), 0, 0, 0, textId, QString(), args}.Message();
}

// Shared by both import passes for a word that is missing or not an integer.
const QString kBadNumber = QStringLiteral("Der Satz enthält keine gültige Zahl.");
} // namespace kxprofszfile

// The placeholders are filled by position, so their number, order and kind must match the
// arguments at the calls: 17082 takes two numbers, 17083 a station already formatted as text,
// 17089 two point names.
KXW_REGISTER_RESOURCES(KxProfSzFile)
{
    using F = KxProfSzFile;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, F::kNoRecordsText, QStringLiteral("Die Datei %s enthält keine Zeilen mit 'SZ....'"));
    r.AddString(module, F::kStationsDifferText,
                QStringLiteral("Die Querprofil-Fixpunkte haben verschiedene Stationen (%.2f und %.2f) in Bezug auf "
                               "die Achse.\n\nDie gegebene Flussachse kann nicht verwendet werden."));
    r.AddString(module, F::kOffsetOrderText,
                QStringLiteral("In Station %s ist der Achsabstand des ersten Querprofil-Fixpunktes größer als der "
                               "zweite.\n\nDie gegebene Flussachse kann nicht verwendet werden."));
    r.AddString(module, F::kSameHorizonText,
                QStringLiteral("Profilpunkte der Fahrrinne und der Aufnahme müssen auf verschiedene Horizonte gelegt "
                               "werden."));
    r.AddString(module, F::kNoHmPointsText,
                QStringLiteral("Die Erstellung einer SZ-Datei erfordert die Ausgabe der Querprofil-Festpunkte. Es "
                               "gibt jedoch zu wenig HM-Punkte im Projekt."));
    r.AddString(module, F::kOneRiverText,
                QStringLiteral("Die Ausgabe der Querprofil-Festpunkte auf SZ-Datei erfordert genau 1 Flussachse."));
    r.AddString(module, F::kSummaryText,
                QStringLiteral("Es wurden %d Querprofile auf SZ-Datei gespeichert, davon\n\n- mit Punkten der "
                               "Fahrrinne: %d\n- mit Aufnahmepunkten: %d."));
    r.AddString(module, F::kNotStationedText,
                QStringLiteral("Ein Punkt im SZ-Profil auf der Sollstation %.2f m kann nicht auf die Flussachse "
                               "transformiert werden."));
    r.AddString(module, F::kFixedMissingText,
                QStringLiteral("Punkt %s und/oder Gegenpunkt %s wurden nicht im Projekt gefunden und können somit "
                               "nicht exportiert werden."));
}

// ---- HM names ----------------------------------------------------------------------------------------------

int KxProfSzFile::MakeHmPointName(double station, int side, QString& name)
{
    // The name is cleared first, so each refusal leaves it empty; LoadProfiles and WriteProfile
    // use an empty name as the sign that a station has none. Station 1230 with side 1 gives
    // "HM12301", station 0 gives "HM01".
    name.clear();
    const QString metres = FormatDouble(station, 0, KxProfile::kNameLength).trimmed();
    if (metres.isEmpty() || !metres.endsWith(u'0') || (side != 1 && side != 2)) return 0;
    const QString text = QStringLiteral("HM") + metres + QString::number(side);
    // A name longer than the field is refused instead of cut, since a cut name would lose the side
    // digit or part of the station.
    if (text.size() > KxProfile::kNameLength) return 0;
    name = text.rightJustified(KxProfile::kNameLength, u' ');
    return 1;
}

int KxProfSzFile::ParseHmPointName(const QString& name, double* station)
{
    // Padding and cutting to the field width puts the side digit in the last column whether or not
    // the caller's name was padded. For "HM12301" the "HM" is then at index 9, the four characters
    // from index 11 are "1230" and the last one is side 1.
    const QString field = name.rightJustified(KxProfile::kNameLength, u' ').right(KxProfile::kNameLength);
    const qsizetype at = field.indexOf(QLatin1String("HM"));
    if (at < 0 || at > 14) return 0;
    const QChar last = field[KxProfile::kNameLength - 1];
    if (last != u'1' && last != u'2') return 0;
    // Everything between "HM" and the side digit must be a number. Multiples of 10 are not
    // demanded here, so "HM12351" is read as station 1235, side 1, although MakeHmPointName would
    // not build it.
    const QString number = field.mid(at + 2, KxProfile::kNameLength - 1 - (at + 2));
    double value = 0.0;
    if (!KxProfExchange::WordToDouble(number, value)) return 0;
    // Written only after all tests have passed; on a return of 0 the caller's station is
    // unchanged.
    if (station) *station = value;
    return last == u'1' ? 1 : 2;
}

KxProfSzFile::KxProfSzFile(KxFeedback& feedback) : m_feedback(feedback) {}

void KxProfSzFile::Note(unsigned textId, const QString& text) const
{
    (void)textId;
    m_feedback.Note(KxProfExchange::Module(), text);
}

// ---- Import ------------------------------------------------------------------------------------------------

bool KxProfSzFile::CheckFile(const QString& path)
{
    // The counts and the path belong to the file checked last. LoadProfiles reads from this stored
    // path, so CheckFile has to run before it. A file that cannot be opened leaves the counts
    // empty and ends in the same report as one without records.
    m_counts.clear();
    m_path = path;
    KxProfExchangeReader reader(m_feedback);
    if (reader.Open(path)) {
        QString line;
        while (reader.Next(line, kxprofszfile::kCheckWidth)) {
            const int type = kxprofszfile::RecordType(line);
            // "SZ" lines with an unreadable type are counted under 0, lines without "SZ" not at
            // all.
            if (type >= 0) ++m_counts[type];
        }
    }
    if (GetCount(2051) > 1 && GetCount(2060) > 1) return true;
    KxProfExchange::ReportNoRecords(m_feedback, kNoRecordsText, path);
    return false;
}

int KxProfSzFile::GetCount(int type) const
{
    // Uses find because the operator [] would insert an entry for a type that was merely asked
    // about.
    const auto found = m_counts.find(type);
    return found == m_counts.end() ? 0 : found->second;
}

bool KxProfSzFile::HasChannel() const
{
    // All four record types are required because a channel's points are computed from them
    // together: level, both bottom edges, then depth and slopes.
    return GetCount(2070) > 0 && GetCount(2084) > 0 && GetCount(2085) > 0 && GetCount(2090) > 0;
}

// A separate pass before the import, so that an unsuitable alignment is found before any profile
// or project point has been changed. It looks at all sections of the file, including those the
// import options would leave out.
bool KxProfSzFile::CheckStations(const QString& path, const KxAxis& river)
{
    using namespace kxprofszfile;
    KxProfExchangeReader reader(m_feedback);
    if (!reader.Open(path)) return false;
    double station = 0.0;
    // True between a 2051 record and the first 2060 after it, so each station is compared with one
    // pair of fixed points and a 2060 without a preceding station is passed over.
    bool open = false;
    QString line;
    while (reader.Next(line, kCheckPassWidth)) {
        const int type = RecordType(line);
        const QStringList words = KxProfExchange::Words(line);
        if (type == 2051) {
            open = Centi(words, 1, station);
            if (!open) return reader.Fail(kBadNumber);
        } else if (type == 2060 && open) {
            open = false;
            double e1 = 0, n1 = 0, e2 = 0, n2 = 0;
            if (!Centi(words, 1, e1) || !Centi(words, 2, n1) || !Centi(words, 3, e2) || !Centi(words, 4, n2))
                return reader.Fail(kBadNumber);
            double o1 = 0, s1 = 0, o2 = 0, s2 = 0;
            // A pair that cannot be stationed within the window says nothing about the alignment
            // and does not refuse the file; the next section is tested instead.
            if (!StationOn(river, KxPoint(e1, n1), station, o1, s1) ||
                !StationOn(river, KxPoint(e2, n2), station, o2, s2))
                continue;
            // Stations 1228.0 and 1234.5 differ by 6.5 and are refused, 1228.0 and 1232.0 pass.
            if (std::fabs(s1 - s2) > kStationSpread) {
                m_feedback.Ask(KxProfExchange::Module(), 0, KxProfExchange::kPicture, 0, kStationsDifferText, s1, s2);
                return false;
            }
            // Point 1 must have the smaller offset, so that positions counted from point 1 towards
            // point 2 run in the direction of growing offsets. Equal offsets are refused too.
            if (!(o1 < o2)) {
                m_feedback.Ask(KxProfExchange::Module(), 0, KxProfExchange::kPicture, 0, kOffsetOrderText,
                               KxAxisTexts::FormatStation(station, 3, 0));
                return false;
            }
        }
    }
    return true;
}

/// The state of the cross section being read.
struct KxProfSzFile::Section
{
    double station = 0.0;
    // Filled while a section is accepted and still waits for its 2060 record, empty otherwise.
    QString names[2];
    // Set once the 2060 record has been taken; until then the section has no line to place points
    // on, and its other records are skipped.
    bool fixed = false;
    kxprofszfile::FixedLine line;
    double level = 0.0;
    // Subtracted from each elevation. It stays 0 for heights above sea level and otherwise takes
    // the channel level from record 2070.
    double reference = 0.0;
    double left = 0.0;
    double right = 0.0;
    QString axisName;
    const KxAxis* river = nullptr;
};

namespace kxprofszfile
{
/// Adds the point at the position along and to the right of the fixed-point line to the river's cross section
/// at the section's station: 1 added, 0 not stationed (noted), -1 refused or no cross section.
int AddPointOnLine(KxProfilesFacade& profiles, KxFeedback& feedback, const KxAxis& river, const QString& axisName,
                   const kxprofszfile::FixedLine& line, double sectionStation, double along, double right,
                   double elevation, const tag_OBJINFO& type)
{
    // The point keeps its own station, while sectionStation chooses the cross section: a point
    // stationed at 1230.8 can belong to the section at 1230.
    double offset = 0.0;
    double station = 0.0;
    if (!StationOn(river, line.Point(along, right), sectionStation, offset, station)) {
        feedback.Note(KxProfExchange::Module(), Message(KxProfSzFile::kNotStationedText, {sectionStation}));
        return 0;
    }
    KxProfile* section = profiles.GetProfile(axisName, KxProfile::kCrossSection, sectionStation, 1);
    if (!section) return -1;
    // Numbered from the section's present point count, so points added to a section that already
    // holds 12 start at 00000013.
    const QString name = RunningName(section->GetPointCount() + 1);
    return section->AddPoint(name, offset, station, elevation, &type, kComplete) < 0 ? -1 : 1;
}
} // namespace kxprofszfile

// Runs all checks first, then reads the records as a state machine held in Section: 2051 sets the
// station and names, 2060 the line, and the records after them are placed on that line. With only
// the fixed points wanted, no river is needed and the river checks are left out.
int KxProfSzFile::LoadProfiles(KxProfilesFacade& profiles, KxProject* project, const ImportOptions& options)
{
    using namespace kxprofszfile;
    Section s;
    const bool points = options.channel || options.survey;
    if (points) {
        if (!options.river) return 0;
        if (!CheckStations(m_path, *options.river)) return 0;
        // On one horizon the two kinds of points could not be told apart again; Write selects
        // points by horizon and makes the same check.
        if (options.channel && options.survey &&
            KxObjectTypes::GetHorizon(options.channelType) == KxObjectTypes::GetHorizon(options.surveyType)) {
            m_feedback.Ask(KxProfExchange::Module(), 0, KxProfExchange::kPicture, 0, kSameHorizonText);
            return 0;
        }
        s.axisName = options.river->GetName();
        // The cross sections are looked up by the alignment's name, so an alignment without one
        // cannot receive points.
        if (s.axisName.trimmed().isEmpty()) {
            m_feedback.Ask(KxProfExchange::Module(), 0, KxProfExchange::kPicture, 0, KxProfExchange::kNoAxisNameText);
            return 0;
        }
        s.river = options.river;
    }
    KxProfExchangeReader reader(m_feedback);
    if (!reader.Open(m_path)) return 0;
    // From here to CloseUndoGroup the loop is left only by break. A return in between would leave
    // the undo group open and skip the refresh.
    if (project) project->StartUndoGroup(0, 0);
    // One variable for the whole import, passed by address, so whatever AddTaskPoint stores in it
    // is what the next call sees.
    int mode = 10;
    bool survey = false;
    bool stop = false;
    QString line;
    while (reader.Next(line, kLineWidth, true)) {
        const int type = RecordType(line);
        // A line without "SZ" counts only directly behind survey points, and the next "SZ" record
        // of whatever type ends that block.
        if (type < 0 && !survey) continue;
        if (type >= 0) survey = false;
        if (type == 2051) {
            if (!Centi(KxProfExchange::Words(line), 1, s.station)) {
                stop = !reader.Fail(kBadNumber);
                break;
            }
            QString first;
            QString second;
            // Both names are kept or both dropped. With empty names the following 2060 is skipped
            // and fixed stays false, so the whole section is passed over up to the next 2051.
            const bool made = MakeHmPointName(s.station, 1, first) && MakeHmPointName(s.station, 2, second);
            const bool keep = made && (options.intermediate || line[14] == u'0');
            s.names[0] = keep ? first : QString();
            s.names[1] = keep ? second : QString();
            s.fixed = false;
            continue;
        }
        if (type == 2060) {
            // Covers the sections left out above and also a second 2060 in the same section,
            // because the names are cleared after the first.
            if (s.names[0].isEmpty()) continue;
            const QStringList all = KxProfExchange::Words(line);
            double e1 = 0, n1 = 0, e2 = 0, n2 = 0;
            if (!Centi(all, 1, e1) || !Centi(all, 2, n1) || !Centi(all, 3, e2) || !Centi(all, 4, n2)) {
                stop = !reader.Fail(kBadNumber);
                break;
            }
            // Set even when the fixed points themselves are not loaded, since channel and survey
            // points are placed on this line.
            s.line.Set(KxPoint(e1, n1), KxPoint(e2, n2));
            // The record holds no heights: the elevation is a filler of 0, and the position bits
            // mark only east and north as given.
            if (options.loadFixed && project) {
                if (project->AddTaskPoint(s.names[0], KxPoint3D(e1, n1, 0.0), kPosition, options.fixedType, &mode,
                                          m_feedback) < 0 ||
                    project->AddTaskPoint(s.names[1], KxPoint3D(e2, n2, 0.0), kPosition, options.fixedType, &mode,
                                          m_feedback) < 0)
                    break;
            }
            s.names[0].clear();
            s.names[1].clear();
            s.fixed = true;
            continue;
        }
        if (!s.fixed) continue;
        const QStringList all = KxProfExchange::Words(line);
        double value = 0.0;
        if (type == 2070) {
            if (!Centi(all, 2, value)) {
                stop = !reader.Fail(kBadNumber);
                break;
            }
            s.level = value;
            // With a level of 12.50 a survey height of 11.00 is stored as -1.50. The level
            // therefore has to come before the channel and survey records of its section.
            if (!options.msl) s.reference = value;
        } else if ((type == 2084 || type == 2085) && options.channel && s.river) {
            if (!Centi(all, 1, value)) {
                stop = !reader.Fail(kBadNumber);
                break;
            }
            (type == 2084 ? s.left : s.right) = value;
        } else if (type == 2090 && options.channel && s.river) {
            double depth = 0.0;
            std::int64_t v = 0;
            std::int64_t w = 0;
            // Words 3 and 4 are slopes in hundredths, horizontal over vertical: 300 means 3 m
            // sideways for each metre of depth.
            if (!Centi(all, 2, depth) || all.size() < 5 || !KxProfExchange::WordToInt(all[3], v) ||
                !KxProfExchange::WordToInt(all[4], w)) {
                stop = !reader.Fail(kBadNumber);
                break;
            }
            // The four corners of the channel from point 1 to point 2: top, bottom, bottom, top.
            // With edges 20 and 60, depth 4 and both slopes 300, the positions are 8, 20, 60 and
            // 72; with level 10 the elevations are 10, 6, 6 and 10. WriteProfile relies on this
            // order.
            const double positions[4] = {s.left - static_cast<double>(v) / 100.0 * depth, s.left, s.right,
                                         s.right + static_cast<double>(w) / 100.0 * depth};
            const double elevations[4] = {s.level, s.level - depth, s.level - depth, s.level};
            for (int k = 0; k < 4; ++k) {
                if (AddPointOnLine(profiles, m_feedback, *s.river, s.axisName, s.line, s.station, positions[k], 0.0,
                                   elevations[k] - s.reference, options.channelType) < 0)
                    break;
            }
        } else if ((type == 2122 || (type < 0 && survey)) && options.survey && s.river) {
            survey = true;
            // The first line carries the record name as word 0, which is dropped; a continuation
            // line consists of values only.
            const QStringList triples = type < 0 ? all : all.mid(1);
            // Each point takes three words: position, elevation, distance to the right. One or two
            // words left at the end of a line are ignored, as triples are not joined across lines.
            for (qsizetype k = 0; k + 2 < triples.size(); k += 3) {
                double y = 0, z = 0, x = 0;
                if (!Centi(triples, static_cast<int>(k), y) || !Centi(triples, static_cast<int>(k + 1), z) ||
                    !Centi(triples, static_cast<int>(k + 2), x)) {
                    stop = !reader.Fail(kBadNumber);
                    break;
                }
                if (kxw::IsTraceOn())
                    kxw::Trace(QStringLiteral("ProfImEx.LoadProfiles: line=%Id y=%.2f z=%.2f x=%.2f"),
                               reader.LineNumber(), y, z, x);
                if (AddPointOnLine(profiles, m_feedback, *s.river, s.axisName, s.line, s.station, y, x, z - s.reference,
                                   options.surveyType) < 0)
                    break;
            }
        }
        if (stop) break;
        if (type == 2122) survey = options.survey && s.river;
    }
    if (project) {
        project->CloseUndoGroup();
        project->RefreshView(kRefreshHint);
    }
    return 1;
}

// ---- Export ------------------------------------------------------------------------------------------------

const KxAxis* KxProfSzFile::CheckProject(const KxProfilesFacade& profiles, const KxAxes* axes, const KxProject& project,
                                         KxFeedback& feedback)
{
    bool hm = false;
    // One valid HM name is enough and ends the search; whether the second point of a pair exists
    // is found out per section in WriteProfile.
    for (std::int64_t i = 0; i < project.GetPointCount() && !hm; ++i)
        hm = ParseHmPointName(project.GetPointName(i, 1), nullptr) != 0;
    if (!hm) {
        feedback.Ask(KxProfExchange::Module(), 0, KxProfExchange::kPicture, 0, kNoHmPointsText);
        return nullptr;
    }
    // Counts all alignments with cross sections and does not stop at the first, because two or
    // more are refused just like none. Without a list of alignments the count stays 0 and the same
    // message appears.
    const KxAxis* river = nullptr;
    int rivers = 0;
    for (std::int64_t i = 0; axes && i < axes->GetCount(); ++i) {
        const KxAxis* axis = axes->GetAxis(axes->GetName(i));
        if (axis && profiles.IsProfAxis(axis, 1)) {
            river = axis;
            ++rivers;
        }
    }
    if (rivers == 1) return river;
    feedback.Ask(KxProfExchange::Module(), 0, KxProfExchange::kPicture, 0, kOneRiverText);
    return nullptr;
}

int KxProfSzFile::Write(const KxProfilesFacade& profiles, const KxProject& project, const KxAxis& river,
                        const QString& path, int openMode, const ExportOptions& options, ExportCounts& counts)
{
    counts = ExportCounts();
    if (options.channel && options.survey &&
        KxObjectTypes::GetHorizon(options.channelType) == KxObjectTypes::GetHorizon(options.surveyType)) {
        m_feedback.Ask(KxProfExchange::Module(), 0, KxProfExchange::kPicture, 0, kSameHorizonText);
        return 0;
    }
    // The HM stations in point order, each once; the points by name.
    std::vector<double> stations;
    // Keys are padded to the full name width to match what MakeHmPointName builds. For a name that
    // occurs twice emplace keeps the first point.
    std::map<QString, std::int64_t> names;
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i) {
        const QString name = project.GetPointName(i, 1).rightJustified(KxProfile::kNameLength, u' ');
        names.emplace(name, i);
        double station = 0.0;
        if (ParseHmPointName(name, &station) == 0) continue;
        bool known = false;
        // Both bank points of a section yield the same station; the tolerance keeps it from being
        // written twice.
        for (const double s : stations)
            known = known || std::fabs(s - station) <= 1e-5;
        if (!known) stations.push_back(station);
    }
    KxProfExchangeWriter writer(m_feedback);
    if (!writer.Open(path, openMode)) return 0;
    const QString riverName = river.GetName();
    for (const double station : stations) {
        const KxProfile* section = nullptr;
        for (std::int64_t i = 0; i < profiles.GetCount() && !section; ++i) {
            const KxProfile* profile = profiles.GetProfile(i);
            // The first cross section of this alignment within 1 cm of the HM station is taken; an
            // HM station without one is passed over silently.
            if (profile->GetType() == KxProfile::kCrossSection && profile->GetAxisName() == riverName &&
                std::fabs(profile->GetStation() - station) <= 0.01)
                section = profile;
        }
        if (!section) continue;
        // A 0 ends the export before Close, so sections already handed to the writer do not reach
        // the target.
        if (WriteProfile(*section, project, river, names, options, writer, counts) == 0) return 0;
    }
    return writer.Close() ? 1 : 0;
}

int KxProfSzFile::WriteProfile(const KxProfile& section, const KxProject& project, const KxAxis& river,
                               const std::map<QString, std::int64_t>& names, const ExportOptions& options,
                               KxProfExchangeWriter& writer, ExportCounts& counts)
{
    using namespace kxprofszfile;
    // The names are built again from the section's own station and not from the HM name that led
    // here, as the two may differ by up to 1 cm.
    const double s = section.GetStation();
    QString name1;
    QString name2;
    MakeHmPointName(s, 1, name1);
    MakeHmPointName(s, 2, name2);
    const auto found1 = name1.isEmpty() ? names.end() : names.find(name1);
    const auto found2 = name2.isEmpty() ? names.end() : names.find(name2);
    if (found1 == names.end() || found2 == names.end()) {
        // A station that is no multiple of 10 m has no HM names: it counts as missing its fixed points.
        const auto shown = [s](const QString& made, int side) {
            return made.isEmpty() ? QStringLiteral("HM") + FormatDouble(s, 0) + QString::number(side) : made.trimmed();
        };
        // Missing fixed points cost only this section: it is noted, left uncounted, and 1 lets the
        // export go on with the next.
        Note(kFixedMissingText, Message(kFixedMissingText, {shown(name1, 1), shown(name2, 2)}));
        return 1;
    }
    const KxPoint3D p1 = project.GetPoint3D(found1->second);
    const KxPoint3D p2 = project.GetPoint3D(found2->second);
    double o1 = 0, s1 = 0, o2 = 0, s2 = 0;
    // The comparison needs both stations. When one of the points cannot be stationed the section
    // is written without it.
    if (StationOn(river, p1, s, o1, s1) && StationOn(river, p2, s, o2, s2)) {
        if (std::fabs(s1 - s2) > kStationSpread) {
            m_feedback.Ask(KxProfExchange::Module(), 0, KxProfExchange::kPicture, 0, kStationsDifferText, s1, s2);
            return 0;
        }
        if (!(o1 < o2)) {
            m_feedback.Ask(KxProfExchange::Module(), 0, KxProfExchange::kPicture, 0, kOffsetOrderText,
                           KxAxisTexts::FormatStation(s, 3, 0));
            return 0;
        }
    }
    FixedLine line;
    line.Set(p1, p2);
    // The records are collected first and written at the end. Their order is the one LoadProfiles
    // needs: station, fixed points, level, edges, depth with slopes, survey points.
    QStringList records;
    records.append(QStringLiteral("SZ2051 %1 2").arg(Centimetres(s)));
    records.append(QStringLiteral("SZ2060 %1 %2 %3 %4")
                       .arg(Centimetres(p1.x), Centimetres(p1.y), Centimetres(p2.x), Centimetres(p2.y)));
    // The points of a horizon placed in the plan: position along the fixed-point line, elevation, distance right.
    struct Placed
    {
        double along;
        double elevation;
        double right;
    };
    // Turns station and offset into a plan point through the river and projects it on the
    // fixed-point line, the reverse of AddPointOnLine. Incomplete points and other horizons are
    // skipped, and the section's point order is kept.
    const auto placed = [&](int horizon, std::size_t most) {
        std::vector<Placed> out;
        for (std::int64_t k = 0; k < section.GetPointCount() && out.size() < most; ++k) {
            const PTPROF& point = section.GetPoint(k);
            if (point.flags != kComplete || KxObjectTypes::GetHorizon(point.objInfo) != horizon) continue;
            double xy[2] = {0.0, 0.0};
            double direction[4] = {0.0, 0.0, 0.0, 0.0};
            river.GetPosition(point.station, point.offset, xy, direction, 0);
            const KxPoint p(xy[0], xy[1]);
            out.push_back(Placed{line.Along(p), point.elevation, line.Right(p)});
        }
        return out;
    };
    bool channel = false;
    if (options.channel) {
        // The first four points are taken as the corners in import order: top, bottom, bottom,
        // top. With fewer than four the section gets no channel records.
        const std::vector<Placed> c = placed(KxObjectTypes::GetHorizon(options.channelType), 4);
        if (c.size() == 4) {
            // Averages the two top and the two bottom corners, as the format has one level and one
            // depth. Positions 8, 20, 60, 72 with elevations 10, 6, 6, 10 give level 10, depth 4
            // and both slopes 12 * 100 / 4 = 300.
            const double level = (c[0].elevation + c[3].elevation) / 2.0;
            const double depth = level - (c[1].elevation + c[2].elevation) / 2.0;
            // A channel without depth has no slopes: they are written as 0.
            const double left = depth != 0.0 ? (c[1].along - c[0].along) * 100.0 / depth : 0.0;
            const double right = depth != 0.0 ? (c[3].along - c[2].along) * 100.0 / depth : 0.0;
            records.append(QStringLiteral("SZ2070 1 %1").arg(Centimetres(level)));
            records.append(QStringLiteral("SZ2084 %1").arg(Centimetres(c[1].along)));
            records.append(QStringLiteral("SZ2085 %1").arg(Centimetres(c[2].along)));
            records.append(
                QStringLiteral("SZ2090 1 %1 %2 %3")
                    .arg(Centimetres(depth), QString::number(IntOfDouble(left)), QString::number(IntOfDouble(right))));
            channel = true;
        }
    }
    bool survey = false;
    if (options.survey) {
        QString record = QStringLiteral("SZ2122");
        for (const Placed& p : placed(KxObjectTypes::GetHorizon(options.surveyType), SIZE_MAX)) {
            const QString triple =
                QStringLiteral(" %1 %2 %3").arg(Centimetres(p.along), Centimetres(p.elevation), Centimetres(p.right));
            // A triple is not split between lines, which the import depends on. With triples of 18
            // characters the first line holds four (6 + 72 = 78), and the fifth would reach 96.
            // The next line starts with the triple's blank and not with "SZ", which marks it as a
            // continuation.
            if (record.size() + triple.size() > kMaxLine) {
                records.append(record);
                record.clear();
            }
            record += triple;
            survey = true;
        }
        // Without survey points the bare "SZ2122" is dropped.
        if (survey) records.append(record);
    }
    for (const QString& record : records) {
        if (!writer.Write(record)) return 0;
    }
    // Counted only after all records of the section have been written.
    ++counts.written;
    if (channel) ++counts.channel;
    if (survey) ++counts.survey;
    return 1;
}
