/*
 * Turns a GND-Edit database into alignments: Read opens it, has the coordinate systems chosen and
 * then fills one axis for each part of each track and direction. LoadGND builds the horizontal
 * elements first, because gradient and superelevation get their stations by projecting points onto
 * that geometry. The part index is shared, so part 1 of the gradient belongs to part 1 of the
 * horizontal record. Station equations and superelevation leave through KxAxisLoadAddition instead
 * of the axis. The report lists are optional and do not influence what is loaded.
 */
#include "axis/formats/KxAxisGndFile.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisFormats.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisGndDecision.h"
#include "gnd/KxGNDFile.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

#include <cmath>

namespace kxaxisgndfile
{
// Directions 0 to 5 are tried for each track; the number also indexes the track's element counts.
constexpr int kDirections = 6;
// The direction whose stored stations are kept; the others are stationed anew from 0 in each part.
constexpr int kKeepStations = 3;
constexpr int kEquation = 6;
constexpr int kCurve = 1;
// Half width in metres of the band along the axis within which a point counts as lying on it.
constexpr double kOnAxis = 0.1;
constexpr double kTangentMargin = 0.001;
constexpr double kLaneWidth = 0.75;
constexpr unsigned kNoStationsText = 18443;
constexpr unsigned kNoGradientStationsText = 18444;

const QString& AxisModule()
{
    static const QString module = QStringLiteral("Axis");
    return module;
}

const QString& AxesModule()
{
    static const QString module = QStringLiteral("Axes");
    return module;
}

/// The element type of a horizontal type code; the halves of S-shaped transitions alternate.
int ElementType(int code, bool& secondHalf)
{
    // Codes without a case, such as 5, become linear; the curvatures passed along with the type
    // carry the rest.
    switch (code) {
    case 3:
        return kHzSShape;
    case 4:
    case 8:
        return kHzBloss;
    case 7: {
        // The first code 7 of a part gives the first half, the next one the second; other codes in
        // between leave the flag as it is.
        const int type = secondHalf ? kHzSSecondHalf : kHzSFirstHalf;
        secondHalf = !secondHalf;
        return type;
    }
    default:
        return kHzLinear;
    }
}

double Radius(double curvature)
{
    // Radius 0 stands for a straight, which also avoids dividing by zero: 0.002 gives 500, -0.004
    // gives -250.
    return std::fabs(curvature) > 1e-12 ? 1.0 / curvature : 0.0;
}

/// Sets a list field when the list's template was loaded.
struct List
{
    // Null turns every setter and Output into a no-op, so the loaders fill their lists without
    // asking whether a report is wanted.
    KxReports* reports = nullptr;

    void Set(const char* name, double value) const
    {
        if (reports) reports->SetListValue(QString::fromLatin1(name), value);
    }
    void Set(const char* name, const QString& text) const
    {
        if (reports) reports->SetListValue(QString::fromLatin1(name), text);
    }
    void Set(const char* name, int value) const
    {
        if (reports) reports->SetListValue(QString::fromLatin1(name), static_cast<std::int64_t>(value));
    }
    void Output() const
    {
        if (reports) reports->OutputList(1);
    }
};

List OpenList(KxReports* reports, const QString& name)
{
    return {reports && reports->LoadTemplate(name, 1) ? reports : nullptr};
}

QString Text(unsigned id)
{
    return kxw::LoadString(id);
}

/// A record of the same track, direction and systems for another kind of data.
tagALIGNMENT Related(const tagALIGNMENT& record, int kind)
{
    // Only the keys are copied; points and elements start empty, so that CollectAlignment fills a
    // fresh record for the other kind.
    tagALIGNMENT related;
    related.trackName = record.trackName;
    related.direction = record.direction;
    related.kind = kind;
    related.horizontalSystem = record.horizontalSystem;
    related.heightSystem = record.heightSystem;
    return related;
}

QString NoGradientText()
{
    // The 0,1 m is written out in the text and has to follow kOnAxis when that changes.
    return QStringLiteral("Die Gradiente der Achse %s wird nicht geladen, da keiner ihrer Punkte innerhalb von 0,1 m "
                          "auf der Achse liegt.");
}
} // namespace kxaxisgndfile

