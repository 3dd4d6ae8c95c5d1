// KxProfZeissFile: cross sections from the tachymeter and DiNi recording files of Zeiss instruments.

#include "profile/formats/KxProfZeissFile.h"

#include "api/KxProfile.h"
#include "app/KxReports.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeReader.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <array>
#include <cmath>
#include <map>

namespace kxprofzeissfile
{
// Turns fixed-column recording lines into cross section points, with the REC 500 columns as the
// common layout for both kinds of file. CheckFile tells the variant from a marker line; Read then
// passes the lines, rearranged first when they are REC-E, to a Reader, which keeps the state that
// spans lines and hands points to AddPoint. AddPoint also collects the sections touched, and the
// closing steps of Read work on that list. The setters must be called before Read, which uses
// their values.
const QString kFirstSetup = QStringLiteral("1. Ger.Pkt Y");
const QString kSecondSetup = QStringLiteral("2. Ger.Pkt Y");
const QString kLineStart = QStringLiteral("Zugbeginn");
const QString kRecE = QStringLiteral("For M5");
const QString kSightsHeading = QStringLiteral("Zwischenblicke");
constexpr unsigned kComplete = 7;
constexpr int kErrorLevel = 1;
/// The width of a REC 500 record after the conversion, and of a remembered line.
constexpr int kRecordWidth = 120;
constexpr int kRememberedWidth = 78;
/// A line is short when its last non-blank character lies within these columns.
constexpr int kShortWidth = 35;
/// The code line that announces the station and the offset.
constexpr std::int64_t kStationCode = 66;

/// One column range of the REC 500 record, 1-based as the layout counts them: target from, source from, length.
struct Move
{
    int target;
    int source;
    int length;
};
// Two-character marks land with their first character on the tested column: source 50-51 goes to
// 37-38, so a "y" in column 50 is found in 37, while "Lz" fills both. Target columns 1, 8 and 36
// stay blank.
constexpr std::array<Move, 7> kRecEMoves = {
    {{2, 11, 6}, {9, 22, 27}, {37, 50, 2}, {39, 55, 13}, {52, 73, 2}, {54, 77, 14}, {68, 96, 2}}};
// The elevation is later read from 69-78, so the first column of that field comes from source
// column 97, the end of the move before this one.
constexpr Move kRecEElevation = {70, 104, 9};

const QString& NoProfileFallback()
{
    static const QString text = QStringLiteral(
        "Auf Datei %s konnte kein Profil im ZEISS-Format gefunden werden.\n\nÜberprüfen Sie bitte die Datei. Evtl. "
        "übersenden Sie die Datei dem Programmhersteller.");
    return text;
}
const QString& NoStationFallback()
{
    static const QString text = QStringLiteral("DiNi-Datei %s, Zeile %Id: Profilpunkt ohne Station (66 = Station)");
    return text;
}

/// The character of the 1-based column, blank beyond the line.
QChar Column(const QString& line, int column)
{
    // The column must be at least 1; 0 would index before the start of the line.
    return column - 1 < line.size() ? line.at(column - 1) : QChar(u' ');
}

bool IsShort(const QString& line)
{
    // An empty or blank line ends at -1 and so counts as short. A last character in column 35 has
    // index 34 and makes the line short; one in column 36 makes it long.
    qsizetype last = line.size() - 1;
    while (last >= 0 && line.at(last) == u' ')
        --last;
    return last < kShortWidth;
}

bool IsRecE(int variant)
{
    return variant == KxProfZeissFile::kTachymeterRecE || variant == KxProfZeissFile::kLevelRecE;
}

bool IsLevel(int variant)
{
    return variant == KxProfZeissFile::kLevelRec500 || variant == KxProfZeissFile::kLevelRecE;
}
} // namespace kxprofzeissfile

KXW_REGISTER_RESOURCES(KxProfZeissFile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxProfZeissFile::kNoProfileText, kxprofzeissfile::NoProfileFallback());
    r.AddString(module, KxProfZeissFile::kNoStationText, kxprofzeissfile::NoStationFallback());
}

/// The reading of one file, line by line.
class KxProfZeissFile::Reader
{
public:
    Reader(KxProfZeissFile& file, KxProfilesFacade& profiles, KxProfExchangeReader& reader)
        : m_file(file), m_profiles(profiles), m_reader(reader)
    {}

