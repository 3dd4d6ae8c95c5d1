// KxProfEwawiFile: the STA, PRO and EPL files of the EWAWI+ exchange of water-body cross sections.

#include "profile/formats/KxProfEwawiFile.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStringList.h"
#include "utilities/KxStrings.h"

#include <QFileInfo>

#include <algorithm>
#include <set>

namespace kxprofewawifile
{
const QString kTab = QStringLiteral("\t");
const QString kNone = QStringLiteral("-");
const QString kZero = QStringLiteral("0");
const QString kProfileRecord = QStringLiteral("1100");
const QString kPointRecord = QStringLiteral("3000");
const QString kFirstMainCode = QStringLiteral("1");
const QString kSecondMainCode = QStringLiteral("2");
// A bit mask: a single point is exported only when all three low bits of its validity are set. A
// validity of 3 fails the test, 7 and 15 pass.
constexpr unsigned kComplete = 7;
constexpr double kStationTolerance = 0.001;
// The reach on either side of the alignment, from -1000 to 1000, within which StationField looks
// for a point's station.
constexpr double kOffsetWindow = 1000.0;

QString Fixed(double value, int decimals)
{
    return FormatDouble(value, decimals, 0, 0);
}

/// A station in kilometres and its companion field "0".
QString Kilometres(double station)
{
    // The result holds a tab of its own, so one list entry fills two columns of the record.
    // Station 1250 m becomes 1.25 km; five decimals of a kilometre resolve one centimetre.
    return Fixed(station * 0.001, 5) + kTab + kZero;
}

/// The last two characters of "00" and the code.
QString TwoDigitCode(const tag_OBJINFO& info)
{
    // Code "1" gives "001" and so "01", "123" is cut to "23", and an empty code gives "00". The
    // field is two characters wide in each case.
    return (QStringLiteral("00") + KxObjectTypes::CodeFromObjInfo(info)).right(2);
}

QString Coordinates(double east, double north, double elevation)
{
    // One list entry that fills three columns. The order east, north, elevation is part of the
    // record layout.
    return Fixed(east, 3) + kTab + Fixed(north, 3) + kTab + Fixed(elevation, 5);
}

KxProfilesFacade* ProfilesOf(KxProject& project)
{
    // The cast gives null for a null facade as well as for one of another type, so the callers
    // test the result before using it.
    return dynamic_cast<KxProfilesFacade*>(project.MakeFacade(KxCoorFacadeKind::Profiles));
}

/// The project's alignment of the trimmed name; null when it has none.
KxAxis* AxisOf(KxProfilesFacade& profiles, const QString& name)
{
    const KxAxes* axes = profiles.GetAxes();
    for (std::int64_t k = 0; axes && k < axes->GetCount(); ++k) {
        // The comparison uses the trimmed name, but the lookup needs the name as the project
        // stores it, blanks included. With two names that trim to the same text the first one
        // wins.
        if (axes->GetName(k).trimmed() == name) return axes->GetAxis(axes->GetName(k));
    }
    return nullptr;
}

/// The profile line's cross section: the one at the lowest station of its alignment; null when there is none.
KxProfile* SectionOf(KxProject& project, const QString& name, KxAxis** axisOut)
{
    KxProfilesFacade* profiles = ProfilesOf(project);
    KxAxis* axis = profiles ? AxisOf(*profiles, name) : nullptr;
    // Set before the early returns, so the caller learns the alignment even when it has no cross
    // section. A section that is not null implies an alignment that is not null, and
    // WriteStationFile relies on this when it calls GetPosition.
    if (axisOut) *axisOut = axis;
    if (!axis) return nullptr;
    const std::vector<double> stations = profiles->GetStations(axis, kStationTolerance);
    if (stations.empty()) return nullptr;
    // The minimum is searched for rather than taken from the front, so the order of the station
    // list does not matter. The list must not be empty here, because the iterator is dereferenced
    // at once.
    const double lowest = *std::min_element(stations.begin(), stations.end());
    return profiles->GetProfile(axis->GetName(), KxProfile::kCrossSection, lowest, 0);
}

/// The first point of the section with exactly the code; -1 when none.
std::int64_t FirstOfCode(const KxProfile& section, const QString& code)
{
    for (std::int64_t k = 0; k < section.GetPointCount(); ++k) {
        // The whole code is compared, without padding: when searching for "1", neither "01" nor
        // "11" is a hit.
        if (KxObjectTypes::CodeFromObjInfo(section.GetPoint(k).objInfo) == code) return k;
    }
    return -1;
}
} // namespace kxprofewawifile

