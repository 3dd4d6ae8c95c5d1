/*
 * Reads and writes alignments as text records: two digits give the type, and fields of 16
 * characters begin at column 5. Reading gathers the names, finds where each starts and passes its
 * records one by one to a Reader, which carries position, direction, station and curvature along,
 * because an element record has no start coordinates. Order therefore matters: records count only
 * after a header, a matching name and a start point. Horizontal and gradient loading share that
 * Reader, and a flag decides whether horizontal elements are built. Writing adds records of almost
 * no length that hand directions and radii to the Reader.
 */
#include "axis/formats/KxAxisTrimbleFile.h"

#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisFileFormats.h"
#include "axis/formats/KxAxisFormatTexts.h"
#include "axis/formats/KxAxisGsiFile.h"
#include "axis/formats/KxAxisVerticalLoad.h"
#include "files/KxFile.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <QHash>

#include <cmath>

namespace kxaxistrimblefile
{
constexpr int kMaxLine = 128;
constexpr int kRead = 1;
constexpr int kOverwrite = 4;
// In metres. A length must be greater than this to build an element, so the 0.0001 m straights
// that AxisLines writes only set a direction when read.
constexpr double kMinLength = 1e-4;
constexpr double kMinRadius = 1e-4;
constexpr double kZero = 1e-9;
// In metres. Straights up to this length may be dropped in writing, and CurvatureAfter looks past
// them in reading.
constexpr double kShortStraight = 0.001;
// In gon, the unit of the directions that the writer compares.
constexpr double kSameDirection = 1e-4;
constexpr unsigned kVersionPicture = 1090;

bool ReadLines(const QString& path, QStringList& lines)
{
    KxFile file;
    if (!file.Open(path, kRead)) return false;
    QString line;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n)
        lines.append(line.left(kMaxLine));
    file.Close(1);
    return true;
}

// "31KI" gives 31; a line that is too short or does not start with two digits gives -1, which
// matches no record type.
int RecordType(const QString& line)
{
    if (line.size() < 2 || !line[0].isDigit() || !line[1].isDigit()) return -1;
    return (line[0].unicode() - u'0') * 10 + (line[1].unicode() - u'0');
}

bool IsHeader(const QString& line)
{
    // Characters 3 and 4 are not compared, so "00NMSC" and other codes in that place pass alike.
    return line.startsWith(QLatin1String("00")) && line.mid(4, 2) == QLatin1String("SC");
}

/// The version of a header: columns 7-20 without leading blanks and zeros and trailing blanks.
QString Version(const QString& line)
{
    QString version = line.mid(6, 14);
    qsizetype start = 0;
    // Blanks and zeros are skipped in any mix, so a version padded with either compares equal to
    // the unpadded one.
    while (start < version.size() && (version[start] == u' ' || version[start] == u'0'))
        ++start;
    return version.mid(start).trimmed();
}

double Field(const QString& line, int n)
{
    // Field 1 is columns 5 to 20, field 2 columns 21 to 36, field 3 columns 37 to 52 and field 4
    // columns 53 to 68.
    const QString field = line.mid(4 + (n - 1) * 16, 16);
    return GetDouble(field, 0, 0, 1);
}

QString Name(const QString& line)
{
    return line.mid(4, 16).trimmed();
}

// Columns count from 1; beyond the end of a short header the blank selects the default unit.
QChar Column(const QString& line, int column)
{
    return column <= line.size() ? line[column - 1] : QChar(u' ');
}

/// The units of a header: the angle factor to gon, the distance factor to metres and the coordinate order of 84.
struct Units
{
    // Factors of 1 hold until a header is met, so numbers then count as gon and metres.
    double angle = 1.0;
    double distance = 1.0;
    bool swap = false;

