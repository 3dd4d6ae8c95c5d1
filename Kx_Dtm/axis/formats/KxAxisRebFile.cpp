// KxAxisRebFile: reading and writing the REB alignment data types 040, 050 and 021 with the name record 00.

#include "axis/formats/KxAxisRebFile.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisFormatTexts.h"
#include "axis/formats/KxAxisRebElement.h"
#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>
#include <QSet>

#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>

namespace kxaxisrebfile
{
const QString kAxisModule = QStringLiteral("Axis");
const QString kAxesModule = QStringLiteral("Axes");
/// Characters of a record the readers take; of a line the name gathering takes.
constexpr int kRecordWidth = 80;
constexpr int kGatherWidth = 128;
/// KxFile: read; a new content for the target (through a temporary file).
constexpr int kRead = 0;
constexpr int kOverwrite = 4;
constexpr unsigned kWarningPicture = 1085;
/// The record codes (columns 1-3 read as a number; columns 1-2 for the name record).
constexpr int kMainPoint = 40;
constexpr int kVertex = 21;
constexpr int kBand = 50;
/// Below this (1/m) a curvature is written as none.
constexpr double kNoCurvature = 1e-9;
/// A last 050 element with a larger clothoid parameter (m) gets a closing record.
constexpr double kClosingParameter = 0.0001;
/// A 050 radius or parameter below this (m) is none.
constexpr double kBandZero = 1e-10;
/// A rounding curvature up to this is written as it is (else as its radius); a rounding radius up to
/// kVertexRadius is read as a curvature.
constexpr double kVertexCurvature = 0.00001;
constexpr double kVertexRadius = 0.000005;

// The points in the template fix the decimals of the fields that MainPointRecord fills: 3 for
// station, distance, A, x and y, 4 for the radius, 7 for the direction. They match the scales
// 0.001, 0.0001 and 1e-7 that TakeData applies to records without a point, so moving a point here
// makes the two forms disagree.
const char16_t* const kTemplate040 =
    u"040*#######.#######.##########.#########.#######.###############.###########.###";
const char16_t* const kTemplate050 =
    u"50       #########   ###########################################################";
// Ends at column 50 with a clothoid parameter of 0. Being shorter than 80 columns, it carries no
// position or direction, so LoadDataType50 goes on from the end of the element before.
const char16_t* const kTemplate050End = u"50       #########   ###################      0000";
const char16_t* const kTemplate021Point = u"021*#######.#######.#########.### 0";
const char16_t* const kTemplate021 = u"021*############################# 0";
const char16_t* const kTemplateName = u"00                  ########                      ";

QString Text(unsigned id)
{
    return kxframework::Text(id);
}

/// The number in the columns (from 1), -1 when they hold no digit.
int Number(const QString& line, int column, int width)
{
    // Status 2 is turned into -1 so that blank columns differ from a written 0; otherwise a blank
    // line would pass IsNameRecord.
    int error = 0;
    const std::int64_t value = GetInt(line, column - 1, width, &error);
    return error == 2 ? -1 : static_cast<int>(value);
}

bool IsComment(const QString& line)
{
    return line.startsWith(QStringLiteral("**"));
}

bool IsNameRecord(const QString& line)
{
    // Two columns are enough to tell the records apart: "00" gives 0, while "040", "050" and "021"
    // give 4, 5 and 2, and "50" gives 50.
    return Number(line, 1, 2) == 0;
}

/// Whether the columns (from 1) hold a "." or a ",".
bool HasPoint(const QString& line, int from, int to)
{
    const QString part = line.mid(from - 1, to - from + 1);
    return part.contains(u'.') || part.contains(u',');
}

/// The end station of an element of whole millimetres: an element of 1 mm (the closing record) would come out a
/// few 1e-13 m shorter in binary and be refused by the element; its end moves up by those units.
double WholeMillimetresApart(double s1, double s2)
{
    // Only lengths within 1e-9 m of a whole number of millimetres, and of at least 1 mm, are
    // adjusted; others keep their end as read. Example: 1000.001 - 1000.0 comes out at about
    // 0.00099999999998, and since doubles near 1000 lie about 1.1e-13 apart, one step up brings
    // the length to 0.001 or more.
    const double target = std::round((s2 - s1) * 1000.0) * 0.001;
    if (target < 0.001 || std::fabs(target - (s2 - s1)) > 1e-9) return s2;
    for (int k = 0; k < 64 && s2 - s1 < target; ++k)
        s2 = std::nextafter(s2, 1e300);
    return s2;
}

/// The column (from 1) of the line's last non-blank character, 0 for a blank line.
qsizetype LastColumn(const QString& line)
{
    // Only blanks are skipped, so a tab at the end counts as a filled column.
    qsizetype last = line.size();
    while (last > 0 && line[last - 1] == u' ')
        --last;
    return last;
}

QString Padded(const QString& line, int width)
{
    // Gives exactly `width` characters, which lets the callers index fixed columns such as
    // line[23] on short lines too.
    return line.size() >= width ? line.left(width) : line.leftJustified(width, u' ');
}

/// A field (columns from 1) times the scale; `bad` is set when the field reads with an error status.
double Field(const QString& line, int column, int width, double scale, bool& bad)
{
    // The value is handed on even when the status is bad; callers gather `bad` over all fields of
    // a line and report the line once.
    int error = 0;
    const double value = GetDouble(line, column - 1, width, 1, &error);
    if (error != 0) bad = true;
    return value * scale;
}

/// The name of a 040 or 021 line in normal mode ("ANr " and the alignment number); empty for other lines.
QString NormalName(const QString& line)
{
    QString name;
    return KxAxis::ReadName(line, name, 2002, 0) ? name : QString();
}

QString RecordName(const QString& line)
{
    QString name;
    KxAxis::ReadName(line, name, 2002, 1);
    return name;
}

QString FileName(const QString& path)
{
    // The cut to the name length comes before the trim, so a blank left at the cut edge goes as
    // well.
    return QFileInfo(path).completeBaseName().left(KxAxis::kNameLength).trimmed();
}

double RadiusOf(double curvature)
{
    // A radius of 0 stands for a straight, which also avoids the division by zero. The sign is
    // kept: 0.002 gives 500 and -0.002 gives -500.
    return std::fabs(curvature) > kNoCurvature ? 1.0 / curvature : 0.0;
}

std::int64_t Millimetres(double metres)
{
    return IntOfDouble(metres * 1000.0);
}

/// The name record of the alignment.
QString NameRecord(const KxAxis& axis)
{
    QString line = QString::fromUtf16(kTemplateName);
    // Offset 20 is column 21, where RecordNameOf expects the name to start.
    line.replace(20, KxAxis::kNameLength, KxAxis::GetName(axis.GetName(), 1));
    return line;
}

/// A 040 record of a main point.
QString MainPointRecord(int number, double station, double distance, double radius, const QString* a, double aValue,
                        double direction, const KxPoint& point)
{
    // Offsets here count from 0, the columns in TakeData from 1, so offset 23 is its column 24.
    // The distance in columns 16-23 is written but not read back there. A text in `a` replaces the
    // nine characters as it stands, so it must be nine characters long or the fields after it
    // move.
    QString line = QString::fromUtf16(kTemplate040);
    SetInt(number, line, 3, 2);
    SetDouble(station, line, 5, 10);
    SetDouble(distance, line, 15, 8);
    SetDouble(radius, line, 23, 12);
    if (a)
        line.replace(35, 9, *a);
    else
        SetDouble(aValue, line, 35, 9);
    SetDouble(direction, line, 44, 12);
    SetDouble(point.x, line, 56, 12);
    SetDouble(point.y, line, 68, 12);
    return line;
}

// Writes one record per element at its start and then two at the end of the last element: the
// first closes that element, the second repeats the point with distance 0. The alignment must have
// at least one element, since the last one is fetched without a test; the callers check this.
void Lines040(const KxAxis& axis, int number, QStringList& lines)
{
    const std::int64_t n = axis.GetHzElementCount();
    double previous = 0.0;
    for (std::int64_t i = 0; i < n; ++i) {
        const KxHzElement& e = *axis.GetHzElement(i);
        KxPoint start;
        const double direction = e.GetStart(&start);
        // The distance belongs to the stretch before the point. For elements starting at 0, 50 and
        // 120 and ending at 200 the records carry 0, 50 and 70, and the first end record carries
        // 80, the length of the last element.
        const double distance = i == 0 ? 0.0 : e.GetStartStation() - previous;
        lines << MainPointRecord(number, e.GetStartStation(), distance, RadiusOf(e.GetStartCurvature()), nullptr,
                                 e.GetClothoidParameter(true), direction, start);
        previous = e.GetStartStation();
    }
    const KxHzElement& last = *axis.GetHzElement(n - 1);
    KxPoint end;
    const double direction = last.GetEnd(&end);
    const QString zero = QStringLiteral("    0.000");
    const double radius = RadiusOf(last.GetEndCurvature());
    lines << MainPointRecord(number, last.GetEndStation(), last.GetLength(), radius, &zero, 0.0, direction, end);
    lines << MainPointRecord(number, last.GetEndStation(), 0.0, radius, &zero, 0.0, direction, end);
}

// Each record holds the start and end station of its element, with lengths as whole millimetres
// and the direction times 1e7, the inverse of the scales in LoadDataType50. Needs at least one
// element, which the callers ensure.
void Lines050(const KxAxis& axis, QStringList& lines)
{
    const std::int64_t n = axis.GetHzElementCount();
    for (std::int64_t i = 0; i < n; ++i) {
        const KxHzElement& e = *axis.GetHzElement(i);
        KxPoint start;
        const double direction = e.GetStart(&start);
        QString line = QString::fromUtf16(kTemplate050);
        SetInt(Millimetres(e.GetStartStation()), line, 9, 9);
        SetInt(Millimetres(e.GetEndStation()), line, 21, 9);
        SetInt(Millimetres(RadiusOf(e.GetStartCurvature())), line, 30, 10);
        SetInt(Millimetres(e.GetClothoidParameter(false)), line, 40, 10);
        SetInt(Millimetres(start.x), line, 50, 10);
        SetInt(Millimetres(start.y), line, 60, 10);
        SetInt(IntOfDouble(direction * 1e7), line, 70, 10);
        lines << line;
    }
    const KxHzElement& last = *axis.GetHzElement(n - 1);
    // A record gives only the start radius, and the reader takes the end curvature of a clothoid
    // from the record after it. A clothoid at the end therefore needs one more record to be made
    // at all; a line or an arc does not.
    if (last.GetClothoidParameter(false) <= kClosingParameter) return;
    QString line = QString::fromUtf16(kTemplate050End);
    const std::int64_t end = Millimetres(last.GetEndStation());
    SetInt(end, line, 9, 9);
    // The closing record is 1 mm long because it must have a length of its own: an end at 250.000
    // gives 250000 to 250001. When read back it becomes a short element with the end radius of the
    // clothoid.
    SetInt(end + 1, line, 21, 9);
    SetInt(Millimetres(RadiusOf(last.GetEndCurvature())), line, 30, 10);
    lines << line;
}

QString VertexRecord(int number, double station, double elevation, double radius, int withPoint)
{
    // Both templates share the same columns and differ in the unit: with a point, metres to 3
    // decimals; without, whole millimetres. A station of 1234.5 is written as 1234.500 or as
    // 1234500, and AddVertex tells the two apart by the point.
    QString line = QString::fromUtf16(withPoint ? kTemplate021Point : kTemplate021);
    SetInt(number, line, 3, 2);
    const double scale = withPoint ? 1.0 : 1000.0;
    const int widths[3] = {10, 8, 10};
    const double values[3] = {station, elevation, radius};
    int start = 5;
    for (int k = 0; k < 3; ++k) {
        if (withPoint)
            SetDouble(values[k], line, start, widths[k]);
        else
            SetInt(IntOfDouble(values[k] * scale), line, start, widths[k]);
        start += widths[k];
    }
    return line;
}

// Writes n + 1 vertices for n elements: the start of the first one with radius 0, then the end of
// each. AddVertex rebuilds the elements from pairs of neighbouring vertices, so the order of the
// lines carries the geometry. An alignment without gradient adds no line.
void Lines021(const KxAxis& axis, int number, int withPoint, QStringList& lines)
{
    const std::int64_t n = axis.GetVtElementCount();
    if (n == 0) return;
    double s1 = 0.0;
    double s2 = 0.0;
    const KxVtElement& first = *axis.GetVtElement(std::int64_t{0});
    first.GetStations(&s1, &s2);
    lines << VertexRecord(number, s1, first.GetStartElevation(), 0.0, withPoint);
    for (std::int64_t i = 0; i < n; ++i) {
        const KxVtElement& e = *axis.GetVtElement(i);
        e.GetStations(&s1, &s2);
        const double k = e.GetEndCurvature();
        const double radius = k > kVertexCurvature ? 1.0 / k : k;
        lines << VertexRecord(number, s2, e.GetEndElevation(), radius, withPoint);
    }
}

int WriteLines(KxFile& file, const QStringList& lines)
{
    // Stops at the first line that cannot be written; the caller must not take the file as
    // complete then.
    for (const QString& line : lines)
        if (!file.Write(line, 0)) return 0;
    return 1;
}

/// The numbers given to more than one alignment, each with the names that got it ("A, B (3)").
QString SharedNumbers(const std::vector<const KxAxis*>& axes, const std::vector<int>& numbers)
{
    // `numbers` runs parallel to `axes`. The ordered map lists the numbers in rising order, and
    // the result is empty when no number is shared, which Write uses as its test.
    std::map<int, QStringList> byNumber;
    for (std::size_t i = 0; i < axes.size(); ++i)
        byNumber[numbers[i]] << axes[i]->GetName();
    QStringList shared;
    for (const auto& [number, names] : byNumber)
        if (names.size() > 1) shared << names.join(QStringLiteral(", ")) + QStringLiteral(" (%1)").arg(number);
    return shared.join(QStringLiteral("; "));
}

/// The line kinds of a parsed file besides the record codes kMainPoint and kVertex.
constexpr int kComment = -1;
// Blank lines and records of other codes, 050 among them. Walk passes over them inside a block,
// yet they count as a previous line, so one of them between two main points breaks the sequence
// that TakeData checks.
constexpr int kOther = 0;
constexpr int kRecord = 1;

/// The name record's name as the readers take it: up to 16 characters from columns 21-80, as the alignment keeps
/// it (without surrounding tabs or a carriage return), so that a name of such characters alone names none.
QString RecordNameOf(const QString& line)
{
    return RecordName(line.left(kRecordWidth)).trimmed();
}
} // namespace kxaxisrebfile