KXW_REGISTER_RESOURCES(KxProfEwawiFile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxProfEwawiFile::kBadHorizonText,
                QStringLiteral("Die Horizontkennung für das gewählte Projekt '%s' fehlt oder liegt nicht im gültigen "
                               "Wertebereich 0 bis 7.\n\nBitte korrigieren Sie Ihre Eingabe."));
    r.AddString(module, KxProfEwawiFile::kNoWaterText, QStringLiteral("Bitte geben Sie eine Gewässerkennzahl ein!"));
    r.AddString(module, KxProfEwawiFile::kRepeatedHorizonText,
                QStringLiteral("Sie haben eine Horizontkennung mehrfach vergeben.\n\nBitte geben Sie eindeutige "
                               "Horizontkennungen von 0 bis 7."));
    r.AddString(module, KxProfEwawiFile::kRepeatedColumnText,
                QStringLiteral("Sie haben eine Attributspalte mehrfach vergeben.\n\nBitte geben Sie eindeutige "
                               "Attributspalten an."));
    // The placeholders take their values in the order of the arguments in Export: main points,
    // profile lines, then points and lines. Text and call must be changed together.
    r.AddString(module, KxProfEwawiFile::kWrittenText,
                QStringLiteral("Es wurden %Id Profilhauptpunkte, %Id Profillinien und %d Punkte und Linien im "
                               "EWAWI+-Format ausgegeben."));
    // Export goes on only when the answer is 1, so the order of the choices at the end of this
    // text matters.
    r.AddString(module, KxProfEwawiFile::kReplaceText,
                QStringLiteral("Die folgenden Dateien bestehen bereits und werden überschrieben:\n\n%s\n\nMöchten Sie "
                               "fortfahren?|&Ja|&Nein"));
}

KxProfEwawiFile::KxProfEwawiFile(KxFeedback& feedback) : m_feedback(feedback) {}

// ---- Checks --------------------------------------------------------------------------------------------------

int KxProfEwawiFile::ReadHorizon(const QString& text)
{
    std::int64_t value = -1;
    // An empty or blank text is no integer and gives -1, the same result as "8" or "-1", so a
    // caller cannot tell a missing identifier from one out of range.
    if (!KxProfExchange::WordToInt(text.trimmed(), value)) return -1;
    return value >= 0 && value <= kMaxHorizon ? static_cast<int>(value) : -1;
}

int KxProfEwawiFile::RepeatedHorizon(const std::vector<int>& identifiers)
{
    // The later row drives the outer loop, so the earliest row that repeats anything is found. For
    // 3, 5, 5, 3 the result is 2, while RepeatedColumn gives 3 for the same values. Lists of fewer
    // than two entries give -1.
    for (std::size_t later = 1; later < identifiers.size(); ++later) {
        for (std::size_t first = 0; first < later; ++first) {
            if (identifiers[first] == identifiers[later]) return static_cast<int>(later);
        }
    }
    return -1;
}

int KxProfEwawiFile::RepeatedColumn(const std::vector<int>& columns)
{
    // Here the earlier column drives the outer loop: for 3, 5, 5, 3 the first 3 is followed to its
    // repeat at index 3 before the pair of fives is looked at.
    for (std::size_t first = 0; first < columns.size(); ++first) {
        for (std::size_t later = first + 1; later < columns.size(); ++later) {
            if (columns[first] == columns[later]) return static_cast<int>(later);
        }
    }
    return -1;
}

void KxProfEwawiFile::ReportBadHorizon(const QString& project) const
{
    m_feedback.Ask(KxProfExchange::Module(), 0, kInputPicture, 0, kBadHorizonText, project);
}

void KxProfEwawiFile::ReportRepeatedHorizon() const
{
    m_feedback.Ask(KxProfExchange::Module(), 0, kInputPicture, 0, kRepeatedHorizonText);
}

