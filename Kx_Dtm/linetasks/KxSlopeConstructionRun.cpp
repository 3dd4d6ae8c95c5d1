/*
 * Checks a list of slope vertices, repairs what it can and builds the slopes only in a run that
 * had to change nothing. RunSlopeConstruction first calls CheckAndRepair, which tests position,
 * crossings, closure and slopes and then makes trial builds; a corrected slope or a removed vertex
 * is written to the input and ends the run with its own outcome. For each pass KeepVertices and
 * MakeBase derive the facade's data afresh from the rows, and Kept::rows leads back from a vertex
 * to its row. Preview takes the same two steps without the checks and leaves the input alone.
 */
#include "linetasks/KxSlopeConstructionRun.h"

#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxslopeconstructionrun
{
constexpr unsigned kSlopeMissing = 16111;    ///< a slope is missing or flatter than 1 : 1000
constexpr unsigned kNoIntersection = 16114;  ///< vertices whose slopes do not meet the model (%s names)
constexpr unsigned kPointsRemoved = 16255;   ///< points removed because their slopes overlap (%s names)
constexpr unsigned kRingHidden = 16284;      ///< the ring lies partly in the hidden part: go on?
constexpr unsigned kPitAbove = 16285;        ///< a floor vertex above the model
constexpr unsigned kDepositBelow = 16286;    ///< a top vertex below the model
constexpr unsigned kRingOutside = 16287;     ///< the ring lies partly outside the model
constexpr unsigned kSteeperLeg = 16288;      ///< one line per slope flatter than its leg
constexpr unsigned kSlopesCorrected = 16289; ///< the closing sentence of the correction notice
constexpr unsigned kSelfCrossing = 16247;    ///< the point sequence crosses itself (the line tasks' message)
constexpr unsigned kSelfCrossingLine = 16248;
constexpr unsigned kHelpSlopes = 16280;
constexpr unsigned kPictureInfo = 1050;
constexpr unsigned kPictureQuestion = 1080;
constexpr unsigned kPictureStop = 1085;
constexpr unsigned kPictureWarning = 1090;
// Marks a side that has no slope. It is assigned, not computed, so exact comparison works, and its
// size lets it pass the flatness test in CheckSlopes.
constexpr double kNoSlope = 1e100;
/// A floor or top vertex may lie this far on the wrong side of the model (m); the guard absorbs the rounding of
/// the interpolated height.
constexpr double kHeightSlack = 0.00001;
constexpr double kRoundingGuard = 1e-9;
constexpr int kShownCorrections = 8;
constexpr int kShownCrossings = 20;

const QString& Module()
{
    static const QString module = QStringLiteral("LineDlg");
    return module;
}

/// The task's help id by mode: the dialog's resource.
unsigned HelpOfMode(int mode)
{
    switch (mode) {
    case 2:
        return 16290;
    case 3:
        return 16291;
    case 4:
        return 16292;
    default:
        return kHelpSlopes;
    }
}

bool IsUnset(const std::vector<double>& slopes)
{
    return std::all_of(slopes.begin(), slopes.end(), [](double s) { return s == kNoSlope; });
}

/// The sign of the cross product (b - a) x (c - a).
double SlopeRunCross(double ax, double ay, double bx, double by, double cx, double cy)
{
    // The value matters as well as the sign: for a (0, 0), b (10, 0) and c (4, 2) it is 20,
    // positive as c lies to the left, and divided by the length 10 it is the offset 2 that
    // RemoveStraightVertices needs.
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

void RegisterStringsSlopeConstructionRun(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Placeholders are filled in order: kSteeperLeg takes start point, end point, the leg's
    // gradient and the entered slope. It ends in a line break because CorrectFlatSlopes strings
    // its lines together.
    const struct
    {
        unsigned id;
        const char* text;
    } strings[] = {
        {kSlopeMissing, "Die Angabe einer oder mehrerer Böschungsneigungen fehlt oder ist unzulässig (siehe Auswahl "
                        "im Dialog).\n\nDie Böschungsneigung sollte mindestens 1 : 20 sein."},
        {kNoIntersection,
         "Die Böschung kann in dem(n) Punkt(en) %s nicht mit dem DGM geschnitten werden (rot markiert im "
         "Detailfenster, ausgewählt im Dialog). \n\nMögliche Ursachen: Konstruktion zu dicht an der DGM-Grenze, "
         "Böschung zu flach (Schnitt außerhalb).\n\nVersuchen Sie es mit einer steileren Böschungsneigung oder "
         "erweitern Sie das DGM."},
        {kPointsRemoved,
         "An einer oder mehreren Böschungen treten Überschneidungen auf.\n\nUm eine Berechnung zu ermöglichen, "
         "wurden Punkte (%s) aus der Begrenzungslinie entfernt (rot markiert im Detailfenster).\n\nBitte überprüfen "
         "Sie die neue Punktfolge."},
        {kRingHidden, "Die Begrenzungslinie liegt (teilweise) im unsichtbaren Bereich. Wollen Sie trotzdem "
                      "fortfahren?|&Ja|&Abbrechen"},
        {kPitAbove, "Die Baugrube kann nicht berechnet werden, da der Sohlenumring komplett unter dem Geländemodell "
                    "liegen muss. Ändern Sie bitte die Punktfolge oder versuchen Sie den Bau einer Terrasse."},
        {kDepositBelow, "Die Deponie kann nicht berechnet werden, da der Deckenumring komplett über dem "
                        "Geländemodell liegen muss. Ändern Sie bitte die Punktfolge oder versuchen Sie den Bau einer "
                        "Terrasse."},
        {kRingOutside, "Die Konstruktion kann nicht durchgeführt werden, da die Begrenzungslinie (teilweise) "
                       "außerhalb des DGMs liegt."},
        {kSteeperLeg,
         "Linie von '%s' nach '%s': Die Steigung '%s' ist steiler als die angegebene Böschungsneigung '%s'.\n"},
        {kSlopesCorrected, "\nDie betroffenen Böschungsneigungen werden automatisch korrigiert. Bitte kontrollieren "
                           "Sie die geänderten Werte in der Liste!"},
    };
    for (const auto& s : strings)
        registry.AddString(module, s.id, QString::fromUtf8(s.text));
}
} // namespace kxslopeconstructionrun

KXW_REGISTER_RESOURCES(KxSlopeConstructionRun)
{
    kxslopeconstructionrun::RegisterStringsSlopeConstructionRun(r);
}

KxSlopeConstructionRun::KxSlopeConstructionRun(KxDtmFacade& model, KxFeedback& feedback)
    : m_model(model), m_feedback(feedback)
{}

QString KxSlopeConstructionRun::GradientText(double gradient)
{
    // The notation follows the steepness: 0.05 is written as 5 %, 0.5 as 1 : 2 and 2 as 2 : 1.
    // Only the percent form keeps the sign.
    const double g = std::fabs(gradient);
    if (g <= 1e-5) return QStringLiteral("0 %");
    if (g < 0.3) return FormatDouble(gradient * 100.0, 3, 0, 1) + QStringLiteral(" %");
    if (g <= 1.0) return QStringLiteral("1 : ") + FormatDouble(1.0 / g, 3, 0, 1);
    return FormatDouble(g, 3, 0, 1) + QStringLiteral(" : 1");
}

QString KxSlopeConstructionRun::PointName(std::int64_t point) const
{
    return m_model.GetDtmBase()->GetPointArray()->GetName(point).trimmed();
}

bool KxSlopeConstructionRun::IsClosed(const std::vector<KxSlopeRow>& rows)
{
    // The smallest ring has four rows: three corners and the first point again.
    return rows.size() > 3 && rows.front().point == rows.back().point;
}

// Counts the offending vertices first and reports afterwards, in the order outside, hidden,
// height, so there is one message per problem and not one per vertex.
bool KxSlopeConstructionRun::CheckVertices(const KxSlopeRunInput& input)
{
    using namespace kxslopeconstructionrun;
    KxDtmBase& model = *m_model.GetDtmBase();
    const KxPointArray& store = *model.GetPointArray();
    int outside = 0, hidden = 0, above = 0, below = 0;
    for (const KxSlopeRow& row : input.rows) {
        double x = 0.0, y = 0.0, z = 0.0, terrain = 0.0;
        store.GetPoint(row.point, &x, &y, &z);
        const int where = model.InterpolateElevation(x, y, &terrain, 0.001, 1.0);
        if (where < 0) {
            ++outside;
            continue;
        }
        hidden += where == 1;
        // With the terrain at 100, a vertex at 100.00002 counts as above it, one at 100.000005
        // does not.
        above += terrain < z - kHeightSlack - kRoundingGuard;
        below += terrain > z + kHeightSlack + kRoundingGuard;
    }
    const unsigned help = HelpOfMode(input.mode);
    if (outside && input.mode != 4) {
        m_feedback.Ask(Module(), help, kPictureStop, 0, kRingOutside);
        return false;
    }
    // Answer 1 means go on; any other one ends the check.
    if (hidden && m_feedback.Ask(Module(), help, kPictureQuestion, 0, kRingHidden) != 1) return false;
    // Only modes 1 and 2 demand one side of the terrain; in mode 3 the ring may lie above it in
    // places and below it in others.
    if (input.mode == 1 && above) {
        m_feedback.Ask(Module(), help, kPictureStop, 0, kPitAbove);
        return false;
    }
    if (input.mode == 2 && below) {
        m_feedback.Ask(Module(), help, kPictureStop, 0, kDepositBelow);
        return false;
    }
    return true;
}

bool KxSlopeConstructionRun::CrossesItself(const std::vector<KxSlopeRow>& rows, unsigned help)
{
    using namespace kxslopeconstructionrun;
    const KxPointArray& store = *m_model.GetDtmBase()->GetPointArray();
    const std::size_t n = rows.size();
    std::vector<double> x(n), y(n);
    for (std::size_t i = 0; i < n; ++i) {
        double z = 0.0;
        store.GetPoint(rows[i].point, &x[i], &y[i], &z);
    }
    const bool closed = IsClosed(rows);
    QString lines;
    std::int64_t count = 0;
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 2; j + 1 < n; ++j) {
            // In a ring the first and last leg meet at the closing point without being neighbours
            // by index: with n = 5 that is the pair 0 and 3.
            if (closed && i == 0 && j + 2 == n) continue;
            const double d1 = SlopeRunCross(x[i], y[i], x[i + 1], y[i + 1], x[j], y[j]);
            const double d2 = SlopeRunCross(x[i], y[i], x[i + 1], y[i + 1], x[j + 1], y[j + 1]);
            const double d3 = SlopeRunCross(x[j], y[j], x[j + 1], y[j + 1], x[i], y[i]);
            const double d4 = SlopeRunCross(x[j], y[j], x[j + 1], y[j + 1], x[i + 1], y[i + 1]);
            // The ends of each leg must lie strictly on opposite sides of the other; a zero means
            // touching and is no crossing. Points (0, 0), (4, 4), (0, 4), (4, 0) give 16, -16,
            // -16, 16 for legs 0 and 2, a crossing.
            if (!((d1 > 0) != (d2 > 0) && d1 != 0 && d2 != 0 && (d3 > 0) != (d4 > 0) && d3 != 0 && d4 != 0)) continue;
            if (count++ < kShownCrossings)
                lines +=
                    kxw::Format(kxw::LoadString(kSelfCrossingLine), PointName(rows[i].point),
                                PointName(rows[i + 1].point), PointName(rows[j].point), PointName(rows[j + 1].point));
        }
    if (!count) return false;
    m_feedback.Ask(Module(), help, kPictureWarning, 0, kSelfCrossing, count, kShownCrossings, lines);
    return true;
}

