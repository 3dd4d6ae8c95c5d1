/*
 * Reads and writes an alignment as two text files side by side, horizontal elements in one whose
 * name starts with A, the gradient in one starting with T. Read builds both paths and hands them
 * to LoadProvi, which takes the keyword layout when some line starts with HP and the fixed-column
 * layout otherwise. The horizontal part must yield elements before the gradient is tried. The
 * loaders share m_fileName, which has to name the file being read because the messages quote it.
 * Write takes the first alignment of the list and produces the column layout, one line per element
 * start plus a closing line.
 */
#include "axis/formats/KxAxisProviFile.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisFormats.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisFilePair.h"
#include "axis/formats/KxAxisVerticalLoad.h"
#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kxaxisprovifile
{
constexpr int kRead = 1;
constexpr int kDropTrailingBlanks = 0;
constexpr int kColumnWidth = 256;
constexpr int kGradientWidth = 128;
// A radius column at or below this size counts as "no radius", so the element is straight at that
// point. KeywordCurvature has its own, far smaller limit.
constexpr double kColumnRadius = 2e-4;
constexpr double kKeywordRadius = 1e-9;
// Lengths in metres: parts of 0.05 mm or less make no element, which also drops the parts of a
// record whose length key is absent and therefore reads 0.
constexpr double kNoLength = 0.00005;
constexpr double kZero = 1e-9;
constexpr unsigned kInformationPicture = 1050;
constexpr unsigned kNothingDone = 1004;
constexpr unsigned kElementText = 16034;
constexpr unsigned kSuperelevationText = 16035;
constexpr unsigned kTrackOffsetText = 16036;
constexpr unsigned kRoundingText = 16043;
constexpr unsigned kNoStartText = 16061;

const QString& AxisModule()
{
    static const QString module = QStringLiteral("Axis");
    return module;
}

double ColumnCurvature(double radius)
{
    // The sign is kept and a zero radius never reaches the division: 500 gives 0.002, -500 gives
    // -0.002, 0 gives 0 (straight).
    return std::fabs(radius) > kColumnRadius ? 1.0 / radius : 0.0;
}

double KeywordCurvature(double radius)
{
    // With the smaller limit a radius of 0.0001 is still a curve here (curvature 10000), while the
    // column layout would read it as straight.
    return std::fabs(radius) > kKeywordRadius ? 1.0 / radius : 0.0;
}

double Radius(double curvature)
{
    // The inverse for the writer: 0.002 becomes 500. Curvatures up to 1e-9, that is radii of a
    // million kilometres and more, are written as 0, which ColumnCurvature reads back as straight.
    return std::fabs(curvature) > kZero ? 1.0 / curvature : 0.0;
}

double Field(const QString& line, int firstColumn, int lastColumn)
{
    // Columns are counted from 1 and both ends belong to the field, while GetDouble wants a start
    // index from 0 and a width: columns 4 to 19 become index 3, width 16.
    return GetDouble(line, firstColumn - 1, lastColumn - firstColumn + 1, 1);
}

/// One main point of the column layout.
struct MainPoint
{
    // Code, radius and direction describe the element that starts at this point. Where that
    // element ends is known once the next main point has been read.
    int code = 0;
    double station = 0.0;
    double superelevation = 0.0;
    double radius = 0.0;
    double direction = 0.0;
    double x = 0.0;
    double y = 0.0;
    double trackOffset = 0.0;
};

MainPoint ReadMainPoint(const QString& line)
{
    MainPoint point;
    // GetInt and SetInt take the index from 0, unlike Field, so index 2 is column 3, directly
    // before the station field.
    point.code = static_cast<int>(GetInt(line, 2, 1));
    point.station = Field(line, 4, 19);
    point.superelevation = Field(line, 20, 28);
    point.radius = Field(line, 29, 44);
    point.direction = Field(line, 60, 73);
    point.x = Field(line, 74, 89);
    point.y = Field(line, 90, 105);
    point.trackOffset = Field(line, 129, 135);
    return point;
}

/// The element type of a column-layout code with its two radii; 0 for codes that are fitted.
int ColumnType(int code, double r0, double r1)
{
    // Code 7 is decided by the radii: exactly one curved end (0 to 500) is the half S-shape, two
    // curved or two straight ends (300 to 500) the whole one. Codes not listed give 0, and
    // LoadProviHz then fits an element between the two main points.
    switch (code) {
    case 0:
    case 2:
        return kHzLinear;
    case 3:
        return kHzCubicArc;
    case 5:
    case 8:
        return kHzBloss;
    case 7:
        return (std::fabs(r0) > kColumnRadius) != (std::fabs(r1) > kColumnRadius) ? kHzSFirstHalf : kHzSShape;
    default:
        return 0;
    }
}

/// The radius an element of a column-layout code ends with: a straight or an arc (code 0) keeps its own, a
/// transition ends with the next main point's.
double ColumnEndRadius(int code, double r0, double r1)
{
    // A code 0 element must not look at its successor: an arc of 500 followed by a straight stays
    // at 500 to its end, whereas a code 2 element between the same points runs from 500 to 0.
    return code == 0 ? r0 : r1;
}

/// The element code of the column layout for an element kind (KxHzElement::GetKind).
int CodeOfKind(int kind)
{
    // Kinds 5 and 6 share code 7, so the file does not tell them apart by code; ColumnType has
    // only the radii to go by. Codes 5 and 8 are written separately but both read back as
    // kHzBloss. Other kinds get 0, an element of constant radius.
    switch (kind) {
    case 3:
        return 2;
    case 4:
        return 5;
    case 5:
    case 6:
        return 7;
    case 7:
        return 8;
    default:
        return 0;
    }
}

/// The element type of a transition method; 0 for an unknown method.
int MethodType(int method)
{
    // Unlike the column codes, 0 is no method here, so a transition record without METH or TYP
    // counts as unknown. Method 7 gives the first half; for a transition record with two lengths
    // LoadProviHzNew gives the second part the second half.
    switch (method) {
    case 2:
        return kHzLinear;
    case 3:
        return kHzCubicArc;
    case 5:
    case 8:
        return kHzBloss;
    case 7:
        return kHzSFirstHalf;
    default:
        return 0;
    }
}

/// The slot of a key for the record kind; -1 for a key the kind does not know.
int SlotOf(int kind, QStringView key)
{
    struct Key
    {
        const char16_t* name;
        int threeArcs;
        int nineParts;
        int other;
    };
    // Slots 0 to 4 mean the same for every kind: method, station, easting or superelevation (slot
    // 2), northing, direction. From 5 on radii come first, then lengths, and the same key moves
    // with the kind: L is slot 9 in a three-arc record and 8 in a plain one. RAD and RAD1 share
    // slot 5 for plain records, so the later one in the line wins. The highest slot is 16, so
    // kSlots must be at least 17.
    static constexpr Key kKeys[] = {
        {u"METH", 0, 0, 0},     {u"TYP", 0, 0, 0},       {u"STAT", 1, 1, 1},    {u"RW", 2, 2, 2},
        {u"RWZ", 2, 2, 2},      {u"UH", 2, 2, 2},        {u"HW", 3, 3, 3},      {u"WIN", 4, 4, 4},
        {u"WINZ", 4, 4, 4},     {u"RADVOR", 5, -1, -1},  {u"RAD", 6, 5, 5},     {u"RADNACH", 7, -1, -1},
        {u"LVOR", 8, -1, -1},   {u"L", 9, -1, 8},        {u"LNACH", 10, -1, -1}, {u"RAD1", -1, 6, 5},
        {u"RAD2", -1, 7, 6},    {u"L1", -1, -1, 8},      {u"L2", -1, -1, 9},    {u"LGEV", -1, 8, -1},
        {u"LGE1", -1, 9, -1},   {u"LZ", -1, 10, -1},     {u"LGE2", -1, 11, -1}, {u"LGEF", -1, 12, -1},
        {u"LU1", -1, 13, -1},   {u"LU2", -1, 14, -1},    {u"LU3", -1, 15, -1},  {u"LU4", -1, 16, -1},
    };
    for (const Key& k : kKeys) {
        if (key != QStringView(k.name)) continue;
        if (kind == KxAxisProviFile::kThreeArcs) return k.threeArcs;
        if (kind == KxAxisProviFile::kNineParts) return k.nineParts;
        return k.other;
    }
    return -1;
}

int KindOf(QStringView name)
{
    struct Name
    {
        const char16_t* text;
        int kind;
    };
    // The whole name must match, case included; since LoadProviHzLine cuts it off at the first
    // '#', F, FE and FV cannot be mixed up. UB and UV are handled alike.
    static constexpr Name kKinds[] = {
        {u"HP", KxAxisProviFile::kMainPoint},  {u"FE", KxAxisProviFile::kFE},
        {u"KO", KxAxisProviFile::kKO},         {u"PU", KxAxisProviFile::kPU},
        {u"UB", KxAxisProviFile::kTransition}, {u"UV", KxAxisProviFile::kTransition},
        {u"3T", KxAxisProviFile::kThreeArcs},  {u"FV", KxAxisProviFile::kNineParts},
        {u"F", KxAxisProviFile::kGap},         {u"UDAT", KxAxisProviFile::kSuperelevation},
    };
    for (const Name& n : kKinds)
        if (name == QStringView(n.text)) return n.kind;
    return KxAxisProviFile::kNone;
}

/// One part of a keyword record: its length, curvatures and element type.
struct Part
{
    double length, k1, k2;
    int type;
};

/// The running start of the keyword layout.
struct Running
{
    // True between an HP record and the element record that uses it up. The station and position
    // stay valid afterwards as the end of the last element, so a record without HP can still
    // continue from there.
    bool mainPoint = false;
    double station = 0.0;
    double x = 0.0;
    double y = 0.0;
};

QString Text(unsigned id)
{
    return kxw::LoadString(id);
}

/// The 149-column main point template of the writer and its end line.
const QString& PointTemplate()
{
    // The '#' and '*' runs mark the fields that HorizontalLines overwrites; superelevation and
    // track offset stay at the zeros given here. Changing the length of any run shifts all columns
    // behind it, and ReadMainPoint would then read wrong fields.
    static const QString text = QStringLiteral(
        "X ##########.######     0.00#########.#############.###### ###.###################.###############.###### "
        "****         0.000000   0.000   0          ");
    return text;
}

const QString& EndTemplate()
{
    // Differs from the point template in the code, fixed at 0, and in the radius and parameter
    // columns, fixed at zero, because no element starts at the last point.
    static const QString text = QStringLiteral(
        "X 0#########.######     0.00        0.000000      0.000000 ###.###################.###############.###### "
        "****         0.000000   0.000   0          ");
    return text;
}

void SetField(QString& line, double value, int firstColumn, int lastColumn)
{
    SetDouble(value, line, firstColumn - 1, lastColumn - firstColumn + 1);
}

void SetName(QString& line, const QString& name)
{
    // Cut or padded to exactly four characters so that the replacement keeps the line length:
    // "Main1" is written as "Main", "B1" gets two blanks.
    const QString shown = name.trimmed().left(4).leftJustified(4, u' ');
    line.replace(106, 4, shown);
}
} // namespace kxaxisprovifile