void KxProfEwawiFile::ReportNoWater() const
{
    m_feedback.Ask(KxProfExchange::Module(), 0, kInputPicture, 0, kNoWaterText);
}

void KxProfEwawiFile::ReportRepeatedColumn() const
{
    m_feedback.Ask(KxProfExchange::Module(), 0, kInputPicture, 0, kRepeatedColumnText);
}

// ---- Files ---------------------------------------------------------------------------------------------------

QString KxProfEwawiFile::SiblingPath(const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    // QFileInfo gives "." as the folder of a bare file name. That is dropped, so "a.txt" becomes
    // "a.STA" and not "./a.STA", while a path that was given with a leading dot keeps its folder.
    const QString folder = info.path() == u"." && !path.startsWith(u'.') ? QString() : info.path() + u'/';
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the file name is searched for the dot, so dots in folder names do no harm. A dot at
    // position 0 starts a name and no extension: ".x" becomes ".x.STA", while "a.b.txt" becomes
    // "a.b.STA".
    return folder + (dot > 0 ? name.left(dot) : name) + u'.' + extension;
}

QStringList KxProfEwawiFile::ProfileLineNames(const Horizons& horizons)
{
    KxStringList sorted(1);
    for (const auto& [identifier, project] : horizons) {
        KxProfilesFacade* profiles = project ? kxprofewawifile::ProfilesOf(*project) : nullptr;
        const KxAxes* axes = profiles ? profiles->GetAxes() : nullptr;
        // The index returned is not used; the call is what fills the list. Names of all horizons
        // are merged, so a profile line found in just one project is still exported.
        for (std::int64_t k = 0; axes && k < axes->GetCount(); ++k)
            sorted.IndexOfString(axes->GetName(k).trimmed(), 1);
    }
    QStringList names;
    for (std::int64_t k = 0; k < sorted.GetCount(); ++k)
        names.append(sorted.GetString(k));
    return names;
}

QString KxProfEwawiFile::Attribute(const tag_OBJINFO& info, int column) const
{
    std::vector<QString> parts;
    KxObjectType::AttributesToStrings(info.attributes, parts);
    // For column 0 the subtraction wraps to a huge index, which is harmless because column < 1 is
    // tested before the index is used. Column 3 of an object with two attributes gives "-", as
    // does an empty attribute.
    const std::size_t index = static_cast<std::size_t>(column - 1);
    if (column < 1 || index >= parts.size() || parts[index].isEmpty()) return kxprofewawifile::kNone;
    return parts[index];
}

std::int64_t KxProfEwawiFile::WriteStationFile(const QString& path, const QStringList& names, const Horizons& horizons)
{
    using namespace kxprofewawifile;
    // Cleared before the file is opened, so after a failed open no reference of an earlier export
    // remains and WriteProfileFile works with a base of 0.
    m_reference.clear();
    KxProfExchangeWriter writer(m_feedback);
    if (!writer.Open(path, KxProfExchangeWriter::kOverwrite)) return 0;
    std::int64_t written = 0;
    bool good = true;
    for (const QString& name : names) {
        for (const auto& [identifier, project] : horizons) {
            KxAxis* axis = nullptr;
            KxProfile* section = project ? SectionOf(*project, name, &axis) : nullptr;
            if (!section) continue;
            for (const QString& code : {kFirstMainCode, kSecondMainCode}) {
                const std::int64_t index = FirstOfCode(*section, code);
                if (index < 0) continue;
                const PTPROF& point = section->GetPoint(index);
                // emplace keeps an elevation that is already there. The horizons come in rising
                // order, so the lowest identifier whose section has a point of code 1 sets the
                // reference for every horizon of that line.
                if (code == kFirstMainCode) m_reference.emplace(name, point.elevation);
                double east = 0.0;
                double north = 0.0;
                double direction[4] = {};
                // Turns station and offset into plan coordinates. The direction array is filled by
                // the call but not used afterwards.
                axis->GetPosition(point.station, point.offset, &east, &north, direction, 0);
                // The station entry brings two columns and the coordinates three, so these 15
                // entries make 18 columns. An entry without a value must still be written as "-",
                // or the columns after it would shift.
                const QStringList fields = {kProfileRecord,
                                            m_settings.waterId,
                                            Kilometres(section->GetStation()),
                                            point.name.trimmed().right(2),
                                            TwoDigitCode(point.objInfo),
                                            Coordinates(east, north, point.elevation),
                                            Attribute(point.objInfo, m_settings.attDate),
                                            kNone,
                                            kNone,
                                            kNone,
                                            kNone,
                                            Attribute(point.objInfo, m_settings.attNote),
                                            Attribute(point.objInfo, m_settings.attType),
                                            name,
                                            Attribute(point.objInfo, m_settings.attImages)};
                // After the first failure nothing more is written, but the loop runs on, so the
                // reference elevations are still collected for the PRO file.
                good = good && writer.Write(fields.join(kTab));
                ++written;
            }
        }
    }
    // Close is reached only when every record was written. A failed record or a failed Close turns
    // the count into 0, however many records went before.
    return good && writer.Close() ? written : 0;
}

