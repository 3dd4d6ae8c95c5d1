/*
 * Turns fixed-column text records into one alignment and back. Files are cut into lines, checked
 * for at least one element record and then parsed, so Read opens each file once while the public
 * loading functions reach the same parsers by path. The ET elements go in before the gradient,
 * because a gradient record has no station: the coordinates of the first one are looked up on the
 * horizontal alignment. In Read the alignment and its gaps stay local until name and start station
 * are accepted, and only then are handed over. Writing goes through two functions that fill line
 * lists and return false when a number overflows its field.
 */
#include "axis/formats/KxAxisToporailFile.h"

#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisFilePair.h"
#include "axis/formats/KxAxisGradeChain.h"
#include "axis/formats/KxAxisMask.h"
#include "axis/formats/KxAxisNameDecision.h"
#include "axis/formats/KxAxisVerticalLoad.h"
#include "files/KxFile.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>

#include <cmath>

namespace kxaxistoporailfile
{
// Both widths reach past the last column that is read: 87 for a horizontal record with a station,
// 86 for a gradient record.
constexpr int kHzLine = 100;
constexpr int kVtLine = 90;
constexpr int kRead = 1;
constexpr double kMinRadius = 0.0002;
// In 1/m, so a vertex rounded with a radius of 100 km or more gets no rounding record.
constexpr double kRoundingCurvature = 1e-5;
// In metres: how far the gradient's first point may lie beside the alignment or beyond its ends
// and still be placed on it.
constexpr double kWindow = 0.1;
// As many decimals as the length field of a gradient record has, so a difference of two rounded
// stations needs no further rounding there.
constexpr int kStationDecimals = 4;
constexpr unsigned kCheckText = 18040;
constexpr unsigned kCheckHelp = 18040;
constexpr unsigned kStopPicture = 1090;
constexpr unsigned kWarningPicture = 1085;
constexpr unsigned kInformationPicture = 1050;
constexpr unsigned kNothingDone = 1004;
constexpr unsigned kOffAxisText = 16091;

/// Calls the function with each line of the file cut to the width; false when it cannot be opened.
template <class F>
bool ForEachLine(const QString& path, int width, F&& take)
{
    KxFile file;
    if (!file.Open(path, kRead)) return false;
    // Lines are numbered from 1 and a negative result ends the loop; a file whose first read
    // already fails gives true without a call of take.
    QString text;
    for (std::uint64_t n = 1; file.Read(text, n, 0) >= 0; ++n)
        take(text.left(width));
    file.Close(1);
    return true;
}

/// The lines of the file cut to the width (kHzLine for the horizontal files, kVtLine for the gradient); false when
/// it cannot be opened.
bool ReadLines(const QString& path, int width, QStringList& lines)
{
    return ForEachLine(path, width, [&lines](const QString& line) { lines.append(line); });
}

/// The number in columns first..last (from 1) of the line.
double Columns(const QString& line, int first, int last)
{
    // Inclusive columns become offset and width: 9 to 21 is offset 8, width 13.
    return GetDouble(line, first - 1, last - first + 1, 1);
}

// A column past the end of a short line counts as blank, so the callers need no length check.
QChar ColumnAt(const QString& line, int column)
{
    return column <= line.size() ? line[column - 1] : QChar(u' ');
}

// The three points sit where the station layout has them: four decimals of the station end in
// column 13, five of x in 32 and five of y in 45. In the layout without station, column 9 is the
// first column of x, whose point stands in column 16.
bool HasStation(const QString& line)
{
    return ColumnAt(line, 9) == u'.' && ColumnAt(line, 27) == u'.' && ColumnAt(line, 40) == u'.';
}

bool IsHzElement(QChar kind)
{
    return kind == u'D' || kind == u'C' || kind == u'R';
}

// A radius field of 0 means curvature 0; the limit also keeps the division away from zero.
double Curvature(double radius)
{
    return std::fabs(radius) > kMinRadius ? 1.0 / radius : 0.0;
}

// Maps the element kind to the letter of its record. Other kinds give a blank, and TakeHzLines
// passes over a line that starts with one.
QChar LetterOf(int kind)
{
    switch (kind) {
    case 1:
        return u'D';
    case 2:
        return u'C';
    case 3:
        return u'R';
    default:
        return u' ';
    }
}

// A file of length 0 counts as absent, so it is skipped instead of failing the check for element
// records.
bool Exists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).size() > 0;
}