    /// A tachymeter line; false when reading ends.
    bool TachymeterLine(const QString& line)
    {
        using namespace kxprofzeissfile;
        const QString head = line.left(kRememberedWidth);
        // The order matters for a line that holds both texts: taking is then switched on. Points
        // ahead of the first second-setup line are passed over.
        if (head.contains(kFirstSetup, Qt::CaseInsensitive)) m_taking = false;
        if (head.contains(kSecondSetup, Qt::CaseInsensitive)) m_taking = true;
        if (!m_taking || Column(line, 37) != u'y' || Column(line, 52) != u'x') return true;
        double sectionStation = 0.0;
        double offset = 0.0;
        double station = 0.0;
        double elevation = 0.0;
        // The numbers are read before the section is asked for, so a faulty line ends the reading
        // without requesting a profile.
        if (!Number(line, 22, 14, QStringLiteral("Die Station des Querprofils"), sectionStation) ||
            !Number(line, 38, 13, QStringLiteral("Der Wert y"), offset) ||
            !Number(line, 53, 14, QStringLiteral("Der Wert x"), station) ||
            !Number(line, 69, 10, QStringLiteral("Die Höhe"), elevation))
            return false;
        KxProfile* section = m_profiles.GetProfile(m_file.m_axisName, KxProfile::kCrossSection, sectionStation, 1);
        if (!section) return false;
        return m_file.AddPoint(*section, line.mid(8, 12), offset, station, elevation);
    }

    /// A levelling line; false when reading ends.
    bool LevelLine(const QString& line)
    {
        using namespace kxprofzeissfile;
        // Sight looks back at earlier lines, so the current one is remembered after it; the other
        // way round Back(1) would return the sight itself.
        const bool sight = line.mid(36, 2) == u"Lz" && Column(line, 68) == u'Z';
        const bool good = !sight || Sight(line);
        // The heading is left out, so code lines followed by it still stand directly before the
        // sight.
        if (!line.contains(kSightsHeading)) Remember(line);
        return good;
    }

private:
    bool Number(const QString& line, int column, int length, const QString& what, double& value)
    {
        // Infinity and NaN are refused as well, which keeps them out of the coordinates. The
        // message gives both end columns: column 22 with length 14 reads as 22 to 35.
        if (KxProfExchange::ReadDouble(line, column - 1, length, value) && std::isfinite(value)) return true;
        return m_reader.Fail(QStringLiteral("%1 in den Spalten %2 bis %3 ist keine Zahl.")
                                 .arg(what)
                                 .arg(column)
                                 .arg(column + length - 1));
    }

    /// The value of a code line (columns 9-30).
    bool CodeValue(const QString& line, double& value)
    {
        return Number(line, 9, 22, QStringLiteral("Der Wert der Codezeile"), value);
    }

    // Shifts the lines by one place, the newest in index 2. m_count stops at 3 and tells Back
    // which places are filled.
    void Remember(const QString& line)
    {
        m_lines[0] = m_lines[1];
        m_lines[1] = m_lines[2];
        m_lines[2] = line.left(kxprofzeissfile::kRememberedWidth);
        if (m_count < 3) ++m_count;
    }

    /// The remembered line of the distance back (1 the previous one); empty when there is none.
    QString Back(int distance) const { return distance <= m_count ? m_lines[3 - distance] : QString(); }

    // The caller has already found the previous line short. With "66", "125.5" and "-3.2" ahead of
    // a sight, Back(3) is the code, Back(2) the station and Back(1) the offset.
    bool IsStationAnnounced() const
    {
        using namespace kxprofzeissfile;
        if (m_count < 3 || !IsShort(Back(3)) || !IsShort(Back(2))) return false;
        std::int64_t code = 0;
        return KxProfExchange::ReadInt(Back(3), 8, 8, code) && code == kStationCode;
    }