KXW_REGISTER_RESOURCES(KxAxisGndFile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The ids repeat kNoStationsText and kNoGradientStationsText, and both texts take the track
    // name first and the direction second, in the order Read and LoadGND pass them.
    r.AddString(module, 18443,
                QStringLiteral("Die Achse der Strecke '%s', Richtung %d, kann nicht eingelesen werden, da den "
                               "Hauptpunkten keine Stationen zugewiesen sind."));
    r.AddString(module, 18444,
                QStringLiteral("Die Gradiente der Strecke '%s', Richtung %d, kann nicht eingelesen werden, da den "
                               "TS-Punkten keine Stationen zugewiesen sind."));
}

bool KxAxisGndFile::Available()
{
    return KxGNDFile::Create() != nullptr;
}

// Negative entries in the element list separate the parts; the range is half open. With elements
// {4, 7, -1, 9} part 0 is 0 to 2, part 1 is 3 to 4, and part 2 gives the empty range 4 to 4.
void KxAxisGndFile::PartRange(const tagALIGNMENT& record, std::int64_t part, std::int64_t& first, std::int64_t& last)
{
    const auto size = static_cast<std::int64_t>(record.elements.size());
    first = 0;
    for (std::int64_t p = 0; p < part && first < size; ++first)
        if (record.elements[static_cast<std::size_t>(first)] < 0) ++p;
    last = first;
    while (last < size && record.elements[static_cast<std::size_t>(last)] >= 0)
        ++last;
}

// Leaves `station` untouched when it returns false, so a caller's preset value survives.
bool KxAxisGndFile::StationOnAxis(const KxAxis& axis, double x, double y, double& station)
{
    double first = 0.0, last = 0.0;
    if (!axis.GetMinMaxStation(&first, &last, 1)) return false;
    // The search reaches half the axis length beyond both ends: an axis from 100 to 300 is
    // searched from 0 to 400.
    const double widen = (last - first) / 2.0;
    double result[2] = {};
    if (!axis.GetStation(x, y, first - widen, last + widen, -kxaxisgndfile::kOnAxis, kxaxisgndfile::kOnAxis, result,
                         nullptr))
        return false;
    station = result[1];
    return true;
}

int KxAxisGndFile::Read(const QString& path, const int* /*options*/, KxFeedback& feedback,
                        std::vector<std::unique_ptr<KxAxis>>& axes, std::vector<KxAxisLoadAddition>& additions)
{
    using namespace kxaxisgndfile;
    std::unique_ptr<KxGNDFile> database = KxGNDFile::Create();
    if (!database || !database->LoadData(path, 1)) return 0;
    m_fileName = QFileInfo(path).fileName();
    std::vector<tagTRACKINFO> tracks;
    const std::int64_t trackCount = database->CollectTracks(tracks);
    if (trackCount < 0) {
        database->Close(0);
        return 0;
    }
    QStringList horizontal, height, horizontalTexts, heightTexts;
    database->GetElCoordSystems(horizontal, height);
    // The descriptions are built in the order of the codes, so that one index serves both lists of
    // the decision.
    for (const QString& code : horizontal)
        horizontalTexts.append(database->ComposeCSDescription(code, 0));
    for (const QString& code : height)
        heightTexts.append(database->ComposeCSDescription(code, 1));
    KxAxisGndDecision decision(m_fileName, horizontal, horizontalTexts, height, heightTexts);
    if (!feedback.Decide(decision)) {
        database->Close(0);
        return 0;
    }
    // The chosen systems have to be set before the first CollectAlignment, whose records carry the
    // same two codes.
    database->SetParameters(decision.horizontal, decision.height);
    KxReports* reports = m_reports;
    const auto total = static_cast<double>(tracks.size() * kDirections);
    bool failed = false;
    for (std::size_t t = 0; t < tracks.size() && !failed; ++t) {
        for (int direction = 0; direction < kDirections && !failed; ++direction) {
            // With two tracks, direction 3 of the second one reports 100 * 9 / 12 = 75 %. Without
            // tracks the total is 0, but the loop and its division are not reached. A cancel only
            // sets the flag, so that the clean-up after the loops still runs.
            if (!feedback.Progress(100.0 * static_cast<double>(t * kDirections + direction) / total)) {
                failed = true;
                break;
            }
            if (tracks[t].counts[static_cast<std::size_t>(direction)] <= 0) continue;
            tagALIGNMENT record;
            record.trackName = tracks[t].name;
            record.direction = direction;
            record.kind = KxGNDFile::kHorizontal;
            record.horizontalSystem = decision.horizontal;
            record.heightSystem = decision.height;
            const std::int64_t parts = database->CollectAlignment(record);
            if (parts <= 0 && record.noStations && reports)
                reports->WriteError(2, AxesModule(), kxw::Format(Text(kNoStationsText), record.trackName, direction));
            for (std::int64_t part = 0; part < parts; ++part) {
                // The first part has no part number: track 1234 in direction 1 gives "1234_1",
                // then "1234_1_1" for the second part.
                const QString name = part == 0 ? kxw::Format(QStringLiteral("%s_%d"), record.trackName, direction)
                                               : kxw::Format(QStringLiteral("%s_%d_%d"), record.trackName, direction,
                                                             static_cast<int>(part));
                auto axis = std::make_unique<KxAxis>(name);
                axis->SetFeedback(&feedback);
                axis->SetReports(reports);
                KxAxisLoadAddition addition;
                const int loaded = LoadGND(*axis, *database, record, part, addition);
                // The axis outlives this call, so the pointers lent to it for loading are taken
                // back, also when loading failed.
                axis->SetReports(nullptr);
                axis->SetFeedback(nullptr);
                if (!loaded) {
                    failed = true;
                    break;
                }
                // A part without horizontal elements is dropped together with its addition; later
                // parts keep their own numbers.
                if (axis->GetHzElementCount() == 0) continue;
                // The raw pointer stays valid after the move below, since moving a unique_ptr does
                // not move the axis it owns.
                addition.axis = axis.get();
                additions.push_back(std::move(addition));
                axes.push_back(std::move(axis));
            }
        }
    }
    database->ClearTracks(tracks);
    database->Close(0);
    feedback.EndProgress();
    return !failed && !axes.empty() ? 1 : 0;
}

