/*
 * Carries out one site-plan run: Run validates the request, prepares the target sheet, lets the
 * builders draw and closes the sheet. The checks come first, so NotStarted means that nothing was
 * drawn. m_goOn holds the latest answer to whether the run continues; a zero keeps further kinds
 * from starting, yet a sheet once begun still passes through FinishSheet. m_geometry starts as the
 * requested plan and may grow in ExtendSheet, so later steps read the member and not the request.
 */
#include "plangen/KxPlanRun.h"

#include "api/KxDatum.h"
#include "api/KxDtm.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "plangen/KxPlanAxesBuilder.h"
#include "plangen/KxPlanBuild.h"
#include "plangen/KxPlanContoursBuilder.h"
#include "plangen/KxPlanCotesBuilder.h"
#include "plangen/KxPlanDtmLinesBuilder.h"
#include "plangen/KxPlanLinesBuilder.h"
#include "plangen/KxPlanObjectsBuilder.h"
#include "plangen/KxPlanPointsBuilder.h"
#include "plangen/KxPlanProfilesBuilder.h"
#include "plangen/KxPlanStepsBuilder.h"
#include "plangen/KxPlanSurfacesBuilder.h"
#include "plangen/KxPlanTexts.h"
#include "plangen/KxPlanVectorsBuilder.h"
#include "sheet/KxDensityMap.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <memory>

namespace kxplanrun
{
/// Nothing was done (the suite's message 1004).
constexpr unsigned kNothingDone = 1004;
constexpr unsigned kNothingDonePicture = 1050;
/// An unchanged extended sheet: the project may stick out this part of its diagonal across and up and down.
constexpr double kAcross = 0.02;
constexpr double kUpDown = 0.01;
// Applied to metres for the origin and to centimetres of paper for the size.
constexpr double kUnchanged = 0.01;
/// The project's view item of the contours (its size is the density factor of the model's contour heights).
constexpr unsigned kContoursItem = 9;

double Outside(double low, double high, double areaLow, double areaHigh)
{
    // Adds the overhang at both ends, a side that lies inside counting as 0: the range 0 to 100
    // against an area from 10 to 95 gives 10 + 5 = 15.
    return std::max(areaLow - low, 0.0) + std::max(high - areaHigh, 0.0);
}
} // namespace kxplanrun

KxPlanRun::KxPlanRun(KxCoorBase& project, KxDrawDoc& doc, std::vector<PlanPointType>& pointTypes,
                     std::vector<PlanLineType>& lineTypes, KxFeedback& feedback)
    : m_project(project), m_doc(doc), m_pointTypes(pointTypes), m_lineTypes(lineTypes), m_feedback(feedback)
{}

bool KxPlanRun::ComputeShares(const std::array<int, KindCount>& checks, Shares* shares)
{
    double sum = 0.0;
    for (int kind = 0; kind < KindCount; ++kind)
        sum += checks[kind] ? kWeights[kind] : 0.0;
    // The smallest weight is 1, so a sum this low means that no kind is ticked. Leaving here also
    // avoids a division by zero below.
    if (sum < 0.01) return false;
    double start = 0.0;
    for (int kind = 0; kind < KindCount; ++kind) {
        // With height steps (8) and vectors (2) ticked the shares are 80 and 20 percent, and the
        // vectors start at 80. An unticked kind gets 0 and does not move the start of the next.
        shares->share[kind] = checks[kind] ? kWeights[kind] * 100.0 / sum : 0.0;
        shares->start[kind] = start;
        start += shares->share[kind];
    }
    return true;
}

