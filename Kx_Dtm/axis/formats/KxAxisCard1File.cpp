// KxAxisCard1File: the records of a CARD/1 file read once, grouped by alignment, and built into alignments.

#include "axis/formats/KxAxisCard1File.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisCard1Decision.h"
#include "axis/formats/KxAxisFormatTexts.h"
#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <QHash>

#include <cmath>
#include <cstdint>

namespace kxaxiscard1file
{
const QString kAxisModule = QStringLiteral("Axis");
const QString kFileModule = QStringLiteral("AxisFile");
constexpr unsigned kKindsText = 18074;
constexpr unsigned kDeviationText = 16082;
constexpr unsigned kUnknownTypeText = 16071;
constexpr unsigned kPicture = 1090;
constexpr double kMinRadius = 0.0001;
constexpr double kDeviation = 0.001;
constexpr double kSmallValue = 0.000001;

/// The fields of the column tables (their position in the 31 entries).
enum Field
{
    kNumber = 1,
    kStation = 3,
    kLengthWhole = 4,
    kLengthMillionths = 5,
    kRadiusWhole = 6,
    kRadiusMillionths = 7,
    kType = 8,
    kDirectionWhole = 9,
    kDirectionFraction = 10,
    kFirstCoordinate = 11,
    kFirstMillionths = 12,
    kSecondCoordinate = 13,
    kSecondMillionths = 14,
    kRoundingWhole = 17,
    kRoundingMillionths = 18,
    kElevation = 19,
    kRoundingKind = 21,
    kStationBack = 22,
    kStationAhead = 23,
    kKind = 25,
    kName = 26,
    kCrossfallWhole = 28,
    kCrossfallFraction = 29,
    kSide = 30,
};

/// The column layout of a version: start (from 0) and width of each field.
struct Layout
{
    int start[31];
    int width[31];
};

const Layout kVersion3 = {
    {2, 5, 10, 15, 30, 35, 41, 48, 54, 56, 59, 16, 24, 31, 39, 46, 51, 31, 38, 45, 50, 44, 10, 25, 41, 24, 10, 27, 30, 33,
     37},
    {2, 3, 5, 15, 5, 6, 7, 6, 1, 3, 7, 8, 6, 8, 6, 5, 6, 7, 6, 5, 6, 1, 15, 15, 2, 4, 40, 1, 3, 4, 1}};
const Layout kVersion4 = {
    {2, 5, 12, 17, 32, 37, 43, 50, 56, 58, 61, 18, 26, 33, 41, 48, 53, 33, 40, 47, 52, 46, 12, 27, 45, 26, 12, 29, 32, 35,
     39},
    {2, 5, 5, 15, 5, 6, 7, 6, 1, 3, 7, 8, 6, 8, 6, 5, 6, 7, 6, 5, 6, 1, 15, 15, 2, 4, 50, 1, 3, 4, 1}};

enum class Kind : std::uint8_t
{
    Header,
    Heading,
    Name,
    Element,
    Coordinates,
    Vertex,
    Superelevation,
    Gap,
    Other
};

Kind KindOf(const QString& line)
{
    // The record code in the first two columns (and the two after it for headings and gaps), read once per line.
    if (line.size() < 2) return Kind::Other;
    const char16_t first = line[0].unicode(), second = line[1].unicode();
    const auto tail = [&line](QLatin1String rest) { return QStringView(line).sliced(2).startsWith(rest); };
    if (first == u'0') {
        if (second == u'0') return Kind::Header;
        if (second == u'1') return Kind::Element;
        if (second == u'3') return Kind::Vertex;
        if (second == u'6') return Kind::Superelevation;
    } else if (first == u'1') {
        if (second == u'1' && tail(QLatin1String("AH"))) return Kind::Heading;
        if (second == u'2' && tail(QLatin1String("FS"))) return Kind::Gap;
        if (second == u'0') return Kind::Coordinates;
    } else if (first == u'2' && second == u'0') {
        return Kind::Name;
    }
    return Kind::Other;
}

const Layout& LayoutOf(const QString& header)
{
    return header.mid(22, 2) == QLatin1String("4.") ? kVersion4 : kVersion3;
}

QStringView Text(const QString& line, const Layout& layout, Field field)
{
    const qsizetype start = layout.start[field];
    if (start >= line.size()) return {};
    return QStringView(line).mid(start, layout.width[field]);
}

std::int64_t Int(const QString& line, const Layout& layout, Field field)
{
    const QStringView text = Text(line, layout, field);
    return text.isEmpty() ? 0 : GetInt(text.utf16(), 0, text.size());
}

QChar Char(const QString& line, const Layout& layout, Field field)
{
    const QStringView text = Text(line, layout, field);
    return text.isEmpty() ? QChar(u' ') : text.front();
}

/// A whole part and its millionths; negative when the whole part's field holds a "-" (also "-0").
double Composite(const QString& line, const Layout& layout, Field whole, Field millionths)
{
    const double value = static_cast<double>(std::llabs(Int(line, layout, whole))) +
                         static_cast<double>(Int(line, layout, millionths)) / 1e6;
    return Text(line, layout, whole).contains(u'-') ? -value : value;
}

/// A composite value from the column (from 0): a sign column, the large unit in `digits` columns, `separators`
/// columns, three columns of metres and six of millionths.
double SignedParts(const QString& line, int start, int digits, double unit, int separators)
{
    const int metres = start + 1 + digits + separators;
    const double large = static_cast<double>(std::llabs(GetInt(line, start + 1, digits)));
    const double m = static_cast<double>(std::llabs(GetInt(line, metres, 3)));
    const double millionths = static_cast<double>(std::llabs(GetInt(line, metres + 3, 6)));
    const double value = large * unit + m + millionths / 1e6;
    return start < line.size() && line[start] == u'-' ? -value : value;
}

/// One record of a chosen alignment, as far as the reading needs it.
struct Record
{
    Kind kind = Kind::Other;
    QChar ch;       ///< element type, rounding kind, side (beside the kind: a record takes five words)
    double a = 0.0; ///< station, first coordinate, station back
    double b = 0.0; ///< length, second coordinate, elevation, crossfall, station ahead
    double c = 0.0; ///< radius, rounding radius
    double d = 0.0; ///< direction
};

Record Parse(const QString& line, Kind kind, const Layout& layout)
{
    Record r;
    r.kind = kind;
    switch (kind) {
    case Kind::Element:
        r.a = KxAxisCard1File::LoadCard1Station(line, layout.start[kStation]);
        r.b = Composite(line, layout, kLengthWhole, kLengthMillionths);
        r.c = Composite(line, layout, kRadiusWhole, kRadiusMillionths);
        r.ch = Char(line, layout, kType);
        r.d = static_cast<double>(Int(line, layout, kDirectionWhole)) +
              static_cast<double>(Int(line, layout, kDirectionFraction)) / 1e7;
        break;
    case Kind::Coordinates:
        r.a = Composite(line, layout, kFirstCoordinate, kFirstMillionths);
        r.b = Composite(line, layout, kSecondCoordinate, kSecondMillionths);
        break;
    case Kind::Vertex:
        r.a = KxAxisCard1File::LoadCard1Station(line, layout.start[kStation]);
        r.b = KxAxisCard1File::LoadCard1Elevation(line, layout.start[kElevation]);
        r.c = Composite(line, layout, kRoundingWhole, kRoundingMillionths);
        r.ch = Char(line, layout, kRoundingKind);
        break;
    case Kind::Superelevation:
        r.a = KxAxisCard1File::LoadCard1Station(line, layout.start[kStation]);
        r.b = (static_cast<double>(Int(line, layout, kCrossfallWhole)) +
               static_cast<double>(Int(line, layout, kCrossfallFraction)) * 1e-4) *
              0.001;
        r.ch = Char(line, layout, kSide);
        break;
    case Kind::Gap:
        r.a = KxAxisCard1File::LoadCard1Station(line, layout.start[kStationBack]);
        r.b = KxAxisCard1File::LoadCard1Station(line, layout.start[kStationAhead]);
        break;
    default:
        break;
    }
    return r;
}

/// The lines of the file, each cut to the line width; false when it cannot be opened.
template <class Take> bool ForEachLine(const QString& path, Take take)
{
    KxFile file;
    if (!file.Open(path, 0)) return false;
    QString line;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n) {
        if (line.size() > KxAxisCard1File::kLineWidth) line.truncate(KxAxisCard1File::kLineWidth);
        if (!take(line, n)) break;
    }
    file.Close(1);
    return true;
}

