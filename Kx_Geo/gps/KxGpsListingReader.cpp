/*
 * Turns four kinds of GNSS listings into baseline rows and hands them one by one to
 * KxGPSfile::AddBaseline. The Ashtech reader first finds where the blocks start and then reads a
 * row from each. The Sercel and Topcon readers walk the lines once with a state struct that
 * carries names, times and coordinates forward until the sigmas complete a row. The WA1 reader
 * makes a row from a single line. Values are mostly found by a label and a fixed column distance,
 * so blanks in a line matter. A reader returns false only when the table refuses a row; an
 * unreadable file returns true.
 */
#include "gps/KxGpsListingReader.h"

#include "gps/KxGPSfile.h"
#include "gps/KxGpsReaderSupport.h"

#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kxgpslisting
{
using namespace kxgpsreader;

constexpr int kAshtechWidth = 80;
constexpr int kSercelWidth = 80;
constexpr int kTopconWidth = 80;

/// The number `offset` characters after the label found in the line (width `width`), 0 when the line has no label.
double NumberAfter(const QString& line, const QString& label, int offset, int width)
{
    // A missing label and a printed zero give the same result, so callers cannot tell them apart.
    // The offset counts from the label's first character: with "dX:" an offset of 3 starts right
    // behind the colon.
    const qsizetype p = line.indexOf(label);
    return p < 0 ? 0.0 : Number(line, static_cast<int>(p) + offset, width);
}

KxGpsBaselineRow NewRow()
{
    return KxGpsBaselineRow{};
}

// ---- Ashtech -----------------------------------------------------------------------------------------------

struct AshtechBlock
{
    // Collects what a block tells while its lines go by. The count in stations decides whether a
    // name or antenna height belongs to the reference point or the rover. The angles and the
    // height are kept here because they may stand on different lines but are needed together for
    // row.ref.
    KxGpsBaselineRow row = NewRow();
    double date = 0.0;
    int stations = 0;
    double longitude = 0.0, latitude = 0.0, height = 0.0;
};

/// Slant height minus radius: the vertical antenna height; not given when the radius exceeds the slant.
double AntennaHeight(double slant, double radius)
{
    // The slant is the hypotenuse and the radius one leg, so the result is the other leg: slant
    // 1.5 and radius 0.9 give the root of 2.25 - 0.81 = 1.44, which is 1.2. The sign test keeps
    // sqrt from returning NaN.
    const double square = slant * slant - radius * radius;
    return square >= 0.0 ? std::sqrt(square) : KxGPSfile::kNotGiven;
}

/// The day number of the date plus the time of day "HH:MM:SS".
double DayPlusTime(double date, const QString& text)
{
    double time = 0.0;
    // An unreadable time leaves the plain date. Otherwise just the fraction of the parsed value is
    // added, so the day that a text without a date is counted from drops out.
    if (!DayNumber(text, QStringLiteral("HMS"), time)) return date;
    return date + (time - std::floor(time));
}

/// Reads the block from `first` (0-based line) up to the line before `limit`; true with a complete row, false
/// when the limit comes first.
bool ReadAshtechBlock(const QStringList& lines, qsizetype first, qsizetype limit, AshtechBlock& block)
{
    KxGpsBaselineRow& row = block.row;
    for (qsizetype i = first; i < limit; ++i) {
        const QString line = Cut(lines[i], kAshtechWidth);
        qsizetype p = line.indexOf(QLatin1String("Year:"));
        if (p >= 0) {
            const int year = static_cast<int>(Number(line, static_cast<int>(p) + 6, 4));
            const int day = static_cast<int>(Number(line, static_cast<int>(p) + 18, 3));
            // Day 1 is 1 January itself, hence the - 1: day 32 gives 1 February. The "Start:" line
            // adds its times to this date, so the "Year:" line has to come first; until then the
            // date is 0.
            block.date = static_cast<double>(KxTime::DayNumber(year, 1, 1) + day - 1);
        }
        p = line.indexOf(QLatin1String("Start:"));
        if (p >= 0) {
            row.start = DayPlusTime(block.date, Field(line, static_cast<int>(p) + 6, 10));
            row.end = DayPlusTime(block.date, Field(line, static_cast<int>(p) + 43, 10));
        }
        p = line.indexOf(QLatin1String("Station:"));
        if (p >= 0) {
            // The post-increment sends the first name to the reference point. The second goes to
            // the rover, and a later one would replace it.
            const QString name = Name(Field(line, static_cast<int>(p) + 8, 16));
            (block.stations++ == 0 ? row.refName : row.roverName) = name;
        }
        p = line.indexOf(QLatin1String("LONG :"));
        // The latitude field begins 26 columns before "LONG :" on the same line. When the label
        // stands further left than that, the column is negative and AshtechAngle returns 0.
        if (p > 0) {
            block.longitude = KxGpsListingReader::AshtechAngle(line, static_cast<int>(p));
            block.latitude = KxGpsListingReader::AshtechAngle(line, static_cast<int>(p) - 26);
        }
        // The reference position is computed anew on each line until the second "Station:" line,
        // so angles and height may come in either order. After that the rover's angles still land
        // in block but no longer reach row.ref.
        if (block.stations == 1) {
            // The height read last counts, also when lines without one follow it in the reference part.
            p = line.indexOf(QLatin1String("ELLIP. HT:"));
            if (p >= 0) block.height = Number(line, static_cast<int>(p) + 10, 9);
            WgsCartesian(block.longitude, block.latitude, block.height, row.ref);
        }
        if (line.contains(QLatin1String("Antenna Height:"))) {
            // The slant is expected one line below the label and the radius two lines below. Past
            // the end of the file an empty line stands in, its missing label reads as 0, and no
            // index runs out of range.
            const QString slantLine = i + 1 < lines.size() ? Cut(lines[i + 1], kAshtechWidth) : QString();
            const QString radiusLine = i + 2 < lines.size() ? Cut(lines[i + 2], kAshtechWidth) : QString();
            const double height = AntennaHeight(NumberAfter(slantLine, QStringLiteral("Slant:"), 6, 13),
                                                NumberAfter(radiusLine, QStringLiteral("Radius:"), 7, 13));
            row.heights[block.stations >= 2 ? 1 : 0] = height;
            // Together with the loop's own increment this steps over the slant and radius lines
            // just used.
            i += 2;
            continue;
        }
        // A delta fills row.d even without a sigma behind it, but the block is complete only at a
        // "delta Z:" line that also has "+/-". Without that sigma, reading goes on and following
        // deltas overwrite these.
        static const char* const kDeltas[3] = {"delta X:", "delta Y:", "delta Z:"};
        for (int k = 0; k < 3; ++k) {
            p = line.indexOf(QLatin1String(kDeltas[k]));
            if (p < 0) continue;
            row.d[k] = Number(line, static_cast<int>(p) + 8, 18);
            const qsizetype q = line.indexOf(QLatin1String("+/-"));
            if (q > 0) {
                row.s[k] = Number(line, static_cast<int>(q) + 3, 6);
                if (k == 2) return true;
            }
        }
    }
    return false;
}

// ---- Sercel ------------------------------------------------------------------------------------------------

struct SercelState
{
    // Carries the header and the latest position and vector from line to line. The three flags
    // announce what the next line holds: they are set by a heading line and used one line later.
    KxGpsBaselineRow head = NewRow(); // names, times and antenna heights of the header
    bool baselines = false;           // the "To" line was read
    int antennas = 0;
    double rover[3] = {0, 0, 0}; // the "Position:" point
    bool position = false, vector = false, correlation = false;
};

QString SercelSiteName(QString line, int p)
{
    // The name begins behind the nine characters of "at Site :". Blanks, commas and points are
    // blanked from the end up to the first other character, so a point inside stays: "P.12.,"
    // becomes "P.12" and two blanks.
    int last = static_cast<int>(line.size()) - 1;
    while (last >= p + 9 && QStringLiteral(" ,.").contains(line.at(last)))
        line[last--] = QLatin1Char(' ');
    return Name(line.mid(p + 9));
}

/// The date line after "To": date in "mdy" from column 3, then start time and observation length.
void SercelTimes(const QString& line, KxGpsBaselineRow& head)
{
    double date = 0.0;
    // Without a readable date the start and end stay as they were.
    if (!DayNumber(Field(line, 3, 12), QStringLiteral("mdy"), date)) return;
    const QString rest = line.mid(18);
    static const char16_t kCuts[] = u" ,atforhm";
    double values[6] = {0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 6; ++k) {
        const QString part = StrPart(rest, k, kCuts, 0);
        if (part.isEmpty()) break;
        values[k] = Value(part);
    }
    // The first three values are the start time, the next three the length of the observation;
    // parts after an empty one count as 0. The values 10 30 0 1 30 0 give a start at 37800 / 86400
    // = 0.4375 of the day and an end 0.0625 later, at 0.5. Adding a length also carries the end
    // over midnight correctly.
    head.start = std::floor(date) + (values[0] * 3600.0 + values[1] * 60.0 + values[2]) / 86400.0;
    head.end = head.start + (values[3] * 3600.0 + values[4] * 60.0 + values[5]) / 86400.0;
}

/// Reads one of the header lines; true once the "To" line is read.
bool SercelHeader(const QStringList& lines, qsizetype& i, SercelState& state)
{
    const QString line = Cut(lines[i], kSercelWidth);
    const QString head = line.left(30);
    // "From" is tested first and names the reference point without ending the header; just a "To"
    // line with a site name does that.
    const bool from = head.contains(QLatin1String("From"));
    if (!from && !head.contains(QLatin1String("To"))) return false;
    const qsizetype p = line.indexOf(QLatin1String("at Site :"));
    if (p < 0) return false;
    const QString name = SercelSiteName(line, static_cast<int>(p));
    if (from) {
        state.head.refName = name;
        return false;
    }
    state.head.roverName = name;
    // The date line is consumed here: i is the caller's loop index, so the reader goes on behind
    // it.
    if (i + 1 < lines.size()) SercelTimes(Cut(lines[++i], kSercelWidth), state.head);
    return true;
}

void SercelPosition(const QString& line, SercelState& state)
{
    static const char16_t kCuts[] = u"(,";
    // The line lists latitude, longitude and height in this order, while WgsCartesian takes the
    // longitude first.
    const double latitude = KxGpsListingReader::SercelAngle(StrPart(line, 0, kCuts, 1), QLatin1Char('S'));
    const double longitude = KxGpsListingReader::SercelAngle(StrPart(line, 1, kCuts, 1), QLatin1Char('W'));
    const double height = Value(StrPart(line, 2, kCuts, 1));
    WgsCartesian(longitude, latitude, height, state.rover);
}

/// The sigmas (mm) of the correlation block from line i on; makes the row.
bool SercelRow(KxGPSfile& table, const QStringList& lines, qsizetype& i, SercelState& state)
{
    // Works on a copy, so that names, times and antenna heights in the header serve further
    // baselines too.
    KxGpsBaselineRow row = state.head;
    const auto line = [&](qsizetype k) { return k < lines.size() ? Cut(lines[k], kSercelWidth) : QString(); };
    row.s[0] = Number(line(i), 2, 10) / 1000.0;
    row.s[1] = Number(line(i + 1), 13, 9) / 1000.0;
    row.s[2] = Number(line(i + 2), 23, 9) / 1000.0;
    // The printed position is the rover's, so the vector is taken off to get the reference point:
    // rover X 4000100 and dX 100 give 4000000.
    for (int k = 0; k < 3; ++k)
        row.ref[k] = state.rover[k] - state.head.d[k];
    for (int k = 0; k < 3; ++k)
        row.d[k] = state.head.d[k];
    // Leaves i on the third sigma line; the caller's increment moves past it.
    i += 2;
    return table.AddBaseline(row);
}

// ---- Topcon --------------------------------------------------------------------------------------------------

struct TopconState
{
    // The row lives through the whole file. Times, names and reference coordinates are taken from
    // their first records, whereas antenna heights, vector and sigmas follow the latest record.
    KxGpsBaselineRow row = NewRow();
    int times = 0, names = 0;
    bool coordinates = false;
};

void TopconRecord(const QStringList& lines, qsizetype i, TopconState& state)
{
    const auto next = [&](qsizetype k) { return k < lines.size() ? Cut(lines[k], kTopconWidth) : QString(); };
    const QString line = next(i);
    KxGpsBaselineRow& row = state.row;
    if (line.left(30).contains(QLatin1String("(Y,M,D,H,M,S)"))) {
        // Date and time are separate words and are joined by one blank for the pattern. The
        // counter also rises when the text is unreadable, so a bad first time leaves start unset
        // and the second still becomes the end.
        const QStringList words = Words(line.mid(19));
        double day = 0.0;
        if (state.times < 2 && words.size() >= 2 &&
            DayNumber(words[0].left(10) + QLatin1Char(' ') + words[1].left(10), QStringLiteral("ymdHMS"), day))
            (state.times == 0 ? row.start : row.end) = day;
        ++state.times;
    } else if (line.startsWith(QLatin1String("*NAME"))) {
        if (state.names < 2) (state.names == 0 ? row.refName : row.roverName) = Name(next(i + 1).left(16));
        ++state.names;
    } else if (line.startsWith(QLatin1String("*COORDINATES"))) {
        // QList::value returns 0 for a missing element, so a short line gives zeros instead of an
        // access out of range.
        const QList<double> xyz = Numbers(next(i + 1), 0, 3);
        if (!state.coordinates)
            for (int k = 0; k < 3; ++k)
                row.ref[k] = xyz.value(k);
        state.coordinates = true;
    } else if (line.startsWith(QLatin1String("*ANTENNA:H"))) {
        row.heights[0] = Number(next(i + 1), 2, 7);
        row.heights[1] = Number(next(i + 2), 2, 7);
    } else if (line.startsWith(QLatin1String("*VECTOR"))) {
        const QList<double> d = Numbers(next(i + 1), 0, 3);
        for (int k = 0; k < 3; ++k)
            row.d[k] = d.value(k);
    }
}
} // namespace kxgpslisting