/// The lines of a file parsed once for the 040 reader: their kinds, alignment numbers and names, the previous line
/// that is no comment, the next main point and, for a main point, the next one of another alignment number, and the
/// lines of each name, so that each alignment walks only its own lines.
struct KxAxisRebFile::Parsed
{
    // The index into `lines` is shared by the vectors up to `nextOther`; the line number in
    // messages is the index plus 1.
    std::vector<QString> lines;
    // kComment, kOther, kRecord, or the record code itself (40 or 21), so the small kinds must
    // stay different from the codes.
    std::vector<int> kind;
    // Columns 4-5 of a main point; -1 for other lines and for main points without a digit there.
    std::vector<int> number;
    std::vector<QString> names;
    // The index of the last line before this one that is no comment, whatever its kind; -1 when
    // there is none and for comments themselves.
    std::vector<qsizetype> previous;
    // The first main point at or after an index. It has one entry more than there are lines, so
    // that asking from just past the last line is allowed and gives Size().
    std::vector<qsizetype> nextMain;
    std::vector<qsizetype> nextOther;
    // Both hashes keep their line indices in rising order because they are filled in one forward
    // pass; Walk relies on this to move through them with simple cursors.
    QHash<QString, std::vector<qsizetype>> records;
    QHash<QString, std::vector<qsizetype>> normals;
    /// Every 040 and 021 record.
    std::vector<qsizetype> data;
    std::int64_t mainPoints = 0;
    std::int64_t vertices = 0;

