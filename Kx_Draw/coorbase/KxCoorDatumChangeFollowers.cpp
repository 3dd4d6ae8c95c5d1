// KxCoorDatumChange: the alignments, profiles, 3D objects and back scenes that follow a plane transformation of all
// points or the user's change of the project's reference system.

#include "coorbase/KxCoorDatumChange.h"

#include "api/KxAxes.h"
#include "api/KxDatum.h"
#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "api/KxObjects3D.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "coorbase/KxCoorSubModels.h"
#include "coorbase/KxCoorUndo.h"
#include "sheet/KxDrawSheet.h"
#include "transform/KxTransformation.h"

namespace kxcoorfollowers
{
/// The legs (m) of the local transformation's triangle: short enough that the grids' distortion over it stays far
/// below a millimetre, long enough that the rounding of the conversion does not show in its scale.
constexpr double kLocalLeg = 100.0;
/// The height shift of the dialog comes in micrometres.
constexpr double kMicrometre = 1e-6;
} // namespace kxcoorfollowers

// The outputs count only with a true result. A cancel at the 3D object question leaves *objects
// negative and *axes as already answered, so a caller must drop both on false.
bool KxCoorDatumChange::AskTransformFollowers(const KxTransformation& transformation, int* axes, int* objects,
                                              KxFeedback& feedback)
{
    *axes = 0;
    *objects = 0;
    KxAxes* alignments = m_parts.subModels.FacadeAs<KxAxes>(KxCoorFacadeKind::Axes);
    KxObjects3D* solids = m_parts.subModels.FacadeAs<KxObjects3D>(KxCoorFacadeKind::Objects3D);
    const bool hasAxes = alignments && alignments->GetCount() > 0;
    const bool hasObjects = solids && solids->GetCount() > 0;
    // A shift within the project's own size keeps them where they belong.
    if ((!hasAxes && !hasObjects) || !m_calls.isFarShift(transformation)) return true;
    if (hasAxes) {
        // A negative answer is the cancel, 1 lets the alignments follow, and anything else leaves
        // them where they are.
        const int answer = alignments->AskTransformation(&transformation, feedback);
        if (answer < 0) return false;
        *axes = answer == 1 ? 1 : 0;
    }
    if (hasObjects) {
        *objects = solids->AskTransformation(&transformation, feedback);
        if (*objects < 0) return false;
    }
    return true;
}

bool KxCoorDatumChange::TransformFollowers(const KxTransformation& transformation, int axes, int objects)
{
    if (KxAxes* alignments = axes ? m_parts.subModels.FacadeAs<KxAxes>(KxCoorFacadeKind::Axes) : nullptr) {
        // The loop ends at the first alignment that cannot be transformed. Those before it are
        // already changed by then, and the 3D objects are not reached.
        for (std::int64_t i = 0; i < alignments->GetCount(); ++i)
            if (!alignments->TransformAxis(i, transformation, 1)) return false;
    }
    KxObjects3D* solids = objects > 0 ? m_parts.subModels.FacadeAs<KxObjects3D>(KxCoorFacadeKind::Objects3D) : nullptr;
    // The index -1 takes all 3D objects in one call, since one map holds for the whole project
    // here. CarryFollowersToDatum passes single indices instead, because there the map differs
    // from place to place.
    return !solids || solids->Transform(-1, transformation, objects, 0.0, 1);
}

bool KxCoorDatumChange::LocalDatumTransformation(const KxDatum& source, const KxDatum& target, const double position[2],
                                                 KxTransformation& transformation)
{
    // The images of the position and of one step east and one north give the affine map that the change of system
    // is near the position.
    const double level = source.GetSiteLevel();
    // ConvertDatumPosition overwrites its argument, so each of the three points has its own array.
    // All lie at the same height, so the differences below come from the step in plan alone.
    double origin[3] = {position[0], position[1], level};
    double east[3] = {position[0] + kxcoorfollowers::kLocalLeg, position[1], level};
    double north[3] = {position[0], position[1] + kxcoorfollowers::kLocalLeg, level};
    if (!ConvertDatumPosition(source, target, origin) || !ConvertDatumPosition(source, target, east) ||
        !ConvertDatumPosition(source, target, north))
        return false;
    // The image of the step east gives the first column of the matrix, that of the step north the
    // second. If 100 m east becomes 99.96 m east and 0.5 m north, a11 is 0.9996 and a21 is 0.005.
    const double a11 = (east[0] - origin[0]) / kxcoorfollowers::kLocalLeg;
    const double a21 = (east[1] - origin[1]) / kxcoorfollowers::kLocalLeg;
    const double a12 = (north[0] - origin[0]) / kxcoorfollowers::kLocalLeg;
    const double a22 = (north[1] - origin[1]) / kxcoorfollowers::kLocalLeg;
    // The translation is chosen so that the position itself lands exactly on its converted image.
    // With a unit matrix, position (1000, 2000) and image (1500, 2300) it is (500, 300). The
    // converted height is not used here, as DatumLevelShift supplies the height change separately.
    const double params[8] = {origin[0] - a11 * position[0] - a12 * position[1],
                              origin[1] - a21 * position[0] - a22 * position[1],
                              0.0,
                              a11,
                              a12,
                              a21,
                              a22,
                              1.0};
    transformation.SetParams(params, 8);
    return true;
}