// Turns the slope texts into numbers by row: cut positive, fill negative, whatever sign was typed.
// Mode 1 has cut only, mode 2 fill only, modes 3 and 4 both; a side not used stays at kNoSlope.
void KxSlopeConstructionRun::ReadSlopes(const KxSlopeRunInput& input, std::vector<double>& cut,
                                        std::vector<double>& fill, KxSlopeRunResult& result) const
{
    using namespace kxslopeconstructionrun;
    cut.assign(input.rows.size(), kNoSlope);
    fill.assign(input.rows.size(), kNoSlope);
    for (std::size_t i = 0; i < input.rows.size(); ++i) {
        const KxSlopeRow& row = input.rows[i];
        if (input.mode == 2) {
            // Mode 2 keeps its fill slope in the first text; CorrectFlatSlopes writes it back to
            // the same place.
            fill[i] = -std::fabs(GetInclinationOfString(row.first, 1));
            continue;
        }
        cut[i] = std::fabs(GetInclinationOfString(row.first, 1));
        if (input.mode >= 3) fill[i] = -std::fabs(GetInclinationOfString(row.second, 1));
    }
    if (input.rows.empty()) return;
    result.defaultFirst = input.rows.front().first;
    if (input.mode >= 3) result.defaultSecond = input.rows.front().second;
}

