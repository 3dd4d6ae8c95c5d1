// KxDtmProfileSet: the edits of whole profile lines - removing horizons, Elling lines and points, replacing a
// point or a horizon, giving a horizon or an Elling position another object type, adding a horizon point - and the
// count of the horizon numbers and Elling positions in use. Every edit changes a copy of a plan profile and hands
// it to ReplaceProfile, so that it is undone when the caller records undo.

#include "profile_plans/KxDtmProfileSet.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "api/KxProjectOf.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "geometry/KxPoint.h"
#include "objects/KxObjectTypes.h"
#include "profile_plans/KxHorizonUsage.h"
#include "utilities/KxArrays.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kxdtmprofilesetlines
{
/// A point added to a line is one with an existing point within this (m).
constexpr double kSamePoint = 5e-5;
/// The flags of a complete point.
constexpr unsigned kComplete = 7;

/// The index of the plan profile whose project is the project; -1 when none.
std::int64_t IndexOfProject(const KxDtmProfileSet& plan, const KxProject* project)
{
    // The first profile with this project wins, and the comparison is by pointer. AddProfileLine
    // and AddBoundary take a result of -1 as the sign to build a new profile.
    for (std::int64_t i = 0; i < plan.GetProfileCount(); ++i) {
        if (plan.GetProfile(i)->GetBase() == project) return i;
    }
    return -1;
}

/// The project's alignment collection and profile collection, made with create when missing (null when they cannot
/// exist).
KxAxes* AxesOf(KxProject* project, int create)
{
    if (!project) return nullptr;
    // With create 0 this is a pure lookup that leaves the project as it was. The dynamic_cast
    // turns both a missing facade and one of another class into null, so callers need only one
    // test.
    KxCoorFacade* part =
        create ? project->MakeFacade(KxCoorFacadeKind::Axes) : project->GetFacade(KxCoorFacadeKind::Axes);
    return dynamic_cast<KxAxes*>(part);
}

// Some callers use this only for its effect: ChangeObjType drops the result, and AddProfileLine
// and AddBoundary only test it, so that the collection exists before a profile is stored.
KxProfiles* ProfilesOf(KxProject* project, int create)
{
    if (!project) return nullptr;
    KxCoorFacade* part =
        create ? project->MakeFacade(KxCoorFacadeKind::Profiles) : project->GetFacade(KxCoorFacadeKind::Profiles);
    return dynamic_cast<KxProfiles*>(part);
}

/// The mask's messages as warnings of the plan.
void WriteMessages(KxReports* reports, const QStringList& messages)
{
    if (!reports) return;
    for (const QString& message : messages)
        reports->WriteError(2, KxDtmProfileSet::Module(), message);
}

/// The name right-aligned into the 16 characters of a point name.
QString NameField(const QString& name)
{
    // Trimming comes first so that padding already in the name isn't counted. A name that is too
    // long keeps its last characters, which also keeps the padding count below from going
    // negative. "12" becomes 14 blanks followed by "12".
    const QString trimmed = name.trimmed().right(KxProfile::kNameLength);
    return QString(KxProfile::kNameLength - trimmed.size(), u' ') + trimmed;
}

/// The horizon info of the number.
tag_OBJINFO HorizonInfo(int h)
{
    tag_OBJINFO info;
    KxObjectTypes::GetHorizonCode(h, &info, 1);
    return info;
}

} // namespace kxdtmprofilesetlines

// Returns 1 both after the edit and when there is nothing to remove (foreign profile, horizon not
// present); 0 means that the copy failed. The later edits use the same convention, so 1 doesn't
// prove that something changed.
int KxDtmProfileSet::RemoveHorizon(KxProfile* profile, int h, int recordUndo)
{
    const std::int64_t index = GetPlanProfileIndex(profile);
    if (index < 0) return 1;
    const KxProfile& plan = *m_profiles[static_cast<std::size_t>(index)];
    if (!plan.HasHorizon(h)) return 1;
    std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(plan, -1);
    if (!copy) return 0;
    copy->RemoveHorizon(h);
    // release() gives up ownership of the copy, so it must not be touched after this call.
    ReplaceProfile(index, copy.release(), -1, recordUndo);
    return 1;
}