QString KindText(std::int64_t kind)
{
    const QStringList words = kxframework::Text(kKindsText).split(u'|');
    return kind >= 0 && kind < words.size() ? words[static_cast<qsizetype>(kind)] : words.value(0);
}

/// The element type of a type character; known false for the characters that read nothing more.
int ElementType(QChar ch, bool& known, bool& unsupported)
{
    known = true;
    unsupported = false;
    switch (ch.unicode()) {
    case u'0':
    case u'1':
    case u'2':
        return kHzLinear;
    case u'3':
        return kHzSShape;
    case u'4':
        return kHzBloss;
    case u'B':
        return kHzCubicArc;
    case u'5':
    case u'6':
    case u'7':
    case u'8':
    case u'9':
    case u'A':
        unsupported = true;
        return kHzLinear;
    default:
        known = false;
        return kHzLinear;
    }
}

double Curvature(double radius)
{
    return std::fabs(radius) > kMinRadius ? 1.0 / radius : 0.0;
}

int Side(QChar ch)
{
    switch (ch.unicode()) {
    case u'R':
    case u' ':
        return -1;
    case u'L':
        return 1;
    case u'S':
        return 0;
    default:
        return -2;
    }
}

/// The building of one alignment from its records in file order.
struct Builder
{
    KxAxis& axis;
    const std::vector<Record>& records;
    KxReports* reports;
    // the running state of the horizontal chain
    double x = 0.0, y = 0.0, direction = 0.0, curvature = 0.0;
    int type = kHzLinear;
    std::int64_t count = 0;
    bool pending = false;
    bool unsupported = false;
    QChar typeChar;
    double s1 = 0.0, s2 = 0.0, k1 = 0.0, k2 = 0.0;
    bool gradientKindSet = false;