// Collects the rows that fall short of 0.001 (1 : 1000) before the one message. Both sides are
// tested in each mode, which works because an unused side holds kNoSlope.
bool KxSlopeConstructionRun::CheckSlopes(const std::vector<double>& cut, const std::vector<double>& fill,
                                         KxSlopeRunResult& result)
{
    using namespace kxslopeconstructionrun;
    for (std::size_t i = 0; i < cut.size(); ++i)
        if (std::fabs(cut[i]) < 0.001 || std::fabs(fill[i]) < 0.001) result.checkedRows.push_back(static_cast<int>(i));
    if (result.checkedRows.empty()) return true;
    m_feedback.Ask(Module(), kHelpSlopes, kPictureStop, 0, kSlopeMissing);
    return false;
}

// Leaves out inner vertices that lie on the straight line between their two neighbours in plan and
// in height, within 0.0001 m. Neighbours are those in the rows, whether kept or not; the first and
// last row always stay, which keeps a ring closed. The four lists in Kept grow in step, so one
// index fits them all.
KxSlopeConstructionRun::Kept KxSlopeConstructionRun::RemoveStraightVertices(const std::vector<KxSlopeRow>& rows,
                                                                            const std::vector<double>& cut,
                                                                            const std::vector<double>& fill) const
{
    using namespace kxslopeconstructionrun;
    const KxPointArray& store = *m_model.GetDtmBase()->GetPointArray();
    Kept kept;
    const std::size_t n = rows.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && i + 1 < n) {
            double ax = 0, ay = 0, az = 0, px = 0, py = 0, pz = 0, bx = 0, by = 0, bz = 0;
            store.GetPoint(rows[i - 1].point, &ax, &ay, &az);
            store.GetPoint(rows[i].point, &px, &py, &pz);
            store.GetPoint(rows[i + 1].point, &bx, &by, &bz);
            const double length = std::hypot(bx - ax, by - ay);
            // Neighbours at the same place, as where the line turns back on itself, give no
            // direction to divide by; the vertex stays.
            if (length > 0.0) {
                // From (0, 0, 0) to (10, 0, 1), a vertex at (4, 0, 0.4) has station 4, offset 0
                // and line height 0.4 and is dropped; at height 0.5 it would stay.
                const double station = ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / length;
                const double offset = SlopeRunCross(ax, ay, bx, by, px, py) / length;
                const double height = az + (bz - az) * station / length;
                if (std::fabs(offset) < 0.0001 && station >= 0.0 && station <= length &&
                    std::fabs(pz - height) <= 0.0001)
                    continue;
            }
        }
        kept.points.push_back(rows[i].point);
        kept.cut.push_back(cut[i]);
        kept.fill.push_back(fill[i]);
        kept.rows.push_back(static_cast<int>(i));
    }
    return kept;
}

