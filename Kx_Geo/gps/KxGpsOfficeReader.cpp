/*
 * Turns three office exports into baseline rows of a KxGPSfile table: Topcon vector lines, the
 * sections of a Business Center file and a comma-separated Trimble report. The last two first
 * collect points by name, place each row's reference from them and then add the row, ending with a
 * message on how many rows were placed. The Topcon reader works the other way round: it adds the
 * rows first and writes the reference positions into them when the point lines come. In each
 * reader a refused AddBaseline ends the read with false, and nothing here takes back the rows
 * added before.
 */
#include "gps/KxGpsOfficeReader.h"

#include "gps/KxGPSfile.h"
#include "gps/KxGpsReaderSupport.h"

#include "api/KxDatum.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <cmath>

namespace kxgpsoffice
{
using namespace kxgpsreader;

/// Field k of the line split at the separator, trimmed.
QString Part(const QString& line, int k, QChar separator)
{
    return StrPart(line, k, separator.unicode()).trimmed();
}

// A variance of zero or below, or one that is not a number, gives 0, so the root never yields NaN.
double Root(double variance)
{
    return variance > 0.0 ? std::sqrt(variance) : 0.0;
}

// Trims before and after taking the quotes off, so blanks outside and inside them both go: " A1 "
// in quotes gives A1. Repeated quotes at either end go too.
QString Unquoted(QString text)
{
    text = text.trimmed();
    while (text.startsWith(QLatin1Char('"')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('"')))
        text.chop(1);
    return text.trimmed();
}

/// The reference position and the infos from the point list: the reference point's, else the rover's position
/// minus the vector; false when neither is known.
bool PlaceFromPoints(const KxGpsOfficeReader::Points& points, KxGpsBaselineRow& row)
{
    const auto rover = points.constFind(row.roverName);
    // The rover's info is taken even when the reference point supplies the position.
    if (rover != points.constEnd()) row.roverInfo = rover->info;
    const auto ref = points.constFind(row.refName);
    if (ref != points.constEnd()) {
        for (int k = 0; k < 3; ++k)
            row.ref[k] = ref->xyz[k];
        row.refInfo = ref->info;
        return true;
    }
    if (rover == points.constEnd()) return false;
    // d runs from the reference to the rover, so a rover X of 4000100 with dX 100 puts the
    // reference at 4000000. The caller must have filled row.d before; refInfo stays as it was.
    for (int k = 0; k < 3; ++k)
        row.ref[k] = rover->xyz[k] - row.d[k];
    return true;
}

/// 21405 (none placed), 21406 (some not), 21400 (no row).
void ReportPlaces(KxGPSfile& table, const QString& path, std::int64_t rows, std::int64_t placed)
{
    if (rows == 0) {
        table.NoBaselines(path, 21400);
        return;
    }
    // Rows without a position are in the table all the same; when every row is placed nothing is
    // asked.
    if (placed == 0)
        table.Feedback().Ask(KxGPSfile::Module(), 21400, 0, 0, 21405u);
    else if (placed < rows)
        table.Feedback().Ask(KxGPSfile::Module(), 21400, 0, 0, 21406u);
}

// ---- Topcon vector format --------------------------------------------------------------------------------------

/// Degrees, minutes, seconds separated by blanks; negative when the degrees carry a sign (also "-0").
double TvfAngle(const QString& text)
{
    const QStringList words = Words(text);
    const double degrees = Value(words.value(0));
    // Sums the magnitudes and sets the sign last, from the text: "-0 30 0" gives 0 + 30/60 = 0.5
    // and then -0.5.
    const double value = std::fabs(degrees) + Value(words.value(1)) / 60.0 + Value(words.value(2)) / 3600.0;
    return words.value(0).contains(QLatin1Char('-')) ? -value : value;
}

// ---- Business Center -------------------------------------------------------------------------------------------

struct TbcSettings
{
    // Stays empty without a Source line, which TbcAccepts treats like a foreign source and asks
    // about.
    QString source;
    // This marker and the separator below hold when [General] is absent or does not name them.
    QString missing = QStringLiteral("?");
    QChar separator = QLatin1Char(':');
    QList<QPair<QString, QString>> units; // key, value
};

// The bracket must stand in the first column; any such line ends the section before it, whatever
// its name.
bool IsHead(const QString& line)
{
    return line.startsWith(QLatin1Char('['));
}

bool IsSection(const QString& line, const char* name)
{
    QString head = line;
    while (head.endsWith(QLatin1Char(' ')) || head.endsWith(QLatin1Char('\t')))
        head.chop(1);
    return head.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

/// The lines of the section from the line after its head to the next head; `at` moves behind them.
QStringList Section(const QStringList& lines, qsizetype& at, const char* name)
{
    // Searches forward only, so sections must be asked for in the order they stand in the file; a
    // name not found leaves `at` behind the last line.
    while (at < lines.size() && !(IsHead(lines[at]) && IsSection(lines[at], name)))
        ++at;
    QStringList values;
    if (at >= lines.size()) return values;
    // Stops on the next head without passing it, so the following call can still match that line.
    for (++at; at < lines.size() && !IsHead(lines[at]); ++at)
        values.push_back(lines[at]);
    return values;
}

// Splits at the first equals sign, so later ones stay in the value. A line without one gives an
// empty value and clears the key.
QString IniValue(const QString& line, QString* key = nullptr)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (key) *key = equals < 0 ? QString() : line.left(equals).trimmed();
    return equals < 0 ? QString() : line.mid(equals + 1);
}

TbcSettings TbcGeneral(const QStringList& section)
{
    TbcSettings settings;
    for (const QString& line : section) {
        QString key;
        const QString value = IniValue(line, &key).trimmed();
        // A repeated key overwrites source, marker or separator, while units pile up so that
        // TbcAccepts can check each of them. An empty separator is ignored, and of a longer one
        // only the first character counts.
        if (key.compare(QLatin1String("Source"), Qt::CaseInsensitive) == 0)
            settings.source = value;
        else if (key.compare(QLatin1String("ElevationHeightUnits"), Qt::CaseInsensitive) == 0 ||
                 key.compare(QLatin1String("DistanceUnits"), Qt::CaseInsensitive) == 0)
            settings.units.push_back({key, value});
        else if (key.compare(QLatin1String("MissingValue"), Qt::CaseInsensitive) == 0)
            settings.missing = value;
        else if (key.compare(QLatin1String("Separator"), Qt::CaseInsensitive) == 0 && !value.isEmpty())
            settings.separator = value.at(0);
    }
    return settings;
}

bool TbcAccepts(KxGPSfile& table, const QString& path, const TbcSettings& settings)
{
    // Ask runs only for another source; answer 1 goes on with the file, any other records an error
    // and refuses it.
    if (settings.source.compare(QLatin1String("Trimble Business Center"), Qt::CaseInsensitive) != 0 &&
        table.Feedback().Ask(KxGPSfile::Module(), 21400, 0, 0, 21411u, path) != 1) {
        table.ReportError(path, 0, KxGPSfile::Text(21463));
        return false;
    }
    // ReadTBC stores lengths unscaled, so the first unit other than meters refuses the file.
    // Without unit lines it passes.
    for (const auto& [key, unit] : settings.units) {
        if (unit.compare(QLatin1String("meters"), Qt::CaseInsensitive) == 0) continue;
        table.Feedback().Ask(KxGPSfile::Module(), 21400, 0, 0, 21412u, path, unit, key, QStringLiteral("meters"));
        table.ReportError(path, 0, kxw::Format(KxGPSfile::Text(21464), unit, key));
        return false;
    }
    return true;
}

/// A latitude or longitude field in decimal degrees; negative with the hemisphere letter.
double TbcAngle(const QString& field, QChar negative)
{
    // The sign is dropped first and set once, so a field with both a minus and the hemisphere
    // letter stays negative.
    const double value = std::fabs(Value(field));
    return field.contains(negative) || field.trimmed().startsWith(QLatin1Char('-')) ? -value : value;
}

KxGpsOfficeReader::Points TbcStations(const KxGPSfile& table, const QStringList& section, const TbcSettings& settings)
{
    KxGpsOfficeReader::Points points;
    for (const QString& line : section) {
        const QString value = IniValue(line);
        const QString name = Name(Part(value, 2, settings.separator));
        // The first station of a name wins; later ones are skipped.
        if (name.isEmpty() || points.contains(name)) continue;
        // Longitude goes first here, although the file has latitude in field 3 and longitude in
        // field 4.
        double geo[3] = {TbcAngle(Part(value, 4, settings.separator), QLatin1Char('W')),
                         TbcAngle(Part(value, 3, settings.separator), QLatin1Char('S')),
                         Value(Part(value, 5, settings.separator))};
        KxGpsOfficeReader::Point point;
        const KxDatum* datum = table.GetDatum();
        // The WGS conversion steps in when the table has no datum or the datum's conversion fails.
        if (!datum || !datum->GeoToCartesian(geo, point.xyz, 1)) WgsCartesian(geo[0], geo[1], geo[2], point.xyz);
        const QString info = Part(value, 12, settings.separator);
        point.info = info == settings.missing ? QString() : info;
        points.insert(name, point);
    }
    return points;
}

/// A number field; not given when it holds the missing-value marker or nothing.
double TbcValue(const QString& field, const TbcSettings& settings)
{
    if (field.isEmpty() || field == settings.missing) return KxGPSfile::kNotGiven;
    return ValueExp(field);
}

double TbcTime(const QString& date, const QString& time, const TbcSettings& settings)
{
    double day = KxGPSfile::kNotGiven;
    if (date.isEmpty() || date == settings.missing) return day;
    // The date is read day first, then the time. Failure returns kNotGiven outright, whatever
    // DayNumber may have left in day.
    if (!DayNumber(date + QLatin1Char('/') + time, QStringLiteral("dmyHMS"), day)) return KxGPSfile::kNotGiven;
    return day;
}
} // namespace kxgpsoffice