using namespace kxgpslisting;

void KxGpsListingReader::Register()
{
    KxGPSfile::RegisterReader(kAshtech, &ReadAshtech);
    KxGPSfile::RegisterReader(kSercel, &ReadSercel);
    KxGPSfile::RegisterReader(kTopcon, &ReadTopcon);
    KxGPSfile::RegisterReader(kWa1, &ReadWA1);
}

double KxGpsListingReader::AshtechAngle(const QString& line, int column)
{
    if (column < 0) return 0.0;
    // Padding to 23 characters makes offsets 7, 11 and 17 valid on a short line as well.
    QString field = line.mid(column, 23).leftJustified(23, QLatin1Char(' '));
    const bool negative = field.at(7) == QLatin1Char('S') || field.at(7) == QLatin1Char('W');
    // Leaves a single decimal point, the one behind the degrees: "E  8 30 12.34567" becomes "8.30
    // 12 34567", the packed form for HexToDec, and the angle is 8.50343 degrees.
    field[11] = QLatin1Char('.');
    field[17] = QLatin1Char(' ');
    const double value = HexToDec(Value(field.mid(8, 15).replace(QLatin1Char(','), QLatin1Char(' '))), 2);
    return negative ? -value : value;
}

double KxGpsListingReader::SercelAngle(QString text, QChar negative)
{
    // The sign is taken before the text is changed. A hemisphere letter and a minus together still
    // negate once, since the minus is removed before the number is read.
    const bool south = text.contains(negative) || text.trimmed().startsWith(QLatin1Char('-'));
    qsizetype degree = text.indexOf(QChar(0x00B0));
    // Code 0xF8 is the degree sign in the DOS code pages 437 and 850; read as Latin-1 it appears
    // as this character.
    if (degree < 0) degree = text.indexOf(QChar(0x00F8));
    if (degree >= 0) text[degree] = QLatin1Char('.');
    const qsizetype apostrophe = text.indexOf(QLatin1Char('\''));
    // Blank tens must become zeros because the digits are packed: "47° 5' 3.2" turns into
    // "47.05'03 2", which is 47.0842 degrees. Left blank, the 5 minutes would read as 50.
    if (apostrophe >= 2 && text.at(apostrophe - 2) == QLatin1Char(' ')) text[apostrophe - 2] = QLatin1Char('0');
    // The search starts at the apostrophe, since the degree sign has just become a point further
    // left.
    const qsizetype point = apostrophe >= 0 ? text.indexOf(QLatin1Char('.'), apostrophe) : -1;
    if (point >= 0) {
        if (point >= 2 && text.at(point - 2) == QLatin1Char(' ')) text[point - 2] = QLatin1Char('0');
        text[point] = QLatin1Char(' ');
    }
    text.remove(QLatin1Char('-'));
    const double value = HexToDec(Value(text.replace(QLatin1Char(','), QLatin1Char(' '))), 2);
    return south ? -value : value;
}