    /// The radius of the next element record of the alignment after the position.
    double NextRadius(std::size_t from) const
    {
        for (std::size_t j = from + 1; j < records.size(); ++j)
            if (records[j].kind == Kind::Element) return records[j].c;
        return 0.0;
    }

    std::size_t NextVertex(std::size_t from) const
    {
        for (std::size_t j = from + 1; j < records.size(); ++j)
            if (records[j].kind == Kind::Vertex) return j;
        return records.size();
    }

    void Element(std::size_t i)
    {
        const Record& r = records[i];
        ++count;
        s1 = r.a;
        s2 = r.a + r.b;
        bool known = false;
        const int t = ElementType(r.ch, known, unsupported);
        typeChar = r.ch;
        pending = true;
        if (!known) {
            k1 = curvature;
            k2 = curvature;
            return;
        }
        type = t;
        direction = r.d;
        if (r.ch == u'0' || r.ch == u'1') {
            k1 = k2 = Curvature(r.c);
        } else {
            k1 = curvature;
            k2 = Curvature(NextRadius(i));
        }
    }

    void Coordinates(const Record& r)
    {
        if (!pending) return;
        pending = false;
        if (count == 1 || axis.GetHzElementCount() == 0) {
            x = r.a;
            y = r.b;
        } else {
            const double distance = std::hypot(r.a - x, r.b - y);
            if (distance > kDeviation && reports)
                reports->WriteError(2, kAxisModule,
                                    kxw::Format(kxframework::Text(kDeviationText), axis.GetName(), count, distance));
        }
        if (unsupported && reports)
            reports->WriteError(
                2, kAxisModule,
                kxw::Format(kxframework::Text(kUnknownTypeText), axis.GetName(), count, QString(typeChar)));
        auto element = std::make_unique<KxHzElement>(&axis);
        if (!element->SetParams(x, y, direction, s1, s2, k1, k2, type)) {
            x = r.a;
            y = r.b;
            return;
        }
        KxPoint end;
        direction = element->GetEnd(&end);
        x = end.x;
        y = end.y;
        curvature = k2;
        axis.AddHzElement(std::move(element));
    }

