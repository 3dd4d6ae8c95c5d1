/*
 * Checks surveyed points against a pipe's design alignment and writes the findings as a list with
 * warnings. Compute drives the run: it gathers the terrain and the points to leave out, locates
 * the remaining selected points on the pipe, sorts them by station and then writes the list. The
 * steps share m_results, m_terrain and m_warnings, and their order matters, since the distances
 * and the list rely on sorted results. The tolerances are tested only while the list is written.
 */
#include "axistasks/KxPipeControl.h"

#include "api/KxDtm.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint3D.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxpipecontrol
{
const QString kModule = QStringLiteral("AxisDlg");
constexpr int kWarningLevel = 2;
// Values of this size or larger stand for "not set" and appear as empty text in the list.
constexpr double kUnset = 1e99;
/// Progress is told every so many points.
constexpr std::int64_t kProgressStep = 4096;

// An info without object type gives an empty code, so callers can compare codes without testing
// the pointer.
QString CodeOf(const tag_OBJINFO& info)
{
    return info.pObjType ? info.pObjType->GetCode() : QString();
}

/// A number as the list's text (6 decimals); empty when not set.
QString Text(double value)
{
    return std::fabs(value) < kUnset ? FormatDouble(value, 6) : QString();
}

// The caller passes the three field names because the templates name them differently, such as
// $CODEJ for the seam type and $CODET for the terrain type. Without an object type the fields are
// still set, to empty text.
void SetType(KxReports& reports, const tag_OBJINFO& info, const QString& code, const QString& shortName,
             const QString& longName)
{
    reports.SetListValue(code, CodeOf(info));
    reports.SetListValue(shortName, info.pObjType ? info.pObjType->GetShortDesc() : QString());
    reports.SetListValue(longName, info.pObjType ? info.pObjType->GetDescription() : QString());
}

void SetPosition(KxReports& reports, const KxPipePoint& point)
{
    reports.SetListValue(QStringLiteral("EAST"), point.x);
    reports.SetListValue(QStringLiteral("NORTH"), point.y);
    reports.SetListValue(QStringLiteral("HEIGHT"), point.z);
}
} // namespace kxpipecontrol

// The placeholders must match the arguments given to kxw::Format: the point name first, then, for
// the two tolerance texts, the tolerance in metres.
KXW_REGISTER_RESOURCES(KxPipeControl)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxPipeControl::kNoGradientText,
                QString::fromUtf8("Die Achse besitzt keine Gradiente!\n\nBitte wählen Sie eine Achse mit Gradiente "
                                  "aus."));
    r.AddString(module, KxPipeControl::kNoTerrainText,
                QString::fromUtf8("Für den Nahtpunkt '%s' kann keine Geländehöhe ermittelt werden."));
    r.AddString(module, KxPipeControl::kTooFarText,
                QString::fromUtf8("Der Nahtpunkt '%s' ist weiter als %.3f m von der Achse entfernt."));
    r.AddString(module, KxPipeControl::kTooHighText,
                QString::fromUtf8("Der Nahtpunkt '%s' liegt mehr als %.3f m über/unter der Achse."));
    r.AddString(module, KxPipeControl::kWarningsText,
                QString::fromUtf8("Bei der Berechnung wurden Warnungen ausgegeben. Bitte beachten Sie die ERR-Datei."));
}

KxPipeControl::KxPipeControl(KxFeedback& feedback) : m_feedback(feedback) {}

KxPipeControl::~KxPipeControl() = default;

KxPipeControl::Refusal KxPipeControl::Check(const KxAxis* pipe, const KxPipeControlOptions& options)
{
    using namespace kxpipecontrol;
    // Written as a negated comparison so that a limit that is not a number is refused too. Equal
    // limits pass.
    if (!(options.left <= options.right)) {
        m_feedback.Ask(kModule, kHelpId, kStopPicture, 0, kBadBandText);
        return kBadBand;
    }
    // A missing pipe is told with the same message as a pipe without gradient.
    if (!pipe || pipe->GetVtElementCount() == 0) {
        m_feedback.Ask(kModule, kHelpId, kStopPicture, 0, kNoGradientText);
        return kNoGradient;
    }
    return kAccepted;
}