bool KxGpsListingReader::ReadAshtech(KxGPSfile& table, const QString& path, const KxGpsFormatOptions&)
{
    QStringList lines;
    if (!ReadLines(path, lines, true)) return true;
    std::vector<qsizetype> starts;
    // A block begins three lines above its "KNOWN Station" line, or at the top of the file when
    // there are fewer.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(QLatin1String("KNOWN Station"))) starts.push_back(std::max<qsizetype>(0, i - 3));
    bool any = false;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        // A block whose last sigma is missing reads on into the next block, but not through the one after it:
        // that block makes its own row (and a file of open blocks is read in linear time).
        const qsizetype limit = k + 2 < starts.size() ? starts[k + 2] : lines.size();
        // A new block for every start keeps names and values of an incomplete one out of the next
        // row.
        AshtechBlock block;
        if (ReadAshtechBlock(lines, starts[k], limit, block)) {
            if (!table.AddBaseline(block.row)) return false;
            any = true;
            continue;
        }
        // Every later block runs into the same end of the file: the file is reported once.
        if (limit == lines.size()) break;
        table.Feedback().Note(KxGPSfile::Module(),
                              kxw::Format(KxGPSfile::Text(21466), path, static_cast<std::int64_t>(starts[k] + 1)));
    }
    if (!any) table.NoBaselines(path, 21320);
    return true;
}

