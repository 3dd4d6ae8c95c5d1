/*
 * Reads and writes one alignment as a pair of Leica GSI text files, "ALN" for the horizontal
 * elements and "PRF" for the gradient. Reading cuts lines into words and words into points; an
 * element or segment runs from one point to the next and has the type of the first. For GSI8 a
 * constant is asked for and added once the horizontal part is loaded. Writing splits S-shaped
 * transitions on a copy, builds the lines of both files in memory and writes them when every
 * number fitted its word.
 */
#include "axis/formats/KxAxisGsiFile.h"

#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisFilePair.h"
#include "axis/formats/KxAxisFormatTexts.h"
#include "axis/formats/KxAxisGsiDecision.h"
#include "axis/formats/KxAxisVerticalLoad.h"
#include "files/KxFile.h"
#include "instruments/KxLeicaWords.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxAngles.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>

#include <cmath>

namespace kxaxisgsifile
{
constexpr int kMaxLine = 360;
constexpr int kRead = 1;
constexpr int kWithTrailingBlank = 2;
constexpr double kZero = 1e-9;
// A radius up to this size counts as none, so its curvature becomes 0.
constexpr double kMinRadius = 0.001;
// Slightly below the 99999.999 m that eight digits with millimetres can hold; HorizontalLines
// tests the reduced coordinates against it.
constexpr double kGsi8Limit = 99999.9;
constexpr unsigned kWarningPicture = 1085;
constexpr unsigned kInformationPicture = 1050;
constexpr unsigned kNothingDone = 1004;

const QString& AxisModule()
{
    static const QString module = QStringLiteral("Axis");
    return module;
}

bool IsGsi16(int format)
{
    return format == KxAxisGsiFile::kCodeGsi16;
}

int DataWidth(int format)
{
    return IsGsi16(format) ? 16 : 8;
}

/// The lines of a text file (each cut to 360 characters); false when it cannot be opened.
bool ReadLines(const QString& path, QStringList& lines)
{
    KxFile file;
    if (!file.Open(path, kRead)) return false;
    QString line;
    // Lines are counted from 1, and a negative result of Read ends the file.
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n)
        lines.append(line.left(kMaxLine));
    file.Close(1);
    return true;
}

/// The words of one element line that the reader takes, by word index.
struct Words
{
    // A word index has two digits, so 100 places cover 00 to 99 without a range check.
    double value[100] = {};
    int unit[100] = {};
    QString text[100];
    bool has[100] = {};
};

void ScanLine(QStringView line, Words& words)
{
    for (int n = 1;; ++n) {
        double value = 0.0;
        QString text;
        int unit = -1;
        const int index = KxAxisGsiFile::LoadLeicaWord(line, n, value, text, unit);
        // Index 0 stands for the end of the line as well as for a word that does not start with
        // two digits, so the words behind such a word are not read. An index that occurs twice
        // keeps its last word.
        if (index <= 0) return;
        words.has[index] = true;
        words.value[index] = value;
        words.text[index] = text;
        words.unit[index] = unit;
    }
}

/// A word without a unit of its own is converted by the unit of the line's coordinate.
double InCoordinateUnit(const Words& words, int index, int coordinate)
{
    // The writer gives stations and radii no unit digit: station 12.345 goes out in GSI8 as
    // "11....+00012345" and arrives here as the raw 12345. The unit digit of the coordinate word
    // in the same line (81, or 83 in a gradient) turns it into metres. A word with its own digit
    // was converted by LoadLeicaWord and must not be converted twice.
    if (words.unit[index] >= 0) return words.value[index];
    return KxAxisGsiFile::ConvertLeicaUnit(words.value[index], words.unit[coordinate]);
}

// One line of the horizontal file. The meaning of p1 and p2 depends on the type: radius, clothoid
// parameter, or start and end radius; MakeHzElement tells them apart.
struct HzPoint
{
    double station = 0.0;
    double x = 0.0;
    double y = 0.0;
    double p1 = 0.0;
    double p2 = 0.0;
    QString type;
};

bool ReadHzPoint(QStringView line, HzPoint& point)
{
    Words words;
    ScanLine(line, words);
    int taken = 0;
    for (int index : {11, 71, 72, 74, 81, 82})
        taken += words.has[index] ? 1 : 0;
    // Word 74, the end radius, is written for CURVEIN and CURVEOUT, so the other types come with
    // five words. Header lines and remarks fall short of that count and are passed over by the
    // caller.
    if (!(taken == 5 || (taken == 6 && words.has[74]))) return false;
    point.type = words.text[71];
    point.station = InCoordinateUnit(words, 11, 81);
    point.p1 = InCoordinateUnit(words, 72, 81);
    point.p2 = words.has[74] ? InCoordinateUnit(words, 74, 81) : 0.0;
    point.x = words.value[81];
    point.y = words.value[82];
    return true;
}

double Inverse(double radius)
{
    return std::fabs(radius) > kMinRadius ? 1.0 / radius : 0.0;
}

double Bearing(double dx, double dy)
{
    return ArcTan(dx, dy, KxAngleGon, 1);
}

