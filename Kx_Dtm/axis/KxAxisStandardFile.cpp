// KxAxisStandardFile: reading and writing the lines of the native alignment file.

#include "axis/KxAxisStandardFile.h"

#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>

namespace kxaxisstandardfile
{
/// Characters of an element line as written.
constexpr int kElementLineWidth = 109;
/// The factor between the curvatures of the file (1/km) and of the alignment (1/m).
constexpr double kCurvatureFactor = 1000.0;

/// One value column of the current layout: its start (0-based, for the 16-character name field), width and the
/// position of the decimal point within it.
struct Column
{
    int start;
    int width;
    int point;
};
constexpr Column kFirst{19, 14, 9};
constexpr Column kSecond{33, 14, 9};
constexpr Column kDirection{47, 12, 4};
constexpr Column kStation{59, 12, 5};
constexpr Column kStartCurvature{71, 14, 3};
constexpr Column kEndCurvature{85, 14, 3};
constexpr Column kLength{99, 10, 5};

/// Separator line of the header: "!" and 85 "-".
QString Separator()
{
    return QStringLiteral("!") + QString(85, u'-');
}

/// A line padded with blanks to the reader's width, cut there, and closed by a zero.
void Pad(const QString& text, std::array<char16_t, KxAxisStandardFile::kLineWidth + 1>& line)
{
    const auto n = std::min<qsizetype>(text.size(), KxAxisStandardFile::kLineWidth);
    std::copy_n(reinterpret_cast<const char16_t*>(text.constData()), n, line.begin());
    std::fill(line.begin() + n, line.end() - 1, u' ');
    line.back() = 0;
}

/// The digit of one column (blank or another character: 0).
int Digit(char16_t c)
{
    return c >= u'0' && c <= u'9' ? c - u'0' : 0;
}

double Field(const char16_t* line, int start, int width)
{
    return GetDouble(line, start, width, 1);
}

/// The trimmed name field of the line.
QStringView NameOf(const char16_t* line, int width)
{
    int first = 0;
    int last = width;
    while (first < last && line[first] == u' ')
        ++first;
    while (last > first && line[last - 1] == u' ')
        --last;
    return QStringView(line + first, last - first);
}

using ElementLine = std::array<char16_t, kElementLineWidth>;

/// Writes the value into the column of the line; false when it does not fit (SetDouble: even without decimals).
bool Put(double value, const Column& column, char16_t* line)
{
    return SetDoubleFixed(value, line + column.start, column.width, column.point) == 1;
}

/// An element line: the name field, blank, kind and subtype, the seven values. False when a value does not fit its
/// column, or when the first value fills its column with a digit in column 20, where the reader looks for the blank
/// or "-" of the 16-character layout.
bool FormatLine(const QString& nameField, int kind, int subtype, const double values[7], ElementLine& line)
{
    line.fill(u' ');
    std::copy_n(reinterpret_cast<const char16_t*>(nameField.constData()), KxAxis::kNameLength, line.begin());
    line[17] = static_cast<char16_t>(u'0' + kind);
    line[18] = static_cast<char16_t>(u'0' + subtype);
    const Column* columns[] = {&kFirst, &kSecond, &kDirection, &kStation, &kStartCurvature, &kEndCurvature, &kLength};
    for (int k = 0; k < 7; ++k)
        if (!Put(values[k], *columns[k], line.data())) return false;
    return line[kFirst.start] == u' ' || line[kFirst.start] == u'-';
}

/// The element lines of the alignment, horizontal elements first; false when a value does not fit.
bool ElementLines(const KxAxis& axis, const QString& name, std::vector<ElementLine>& lines)
{
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
        const KxHzElement& e = *axis.GetHzElement(i);
        KxPoint start;
        const double direction = e.GetStart(&start);
        const double values[7] = {start.x,
                                  start.y,
                                  direction,
                                  e.GetStartStation(),
                                  e.GetStartCurvature() * kCurvatureFactor,
                                  e.GetEndCurvature() * kCurvatureFactor,
                                  e.GetEndStation() - e.GetStartStation()};
        if (!FormatLine(name, KxAxisStandardFile::kHorizontal, e.GetType(), values, lines.emplace_back())) return false;
    }
    const int rounding = 1 + axis.GetGradientArc();
    for (std::int64_t i = 0; i < axis.GetVtElementCount(); ++i) {
        const KxVtElement& e = *axis.GetVtElement(i);
        double s1 = 0.0;
        double s2 = 0.0;
        e.GetStations(&s1, &s2);
        const double values[7] = {e.GetStartElevation(),
                                  e.GetEndElevation(),
                                  0.0,
                                  s1,
                                  e.GetStartCurvature() * kCurvatureFactor,
                                  e.GetEndCurvature() * kCurvatureFactor,
                                  s2 - s1};
        if (!FormatLine(name, KxAxisStandardFile::kGradient, rounding, values, lines.emplace_back())) return false;
    }
    return true;
}
} // namespace kxaxisstandardfile

bool KxAxisStandardFile::IsNewFormat16(QStringView line)
{
    if (line.size() < 19 || line[16] != u' ') return false;
    if (line.size() >= 20 && line[19] != u' ' && line[19] != u'-') return false;
    const char16_t kind = line[17].unicode();
    const char16_t subtype = line[18].unicode();
    if (kind == u'0') return subtype == u'0';
    if (kind == u'3') return subtype >= u'1' && subtype <= u'7';
    return kind == u'4' && (subtype == u'1' || subtype == u'2');
}