// Runs Check itself, so a caller that has just called Check would have a refusal asked twice.
// Without reports the results are still computed, but the tolerances are not tested and Warnings
// counts only seam points without terrain height.
int KxPipeControl::Compute(KxProject& project, const KxAxis& pipe, const KxPipeControlOptions& options,
                           KxReports* reports)
{
    m_results.clear();
    m_warnings = 0;
    if (Check(&pipe, options) != kAccepted) return 0;
    // Started after the check, so a refusal leaves no open sum report, and before the collecting,
    // which may already write error lines.
    if (reports) reports->StartSumReport();
    std::vector<std::int64_t> excluded;
    CollectTerrain(project, pipe, options, excluded);
    const bool done = CollectPoints(project, pipe, options, excluded, reports);
    if (done) {
        SortByStation();
        // Has to come before EndSumReport: the tolerance warnings raised here belong inside the
        // sum report and decide whether its closing text is set.
        if (reports) WriteReport(*reports, pipe, options);
    }
    // Reached by a stopped run as well, so the progress and the sum report are closed either way.
    m_feedback.EndProgress();
    if (reports) reports->EndSumReport(m_warnings > 0 ? kxw::LoadString(kWarningsText) : QString());
    // A stopped run has neither sorted its points nor set their distances, so the partial results
    // are dropped. The warning count stays.
    if (!done) m_results.clear();
    return done ? 1 : 0;
}

// Fills the excluded indices, which must leave here in ascending order because CollectPoints looks
// them up by binary search.
void KxPipeControl::CollectTerrain(KxProject& project, const KxAxis& pipe, const KxPipeControlOptions& options,
                                   std::vector<std::int64_t>& excluded)
{
    // Replaces the terrain of an earlier run, also in mode 1, where no terrain lines are prepared.
    m_terrain = KxPipeTerrain();
    if (options.terrainMode == 1) {
        const std::int64_t count = project.GetPointCount();
        for (std::int64_t i = 0; i < count; ++i)
            if (project.GetPointValidity(i) & kDtmPointBit) excluded.push_back(i);
        // No sort is needed here, as the indices were added in ascending order.
        return;
    }
    const QString code = kxpipecontrol::CodeOf(options.terrainType);
    std::vector<std::int64_t> lines;
    const std::int64_t count = project.GetLineCount(0);
    for (std::int64_t line = 0; line < count; ++line) {
        if (project.GetLineCode(line) != code) continue;
        lines.push_back(line);
        const std::int64_t n = project.GetLineVertexCount(line);
        for (std::int64_t k = 0; k < n; ++k)
            excluded.push_back(project.GetLineVertex(line, k));
    }
    // The vertices come in line order, and a point shared by two lines appears twice. The search
    // needs them sorted, while duplicates do no harm.
    std::sort(excluded.begin(), excluded.end());
    m_terrain.Prepare(project, lines, pipe, options.left, options.right);
}

// Returns false only when the feedback stops the run; m_results then holds the points found so
// far, and Compute clears them.
bool KxPipeControl::CollectPoints(KxProject& project, const KxAxis& pipe, const KxPipeControlOptions& options,
                                  const std::vector<std::int64_t>& excluded, KxReports* reports)
{
    using namespace kxpipecontrol;
    const QString seamCode = CodeOf(options.seamType);
    // Stays null when the project gives no terrain model in mode 1. Each seam point within the
    // band then gets the warning about missing terrain height.
    const KxDtm* dtm =
        options.terrainMode == 1 ? dynamic_cast<const KxDtm*>(project.GetFacade(KxCoorFacadeKind::Dtm)) : nullptr;
    const std::int64_t count = project.GetPointCount();
    for (std::int64_t i = 0; i < count; ++i) {
        // With 10000 points the progress is told at 0, 40.96 and 81.92 percent. The division is
        // reached only inside the loop, so count is never 0 here. A false answer means stop.
        if (i % kProgressStep == 0 && !m_feedback.Progress(100.0 * double(i) / double(count))) return false;
        if (!project.IsSelPoint(i) || std::binary_search(excluded.begin(), excluded.end(), i)) continue;
        auto point = std::make_unique<KxPipePoint>();
        point->name = project.GetPointName(i, 0).trimmed();
        point->validity = project.GetPointValidity(i);
        const KxPoint3D p = project.GetPoint3D(i);
        point->x = p.x;
        point->y = p.y;
        point->z = p.z;
        point->info = project.GetPointObjInfo(i);
        point->seam = CodeOf(point->info) == seamCode;
        // A point that cannot be located within the band is left out without a warning, before any
        // terrain is looked up for it.
        if (!point->Locate(pipe, options.left, options.right)) continue;
        if (point->seam) {
            const bool found =
                options.terrainMode == 1 ? (dtm && point->TerrainFromDtm(*dtm)) : point->TerrainFromLines(m_terrain);
            // The point is kept all the same; its position and deviations are still listed.
            if (!found) Warn(reports, kxw::Format(kxw::LoadString(kNoTerrainText), point->name));
        }
        m_results.push_back(std::move(point));
    }
    return true;
}