std::int64_t KxProfEwawiFile::WriteProfileFile(const QString& path, const QStringList& names, const Horizons& horizons)
{
    using namespace kxprofewawifile;
    KxProfExchangeWriter writer(m_feedback);
    if (!writer.Open(path, KxProfExchangeWriter::kOverwrite)) return 0;
    std::int64_t written = 0;
    bool good = true;
    for (const QString& name : names) {
        const auto reference = m_reference.find(name);
        // A line without a point of code 1 has no reference, and its elevations are then written
        // unreduced. With a reference of 101.5 a point at 103.25 is written as 1.75.
        const double base = reference == m_reference.end() ? 0.0 : reference->second;
        for (const auto& [identifier, project] : horizons) {
            KxProfile* section = project ? SectionOf(*project, name, nullptr) : nullptr;
            if (!section) continue;
            const double station = section->GetStation();
            for (std::int64_t k = 0; k < section->GetPointCount(); ++k) {
                const PTPROF& point = section->GetPoint(k);
                // The identifier is filled to two digits, so horizon 3 appears as "03". The last
                // column numbers the points from 1 and starts again with each section.
                const QStringList fields = {kProfileRecord,
                                            m_settings.waterId,
                                            Kilometres(station),
                                            point.name.trimmed().right(2),
                                            TwoDigitCode(point.objInfo),
                                            Fixed(point.offset, 3),
                                            Fixed(point.station - station, 3),
                                            Fixed(point.elevation - base, 5),
                                            Attribute(point.objInfo, m_settings.attDate),
                                            QStringLiteral("%1").arg(identifier, 2, 10, QChar(u'0')),
                                            Attribute(point.objInfo, m_settings.attNote),
                                            QString::number(k + 1)};
                good = good && writer.Write(fields.join(kTab));
            }
            // Counts sections and not records: a profile line found in two horizons counts as 2,
            // whatever its number of points.
            ++written;
        }
    }
    return good && writer.Close() ? written : 0;
}

QString KxProfEwawiFile::StationField(const KxAxis* axis, double x, double y) const
{
    using namespace kxprofewawifile;
    double first = 0.0;
    double last = 0.0;
    double result[2] = {};
    // The station range must be known before the search, since GetStation is given it as its
    // limits; the order of the conditions ensures this and also keeps a null axis from being used.
    if (axis && axis->GetMinMaxStation(&first, &last, 1) &&
        axis->GetStation(x, y, first, last, -kOffsetWindow, kOffsetWindow, result, nullptr) != 0)
        return Kilometres(result[1]);
    // Has two columns like the result of Kilometres, so a point without a station does not shift
    // the rest of its record.
    return kNone + kTab + kZero;
}