KxRect KxPlanRun::UnitedExtent(const KxDrawSheet& sheet, const double params[8], const KxPlanGeometry& geometry)
{
    // Centimetres on paper per metre: at scale 0.001 this is 0.1, so an area 200 m wide takes 20
    // cm.
    const double f = 100.0 * geometry.scale;
    KxRect united(0.0, 0.0, params[6], params[7]);
    double u = 0.0;
    double v = 0.0;
    // The origin alone is mapped; the far corner follows along the sheet's own axes. An origin at
    // u = -5 beside paper 30 cm wide gives a union at least 35 cm wide.
    sheet.UtmToPlan(geometry.x0, geometry.y0, &u, &v);
    united.AddPoint(u, v, 0);
    united.AddPoint(u + f * geometry.width, v + f * geometry.height, 0);
    return united;
}

KxPlanRun::Result KxPlanRun::Run(const Request& request)
{
    m_geometry = request.geometry;
    m_sheetIndex = request.sheetIndex;
    // An index that names no existing sheet is treated like -1, and a new sheet is made.
    m_extending = request.sheetIndex >= 0 && m_doc.GetSheet(request.sheetIndex) ? 1 : 0;
    m_sheet = nullptr;
    m_goOn = 0;
    // CheckScale tells the user about a scale below 1 : 30000; one that is not positive is never drawn, whatever
    // the answer.
    if (!KxDrawBase::CheckScale(m_geometry.scale, 0, m_feedback) || !(m_geometry.scale > 0.0) ||
        !std::isfinite(m_geometry.scale) || !CheckExtent())
        return NotStarted;
    Shares shares;
    if (!ComputeShares(request.checks, &shares)) {
        m_feedback.Ask(QString::fromLatin1(kxplantexts::kModule), 0, kxplanrun::kNothingDonePicture, 0,
                       kxplanrun::kNothingDone);
        return NotStarted;
    }
    // Comes after the other checks because it clears the undo history and moves elements; a
    // refusal after it would leave the old sheet changed.
    if (m_extending && !ExtendSheet()) return NotStarted;

    std::unique_ptr<KxDensityMap> density;
    // Must be taken after ExtendSheet, which may replace the origin and size.
    const KxRect planRect = m_geometry.PlanRect();
    if (request.settings.overwriteProtection) {
        density = std::make_unique<KxDensityMap>();
        // If the map cannot be set up, the run goes on without it, and labels are not tested for
        // overlap.
        if (!density->Init(planRect, request.settings.Overlap())) density.reset();
    }
    m_goOn = m_feedback.Progress(0.0) ? 1 : 0;
    if (m_goOn) StartSheet(request);
    // A stop before the sheet exists skips the drawing. Once there is a sheet this block runs even
    // with m_goOn at 0: the builders are then passed over, but the sheet is still closed and
    // filed.
    if (m_sheet) {
        KxPlanBuild build{m_project,           *m_sheet,     m_geometry,  planRect,
                          request.settings,    m_pointTypes, m_lineTypes, request.attributeNames,
                          request.projectPath, m_feedback};
        RunBuilders(request, shares, build, density.get());
        FinishSheet();
    }
    m_feedback.EndProgress();
    return Finished;
}

int KxPlanRun::CheckExtent()
{
    KxRect project;
    m_project.GetMinMaxBox(&project, 0, 0, 0);
    if (project.IsOverlappedBy(m_geometry.PlanArea())) return 1;
    m_feedback.Ask(QString::fromLatin1(kxplantexts::kModule), 0, kxplantexts::kOutsidePicture, 0,
                   kxplantexts::kOutsideProject);
    return 0;
}