    qsizetype Size() const { return static_cast<qsizetype>(lines.size()); }
    /// The first main point from `from` on whose number is not `run`; Size() when none.
    qsizetype NextOfOtherNumber(qsizetype from, int run) const
    {
        // Example: main points at indices 3, 4 and 9 with the numbers 1, 1 and 2. Asked from 4
        // with run 1, nextMain gives 4, whose number is the run, so nextOther leads on to 9.
        const qsizetype j = nextMain[static_cast<std::size_t>(std::min(from, Size()))];
        return j < Size() && number[static_cast<std::size_t>(j)] == run ? nextOther[static_cast<std::size_t>(j)] : j;
    }
};

namespace kxaxisrebfile
{
std::shared_ptr<const KxAxisRebFile::Parsed> Parse(std::vector<QString> lines)
{
    auto parsed = std::make_shared<KxAxisRebFile::Parsed>();
    KxAxisRebFile::Parsed& p = *parsed;
    p.lines = std::move(lines);
    const auto n = static_cast<std::size_t>(p.Size());
    p.kind.assign(n, kOther);
    p.number.assign(n, -1);
    p.names.assign(n, QString());
    p.previous.assign(n, -1);
    p.nextMain.assign(n + 1, p.Size());
    p.nextOther.assign(n, p.Size());
    qsizetype previous = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const QString& text = p.lines[i];
        if (IsComment(text)) {
            p.kind[i] = kComment;
            continue;
        }
        p.previous[i] = previous;
        // Set before the line is classified further, so name records, vertices and blank lines all
        // become the previous line of what follows; only comments are left out.
        previous = static_cast<qsizetype>(i);
        if (IsNameRecord(text)) {
            p.kind[i] = kRecord;
            p.names[i] = RecordNameOf(text);
            p.records[p.names[i]].push_back(static_cast<qsizetype>(i));
            continue;
        }
        const int record = Number(text, 1, 3);
        if (record != kMainPoint && record != kVertex) continue;
        p.kind[i] = record;
        p.names[i] = NormalName(text);
        p.normals[p.names[i]].push_back(static_cast<qsizetype>(i));
        p.data.push_back(static_cast<qsizetype>(i));
        if (record == kVertex) {
            ++p.vertices;
            continue;
        }
        ++p.mainPoints;
        p.number[i] = Number(text, 4, 2);
    }
    qsizetype after = p.Size();
    // Goes backwards so that the answers for later lines are ready. A main point whose successor
    // has the same number takes over the successor's nextOther, which keeps the whole step linear
    // in the number of lines.
    for (std::size_t k = n; k-- > 0;) {
        p.nextMain[k] = p.kind[k] == kMainPoint ? static_cast<qsizetype>(k) : p.nextMain[k + 1];
        if (p.kind[k] != kMainPoint) continue;
        if (after < p.Size()) {
            const auto a = static_cast<std::size_t>(after);
            p.nextOther[k] = p.number[a] != p.number[k] ? after : p.nextOther[a];
        }
        after = static_cast<qsizetype>(k);
    }
    return parsed;
}

