// KxGpsGeoTracerReader: the text files, the GeoTracer stop-and-go position list (POS) and the GeoGenius / TTC
// listing.

#include "gps/KxGPSfile.h"
#include "gps/KxGpsGeoTracerReader.h"

#include "api/KxDatum.h"
#include "platform/KxFormat.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

namespace KxGpsGeoTracerText
{
// Lines are cut to these widths before their fields are taken, so text beyond the last column of
// the format is ignored.
constexpr qsizetype kPosWidth = 128;
constexpr qsizetype kListingWidth = 80;
/// Event times and position epochs closer than this are the same moment (s).
constexpr double kEventTolerance = 1e-5;
const char* const kUnnamed = "????????";

// Columns count from 0. A line that ends before the column gives an empty text, so short lines
// need no check by the caller.
QString Field(const QString& line, qsizetype column, qsizetype width)
{
    return column < line.size() ? line.mid(column, width) : QString();
}

double Number(const QString& line, qsizetype column, qsizetype width)
{
    return GetDouble(Field(line, column, width), 0, 0, 1);
}

bool Blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// Longitude comes before latitude here, while the position list has latitude in column 14 and
// longitude in column 28; ReadPos passes them crossed for this reason. False means that the
// conversion failed and xyz must not be used.
bool Wgs(double longitude, double latitude, double height, double xyz[3])
{
    return KxDatum::GeoToCartesian(KxDatum::GetWgsEllipsoid(), &longitude, &latitude, &height, &xyz[0], &xyz[1],
                                   &xyz[2], 1) != 0;
}

/// The event times of the event file, sorted (seconds of the week in column 11, width 15).
std::vector<double> EventTimes(const QStringList& lines)
{
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        if (!Blank(Field(line, 11, 15))) times.push_back(Number(line, 11, 15));
    std::sort(times.begin(), times.end());
    return times;
}

bool AtEvent(const std::vector<double>& events, double t)
{
    // The events must be sorted. The first one not below t - tolerance is the only candidate to
    // test, since later ones lie further off: for t = 1000 and an event at 1000.000004 the search
    // starts at 999.99999, finds it, and it is below 1000.00001. An empty list matches nothing.
    const auto next = std::lower_bound(events.begin(), events.end(), t - kEventTolerance);
    return next != events.end() && *next <= t + kEventTolerance;
}

/// The hours of the day of the GPS moment in the zone.
double LocalHours(double gpsSeconds, double zone)
{
    // The result is a decimal hour: 13:30:36 gives 13 + 0.5 + 0.01 = 13.51.
    KxTime time;
    time.SetGpsTime(gpsSeconds, zone);
    return time.GetHour() + time.GetMinute() / 60.0 + time.GetSecond() / 3600.0;
}

/// The question whether a stop-and-go result not referred to WGS 84 is read all the same.
const char* const kNotWgsQuestion =
    "Die Stop- und Go-Auswertung wurde nicht auf das WGS-Referenzdatum bezogen.|Macht nichts|Abbrechen";
constexpr unsigned kPosHelp = 21330;

/// A station of the GeoGenius station list.
struct Station
{
    double xyz[3] = {0, 0, 0};
    QString code;
};

qsizetype FindLine(const QStringList& lines, const QString& marker)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(marker)) return i;
    return -1;
}

// Reads the table from the second line after its heading up to the first line with a blank name.
// Names are the keys, so a name listed twice keeps its last entry; a listing without the table
// gives an empty hash.
QHash<QString, Station> Stations(const QStringList& lines)
{
    QHash<QString, Station> stations;
    const qsizetype marker = FindLine(lines, QStringLiteral("L i s t  o f  a l l  S t a t"));
    if (marker < 0) return stations;
    for (qsizetype i = marker + 2; i < lines.size(); ++i) {
        const QString line = lines[i].left(kListingWidth);
        const QString name = Field(line, 0, 16).trimmed();
        if (name.isEmpty()) break;
        Station s;
        s.xyz[0] = Number(line, 16, 15);
        s.xyz[1] = Number(line, 31, 14);
        s.xyz[2] = Number(line, 45, 14);
        s.code = Field(line, 60, 4).trimmed();
        stations.insert(name, s);
    }
    return stations;
}
} // namespace KxGpsGeoTracerText