int KxDtmProfileSet::RemoveProfileLine(KxProfile* profile, int h, int l, int recordUndo)
{
    return h < 0 ? RemoveEllingPos(profile, -h, l, recordUndo) : RemoveHorizon(profile, h, recordUndo);
}

// The indices refer to the profile before the edit and must be ascending and distinct, because the
// loop corrects them by their place in the array.
int KxDtmProfileSet::RemovePoint(KxProfile* profile, KxUIntArray& indices, int recordUndo)
{
    const std::int64_t index = GetPlanProfileIndex(profile);
    if (index < 0) return 1;
    std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(*m_profiles[static_cast<std::size_t>(index)], -1);
    if (!copy) return 0;
    for (std::int64_t i = 0; i < indices.GetSize(); ++i) {
        // Each earlier removal has moved the following points down by one, hence the - i. Indices
        // 2, 5, 6 are removed at 2, 4, 4. An index past the end is skipped.
        const std::int64_t at = static_cast<std::int64_t>(indices[i]) - i;
        if (at >= 0 && at < copy->GetPointCount()) copy->RemovePoint(at);
    }
    // A profile that has lost its last point isn't stored empty: null goes to ReplaceProfile in
    // its place, and the copy is freed by its unique_ptr.
    if (copy->GetPointCount() == 0) {
        ReplaceProfile(index, nullptr, -1, recordUndo);
        return 1;
    }
    ReplaceProfile(index, copy.release(), -1, recordUndo);
    return 1;
}

// Resolves the mask to point indices on the one line h, l and leaves the removal to RemovePoint. A
// mask that matches nothing makes no edit and records no undo, but its messages are still written.
int KxDtmProfileSet::RemovePoints(KxProfile* profile, int h, int l, const QString& mask, KxReports* reports,
                                  int recordUndo)
{
    const std::int64_t index = GetPlanProfileIndex(profile);
    if (index < 0) return 1;
    KxProfile& plan = *m_profiles[static_cast<std::size_t>(index)];
    if (!plan.HasProfileLine(h, l)) return 1;
    KxIntArray found;
    QStringList messages;
    plan.GetPointsFromMask(mask, h, l, found, &messages);
    std::vector<std::int64_t> sorted;
    for (std::int64_t i = 0; i < found.GetSize(); ++i)
        sorted.push_back(found[i]);
    // RemovePoint needs ascending indices. With 5 before 2 it would remove point 5 and then point
    // 1.
    std::sort(sorted.begin(), sorted.end());
    KxUIntArray indices;
    for (std::int64_t value : sorted)
        indices.Add(static_cast<std::uint64_t>(value));
    const int result = indices.GetSize() > 0 ? RemovePoint(&plan, indices, recordUndo) : 1;
    kxdtmprofilesetlines::WriteMessages(reports, messages);
    return result;
}

// Replaces a single point, the first one the mask finds. The new info also decides where the mask
// is searched: on the horizon or Elling line that the info itself belongs to.
int KxDtmProfileSet::ReplacePoint(KxProfile* profile, const QString& mask, double shift, double dz, const QString& name,
                                  tag_OBJINFO* info, KxReports* reports, int recordUndo)
{
    const std::int64_t index = GetPlanProfileIndex(profile);
    if (index < 0 || !info) return 1;
    KxProfile& plan = *m_profiles[static_cast<std::size_t>(index)];
    int h = KxObjectTypes::GetHorizon(*info);
    int l = -1;
    if (h < 0) h = -KxObjectTypes::GetEllingPos(*info, &l, nullptr);
    KxIntArray found;
    QStringList messages;
    plan.GetPointsFromMask(mask, h, l, found, &messages);
    kxdtmprofilesetlines::WriteMessages(reports, messages);
    if (found.GetSize() < 1 || found[0] < 0 || found[0] >= plan.GetPointCount()) return 1;
    std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(plan, -1);
    if (!copy) return 0;
    PTPROF record;
    copy->GetPoint(found[0], record, 0);
    // The old point must go before the new one is added: with a shift smaller than kSamePoint,
    // AddPoint would otherwise meet the old point and take both for one.
    copy->RemovePoint(found[0]);
    // In a cross section the horizontal axis of the plan is the offset; in the other types it is
    // the station. The same shift therefore changes a different coordinate.
    if (m_type == kTypeCrossSection)
        record.offset += shift;
    else
        record.station += shift;
    record.elevation += dz;
    record.name = kxdtmprofilesetlines::NameField(name);
    record.objInfo = *info;
    // A refused point ends the edit before ReplaceProfile, so the plan keeps its old point
    // although the copy has already lost it.
    if (copy->AddPoint(record, kxdtmprofilesetlines::kSamePoint) < 0) return 0;
    ReplaceProfile(index, copy.release(), -1, recordUndo);
    return 1;
}