    void Set(const QString& header)
    {
        const QChar a = Column(header, 41);
        // 90 degrees * 10/9 = 100 gon, and 6400 mils * 0.0625 = 400 gon; any other character
        // leaves gon.
        angle = a == u'1' ? 10.0 / 9.0 : a == u'3' ? 0.0625 : 1.0;
        const QChar d = Column(header, 42);
        // The two factors are the international foot and the US survey foot; any other character
        // leaves metres.
        distance = d == u'2' ? 0.3048 : d == u'3' ? 0.3048006096 : 1.0;
        swap = Column(header, 45) == u'1';
    }
};

/// Asks once per version whether a header of another version than V10-7 is taken.
struct VersionCheck
{
    KxFeedback& feedback;
    QStringList accepted;
    QStringList refused;

    bool Accept(const QString& line)
    {
        const QString version = Version(line);
        // Versions already answered are looked up first, so a file with many headers of one
        // version asks a single time per check, whatever the answer was.
        if (version.startsWith(QLatin1String("V10-7")) || accepted.contains(version)) return true;
        if (refused.contains(version)) return false;
        const std::int64_t answer =
            feedback.Ask(QStringLiteral("Axes"), 0, kVersionPicture, 0, kxaxisformats::Text(18428), version);
        (answer == 1 ? accepted : refused).append(version);
        return answer == 1;
    }
};

/// The end curvature of a record 33 that follows a record 32: from the lines after it.
double CurvatureAfter(const QStringList& lines, qsizetype from, const Units& units)
{
    for (qsizetype i = from; i < lines.size(); ++i) {
        const QString& line = lines[i];
        switch (RecordType(line)) {
        // A straight longer than 1 mm ends the transition with curvature 0. Shorter ones are
        // passed over, because they only carry a direction and the arc that decides may still
        // follow.
        case 31:
            if (Field(line, 2) * units.distance > kShortStraight) return 0.0;
            break;
        case 32: {
            // The length of the arc does not matter: a record 32 of length 0 is a way to state the
            // end radius.
            const double radius = Field(line, 2) * units.distance;
            return std::fabs(radius) <= kMinRadius ? 0.0 : 1.0 / radius;
        }
        // A new name, a new start point, another transition or the gradient comes before any arc,
        // so the transition ends straight.
        case 28:
        case 29:
        case 33:
        case 34:
        case 84:
            return 0.0;
        default:
            break;
        }
    }
    return 0.0;
}

/// The reading of one alignment's records.
struct Reader
{
    KxAxis& axis;
    bool horizontal;
    const QStringList& lines;
    Units units{};
    // Set by a record 29 or 84. Until then Take ignores every other record, the gradient's
    // included.
    bool started = false;
    // The end of the last built element, which is the start of the next one. The curvature is what
    // the next transition begins with.
    double x = 0.0, y = 0.0, direction = 0.0, station = 0.0, curvature = 0.0;
    // Tells a record 33 whether its start curvature came from an arc, which changes how its radius
    // field is used.
    int lastElementRecord = 0;
    bool gradientStarted = false;
    // The last vertex, kept because an element can be built only once the vertex at its other end
    // is known.
    double prevStation = 0.0, prevElevation = 0.0, prevCurvature = 0.0, prevRoundingLength = 0.0;

    void Build(double length, double k1, double k2)
    {
        // When only the gradient is wanted, the horizontal records run through Take without
        // building elements.
        if (!horizontal) return;
        auto element = std::make_unique<KxHzElement>(&axis);
        // A refused element leaves position, direction and station as they were, so the next one
        // starts at the same place.
        if (!element->SetParams(x, y, direction, station, station + length, k1, k2, kHzLinear)) return;
        KxPoint end;
        // Takes the computed end point as the next start, before the element is moved into the
        // alignment and can no longer be used here.
        direction = element->GetEnd(&end);
        x = end.x;
        y = end.y;
        station = element->GetEndStation();
        axis.AddHzElement(std::move(element));
    }

    void Start(double s, double phi, double east, double north)
    {
        station = s;
        direction = phi;
        x = east;
        y = north;
        started = true;
    }