// No plane through a leg can be flatter than the leg itself, so such slopes are replaced in the
// input rows. False means that something was changed and the run has to stop.
bool KxSlopeConstructionRun::CorrectFlatSlopes(KxSlopeRunInput& input, const Kept& kept, KxSlopeRunResult& result)
{
    using namespace kxslopeconstructionrun;
    const KxPointArray& store = *m_model.GetDtmBase()->GetPointArray();
    const QString format = kxw::LoadString(kSteeperLeg);
    QString shown;
    int lines = 0;
    // Has to be called before the text is overwritten, as it quotes the entered slope.
    const auto report = [&](std::size_t k, std::size_t next, double g, const QString& text) {
        const QString line =
            kxw::Format(format, PointName(kept.points[k]), PointName(kept.points[next]), GradientText(g), text);
        if (lines++ < kShownCorrections)
            shown += line;
        else
            m_feedback.Note(Module(), line.trimmed());
    };
    // The slope at k belongs to the leg from k to k + 1, so the last vertex has nothing to
    // compare.
    for (std::size_t k = 0; k + 1 < kept.points.size(); ++k) {
        double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
        store.GetPoint(kept.points[k], &ax, &ay, &az);
        store.GetPoint(kept.points[k + 1], &bx, &by, &bz);
        const double distance = std::hypot(bx - ax, by - ay);
        if (distance <= 0.0) continue;
        const double g = std::fabs((bz - az) / distance);
        KxSlopeRow& row = input.rows[static_cast<std::size_t>(kept.rows[k])];
        bool corrected = false;
        if (kept.cut[k] != kNoSlope && g > std::fabs(kept.cut[k])) {
            report(k, k + 1, g, row.first);
            // A leg rising 1 m over 2 m has g = 0.5; a slope of 1 : 3 is replaced by 0.505, about
            // 1 : 1.98. The extra 1 % leaves room for the rounding in the text, which the next run
            // reads back.
            row.first = GradientText(g * 1.01);
            corrected = true;
        }
        if (kept.fill[k] != kNoSlope && g > std::fabs(kept.fill[k])) {
            QString& text = input.mode == 2 ? row.first : row.second;
            report(k, k + 1, g, text);
            text = GradientText(g * 1.01);
            corrected = true;
        }
        if (corrected) result.checkedRows.push_back(kept.rows[k]);
    }
    if (!lines) return true;
    if (lines > kShownCorrections) shown += QStringLiteral("...\n");
    shown += kxw::LoadString(kSlopesCorrected);
    m_feedback.Ask(Module(), HelpOfMode(input.mode), kPictureInfo, 1, shown);
    return false;
}