int KxPlanRun::ExtendSheet()
{
    using namespace kxplanrun;
    double p[8];
    m_doc.GetSheetTransParams(p, m_sheetIndex);
    KxDrawSheet* sheet = m_doc.GetSheet(m_sheetIndex);
    const double f = 100.0 * m_geometry.scale;
    const KxRect united = UnitedExtent(*sheet, p, m_geometry);
    double east = 0.0;
    double north = 0.0;
    // The lower left corner of the union, taken back to world coordinates, becomes the plan's new
    // origin.
    sheet->PlanToUtm(united.left, united.bottom, &east, &north);
    if (std::fabs(p[0] - east) < kUnchanged && std::fabs(p[1] - north) < kUnchanged &&
        std::fabs(p[6] - united.Width()) < kUnchanged && std::fabs(p[7] - united.Height()) < kUnchanged) {
        KxRect project;
        m_project.GetMinMaxBox(&project, 0, 0, 0);
        const KxRect area = m_geometry.PlanArea();
        const double diagonal = project.Diagonale();
        const double across = Outside(project.left, project.right, area.left, area.right);
        const double upDown = Outside(project.bottom, project.top, area.bottom, area.top);
        // For a project with a diagonal of 1000 m the question comes beyond 20 m across or 10 m up
        // and down. Any answer but 1 returns before the sheet has been altered.
        if ((across > kAcross * diagonal || upDown > kUpDown * diagonal) &&
            m_feedback.Ask(QString::fromLatin1(kxplantexts::kModule), 0, kxplantexts::kExtentPicture, 0,
                           kxplantexts::kExtentUnchanged) != 1)
            return 0;
    }
    // The run records no undo and moves the old elements: the user may keep the history by stopping here.
    if (!sheet->ClearUndo(1, m_feedback)) return 0;
    // Besides the new origin and size, the elements need the new corner in the old plan
    // coordinates: a union that begins at left = -5 passes -5 here.
    double shift[6] = {east, north, united.Width(), united.Height(), united.left, united.bottom};
    sheet->TransElements(shift);
    m_geometry.x0 = east;
    m_geometry.y0 = north;
    // Dividing by f turns paper centimetres back into metres: 35 cm at 0.1 cm per metre are 350 m.
    m_geometry.width = united.Width() / f;
    m_geometry.height = united.Height() / f;
    return 1;
}

void KxPlanRun::StartSheet(const Request& request)
{
    const auto params = m_geometry.SheetParams();
    m_sheet = m_doc.StartSheet(params.data(), 1, kSheetSitePlan, request.name, m_extending ? m_sheetIndex : -1);
    // With m_sheet null, Run skips both the builders and FinishSheet.
    if (!m_sheet) {
        m_goOn = 0;
        return;
    }
    m_goOn = m_feedback.Progress(0.0) ? 1 : 0;
    const KxDatum* datum = m_project.GetDatum();
    if (datum && datum->IsValid(1)) {
        QString geoid;
        const QString definition = datum->GetDefinition(geoid);
        m_sheet->SetDatum(definition, geoid, 0);
    }
}

void KxPlanRun::RunBuilders(const Request& request, const Shares& shares, KxPlanBuild& build, KxDensityMap* density)
{
    KxDtm* dtm = ValidDtm();
    RunTerrainSurface(request, shares, build, dtm);
    // The order of the calls also settles which labels win: kinds that share the density map claim
    // their places one after another, so measurements ask before alignments, and those before
    // points.
    if (request.checks[Measurements] && m_goOn)
        m_goOn = KxPlanObjectsBuilder(build, request.objects)
                     .DrawObservations(shares.start[Measurements], shares.share[Measurements], density);
    if (request.checks[Vectors] && m_goOn)
        m_goOn = KxPlanVectorsBuilder(build, request.vectors, request.vectorLength)
                     .Draw(shares.start[Vectors], shares.share[Vectors]);
    RunTerrainLines(request, shares, build, dtm);
    if (request.checks[Lines] && m_goOn)
        m_goOn = KxPlanLinesBuilder(build, request.lines).Draw(shares.start[Lines], shares.share[Lines]);
    if (request.checks[Axes] && m_goOn)
        m_goOn = KxPlanAxesBuilder(build).Draw(shares.start[Axes], shares.share[Axes], density);
    if (request.checks[Profiles] && m_goOn)
        m_goOn = KxPlanProfilesBuilder(build, request.profiles, request.profileLineType)
                     .Draw(shares.start[Profiles], shares.share[Profiles], density);
    if (request.checks[Pavements] && m_goOn)
        m_goOn = KxPlanSurfacesBuilder(build, request.surfaces)
                     .Draw(shares.start[Pavements], shares.share[Pavements], density);
    if (request.checks[Points] && m_goOn)
        m_goOn = KxPlanPointsBuilder(build, request.points).Draw(shares.start[Points], shares.share[Points], density);
    if (request.checks[Cotes] && m_goOn)
        m_goOn = KxPlanCotesBuilder(build, request.cotes).Draw(shares.start[Cotes], shares.share[Cotes], density);
    // The 3D objects are the last kind; their answer does not change the run.
    if (request.checks[Objects3D] && m_goOn)
        KxPlanObjectsBuilder(build, request.objects)
            .DrawObjects(shares.start[Objects3D], shares.share[Objects3D], density);
}