    void Vertex(const QString& line, int type)
    {
        const double s = Field(line, 1) * units.distance;
        const double h = Field(line, 2) * units.distance;
        const double third = Field(line, 3) * units.distance;
        double k = 0.0;
        double roundingLength = 0.0;
        // The third field is a radius in record 35 and a length in record 36. Record 37 has no
        // rounding, so both values stay 0. The type also switches the alignment between circular
        // and length-based roundings.
        if (type == 35) {
            k = std::fabs(third) <= kZero ? 0.0 : 1.0 / std::fabs(third);
            axis.SetGradientArc(1);
        } else if (type == 36) {
            roundingLength = third;
            axis.SetGradientArc(0);
        }
        auto element = std::make_unique<KxVtElement>();
        // The element runs from the previous vertex to this one. From 34 at 0, 35 at 200 with
        // radius 5000 and 37 at 500 come two elements, 0 to 200 and 200 to 500, with curvature
        // 0.0002 at the vertex between them.
        const int valid = element->SetParams(prevElevation, h, prevStation, s, prevCurvature, k);
        if (valid) {
            // The count before adding is the index of the new element, which is fetched again
            // because the pointer has been moved away.
            const std::int64_t index = axis.GetVtElementCount();
            axis.AddVtElement(std::move(element));
            KxVtElement* added = axis.GetVtElement(index);
            added->SetIndex(index);
            // A rounding length belongs to the element that starts at the rounded vertex, so it is
            // held back until that element exists.
            if (!axis.GetGradientArc() && prevRoundingLength > kZero) added->SetRoundingLength(prevRoundingLength);
        }
        // Stored even when the element was refused, so the next element starts from this vertex.
        prevStation = s;
        prevElevation = h;
        prevCurvature = k;
        prevRoundingLength = roundingLength;
    }

    /// Takes one record of this alignment.
    void Take(qsizetype i)
    {
        const QString& line = lines[i];
        const int type = RecordType(line);
        const double f1 = Field(line, 1), f2 = Field(line, 2), f3 = Field(line, 3), f4 = Field(line, 4);
        const double d = units.distance;
        switch (type) {
        case 29:
            // Record 29 has north in field 3 and east in field 4, while Start takes east first.
            Start(f1 * d, f2 * units.angle, f4 * d, f3 * d);
            return;
        case 84:
            // The header decides the order in record 84: with swap as in record 29, otherwise east
            // comes first.
            if (units.swap)
                Start(f1 * d, f2 * units.angle, f4 * d, f3 * d);
            else
                Start(f1 * d, f2 * units.angle, f3 * d, f4 * d);
            return;
        default:
            break;
        }
        if (!started) return;
        switch (type) {
        // Moves the point only; direction, station and curvature run on unchanged.
        case 30:
            y = f1 * d;
            x = f2 * d;
            break;
        case 31:
            // The direction is taken from the record even if the straight is too short to be
            // built. This is how a change of direction between elements gets in.
            direction = f1 * units.angle;
            curvature = 0.0;
            if (f2 * d > kMinLength) Build(f2 * d, 0.0, 0.0);
            lastElementRecord = 31;
            break;
        case 32:
            // Set before the length is tested, so an arc of length 0 still gives the following
            // transition its start curvature.
            curvature = std::fabs(f2 * d) <= kMinRadius ? 0.0 : 1.0 / (f2 * d);
            if (f1 * d > kMinLength) Build(f1 * d, curvature, curvature);
            lastElementRecord = 32;
            break;
        case 33: {
            // Read before the end curvature replaces it below. After a straight it is 0, so a
            // transition with radius 500 runs from 0 to 0.002.
            const double k1 = curvature;
            double k2 = 0.0;
            // After an arc the record's own radius is not used, as it may be the radius at the
            // start; the end comes from the records that follow.
            if (lastElementRecord == 32)
                k2 = CurvatureAfter(lines, i + 1, units);
            else
                k2 = std::fabs(f2 * d) <= kMinRadius ? 0.0 : 1.0 / (f2 * d);
            Build(f1 * d, k1, k2);
            curvature = k2;
            lastElementRecord = 33;
            break;
        }
        case 34:
            // Opens the gradient with its first point. No element exists yet; the first one comes
            // with the next vertex.
            prevStation = f1 * d;
            prevElevation = f2 * d;
            prevCurvature = 0.0;
            prevRoundingLength = 0.0;
            gradientStarted = true;
            break;
        case 35:
        case 36:
        case 37:
            if (gradientStarted) Vertex(line, type);
            break;
        default:
            break;
        }
    }
};