KXW_REGISTER_RESOURCES(KxAxisProviFile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const struct
    {
        int id;
        // The placeholders bind the kxw::Format calls below: %d receives an int, %Id a 64-bit line
        // number. Changing one here means changing the cast at the call.
        const char* text;
    } strings[] = {
        {16034, "Das Achselement mit Kennzeichen %d in Zeile %d der Datei %s kann nicht geladen werden."},
        {16035, "Die Überhöhung Achselementes in Zeile %d der Datei %s wird nicht berücksichtigt."},
        {16036, "Der Trassenabstand des Achselementes in Zeile %d der Datei %s wird nicht berücksichtigt."},
        {16042, "Beim Einlesen der Achse im ProVI-Format wurden Fehler gemeldet."},
        {16043, "Der vertikale Ausrundungstyp %d in Zeile %Id von Gradientendatei %s kann nicht geladen werden."},
        {16061, "Das Achselement in Zeile %Id der Datei %s ist ohne Anfangsposition (HP fehlt in Vorzeile)."},
    };
    for (const auto& s : strings)
        r.AddString(module, s.id, QString::fromUtf8(s.text));
    // Lets a gradient be loaded into an existing alignment without Read. The reader object is new
    // for each call, so its m_fileName is still empty and LoadProviVt takes the name from the open
    // file.
    KxAxisVerticalLoad::SetReader(KxAxisVerticalLoad::kProvi,
                                  [](KxAxis& axis, const QString& path, unsigned, KxFeedback&) {
                                      KxFile file;
                                      if (!file.Open(path, kxaxisprovifile::kRead)) return 0;
                                      KxAxisProviFile reader;
                                      return reader.LoadProviVt(axis, file, 1);
                                  });
}