/// The transition from start point, curvatures and length, placed so that its chord points at the end point.
std::unique_ptr<KxHzElement> PlaceTransition(KxAxis& axis, const HzPoint& a, const HzPoint& b, double k1, double k2)
{
    auto element = std::make_unique<KxHzElement>(&axis);
    KxHzElementParams params;
    params.x = a.x;
    params.y = a.y;
    params.station = a.station;
    params.length = b.station - a.station;
    params.startCurvature = k1;
    params.endCurvature = k2;
    params.startDirection = 0.0;
    // This first element is a trial with start direction 0. The call is expected to fill in
    // params.endX and params.endY, which give the direction of its chord.
    if (!element->SetTransition(params, kHzGivenStartCurvature | kHzGivenEndCurvature, kHzLinear)) return nullptr;
    // The shape of a transition does not depend on its direction, so turning the start by the
    // difference of both chords brings the chord onto the line to the next point. If the trial
    // chord lies at 2 gon and the wanted one at 52, the start direction is 50. Length and
    // curvatures stay as given; the end point is thus met in direction, while its distance follows
    // from the curve.
    const double turn = Bearing(b.x - a.x, b.y - a.y) - Bearing(params.endX - a.x, params.endY - a.y);
    KxHzElementParams second;
    second.x = a.x;
    second.y = a.y;
    second.station = a.station;
    second.length = b.station - a.station;
    second.startCurvature = k1;
    second.endCurvature = k2;
    second.startDirection = turn;
    if (!element->SetTransition(second, kHzGivenStartCurvature | kHzGivenEndCurvature, kHzLinear)) return nullptr;
    return element;
}

// The type of the start point decides; the end point gives position and station. Straights and
// arcs are fixed by both points, transitions by the station difference and their curvatures. Null
// for an unknown type, an arc without a radius, a transition without length or a refused element;
// the caller then leaves that piece out.
std::unique_ptr<KxHzElement> MakeHzElement(KxAxis& axis, const HzPoint& a, const HzPoint& b)
{
    const double length = b.station - a.station;
    if (a.type == QLatin1String("STRAIGHT")) {
        auto element = std::make_unique<KxHzElement>(&axis);
        KxHzElementParams params;
        params.x = a.x;
        params.y = a.y;
        params.station = a.station;
        params.endX = b.x;
        params.endY = b.y;
        return element->SetLine(params, 0) ? std::move(element) : nullptr;
    }
    if (a.type == QLatin1String("CURVE")) {
        const double k = Inverse(a.p1);
        if (k == 0.0) return nullptr;
        auto element = std::make_unique<KxHzElement>(&axis);
        KxHzElementParams params;
        params.x = a.x;
        params.y = a.y;
        params.station = a.station;
        params.endX = b.x;
        params.endY = b.y;
        params.startCurvature = k;
        params.endCurvature = k;
        return element->SetArc(params, kHzGivenStartCurvature) ? std::move(element) : nullptr;
    }
    if (length <= 0.0) return nullptr;
    // The word holds the clothoid parameter A with the sign of the curve, and the curvature at the
    // curved end is L/A². With A = -100 and L = 50 that is 50/10000 = 0.005, signed -0.005, a
    // radius of -200. Squaring loses the sign, hence copysign.
    const double spiral = std::fabs(a.p1) > kMinRadius ? std::copysign(length / (a.p1 * a.p1), a.p1) : 0.0;
    if (a.type == QLatin1String("SPIRIN")) return PlaceTransition(axis, a, b, 0.0, spiral);
    if (a.type == QLatin1String("SPIROUT")) return PlaceTransition(axis, a, b, spiral, 0.0);
    // These types join two curves and carry both radii; a radius of 0 gives curvature 0 at that
    // end.
    if (a.type == QLatin1String("CURVEIN") || a.type == QLatin1String("CURVEOUT"))
        return PlaceTransition(axis, a, b, Inverse(a.p1), Inverse(a.p2));
    return nullptr;
}

struct VtPoint
{
    double station = 0.0;
    double elevation = 0.0;
    double radius = 0.0;
    QString type;
};

bool ReadVtPoint(QStringView line, VtPoint& point)
{
    Words words;
    ScanLine(line, words);
    int taken = 0;
    for (int index : {11, 71, 72, 83})
        taken += words.has[index] ? 1 : 0;
    // All four words must be there; a straight or the end point carries the text "NON" in word 72,
    // which counts as present.
    if (taken != 4) return false;
    point.type = words.text[71];
    point.station = InCoordinateUnit(words, 11, 83);
    point.radius = InCoordinateUnit(words, 72, 83);
    point.elevation = words.value[83];
    return true;
}

bool IsCurved(const QString& type)
{
    return type == QLatin1String("PARABOLA") || type == QLatin1String("CURVE");
}

/// A segment from one break point to the next: its ends and the radius of a rounding (0 for a straight).
struct VtSegment
{
    double s1, h1, s2, h2, radius;
};