// Rebuilds horizon h from count points. The project decides the receiving profile, and the
// source's own alignment is used only when no project is given. With a count of 0 the horizon is
// simply removed.
int KxDtmProfileSet::ReplaceHorizon(KxCoorBase* project, KxProfile* source, int h, const double* values,
                                    const QString* names, const int* sourceIndices, int count, int recordUndo)
{
    using namespace kxdtmprofilesetlines;
    KxAxes* axes = project ? AxesOf(KxProjectOf(project), 0) : source ? source->GetAxes() : nullptr;
    const std::int64_t index = GetProfileIndex(axes);
    std::unique_ptr<KxProfile> target;
    // An existing plan profile is copied so that its other lines survive. A new empty profile is
    // made only for an explicit project; a source that isn't in the plan ends with 0.
    if (index >= 0)
        target = KxProfile::CopyProfile(*m_profiles[static_cast<std::size_t>(index)], -1);
    else if (project && axes)
        target = std::make_unique<KxProfile>(axes, m_axisName, KxProfile::kCrossSection, m_station);
    if (!target) return 0;
    const tag_OBJINFO info = HorizonInfo(h);
    std::vector<PTPROF> records;
    for (int i = 0; i < count; ++i) {
        PTPROF record;
        // values holds pairs of offset and elevation, so it needs 2 * count entries: point 2 reads
        // values[4] and values[5].
        record.offset = values[2 * i];
        record.elevation = values[2 * i + 1];
        record.objInfo = info;
        const int from = sourceIndices ? sourceIndices[i] : -1;
        // A valid source index marks a point that existed before: it keeps its station and flags,
        // and its name too unless names are given. A negative or too large index, or a missing
        // source, makes it a new point with a generated name and the station of the target.
        if (from >= 0 && source && from < source->GetPointCount()) {
            const PTPROF& old = source->GetPoint(from);
            record.name = NameField(names ? names[i] : old.name);
            record.station = old.station;
            record.flags = old.flags;
        } else {
            target->SetPointName(i + 1, record.name, m_station);
            record.station = target->GetStation();
            record.flags = kComplete;
        }
        records.push_back(record);
    }
    // The old horizon is cleared before the first AddPoint. Done afterwards, it would take the new
    // points with it; left out, new points would join old ones within kSamePoint.
    target->RemoveHorizon(h);
    for (PTPROF& record : records)
        target->AddPoint(record, kSamePoint);
    ReplaceProfile(index, target.release(), -1, recordUndo);
    return 1;
}

int KxDtmProfileSet::ReplaceEllingPos(KxProfile* oldProfile, int oldPosition, int oldLine, KxProfile* newProfile,
                                      int newPosition, int newLine, const double* xy, int count, int recordUndo,
                                      std::uint64_t undoGroup)
{
    // The results and all arguments pass straight through; this form only fixes the last argument
    // of the const overload at 0.
    return ReplaceEllingPos(static_cast<const KxProfile*>(oldProfile), oldPosition, oldLine,
                            static_cast<const KxProfile*>(newProfile), newPosition, newLine, xy, count, recordUndo,
                            undoGroup, 0);
}