QString Record(const QString& type, const QStringList& fields)
{
    QString line = type;
    for (const QString& field : fields)
        line += field;
    // Blanks are cut only at the end of the line; those between the fields keep the next field in
    // its columns.
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

QString Number(double value, int decimals)
{
    return KxAxisTrimbleFile::FormatTrimble(value, decimals);
}

/// The writing of one alignment's horizontal records.
struct HzWriter
{
    QStringList& lines;
    bool lastWasStraight = false;
    double lastDirection = 0.0;

    void Straight(double direction, double length, bool always)
    {
        // A tiny straight is left out when the record before it already gives the same direction.
        // With always set it is written regardless.
        if (!always && length <= kShortStraight && lastWasStraight &&
            std::fabs(direction - lastDirection) <= kSameDirection)
            return;
        lines.append(Record(QStringLiteral("31KI"), {Number(direction, 10), Number(length, 4)}));
        lastWasStraight = true;
        lastDirection = direction;
    }

    void Other(const QString& record)
    {
        lines.append(record);
        // After an arc or a transition the last written direction no longer holds, so the next
        // straight is not left out.
        lastWasStraight = false;
    }
};
/// Reads the records of the alignment of the axis's name from line `from` on, with the units and the header state
/// that the lines before it left; the result of KxAxis::CheckLoaded(0).
int ReadAxis(KxAxis& axis, const QStringList& lines, bool horizontal, qsizetype from, const Units& units,
             bool headerSeen)
{
    Reader reader{axis, horizontal, lines, units};
    // The name of the alignment selects the records, so it must be set before the call.
    const QString name = axis.GetName().trimmed();
    bool mine = false;
    bool built = false;
    for (qsizetype i = from; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (IsHeader(line)) {
            // A later header changes the units from there on, also in the middle of an alignment.
            reader.units.Set(line);
            headerSeen = true;
            continue;
        }
        if (!headerSeen) continue;
        const int type = RecordType(line);
        if (type == 28) {
            // A repeat of the same name goes on with the same alignment and keeps the Reader's
            // state.
            if (Name(line) == name) {
                mine = true;
                continue;
            }
            // Another name ends the reading once an element was met. A name without elements so
            // far is only left, and its records count again if it comes back.
            if (mine && built) break;
            mine = false;
            continue;
        }
        if (!mine) continue;
        // A straight or arc of length or a transition of this alignment ends its records at the next name.
        if ((type == 31 && Field(line, 2) * reader.units.distance > kMinLength) ||
            (type == 32 && Field(line, 1) * reader.units.distance > kMinLength) || type == 33)
            built = true;
        reader.Take(i);
    }
    // Also runs when no record matched, so the caller gets the result of the check on an empty
    // alignment.
    return axis.CheckLoaded(0);
}

/// The names of the records 28 after an accepted header (mode 1: those followed by a record 34).
int GatherNames(const QStringList& lines, QStringList& names, int mode, KxFeedback& feedback)
{
    VersionCheck check{feedback, {}, {}};
    bool headerSeen = false;
    QString pending;
    int count = 0;
    for (const QString& line : lines) {
        if (IsHeader(line)) {
            if (check.Accept(line)) headerSeen = true;
            continue;
        }
        if (!headerSeen) continue;
        const int type = RecordType(line);
        if (type == 28) {
            if (mode == KxAxisTrimbleFile::kAllNames) {
                // A name that occurs twice is added twice here; Read removes the duplicates
                // itself.
                names.append(Name(line));
                ++count;
            } else {
                pending = Name(line);
            }
        } else if (type == 34 && mode == KxAxisTrimbleFile::kGradientNames && !pending.isEmpty()) {
            names.append(pending);
            ++count;
            pending.clear();
        }
    }
    return count;
}

/// Where the reading of each name starts: its first record 28 after a header, with the units of the header before.
struct Start
{
    qsizetype line = 0;
    Units units;
};

QHash<QString, Start> Starts(const QStringList& lines)
{
    QHash<QString, Start> starts;
    Units units;
    bool headerSeen = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (IsHeader(line)) {
            units.Set(line);
            // The first occurrence wins. Its units are stored along with it, because reading from
            // that line on does not pass the header before it.
            headerSeen = true;
        } else if (headerSeen && RecordType(line) == 28 && !starts.contains(Name(line))) {
            starts.insert(Name(line), Start{i, units});
        }
    }
    return starts;
}
} // namespace kxaxistrimblefile