// ---- File names ------------------------------------------------------------------------------------------------

void KxAxisProviFile::PairPaths(const QString& path, QString& horizontalPath, QString& verticalPath, QString& name)
{
    const QFileInfo info(path);
    QString rest = info.fileName();
    // A leading A or T in either case is taken as the marker of the pair, so choosing either file
    // finds both: "Tmain.dat" and "Amain.dat" both leave "main.dat". A name without the marker
    // gets the letter put in front. The alignment's name ends at the first dot, here "main".
    if (!rest.isEmpty() && QStringLiteral("AaTt").contains(rest[0])) rest = rest.mid(1);
    const QString folder = path.left(path.size() - info.fileName().size());
    horizontalPath = KxAxisFilePair::OnDisk(folder + u'A' + rest);
    verticalPath = KxAxisFilePair::OnDisk(folder + u'T' + rest);
    name = rest.section(u'.', 0, 0);
}

QString KxAxisProviFile::GradientPathOf(const QString& horizontalPath)
{
    const QFileInfo info(horizontalPath);
    const QString name = info.fileName();
    // Replaces the first character of the file name whatever it is, so the path must carry its
    // marker letter: "Amain.dat" becomes "Tmain.dat".
    return horizontalPath.left(horizontalPath.size() - name.size()) + u'T' + name.mid(1);
}