// Moves all points of one horizon (h >= 0) or of one Elling position (h < 0, position > 0) to
// another object type, in the same profile or in that of another project. The points are
// collected, removed from the copy and added to the receiving profile, and only then are the
// profiles replaced.
int KxDtmProfileSet::ChangeObjType(KxProfile* profile, KxCoorBase* target, KxObjectType* type, int h, int position,
                                   std::uint64_t undoId, int recordUndo)
{
    using namespace kxdtmprofilesetlines;
    const std::int64_t index = GetPlanProfileIndex(profile);
    if (index < 0 || !type) return 1;
    const KxProfile& plan = *m_profiles[static_cast<std::size_t>(index)];
    if ((h >= 0 && !plan.HasHorizon(h)) || (position > 0 && !plan.HasEllingPos(position, 0))) return 1;
    if (h < 0 && position <= 0) return 1;
    std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(plan, -1);
    if (!copy) return 0;
    std::vector<PTPROF> moved;
    std::vector<int> oldLines;
    for (std::int64_t i = 0; i < copy->GetPointCount(); ++i) {
        int line = 0;
        const bool take =
            h >= 0 ? copy->GetPointHorizon(i) == h : copy->GetPointEllingPos(i, &line, nullptr) == position;
        if (!take) continue;
        PTPROF record;
        copy->GetPoint(i, record, 0);
        // Only the type pointer is exchanged; the rest of the info stays, and the old line number
        // is kept separately in oldLines, parallel to moved. For horizon points that line is 0.
        record.objInfo.pObjType = type;
        moved.push_back(record);
        oldLines.push_back(line);
    }
    if (h >= 0)
        copy->RemoveHorizon(h);
    else
        copy->RemoveEllingPos(position, 0);
    KxProfUndo* undo = recordUndo ? GetProfUndo() : nullptr;
    // The group joins the replacement of two profiles into one undo step. A refused group returns
    // while the plan is still untouched. From here to CloseGroup there must be no early return, or
    // the group would stay open.
    if (undo && !undo->StartGroup(0, undoId)) return 0;
    KxProject* own = plan.GetBase();
    std::int64_t receivingIndex = index;
    std::unique_ptr<KxProfile> other;
    KxProfile* receiving = copy.get();
    // Without a target, or with the profile's own project as target, the points return to the same
    // copy and other stays null, so just one profile is replaced.
    if (target && KxProjectOf(target) != own) {
        ProfilesOf(KxProjectOf(target), 1);
        KxAxes* axes = AxesOf(KxProjectOf(target), 1);
        receivingIndex = GetProfileIndex(axes);
        // The receiving profile is looked for in three places: among the profiles of this plan,
        // then in the target project's collection at this axis and station, and last a new empty
        // one. The first two are copied so that their existing points are kept.
        if (receivingIndex >= 0) {
            other = KxProfile::CopyProfile(*m_profiles[static_cast<std::size_t>(receivingIndex)], -1);
        } else if (KxProfiles* profiles = ProfilesOf(KxProjectOf(target), 0)) {
            const std::vector<KxProfile*> there =
                profiles->GetProfilesAt(m_axisName, KxProfile::kCrossSection, m_station, kSamePoint);
            if (!there.empty()) other = KxProfile::CopyProfile(*there.front(), -1);
        }
        if (!other && axes) other = std::make_unique<KxProfile>(axes, m_axisName, KxProfile::kCrossSection, m_station);
        receiving = other.get();
    }
    if (receiving) {
        const int newPosition = KxObjectTypes::GetEllingPos(type->GetCode());
        // Asked once, after the old points are gone and before new ones come in. Inside the loop,
        // the points just added would change the answer.
        const int free = newPosition > 0 ? receiving->GetFreeEllingLine(newPosition) : 0;
        for (std::size_t k = 0; k < moved.size(); ++k) {
            PTPROF& record = moved[k];
            if (newPosition > 0) {
                int number = static_cast<int>(k) + 1;
                int line = free;
                if (h < 0) {
                    int oldLine = 1;
                    KxObjectTypes::GetEllingPos(record.objInfo, &oldLine, &number);
                    line = free <= 1 ? oldLines[k] : free + oldLines[k] - 1;
                }
                KxObjectTypes::SetValueOfAtt(&record.objInfo, 0,
                                             QStringLiteral("%1-%2").arg(line).arg(number, 2, 10, QLatin1Char('0')));
            }
            receiving->AddPoint(record, kSamePoint);
        }
    }
    if (other) ReplaceProfile(receivingIndex, other.release(), -1, recordUndo);
    // The source's index stays: an added receiving profile goes behind it.
    ReplaceProfile(index, copy.release(), -1, recordUndo);
    if (undo) undo->CloseGroup();
    return 1;
}