    void Vertex(std::size_t i)
    {
        const Record& r = records[i];
        if (!gradientKindSet && (r.ch == u'k' || r.ch == u'p')) {
            axis.SetGradientArc(r.ch == u'k' ? 1 : 0);
            gradientKindSet = true;
        }
        const std::size_t next = NextVertex(i);
        if (next >= records.size()) return;
        const Record& n = records[next];
        auto element = std::make_unique<KxVtElement>();
        if (!element->SetParams(r.b, n.b, r.a, n.a, std::fabs(Curvature(r.c)), std::fabs(Curvature(n.c)))) return;
        const std::int64_t index = axis.GetVtElementCount();
        element->SetIndex(index);
        axis.AddVtElement(std::move(element));
    }

    void Build(KxAxisLoadAddition& addition)
    {
        std::vector<std::pair<double, double>> gaps;
        std::vector<const Record*> superelevations;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const Record& r = records[i];
            switch (r.kind) {
            case Kind::Element:
                Element(i);
                break;
            case Kind::Coordinates:
                Coordinates(r);
                break;
            case Kind::Vertex:
                Vertex(i);
                break;
            case Kind::Superelevation:
                superelevations.push_back(&r);
                break;
            case Kind::Gap:
                gaps.emplace_back(r.a, r.b);
                break;
            default:
                break;
            }
        }
        for (const auto& [back, ahead] : gaps) {
            double point[2] = {0.0, 0.0};
            double tangent[4] = {0.0, 0.0, 0.0, 0.0};
            if (axis.GetPosition(back, 0.0, point, tangent, 0) < 0) continue;
            addition.gaps.insert(addition.gaps.end(), {point[0], point[1], ahead});
        }
        AddSuperelevations(superelevations, addition);
    }

    static void AddSuperelevations(const std::vector<const Record*>& records, KxAxisLoadAddition& addition)
    {
        for (std::size_t i = 0; i + 1 < records.size(); ++i) {
            const Record& from = *records[i];
            const Record& to = *records[i + 1];
            int side = Side(to.ch);
            if (i >= 1 && from.b > kSmallValue && to.b < kSmallValue) side = addition.superSides.back();
            if (side == -2) side = -1;
            addition.superStations.push_back(from.a);
            addition.superEndStations.push_back(to.a);
            addition.superStartValues.push_back(from.b);
            addition.superEndValues.push_back(to.b);
            addition.superSides.push_back(side);
        }
    }
};
} // namespace kxaxiscard1file

KXW_REGISTER_RESOURCES(KxAxisCard1File)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 18074, QStringLiteral("Sonstige|Strasse|Bahn|Kanal"));
    r.AddString(module, 16082, QStringLiteral("Achse: %s, Element: %Id\n\nDas Element weicht %.3f m von der "
                                              "Solllage ab."));
}

double KxAxisCard1File::LoadCard1Station(const QString& line, int start)
{
    return kxaxiscard1file::SignedParts(line, start, 4, 1000.0, 1);
}

double KxAxisCard1File::LoadCard1Elevation(const QString& line, int start)
{
    return kxaxiscard1file::SignedParts(line, start, 1, 1000.0, 0);
}