// ---- Reading ---------------------------------------------------------------------------------------------------

int KxAxisProviFile::Read(const QString& path, const int* /*options*/, KxFeedback& feedback,
                          std::vector<std::unique_ptr<KxAxis>>& axes, std::vector<KxAxisLoadAddition>& additions)
{
    using namespace kxaxisprovifile;
    QString horizontal, vertical, name;
    PairPaths(path, horizontal, vertical, name);
    auto axis = std::make_unique<KxAxis>(name);
    // Feedback and reports are lent to the alignment for the load and taken back on success and
    // failure alike, because the alignment outlives this call and must not keep pointers to them.
    axis->SetFeedback(&feedback);
    axis->SetReports(m_reports);
    KxAxisLoadAddition addition;
    const int loaded = LoadProvi(*axis, horizontal, vertical, addition, 1);
    axis->SetReports(nullptr);
    axis->SetFeedback(nullptr);
    if (!loaded) {
        feedback.Ask(QStringLiteral("Axes"), 0, kInformationPicture, 0, kNothingDone);
        return 0;
    }
    // The plain pointer stays valid when the unique_ptr is moved into axes, since the alignment
    // itself does not move. It is the link between the addition (gaps, superelevation) and its
    // alignment, and owns nothing.
    addition.axis = axis.get();
    additions.push_back(std::move(addition));
    axes.push_back(std::move(axis));
    return 1;
}

int KxAxisProviFile::LoadProvi(KxAxis& axis, const QString& horizontalPath, const QString& verticalPath,
                               KxAxisLoadAddition& addition, int report)
{
    using namespace kxaxisprovifile;
    KxFile file;
    if (!file.Open(horizontalPath, kRead)) return 0;
    bool keywords = false;
    QString line;
    for (std::uint64_t n = 1; !keywords && file.Read(line, n, 0) >= 0; ++n)
        keywords = line.startsWith(QLatin1String("HP"));
    m_fileName = QFileInfo(horizontalPath).fileName();
    const int horizontal =
        keywords ? LoadProviHzNew(axis, file, addition, report) : LoadProviHz(axis, file, addition.gaps, report);
    file.Close(1);
    if (!horizontal || axis.GetHzElementCount() == 0) return 0;
    int result = horizontal;
    const QFileInfo gradient(verticalPath);
    KxFile gradientFile;
    // A missing, empty or unopenable gradient file is no failure; the alignment then keeps the
    // horizontal result. Once opened, its own result counts: without a single X record the whole
    // load returns 0.
    if (!verticalPath.isEmpty() && gradient.exists() && gradient.size() > 0 && gradientFile.Open(verticalPath, kRead)) {
        m_fileName = gradient.fileName();
        result = LoadProviVt(axis, gradientFile, report);
        gradientFile.Close(1);
    }
    axis.CheckLoaded(0);
    return result;
}