/// The gradient loading reads the gradients of Trimble DC files through this reader.
KXW_REGISTER_RESOURCES(KxAxisTrimbleFile)
{
    (void)r;
    KxAxisVerticalLoad::SetReader(KxAxisVerticalLoad::kTrimbleDc,
                                  [](KxAxis& axis, const QString& path, unsigned helpId, KxFeedback& feedback) {
                                      return KxAxisTrimbleFile::LoadTrimbleGradient(axis, path, helpId, feedback);
                                  });
}

// ---- Reading ---------------------------------------------------------------------------------------------------

int KxAxisTrimbleFile::Read(const QString& path, const int* /*options*/, KxFeedback& feedback,
                            std::vector<std::unique_ptr<KxAxis>>& axes)
{
    using namespace kxaxistrimblefile;
    // The file is read once; each name starts at its first record 28. A name that comes again gives no second
    // alignment: its reading stops at the name between (or reads the same records again).
    QStringList lines;
    if (!ReadLines(path, lines)) return 0;
    QStringList names;
    if (GatherNames(lines, names, kAllNames, feedback) == 0) return 0;
    // Starts holds one entry per name, so without this the same records would be read into two
    // alignments.
    names.removeDuplicates();
    const QHash<QString, Start> starts = Starts(lines);
    const qsizetype n = names.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Stopping at the progress display returns 0; alignments finished before that are already
        // in axes.
        if (!feedback.Progress(100.0 * static_cast<double>(i) / static_cast<double>(n))) return 0;
        auto axis = std::make_unique<KxAxis>(names[i]);
        const Start start = starts.value(names[i]);
        // The join findings of the final check go to the error file; the alignment keeps no pointer to them.
        axis->SetReports(m_reports);
        // The start lies behind a header by construction, so the header state is passed as seen
        // together with the stored units.
        const int loaded = ReadAxis(*axis, lines, true, start.line, start.units, true);
        axis->SetReports(nullptr);
        if (!loaded) return 0;
        axes.push_back(std::move(axis));
    }
    return 1;
}

int KxAxisTrimbleFile::GatherTrimbleNames(const QString& path, QStringList& names, int mode, KxFeedback& feedback)
{
    using namespace kxaxistrimblefile;
    QStringList lines;
    if (!ReadLines(path, lines)) return 0;
    return GatherNames(lines, names, mode, feedback);
}

int KxAxisTrimbleFile::LoadTrimble(KxAxis& axis, const QString& path, int horizontal)
{
    using namespace kxaxistrimblefile;
    QStringList lines;
    if (!ReadLines(path, lines)) return 0;
    // Starts at the first line with default units and no header seen; the headers on the way set
    // both. No version question is asked here.
    return ReadAxis(axis, lines, horizontal != 0, 0, Units{}, false);
}