int KxAxisCard1File::LoadCard1Names(const QString& path, QStringList& rows)
{
    using namespace kxaxiscard1file;
    QStringList found;
    bool header = false;
    bool failed = false;
    bool namesSeen = false;
    const Layout* layout = &kVersion3;
    QString pendingNumber;
    std::int64_t pendingKind = 0;
    bool pending = false;
    auto list = [&](const QString& name) {
        found.append(pendingNumber + u'|' + name + u'|' + KindText(pendingKind));
        pending = false;
    };
    const bool opened = ForEachLine(path, [&](const QString& line, std::uint64_t n) {
        const Kind kind = KindOf(line);
        if (n == 1) {
            header = kind == Kind::Header;
            failed = !header;
            if (header) layout = &LayoutOf(line);
            return header;
        }
        if (kind == Kind::Heading) {
            if (pending && !namesSeen) list(QString());
            pendingNumber = Text(line, *layout, kNumber).toString();
            int error = 0;
            const QStringView text = Text(line, *layout, kKind);
            pendingKind = text.isEmpty() ? 0 : GetInt(text.utf16(), 0, text.size(), &error);
            if (error != 0 || pendingKind < 0 || pendingKind > 3) pendingKind = 0;
            pending = true;
        } else if (kind == Kind::Name) {
            namesSeen = true;
            if (pending && Text(line, *layout, kNumber).trimmed() == QStringView(pendingNumber).trimmed()) {
                QString name = Text(line, *layout, kName).toString();
                while (name.endsWith(u' '))
                    name.chop(1);
                list(name);
            }
        }
        return true;
    });
    if (!opened || failed || !header) return 0;
    if (pending) list(QString());
    rows.append(found);
    return static_cast<int>(found.size());
}

int KxAxisCard1File::Read(const QString& path, const int* /*options*/, KxFeedback& feedback,
                          std::vector<std::unique_ptr<KxAxis>>& axes, std::vector<KxAxisLoadAddition>& additions)
{
    using namespace kxaxiscard1file;
    QStringList rows;
    if (LoadCard1Names(path, rows) == 0) {
        KxFile probe;
        if (probe.Open(path, 0)) {
            probe.Close(1);
            feedback.Ask(kFileModule, 0, kPicture, 0, kxaxisformats::Text(29700), path);
        }
        return 0;
    }
    KxAxisCard1Decision decision(path, rows);
    if (!feedback.Decide(decision) || decision.chosen.isEmpty()) return 0;
    return ReadChosen(path, decision.chosen, axes, additions);
}

int KxAxisCard1File::ReadChosen(const QString& path, const QStringList& chosen,
                                std::vector<std::unique_ptr<KxAxis>>& axes,
                                std::vector<KxAxisLoadAddition>& additions)
{
    using namespace kxaxiscard1file;
    QHash<QString, std::size_t> index;
    std::vector<std::vector<Record>> groups;
    std::vector<std::unique_ptr<KxAxis>> made;
    for (const QString& entry : chosen) {
        const qsizetype bar = entry.indexOf(u'|');
        const QString number = (bar < 0 ? entry : entry.left(bar)).trimmed();
        if (index.contains(number)) continue;
        index.insert(number, groups.size());
        groups.emplace_back();
        auto axis = std::make_unique<KxAxis>(QStringLiteral("CARD1-") + number);
        axis->SetDescription(bar < 0 ? QString() : entry.mid(bar + 1));
        made.push_back(std::move(axis));
    }
    bool header = false;
    const Layout* layout = &kVersion3;
    bool lookedUp = false;
    QString lastNumber;
    std::size_t lastGroup = 0;
    const bool opened = ForEachLine(path, [&](const QString& line, std::uint64_t n) {
        const Kind kind = KindOf(line);
        if (n == 1) {
            header = kind == Kind::Header;
            if (header) layout = &LayoutOf(line);
            return header;
        }
        if (kind == Kind::Other || kind == Kind::Header || kind == Kind::Heading || kind == Kind::Name) return true;
        // The records of an alignment come in runs: the number of the line before is looked up only once.
        const QStringView number = Text(line, *layout, kNumber).trimmed();
        if (!lookedUp || number != lastNumber) {
            lookedUp = true;
            lastNumber = number.toString();
            const auto found = index.constFind(lastNumber);
            lastGroup = found == index.constEnd() ? groups.size() : *found;
        }
        if (lastGroup < groups.size()) groups[lastGroup].push_back(Parse(line, kind, *layout));
        return true;
    });
    if (!opened || !header) return 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        KxAxisLoadAddition addition;
        Builder builder{*made[g], groups[g], m_reports};
        builder.Build(addition);
        if (made[g]->GetHzElementCount() == 0) continue;
        addition.axis = made[g].get();
        additions.push_back(std::move(addition));
        axes.push_back(std::move(made[g]));
    }
    return 1;
}