int KxAxisProviFile::LoadProviHz(KxAxis& axis, KxFile& file, std::vector<double>& gaps, int report)
{
    using namespace kxaxisprovifile;
    KxReports* reports = report ? m_reports : nullptr;
    MainPoint previous;
    bool started = false;
    std::int64_t made = 0;
    QString text;
    for (std::uint64_t n = 1; file.Read(text, n, 0) >= 0; ++n) {
        const QString line = text.left(kColumnWidth);
        if (line.startsWith(u'F')) {
            // Gaps are stored flat in groups of three: x, y, station. The keyword loader appends
            // them in the same order.
            gaps.insert(gaps.end(), {Field(line, 74, 89), Field(line, 90, 105), Field(line, 4, 19)});
            continue;
        }
        if (!line.startsWith(u'X')) continue;
        const MainPoint point = ReadMainPoint(line);
        // Two main points make one element, so the last one serves purely as an end. A point whose
        // station does not advance makes no element but still becomes the new start: of two points
        // at one station the later one's radius and direction count.
        if (started && point.station > previous.station) {
            const auto number = static_cast<int>(n - 1);
            const int type = ColumnType(previous.code, previous.radius, point.radius);
            if (type != 0) {
                // For example code 2 at station 100 with radius 0, then a point at 150 with radius
                // 500: a transition 50 m long from curvature 0 to 0.002, starting with the first
                // point's position and direction.
                if (axis.AddHzElement(previous.x, previous.y, previous.direction, previous.station, point.station,
                                      ColumnCurvature(previous.radius),
                                      ColumnCurvature(ColumnEndRadius(previous.code, previous.radius, point.radius)),
                                      type))
                    ++made;
            } else {
                // For other codes the course of the curvature is unknown, so the radii are not
                // passed on. The element is instead fitted to what both main points state:
                // positions, directions and the length between their stations. It joins the
                // alignment only if SetTransition accepts these.
                KxHzElementParams params;
                params.x = previous.x;
                params.y = previous.y;
                params.station = previous.station;
                params.length = point.station - previous.station;
                params.endX = point.x;
                params.endY = point.y;
                params.startDirection = previous.direction;
                params.endDirection = point.direction;
                auto element = std::make_unique<KxHzElement>(&axis);
                if (element->SetTransition(params, kHzGivenEndPoint | kHzGivenDirection | 0x8u, kHzLinear)) {
                    axis.AddHzElement(std::move(element));
                    ++made;
                    if (reports) reports->WriteError(2, AxisModule(), kxw::Format(Text(kElementText), previous.code, number, m_fileName));
                }
            }
            // Superelevation and track offset of the column layout are not stored in the
            // alignment, so values above 0.001 are at least reported, against the point where the
            // element starts.
            if (reports && std::fabs(previous.superelevation) > 0.001)
                reports->WriteError(1, AxisModule(), kxw::Format(Text(kSuperelevationText), number, m_fileName));
            if (reports && std::fabs(previous.trackOffset) > 0.001)
                reports->WriteError(1, AxisModule(), kxw::Format(Text(kTrackOffsetText), number, m_fileName));
        }
        previous = point;
        started = true;
    }
    return made > 0 ? 1 : 0;
}

int KxAxisProviFile::LoadProviHzLine(QStringView line, double values[kSlots])
{
    using namespace kxaxisprovifile;
    // All slots start at 0, so an absent key reads as 0: no radius means straight, no length means
    // no part.
    for (int i = 0; i < kSlots; ++i)
        values[i] = 0.0;
    if (line.startsWith(u"EB:") || line.startsWith(u"SB:")) return kNone;
    qsizetype hash = line.indexOf(u'#');
    // The text before the first '#' is the kind, then come key=value fields.
    // "UB#METH=2#RAD2=500#L=50" is a transition with slot 0 = 2, slot 6 = 500 and slot 8 = 50;
    // slot 5 stays 0, so it starts straight.
    const int kind = KindOf((hash < 0 ? line : line.left(hash)).trimmed());
    if (kind == kNone) return kNone;
    while (hash >= 0) {
        const qsizetype next = line.indexOf(u'#', hash + 1);
        const QStringView field = line.mid(hash + 1, next < 0 ? -1 : next - hash - 1);
        hash = next;
        const qsizetype equals = field.indexOf(u'=');
        // Skips fields without '=', without a key or without a value; their slot keeps its 0
        // instead of being marked unread.
        if (equals < 1 || equals + 1 >= field.size()) continue;
        const int slot = SlotOf(kind, field.left(equals).trimmed());
        if (slot < 0) continue;
        const QString value = field.mid(equals + 1).trimmed().toString();
        int error = 0;
        values[slot] = GetDouble(value, 0, value.size(), 1, &error);
        // A character that belongs to no number, or digits apart: the digits would make up another number.
        if (error >= 2) values[slot] = std::numeric_limits<double>::quiet_NaN();
    }
    return kind;
}

bool KxAxisProviFile::HasUnreadValue(const double values[kSlots])
{
    // Needed before the values are used: every comparison with NaN is false, so KeywordCurvature
    // would quietly turn an unreadable radius into a straight, and rounding an unreadable method
    // has no defined result.
    return std::any_of(values, values + kSlots, [](double value) { return std::isnan(value); });
}