double KxCoorDatumChange::DatumLevelShift(const KxDatum& source, const KxDatum& target, const double position[2],
                                          int heightMode, double heightShift)
{
    if (heightMode == kDatumHeightsKept) return 0.0;
    if (heightMode == kDatumFixedShift) return heightShift;
    const double level = source.GetSiteLevel();
    double image[3] = {position[0], position[1], level};
    // A site level of 400 m that converts to 447.3 m gives a shift of 47.3 m. A position that
    // cannot be converted gives 0, which the callers cannot tell from heights that stay.
    return ConvertDatumPosition(source, target, image) ? image[2] - level : 0.0;
}

KxCoorDatumChange::DatumFollowers KxCoorDatumChange::AskDatumFollowers(int heightMode, KxFeedback& feedback)
{
    DatumFollowers followers;
    // Preset so that each early return below reports a cancel. Only the end of the method, with
    // all questions answered, clears it.
    followers.cancelled = true;
    KxAxes* alignments = m_parts.subModels.FacadeAs<KxAxes>(KxCoorFacadeKind::Axes);
    if (alignments && alignments->GetCount() > 0) {
        // No transformation is passed because there is no single one: each alignment later gets
        // the local map at its own start.
        const int answer = alignments->AskTransformation(nullptr, feedback);
        if (answer < 0) return followers;
        followers.axes = answer == 1;
    }
    // Asked even without alignments or when they are to stay, since the answer also decides
    // whether CarryFollowersToDatum shifts the profiles.
    if (alignments && heightMode != kDatumHeightsKept) {
        const int answer = alignments->AskLevelShift(heightMode, feedback);
        if (answer < 0) return followers;
        followers.axisLevels = answer == 1;
    }
    KxObjects3D* solids = m_parts.subModels.FacadeAs<KxObjects3D>(KxCoorFacadeKind::Objects3D);
    if (solids && solids->GetCount() > 0) {
        const int mode = solids->AskTransformation(nullptr, feedback);
        if (mode < 0) return followers;
        followers.objects = mode == 1 || mode == 2 ? mode : 0;
    }
    // A mode other than 0 implies that solids is set, so the pointer needs no further test here.
    if (followers.objects && heightMode != kDatumHeightsKept) {
        const int answer = solids->AskLevelShift(heightMode, feedback);
        if (answer < 0) return followers;
        followers.objectLevels = answer == 1;
    }
    if (!m_state.backScenes.empty()) {
        const int answer = m_calls.askBackScenesQuestion(feedback);
        if (answer < 0) return followers;
        followers.scenes = answer == 1;
    }
    followers.cancelled = false;
    return followers;
}