/// Appends the gradient elements of the segments. A rounding becomes its two tangents meeting at the point of
/// intersection. A straight that ends where a rounding begins (or begins where one ends) in the rounding's tangent
/// is that tangent: their common tangent point is dropped, so that the gradient comes back in the
/// intersection-point form it was written from.
void BuildGradient(KxAxis& axis, const std::vector<VtSegment>& segments, int circular)
{
    // The kind tells whether a vertex may be dropped later: a straight's end before a rounding, or
    // a rounding's end before a straight. An intersection point and a plain start stay.
    enum Kind
    {
        kPlain,
        kIntersection,
        kAfterRounding,
        kStraightEnd
    };
    struct Vertex
    {
        double s, h, k;
        Kind kind;
    };
    constexpr double kSame = 1e-6;
    constexpr double kInLine = 0.01;
    std::vector<Vertex> v;
    // Extends the line through a and b to station s and tests whether it meets h within 1 cm. Two
    // vertices at one station define no line, and the test fails before the division by zero.
    auto inLine = [](const Vertex& a, const Vertex& b, double s, double h) {
        if (std::fabs(b.s - a.s) < kSame) return false;
        return std::fabs(a.h + (b.h - a.h) * (s - a.s) / (b.s - a.s) - h) < kInLine;
    };
    for (const VtSegment& segment : segments) {
        // Taken before a vertex is dropped: the tests below for a missing start vertex need the
        // state from before the drop, or the dropped tangent point would come straight back.
        const bool joins = !v.empty() && std::fabs(v.back().s - segment.s1) < kSame;
        if (std::fabs(segment.radius) < kMinRadius) {
            const bool afterRounding = joins && v.back().kind == kAfterRounding && v.size() >= 2 &&
                                       inLine(v[v.size() - 2], v.back(), segment.s2, segment.h2);
            // The rounding's end lies on the tangent from the intersection point to this
            // straight's end, so it adds nothing. For a straight 0 to 80, a rounding 80 to 120 and
            // a straight 120 to 200 on tangents meeting at 100, the vertices become 0, 100 and
            // 200.
            if (afterRounding) v.pop_back();
            if (!joins) v.push_back({segment.s1, segment.h1, 0.0, kPlain});
            v.push_back({segment.s2, segment.h2, 0.0, kStraightEnd});
            continue;
        }
        const KxPoint pi =
            KxVtElement::GetVertex(segment.h1, segment.h2, segment.s1, segment.s2, segment.radius, circular);
        // Without an intersection point the rounding adds no vertex. The next segment then finds
        // no joint at its start and brings its own start vertex, so a straight bridges the gap.
        if (!pi.Valid()) continue;
        const bool tangent =
            joins && v.back().kind == kStraightEnd && v.size() >= 2 && inLine(v[v.size() - 2], v.back(), pi.x, pi.y);
        // The same on the other side: the straight before already points at the intersection
        // point, so its end at 80 in the example above gives way to 100.
        if (tangent) v.pop_back();
        if (!joins) v.push_back({segment.s1, segment.h1, 0.0, kPlain});
        // The curvature is stored without sign; whether the rounding is a crest or a sag follows
        // from the grades of the two elements meeting here.
        v.push_back({pi.x, pi.y, 1.0 / std::fabs(segment.radius), kIntersection});
        v.push_back({segment.s2, segment.h2, 0.0, kAfterRounding});
    }
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        // The gradient's two ends carry no rounding. An inner vertex hands the same curvature to
        // the element before it and the one after it, so both halves of a rounding agree.
        const double kStart = i == 0 ? 0.0 : v[i].k;
        const double kEnd = i + 2 == v.size() ? 0.0 : v[i + 1].k;
        auto element = std::make_unique<KxVtElement>();
        if (!element->SetParams(v[i].h, v[i + 1].h, v[i].s, v[i + 1].s, kStart, kEnd)) continue;
        axis.AddVtElement(std::move(element));
    }
}

// The absolute value as an integer of fixed width; the sign is the caller's. 12.3456 at scale 1000
// and width 8 gives "00012346". A number that is not finite or needs more digits gives nines and
// clears fits; fits is not set on success, so the caller must start it as true.
QString Digits(double value, int width, double scale, bool& fits)
{
    const double scaled = std::fabs(value) * scale;
    const double limit = std::pow(10.0, width);
    if (!std::isfinite(scaled) || std::llround(scaled) >= limit) {
        fits = false;
        return QString(width, u'9');
    }
    return QString::number(std::llround(scaled)).rightJustified(width, u'0');
}

// The asterisk at the start of a line marks GSI16; LoadLeicaWord picks the word width by it.
QString Prefix(int format)
{
    return IsGsi16(format) ? QStringLiteral("*") : QString();
}

/// Collects the words of one line and remembers whether every number fitted.
struct LineMaker
{
    int format;
    bool fits = true;
    QString line;

    explicit LineMaker(int f) : format(f), line(Prefix(f)) {}
    LineMaker& Text(int index, const QString& text)
    {
        line += KxAxisGsiFile::FormatLeica(index, text, format);
        return *this;
    }
    LineMaker& Number(int index, double value)
    {
        bool ok = true;
        line += KxAxisGsiFile::FormatLeica(index, value, format, &ok);
        // One number that does not fit marks the whole line. Text words do not count, since
        // FormatLeica shortens them.
        fits = fits && ok;
        return *this;
    }
};