/// The axis answers its checks through the feedback and writes into the reports while it is read.
class Wiring
{
public:
    Wiring(KxAxis& axis, KxFeedback& feedback, KxReports* reports) : m_axis(axis)
    {
        // The silent default is remembered as null instead of by its address, and the destructor
        // hands that null back. Any other feedback is restored as it was, which matters when
        // LoadDataType40 calls itself for the gradient file and wires the same axis a second time.
        if (&axis.Feedback() != &KxFeedback::Silent()) m_previous = &axis.Feedback();
        axis.SetFeedback(&feedback);
        axis.SetReports(reports);
    }
    ~Wiring()
    {
        m_axis.SetFeedback(m_previous);
        m_axis.SetReports(nullptr);
    }
    Wiring(const Wiring&) = delete;
    Wiring& operator=(const Wiring&) = delete;

private:
    KxAxis& m_axis;
    KxFeedback* m_previous = nullptr;
};
} // namespace kxaxisrebfile

/// The state of one pass over the lines for one alignment: the previous main point and the previous vertex.
struct KxAxisRebFile::Pass
{
    /// Anything of this alignment read; the number of its run (-1 none yet); its last main point's line (-1).
    bool read = false;
    // Stays -1 while lines are chosen by their normal name; TakeData sets it at the first main
    // point after a name record, and from then on another number ends the reading.
    int run = -1;
    // Not cleared by the restart in Walk, so the main points of an alignment have to form one
    // sequence even across name records.
    qsizetype last = -1;
    bool havePoint = false;
    KxAxisRebMainPoint point;
    bool haveVertex = false;
    double station = 0.0;
    double elevation = 0.0;
    double curvature = 0.0;
};

KxAxisRebFile::KxAxisRebFile(int format) : m_format(format) {}

void KxAxisRebFile::SetStartPoint(double x, double y)
{
    m_startX = x;
    m_startY = y;
}

void KxAxisRebFile::SetSaveOptions(const int options[3])
{
    for (int k = 0; k < 3; ++k)
        m_saveOptions[k] = options ? options[k] : 0;
}

std::shared_ptr<const KxAxisRebFile::Parsed> KxAxisRebFile::Load(const QString& path) const
{
    // Read fills the cache so that the file is parsed once for all its alignments. Load itself
    // stores nothing, and a different path, such as that of a gradient file, is parsed without
    // disturbing the cache.
    if (m_parsed && m_parsedPath == path) return m_parsed;
    KxFile file;
    if (!file.Open(path, kxaxisrebfile::kRead)) return nullptr;
    std::vector<QString> lines;
    QString text;
    // KxFile counts lines from 1 here, and a negative result ends the loop.
    for (std::uint64_t number = 1; file.Read(text, number, 0) >= 0; ++number)
        lines.push_back(text);
    file.Close(1);
    return kxaxisrebfile::Parse(std::move(lines));
}

void KxAxisRebFile::FormatError(std::int64_t number) const
{
    KxReports* reports = m_reports;
    if (!reports) return;
    reports->WriteError(2, kxaxisrebfile::kAxisModule, kxw::Format(kxaxisrebfile::Text(16078), number));
}