int KxAxisTrimbleFile::LoadTrimbleGradient(KxAxis& axis, const QString& path, unsigned helpId, KxFeedback& feedback)
{
    using namespace kxaxistrimblefile;
    QStringList names;
    if (GatherTrimbleNames(path, names, kGradientNames, feedback) == 0) return 0;
    long long chosen = 0;
    // With a single gradient there is nothing to choose and index 0 stands. A negative index ends
    // the loading with 0.
    if (names.size() > 1) chosen = KxAxisFileFormats::SelectAxisName(names, helpId);
    if (chosen < 0 || chosen >= names.size()) return 0;
    // ReadAxis finds the records by the alignment's name, so the alignment takes over the name of
    // the chosen gradient.
    axis.SetName(names[static_cast<qsizetype>(chosen)]);
    return LoadTrimble(axis, path, 0);
}

// ---- Writing ---------------------------------------------------------------------------------------------------

QString KxAxisTrimbleFile::FormatTrimble(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // Turns a rounded negative zero into zero: "-0.0000" has 7 characters and 5 zeros, and only
    // the sign and the point make up the rest.
    if (text.startsWith(u'-') && text.count(u'0') + 2 == text.size()) text = text.mid(1);
    // Longer text is cut to the field width, since a field one character too wide would shift
    // those behind it.
    return text.left(16).leftJustified(16, u' ');
}

QString KxAxisTrimbleFile::HeaderLine(const QDateTime& time)
{
    KxTime stamp;
    const QDate date = time.date();
    const QTime clock = time.time();
    stamp.SetTime(date.year() % 100, date.month(), date.day(), clock.hour(), clock.minute(), clock.second());
    // The last six characters stand in columns 41 to 46 while date and time keep their widths.
    // Units::Set reads the 2, the 1 and the 2 in columns 41, 42 and 45 as gon, metres and east
    // before north, which is how AxisLines writes.
    return stamp.Format(QStringLiteral("00NMSC       V10-70 0000%2d-%3B-%2y %2H:%2M 211121"));
}