// Adds up signed triangles from the first point. The sign is the reverse of the usual one: (0, 0),
// (1, 0), (0, 1), counter-clockwise with y north, gives -0.5, so a positive sum means clockwise. A
// repeated first point at the end adds nothing.
double KxSlopeConstructionRun::GetRingOrientation(const std::vector<std::int64_t>& points) const
{
    const KxPointArray& store = *m_model.GetDtmBase()->GetPointArray();
    if (points.size() <= 2) return 0.0;
    std::vector<double> x(points.size()), y(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        double z = 0.0;
        store.GetPoint(points[i], &x[i], &y[i], &z);
    }
    double sum = 0.0;
    for (std::size_t i = 2; i < points.size(); ++i)
        sum += 0.5 * (x[0] * (y[i] - y[i - 1]) + x[i - 1] * (y[0] - y[i]) + x[i] * (y[i - 1] - y[0]));
    return sum;
}

KxDtmSlopeBase KxSlopeConstructionRun::MakeBase(const KxSlopeRunInput& input, Kept& kept, bool forPreview) const
{
    using namespace kxslopeconstructionrun;
    // Clockwise rings are turned round. All four lists turn together, in the caller's kept,
    // because the vertex numbers in line.failing count along the turned points.
    if (input.mode <= 3 && GetRingOrientation(kept.points) > 0.0) {
        std::reverse(kept.points.begin(), kept.points.end());
        std::reverse(kept.cut.begin(), kept.cut.end());
        std::reverse(kept.fill.begin(), kept.fill.end());
        std::reverse(kept.rows.begin(), kept.rows.end());
    }
    KxDtmSlopeBase base;
    base.points = kept.points;
    // The choice of sides applies to the preview and to mode 4, where 1 drops the second side and
    // 2 the first; a real build in modes 1 to 3 takes whatever slopes the rows give.
    const bool choose = forPreview || input.mode == 4;
    if (!IsUnset(kept.cut) && !(choose && input.sides == 2)) base.first = kept.cut;
    if (!IsUnset(kept.fill) && !(choose && input.sides == 1)) base.second = kept.fill;
    base.hasFixedHeight = input.mode == 4 && input.heightMode == 1;
    base.fixedHeight = input.fixedHeight;
    base.hidden = input.onlyVisible;
    return base;
}