int KxAxisProviFile::LoadProviHzNew(KxAxis& axis, KxFile& file, KxAxisLoadAddition& addition, int report)
{
    using namespace kxaxisprovifile;
    KxReports* reports = report ? m_reports : nullptr;
    Running running;
    std::vector<double> stations, values;
    std::vector<Part> parts;
    double v[kSlots];
    QString text;
    for (std::uint64_t n = 1; file.Read(text, n, 0) >= 0; ++n) {
        const int kind = LoadProviHzLine(text, v);
        const auto number = static_cast<std::int64_t>(n);
        // The whole record is dropped, whatever its kind. Clearing mainPoint makes the next
        // element record report a missing start, since after a lost HP it would be placed at the
        // end of the last element.
        if (kind != kNone && HasUnreadValue(v)) {
            if (reports) reports->WriteError(2, AxisModule(), kxw::Format(Text(kElementText), kind, static_cast<int>(n), m_fileName));
            running.mainPoint = false;
            continue;
        }
        switch (kind) {
        case kMainPoint:
            running = {true, v[1], v[2], v[3]};
            continue;
        case kGap:
            addition.gaps.insert(addition.gaps.end(), {v[2], v[3], v[1]});
            continue;
        case kSuperelevation:
            stations.push_back(v[1]);
            values.push_back(v[2]);
            continue;
        case kNone:
            continue;
        default:
            break;
        }
        // The message does not stop the record: its parts are attached to the end of the last
        // element, or to station 0 at the origin if nothing came before.
        if (!running.mainPoint && reports) reports->WriteError(2, AxisModule(), kxw::Format(Text(kNoStartText), number, m_fileName));
        parts.clear();
        int transition = kHzLinear;
        if (kind == kTransition || kind == kNineParts) {
            const int method = static_cast<int>(std::lround(v[0]));
            // Methods come in as floating-point slots and are rounded, not cut off. An unknown one
            // is reported and then loaded with linear curvature, so that the alignment has no hole
            // there.
            transition = MethodType(method);
            if (transition == 0) {
                if (reports) reports->WriteError(2, AxisModule(), kxw::Format(Text(kElementText), method, static_cast<int>(n), m_fileName));
                transition = kHzLinear;
            }
        }
        if (kind == kThreeArcs) {
            // Slots 5 to 7 hold the radii and 8 to 10 the matching lengths, so one index serves
            // both. Each arc has constant curvature.
            for (int i = 0; i < 3; ++i) {
                const double k = KeywordCurvature(v[5 + i]);
                parts.push_back({v[8 + i], k, k, kHzLinear});
            }
        } else if (kind == kNineParts) {
            const double k = KeywordCurvature(v[5]);
            const double k1 = KeywordCurvature(v[6]);
            const double k2 = KeywordCurvature(v[7]);
            // The order of the list is the order along the alignment, not that of the slots:
            // leading piece, then transition, arc, transition around the first radius, a straight,
            // the same three for the second radius and a closing straight. Pieces left at length 0
            // are skipped below.
            parts = {{v[8], k, k, kHzLinear},        {v[13], 0.0, k1, transition}, {v[9], k1, k1, kHzLinear},
                     {v[14], k1, 0.0, transition},   {v[10], 0.0, 0.0, kHzLinear}, {v[15], 0.0, k2, transition},
                     {v[11], k2, k2, kHzLinear},     {v[16], k2, 0.0, transition}, {v[12], 0.0, 0.0, kHzLinear}};
        } else {
            const double l1 = v[8];
            const double l2 = v[9];
            const double k1 = KeywordCurvature(v[5]);
            const double k2 = kind == kTransition ? KeywordCurvature(v[6]) : k1;
            const int type = kind == kTransition ? transition : kHzLinear;
            if (l1 + l2 > kNoLength) {
                // A second length means the curvature passes through 0 between the two parts.
                // Radii 500 and -300 with lengths 40 and 60 give 0.002 to 0 over 40 m, then 0 to
                // -0.00333 over 60 m. With one length the curvature runs directly from k1 to k2,
                // and for plain elements k2 equals k1.
                const bool second = l2 > kNoLength;
                parts.push_back({l1, k1, second ? 0.0 : k2, type});
                if (second) parts.push_back({l2, 0.0, k2, type == kHzSFirstHalf ? kHzSSecondHalf : type});
            }
        }
        // The direction comes from the record itself; position and station come from the running
        // start.
        double x = running.x, y = running.y, direction = v[4], station = running.station;
        for (const Part& part : parts) {
            if (part.length <= kNoLength) continue;
            auto element = std::make_unique<KxHzElement>(&axis);
            // Each part starts where the one before ended, with lengths 40 and 60 from station 100
            // covering 100 to 140 and 140 to 200. If a part is refused, the rest of the record is
            // dropped too, as its start would be unknown.
            if (!element->SetParams(x, y, direction, station, station + part.length, part.k1, part.k2, part.type))
                break;
            KxPoint end;
            // The end has to be read before the element is moved into the alignment, because the
            // pointer is null afterwards.
            direction = element->GetEnd(&end);
            x = end.x;
            y = end.y;
            station += part.length;
            axis.AddHzElement(std::move(element));
        }
        running = {false, station, x, y};
    }
    // Done after the last record, because the side depends on the curvature of the finished
    // alignment. Each pair of neighbouring records gives one interval, so n records give n - 1 and
    // a single one gives none.
    if (stations.size() >= 2) {
        for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
            const double c1 = axis.GetCurvature(stations[i]);
            const double c2 = axis.GetCurvature(stations[i + 1]);
            // The side follows the curve: 1 for positive, -1 for negative curvature, where one
            // straight end does not matter (0 and 0.002 give 1). It stays 0 when both ends are
            // straight or the curvature changes sign, as with 0.002 and -0.001.
            int side = 0;
            if (c1 * c2 >= 0.0 && (c1 > 0.0 || c2 > 0.0)) side = 1;
            if (c1 * c2 >= 0.0 && (c1 < 0.0 || c2 < 0.0)) side = -1;
            addition.superStations.push_back(stations[i]);
            addition.superEndStations.push_back(stations[i + 1]);
            addition.superStartValues.push_back(values[i]);
            addition.superEndValues.push_back(values[i + 1]);
            addition.superSides.push_back(side);
        }
        addition.superWidth = 0.75;
    }
    return axis.GetHzElementCount() > 0 ? 1 : 0;
}