std::int64_t KxProfEwawiFile::WriteSinglePointFile(const QString& path, KxProject& project, const QString& mask,
                                                   const KxAxis* axis)
{
    using namespace kxprofewawifile;
    KxProfExchangeWriter writer(m_feedback);
    if (!writer.Open(path, KxProfExchangeWriter::kOverwrite)) return 0;
    std::int64_t written = 0;
    bool good = true;
    // Collects every point used by a polyline, so that the second loop leaves it out. A point
    // shared by two polylines is written once for each of them.
    std::set<std::int64_t> vertices;
    for (std::int64_t line = 0; line < project.GetLineCount(0); ++line) {
        const QString lineCode = KxObjectTypes::CodeFromObjInfo(project.GetLineObjInfo(line));
        const QString lineName = project.GetLineName(line).trimmed();
        for (std::int64_t n = 0; n < project.GetLineVertexCount(line); ++n) {
            const std::int64_t index = project.GetLineVertex(line, n);
            vertices.insert(index);
            const KxPoint3D p = project.GetPoint3D(index);
            const tag_OBJINFO info = project.GetPointObjInfo(index);
            const QStringList fields = {lineCode,
                                        m_settings.waterId,
                                        StationField(axis, p.x, p.y),
                                        project.GetPointName(index, 0).trimmed().right(4),
                                        TwoDigitCode(info),
                                        Coordinates(p.x, p.y, p.z),
                                        Attribute(info, m_settings.attDate),
                                        kNone,
                                        kNone,
                                        kNone,
                                        kNone,
                                        Attribute(info, m_settings.attNote),
                                        Attribute(info, m_settings.attType),
                                        lineName};
            good = good && writer.Write(fields.join(kTab));
        }
        // Counts the polyline once, not its vertices, so the total cannot be compared with the
        // number of records in the file.
        ++written;
    }
    for (std::int64_t index = 0; index < project.GetPointCount(); ++index) {
        // Vertices have been written already, and the polyline loop applies neither this validity
        // test nor the name mask to them.
        if (vertices.count(index) || (project.GetPointValidity(index) & kComplete) != kComplete) continue;
        const QString name = project.GetPointName(index, 0).trimmed();
        if (!StrMatch(mask, name, 0)) continue;
        const KxPoint3D p = project.GetPoint3D(index);
        const tag_OBJINFO info = project.GetPointObjInfo(index);
        const QStringList fields = {kPointRecord,
                                    m_settings.waterId,
                                    StationField(axis, p.x, p.y),
                                    kZero,
                                    kNone,
                                    TwoDigitCode(info),
                                    Coordinates(p.x, p.y, p.z),
                                    Attribute(info, m_settings.attDate),
                                    kNone,
                                    kNone,
                                    kNone,
                                    kNone,
                                    Attribute(info, m_settings.attNote),
                                    Attribute(info, m_settings.attType),
                                    name};
        good = good && writer.Write(fields.join(kTab));
        ++written;
    }
    return good && writer.Close() ? written : 0;
}

bool KxProfEwawiFile::Export(const QString& path, const Horizons& horizons, KxProject* pointProject, const KxAxis* axis,
                             Counts& counts)
{
    counts = Counts();
    const QString station = SiblingPath(path, QStringLiteral("STA"));
    const QString profile = SiblingPath(path, QStringLiteral("PRO"));
    const QString points = SiblingPath(path, QStringLiteral("EPL"));
    QStringList existing;
    for (const QString& file : {station, profile, points}) {
        // The EPL file is left out of the question when there is no point project, because it will
        // not be written then.
        if (QFileInfo::exists(file) && (pointProject || file != points)) existing.append(file);
    }
    if (!existing.isEmpty() &&
        m_feedback.Ask(KxProfExchange::Module(), 0, kQuestionPicture, 0, kReplaceText, existing.join(u'\n')) != 1)
        return false;
    const QStringList names = ProfileLineNames(horizons);
    // The STA pass must come before the PRO pass, because it fills the reference elevations from
    // which WriteProfileFile subtracts.
    counts.mainPoints = WriteStationFile(station, names, horizons);
    counts.profileLines = WriteProfileFile(profile, names, horizons);
    if (pointProject) counts.pointsAndLines = WriteSinglePointFile(points, *pointProject, m_settings.mask, axis);
    m_feedback.Ask(KxProfExchange::Module(), 0, kWrittenPicture, 0, kWrittenText, counts.mainPoints,
                   counts.profileLines, counts.pointsAndLines);
    // True means only that the export was not declined. A file that could not be written shows as
    // a count of 0.
    return true;
}
