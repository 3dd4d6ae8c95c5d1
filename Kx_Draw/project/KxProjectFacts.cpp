// KxProjectFacts: the facts of a project for the enabling rules of its commands.

#include "project/KxProjectFacts.h"

#include "api/KxAxes.h"
#include "api/KxDtm.h"
#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "api/KxObjects3D.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "api/KxDatum.h"

namespace
{
/// Active-item kinds of the project (KxCoorBase::GetActiveItem).
constexpr unsigned kFactsDtmLineItem = 2;
constexpr unsigned kFactsAxisItem = 3;
constexpr unsigned kFactsProfileItem = 4;
constexpr unsigned kFactsObject3DItem = 5;
/// Point validity bit of a point that belongs to the terrain model.
constexpr std::uint32_t kFactsInDtm = 0x80;

// GetPointCount fills three disjoint counters, and the facts are sums over them: slot 0 is
// position only, slot 1 height only, slot 2 both. With {4, 3, 5} there are 9 points with a
// position, 8 with a height and 5 with both.
void FactsOfPoints(KxCoorBase& project, KxProjectFacts& facts)
{
    std::int64_t counts[3] = {0, 0, 0};
    facts.points = project.GetPointCount(counts);
    facts.positionPoints = counts[0] + counts[2];
    facts.heightPoints = counts[1] + counts[2];
    facts.points3D = counts[2];
    facts.heightOnlyPoints = counts[1];
    facts.multiNames = project.GetMultiPointCount();
    facts.empty = project.IsEmpty() != 0;
    facts.selPoints = project.GetSelPointCount();
    const std::int64_t active = project.GetActivePoint();
    // Index 0 is a valid active point; only a negative index means none.
    facts.activePoint = active >= 0;
    facts.activePointIndex = active;
    // The validity bits are read only for a real index. Without an active point the flag keeps its
    // default, false.
    if (facts.activePoint) facts.activePointInDtm = (project.GetPointValidity(active) & kFactsInDtm) != 0;
}

// Each flag answers "is there some line that...", so it is ORed over the loop and never falls back
// to false. A project with one straight and one curved line sets both lineWithArcs and
// lineWithoutArcs.
void FactsOfLines(KxCoorBase& project, KxProjectFacts& facts)
{
    facts.lines = project.GetLineCount(0);
    facts.selLines = project.GetSelLineCount();
    for (std::int64_t i = 0; i < facts.lines; ++i) {
        const KxCoorLine* line = project.GetLine(i);
        // A null line adds nothing to the flags but stays included in facts.lines, which is the
        // plain count.
        if (!line) continue;
        facts.lineOverTwoVertices = facts.lineOverTwoVertices || line->GetVertexCount() > 2;
        facts.lineWithArcs = facts.lineWithArcs || line->GetArcCount() > 0;
        facts.lineWithoutArcs = facts.lineWithoutArcs || line->GetArcCount() == 0;
        facts.lineInterpolable = facts.lineInterpolable || line->CanInterpolate();
    }
    const KxCoorLine* active = project.GetActiveLine();
    facts.activeLine = active != nullptr;
    facts.activeLineFull2D = active && active->IsFull2D();
}

// At most one kind matches, so at most one of the four results is set. The axis and object indices
// are written only on a match; the caller has to preset both to -1.
void FactsOfActiveItem(KxCoorBase& project, KxProjectFacts& facts, std::int64_t* activeAxis, std::int64_t* activeObject)
{
    unsigned kind = 0;
    const std::int64_t index = project.GetActiveItem(&kind);
    if (index < 0) return;
    // Stored in the facts directly because FactsOfDtm reads it from there later.
    if (kind == kFactsDtmLineItem) facts.activeDtmLine = index;
    if (kind == kFactsAxisItem) *activeAxis = index;
    if (kind == kFactsProfileItem) facts.activeProfile = true;
    if (kind == kFactsObject3DItem) *activeObject = index;
}

void FactsOfAxes(KxCoorBase& project, KxProjectFacts& facts, std::int64_t activeAxis)
{
    const KxAxes* axes = project.GetAxes(0);
    if (!axes) return;
    facts.axes = axes->GetCount();
    facts.activeAxis = activeAxis >= 0;
    // An active axis wins; otherwise a single axis counts as current. Active index 2 gives 2, no
    // active axis among one gives 0, and no active axis among three gives -1.
    const std::int64_t current = activeAxis >= 0 ? activeAxis : (facts.axes == 1 ? 0 : -1);
    facts.currentAxis = current >= 0;
    // The test for current >= 0 must come first: HasGradient(-1) is the question about any axis,
    // used on the next line, and would give a wrong answer for "no current axis".
    facts.currentAxisGradient = current >= 0 && axes->HasGradient(current);
    facts.anyAxisGradient = axes->HasGradient(-1) != 0;
}

void FactsOfProfiles(KxCoorBase& project, KxProjectFacts& facts)
{
    const KxProfiles* profiles = project.GetProfiles(0);
    if (!profiles) return;
    facts.profiles = profiles->GetCount();
    facts.crossAxes = profiles->GetProfAxisCount(1);
    facts.longAxes = profiles->GetProfAxisCount(0);
    facts.profileOverview = profiles->CanOverview(0) != 0;
    facts.surfaces = profiles->GetSurfaceCount();
}

void FactsOfObjects3D(KxCoorBase& project, KxProjectFacts& facts, std::int64_t activeObject)
{
    const KxObjects3D* objects = project.GetObjects3D(0);
    if (!objects) return;
    facts.objects3D = objects->GetCount();
    facts.spatialLines = objects->GetTypeCount(1);
    facts.planes = objects->GetTypeCount(2);
    facts.activeObject3D = activeObject;
    // The type is asked only for a real index; otherwise it stays 0, which stands for none.
    if (activeObject >= 0) facts.activeObject3DType = objects->GetType(activeObject);
}

void FactsOfDtm(KxCoorBase& project, KxProjectFacts& facts)
{
    const KxDtm* dtm = project.GetDtm(0);
    if (!dtm) return;
    facts.dtmExists = true;
    facts.validDtm = dtm->IsValid() != 0;
    facts.dtmBorder = dtm->HasBorder() != 0;
    facts.dtmHoles = dtm->HasHoles() != 0;
    facts.dtmRidges = dtm->HasRidges() != 0;
    facts.dtmPoints = dtm->GetPointCount();
    // The three line questions need an index, so FactsOfActiveItem has to run before this
    // function.
    if (facts.activeDtmLine < 0) return;
    facts.activeDtmBorder = dtm->IsBorderLine(facts.activeDtmLine) != 0;
    facts.activeDtmHole = dtm->IsHoleLine(facts.activeDtmLine) != 0;
    facts.activeDtmRidge = dtm->IsRidgeLine(facts.activeDtmLine) != 0;
}

// Observations and network are looked up independently: a project without the first can still
// report the second.
void FactsOfObservations(KxCoorBase& project, KxProjectFacts& facts)
{
    if (const KxGeo* geo = project.GetGeo(0)) {
        facts.geoExists = true;
        facts.polarData = geo->HasData(2) != 0;
        facts.gnssData = geo->HasData(3) != 0;
        facts.heightDiffData = geo->HasData(4) != 0;
        facts.geoDistances = geo->HasObsType(3) != 0;
    }
    const KxNet* net = project.GetNet(0);
    if (!net) return;
    facts.netExists = true;
    facts.validNet = net->IsValid() != 0;
    facts.netReal = net->HasObsReal() != 0;
    facts.netDistances = net->HasObsType(3) != 0;
    facts.netGnss = net->HasObsType(9) != 0;
    // Either of two observation types makes the network count as having height differences.
    facts.netHeightDiffs = net->HasObsType(6) || net->HasObsType(7);
    const std::int64_t active = project.GetActivePoint();
    facts.activePointInNet = active >= 0 && net->ContainsPoint(active);
}
} // namespace