// Adds one point to the line h, l of the project's profile, creating the profile if needed. An
// unusable reference or an invalid computed point returns 1 without an edit; a missing collection
// or a refused point returns 0.
int KxDtmProfileSet::AddProfileLine(KxCoorBase* project, int h, int l, double dist, double elev, int offsetRef,
                                    int heightRef, KxProfile* reference, int refH, int refL, const QString& refMask,
                                    const QString& name, tag_OBJINFO* info, KxReports* reports, int recordUndo)
{
    KxProfile* planReference = nullptr;
    if (!NewPointReference(reference, offsetRef, heightRef, refH, refL, &planReference)) return 1;
    const KxPoint point = CalcNewPoint(dist, elev, offsetRef, heightRef, planReference, refH, refL, refMask, reports);
    if (!point.Valid()) return 1;
    if (!kxdtmprofilesetlines::ProfilesOf(KxProjectOf(project), 1)) return 0;
    KxAxes* axes = kxdtmprofilesetlines::AxesOf(KxProjectOf(project), 1);
    if (!axes) return 0;
    const std::int64_t index = kxdtmprofilesetlines::IndexOfProject(*this, KxProjectOf(project));
    std::unique_ptr<KxProfile> target =
        index >= 0 ? KxProfile::CopyProfile(*m_profiles[static_cast<std::size_t>(index)], -1)
                   : std::make_unique<KxProfile>(axes, m_axisName, KxProfile::kCrossSection, m_station);
    if (!target) return 0;
    tag_OBJINFO pointInfo = info ? *info : tag_OBJINFO();
    // Works on a local copy, so the caller's info isn't changed. For an Elling line the code is
    // set from -h and l.
    if (h < 0) KxObjectTypes::GetEllingCode(-h, l, 1, &pointInfo);
    if (target->AddPoint(name, point.x, m_station, point.y, &pointInfo, kxdtmprofilesetlines::kComplete) < 0) return 0;
    ReplaceProfile(index, target.release(), -1, recordUndo);
    return 1;
}

bool KxDtmProfileSet::NewPointReference(const KxProfile* reference, int offsetRef, int heightRef, int refH, int refL,
                                        KxProfile** planReference) const
{
    *planReference = nullptr;
    // The value 2 in either argument means that the point is measured from a profile line.
    // Otherwise no reference is needed, and the result is true with a null pointer.
    if (offsetRef != 2 && heightRef != 2) return true;
    const std::int64_t refIndex = GetPlanProfileIndex(reference);
    if (refIndex < 0) return false;
    *planReference = m_profiles[static_cast<std::size_t>(refIndex)];
    // The pointer is already set when the line turns out to be missing, so callers must go by the
    // return value and not by the pointer.
    return (*planReference)->HasProfileLine(refH, refL) != 0;
}