/// One record of the gradient file as the writer makes it.
struct VtLineMaker
{
    const KxAxis& axis;
    KxFeedback& feedback;
    QStringList& lines;
    // Stays false after the first overflow. The record is still appended and the loop goes on, so
    // each further overflow gets its own note before SaveToporailVt returns false.
    bool fits = true;

    /// station, elevation (m), curvature (1/m, signed: negative in a sag), grade (percent), length (m).
    void Add(double station, double elevation, double curvature, double grade, double length)
    {
        double point[2] = {0.0, 0.0};
        double direction[4] = {0.0, 0.0, 0.0, 0.0};
        axis.GetPosition(station, 0.0, point, direction, 1);
        // A straight record gets radius 0, and the letter in column 1 follows from the same test,
        // so letter and radius cannot disagree.
        const bool rounding = std::fabs(curvature) > kRoundingCurvature;
        const double radius = rounding ? 1.0 / curvature : 0.0;
        bool ok = true;
        // Letter and seven blanks fill columns 1 to 8. The masks that follow are 13, 13, 10, 10,
        // 11, 11 and 10 wide and end in column 86, which gives the columns that TakeVtLines reads.
        // Changing a mask width shifts all fields behind it.
        QString line = QString(rounding ? u'c' : u'd') + QString(7, u' ');
        line += KxAxisMask::Field(point[0], QStringLiteral(" ######.#####"), ok);
        line += KxAxisMask::Field(point[1], QStringLiteral(" ######.#####"), ok);
        // Percent in the model, per mille in the file.
        line += KxAxisMask::Field(grade * 10.0, QStringLiteral(" ###.#####"), ok);
        // The length from the rounded stations of both ends: the lengths of the records add up to the rounded
        // station of each record, so that their sum does not drift from the stationing over a long gradient.
        const double rounded = Round(station + length, kStationDecimals) - Round(station, kStationDecimals);
        // Station 10.00004 with length 5.00004 gives 15.0001 - 10.0000 = 5.0001, where the length
        // alone would round to 5.0000.
        line += KxAxisMask::Field(rounded, QStringLiteral(" ####.####"), ok);
        line += KxAxisMask::Field(radius, QStringLiteral(" ######.###"), ok);
        // The radius fills both radius fields; TakeVtLines reads the first of them.
        line += KxAxisMask::Field(radius, QStringLiteral(" ######.###"), ok);
        line += KxAxisMask::Field(elevation, QStringLiteral(" ####.####"), ok);
        if (!ok) KxAxisMask::NoteOverflow(axis.GetName(), QStringLiteral("EP"), station, feedback);
        fits = fits && ok;
        lines.append(line);
    }
};

double ElevationAt(const KxAxis& axis, double station)
{
    // Stays 0 if GetElevation sets nothing; its result is not looked at.
    double elevation = 0.0;
    axis.GetElevation(station, &elevation);
    return elevation;
}

/// The signed curvature of the rounding between grades g1 and g2 (percent): negative in a sag.
double SignedCurvature(double curvature, double g1, double g2)
{
    // From -1 to +2 percent the grade rises, a sag, so 0.001 becomes -0.001 and the record shows
    // radius -1000. The sign of the curvature passed in does not matter.
    return g2 > g1 ? -std::fabs(curvature) : std::fabs(curvature);
}
} // namespace kxaxistoporailfile