    // A sight directly after another sight is passed over without an error entry, because the line
    // before it is long. A line "4.0" between the two gives a new offset at the old station:
    // Back(2) is then the first sight, so no station is announced.
    bool Sight(const QString& line)
    {
        using namespace kxprofzeissfile;
        const QString previous = Back(1);
        if (m_count < 1 || !IsShort(previous)) return true;
        double offset = 0.0;
        if (IsStationAnnounced()) {
            if (!CodeValue(Back(2), m_station) || !CodeValue(previous, offset)) return false;
            m_hasStation = true;
        } else {
            if (!CodeValue(previous, offset)) return false;
            if (!m_hasStation) {
                m_file.WriteError(
                    kxw::Format(kxframework::Text(kNoStationText), m_reader.Path(), m_reader.LineNumber()));
                return true;
            }
        }
        double number = 0.0;
        double elevation = 0.0;
        if (!Number(line, 32, 4, QStringLiteral("Die Achsnummer"), number) ||
            !Number(line, 69, 10, QStringLiteral("Die Höhe"), elevation))
            return false;
        // Keeps the cast below within 64 bits. The cast drops a fraction: 12.7 gives the alignment
        // A12.
        if (std::fabs(number) >= 1e9)
            return m_reader.Fail(QStringLiteral("Die Achsnummer %1 ist zu groß.").arg(number));
        const QString axis = QStringLiteral("A%1").arg(static_cast<std::int64_t>(number));
        KxProfile* section = m_profiles.GetProfile(axis, KxProfile::kCrossSection, m_station, 1);
        if (!section) return false;
        return m_file.AddPoint(*section, line.mid(8, 8), offset, m_station, elevation);
    }

    KxProfZeissFile& m_file;
    KxProfilesFacade& m_profiles;
    KxProfExchangeReader& m_reader;
    bool m_taking = false;
    std::array<QString, 3> m_lines;
    int m_count = 0;
    bool m_hasStation = false;
    double m_station = 0.0;
};

KxProfZeissFile::KxProfZeissFile(KxFeedback& feedback) : m_feedback(feedback) {}

int KxProfZeissFile::CheckFile(const QString& path)
{
    using namespace kxprofzeissfile;
    KxProfExchangeReader reader(m_feedback);
    if (!reader.Open(path)) return kNoVariant;
    QString line;
    while (reader.Next(line, kCheckWidth)) {
        // The prefix is tested on the line that holds the marker; "For M5" on an earlier line does
        // not count. It must match in case, unlike the markers.
        const bool recE = line.startsWith(kRecE);
        if (line.contains(kFirstSetup, Qt::CaseInsensitive)) return recE ? kTachymeterRecE : kTachymeterRec500;
        if (line.contains(kLineStart, Qt::CaseInsensitive)) return recE ? kLevelRecE : kLevelRec500;
    }
    return kNoVariant;
}

QString KxProfZeissFile::ConvertRecE(const QString& record)
{
    using namespace kxprofzeissfile;
    // Padding comes first so that mid yields full lengths even from a short record; a shorter
    // piece would shrink the target and pull the later columns to the left.
    const QString source = KxProfExchange::Padded(record, kLineWidth);
    QString target(kRecordWidth, u' ');
    for (const Move& move : kRecEMoves)
        target.replace(move.target - 1, move.length, source.mid(move.source - 1, move.length));
    target.replace(kRecEElevation.target - 1, kRecEElevation.length,
                   source.mid(kRecEElevation.source - 1, kRecEElevation.length));
    return target;
}

void KxProfZeissFile::SetPointType(const tag_OBJINFO* info)
{
    m_hasInfo = info != nullptr;
    if (info) KxObjectTypes::CopyObjInfo(&m_info, *info);
}

void KxProfZeissFile::SetNearAxis(bool add, double distance)
{
    m_add = add;
    m_distance = std::fabs(distance);
}

void KxProfZeissFile::SetStationCheck(bool report, double tolerance)
{
    m_report = report;
    m_tolerance = tolerance;
}

bool KxProfZeissFile::AddPoint(KxProfile& section, const QString& name, double offset, double station, double elevation)
{
    QString trimmed = name.trimmed();
    // With short names "AB123456789" becomes "23456789". The justifying that follows puts blanks
    // in front and cuts a longer name to its first kNameLength characters.
    if (m_shortNames) trimmed = trimmed.right(8);
    const QString pointName = trimmed.rightJustified(KxProfile::kNameLength, u' ', true);
    const std::int64_t before = section.GetPointCount();
    const std::int64_t index = section.AddPoint(pointName, offset, station, elevation, m_hasInfo ? &m_info : nullptr,
                                                kxprofzeissfile::kComplete);
    if (index < 0) return false;
    // Counts the growth of the section rather than the calls, so a point that leaves its size
    // unchanged is not counted.
    if (section.GetPointCount() > before) ++m_points;
    Remember(&section);
    return true;
}