KxProjectFacts KxProjectFacts::Of(KxCoorBase* project)
{
    KxProjectFacts facts;
    // This does not depend on a project, so it is set before the null return and is valid without
    // one.
    facts.visAllInstalled = KxDtm::IsVisAllInstalled();
    if (!project) return facts;
    FactsOfPoints(*project, facts);
    FactsOfLines(*project, facts);
    // The -1 presets mean "none" and survive when another kind of item, or no item, is active.
    std::int64_t activeAxis = -1;
    std::int64_t activeObject = -1;
    FactsOfActiveItem(*project, facts, &activeAxis, &activeObject);
    FactsOfAxes(*project, facts, activeAxis);
    FactsOfProfiles(*project, facts);
    FactsOfObjects3D(*project, facts, activeObject);
    FactsOfDtm(*project, facts);
    FactsOfObservations(*project, facts);
    const KxDatum* datum = project->GetDatumPtr();
    facts.validDatum = datum && datum->IsValid(1);
    facts.showLL = project->GetShowLL() != 0;
    facts.canUndo = project->CanUndo() != 0;
    facts.canRedo = project->CanRedo() != 0;
    facts.fixedOverview = project->IsFixedOverview() != 0;
    facts.locked = project->IsLocked() != 0;
    return facts;
}