using namespace kxgpsoffice;

// The option under which a caller passes the point list's path to ReadTrimbleReport. The static
// keeps the returned reference valid.
const QString& KxGpsOfficeReader::PointFileKey()
{
    static const QString key = QStringLiteral("POINTFILE");
    return key;
}

// The registry takes one signature for all readers, which is why two of them have an options
// parameter they do not use.
void KxGpsOfficeReader::Register()
{
    KxGPSfile::RegisterReader(kTopconVector, &ReadTopconTVF);
    KxGPSfile::RegisterReader(kBusinessCenter, &ReadTBC);
    KxGPSfile::RegisterReader(kTrimbleReport, &ReadTrimbleReport);
}

bool KxGpsOfficeReader::ReadTopconTVF(KxGPSfile& table, const QString& path, const KxGpsFormatOptions&)
{
    QStringList lines;
    // A file that cannot be read ends with true; in this reader false comes only from a refused
    // AddBaseline.
    if (!ReadLines(path, lines)) return true;
    const QChar comma = QLatin1Char(',');
    double factor = 0.0; // 0 until a header counts
    std::int64_t vectors = 0;
    QHash<QString, QList<std::int64_t>> rowsOf; // reference name -> rows of this file
    for (const QString& line : std::as_const(lines)) {
        if (line.startsWith(QLatin1String("//"))) {
            // Other comment lines are skipped. A header with an unknown unit leaves factor as it
            // was, and a later header with a known one switches the unit for the lines after it.
            if (Part(line, 0, comma) != QLatin1String("//TopconVectorFormat:v.1")) continue;
            const QString unit = Part(line, 1, comma);
            if (unit == QLatin1String("Meters"))
                factor = 1.0;
            else if (unit == QLatin1String("USFeet"))
                factor = KxGPSfile::kFoot;
            continue;
        }
        if (factor == 0.0) continue;
        if (line.startsWith(QLatin1Char('V'))) {
            KxGpsBaselineRow row;
            row.roverName = Name(Part(line, 1, comma));
            row.refName = Name(Part(line, 2, comma));
            for (int k = 0; k < 3; ++k) {
                // The file's vector is turned round, as row.d must run from the reference to the
                // rover. The errors are stored without a root, unlike the variances of the other
                // two readers.
                row.d[k] = -ValueExp(Part(line, 3 + k, comma)) * factor;
                row.s[k] = ValueExp(Part(line, 6 + k, comma)) * factor;
            }
            // The count before the call is the index the new row will get, by which the point
            // lines find it again.
            rowsOf[row.refName].push_back(table.GetCount());
            if (!table.AddBaseline(row)) return false;
            ++vectors;
        } else if (line.startsWith(QLatin1Char('P'))) {
            // Places only rows already read, so a point line must follow the vectors of its
            // reference. A second line of the same name overwrites the first.
            const auto rows = rowsOf.constFind(Name(Part(line, 1, comma)));
            if (rows == rowsOf.constEnd()) continue;
            double xyz[3];
            WgsCartesian(TvfAngle(Part(line, 3, comma)), TvfAngle(Part(line, 2, comma)), Value(Part(line, 4, comma)),
                         xyz);
            for (std::int64_t index : *rows) {
                KxGpsBaselineRow& row = table.GetRowPtr(index);
                for (int k = 0; k < 3; ++k)
                    row.ref[k] = xyz[k];
                row.refInfo = Part(line, 5, comma);
            }
        }
    }
    // Tells a file without a usable header (21372) from one with a header but no vector line
    // (21373).
    if (factor == 0.0)
        table.Feedback().Ask(KxGPSfile::Module(), 21320, 0, 0, 21372u, path);
    else if (vectors == 0)
        table.Feedback().Ask(KxGPSfile::Module(), 21320, 0, 0, 21373u, path);
    return true;
}