void NoteOverflow(const QString& name, const QString& fileName, double station, KxFeedback& feedback)
{
    feedback.Note(AxisModule(),
                  kxw::Format(kxaxisformats::Text(16049), name, fileName, KxAxisTexts::FormatStation(station, 3, 0)));
}

// The first line of both files. The readers check word 42 to tell a horizontal file from a
// gradient, so the kind must match what LoadLeicaHz and LoadLeicaVt compare it with.
QStringList HeaderWords(const QString& name, const QString& kind, int format)
{
    LineMaker maker(format);
    maker.Text(41, name).Text(42, kind).Text(43, QStringLiteral("STACOORD"));
    return {maker.line};
}

/// The station where the curvature, taken as linear in the station, is zero.
double ZeroStation(double s1, double s2, double k1, double k2)
{
    // For stations 100 and 200 with curvatures -0.002 and 0.003: 100 + 100 * 0.002 / 0.005 = 140.
    // The curvatures must differ; ChangesSign ensures that before the call.
    return s1 - (s2 - s1) * k1 / (k2 - k1);
}

bool ChangesSign(double k1, double k2)
{
    // An end with curvature within 1e-9 of zero counts as no change, so an ordinary transition out
    // of a straight stays in one piece.
    return (k1 < -kZero && k2 > kZero) || (k1 > kZero && k2 < -kZero);
}

} // namespace kxaxisgsifile

/// The gradient loading reads the gradient files of Leica GSI through this reader.
KXW_REGISTER_RESOURCES(KxAxisGsiFile)
{
    (void)r;
    // Here the path is taken as chosen, without forming the name pair, and no constant is needed
    // because a gradient holds stations and elevations.
    KxAxisVerticalLoad::SetReader(KxAxisVerticalLoad::kLeica,
                                  [](KxAxis& axis, const QString& path, unsigned, KxFeedback&) {
                                      return KxAxisGsiFile::LoadLeicaVt(axis, path);
                                  });
}

// A code other than GSI16 becomes GSI8. The format governs writing; reading finds it from the file
// itself.
KxAxisGsiFile::KxAxisGsiFile(int format) : m_format(format == kCodeGsi16 ? kCodeGsi16 : kCodeGsi8) {}

void KxAxisGsiFile::SetProjectExtent(const KxRect& extent)
{
    m_extent = extent;
    m_hasExtent = true;
}

// ---- Reading ---------------------------------------------------------------------------------------------------

int KxAxisGsiFile::Read(const QString& path, const int* /*options*/, KxFeedback& feedback,
                        std::vector<std::unique_ptr<KxAxis>>& axes)
{
    QString horizontal, vertical;
    PairPaths(path, horizontal, vertical);
    horizontal = KxAxisFilePair::OnDisk(horizontal);
    vertical = KxAxisFilePair::OnDisk(vertical);
    auto axis = std::make_unique<KxAxis>();
    // Set for the loading and taken off below, because the alignment goes to the caller and may
    // outlive the feedback.
    axis->SetFeedback(&feedback);
    // The join findings of the final check go to the error file; the alignment keeps no pointer to the reports.
    axis->SetReports(m_reports);
    const int loaded = LoadLeica(*axis, horizontal, vertical, feedback);
    axis->SetReports(nullptr);
    axis->SetFeedback(nullptr);
    if (!loaded) {
        // The standard message that nothing was done.
        feedback.Ask(QStringLiteral("Axes"), 0, kxaxisgsifile::kInformationPicture, 0, kxaxisgsifile::kNothingDone);
        return 0;
    }
    axes.push_back(std::move(axis));
    return 1;
}

// Both names are formed anew from the rest after "ALN": "ALNroad.gsi" and "road.gsi" both give
// "ALNroad.gsi" and "PRFroad.gsi".
void KxAxisGsiFile::PairPaths(const QString& path, QString& horizontalPath, QString& verticalPath)
{
    const QFileInfo info(path);
    QString rest = info.fileName();
    if (rest.startsWith(QLatin1String("ALN"), Qt::CaseInsensitive)) rest = rest.mid(3);
    // QFileInfo reports "." as the folder of a bare file name; such a name stays bare instead of
    // gaining "./".
    const QString folder = info.path() == QLatin1String(".") && !path.contains(u'/') ? QString() : info.path() + u'/';
    horizontalPath = folder + QStringLiteral("ALN") + rest;
    verticalPath = folder + QStringLiteral("PRF") + rest;
}

QString KxAxisGsiFile::GradientPathOf(const QString& horizontalPath)
{
    const QFileInfo info(horizontalPath);
    const QString folder =
        info.path() == QLatin1String(".") && !horizontalPath.contains(u'/') ? QString() : info.path() + u'/';
    // Replaces the first three characters without looking at them, so the name must carry its
    // "ALN" prefix: "ALNroad.gsi" becomes "PRFroad.gsi".
    return folder + QStringLiteral("PRF") + info.fileName().mid(3);
}