// The order is by station alone. The stable sort keeps points at the same station in the order of
// their project indices.
void KxPipeControl::SortByStation()
{
    std::stable_sort(m_results.begin(), m_results.end(),
                     [](const std::unique_ptr<KxPipePoint>& a, const std::unique_ptr<KxPipePoint>& b) {
                         return a->station < b->station;
                     });
    // The distance runs from the previous point of either kind, so it must follow the sort. The
    // first point has no predecessor and is not set here. Steps of 3, 4 and 12 m in x, y and z
    // give 13 m.
    for (std::size_t i = 1; i < m_results.size(); ++i) {
        const KxPipePoint& a = *m_results[i - 1];
        KxPipePoint& b = *m_results[i];
        b.length3D = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
    }
}

// Counts the warning even without reports, so Warnings also tells of problems in a run that writes
// no list.
void KxPipeControl::Warn(KxReports* reports, const QString& text)
{
    ++m_warnings;
    if (reports) reports->WriteError(kxpipecontrol::kWarningLevel, kxpipecontrol::kModule, text);
}

// ---- The list -------------------------------------------------------------------------------------------------

void KxPipeControl::WriteReport(KxReports& reports, const KxAxis& pipe, const KxPipeControlOptions& options)
{
    using namespace kxpipecontrol;
    // Closes the temporary lists that are open, so anything the caller still needs from them must
    // be finished before.
    reports.CloseAllTmpLists(0);
    reports.OpenTmpList(1, 1);
    // Each template is loaded on its own; if this one fails, only the settings block is left out
    // and the points still follow.
    if (reports.LoadTemplate(QStringLiteral("Axis.PipeControl1"), 1)) {
        reports.SetListValue(QStringLiteral("$AXIS"), pipe.GetName());
        reports.SetListValue(QStringLiteral("$AXISDESC"), pipe.GetDescription());
        reports.SetListValue(QStringLiteral("LEFT"), options.left);
        reports.SetListValue(QStringLiteral("RIGHT"), options.right);
        // The soil value is only printed here and enters none of the calculations in this class.
        reports.SetListValue(QStringLiteral("SOIL"), options.soil);
        reports.SetListValue(QStringLiteral("DIAMETER"), options.diameter);
        reports.SetListValue(QStringLiteral("TOLHZ"), options.toleranceHz);
        reports.SetListValue(QStringLiteral("TOLVT"), options.toleranceVt);
        SetType(reports, options.seamType, QStringLiteral("$CODEJ"), QStringLiteral("$SHORTJ"),
                QStringLiteral("$LONGJ"));
        SetType(reports, options.terrainType, QStringLiteral("$CODET"), QStringLiteral("$SHORTT"),
                QStringLiteral("$LONGT"));
        reports.OutputList(1);
    }
    // Points to the last seam point, passing over other points. It stays valid because m_results
    // owns the points and is not changed in this loop.
    const KxPipePoint* previousSeam = nullptr;
    for (const std::unique_ptr<KxPipePoint>& point : m_results) {
        if (point->seam) {
            WriteSeamPoint(reports, *point, previousSeam, options);
            previousSeam = point.get();
        } else {
            WriteOtherPoint(reports, *point);
        }
    }
    if (reports.LoadTemplate(QStringLiteral("Axis.PipeControl4"), 1)) reports.OutputList(1);
}