KXW_REGISTER_RESOURCES(KxAxisToporailFile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 18040,
                QStringLiteral("Es konnten keine Achselemente im Format TopoRail 2 auf Datei %s gefunden werden."));
    r.AddString(module, 16091,
                QString::fromUtf8("Der Anfangspunkt der Gradiente liegt nicht im Stationsbereich der Achse. Die "
                                  "Stationierung der Gradiente kann daher nicht bestimmt werden.\n\nBitte prüfen Sie "
                                  "die Stationierung der Gradiente an Hand der Punkte und Elementlängen der EP-Datei "
                                  "und stationieren Sie die Gradiente in ORTELA um!"));
    // Makes the EP reader available to the gradient loading under its own code; the help id is not
    // needed here.
    KxAxisVerticalLoad::SetReader(KxAxisVerticalLoad::kToporail2,
                                  [](KxAxis& axis, const QString& path, unsigned, KxFeedback& feedback) {
                                      return KxAxisToporailFile::LoadToporailVt(axis, path, feedback);
                                  });
}

// ---- Reading ---------------------------------------------------------------------------------------------------

int KxAxisToporailFile::Read(const QString& path, const int* /*options*/, KxFeedback& feedback,
                             std::vector<std::unique_ptr<KxAxis>>& axes)
{
    using namespace kxaxistoporailfile;
    // Cleared before anything can fail, so after a refused or cancelled read GetGaps does not
    // return the gaps of an earlier file.
    m_gaps.clear();
    const QString extension = QFileInfo(path).suffix().toUpper();
    QString et, ep, ekm;
    if (extension == QLatin1String("EKM")) {
        ekm = path;
    } else {
        // Whichever file of the pair was chosen, both names are built from its path with the
        // extension replaced.
        et = KxAxisFilePair::OnDisk(KxAxisFilePair::WithExtension(path, QStringLiteral("ET")));
        ep = KxAxisFilePair::OnDisk(KxAxisFilePair::WithExtension(path, QStringLiteral("EP")));
    }
    // Each file is read once, for its check and its loading.
    FileLines lines[3];
    // The order is fixed: index 1 is the gradient file, with its own line width and its own
    // letters in the check.
    const QString* paths[3] = {&et, &ep, &ekm};
    for (int k = 0; k < 3; ++k) {
        const bool gradient = k == 1;
        if (!Exists(*paths[k])) continue;
        lines[k].exists = true;
        if (!ReadLines(*paths[k], gradient ? kVtLine : kHzLine, lines[k].lines) ||
            !CheckLines(*paths[k], lines[k].lines, gradient, feedback))
            return 0;
    }
    auto axis = std::make_unique<KxAxis>();
    // Feedback and reports belong to the caller and are only lent for the loading. The paths below
    // take both pointers off again, because the alignment goes on living in the caller's list.
    axis->SetFeedback(&feedback);
    axis->SetReports(m_reports);
    std::vector<StationGap> gaps;
    const int loaded = LoadLines(*axis, lines[0], lines[1], lines[2], &gaps, 1, feedback);
    axis->SetReports(nullptr);
    if (!loaded) {
        axis->SetFeedback(nullptr);
        feedback.Ask(QStringLiteral("Axes"), 0, kInformationPicture, 0, kNothingDone);
        return 0;
    }
    // The name is asked for only after the records have loaded. A cancel and a name that CheckName
    // refuses end the same way, with nothing appended.
    KxAxisNameDecision decision(KxAxisNameDecision::kToporailDialog, m_proposed);
    const bool named = feedback.Decide(decision) && axis->CheckName(decision.name, 1);
    if (!named) {
        axis->SetFeedback(nullptr);
        return 0;
    }
    axis->SetName(decision.name);
    // ET elements are stationed from 0 and are moved to the station from the dialog. An EKM file
    // brings its own stations, so that value is not applied to it.
    if (!Exists(ekm) && !axis->SetStartStation(decision.station)) {
        axis->SetFeedback(nullptr);
        return 0;
    }
    axis->SetFeedback(nullptr);
    m_gaps = std::move(gaps);
    axes.push_back(std::move(axis));
    return 1;
}