int KxAxisProviFile::LoadProviVt(KxAxis& axis, KxFile& file, int report)
{
    using namespace kxaxisprovifile;
    KxReports* reports = report ? m_reports : nullptr;
    if (m_fileName.isEmpty()) m_fileName = file.GetName();
    struct Vertex
    {
        double station, elevation, radius;
        int type;
    };
    Vertex previous{};
    bool started = false;
    std::int64_t records = 0;
    QString text;
    for (std::uint64_t n = 1; file.Read(text, n, 0) >= 0; ++n) {
        const QString line = text.left(kGradientWidth);
        if (!line.startsWith(u'X')) continue;
        ++records;
        // The type at index 72 is column 73, where GradientLines writes it. It decides how the
        // radius column of the same line is to be understood.
        const Vertex vertex{Field(line, 2, 17), Field(line, 18, 29), Field(line, 30, 45),
                            static_cast<int>(GetInt(line, 72, 1))};
        if (started) {
            const double k1 = std::fabs(ColumnCurvature(previous.radius));
            const double k2 = std::fabs(ColumnCurvature(vertex.radius));
            // Type 0: the radius column is a radius, used without its sign. Arcs are switched on
            // for the gradient as soon as one end of an added element is curved.
            if (previous.type == 0) {
                if (axis.AddVtElement(previous.elevation, vertex.elevation, previous.station, vertex.station, k1, k2) &&
                    (k1 > kZero || k2 > kZero))
                    axis.SetGradientArc(1);
            } else if (previous.type == 3) {
                // Type 3 keeps a rounding length in the radius column, so it must not be turned
                // into a curvature: 80 would become 0.0125. The start therefore gets 0 and the
                // length is set on the new element. The end gets a curvature if the next point is
                // of another type, for example 0.0002 for a radius of 5000.
                const double end = vertex.type != 3 ? k2 : 0.0;
                if (axis.AddVtElement(previous.elevation, vertex.elevation, previous.station, vertex.station, 0.0,
                                      end)) {
                    KxVtElement& element = *axis.GetVtElement(axis.GetVtElementCount() - 1);
                    if (std::fabs(previous.radius) > kColumnRadius) {
                        element.SetRoundingLength(std::fabs(previous.radius));
                        axis.SetGradientArc(1);
                    } else if (end > kZero) {
                        axis.SetGradientArc(1);
                    }
                }
            } else if (reports) {
                reports->WriteError(2, AxisModule(), kxw::Format(Text(kRoundingText), previous.type, static_cast<std::int64_t>(n - 1),
                                    m_fileName));
            }
        }
        previous = vertex;
        started = true;
    }
    // Counts records, not elements: a file with a single X line succeeds although it produces no
    // gradient element.
    return records > 0 ? 1 : 0;
}

// ---- Writing ---------------------------------------------------------------------------------------------------