// The check and repair passes ignore the return value and go by line.failing alone.
int KxSlopeConstructionRun::Build(KxSlopeRunInput& input, const KxDtmSlopeBase& base, int pass, KxDtmDaylightLine& line)
{
    if (input.mode == 4)
        return m_model.BuildSlopeSection(base, input.newProject, input.startName, input.info, pass, line, m_feedback);
    return m_model.BuildExcavation(base, input.startName, input.info, pass, input.mode, line, m_feedback);
}

bool KxSlopeConstructionRun::KeepVertices(KxSlopeRunInput& input, int pass, Kept& kept, KxSlopeRunResult& result)
{
    std::vector<double> cut, fill;
    ReadSlopes(input, cut, fill, result);
    // Only the check pass tests the slopes; the repair and build passes read rows it has accepted,
    // and the preview stays without a message.
    if (pass == kCheckPass && !CheckSlopes(cut, fill, result)) return false;
    kept = RemoveStraightVertices(input.rows, cut, fill);
    // Counted after the straight vertices are gone: a ring needs three corners plus the closing
    // point, a preview makes do with three points, mode 4 with two.
    const std::size_t least = input.mode == 4 ? 2 : pass == kPreviewPass ? 3 : 4;
    return kept.points.size() >= least;
}

bool KxSlopeConstructionRun::CheckAndRepair(KxSlopeRunInput& input, KxSlopeRunResult& result)
{
    using namespace kxslopeconstructionrun;
    if (!CheckVertices(input) || CrossesItself(input.rows, HelpOfMode(input.mode))) return false;
    if (input.mode <= 3 && !IsClosed(input.rows)) {
        result.outcome = KxSlopeRunOutcome::kOpenRing;
        return false;
    }
    Kept kept;
    if (!KeepVertices(input, kCheckPass, kept, result)) return false;
    if (!CorrectFlatSlopes(input, kept, result)) {
        result.outcome = KxSlopeRunOutcome::kCorrected;
        return false;
    }
    KxDtmSlopeBase base = MakeBase(input, kept, false);
    KxDtmDaylightLine line;
    Build(input, base, kCheckPass, line);
    if (!line.failing.empty()) {
        // The numbers count along kept as MakeBase left it, so kept must not be rebuilt before
        // they are translated to rows.
        for (const int vertex : line.failing) {
            const int row = kept.rows[static_cast<std::size_t>(vertex)];
            m_problemNames.push_back(PointName(kept.points[static_cast<std::size_t>(vertex)]));
            result.redMarks.push_back(kept.points[static_cast<std::size_t>(vertex)]);
            result.checkedRows.push_back(row);
        }
        m_feedback.Ask(Module(), kHelpSlopes, kPictureStop, 0, kNoIntersection,
                       m_problemNames.join(QStringLiteral(", ")));
        result.outcome = KxSlopeRunOutcome::kProblems;
        return false;
    }
    bool removed = false;
    // Takes out one vertex per turn, the first failing one, and builds again, since its removal
    // changes the legs next to it and with them what fails. The loop ends because a row goes each
    // turn and KeepVertices refuses too short a list.
    for (;;) {
        if (!KeepVertices(input, kRepairPass, kept, result)) return false;
        base = MakeBase(input, kept, false);
        // A fresh line, so that no failing vertices of the last turn remain.
        line = KxDtmDaylightLine();
        Build(input, base, kRepairPass, line);
        if (line.failing.empty()) break;
        const std::size_t vertex = static_cast<std::size_t>(line.failing.front());
        const std::size_t row = static_cast<std::size_t>(kept.rows[vertex]);
        m_problemNames.push_back(PointName(kept.points[vertex]));
        result.redMarks.push_back(kept.points[vertex]);
        // Asked before the erase, which may open the ring.
        const bool closed = IsClosed(input.rows);
        input.rows.erase(input.rows.begin() + static_cast<std::ptrdiff_t>(row));
        // Rows A B C D A without the first become B C D A; the last is overwritten to give B C D
        // B, closed again.
        if (closed && row == 0 && !input.rows.empty()) input.rows.back() = input.rows.front();
        removed = true;
    }
    if (!removed) return true;
    m_feedback.Ask(Module(), HelpOfMode(input.mode), kPictureStop, 0, kPointsRemoved,
                   m_problemNames.join(QStringLiteral(", ")));
    result.outcome = KxSlopeRunOutcome::kRemoved;
    return false;
}