// Works on raw bytes and decodes line by line after the split. False means that the file could not
// be opened, and then lines keeps its former content.
bool KxGpsGeoTracerReader::ReadLines(const QString& path, QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = file.readAll();
    // The byte 0x1A is the end-of-file mark of DOS text files; whatever follows it is dropped.
    const qsizetype eof = bytes.indexOf('\x1a');
    if (eof >= 0) bytes.truncate(eof);
    // One carriage return anywhere makes it the line end, and line feeds are then removed as
    // leftovers, so CR, LF and CR LF files all split properly. "A\r\nB\r\n" gives "A", "B" and a
    // last empty line from the final line feed, which callers have to tolerate.
    const char end = bytes.contains('\r') ? '\r' : '\n';
    const char other = end == '\r' ? '\n' : '\r';
    lines.clear();
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype to = bytes.indexOf(end, from);
        if (to < 0) to = bytes.size();
        QByteArray line = bytes.mid(from, to - from);
        line.replace(other, QByteArray());
        lines.push_back(GetGenericString(line));
        from = to + 1;
    }
    return true;
}

// Expects two-digit groups at columns 0, 3, 6, 9, 12 and 15; the characters between them are not
// looked at. The result is a day number with the time as its fraction, so 12:30:36 with a zone of
// 1 adds (12.51 + 1) / 24 = 0.5629 days.
double KxGpsGeoTracerReader::ParseTime(const QString& text, double zoneHours)
{
    const auto two = [&](qsizetype column) { return static_cast<int>(GetInt(text.mid(column, 2))); };
    int year = two(0);
    // Two-digit years turn at 50: 49 becomes 2049 and 50 becomes 1950.
    year += year < 50 ? 2000 : 1900;
    const double day = static_cast<double>(KxTime::DayNumber(year, two(3), two(6)));
    return day + (two(9) + two(12) / 60.0 + two(15) / 3600.0 + zoneHours) / 24.0;
}

QString KxGpsGeoTracerReader::TimeName(double hours)
{
    QString name = QStringLiteral("        *#.##:##");
    SetDouble(DecToHex(hours, 2, 4, 24.0), name, 0, 16);
    // Position 10 is the decimal point of the picture above; as a colon it matches the one at
    // position 13. A change to the picture has to move this index along. The leading blanks stay,
    // so ReadPos trims the name.
    name[10] = QLatin1Char(':');
    return name;
}

// Walks the epochs in file order and makes each accepted one a baseline from the first named
// point. Method 0 accepts the epochs at an event time, so without an event list it accepts none;
// other methods take every epoch. False means that the question was declined or the table refused
// a row.
bool KxGpsGeoTracerReader::ReadPos(KxGPSfile& table, const QString& path, const QStringList& lines,
                                   const QStringList* events, int method, double week)
{
    using namespace KxGpsGeoTracerText;
    const std::int64_t first = table.GetCount();
    // The question comes up only for a heading line that starts with # and does not mention WGS; a
    // file without such a heading is read without asking.
    if (!lines.isEmpty() && lines[0].startsWith(QLatin1Char('#')) && !lines[0].contains(QStringLiteral("WGS")) &&
        table.Feedback().Ask(KxGPSfile::Module(), kPosHelp, 1090, 0, QString::fromUtf8(kNotWgsQuestion)) != 1) {
        table.ReportError(path, 1,
                          QStringLiteral("Die Auswertung ist nicht auf WGS 84 bezogen; das Lesen wurde abgebrochen."));
        return false;
    }
    const std::vector<double> eventTimes = events ? EventTimes(*events) : std::vector<double>();
    // Weeks count from 1 here, so week 1 starts at second 0 and week 2 at 604800.
    const double weekStart = (week - 1.0) * 7.0 * 86400.0;
    const double zone = KxTime::GetZone();
    QString refName;
    double ref[3] = {0, 0, 0};
    std::int64_t lastRow = -1;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].left(kPosWidth);
        if (line.startsWith(QLatin1Char('#')) || Blank(line)) continue;
        const double t = Number(line, 0, 14);
        // The next epoch in the file ends the previous baseline, even if that epoch is itself
        // passed over afterwards, so this has to stay ahead of the event test. A row started at
        // 100 s with the next line at 105 s ends at 105 s; a row with no epoch after it keeps its
        // end equal to its start.
        if (lastRow >= 0) table.GetRowPtr(lastRow).end = weekStart + t;
        lastRow = -1;
        if (method == 0 && !AtEvent(eventTimes, t)) continue;
        QString name = Field(line, 81, 8).trimmed();
        const bool unnamed = name == QLatin1String(kUnnamed);
        // The time of day stands in as the name, so unnamed points stay distinct as long as their
        // times differ.
        if (unnamed) name = TimeName(LocalHours(weekStart + t, zone)).trimmed();
        double xyz[3];
        if (!Wgs(Number(line, 28, 14), Number(line, 14, 14), Number(line, 42, 9), xyz)) {
            table.ReportError(path, n + 1, QStringLiteral("Die Position ist ungültig; die Zeile wird übergangen."));
            continue;
        }
        // The reference is fixed once for the whole file. A name made from the time cannot become
        // the reference, and further epochs of the reference itself give no row.
        if (refName.isEmpty() && !unnamed && !name.isEmpty()) {
            refName = name;
            std::copy(xyz, xyz + 3, ref);
        }
        // Before the first named point there is no reference: a vector from position 0 would be no baseline.
        if (refName.isEmpty() || name == refName) continue;
        KxGpsBaselineRow row;
        row.refName = refName;
        row.roverName = name;
        for (int k = 0; k < 3; ++k) {
            row.ref[k] = ref[k];
            row.d[k] = xyz[k] - ref[k];
        }
        row.s[0] = Number(line, 51, 7);
        row.s[1] = Number(line, 58, 7);
        row.s[2] = Number(line, 65, 7);
        row.start = row.end = weekStart + t;
        if (!table.AddBaseline(row)) return false;
        lastRow = table.GetCount() - 1;
    }
    // Times stay in GPS seconds until all rows are in, because the end of a row is set by a later
    // line. Starting at first leaves the rows of files read earlier alone; converting those a
    // second time would spoil their dates.
    for (std::int64_t i = first; i < table.GetCount(); ++i) {
        KxGpsBaselineRow& row = table.GetRowPtr(i);
        row.ratio = std::min(row.ratio, kMaxRatio);
        for (double* t : {&row.start, &row.end}) {
            KxTime time;
            time.SetGpsTime(*t, zone);
            *t = time.GetTime(0);
        }
    }
    if (table.GetCount() == first) table.NoBaselines(path, KxGpsGeoTracerReader::kNoBaselinesHelp);
    return true;
}