void KxAxisRebFile::AddVertex(KxAxis& axis, const QString& text, std::int64_t number, Pass& pass) const
{
    using namespace kxaxisrebfile;
    const QString line = Padded(text, kRecordWidth);
    // A record that does not begin with "0" and whose standard station column ends blank (or whose radius column
    // starts filled) stands one column further left with wider fields.
    const bool shifted = line[0] != u' ' && line[0] != u'0' && (line[14] == u' ' || line[23] != u' ');
    // The standard columns are 6-15, 16-23 and 24-33, the shifted ones 5-14, 15-24 and 25-34.
    // Offsets and widths must be changed together.
    const int columns[3] = {shifted ? 5 : 6, shifted ? 15 : 16, shifted ? 25 : 24};
    const int widths[3] = {10, shifted ? 10 : 8, 10};
    // A point or comma anywhere in columns 6-33 makes all three values metres; otherwise they are
    // whole millimetres, so 1234500 reads as 1234.5.
    const double scale = HasPoint(line, 6, 33) ? 1.0 : 0.001;
    bool bad = false;
    double values[3];
    for (int k = 0; k < 3; ++k)
        values[k] = Field(line, columns[k], widths[k], scale, bad);
    if (bad) FormatError(number);
    // The sign of the radius is dropped. A radius of 5000 gives the curvature 0.0002, and 0 stays
    // 0 because small values are passed on undivided.
    const double radius = std::fabs(values[2]);
    const double curvature = radius > kVertexRadius ? 1.0 / radius : radius;
    // The first vertex after a start or restart only opens the gradient; each later one makes the
    // element from the vertex before it. The state below moves on whether or not the axis accepted
    // the element.
    if (pass.haveVertex)
        axis.AddVtElement(pass.elevation, values[1], pass.station, values[0], pass.curvature, curvature);
    pass.haveVertex = true;
    pass.station = values[0];
    pass.elevation = values[1];
    pass.curvature = curvature;
}

int KxAxisRebFile::GatherNames(const QString& path, int code, QStringList& names, int* fromNameRecords,
                               int gradientMode, const int* options)
{
    if (fromNameRecords) *fromNameRecords = 0;
    const KxAxisRebFile reader(code == kCode050 ? kCode050 : kCode040);
    const std::shared_ptr<const Parsed> parsed = reader.Load(path);
    if (!parsed) return 0;
    return GatherNames(*parsed, path, code, names, fromNameRecords, gradientMode, options);
}

int KxAxisRebFile::GatherNames(const Parsed& parsed, const QString& path, int code, QStringList& names,
                               int* fromNameRecords, int gradientMode, const int* options)
{
    using namespace kxaxisrebfile;
    if (fromNameRecords) *fromNameRecords = 0;
    std::vector<QString> lines;
    for (const QString& text : parsed.lines)
        if (!text.isEmpty() && !IsComment(text)) lines.push_back(text.left(kGatherWidth));
    // `names` may already hold entries. The result counts only those added here, and the set built
    // from the existing ones keeps a name from being added twice while the order of first
    // appearance is kept.
    const qsizetype before = names.size();
    QSet<QString> known(names.begin(), names.end());
    const auto add = [&](const QString& name) {
        if (known.contains(name)) return;
        known.insert(name);
        names << name;
    };
    const int dataCode = code == kCode050 ? kBand : kMainPoint;
    const int readCode = code == kGradient021 ? kGradient021 : code;
    QSet<QString> normalNames;
    // Counts the different numbers in the file: its own name may stand for the alignment only when
    // there is exactly one.
    if (options && options[kNameFromFile]) {
        for (const QString& line : lines) {
            QString name;
            if (KxAxis::ReadName(line, name, readCode, 0)) normalNames.insert(name);
        }
    }
    // A name record counts only when a data record of the wanted kind follows before the next name
    // record. With "A", main points, "B" and nothing more, only "A" is gathered.
    if (code == kCode040 || code == kCode050) {
        QString pending;
        bool isPending = false;
        for (const QString& line : lines) {
            QString name;
            if (IsNameRecord(line)) {
                // A blank name names no alignment: one of an empty name could not be saved nor found again.
                pending = RecordNameOf(line);
                isPending = !pending.isEmpty();
                continue;
            }
            if (!isPending) continue;
            const int record = Number(line, 1, 3);
            if (!gradientMode && record == dataCode) add(pending);
            if (gradientMode && record == kVertex) {
                add(pending);
                // In gradient mode the first vertex uses up the name record; further vertices
                // would only add the same name again.
                isPending = false;
            }
        }
        // Names from name records take precedence: once there is one, the alignment numbers are
        // not used as names, and the flag tells Walk to look for name records.
        if (names.size() > before) {
            if (fromNameRecords) *fromNameRecords = 1;
            return static_cast<int>(names.size() - before);
        }
        if (options && options[kNameFromFile] && normalNames.size() == 1) {
            add(FileName(path));
            return static_cast<int>(names.size() - before);
        }
    }
    // Reached when no name record gave a name and the file name was not used: each different
    // number becomes a name, and lines without a readable one are passed over.
    for (const QString& line : lines) {
        QString name;
        if (!KxAxis::ReadName(line, name, readCode, 0) || name.trimmed().isEmpty()) continue;
        if (gradientMode && code == kCode040 && Number(line, 1, 3) != kVertex) continue;
        add(name);
    }
    return static_cast<int>(names.size() - before);
}