bool KxAxisToporailFile::CheckFile(const QString& path, bool gradient, KxFeedback& feedback)
{
    using namespace kxaxistoporailfile;
    QStringList lines;
    return ReadLines(path, gradient ? kVtLine : kHzLine, lines) && CheckLines(path, lines, gradient, feedback);
}

bool KxAxisToporailFile::CheckLines(const QString& path, const QStringList& lines, bool gradient,
                                    KxFeedback& feedback)
{
    using namespace kxaxistoporailfile;
    // Counts lines by their letter only; the numbers behind it are not looked at.
    std::int64_t count = 0;
    for (const QString& line : lines) {
        const QChar kind = ColumnAt(line, 1);
        if (gradient ? (kind == u'c' || kind == u'd') : IsHzElement(kind)) ++count;
    }
    if (count > 0) return true;
    feedback.Ask(QStringLiteral("AxisFile"), kCheckHelp, kStopPicture, 0, kCheckText, path);
    return false;
}

int KxAxisToporailFile::LoadToporail(KxAxis& axis, const QString& etPath, const QString& epPath,
                                     const QString& ekmPath, std::vector<StationGap>* gaps, int report,
                                     KxFeedback& feedback)
{
    using namespace kxaxistoporailfile;
    FileLines lines[3];
    const QString* paths[3] = {&etPath, &epPath, &ekmPath};
    for (int k = 0; k < 3; ++k) {
        // No check for element lines is made on this path, so message 18040 does not appear;
        // LoadLines returns 0 for such a file.
        lines[k].exists = Exists(*paths[k]);
        // A file that cannot be opened loads nothing, as one without element lines.
        if (lines[k].exists) ReadLines(*paths[k], k == 1 ? kVtLine : kHzLine, lines[k].lines);
    }
    return LoadLines(axis, lines[0], lines[1], lines[2], gaps, report, feedback);
}

int KxAxisToporailFile::LoadLines(KxAxis& axis, const FileLines& et, const FileLines& ep, const FileLines& ekm,
                                  std::vector<StationGap>* gaps, int report, KxFeedback& feedback)
{
    // ET must come before EP: TakeVtLines searches the horizontal elements for the station of the
    // gradient's first point. No gap list is passed for ET.
    if (et.exists && !TakeHzLines(axis, et.lines, nullptr)) return 0;
    if (ep.exists && !TakeVtLines(axis, ep.lines, feedback)) return 0;
    if (ekm.exists && !TakeHzLines(axis, ekm.lines, gaps)) return 0;
    return axis.CheckLoaded(report);
}

int KxAxisToporailFile::LoadToporailHz(KxAxis& axis, const QString& path, std::vector<StationGap>* gaps)
{
    using namespace kxaxistoporailfile;
    QStringList lines;
    return ReadLines(path, kHzLine, lines) ? TakeHzLines(axis, lines, gaps) : 0;
}