KxSlopeRunResult KxSlopeConstructionRun::RunSlopeConstruction(KxSlopeRunInput& input)
{
    KxSlopeRunResult result;
    m_problemNames.clear();
    // The model test stands before CheckAndRepair, which uses the base without asking.
    if (input.rows.size() < 2 || !m_model.GetDtmBase() || !CheckAndRepair(input, result)) return result;
    Kept kept;
    if (!KeepVertices(input, kBuildPass, kept, result)) return result;
    const KxDtmSlopeBase base = MakeBase(input, kept, false);
    if (!m_feedback.Progress(0.0)) return result;
    const int built = Build(input, base, kBuildPass, result.line);
    m_feedback.EndProgress();
    if (!built) {
        result.outcome = KxSlopeRunOutcome::kBuildFailed;
        return result;
    }
    if (result.defaultFirst.isEmpty()) result.defaultFirst = QStringLiteral("2 : 3");
    if (input.mode >= 3 && result.defaultSecond.isEmpty()) result.defaultSecond = QStringLiteral("1 : 2");
    result.outcome = KxSlopeRunOutcome::kBuilt;
    return result;
}

KxSlopeRunResult KxSlopeConstructionRun::Preview(const KxSlopeRunInput& input)
{
    KxSlopeRunResult result;
    if (input.rows.size() < 2 || !m_model.GetDtmBase()) return result;
    KxSlopeRunInput copy = input;
    Kept kept;
    if (!KeepVertices(copy, kPreviewPass, kept, result)) return result;
    const KxDtmSlopeBase base = MakeBase(input, kept, true);
    m_model.GetSlopeSection(base, KxDtmSlopeSection::kPreview, result.line, m_feedback);
    // Copied after MakeBase, so the order is that of the points the section was made from, even
    // when the ring was turned.
    result.feet = base.points;
    result.outcome = KxSlopeRunOutcome::kPreview;
    return result;
}