bool KxAxisTrimbleFile::AxisLines(const KxAxis& axis, KxFeedback& feedback, QStringList& lines)
{
    using namespace kxaxistrimblefile;
    // An alignment without horizontal elements adds no lines, not even its name, and counts as
    // written.
    if (axis.GetHzElementCount() == 0) return true;
    // The horizontal records come from the prepared alignment, while name and gradient below come
    // from the original one. A null result stops the whole export.
    const std::unique_ptr<KxAxis> prepared = KxAxisGsiFile::PrepareLeica(axis, feedback);
    if (!prepared) return false;
    // Names are cut to 16 characters, so two that differ only behind that become the same name in
    // the file.
    QString nameField = axis.GetName().trimmed().left(16).leftJustified(16, u' ');
    lines.append(QStringLiteral("28KI") + nameField + u'1');
    const KxHzElement& first = *prepared->GetHzElement(0);
    KxPoint start;
    const double phi = first.GetStart(&start);
    lines.append(Record(QStringLiteral("84KI"), {Number(first.GetStartStation(), 4), Number(phi, 10),
                                                 Number(start.x, 4), Number(start.y, 4), QStringLiteral("20.000000")}));
    HzWriter writer{lines};
    const std::int64_t count = prepared->GetHzElementCount();
    for (std::int64_t i = 0; i < count; ++i) {
        const KxHzElement& element = *prepared->GetHzElement(i);
        const double k1 = element.GetStartCurvature();
        const double k2 = element.GetEndCurvature();
        const double length = element.GetLength();
        const double phi1 = element.GetStart(nullptr);
        const int kind = element.GetKind();
        if (kind == 1) {
            writer.Straight(phi1, length, false);
            continue;
        }
        // Arc and transition records have no direction field, so a straight of 0.0001 m states it
        // in front of them. It is dropped when the straight before has that direction already.
        writer.Straight(phi1, 0.0001, false);
        if (kind == 2) {
            writer.Other(Record(QStringLiteral("32KI"), {Number(length, 4), Number(1.0 / k1, 4)}));
            continue;
        }
        // An arc of length 0 tells the start radius of a transition that does not begin straight.
        if (std::fabs(k1) > kZero)
            writer.Other(Record(QStringLiteral("32KI"), {FormatTrimble(0.0, 4), Number(1.0 / k1, 4)}));
        double radius = 0.0;
        // The field takes the radius at the more curved end: from 1/1000 to 1/500 it is 500, from
        // 1/1000 to 0 it is 1000. With both curvatures near 0 it stays 0.
        if (std::fabs(k2) > kZero && std::fabs(k2) > std::fabs(k1))
            radius = 1.0 / k2;
        else if (std::fabs(k1) > kZero)
            radius = 1.0 / k1;
        writer.Other(Record(QStringLiteral("33KI"), {Number(length, 4), Number(radius, 4)}));
        // The matching arc of length 0 behind the transition is the record in which CurvatureAfter
        // finds the end curvature.
        if (std::fabs(k2) > kZero)
            writer.Other(Record(QStringLiteral("32KI"), {FormatTrimble(0.0, 4), Number(1.0 / k2, 4)}));
        // Written in any case, so the direction at the end of the transition is on record before
        // the next element.
        writer.Straight(element.GetEnd(nullptr), 0.0001, true);
    }
    const KxHzElement& last = *prepared->GetHzElement(count - 1);
    if (last.GetType() == kHzLinear) writer.Straight(last.GetEnd(nullptr), 0.0, true);
    const std::int64_t vtCount = axis.GetVtElementCount();
    if (vtCount == 0) return true;
    double h1 = 0.0;
    // The gradient opens with the start of its first element; from then on each element adds the
    // vertex at its end.
    const double s1 = axis.GetVtElementStart(0, &h1, nullptr, nullptr);
    lines.append(Record(QStringLiteral("34KI"), {Number(s1, 4), Number(h1, 4)}));
    const bool circular = axis.GetGradientArc() != 0;
    for (std::int64_t i = 0; i < vtCount; ++i) {
        const KxVtElement& element = *axis.GetVtElement(i);
        double value = 0.0;
        // The rounding at a vertex is taken from the element that starts there. The last vertex
        // has none and becomes a record 37.
        if (i + 1 < vtCount) {
            const KxVtElement& next = *axis.GetVtElement(i + 1);
            value = circular ? next.GetStartRadius() : next.GetRoundingLength(1);
        }
        const QString s = Number(element.GetEnd(nullptr), 4);
        const QString h = Number(element.GetEndElevation(), 4);
        // Elements 0 to 200 and 200 to 500 with radius 5000 between them give a record 35 at 200
        // and a record 37 at 500, which Vertex turns back into the same two elements.
        if (value <= 1e-5)
            lines.append(Record(QStringLiteral("37KI"), {s, h}));
        else
            lines.append(Record(circular ? QStringLiteral("35KI") : QStringLiteral("36KI"), {s, h, Number(value, 4)}));
    }
    return true;
}

int KxAxisTrimbleFile::SaveTrimble(const KxAxis& axis, KxFile& file, KxFeedback& feedback)
{
    QStringList lines;
    // All lines are made before the first is written, so an alignment that is refused leaves
    // nothing in the file.
    if (!AxisLines(axis, feedback, lines)) return 0;
    for (const QString& line : lines)
        if (!file.Write(line, 0)) return 0;
    return 1;
}

int KxAxisTrimbleFile::Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback)
{
    using namespace kxaxistrimblefile;
    QStringList lines{HeaderLine(m_time.isValid() ? m_time : QDateTime::currentDateTime())};
    // The file is opened only after every alignment has given its lines, so a refusal here leaves
    // an existing file untouched. Null entries are passed over.
    for (const KxAxis* axis : axes)
        if (axis && !AxisLines(*axis, feedback, lines)) return 0;
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, kOverwrite)) return 0;
    for (const QString& line : lines)
        if (!file.Write(line, 0)) {
            file.Close(1);
            return 0;
        }
    // A failure on closing also counts as not written.
    return file.Close(1) ? 1 : 0;
}