bool KxAxisRebFile::TakeData(KxAxis& axis, const Parsed& parsed, qsizetype i, bool found, Pass& pass,
                             KxFeedback& feedback) const
{
    using namespace kxaxisrebfile;
    const auto k = static_cast<std::size_t>(i);
    const QString& text = parsed.lines[k];
    const auto number = static_cast<std::int64_t>(i + 1);
    // Set before the sequence check, so an alignment cut short by it still counts as read and
    // keeps the elements made so far.
    pass.read = true;
    // Vertices are handled before the sequence check: they may stand apart from each other, but
    // one placed between two main points still interrupts the main points.
    if (parsed.kind[k] == kVertex) {
        AddVertex(axis, text, number, pass);
        return true;
    }
    if (found && pass.run < 0) pass.run = parsed.number[k];
    if (pass.last >= 0 && parsed.previous[k] != pass.last) {
        const QString message = kxw::Format(Text(16084), axis.GetName(), static_cast<std::int64_t>(pass.last + 1));
        if (KxReports* reports = m_reports) reports->WriteError(2, kAxisModule, message);
        feedback.Ask(kAxisModule, 18021, kWarningPicture, 0, message);
        return false;
    }
    pass.last = i;
    const QString line = Padded(text, kRecordWidth);
    // One point or comma in columns 6-80 switches the whole record to metres and gon. Without it,
    // station 1234500 reads as 1234.5, radius 5000000 as 500 and direction 1000000000 as 100.
    const bool metres = HasPoint(line, 6, kRecordWidth);
    bool bad = false;
    KxAxisRebMainPoint point;
    point.station = Field(line, 6, 10, metres ? 1.0 : 0.001, bad);
    point.radius = Field(line, 24, 12, metres ? 1.0 : 0.0001, bad);
    point.a = Field(line, 36, 9, metres ? 1.0 : 0.001, bad);
    point.direction = Field(line, 45, 12, metres ? 1.0 : 1e-7, bad);
    point.x = Field(line, 57, 12, metres ? 1.0 : 0.001, bad);
    point.y = Field(line, 69, 12, metres ? 1.0 : 0.001, bad);
    if (bad) FormatError(number);
    // While a gradient file is read, main points are still checked for sequence and format but
    // make no elements.
    if (m_gradientOnly) return true;
    if (pass.havePoint)
        KxAxisRebElement::Add(axis, pass.point, point.station, point.radius, kHzLinear, KxAxisRebElement::Reb040());
    // Moves on even when the element was refused, as happens with the repeated end record of zero
    // length, so the next element starts at the latest point.
    pass.point = point;
    pass.havePoint = true;
    return true;
}

bool KxAxisRebFile::Walk(KxAxis& axis, const Parsed& parsed, int fromNameRecords, const QString& fileName,
                         KxFeedback& feedback) const
{
    using namespace kxaxisrebfile;
    const QString& name = axis.GetName();
    const qsizetype n = parsed.Size();
    // Stands in for a missing list, so that the references below stay valid and the cursors need
    // no null test.
    static const std::vector<qsizetype> kNone;
    const auto listOf = [](const QHash<QString, std::vector<qsizetype>>& hash, const QString& key) {
        const auto found = hash.constFind(key);
        return found == hash.constEnd() ? &kNone : &found.value();
    };
    // Until a name record of this name: the lines named by their number (or all, named after the file).
    const std::vector<qsizetype>& normal = fileName.isEmpty() ? *listOf(parsed.normals, name)
                                           : fileName == name ? parsed.data
                                                              : kNone;
    // Empty when the names do not come from name records; the loop then stays in its first phase
    // and takes only the lines of `normal`.
    const std::vector<qsizetype>& records = fromNameRecords ? *listOf(parsed.records, name) : kNone;
    std::size_t nextNormal = 0;
    std::size_t nextRecord = 0;
    // The cursor only moves forward, which is sound because `i` only grows during the walk.
    const auto recordAfter = [&](qsizetype i) {
        while (nextRecord < records.size() && records[nextRecord] <= i)
            ++nextRecord;
        return nextRecord < records.size() ? records[nextRecord] : n;
    };
    Pass pass;
    const auto restart = [&pass]() {
        pass.run = -1;
        pass.havePoint = false;
        pass.haveVertex = false;
    };
    bool found = false;
    bool inBlock = false;
    qsizetype i = -1;
    while (true) {
        // First phase: merges two rising lists, the lines of this alignment and its name records,
        // by taking the smaller index. The first name record of this name ends the phase for good.
        if (!found) {
            const qsizetype a = nextNormal < normal.size() ? normal[nextNormal] : n;
            const qsizetype b = recordAfter(i);
            i = std::min(a, b);
            if (i >= n) break;
            if (i == b) {
                found = true;
                inBlock = true;
                restart();
                continue;
            }
            ++nextNormal;
            if (!TakeData(axis, parsed, i, false, pass, feedback)) break;
            continue;
        }
        // Second phase: takes every main point and vertex below the name record, whatever their
        // own names. A record of the same name restarts the element chain, so no element spans it;
        // a record of another name closes the block.
        if (inBlock) {
            if (++i >= n) break;
            const int kind = parsed.kind[static_cast<std::size_t>(i)];
            if (kind == kComment || kind == kOther) continue;
            if (kind == kRecord) {
                if (parsed.names[static_cast<std::size_t>(i)] == name)
                    restart();
                else
                    inBlock = false;
                continue;
            }
            if (kind == kMainPoint && pass.run >= 0 && parsed.number[static_cast<std::size_t>(i)] != pass.run) break;
            if (!TakeData(axis, parsed, i, true, pass, feedback)) break;
            continue;
        }
        // The lines of other names until the next name record of this one; a main point of another number on the
        // way ends the reading.
        const qsizetype record = recordAfter(i);
        // Without a run number yet there is nothing to compare, so `n` means no limit and only a
        // missing name record ends the walk.
        const qsizetype other = pass.run >= 0 ? parsed.NextOfOtherNumber(i + 1, pass.run) : n;
        if (other < record || record >= n) break;
        i = record;
        inBlock = true;
        restart();
    }
    return pass.read;
}