KxDtm* KxPlanRun::ValidDtm() const
{
    KxDtm* dtm = m_project.GetDtm(0);
    return dtm && dtm->IsValid() ? dtm : nullptr;
}

void KxPlanRun::RunTerrainSurface(const Request& request, const Shares& shares, KxPlanBuild& build, KxDtm* dtm)
{
    // Leaves before the ridge lines are touched when none of the three surface kinds is ticked.
    if (!dtm || !(request.checks[HeightSteps] || request.checks[Shading] || request.checks[Contours])) return;
    if (request.form[6] > 0.5) dtm->ExtendRidgeLines();
    KxPlanStepsBuilder surface(build, *dtm);
    if (request.checks[HeightSteps] && m_goOn)
        m_goOn = surface.DrawSteps(request.steps, shares.start[HeightSteps], shares.share[HeightSteps]);
    if (request.checks[Shading] && m_goOn)
        m_goOn = surface.DrawShading(request.shading, shares.start[Shading], shares.share[Shading]);
    if (request.checks[Contours] && m_goOn) {
        const std::vector<double> heights = dtm->GetContourHeights(m_project.GetSizeOfItem(kxplanrun::kContoursItem));
        // A model without contour heights is not a failure: m_goOn keeps its value and the run
        // continues.
        if (!heights.empty())
            m_goOn = KxPlanContoursBuilder(build, *dtm, request.contours)
                         .Draw(heights, dtm->GetContourCategories(), shares.start[Contours], shares.share[Contours]);
    }
    // Reached even when a builder has cleared m_goOn. An early return added above, after the
    // extension, would leave the project's own model with extended ridge lines.
    dtm->ResetRidgeLines();
}

void KxPlanRun::RunTerrainLines(const Request& request, const Shares& shares, KxPlanBuild& build, KxDtm* dtm)
{
    if (!dtm || !request.checks[DtmLines] || !m_goOn) return;
    m_goOn = KxPlanDtmLinesBuilder(build, *dtm, request.dtmLines).Draw(shares.start[DtmLines], shares.share[DtmLines]);
}

void KxPlanRun::FinishSheet()
{
    m_sheet->Close();
    m_sheet->SetInvisibleColor();
    m_sheet->RemoveRedundant(0, nullptr);
    // Counted after the redundant elements are gone and before EndSheet, because m_sheet is given
    // up right after it.
    const bool empty = m_sheet->GetElementCount(nullptr, 1) < 1;
    m_doc.EndSheet();
    m_sheet = nullptr;
    // Counting the sheets files a new sheet that is still pending (EndSheet keeps an empty one pending).
    if (!m_extending) m_sheetIndex = m_doc.GetSheetCount(-1) - 1;
    if (empty) {
        // This holds for an extended sheet as well: if no elements are left on it, it is deleted.
        // The index of -1 then tells the caller that there is no sheet to show.
        m_doc.DeleteSheet(m_sheetIndex);
        m_sheetIndex = -1;
        return;
    }
    m_doc.SetSheetSelection(0, 0, 1);
    m_doc.SetSheetIndex(m_sheetIndex, 1, nullptr, 1);
}