// Without a target project the line is covered or shifted in place; with one, the result is copied
// as line targetH, targetL into that project's profile and the source stays unchanged. An
// operation other than 0 and 1 is a plain copy.
int KxDtmProfileSet::CopyCoverShiftProfileLine(KxProfile* profile, int h, int l, KxCoorBase* target, int targetH,
                                               int targetL, int operation, double value1, double value2,
                                               const QString& mask, int mergeMode, KxReports* /*reports*/,
                                               int recordUndo)
{
    using namespace kxdtmprofilesetlines;
    constexpr double kLeast = 1e-4;
    const std::int64_t index = GetPlanProfileIndex(profile);
    if (index < 0) return 1;
    const KxProfile& plan = *m_profiles[static_cast<std::size_t>(index)];
    if (!plan.HasProfileLine(h, l)) return 1;
    std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(plan, -1);
    if (!copy) return 0;
    const std::int64_t whole = copy->GetPointCount(0, h, l);
    copy->RemovePoints(h, l, mask, 0);
    // The copy now holds only the masked points of the line. An unchanged count means that the
    // mask took in the whole line.
    const bool wholeLine = copy->GetPointCount(0, h, l) == whole;
    KxProject* project = KxProjectOf(target);
    // Amounts below 0.1 mm in place would change nothing, so no undo step is made. With a target
    // project the line must still be copied, even with a shift of 0.
    if (!project && wholeLine) {
        if (operation == 0 && std::fabs(value1) < kLeast) return 1;
        if (operation == 1 && std::fabs(value1) < kLeast && std::fabs(value2) < kLeast) return 1;
    }
    // value1 is the vertical amount: the cover thickness, or the shift up; value2 the shift across.
    const int done = operation == 0   ? copy->CoverProfileLine(value1, h, l)
                     : operation == 1 ? copy->ShiftProfileLine(value1, value2, h, l)
                                      : 1;
    if (!done) return 1;
    if (!project && !wholeLine) {
        // The points of the line that the mask left out stay where they are.
        std::unique_ptr<KxProfile> kept = KxProfile::CopyProfile(plan, -1);
        if (!kept) return 0;
        kept->RemovePoints(h, l, mask, 1);
        std::vector<PTPROF> moved;
        for (std::int64_t i = 0; i < copy->GetPointCount(); ++i) {
            if (copy->IsProfileLinePoint(i, h, l, nullptr, nullptr)) moved.push_back(copy->GetPoint(i));
        }
        for (PTPROF& record : moved)
            kept->AddPoint(record, kSamePoint);
        copy = std::move(kept);
    }
    if (!project) {
        ReplaceProfile(index, copy.release(), -1, recordUndo);
        return 1;
    }
    // Strips the copy down to the one line's horizon or Elling position before it goes to the
    // other project. For h = -5 all horizons go, and all Elling positions but 5. Zero is skipped
    // for Elling positions because it stands for a horizon.
    for (int other = 0; other < KxHorizonUsage::kNumbers; ++other) {
        if (other != h) copy->RemoveHorizon(other);
        if (other > 0 && other != -h) copy->RemoveEllingPos(other, 0);
    }
    KxAxes* axes = AxesOf(project, 1);
    if (!axes) return 0;
    copy->SetAxes(axes);
    copy->CopyProfileLine(h, l, targetH, targetL, nullptr, 0, nullptr,
                          m_services ? m_services->GetObjectTypes() : nullptr);
    const std::int64_t targetIndex = GetProfileIndex(axes);
    // The target's existing profile is merged into the copy, which then takes its place; without
    // this step its other lines would be lost. A failed merge leaves the plan as it was.
    if (targetIndex >= 0 && !copy->Merge(*m_profiles[static_cast<std::size_t>(targetIndex)], mergeMode, targetH))
        return 0;
    ReplaceProfile(targetIndex, copy.release(), -1, recordUndo);
    return 1;
}

// Adds a bottom and a top point at the distance dx, measured from a reference line if one is
// given. Both are added or neither: each failure returns before ReplaceProfile, so a target
// holding only the bottom point is dropped.
int KxDtmProfileSet::AddBoundary(KxCoorBase* project, int /*unused*/, double dx, const QString& bottomName,
                                 const QString& topName, tag_OBJINFO* info, KxProfile* reference, int refH, int refL,
                                 const QString& refMask, KxReports* reports, int recordUndo)
{
    using namespace kxdtmprofilesetlines;
    KxProject* base = KxProjectOf(project);
    if (!ProfilesOf(base, 1)) return 0;
    KxAxes* axes = AxesOf(base, 1);
    if (!axes) return 0;
    KxPoint bottom, top;
    if (reference) {
        if (!CalcBoundaryPoint(reference, refH, refL, refMask, dx, &bottom, 0, reports) ||
            !CalcBoundaryPoint(reference, refH, refL, refMask, dx, &top, 1, reports))
            return 1;
    } else {
        bottom = CalcBoundaryPoint(dx, 0);
        top = CalcBoundaryPoint(dx, 1);
    }
    if (!bottom.Valid() || !top.Valid()) return 1;
    const std::int64_t index = IndexOfProject(*this, base);
    std::unique_ptr<KxProfile> target =
        index >= 0 ? KxProfile::CopyProfile(*m_profiles[static_cast<std::size_t>(index)], -1)
                   : std::make_unique<KxProfile>(axes, m_axisName, KxProfile::kCrossSection, m_station);
    if (!target) return 0;
    for (const auto& [name, point] : {std::pair{bottomName, bottom}, std::pair{topName, top}}) {
        // The top name is adapted when the bottom point is already in the target, so the order of
        // the pair matters for the names.
        QString adapted = name;
        target->AdaptPointName(adapted);
        if (target->AddPoint(adapted, point.x, m_station, point.y, info, kComplete) < 0) return 0;
    }
    ReplaceProfile(index, target.release(), -1, recordUndo);
    return 1;
}