bool KxGpsListingReader::ReadSercel(KxGPSfile& table, const QString& path, const KxGpsFormatOptions&)
{
    QStringList lines;
    if (!ReadLines(path, lines)) return true;
    SercelState state;
    // Both antenna heights count as 1.0 until an "Antenna height:" line replaces them, the first
    // line for the reference point and the second for the rover.
    state.head.heights[0] = state.head.heights[1] = 1.0;
    bool any = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!state.baselines) {
            state.baselines = SercelHeader(lines, i, state);
            continue;
        }
        const QString line = Cut(lines[i], kSercelWidth);
        if (line.left(30).contains(QLatin1String("Antenna height:")) && state.antennas < 2)
            state.head.heights[state.antennas++] = Value(line.left(30));
        if (state.position) SercelPosition(line, state);
        if (state.vector) {
            state.head.d[0] = NumberAfter(line, QStringLiteral("dX:"), 3, 11);
            state.head.d[1] = NumberAfter(line, QStringLiteral("dY:"), 3, 11);
            state.head.d[2] = NumberAfter(line, QStringLiteral("dZ:"), 3, 11);
        }
        // Here i is the line below the correlation heading, where the first sigma stands.
        // SercelRow needs the position and vector read before it.
        if (state.correlation) {
            state.position = state.vector = state.correlation = false;
            if (!SercelRow(table, lines, i, state)) return false;
            any = true;
            continue;
        }
        // The flags are set after the current line has been used and are renewed on each line, so
        // they hold for exactly one line.
        state.position = line.contains(QLatin1String("Position:"));
        state.vector = line.contains(QLatin1String("BaseLine:"));
        state.correlation = line.contains(QLatin1String("Correlati"));
    }
    if (!any) table.NoBaselines(path, 21320);
    return true;
}