int KxAxisToporailFile::TakeHzLines(KxAxis& axis, const QStringList& lines, std::vector<StationGap>* gaps)
{
    using namespace kxaxistoporailfile;
    // The station where the next element without a station begins. Two such elements of 100 m and
    // 50 m get the stations 0 to 100 and 100 to 150.
    double running = 0.0;
    bool gapPending = false;
    std::int64_t added = 0;
    for (const QString& line : lines) {
        const QChar kind = ColumnAt(line, 1);
        if (kind == u'/') {
            gapPending = true;
            continue;
        }
        if (!IsHzElement(kind)) continue;
        const bool stationed = HasStation(line);
        // With a station in front, all other fields lie 11 columns further right: x moves from
        // 9-21 to 20-32.
        const int shift = stationed ? 11 : 0;
        const double x = Columns(line, 9 + shift, 21 + shift);
        const double y = Columns(line, 22 + shift, 34 + shift);
        const double direction = Columns(line, 35 + shift, 44 + shift);
        const double length = Columns(line, 45 + shift, 54 + shift);
        const double k1 = Curvature(Columns(line, 55 + shift, 65 + shift));
        // An arc keeps one curvature over its length, so its second radius field is ignored. The
        // other two letters take both curvatures from the fields.
        const double k2 = kind == u'C' ? k1 : Curvature(Columns(line, 66 + shift, 76 + shift));
        if (stationed) {
            running = Columns(line, 2, 13);
            // The gap stays pending over elements without a station, since they cannot tell the
            // station ahead. Several "/" lines before one stationed element give one gap.
            if (gapPending && gaps) {
                gaps->push_back({x, y, running});
                gapPending = false;
            }
        }
        if (axis.AddHzElement(x, y, direction, running, running + length, k1, k2, kHzLinear)) ++added;
        // Moves on even when the element was refused, so the elements behind it keep their
        // stations.
        running += length;
    }
    return added > 0 ? 1 : 0;
}

int KxAxisToporailFile::LoadToporailVt(KxAxis& axis, const QString& path, KxFeedback& feedback)
{
    using namespace kxaxistoporailfile;
    QStringList lines;
    return ReadLines(path, kVtLine, lines) ? TakeVtLines(axis, lines, feedback) : 0;
}

int KxAxisToporailFile::TakeVtLines(KxAxis& axis, const QStringList& lines, KxFeedback& feedback)
{
    using namespace kxaxistoporailfile;
    std::vector<KxAxisGradeChain::Record> records;
    double startX = 0.0, startY = 0.0;
    for (const QString& line : lines) {
        const QChar kind = ColumnAt(line, 1);
        if (kind != u'd' && kind != u'c') continue;
        // Only the first record's coordinates are used; the other records follow from the lengths.
        if (records.empty()) {
            startX = Columns(line, 9, 21);
            startY = Columns(line, 22, 34);
        }
        KxAxisGradeChain::Record record;
        record.grade = Columns(line, 35, 44);
        record.length = Columns(line, 45, 54);
        record.radius = Columns(line, 55, 65);
        record.elevation = Columns(line, 77, 86);
        record.rounding = kind == u'c';
        records.push_back(record);
    }
    if (records.empty()) return 0;
    double first = 0.0, last = 0.0, found[2] = {0.0, 0.0};
    double station = 0.0;
    // GetMinMaxStation must run first, since it fills the range for the search. If no station is
    // found, the warning is shown and the gradient is still loaded, starting at station 0.
    if (axis.GetMinMaxStation(&first, &last, 1) &&
        axis.GetStation(startX, startY, first - kWindow, last + kWindow, -kWindow, kWindow, found, nullptr) > 0)
        station = found[1];
    else
        feedback.Ask(QStringLiteral("Axis"), 18000, kWarningPicture, 1, kOffAxisText);
    // The records are chained by their lengths: from 100, lengths of 50 and 30 put the second
    // record at 150 and the third at 180.
    for (KxAxisGradeChain::Record& record : records) {
        record.station = station;
        station += record.length;
    }
    KxAxisGradeChain::Build(axis, KxAxisGradeChain::Vertices(records), false);
    return 1;
}

// ---- Writing ---------------------------------------------------------------------------------------------------

bool KxAxisToporailFile::SaveToporailHz(const KxAxis& axis, KxFeedback& feedback, QStringList& lines)
{
    using namespace kxaxistoporailfile;
    lines.clear();
    // The first mask, for the station, is empty because ET records carry none. Letter, seven
    // blanks and the six other masks fill columns 1 to 76, the layout that TakeHzLines reads
    // without shift.
    const KxAxisMask::ElementMasks masks = {QString(),
                                            QStringLiteral(" ######.#####"),
                                            QStringLiteral(" ######.#####"),
                                            QStringLiteral(" ###.#####"),
                                            QStringLiteral(" ####.####"),
                                            QStringLiteral(" ######.###"),
                                            QStringLiteral(" ######.###")};
    return KxAxisMask::AppendElementLines(axis, &LetterOf, QString(7, u' '), masks, QString(), QStringLiteral("ET"),
                                          feedback, lines);
}