QStringList KxAxisProviFile::HorizontalLines(const KxAxis& axis)
{
    using namespace kxaxisprovifile;
    QStringList lines{QStringLiteral("EB:"), QStringLiteral("K DB AG (D)         0     0     0     0     0")};
    const std::int64_t count = axis.GetHzElementCount();
    // Each line carries the values at the element's start. The end radius has no field of its own;
    // on reading, a transition takes it from the next line.
    for (std::int64_t i = 0; i < count; ++i) {
        const KxHzElement& element = *axis.GetHzElement(i);
        QString line = PointTemplate();
        SetInt(CodeOfKind(element.GetKind()), line, 2, 1);
        KxPoint start;
        const double direction = element.GetStart(&start);
        SetField(line, element.GetStartStation(), 4, 19);
        SetField(line, Radius(element.GetStartCurvature()), 29, 44);
        SetField(line, element.GetClothoidParameter(true), 45, 58);
        SetField(line, direction, 60, 73);
        SetField(line, start.x, 74, 89);
        SetField(line, start.y, 90, 105);
        SetName(line, axis.GetName());
        lines.append(line);
    }
    // Needs at least one element, which Write checks before calling.
    const KxHzElement& last = *axis.GetHzElement(count - 1);
    KxPoint end;
    const double direction = last.GetEnd(&end);
    QString line = EndTemplate();
    SetField(line, last.GetEndStation(), 4, 19);
    SetField(line, direction, 60, 73);
    SetField(line, end.x, 74, 89);
    SetField(line, end.y, 90, 105);
    SetName(line, axis.GetName());
    lines.append(line);
    return lines;
}

QStringList KxAxisProviFile::GradientLines(const KxAxis& axis)
{
    using namespace kxaxisprovifile;
    static const QString point = QStringLiteral(
        "X#########.###########.###############.######     0.000000     0.000000 # 0      0.000     0.000     0.000     ");
    static const QString end = QStringLiteral(
        "X#########.###########.######        0.000000     0.000000     0.000000 0 0      0.000     0.000     0.000     ");
    QStringList lines{QStringLiteral("EB:"), QStringLiteral("K 0     0 0 0 0")};
    const std::int64_t count = axis.GetVtElementCount();
    for (std::int64_t i = 0; i < count; ++i) {
        const KxVtElement& element = *axis.GetVtElement(i);
        double s1 = 0.0, s2 = 0.0;
        element.GetStations(&s1, &s2);
        QString line = point;
        SetField(line, s1, 2, 17);
        SetField(line, element.GetStartElevation(), 18, 29);
        // The first point has no element before it, so its radius is written as 0 whatever its
        // curvature. The others lose their sign, which LoadProviVt ignores as well.
        SetField(line, i == 0 ? 0.0 : std::fabs(Radius(element.GetStartCurvature())), 30, 45);
        SetInt(0, line, 72, 1);
        lines.append(line);
    }
    // As with the horizontal lines, the caller has to make sure that there is at least one
    // element; Write goes another way when the gradient is empty.
    const KxVtElement& last = *axis.GetVtElement(count - 1);
    double s1 = 0.0, s2 = 0.0;
    last.GetStations(&s1, &s2);
    QString line = end;
    SetField(line, s2, 2, 17);
    SetField(line, last.GetEndElevation(), 18, 29);
    lines.append(line);
    return lines;
}

int KxAxisProviFile::Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback)
{
    using namespace kxaxisprovifile;
    // Having nothing to write counts as success: no file is touched and nobody is asked.
    // Alignments after the first are ignored.
    if (axes.empty() || !axes.front() || axes.front()->GetHzElementCount() == 0) return 1;
    const KxAxis& axis = *axes.front();
    QString horizontalPath = path;
    if (m_renamed && !KxAxisFilePair::AskExisting(horizontalPath, feedback)) return 0;
    // Derived after the question above, so that it follows whatever path horizontalPath holds by
    // then.
    QString verticalPath = GradientPathOf(horizontalPath);
    const QStringList horizontal = HorizontalLines(axis);
    if (axis.GetVtElementCount() == 0) {
        if (!KxAxisFilePair::WriteLines(horizontalPath, horizontal, kDropTrailingBlanks, feedback))
            return 0;
        // An older gradient file next to the new horizontal one would be paired with it at the
        // next Read, hence the offer. It is made after the horizontal file has been written; a
        // failed write leaves the gradient file alone.
        KxAxisFilePair::OfferToDelete(axis.GetName().trimmed(), verticalPath, feedback);
        return 1;
    }
    // Both questions are settled before the first write, so a refusal here leaves the two files as
    // they were.
    if (!KxAxisFilePair::AskExisting(verticalPath, feedback)) return 0;
    const QStringList vertical = GradientLines(axis);
    return KxAxisFilePair::WritePair(horizontalPath, horizontal, verticalPath, vertical, kDropTrailingBlanks, feedback)
               ? 1
               : 0;
}