int KxAxisGsiFile::LoadLeica(KxAxis& axis, const QString& horizontalPath, const QString& verticalPath,
                             KxFeedback& feedback)
{
    int format = kCodeGsi8;
    if (!LoadLeicaHz(axis, horizontalPath, format)) return 0;
    if (format == kCodeGsi8) {
        double cx = 0.0, cy = 0.0;
        // The horizontal elements must be loaded by now, since the proposal rests on their extent
        // in file coordinates. A cancel ends the loading. GSI16 files are written without a
        // constant and skip this step.
        if (!AskConstant(KxAxisGsiDecision::kLoad, axis, feedback, cx, cy)) return 0;
        axis.Transform(0.0, 0.0, cx, cy, 0.0, 0.0, 0);
    }
    const QFileInfo gradient(verticalPath);
    // A missing or empty gradient file is no error and leaves the alignment without a gradient;
    // one that has content but cannot be read fails the whole loading.
    if (!verticalPath.isEmpty() && gradient.exists() && gradient.size() > 0 && !LoadLeicaVt(axis, verticalPath))
        return 0;
    return axis.CheckLoaded(0);
}

// Each point line closes the element begun by the point before it. The result is 1 as soon as one
// element was made, even if others were refused; format is set for LoadLeica, which decides by it
// about the constant.
int KxAxisGsiFile::LoadLeicaHz(KxAxis& axis, const QString& path, int& format)
{
    using namespace kxaxisgsifile;
    QStringList lines;
    if (!ReadLines(path, lines) || lines.isEmpty()) return 0;
    format = kCodeGsi8;
    // One line with an asterisk makes the file GSI16 as a whole, although the word width is taken
    // from each line by itself.
    for (const QString& line : lines)
        if (line.startsWith(u'*')) format = kCodeGsi16;
    Words header;
    ScanLine(lines.first(), header);
    if (header.has[41]) axis.SetName(header.text[41]);
    if (!header.has[42] || header.text[42] != QLatin1String("HZALIGNM")) return 0;
    HzPoint previous;
    bool started = false;
    std::int64_t made = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        HzPoint current;
        // A line without enough words is passed over and the previous point stays, so the element
        // then reaches to the next readable point.
        if (!ReadHzPoint(lines[i], current)) continue;
        if (started) {
            if (auto element = MakeHzElement(axis, previous, current)) {
                axis.AddHzElement(std::move(element));
                ++made;
            }
        }
        // Tested after the element is made, because the "EOP" point is the end of the last
        // element. Lines behind it are ignored.
        if (current.type == QLatin1String("EOP")) break;
        previous = current;
        started = true;
    }
    return made > 0 ? 1 : 0;
}

// Collects the segments first and touches the alignment after that, so a file with a wrong header
// or without segments leaves it unchanged.
int KxAxisGsiFile::LoadLeicaVt(KxAxis& axis, const QString& path)
{
    using namespace kxaxisgsifile;
    QStringList lines;
    if (!ReadLines(path, lines) || lines.isEmpty()) return 0;
    Words header;
    ScanLine(lines.first(), header);
    if (!header.has[42] || header.text[42] != QLatin1String("VALIGNM")) return 0;
    std::vector<VtSegment> segments;
    VtPoint previous;
    bool started = false;
    bool circular = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        VtPoint current;
        if (!ReadVtPoint(lines[i], current)) continue;
        // The model keeps one kind of rounding for the whole gradient, so a single "CURVE" line
        // makes all roundings circular, those marked "PARABOLA" included.
        if (current.type == QLatin1String("CURVE")) circular = true;
        // The type of the earlier point describes the stretch up to this one; a point of another
        // type gives no segment.
        if (started && (previous.type == QLatin1String("STRAIGHT") || IsCurved(previous.type)))
            segments.push_back({previous.station, previous.elevation, current.station, current.elevation,
                                IsCurved(previous.type) ? previous.radius : 0.0});
        // The gradient ends at its "EOP" line, as the horizontal alignment does.
        if (current.type == QLatin1String("EOP")) break;
        previous = current;
        started = true;
    }
    if (segments.empty()) return 0;
    axis.SetGradientArc(circular ? 1 : 0);
    BuildGradient(axis, segments, circular ? 1 : 0);
    return axis.GetVtElementCount() > 0 ? 1 : 0;
}

// A word is two index digits, four places of information, a sign, 8 or 16 data places and a blank,
// so 16 or 24 characters. "81..10+00012345 " gives index 81, unit 0 and text "12345". Returns 0
// when there is no n-th word (n counts from 1).
int KxAxisGsiFile::LoadLeicaWord(QStringView line, int n, double& value, QString& text, int& unit)
{
    const bool gsi16 = line.startsWith(u'*');
    const int offset = gsi16 ? 1 : 0;
    const int width = gsi16 ? 24 : 16;
    const int data = width - 8;
    // The word must be there in full, closing blank included; a last word whose blank was trimmed
    // away is not read.
    if (n < 1 || line.size() - offset < static_cast<qsizetype>(n) * width) return 0;
    const QStringView word = line.mid(offset + (n - 1) * width, width);
    if (!word[0].isDigit() || !word[1].isDigit()) return 0;
    const int index = (word[0].unicode() - u'0') * 10 + (word[1].unicode() - u'0');
    unit = word[5].isDigit() ? word[5].unicode() - u'0' : -1;
    QString digits = word.mid(7, data).toString();
    qsizetype zeros = 0;
    // Short texts are padded with zeros on the left, so "000CURVE" reads as "CURVE"; data of
    // nothing but zeros gives an empty text.
    while (zeros < digits.size() && digits[zeros] == u'0')
        ++zeros;
    text = digits.mid(zeros);
    // Starts one place earlier than the text, to take in the sign.
    const QString number = word.mid(6, data + 1).toString();
    value = ConvertLeicaUnit(GetDouble(number, 0, 0, 1), unit);
    return index;
}