int KxAxisGndFile::LoadGND(KxAxis& axis, KxGNDFile& database, const tagALIGNMENT& record, std::int64_t part,
                           KxAxisLoadAddition& addition)
{
    using namespace kxaxisgndfile;
    if (!LoadGNDHz(axis, database, record, part, addition.gaps)) return 0;
    // An empty part counts as success here; Read sorts it out by the element count.
    if (axis.GetHzElementCount() == 0) return 1;
    int result = 1;
    tagALIGNMENT gradient = Related(record, KxGNDFile::kGradient);
    const std::int64_t parts = database.CollectAlignment(gradient);
    KxReports* reports = m_reports;
    if (parts <= 0 && gradient.noStations && reports)
        reports->WriteError(2, AxisModule(), kxw::Format(Text(kNoGradientStationsText), record.trackName, record.direction));
    else if (part < parts)
        result = LoadGNDVt(axis, database, gradient, part);
    // Needs the finished horizontal elements twice: for the station of the first point and for the
    // curvature that decides the side.
    LoadGNDSe(axis, database, record, part, addition);
    // The outcome of the check does not enter the result, so findings do not reject the axis.
    axis.CheckLoaded(0);
    return result;
}

int KxAxisGndFile::LoadGNDHz(KxAxis& axis, KxGNDFile& database, const tagALIGNMENT& record, std::int64_t part,
                             std::vector<double>& equations)
{
    using namespace kxaxisgndfile;
    List list = OpenList(m_reports, QStringLiteral("Axis.LoadGND_Hz"));
    list.Set("$FILE", m_fileName);
    list.Set("$AXNAME", axis.GetName());
    std::int64_t first = 0, last = 0;
    PartRange(record, part, first, last);
    bool secondHalf = false;
    double running = 0.0;
    for (std::int64_t e = first; e < last && e < static_cast<std::int64_t>(record.points.size()); ++e) {
        double v[7] = {};
        QString texts[2];
        // Fills v with east, north, bearing, both stations and both curvatures, in that order.
        const int code = database.GetELParams(record.points[static_cast<std::size_t>(e)],
                                              record.elements[static_cast<std::size_t>(e)], record.direction, v, texts);
        // A skipped element does not advance the running station, so the next one follows on
        // directly.
        if (code < 0) continue;
        double s1 = v[3], s2 = v[4];
        // Only the length is taken from the stored stations: an element from 1200 to 1250 reached
        // at running station 300 becomes 300 to 350.
        if (record.direction != kKeepStations) {
            s1 = running;
            s2 = running + (v[4] - v[3]);
            running = s2;
        }
        // Code 5 starts with zero curvature, whatever the database returned for its start.
        const double k1 = code == 5 ? 0.0 : v[5];
        list.Set("$PAD1", texts[0]);
        list.Set("$PAD2", texts[1]);
        list.Set("EAST", v[0]);
        list.Set("NORTH", v[1]);
        list.Set("BEARING", v[2]);
        list.Set("STATION1", s1);
        list.Set("STATION2", s2);
        list.Set("LENGTH", s2 - s1);
        list.Set("RADIUS1", Radius(k1));
        list.Set("RADIUS2", Radius(v[6]));
        list.Set("TYPE", code);
        // An equation adds no element, only the triple of east, north and end station to the gaps.
        // It is tested after the stations are advanced and the list is filled, so it still counts
        // in both.
        if (code == kEquation) {
            equations.insert(equations.end(), {v[0], v[1], s2});
            continue;
        }
        axis.AddHzElement(v[0], v[1], v[2], s1, s2, k1, v[6], ElementType(code, secondHalf));
    }
    list.Output();
    return 1;
}