bool KxGpsListingReader::ReadTopcon(KxGPSfile& table, const QString& path, const KxGpsFormatOptions&)
{
    QStringList lines;
    if (!ReadLines(path, lines)) return true;
    TopconState state;
    bool any = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = Cut(lines[i], kTopconWidth);
        // The "!Sigmas:" line closes a baseline; other lines just update the state.
        if (!line.startsWith(QLatin1String("!Sigmas:"))) {
            TopconRecord(lines, i, state);
            continue;
        }
        const QList<double> s = Numbers(line, 10, 3);
        for (int k = 0; k < 3; ++k)
            state.row.s[k] = s.value(k);
        if (!table.AddBaseline(state.row)) return false;
        any = true;
    }
    if (!any) table.NoBaselines(path, 21320);
    return true;
}

bool KxGpsListingReader::ReadWA1(KxGPSfile& table, const QString& path, const KxGpsFormatOptions&)
{
    QStringList lines;
    if (!ReadLines(path, lines)) return true;
    for (const QString& line : std::as_const(lines)) {
        if (line.contains(QLatin1String("--"))) continue;
        const QStringList fields = Words(line);
        // A line without both names is no baseline (a blank line would make one from A to A at 0).
        if (fields.size() < 2) continue;
        // Missing trailing fields count as 0. Fields 2 to 4 are the reference point, 8 to 10 the
        // vector, 11 to 13 the sigmas and 17 and 18 the antenna heights.
        const auto value = [&](int k) { return k < fields.size() ? ValueExp(fields[k]) : 0.0; };
        KxGpsBaselineRow row = NewRow();
        row.refName = Name(fields[0]);
        row.roverName = Name(fields[1]);
        for (int k = 0; k < 3; ++k) {
            row.ref[k] = value(2 + k);
            row.d[k] = value(8 + k);
            row.s[k] = value(11 + k);
        }
        row.heights[0] = value(17);
        row.heights[1] = value(18);
        row.start = GpsDay(value(20), value(21));
        row.end = GpsDay(value(22), value(23));
        row.ratio = 1.1;
        if (!table.AddBaseline(row)) return false;
    }
    return true;
}