double KxAxisGsiFile::ConvertLeicaUnit(double value, int unit)
{
    // Road files count mil without decimals and keep a value without unit digit as written; every other digit
    // reads as in any GSI file.
    if (unit == 5)
        return value * 0.0625;
    // Keeps raw digits for InCoordinateUnit to convert later, and keeps the character formed below
    // between '0' and '9'.
    if (unit < 0 || unit > 9)
        return value;
    ::ConvertLeicaUnit(static_cast<char16_t>(u'0' + unit), value);
    return value;
}

// Without a project extent the alignment's own centre stands in for the project's, and loading
// then proposes 0. On a cancel cx and cy keep their values.
bool KxAxisGsiFile::AskConstant(int mode, const KxAxis& axis, KxFeedback& feedback, double& cx, double& cy) const
{
    KxRect box;
    axis.GetMinMaxBox(box, 0.01, 0.0, -1e100, 1e100);
    const KxPoint own = box.Center();
    const KxPoint project = m_hasExtent ? m_extent.Center() : own;
    const KxPoint centre = mode == KxAxisGsiDecision::kLoad ? own : project;
    KxAxisGsiDecision decision(mode, centre.x, centre.y, m_hasExtent, project.x, project.y);
    if (!feedback.Decide(decision)) return false;
    cx = decision.cx;
    cy = decision.cy;
    return true;
}

// ---- Writing ---------------------------------------------------------------------------------------------------

QString KxAxisGsiFile::FormatLeica(int wordIndex, const QString& text, int format)
{
    const int width = kxaxisgsifile::DataWidth(format);
    QString data = text.trimmed();
    // A text that is too long loses its beginning, so names are told apart by their last 8 or 16
    // characters. "CURVE" in word 71 becomes "71....+000CURVE ".
    if (data.size() > width) data = data.right(width);
    return QString::number(wordIndex % 100).rightJustified(2, u'0') + QStringLiteral("....+") +
           data.rightJustified(width, u'0') + u' ';
}

// Numbers go out in millimetres for GSI8 and tenths of a millimetre for GSI16. On overflow the
// word is filled with nines and ok becomes false, so the line keeps its layout but must not be
// written.
QString KxAxisGsiFile::FormatLeica(int wordIndex, double value, int format, bool* ok)
{
    const bool gsi16 = kxaxisgsifile::IsGsi16(format);
    const int width = kxaxisgsifile::DataWidth(format);
    bool fits = true;
    const QString digits = kxaxisgsifile::Digits(value, width, gsi16 ? 10000.0 : 1000.0, fits);
    if (ok) *ok = fits;
    QString info = QStringLiteral("....");
    // Coordinates and elevations state their unit, 0 or 6, at the place where LoadLeicaWord looks
    // for it; stations and radii go without and take it from them on reading.
    if (wordIndex >= 80) info = gsi16 ? QStringLiteral("..16") : QStringLiteral("..10");
    // A value that rounds to zero gets a plus: -0.0001 in GSI8 gives "+00000000".
    const bool negative = value < 0.0 && digits.count(u'0') != digits.size();
    return QString::number(wordIndex % 100).rightJustified(2, u'0') + info + (negative ? u'-' : u'+') + digits + u' ';
}

// A copy with the horizontal elements alone, so the gradient lines must come from the original. A
// transition whose curvature changes sign is split at curvature 0; its halves can then be written
// as "SPIROUT" and "SPIRIN", each with one signed parameter. Null when no element is left.
std::unique_ptr<KxAxis> KxAxisGsiFile::PrepareLeica(const KxAxis& axis, KxFeedback& feedback)
{
    using namespace kxaxisgsifile;
    auto copy = std::make_unique<KxAxis>(axis.GetName());
    copy->SetDescription(axis.GetDescription());
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
        const KxHzElement& element = *axis.GetHzElement(i);
        const double k1 = element.GetStartCurvature();
        const double k2 = element.GetEndCurvature();
        if (!ChangesSign(k1, k2)) {
            copy->AddHzElement(axis.CopyHzElement(i));
            continue;
        }
        const double s1 = element.GetStartStation();
        const double s2 = element.GetEndStation();
        const double s0 = ZeroStation(s1, s2, k1, k2);
        KxPoint start, tangent;
        const double phi1 = element.GetStart(&start, &tangent);
        auto first = std::make_unique<KxHzElement>(copy.get());
        const bool firstMade = first->SetParams(start.x, start.y, phi1, s1, s0, k1, 0.0, kHzLinear) != 0;
        auto second = std::make_unique<KxHzElement>(copy.get());
        bool secondMade = false;
        if (firstMade) {
            KxPoint middle;
            // The second half starts from the computed end and direction of the first, so the two
            // join without a gap or kink.
            const double phi0 = first->GetEnd(&middle);
            secondMade = second->SetParams(middle.x, middle.y, phi0, s0, s2, 0.0, k2, kHzLinear) != 0;
        }
        if (!firstMade) {
            // Without its first part the second starts where the element's curvature is zero.
            KxPoint point, middleTangent;
            if (element.GetPoint(s0, point, middleTangent) == kHzOnElement)
                secondMade =
                    second->SetParams(point.x, point.y, element.GetDirection(s0), s0, s2, 0.0, k2, kHzLinear) != 0;
        }
        if (firstMade) copy->AddHzElement(std::move(first));
        if (secondMade) copy->AddHzElement(std::move(second));
        // One half is missing: the user is told which one was made, with the element's number
        // counted from 1.
        if (firstMade != secondMade) {
            const QStringList parts = QStringLiteral("erste|zweite").split(u'|');
            feedback.Ask(AxisModule(), 0, kWarningPicture, 0, kxaxisformats::Text(16080),
                         static_cast<std::int64_t>(i + 1), axis.GetName().trimmed(), firstMade ? parts[0] : parts[1]);
        }
    }
    if (copy->GetHzElementCount() == 0) return nullptr;
    return copy;
}