int KxAxisGndFile::LoadGNDVt(KxAxis& axis, KxGNDFile& database, const tagALIGNMENT& record, std::int64_t part)
{
    using namespace kxaxisgndfile;
    std::int64_t first = 0, last = 0;
    PartRange(record, part, first, last);
    const auto points = static_cast<std::int64_t>(record.points.size());
    struct Row
    {
        int type;
        double v[8];
        QString texts[2];
    };
    std::vector<Row> rows;
    // A height element needs its start and end point, hence the bound on e + 1.
    for (std::int64_t e = first; e < last && e + 1 < points; ++e) {
        Row row{};
        row.type = database.GetEHParams(record.points[static_cast<std::size_t>(e)],
                                        record.points[static_cast<std::size_t>(e + 1)],
                                        record.elements[static_cast<std::size_t>(e)], row.v, row.texts);
        if (row.type >= 0) rows.push_back(row);
    }
    // Finds the station where the gradient begins: the first row whose start point lies on the
    // axis anchors it, less the lengths of the rows before. If rows of 120 and 80 m precede a hit
    // at station 450, the gradient starts at 250.
    double before = 0.0;
    double start = 0.0;
    bool found = false;
    for (const Row& row : rows) {
        double station = 0.0;
        if (StationOnAxis(axis, row.v[0], row.v[1], station)) {
            start = station - before;
            found = true;
            break;
        }
        before += row.v[5] - row.v[4];
    }
    KxReports* reports = m_reports;
    if (!found) {
        if (reports && !rows.empty()) reports->WriteError(1, AxisModule(), kxw::Format(NoGradientText(), axis.GetName()));
        // Still a success: the axis is kept without a gradient.
        return 1;
    }
    List list = OpenList(reports, QStringLiteral("Axis.LoadGND_Vt"));
    std::vector<double> tangents;
    double s = start;
    double h = rows.front().v[2];
    double carry = 0.0;
    double curveEnd = 0.0;
    // Rebuilds the gradient as straights between tangent intersections. A curve adds no element of
    // its own; it moves the ends of its neighbours to its vertex and leaves its half length in
    // `carry` as the tangent length there.
    for (const Row& row : rows) {
        const double h1 = row.v[2], h2 = row.v[3], g1 = row.v[6], g2 = row.v[7];
        const double length = row.v[5] - row.v[4];
        list.Set("$PAD1", row.texts[0]);
        list.Set("$PAD2", row.texts[1]);
        list.Set("HEIGHT1", h1);
        list.Set("HEIGHT2", h2);
        list.Set("STATION1", row.v[4]);
        list.Set("STATION2", row.v[5]);
        list.Set("LENGTH", length);
        list.Set("GRADI1", g1);
        list.Set("GRADI2", g2);
        list.Set("TYPE", row.type);
        if (row.type == kCurve) {
            const double half = length / 2.0;
            // The vertex height is the mean of the two end tangents extended to the middle;
            // gradients are per mille. With length 100, both ends at 100.0 and gradients 10 and
            // -10, both give 100.5.
            const double middle = ((h2 - g2 * 0.001 * half) + (h1 + g1 * 0.001 * half)) / 2.0;
            const std::int64_t count = axis.GetVtElementCount();
            if (count > 0) {
                KxVtElement& element = *axis.GetVtElement(count - 1);
                double s1 = 0.0, s2 = 0.0;
                element.GetStations(&s1, &s2);
                // Lengthens the straight before the curve up to the vertex, where the next one
                // will begin.
                element.SetParams(element.GetStartElevation(), middle, s1, s2 + half, 0.0, 0.0);
            }
            s += half;
            h = middle;
            carry = half;
            curveEnd = h2;
            continue;
        }
        // A straight after a curve starts at the vertex and is longer by the half curve: 200 m
        // after a 100 m curve become 250 m. The tangent is stored only when the element was added,
        // which keeps both lists in step.
        if (axis.AddVtElement(h, h2, s, s + length + carry, 0.0, 0.0)) tangents.push_back(carry);
        s += length + carry;
        h = h2;
        carry = 0.0;
    }
    // A curve at the very end has no straight behind it, so one is added from the vertex to the
    // curve's end. Its tangent is 1 mm shorter than this element, such as 49.999 for 50 m.
    if (carry > 0.0 && axis.AddVtElement(h, curveEnd, s, s + carry, 0.0, 0.0))
        tangents.push_back(carry - kTangentMargin);
    list.Output();
    double change = 0.0;
    // Runs last, because the tangents are matched to the elements and these must have their final
    // lengths.
    axis.ApplyVtTangents(tangents, &change);
    return 1;
}