void KxProfZeissFile::Remember(KxProfile* section)
{
    if (std::find(m_sections.begin(), m_sections.end(), section) == m_sections.end()) m_sections.push_back(section);
}

void KxProfZeissFile::WriteError(const QString& text)
{
    m_errors.append(text);
    if (m_pReports) m_pReports->WriteError(kxprofzeissfile::kErrorLevel, KxProfExchange::Module(), text);
}

bool KxProfZeissFile::Read(KxProfilesFacade& profiles, const QString& path, int variant)
{
    using namespace kxprofzeissfile;
    // Reset before the file is opened, so a failed opening does not leave the results of the
    // previous run.
    m_sections.clear();
    m_errors.clear();
    m_points = 0;
    KxProfExchangeReader reader(m_feedback);
    m_opened = reader.Open(path);
    if (!m_opened) return false;
    const bool level = IsLevel(variant);
    // Asked for before the first line, so a failure here stops the import with nothing read. Both
    // early returns lie ahead of StartSumReport, so a started report is also ended.
    if (!level && !profiles.GetProfile(m_axisName, KxProfile::kLongSection, 0.0, 1)) return false;
    if (m_pReports && level) m_pReports->StartSumReport();
    Reader lines(*this, profiles, reader);
    QString line;
    bool good = true;
    while (good && reader.Next(line, kLineWidth)) {
        if (IsRecE(variant)) line = ConvertRecE(line);
        good = level ? lines.LevelLine(line) : lines.TachymeterLine(line);
    }
    reader.Close();
    if (m_pReports && level) m_pReports->EndSumReport(QString());
    if (!level) {
        // Needs the complete sections for their mean, and must come before NearAxis, which
        // searches around the section's station. On the axis of section 100, points at 100.35 and
        // 100.45 move by -0.40 to 99.95 and 100.05; unshifted, they would lie outside a distance
        // of 0.1.
        for (KxProfile* section : m_sections)
            section->ShiftStations(m_tolerance, m_report ? 1 : 0, m_pReports, m_feedback);
    }
    NearAxis(profiles, level);
    return good;
}

void KxProfZeissFile::NearAxis(KxProfilesFacade& profiles, bool level)
{
    if (!m_add) return;
    struct Target
    {
        KxProfile* profile;
        std::int64_t before;
    };
    // Keyed by alignment name, with the point count noted before copies are added. Map nodes keep
    // their place when others are inserted, so the pointers from targetOf stay valid.
    std::map<QString, Target> targets;
    auto targetOf = [&](const QString& axis) -> Target* {
        auto it = targets.find(axis);
        if (it != targets.end()) return &it->second;
        KxProfile* profile = profiles.GetProfile(axis, KxProfile::kLongSection, 0.0, 1);
        if (!profile) return nullptr;
        return &targets.emplace(axis, Target{profile, profile->GetPointCount()}).first->second;
    };
    // Entered even when no section has a near point, so the cleanup at the end also covers the
    // profile Read asked for.
    if (!level) targetOf(m_axisName);
    for (const KxProfile* section : m_sections) {
        const double s = section->GetStation();
        const std::int64_t index = section->GetPointAt(s, 0.0, m_distance, m_distance);
        if (index < 0) continue;
        Target* target = targetOf(level ? section->GetAxisName() : m_axisName);
        // Copies made earlier in this loop count too, so of two sections with the same station the
        // first supplies the point.
        if (!target || target->profile->GetPointAt(s, 0.0, m_distance, m_distance) >= 0) continue;
        PTPROF record;
        section->GetPoint(index, record, 0);
        target->profile->AddPoint(record, KxProfile::kTolerance);
    }
    // Removes a longitudinal profile that was empty beforehand and received no copy.
    for (const auto& [axis, target] : targets) {
        if (target.before == 0 && target.profile->GetPointCount() == 0)
            profiles.DeleteProfile(target.profile, 0, m_feedback);
    }
}