// One line per element with its start point, then an "EOP" line with the end of the last one. The
// prepared alignment must have at least one element. An overflow makes the result false but does
// not stop the loop, so the error file names the other places too.
bool KxAxisGsiFile::HorizontalLines(const KxAxis& prepared, const QString& name, int format, double cx, double cy,
                                    const QString& fileName, KxFeedback& feedback, QStringList& lines)
{
    using namespace kxaxisgsifile;
    lines = HeaderWords(name, QStringLiteral("HZALIGNM"), format);
    bool allFit = true;
    const bool gsi8 = !IsGsi16(format);
    auto point = [&](LineMaker& maker, double x, double y, double station) {
        maker.Number(81, x - cx).Number(82, y - cy);
        const bool wide = gsi8 && (std::fabs(x - cx) > kGsi8Limit || std::fabs(y - cy) > kGsi8Limit);
        if (!maker.fits || wide) {
            NoteOverflow(name, fileName, station, feedback);
            allFit = false;
        }
        lines.append(maker.line);
    };
    const std::int64_t count = prepared.GetHzElementCount();
    for (std::int64_t i = 0; i < count; ++i) {
        const KxHzElement& element = *prepared.GetHzElement(i);
        const double k1 = element.GetStartCurvature();
        const double k2 = element.GetEndCurvature();
        const bool zero1 = std::fabs(k1) < kZero;
        const bool zero2 = std::fabs(k2) < kZero;
        LineMaker maker(format);
        maker.Number(11, element.GetStartStation());
        double signedA = element.GetClothoidParameter(false);
        // The parameter carries the side of the curve: from curvature 0 to -0.005 over 50 m, A is
        // 100 and goes out as -100, from which MakeHzElement gets -0.005 back.
        if (k1 < 0.0 || k2 < 0.0) signedA = -signedA;
        // The order of the cases matters: equal curvatures are sorted out first, then a zero at
        // either end, so the divisions by k1 and k2 meet nonzero values.
        if (std::fabs(k1 - k2) < kZero && zero1)
            maker.Text(71, QStringLiteral("STRAIGHT")).Text(72, QStringLiteral("NON")).Number(73, 0.0);
        else if (std::fabs(k1 - k2) < kZero)
            maker.Text(71, QStringLiteral("CURVE")).Number(72, 1.0 / k1).Number(73, 0.0);
        else if (zero1)
            maker.Text(71, QStringLiteral("SPIRIN")).Number(72, signedA).Number(73, 0.0);
        else if (zero2)
            maker.Text(71, QStringLiteral("SPIROUT")).Number(72, signedA).Number(73, 0.0);
        else
            maker.Text(71, std::fabs(k1) < std::fabs(k2) ? QStringLiteral("CURVEIN") : QStringLiteral("CURVEOUT"))
                .Number(72, 1.0 / k1)
                .Number(73, 0.0)
                .Number(74, 1.0 / k2);
        KxPoint start;
        element.GetStart(&start);
        point(maker, start.x, start.y, element.GetStartStation());
    }
    const KxHzElement& last = *prepared.GetHzElement(count - 1);
    KxPoint end;
    last.GetEnd(&end);
    LineMaker maker(format);
    maker.Number(11, last.GetEndStation())
        .Text(71, QStringLiteral("EOP"))
        .Text(72, QStringLiteral("NON"))
        .Number(73, 0.0);
    point(maker, end.x, end.y, last.GetStartStation());
    return allFit;
}