bool KxGpsOfficeReader::ReadTBC(KxGPSfile& table, const QString& path, const KxGpsFormatOptions&)
{
    QStringList lines;
    if (!ReadLines(path, lines)) return true;
    qsizetype at = 0;
    // The settings come first because stations and baselines are split by their separator and
    // compared with their marker.
    const TbcSettings settings = TbcGeneral(Section(lines, at, "[General]"));
    if (!TbcAccepts(table, path, settings)) return false;
    if (at >= lines.size()) at = 0; // no [General]: the stations may still follow from the start
    const Points points = TbcStations(table, Section(lines, at, "[Stations]"), settings);
    const QStringList gps = Section(lines, at, "[GPS]");
    const QChar separator = settings.separator;
    std::int64_t rows = 0, placed = 0;
    bool asked = false;
    for (const QString& line : gps) {
        const QString value = IniValue(line);
        const auto field = [&](int k) { return Part(value, k, separator); };
        // A baseline needs both names and a start date; other lines are skipped and do not count
        // as rows.
        if (field(2).isEmpty() || field(3).isEmpty() || field(19).isEmpty() || field(19) == settings.missing) continue;
        KxGpsBaselineRow row;
        row.refName = Name(field(2));
        row.roverName = Name(field(3));
        for (int k = 0; k < 3; ++k)
            row.d[k] = ValueExp(field(4 + k));
        // Fields 7, 10 and 12 hold variances and are stored as roots: 0.0004 gives 0.02. Fields 8,
        // 9 and 11 between them are not read.
        row.s[0] = Root(ValueExp(field(7)));
        row.s[1] = Root(ValueExp(field(10)));
        row.s[2] = Root(ValueExp(field(12)));
        row.heights[0] = TbcValue(field(13), settings);
        row.heights[1] = TbcValue(field(14), settings);
        if (field(16) == settings.missing || field(16).isEmpty()) {
            // Asked once per file but noted for each such row, which is kept with the ratio 1.1.
            if (!asked)
                table.Feedback().Ask(KxGPSfile::Module(), 21400, 1085, 0, 21413u, path, row.refName, row.roverName);
            asked = true;
            table.Feedback().Note(KxGPSfile::Module(),
                                  kxw::Format(KxGPSfile::Text(21414), path, row.refName, row.roverName));
            row.ratio = 1.1;
        } else {
            row.ratio = Value(field(16));
        }
        row.start = TbcTime(field(19), field(20), settings);
        row.end = TbcTime(field(21), field(22), settings);
        // Needs the names and d set above. A row that cannot be placed is still added and only
        // lowers the count for ReportPlaces.
        if (PlaceFromPoints(points, row)) ++placed;
        if (!table.AddBaseline(row)) return false;
        ++rows;
    }
    ReportPlaces(table, path, rows, placed);
    return true;
}