int KxAxisRebFile::LoadDataType40(KxAxis& axis, const QString& path, int showMessages, int fromNameRecords,
                                  int acceptGradientOnly, const int* options, KxFeedback& feedback)
{
    using namespace kxaxisrebfile;
    const std::shared_ptr<const Parsed> parsed = Load(path);
    if (!parsed) return 0;
    // A normal load needs at least one main point; vertices alone are enough only when the caller
    // accepts a file with nothing but a gradient.
    if (parsed->mainPoints == 0 && !(acceptGradientOnly && parsed->vertices > 0)) {
        feedback.Ask(kAxisModule, 18020, kWarningPicture, 0, Text(16031), path);
        return 0;
    }
    // Must live until CheckLoaded has returned, so that the final check still answers through the
    // caller's feedback.
    const Wiring wiring(axis, feedback, m_reports);
    QString fileName;
    // Must follow the same idea as GatherNames, which then named the alignment after the file;
    // Walk accepts the data lines when this name equals that of the axis. A gradient file has the
    // same stem and so gives the same name.
    if (options && options[kNameFromFile] && parsed->normals.size() == 1) fileName = FileName(path);
    const bool read = Walk(axis, *parsed, fromNameRecords, fileName, feedback);
    if (!read) return 0;
    if (!m_gradientOnly && !acceptGradientOnly) axis.SmoothCurve();
    if (options && options[kWithGradientFile]) {
        const QFileInfo info(path);
        const QString stem = info.path() + u'/' + info.completeBaseName();
        // Only the first of these that exists is read, in this order.
        for (const char* extension : {".021", ".D21", ".REB"}) {
            const QString gradientPath = stem + QString::fromLatin1(extension);
            if (!QFileInfo::exists(gradientPath)) continue;
            // The file itself is no gradient file of its own.
            if (QFileInfo(gradientPath) == info) break;
            // The 0 switches off the search for a gradient file in the nested call, so the
            // recursion ends after one level.
            const int gradientOptions[3] = {options[kNameFromFile], 0, options[kCircularRoundings]};
            const bool gradientOnly = m_gradientOnly;
            m_gradientOnly = true;
            // The result is not used: a gradient file that yields nothing leaves the alignment
            // with what the main file gave. The flag is set only for this call and then put back.
            LoadDataType40(axis, gradientPath, 0, fromNameRecords, 1, gradientOptions, feedback);
            m_gradientOnly = gradientOnly;
            break;
        }
    }
    // Done after the nested load, so that vertices from the file itself and from the gradient file
    // are both covered; the nested call skips it because it accepts a gradient alone.
    if (axis.GetVtElementCount() > 0 && !acceptGradientOnly && options && options[kCircularRoundings])
        axis.SetGradientArc(1);
    return axis.CheckLoaded(showMessages);
}

int KxAxisRebFile::LoadDataType50(KxAxis& axis, const QString& path, int showMessages, KxFeedback& feedback)
{
    using namespace kxaxisrebfile;
    const std::shared_ptr<const Parsed> parsed = Load(path);
    if (!parsed) return 0;
    const std::vector<QString>& lines = parsed->lines;
    bool any = false;
    // Vertices alone are not enough here: without a 050 record the file is refused before the axis
    // is touched.
    for (const QString& line : lines)
        any = any || (!IsComment(line) && Number(line, 1, 3) == kBand);
    if (!any) {
        feedback.Ask(kAxisModule, 18020, kWarningPicture, 0, Text(16032), path);
        return 0;
    }
    const Wiring wiring(axis, feedback, m_reports);
    Pass pass;
    // Running end of the last element made. A record without coordinates starts here, the first
    // one at the point of SetStartPoint with direction 100 gon.
    double x = m_startX;
    double y = m_startY;
    double direction = 100.0;
    struct Pending
    {
        double x, y, direction, s1, s2, k1;
    };
    bool pending = false;
    Pending element{};
    // Makes the element and moves the running point and direction to its end; when the axis
    // refuses the element they stay where they were.
    const auto create = [&](const Pending& e, double k2) {
        if (!axis.AddHzElement(e.x, e.y, e.direction, e.s1, e.s2, e.k1, k2, kHzLinear)) return;
        KxPoint end;
        direction = axis.GetHzElement(axis.GetHzElementCount() - 1)->GetEnd(&end);
        x = end.x;
        y = end.y;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString& text = lines[i];
        const auto number = static_cast<std::int64_t>(i + 1);
        if (IsComment(text)) continue;
        const int record = Number(text, 1, 3);
        if (record == kVertex) {
            AddVertex(axis, text, number, pass);
            continue;
        }
        if (record != kBand || m_gradientOnly) continue;
        const QString line = Padded(text, kRecordWidth);
        bool bad = false;
        const double s1 = Field(line, 10, 9, 0.001, bad);
        const double s2 = WholeMillimetresApart(s1, Field(line, 22, 9, 0.001, bad));
        const double radius = Field(line, 31, 10, 0.001, bad);
        const double a = Field(line, 41, 10, 0.001, bad);
        const double k = std::fabs(radius) > kBandZero ? 1.0 / radius : 0.0;
        // Must come before `here` is built. The radius of this record completes the waiting
        // clothoid, whose end then gives the start of this element when the record has no
        // coordinates of its own.
        if (pending) create(element, k);
        pending = false;
        // A record filled to column 80 carries its own start; a shorter one, such as the closing
        // record, continues from the running point.
        if (LastColumn(text) >= kRecordWidth) {
            x = Field(line, 51, 10, 0.001, bad);
            y = Field(line, 61, 10, 0.001, bad);
            direction = Field(line, 71, 10, 1e-7, bad);
        }
        if (bad) FormatError(number);
        const Pending here{x, y, direction, s1, s2, k};
        // A line or an arc is complete with one radius and is made at once. A clothoid waits for
        // the next 050 record, because its end curvature is not in its own.
        if (std::fabs(a) < kBandZero)
            create(here, k);
        else {
            element = here;
            pending = true;
        }
    }
    return axis.CheckLoaded(showMessages);
}

int KxAxisRebFile::SaveDataType40(const KxAxis& axis, KxFile& file, int number, const int options[3])
{
    using namespace kxaxisrebfile;
    // Nothing to write counts as success; a name record or gradient alone is not written either.
    if (axis.GetHzElementCount() == 0) return 1;
    QStringList lines;
    if (options && options[kNameRecord]) lines << NameRecord(axis);
    Lines040(axis, number, lines);
    if (options && options[kWithGradient]) Lines021(axis, number, options[kDecimalPoint], lines);
    return WriteLines(file, lines);
}

void KxAxisRebFile::AppendDataType50(const KxAxis& axis, QStringList& lines)
{
    if (axis.GetHzElementCount() > 0) kxaxisrebfile::Lines050(axis, lines);
}