// The counterpart of BuildGradient: intersection points with tangent lengths become the points
// where straights and roundings begin. Elements 0 to 100 and 100 to 200 with tangents of 20 give
// STRAIGHT at 0, the rounding at 80, STRAIGHT at 120 and EOP at 200.
bool KxAxisGsiFile::GradientLines(const KxAxis& axis, int format, const QString& fileName, KxFeedback& feedback,
                                  QStringList& lines)
{
    using namespace kxaxisgsifile;
    const QString name = axis.GetName().trimmed();
    lines = HeaderWords(name, QStringLiteral("VALIGNM"), format);
    bool allFit = true;
    auto add = [&](double station, const QString& type, bool text, double radius) {
        double elevation = 0.0;
        // Taken from the gradient at that station, since the elevation of an intersection point
        // lies off the rounded line.
        axis.GetElevation(station, &elevation);
        LineMaker maker(format);
        maker.Number(11, station).Text(71, type);
        if (text)
            maker.Text(72, QStringLiteral("NON"));
        else
            maker.Number(72, radius);
        maker.Number(83, elevation);
        if (!maker.fits) {
            NoteOverflow(name, fileName, station, feedback);
            allFit = false;
        }
        lines.append(maker.line);
    };
    const std::int64_t count = axis.GetVtElementCount();
    const QString curve = axis.GetGradientArc() ? QStringLiteral("CURVE") : QStringLiteral("PARABOLA");
    for (std::int64_t i = 0; i < count; ++i) {
        double elevation = 0.0, startTangent = 0.0, startCurvature = 0.0, endTangent = 0.0, endCurvature = 0.0;
        const double s1 = axis.GetVtElementStart(i, &elevation, &startTangent, &startCurvature);
        const double s2 = axis.GetVtElementEnd(i, &elevation, &endTangent, &endCurvature);
        // With a rounding at an end, the straight part begins or stops one tangent length away
        // from the vertex.
        const double s = std::fabs(startCurvature) > kZero ? s1 + startTangent : s1;
        const double e = std::fabs(endCurvature) > kZero ? s2 - endTangent : s2;
        add(s, QStringLiteral("STRAIGHT"), true, 0.0);
        if (i + 1 == count) {
            add(e, QStringLiteral("EOP"), true, 0.0);
            break;
        }
        const double endRadius = axis.GetVtElement(i)->GetEndRadius();
        // A grade break without rounding needs no line of its own; the next "STRAIGHT" starts
        // there.
        if (std::fabs(endRadius) > 1e-4) {
            double radius = axis.GetVtElement(i + 1)->GetStartRadius();
            // A crest, where the grade decreases as from +2 to -1, gets a negative radius; a sag
            // stays positive.
            if (axis.GetVtElementGradient(i) > axis.GetVtElementGradient(i + 1)) radius = -radius;
            add(e, curve, false, radius);
        }
    }
    return allFit;
}

bool KxAxisGsiFile::ChooseTargets(QString& horizontalPath, QString& verticalPath, bool withGradient,
                                  KxFeedback& feedback) const
{
    if (m_renamed && !KxAxisFilePair::AskExisting(horizontalPath, feedback)) return false;
    // Formed after the question about the horizontal file, so that it follows the name that stands
    // then. It is set without a gradient too, because Write needs it to offer an old gradient file
    // for deletion.
    verticalPath = GradientPathOf(horizontalPath);
    if (withGradient && !KxAxisFilePair::AskExisting(verticalPath, feedback)) return false;
    return true;
}

// Writes the first alignment of the list; an empty list or one without horizontal elements counts
// as done. Questions and the building of lines come before the writing, so a cancel or an overflow
// leaves existing files as they are.
int KxAxisGsiFile::Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback)
{
    using namespace kxaxisgsifile;
    if (axes.empty() || !axes.front() || axes.front()->GetHzElementCount() == 0) return 1;
    const KxAxis& axis = *axes.front();
    double cx = 0.0, cy = 0.0;
    // With GSI16 the constant stays 0 and the coordinates go out in full.
    if (m_format == kCodeGsi8 && !AskConstant(KxAxisGsiDecision::kSave, axis, feedback, cx, cy)) return 0;
    const std::unique_ptr<KxAxis> prepared = PrepareLeica(axis, feedback);
    if (!prepared) return 0;
    const bool withGradient = axis.GetVtElementCount() > 0;
    QString horizontalPath = path;
    QString verticalPath;
    if (!ChooseTargets(horizontalPath, verticalPath, withGradient, feedback)) return 0;
    const QString fileName = QFileInfo(horizontalPath).fileName();
    QStringList horizontal, vertical;
    bool fit = HorizontalLines(*prepared, axis.GetName().trimmed(), m_format, cx, cy, fileName, feedback, horizontal);
    // Runs even if the horizontal lines did not fit, so that the overflows of both files are noted
    // in one go.
    if (withGradient && !GradientLines(axis, m_format, QFileInfo(verticalPath).fileName(), feedback, vertical))
        fit = false;
    if (!fit) return 0;
    // The trailing blank is kept because LoadLeicaWord does not count a last word without it.
    if (!KxAxisFilePair::WritePair(horizontalPath, horizontal, withGradient ? verticalPath : QString(), vertical,
                                   kWithTrailingBlank, feedback))
        return 0;
    // An older "PRF" file under this name would be read as the gradient of the new alignment at
    // the next loading.
    if (!withGradient) KxAxisFilePair::OfferToDelete(axis.GetName().trimmed(), verticalPath, feedback);
    return 1;
}