bool KxGpsOfficeReader::ReadTrimbleReport(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options)
{
    Points points;
    // The point list is optional: without one no row is placed and ReportPlaces asks 21405. A path
    // that cannot be read stops the import before any baseline is added.
    const QString pointFile = options.values.value(PointFileKey()).toString();
    if (!pointFile.isEmpty() && !ReadPointReport(pointFile, points)) {
        table.ReportError(pointFile, 0, kxw::Format(KxGPSfile::Text(21465), pointFile));
        return false;
    }
    QStringList lines;
    if (!ReadLines(path, lines)) return true;
    const QChar comma = QLatin1Char(',');
    std::int64_t rows = 0, placed = 0;
    // The first line is passed over as column heads, so a file with no more than that ends as one
    // without baselines.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const auto field = [&](int k) { return Part(line, k, comma); };
        const QString ref = Unquoted(field(0)), rover = Unquoted(field(1));
        if (ref.isEmpty() || rover.isEmpty() || field(18).isEmpty()) continue;
        KxGpsBaselineRow row;
        row.refName = Name(ref);
        row.roverName = Name(rover);
        for (int k = 0; k < 3; ++k)
            row.d[k] = ValueExp(field(2 + k));
        // Variances again, with the same spacing as in ReadTBC but starting one field earlier.
        row.s[0] = Root(ValueExp(field(6)));
        row.s[1] = Root(ValueExp(field(9)));
        row.s[2] = Root(ValueExp(field(11)));
        row.ratio = Value(field(13));
        row.heights[0] = Value(field(15));
        row.heights[1] = Value(field(16));
        // Parsed into a local so that row.start keeps its default when the text does not parse.
        // Here the time stands before the date, unlike in ReadTBC.
        double start = KxGPSfile::kNotGiven;
        if (DayNumber(Unquoted(field(18)), QStringLiteral("HMSdmy"), start)) row.start = start;
        if (PlaceFromPoints(points, row)) ++placed;
        if (!table.AddBaseline(row)) return false;
        ++rows;
    }
    ReportPlaces(table, path, rows, placed);
    return true;
}