bool KxCoorDatumChange::CarryFollowersToDatum(const KxDatum& source, const KxDatum& target,
                                              const DatumFollowers& followers, int heightMode, double heightShift,
                                              KxCoorUndo* memory, KxFeedback& feedback)
{
    double position[3] = {};
    KxProfiles* profiles =
        followers.axisLevels ? m_parts.subModels.FacadeAs<KxProfiles>(KxCoorFacadeKind::Profiles) : nullptr;
    // The profiles are handled before any alignment is moved, so their positions are read while
    // everything is still in the source system. A profile without a position is left as it is.
    for (std::int64_t i = 0; profiles && i < profiles->GetCount(); ++i) {
        if (profiles->GetPosition(i, position) != 1) continue;
        const double shift = DatumLevelShift(source, target, position, heightMode, heightShift);
        if (shift != 0.0) profiles->ShiftProfileLevel(i, shift, 1);
    }
    KxTransformation local;
    KxAxes* alignments = followers.axes ? m_parts.subModels.FacadeAs<KxAxes>(KxCoorFacadeKind::Axes) : nullptr;
    for (std::int64_t i = 0; alignments && i < alignments->GetCount(); ++i) {
        // The order of the three calls matters: the start position must be read in source
        // coordinates before TransformAxis moves the alignment.
        if (!alignments->GetStartPosition(i, position) ||
            !LocalDatumTransformation(source, target, position, local) || !alignments->TransformAxis(i, local, 1))
            return false;
        // The array still holds the old start position, which is what the conversion from the
        // source system needs, although the alignment itself has moved by now.
        const double shift = DatumLevelShift(source, target, position, heightMode, heightShift);
        if (followers.axisLevels && alignments->HasGradient(i) && shift != 0.0) alignments->ShiftLevel(i, shift, 1);
    }
    KxObjects3D* solids =
        followers.objects ? m_parts.subModels.FacadeAs<KxObjects3D>(KxCoorFacadeKind::Objects3D) : nullptr;
    for (std::int64_t i = 0; solids && i < solids->GetCount(); ++i) {
        if (!solids->GetGripPoint(i, position) || !LocalDatumTransformation(source, target, position, local))
            return false;
        // For 3D objects the height shift goes into the same call as the plan map, whereas
        // alignments take it in a second step.
        const double shift =
            followers.objectLevels ? DatumLevelShift(source, target, position, heightMode, heightShift) : 0.0;
        if (!solids->Transform(i, local, followers.objects, shift, 1)) return false;
    }
    KxGeo* geo = followers.scenes ? m_parts.subModels.FacadeAs<KxGeo>(KxCoorFacadeKind::Geo, 1) : nullptr;
    // Without back scenes to carry, the method ends here, so neither the modified mark nor the
    // undo record below is set.
    if (!geo) return true;
    for (const auto& sheet : m_state.backScenes) {
        KxRect box;
        if (!sheet->GetMinMaxBox(&box, 0, false)) continue;
        // A back scene gets one map for its whole area, taken at the centre of its extent. One
        // without an extent, or with a centre outside either grid, stays unchanged and does not
        // make the method fail.
        const double centre[2] = {(box.left + box.right) / 2.0, (box.bottom + box.top) / 2.0};
        if (LocalDatumTransformation(source, target, centre, local))
            m_calls.transformBackScene(*sheet, local, *geo, feedback);
    }
    m_state.backSceneModified = 1;
    if (memory) memory->SaveRecord(0, 0, 0, nullptr, kCoorUndoBackScenes);
    return true;
}

int KxCoorDatumChange::TransDatum(int zone, int undo, KxFeedback& feedback)
{
    // Asking for the point store first also creates it when there is none, so the steps below can
    // rely on it.
    KxGeo* geo = m_calls.pointArray() ? m_parts.subModels.FacadeAs<KxGeo>(KxCoorFacadeKind::Geo, 1) : nullptr;
    if (!geo) return 0;
    int heightMode = kDatumHeightsKept;
    int micrometres = 0;
    int report = 0;
    std::unique_ptr<KxDatum> target = geo->TransDatum(*m_project, zone, &heightMode, &micrometres, &report, feedback);
    // A plain pointer into the project's state, valid only until ChangeDatum replaces the system.
    // It must not be used after that call.
    KxDatum* source = GetDatum(0);
    if (!target || !source) return 0;
    // An amount of 1250000 becomes 1.25 m.
    const double heightShift = micrometres * kxcoorfollowers::kMicrometre;
    // Results of the network were computed in the old system.
    if (KxNet* net = m_parts.subModels.FacadeAs<KxNet>(KxCoorFacadeKind::Net); net && net->IsValid()) {
        if (!net->DeleteContents(1, feedback)) return 0;
        net->Invalidate();
    }
    // All questions about the followers come before the undo group is opened, so a cancel leaves
    // no empty group behind.
    const DatumFollowers followers = AskDatumFollowers(heightMode, feedback);
    if (followers.cancelled) return 0;
    // Without undo this stays null, and CarryFollowersToDatum and the group calls here skip their
    // recording.
    KxCoorUndo* memory = undo ? m_parts.undo.GetUndo() : nullptr;
    if (memory && !memory->StartGroup(0, 0)) return 0;
    // The source stays the project's system until the points have changed, so all parts are carried from it.
    const bool changed = CarryFollowersToDatum(*source, *target, followers, heightMode, heightShift, memory, feedback) &&
                         ChangeDatum(target, heightMode, heightShift, memory, report);
    // Closed after a failure as well, so that later changes do not end up in this group.
    if (memory) memory->CloseGroup();
    if (!changed) {
        // Nothing of the points moved: the user learns which points the target cannot take (a zone overflow).
        OfferUnconvertedPoints(*target, feedback);
        return 0;
    }
    // Runs only after a successful change, when the project already has the new system.
    m_calls.careOfBigShift(feedback);
    return 1;
}