void KxAxisGndFile::LoadGNDSe(KxAxis& axis, KxGNDFile& database, const tagALIGNMENT& record, std::int64_t part,
                              KxAxisLoadAddition& addition)
{
    using namespace kxaxisgndfile;
    tagALIGNMENT superelevation = Related(record, KxGNDFile::kSuperelevation);
    const std::int64_t parts = database.CollectAlignment(superelevation);
    // Without superelevation for this part the addition keeps its defaults, including the width.
    if (parts <= 0 || part >= parts) return;
    std::int64_t first = 0, last = 0;
    PartRange(superelevation, part, first, last);
    List list = OpenList(m_reports, QStringLiteral("Axis.LoadGND_Se"));
    double running = 0.0;
    bool located = false;
    for (std::int64_t e = first; e < last && e < static_cast<std::int64_t>(superelevation.points.size()); ++e) {
        double v[6] = {};
        QString texts[2];
        const int code = database.GetEUParams(superelevation.points[static_cast<std::size_t>(e)],
                                              superelevation.elements[static_cast<std::size_t>(e)],
                                              record.direction, v, texts);
        // Only the first element is projected; the others follow by their lengths. When its point
        // is not on the axis the stations run from 0, and no later point is tried.
        if (!located) {
            double station = 0.0;
            if (StationOnAxis(axis, v[0], v[1], station)) running = station;
            located = true;
        }
        const double s1 = running;
        const double s2 = running + (v[3] - v[2]);
        running = s2;
        list.Set("$PAD1", texts[0]);
        list.Set("$PAD2", texts[1]);
        list.Set("EAST", v[0]);
        list.Set("NORTH", v[1]);
        list.Set("STATION1", s1);
        list.Set("STATION2", s2);
        list.Set("LENGTH", s2 - s1);
        // The factor 1000 is for the list only; the addition receives the values as read.
        list.Set("SUPER1", v[4] * 1000.0);
        list.Set("SUPER2", v[5] * 1000.0);
        list.Set("TYPE", code);
        // Positive curvature at either end gives side 1; everything else, straights included,
        // gives -1.
        const bool right = axis.GetCurvature(s1) > 0.0 || axis.GetCurvature(s2) > 0.0;
        // The five vectors are parallel, with one entry in each per element, and have to grow
        // together.
        addition.superStations.push_back(s1);
        addition.superEndStations.push_back(s2);
        addition.superStartValues.push_back(v[4]);
        addition.superEndValues.push_back(v[5]);
        addition.superSides.push_back(right ? 1 : -1);
    }
    addition.superWidth = kLaneWidth;
    list.Output();
}