void KxPipeControl::WriteSeamPoint(KxReports& reports, const KxPipePoint& point, const KxPipePoint* previousSeam,
                                   const KxPipeControlOptions& options)
{
    using namespace kxpipecontrol;
    // Only a deviation beyond the tolerance counts: with 0.2 m an offset of -0.25 is marked, one
    // of exactly 0.2 is not.
    const bool outHz = std::fabs(point.offset) > options.toleranceHz;
    const bool outVt = std::fabs(point.heightDifference) > options.toleranceVt;
    if (reports.LoadTemplate(QStringLiteral("Axis.PipeControl2"), 1)) {
        reports.SetListValue(QStringLiteral("$JOINTNR"), point.name);
        SetPosition(reports, point);
        SetType(reports, point.info, QStringLiteral("$CODE"), QStringLiteral("$SHORT"), QStringLiteral("$LONG"));
        reports.SetListValue(QStringLiteral("STATION"), point.station);
        // Measured from the previous seam point, unlike LENGTH3D. With seam points at stations 10
        // and 22 and another point at 14, SDIFF is 12 while LENGTH3D starts at the point at 14.
        reports.SetListValue(QStringLiteral("SDIFF"),
                             previousSeam ? Text(point.station - previousSeam->station) : QString());
        reports.SetListValue(QStringLiteral("LENGTH3D"), Text(point.length3D));
        reports.SetListValue(QStringLiteral("OFFSET"), point.offset);
        reports.SetListValue(QStringLiteral("HDIFF"), point.heightDifference);
        reports.SetListValue(QStringLiteral("$REMHZ"), outHz ? QLatin1String(kOutMark) : QString());
        reports.SetListValue(QStringLiteral("$REMVT"), outVt ? QLatin1String(kOutMark) : QString());
        reports.SetListValue(QStringLiteral("HLEFT"),
                             point.leftTerrain.IsSet() ? Text(point.leftTerrain.height) : QString());
        reports.SetListValue(QStringLiteral("HRIGHT"),
                             point.rightTerrain.IsSet() ? Text(point.rightTerrain.height) : QString());
        const double cover = point.GetCover();
        reports.SetListValue(QStringLiteral("COVER"), Text(cover));
        // A cover of 1.0 with a diameter of 1.2 gives a depth of 2.2; without a cover both fields
        // stay empty.
        reports.SetListValue(QStringLiteral("DEPTH"),
                             std::fabs(cover) < kUnset ? Text(cover + options.diameter) : QString());
        // Takes the measured height as the top of the pipe: z 100 with diameter 1.2 gives a bed at
        // 98.8.
        reports.SetListValue(QStringLiteral("HBED"), point.z - options.diameter);
        reports.OutputList(1);
    }
    // Stands outside the template block, so the warnings are written even when the template does
    // not load. One point can raise both.
    if (outHz) Warn(&reports, kxw::Format(kxw::LoadString(kTooFarText), point.name, options.toleranceHz));
    if (outVt) Warn(&reports, kxw::Format(kxw::LoadString(kTooHighText), point.name, options.toleranceVt));
}

// Lists the deviations of a point that is no seam point without comparing them with the
// tolerances, so it raises no warnings.
void KxPipeControl::WriteOtherPoint(KxReports& reports, const KxPipePoint& point)
{
    if (!reports.LoadTemplate(QStringLiteral("Axis.PipeControl3"), 1)) return;
    reports.SetListValue(QStringLiteral("$NAME"), point.name);
    kxpipecontrol::SetPosition(reports, point);
    kxpipecontrol::SetType(reports, point.info, QStringLiteral("$CODE"), QStringLiteral("$CSHORT"),
                           QStringLiteral("$CLONG"));
    reports.SetListValue(QStringLiteral("STATION"), point.station);
    reports.SetListValue(QStringLiteral("OFFSET"), point.offset);
    reports.SetListValue(QStringLiteral("HDIFF"), point.heightDifference);
    reports.SetListValue(QStringLiteral("LENGTH3D"), kxpipecontrol::Text(point.length3D));
    std::vector<QString> attributes;
    KxObjectType::AttributesToStrings(point.info.attributes, attributes);
    // Only the first attribute is listed; the test avoids reading the front of an empty vector.
    reports.SetListValue(QStringLiteral("$ATTRIB1"), attributes.empty() ? QString() : attributes.front());
    reports.OutputList(1);
}