int KxAxisRebFile::SaveDataType50(const KxAxis& axis, KxFile& file, const int options[3])
{
    using namespace kxaxisrebfile;
    if (axis.GetHzElementCount() == 0) return 1;
    QStringList lines;
    if (options && options[kNameRecord]) lines << NameRecord(axis);
    Lines050(axis, lines);
    // A 050 file has no alignment number, so its vertices carry 0, as in Write.
    if (options && options[kWithGradient]) Lines021(axis, 0, options[kDecimalPoint], lines);
    return WriteLines(file, lines);
}

int KxAxisRebFile::SaveGradient(const KxAxis& axis, KxFile& file, int number, int withDecimalPoint)
{
    QStringList lines;
    kxaxisrebfile::Lines021(axis, number, withDecimalPoint, lines);
    return kxaxisrebfile::WriteLines(file, lines);
}

int KxAxisRebFile::AxisNumber(const QString& name, int counter)
{
    int error = 0;
    const std::int64_t value = GetInt(name, 0, name.size(), &error);
    if (error == 2) return counter;
    // Brings any value into 0-99; adding 100 is needed because the remainder of a negative number
    // is negative in C++. So 112 gives 12 and -5 gives 95, while 200 gives 0 and falls back to the
    // counter.
    const auto number = static_cast<int>(((value % 100) + 100) % 100);
    return number == 0 ? counter : number;
}

std::vector<int> KxAxisRebFile::AxisNumbers(const std::vector<const KxAxis*>& axes)
{
    std::vector<int> numbers;
    int counter = 0;
    for (const KxAxis* axis : axes) {
        // Counts every alignment, also those numbered by their name, and goes from 99 back to 1 to
        // fit the two columns. Numbers can therefore meet: a first name without digits gets 1, and
        // a second whose value is 101 gets 1 too.
        counter = counter >= 99 ? 1 : counter + 1;
        numbers.push_back(AxisNumber(axis->GetName(), counter));
    }
    return numbers;
}

int KxAxisRebFile::Read(const QString& path, const int options[3], KxFeedback& feedback,
                        std::vector<std::unique_ptr<KxAxis>>& axes)
{
    using namespace kxaxisrebfile;
    const int* loadOptions = m_format == kCode040 ? options : nullptr;
    // Kept in the member for the whole loop so that LoadDataType40 and LoadDataType50 reuse it; it
    // is dropped at the end, so that a later Read sees the file as it is then.
    m_parsed = Load(path);
    m_parsedPath = path;
    QStringList names;
    int fromNameRecords = 0;
    if (m_parsed) GatherNames(*m_parsed, path, m_format, names, &fromNameRecords, 0, loadOptions);
    if (names.isEmpty()) {
        const QString text = m_format == kCode040 ? Text(18411) : Text(18412);
        feedback.Ask(kAxesModule, 18000, kWarningPicture, 0, text, path, m_substitute);
        // Lets a file without names still load as one alignment. When the file could not be
        // opened, the message is shown as well but nothing is loaded.
        names << m_substitute;
    }
    int result = m_parsed ? 1 : 0;
    const auto n = static_cast<double>(names.size());
    for (qsizetype i = 0; result && i < names.size(); ++i) {
        if (!feedback.Progress(static_cast<double>(i) * 100.0 / n)) {
            result = 0;
            break;
        }
        auto axis = std::make_unique<KxAxis>(names[i]);
        const int loaded = m_format == kCode040
                               ? LoadDataType40(*axis, path, 0, fromNameRecords, 0, loadOptions, feedback)
                               : LoadDataType50(*axis, path, 0, feedback);
        if (!loaded) {
            result = 0;
            break;
        }
        // Alignments finished before a failure or a cancel stay in `axes` although the result is
        // 0; the caller has to decide what to do with them.
        axes.push_back(std::move(axis));
        if (!feedback.Progress(static_cast<double>(i + 1) * 100.0 / n)) result = 0;
    }
    m_parsed.reset();
    m_parsedPath.clear();
    return result;
}

int KxAxisRebFile::Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback)
{
    using namespace kxaxisrebfile;
    const std::vector<int> numbers = AxisNumbers(axes);
    // With name records the alignments stay distinct by name; without them the number is all that
    // separates them in a 040 file, so shared numbers are confirmed first. Any answer but 1 ends
    // the writing before the target is opened.
    if (m_format == kCode040 && !m_saveOptions[kNameRecord]) {
        const QString shared = SharedNumbers(axes, numbers);
        if (!shared.isEmpty() &&
            feedback.Ask(kAxesModule, 18000, kWarningPicture, 0, kxaxisformats::Text(29708), shared) != 1)
            return 0;
    }
    // All lines are gathered before the file is opened, so a cancel during the progress leaves the
    // target untouched.
    QStringList lines;
    const auto n = static_cast<double>(axes.size());
    for (std::size_t i = 0; i < axes.size(); ++i) {
        if (!feedback.Progress(static_cast<double>(i) * 100.0 / n)) return 0;
        const KxAxis& axis = *axes[i];
        // Skipped alignments keep their place in `numbers`, so the others are numbered the same
        // with or without them.
        if (axis.GetHzElementCount() == 0) continue;
        if (m_saveOptions[kNameRecord]) lines << NameRecord(axis);
        if (m_format == kCode040)
            Lines040(axis, numbers[i], lines);
        else
            Lines050(axis, lines);
        if (m_saveOptions[kWithGradient])
            Lines021(axis, m_format == kCode040 ? numbers[i] : 0, m_saveOptions[kDecimalPoint], lines);
    }
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, kOverwrite)) return 0;
    const int written = WriteLines(file, lines);
    // Closed even after a failed write, and success needs both results, since the new content
    // reaches the target through a temporary file.
    const int closed = file.Close(1);
    return written && closed ? 1 : 0;
}