bool KxAxisStandardFile::Read(const QString& path, std::vector<Group>& groups, const QString* onlyName)
{
    using namespace kxaxisstandardfile;
    KxFile file;
    if (!file.Open(path, 0)) return false;
    QHash<QString, std::size_t> index;
    std::size_t last = 0;
    bool haveLast = false;
    QString text;
    std::array<char16_t, kLineWidth + 1> line;
    for (std::uint64_t number = 1; file.Read(text, number, 0) >= 0; ++number) {
        if (text.isEmpty() || text.front() == u'!') continue;
        Pad(text, line);
        const int width = NameWidth(QStringView(line.data(), std::min<qsizetype>(text.size(), kLineWidth)));
        const QStringView name = NameOf(line.data(), width);
        if (name.isEmpty()) continue;
        // Runs of one name are the rule: the hash is asked only when the name changes.
        if (!haveLast || groups[last].name != name) {
            if (onlyName && *onlyName != name) continue;
            const QString key = name.toString();
            auto found = index.constFind(key);
            if (found == index.constEnd()) {
                found = index.insert(key, groups.size());
                groups.push_back(Group{key, false, QString(), {}});
            }
            last = found.value();
            haveLast = true;
        }
        ParseLine(line.data(), width, groups[last]);
    }
    file.Close();
    return true;
}

void KxAxisStandardFile::ParseLine(const char16_t* line, int width, Group& group)
{
    const int kind = kxaxisstandardfile::Digit(line[width + 1]);
    const int subtype = kxaxisstandardfile::Digit(line[width + 2]);
    if (kind == kDescription) {
        if (subtype != 0) return;
        // A later description replaces an earlier one.
        group.hasDescription = true;
        group.description = QString::fromUtf16(line + width + 4, kLineWidth - width - 4).trimmed();
        return;
    }
    if (kind == kHorizontal || kind == kGradient) ParseElement(line, width, kind, subtype, group);
}

void KxAxisStandardFile::ParseElement(const char16_t* line, int width, int kind, int subtype, Group& group)
{
    using kxaxisstandardfile::Field;
    Element element;
    element.kind = kind;
    element.subtype = subtype;
    if (width == 8 && (line[61] == u' ' || line[61] == u'-')) {
        // The old layout: curvatures in 1/m, the end station itself.
        element.first = Field(line, 11, 14);
        element.second = Field(line, 25, 14);
        element.direction = Field(line, 39, 10);
        element.startStation = Field(line, 49, 12);
        element.startCurvature = Field(line, 61, 14);
        element.endCurvature = Field(line, 75, 14);
        element.endStation = Field(line, 89, 12);
    } else {
        const int shift = width - KxAxis::kNameLength;
        using namespace kxaxisstandardfile;
        element.first = Field(line, kFirst.start + shift, kFirst.width);
        element.second = Field(line, kSecond.start + shift, kSecond.width);
        element.direction = Field(line, kDirection.start + shift, kDirection.width);
        element.startStation = Field(line, kStation.start + shift, kStation.width);
        element.startCurvature = Field(line, kStartCurvature.start + shift, kStartCurvature.width) / kCurvatureFactor;
        element.endCurvature = Field(line, kEndCurvature.start + shift, kEndCurvature.width) / kCurvatureFactor;
        element.endStation = element.startStation + Field(line, kLength.start + shift, kLength.width);
    }
    group.elements.push_back(element);
}

void KxAxisStandardFile::Fill(const Group& group, KxAxis& axis, int withHorizontal)
{
    if (group.hasDescription) axis.SetDescription(group.description);
    for (const Element& e : group.elements) {
        if (e.kind == kHorizontal) {
            if (withHorizontal)
                axis.AddHzElement(e.first, e.second, e.direction, e.startStation, e.endStation, e.startCurvature,
                                  e.endCurvature, e.subtype);
            continue;
        }
        axis.AddVtElement(e.first, e.second, e.startStation, e.endStation, e.startCurvature, e.endCurvature);
        if (e.subtype > 1) axis.SetGradientArc(1);
    }
}

bool KxAxisStandardFile::Fits(const KxAxis& axis)
{
    std::vector<kxaxisstandardfile::ElementLine> lines;
    return kxaxisstandardfile::ElementLines(axis, KxAxis::GetName(axis.GetName(), 0), lines);
}

int KxAxisStandardFile::WriteAxis(const KxAxis& axis, KxFile& file)
{
    using kxaxisstandardfile::kElementLineWidth;
    kxw::Trace(QStringLiteral("Axis.SaveStandard: HzCount=%Id"), axis.GetHzElementCount());
    if (axis.GetHzElementCount() == 0) return 1;
    const QString name = KxAxis::GetName(axis.GetName(), 0);
    std::vector<kxaxisstandardfile::ElementLine> lines;
    if (!kxaxisstandardfile::ElementLines(axis, name, lines)) return 0;
    if (!axis.GetDescription().isEmpty() &&
        !file.Write(name + QStringLiteral(" 00 ") + axis.GetDescription().left(kDescriptionWidth), 0))
        return 0;
    for (const kxaxisstandardfile::ElementLine& line : lines)
        if (!file.Write(line.data(), kElementLineWidth, 0, 1)) return 0;
    return 1;
}

QStringList KxAxisStandardFile::HeaderLines(const QString& program, const QString& date, const QString& time)
{
    const QString saved = kxframework::Text(16030);
    const QString titles = kxframework::Text(18437);
    QStringList lines{kxaxisstandardfile::Separator(), kxw::Format(saved, program, date, time),
                      kxaxisstandardfile::Separator()};
    lines += titles.split(u'\n');
    lines << kxaxisstandardfile::Separator();
    return lines;
}

QString KxAxisStandardFile::HeaderProgram(const QString& appName)
{
    // The build month and year: the date of the program's file.
    const QDateTime built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    KxTime date;
    date.SetDate(built.date().year(), built.date().month(), built.date().day());
    return appName + date.Format(QStringLiteral(" %2m/%y"));
}