bool KxAxisToporailFile::SaveToporailVt(const KxAxis& axis, KxFeedback& feedback, QStringList& lines)
{
    using namespace kxaxistoporailfile;
    lines.clear();
    const std::int64_t count = axis.GetVtElementCount();
    double s0 = 0.0, hzEnd = 0.0;
    // Without a gradient or a horizontal range there is nothing to write; that is a success with
    // no lines.
    if (count == 0 || !axis.GetMinMaxStation(&s0, &hzEnd, 1)) return true;
    // Ends as the last element that starts before the horizontal start s0, or 0 when none does.
    // Earlier elements are left out.
    std::int64_t firstUsed = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        double s1 = 0.0, s2 = 0.0;
        axis.GetVtElement(i)->GetStations(&s1, &s2);
        if (s1 < s0) firstUsed = i;
    }
    VtLineMaker maker{axis, feedback, lines};
    for (std::int64_t i = firstUsed; i < count; ++i) {
        const KxVtElement& element = *axis.GetVtElement(i);
        double h = 0.0, t1 = 0.0, t2 = 0.0, k1 = 0.0, k2 = 0.0;
        const double s1 = element.GetStart(&h, &t1, &k1);
        const double s2 = element.GetEnd(&h, &t2, &k2);
        const double grade = element.GetGrade();
        // s1 + t1 is where the rounding at the element's start ends and its straight part begins.
        // This branch fills the piece from s0 up to there; differences up to 1 mm get no record.
        if (i == firstUsed && s1 + t1 > s0 + 0.001) {
            const double length = s1 + t1 - s0;
            if (i == 0) {
                // The gradient begins after the alignment, so its first grade is extended
                // backwards. With 20 m missing, 2 percent and elevation 100 at the straight's
                // start, the record begins at 100 - 0.4 = 99.6.
                maker.Add(s0, element.GetElevation(s1 + t1, 0) - length * grade / 100.0, 0.0, grade, length);
            } else {
                // Here s0 lies inside the rounding at the element's start, so only the rest of it
                // is written, with the grade at s0. Vertex at 100, tangent 30 and s0 = 110 leave
                // 20 m.
                const double previous = axis.GetVtElement(i - 1)->GetGrade();
                maker.Add(s0, ElevationAt(axis, s0), SignedCurvature(k1, previous, grade),
                          element.GetGradient(s0), length);
            }
        }
        // The straight part runs from the end of one rounding to the start of the next; if the two
        // roundings meet within 1 mm there is no record for it.
        const double u = std::max(s0, s1 + t1);
        if (s2 - t2 - u > 0.001) maker.Add(u, ElevationAt(axis, u), 0.0, grade, s2 - t2 - u);
        // A rounding record covers both tangents around the vertex. With the vertex at 200 and
        // tangents of 25 it starts at 175 with length 50, and its grade is that of the incoming
        // element. The last element has no vertex behind it.
        if (std::fabs(k2) > kRoundingCurvature && i + 1 < count) {
            const KxVtElement& next = *axis.GetVtElement(i + 1);
            double hn = 0.0, tn = 0.0;
            const double sn = next.GetStart(&hn, &tn);
            maker.Add(s2 - t2, ElevationAt(axis, s2 - t2), SignedCurvature(k2, grade, next.GetGrade()), grade,
                      sn + tn - (s2 - t2));
        }
    }
    return maker.fits;
}

int KxAxisToporailFile::Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback)
{
    // Only the first alignment is written; an empty list or a null first entry counts as done.
    if (axes.empty() || !axes.front()) return 1;
    return KxAxisFilePair::SaveAxis(*axes.front(), path, QStringLiteral("EP"), &SaveToporailHz, &SaveToporailVt, feedback);
}