bool KxGpsGeoTracerReader::ReadListing(KxGPSfile& table, const QString& path, const QStringList& lines)
{
    using namespace KxGpsGeoTracerText;
    const qsizetype marker = FindLine(lines, QStringLiteral("L i s t  o f  a l l  B a s e"));
    // A listing without the baseline table ends quietly, whereas a table that yields no rows is
    // reported at the end.
    if (marker < 0) return true;
    const std::int64_t first = table.GetCount();
    const double zone = KxTime::GetZone();
    // Lines past the end read as empty, so a last block of fewer than four lines stays within the
    // list.
    const auto line = [&](qsizetype i) { return i < lines.size() ? lines[i].left(kListingWidth) : QString(); };
    // Blocks of four lines start six lines below the heading: reference name, then rover name with
    // vector, then sigmas, then ratio. The walk goes on to the end of the file and not to the end
    // of the table, so the ratio test is also what passes over the text after it.
    for (qsizetype i = marker + 6; i < lines.size(); i += 4) {
        const QString l1 = line(i), l2 = line(i + 1), l3 = line(i + 2), l4 = line(i + 3);
        const double ratio = Number(l4, 71, 9);
        // A ratio equal to the minimum is dropped as well, and the negated form also drops one
        // that is not a number.
        if (!(ratio > table.GetMinimumRatio())) continue;
        KxGpsBaselineRow row;
        row.refName = Field(l1, 0, 16).trimmed();
        row.roverName = Field(l2, 0, 16).trimmed();
        for (int k = 0; k < 3; ++k) {
            row.d[k] = Number(l2, 16 + 12 * k, 12);
            row.s[k] = Number(l3, 16 + 12 * k, 12);
        }
        row.start = ParseTime(Field(l2, 54, 17), zone);
        row.end = ParseTime(Field(l3, 54, 17), zone);
        row.heights[0] = Number(l2, 71, 9);
        row.heights[1] = Number(l3, 71, 9);
        row.ratio = ratio;
        if (!table.AddBaseline(row)) return false;
    }
    // The station list is joined by name once the baselines are in. A station missing from it
    // leaves the row's reference position and infos as they were.
    const QHash<QString, Station> stations = Stations(lines);
    for (std::int64_t i = first; i < table.GetCount(); ++i) {
        KxGpsBaselineRow& row = table.GetRowPtr(i);
        if (const auto s = stations.constFind(row.refName); s != stations.constEnd()) {
            std::copy(s->xyz, s->xyz + 3, row.ref);
            row.refInfo = s->code;
        }
        if (const auto s = stations.constFind(row.roverName); s != stations.constEnd()) row.roverInfo = s->code;
    }
    if (table.GetCount() == first) table.NoBaselines(path, KxGpsGeoTracerReader::kNoBaselinesHelp);
    return true;
}