bool KxGpsOfficeReader::PointReportAngle(QString text, QChar negative, double& degrees)
{
    text = text.trimmed();
    const bool minus = text.endsWith(negative);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0) return false;
    // The decimal point must be found and blanked before the degree sign becomes a point, or the
    // search would hit the new one: 47°12.5'N turns into 47°12 5'N and then 47.12 5'N. Text
    // lacking either character is refused, with degrees left unset.
    text[point] = QLatin1Char(' ');
    qsizetype degree = text.indexOf(QChar(0x00F8));
    if (degree < 0) degree = text.indexOf(QChar(0x00B0));
    if (degree < 0) return false;
    text[degree] = QLatin1Char('.');
    const double value = HexToDec(std::fabs(Value(text)), 2);
    degrees = minus || text.startsWith(QLatin1Char('-')) ? -value : value;
    return true;
}

// False means only that the file could not be read. Lines without a name, a readable angle or a
// position are skipped, so true may come with no points at all.
bool KxGpsOfficeReader::ReadPointReport(const QString& path, Points& points)
{
    QStringList lines;
    if (!ReadLines(path, lines)) return false;
    const QChar comma = QLatin1Char(',');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString name = Name(Unquoted(StrPart(line, 0, comma.unicode())));
        double latitude = 0.0, longitude = 0.0;
        if (name.isEmpty() || !PointReportAngle(StrPart(line, 3, comma.unicode()), QLatin1Char('S'), latitude) ||
            !PointReportAngle(StrPart(line, 4, comma.unicode()), QLatin1Char('W'), longitude))
            continue;
        Point point;
        if (!WgsCartesian(longitude, latitude, Value(StrPart(line, 8, comma.unicode())), point.xyz)) continue;
        point.info = Unquoted(StrPart(line, 2, comma.unicode()));
        // The first point of a name wins, as in TbcStations.
        if (!points.contains(name)) points.insert(name, point);
    }
    return true;
}
