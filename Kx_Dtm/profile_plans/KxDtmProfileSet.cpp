// KxDtmProfileSet: the plan object - its profiles and bands, the layout values it exchanges with the wizards and
// the layout dialogs, and the queries on its profiles.

#include "profile_plans/KxDtmProfileSet.h"

#include "api/KxAxes.h"
#include "api/KxProfBand.h"
#include "api/KxProfParam.h"
#include "api/KxProfile.h"
#include "api/KxProfileSheetFace.h"
#include "api/KxProject.h"
#include "api/KxSheetFace.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "geometry/KxRect.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxInvalidArgument.h"

#include <algorithm>
#include <cmath>

namespace kxdtmprofileset
{
/// The message of an exhausted dimension, with its picture and flags.
constexpr unsigned kEndOfMemoryText = 1000;
constexpr unsigned kEndOfMemoryPicture = 1105;
/// The layout values of the scale denominators, flags and switches.
enum LayoutIndex
{
    // Denominators as the dialogs show them: 500 stands for 1:500. The plan itself keeps factors,
    // see SetLayout.
    kHScale = 0,
    kVScale = 1,
    kExaggeration = 2,
    kWidth = 3,
    kAxisPosition = 4,
    kRefHeight = 5,
    kRefHeightFixed = 6,
    kPlanHeight = 7,
    kThinning = 8,
    kUseLayoutFile = 9,
    kStationFrom = 10,
    kStationTo = 11,
    kMirror = 12,
    // Index 13 has no name here: SetLayout does not read it and GetLayout hands it back as 0.
    kAxisOptions = 14,
    kGradientBand = 15,
    kCurvatureBand = 16,
    kCrossfallBand = 17,
    kWaterFromPoints = 18,
    kWaterLevel = 19,
    kWidthBand = 20,
    kShiftZero = 21,
    kShiftToType = 22
};

// Flags and choices travel as doubles, so they are rounded rather than cut off: 0.9999 gives 1.
// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int Rounded(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

KxProject* ProjectOf(const KxProfile& profile)
{
    return profile.GetBase();
}

// The caller owns the copy and must delete it. Only the band entry is duplicated; project and
// alignment are still the same objects as in the source.
tagPROFBAND* CopyBand(const tagPROFBAND* band)
{
    return band ? new tagPROFBAND(*band) : nullptr;
}

// Null without services or without their table. SetLayout compares against this result, so in that
// case an object information without a type counts as the default.
KxObjectType* DefaultObjectType(KxCoreServices* services)
{
    KxObjectTypes* types = services ? services->GetObjectTypes() : nullptr;
    return types ? types->GetObjectType(QString(), 0, 1) : nullptr;
}
} // namespace kxdtmprofileset

const QString& KxDtmProfileSet::Module()
{
    static const QString module = QStringLiteral("ProfSet");
    return module;
}

const QString& KxDtmProfileSet::ZeroShiftError()
{
    static const QString text = QStringLiteral("In der Station %1 konnte der Profilnullpunkt nicht verschoben werden.");
    return text;
}

// The layout object always exists, even when no layout is passed, which is why the other methods
// use m_layout without a check. A type of 0 leaves the choice to the first profile added, see
// TakeFirstProfile.
KxDtmProfileSet::KxDtmProfileSet(const KxProfParam* layout, int pointOrder, unsigned type)
    : m_type(type), m_layout(std::make_unique<KxProfParam>()), m_pointOrder(pointOrder)
{
    if (layout) m_layout->Copy(*layout);
}

// Bands always belong to the plan; profiles are deleted only while the plan holds copies, which
// FreeTable decides.
KxDtmProfileSet::~KxDtmProfileSet()
{
    FreeTable();
    FreeBands();
}

// Null is allowed: CheckProfileRoom then falls back to the silent feedback.
void KxDtmProfileSet::SetFeedback(KxFeedback* feedback)
{
    m_feedback = feedback;
}

// ---- Simple accessors ---------------------------------------------------------------------------------------------

int KxDtmProfileSet::GetType() const
{
    if (m_type != 0) return static_cast<int>(m_type);
    // Without a type of its own the plan counts as longitudinal as soon as its first item is
    // non-zero.
    return Item(0, 0) != 0.0 ? kTypeLongitudinal : kTypeNone;
}

void KxDtmProfileSet::GetLayoutMinMaxSt(double* from, double* to) const
{
    if (from) *from = m_stationFrom;
    if (to) *to = m_stationTo;
}

// Works on m_type directly, so the fallback of GetType through the first item has no influence
// here. Each type other than none and cross section gives 1.
unsigned KxDtmProfileSet::GetPlanType() const
{
    return m_type == kTypeCrossSection ? 2u : m_type == kTypeNone ? 0u : 1u;
}

unsigned KxDtmProfileSet::TypeToProfType(unsigned type)
{
    return type == kTypeCrossSection ? 3u : type == kTypeNone ? 0u : 2u;
}

// Numbers 0 to 3 pass unchanged, larger ones become 0. A first profile of type 7 therefore leaves
// the plan without a type.
unsigned KxDtmProfileSet::TypeFromProfType(unsigned profileType)
{
    return profileType <= 3 ? profileType : 0u;
}

// A cross section is named by the station of its first profile, other plans by the name of that
// profile's alignment. An empty plan has an empty name.
QString KxDtmProfileSet::GetPlanName() const
{
    if (m_profiles.empty()) return QString();
    const KxProfile& first = *m_profiles.front();
    if (m_type == kTypeCrossSection) return KxAxisTexts::FormatStation(first.GetStation(), 3, 1);
    return first.GetAxisName();
}

// ---- Profiles -----------------------------------------------------------------------------------------------------

int KxDtmProfileSet::CheckProfileRoom()
{
    // Tested before a profile is added, so the table holds at most kMaxProfiles entries. The
    // message appears only when there is no room; the callers then give up without changing the
    // table.
    if (GetProfileCount() < kMaxProfiles) return 1;
    KxFeedback& feedback = m_feedback ? *m_feedback : KxFeedback::Silent();
    feedback.Ask(Module(), 0, kxdtmprofileset::kEndOfMemoryPicture, 1, kxdtmprofileset::kEndOfMemoryText,
                 static_cast<std::int64_t>(kMaxProfiles));
    return 0;
}

// The plan stores a copy and the caller keeps its own profile. Returns 0 for null, for a full
// table and when a copy cannot be made.
int KxDtmProfileSet::AddProfile(KxProfile* profile)
{
    if (!profile) return 0;
    // One status covers the whole table, so borrowed pointers must become copies before an owned
    // profile joins them. Otherwise FreeTable would delete profiles that belong to someone else.
    if (m_ptrStatus && !PointersToCopies()) return 0;
    if (!CheckProfileRoom()) return 0;
    std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(*profile, -1);
    if (!copy) return 0;
    m_profiles.push_back(copy.release());
    m_ptrStatus = 0;
    // Must follow the push_back, because TakeFirstProfile recognises the first profile by a table
    // size of 1.
    TakeFirstProfile(*m_profiles.back());
    ConnectBand(*m_profiles.back());
    m_redraw = 1;
    return 1;
}

// The caller stays the owner of a borrowed profile and must keep it alive as long as the plan
// points to it. After PtrToMem the plan points to its own copies instead. An empty plan accepts
// the pointer whatever its status was before.
int KxDtmProfileSet::AddProfPtr(KxProfile* profile)
{
    // A plan that already owns copies keeps owning all its profiles: a borrowed pointer among them would leave
    // the copies unfreed (the plan frees its profiles only while it holds copies).
    if (!m_ptrStatus && !m_profiles.empty()) return AddProfile(profile);
    if (!profile || !CheckProfileRoom()) return 0;
    m_profiles.push_back(profile);
    m_ptrStatus = 1;
    TakeFirstProfile(*profile);
    ConnectBand(*profile);
    m_redraw = 1;
    return 1;
}

// A place set here wins over that of the profiles in either order: set before the first profile,
// the flag stops TakeFirstProfile from overwriting it; set afterwards, it replaces the values
// taken.
void KxDtmProfileSet::SetPlace(const QString& axisName, double station)
{
    m_axisName = axisName;
    m_station = station;
    m_placeSet = 1;
}

void KxDtmProfileSet::TakeFirstProfile(const KxProfile& profile)
{
    if (m_profiles.size() != 1) return;
    // The type is settled before the place, since the station below is read according to it. A
    // type that is already set is kept.
    if (m_type == 0) m_type = TypeFromProfType(profile.GetType());
    if (m_placeSet) return;
    m_axisName = profile.GetAxisName();
    m_station = m_type == kTypeCrossSection ? profile.GetStation() : profile.GetAxisDist();
}

// Two profiles of one project share a band, because AddBand returns the existing one. Profiles
// with an alignment but no project get a band each, even for the same alignment. If the band table
// is full, the profile stays in the plan without a new band.
void KxDtmProfileSet::ConnectBand(const KxProfile& profile)
{
    KxProject* project = kxdtmprofileset::ProjectOf(profile);
    KxAxis* axis = profile.GetAxis();
    if (project || axis) {
        AddBand(project, axis, nullptr);
        return;
    }
    // The number is the band count before the new band is added: the first band of a plan would be
    // "Projektname 0", the one after two others "Projektname 2".
    const QString name = QStringLiteral("Projektname %1").arg(m_bandCount);
    AddBand(nullptr, nullptr, &name);
}

// A negative index gives null, so the -1 of a failed search can be passed straight in. An index
// past the end is a caller's error and throws.
KxProfile* KxDtmProfileSet::GetProfile(std::int64_t index) const
{
    if (index < 0) return nullptr;
    if (index >= GetProfileCount()) throw kx::InvalidArgument("KxDtmProfileSet::GetProfile");
    return m_profiles[static_cast<std::size_t>(index)];
}

// Compares addresses, not contents. Once the plan has replaced borrowed pointers by copies, the
// caller's own pointers are no longer found and give -1.
std::int64_t KxDtmProfileSet::GetProfileIndex(const KxProfile* profile) const
{
    const auto at = std::find(m_profiles.begin(), m_profiles.end(), profile);
    return at == m_profiles.end() ? -1 : at - m_profiles.begin();
}

int KxDtmProfileSet::PtrToMem()
{
    return PointersToCopies();
}

// Later profiles move down by one index. A borrowed profile is only dropped from the table, and
// the bands stay as they are.
void KxDtmProfileSet::RemoveProfile(std::int64_t index)
{
    if (index < 0 || index >= GetProfileCount()) return;
    const auto at = m_profiles.begin() + index;
    if (!m_ptrStatus) delete *at;
    m_profiles.erase(at);
    m_redraw = 1;
}

int KxDtmProfileSet::PointersToCopies()
{
    if (!m_ptrStatus) return 1;
    // Every copy is made before the first pointer is replaced: a failure leaves the plan as it was.
    std::vector<std::unique_ptr<KxProfile>> copies;
    copies.reserve(m_profiles.size());
    for (const KxProfile* profile : m_profiles) {
        copies.push_back(KxProfile::CopyProfile(*profile, -1));
        // Leaving here frees the copies made so far, since the vector still owns them.
        if (!copies.back()) return 0;
    }
    // The order is kept, so indices stay valid, but pointers obtained earlier from GetProfile now
    // refer to the originals and no longer to the plan's profiles.
    for (std::size_t i = 0; i < copies.size(); ++i) m_profiles[i] = copies[i].release();
    m_ptrStatus = 0;
    return 1;
}

// With free set, copies owned by the plan are deleted. With 0 the table is emptied without
// deleting anything, so profiles the plan owned must be held elsewhere by then.
void KxDtmProfileSet::ResetToPtr(int free)
{
    if (free) FreeTable();
    m_profiles.clear();
    // Set after FreeTable, which resets the status to 0.
    m_ptrStatus = 1;
    // Connected again, the plan shows the projects' profiles as they are: nothing of its own is changed.
    if (m_undo) {
        m_undo->Clear(0);
        m_undo->SetModified(0, nullptr, 0);
    }
    if (m_sheet) ProfileSheetFaceOf(m_sheet)->RemoveProfileSheetUndoEvents(2);
}

// Only hints to the processor; nothing is changed. Stage 0 asks for what is reachable from the
// object itself. The other stage reads the band table, its count and the undo pointer to fetch
// what they point to, so it pays off only when called some time after stage 0.
void KxDtmProfileSet::PrefetchExchange(int stage) const
{
    if (stage == 0) {
        __builtin_prefetch(m_profiles.data());
        __builtin_prefetch(&m_redraw);
        __builtin_prefetch(m_bands.data());
        __builtin_prefetch(&m_bandCount);
        __builtin_prefetch(&m_undo);
        return;
    }
    for (int band = 0; band < m_bandCount; ++band) __builtin_prefetch(m_bands[static_cast<std::size_t>(band)]);
    if (m_undo) __builtin_prefetch(m_undo.get());
}

// Borrowed profiles are forgotten, not deleted. The bands keep their projects and alignments;
// FreeBands clears them separately.
void KxDtmProfileSet::FreeTable()
{
    if (!m_ptrStatus) {
        for (KxProfile* profile : m_profiles) delete profile;
    }
    m_profiles.clear();
    m_ptrStatus = 0;
}

// ---- Bands --------------------------------------------------------------------------------------------------------

int KxDtmProfileSet::AddBand(KxProject* project, KxAxis* axis, const QString* name)
{
    if (m_bandCount >= kMaxBands) return -1;
    if (project) {
        // A project has one band here: the existing one is returned unchanged, and the alignment
        // and name passed in are not used.
        const int existing = GetBandIndex(project);
        if (existing >= 0) return existing;
    }
    auto* band = new tagPROFBAND;
    band->pBase = project;
    band->pAxis = axis;
    // A given name comes first, then the project's alias, then the alignment's name.
    band->strName = name           ? *name
                    : project      ? project->GetNameAlias()
                    : axis         ? axis->GetName()
                                   : QString();
    m_bands[static_cast<std::size_t>(m_bandCount)] = band;
    // The old count is the index of the new band: with three bands the new one sits in slot 3 and
    // 3 is returned.
    return m_bandCount++;
}

// Null for project or alignment clears that connection, whereas a null name keeps the present
// label. Unlike AddBand, this does not look for another band of the same project.
int KxDtmProfileSet::SetBand(int index, KxProject* project, KxAxis* axis, const QString* name)
{
    if (index < 0 || index >= m_bandCount) return -1;
    tagPROFBAND& band = *m_bands[static_cast<std::size_t>(index)];
    band.pBase = project;
    band.pAxis = axis;
    if (name) band.strName = *name;
    return index;
}

int KxDtmProfileSet::RemoveBand(int index)
{
    if (index < 0 || index >= m_bandCount) return -1;
    delete m_bands[static_cast<std::size_t>(index)];
    // Closes the gap, so that the used slots are always 0 to m_bandCount - 1. Removing band 1 of
    // four moves 2 to 1 and 3 to 2, and slot 3 is emptied.
    for (int i = index; i + 1 < m_bandCount; ++i)
        m_bands[static_cast<std::size_t>(i)] = m_bands[static_cast<std::size_t>(i + 1)];
    // The last slot still points to the band that moved down. Without the null, FreeBands would
    // delete that band twice.
    m_bands[static_cast<std::size_t>(--m_bandCount)] = nullptr;
    return index;
}

int KxDtmProfileSet::RemoveBand(KxProject* project)
{
    // An unknown or null project gives the index -1, which the other overload rejects with -1.
    return RemoveBand(GetBandIndex(project));
}

void KxDtmProfileSet::FreeBands()
{
    // Runs over the whole array, not just the used slots, and relies on unused slots being null.
    for (tagPROFBAND*& band : m_bands) {
        delete band;
        band = nullptr;
    }
    m_bandCount = 0;
}

tagPROFBAND* KxDtmProfileSet::GetProfBand(int index) const
{
    return index >= 0 && index < m_bandCount ? m_bands[static_cast<std::size_t>(index)] : nullptr;
}

KxProject* KxDtmProfileSet::GetBandBase(int index) const
{
    const tagPROFBAND* band = GetProfBand(index);
    return band ? band->pBase : nullptr;
}

KxAxis* KxDtmProfileSet::GetBandAxis(int index) const
{
    const tagPROFBAND* band = GetProfBand(index);
    return band ? band->pAxis : nullptr;
}

QString KxDtmProfileSet::GetBandName(int index) const
{
    const tagPROFBAND* band = GetProfBand(index);
    return band ? band->strName : QString();
}

int KxDtmProfileSet::GetBandIndex(const KxProject* project) const
{
    for (int i = 0; i < m_bandCount; ++i) {
        // Null never matches, although bands without a project hold a null pBase; a search for
        // null would otherwise find the first of them.
        if (project && m_bands[static_cast<std::size_t>(i)]->pBase == project) return i;
    }
    return -1;
}

int KxDtmProfileSet::GetBandIndex(const KxAxis* axis) const
{
    for (int i = 0; i < m_bandCount; ++i) {
        if (axis && m_bands[static_cast<std::size_t>(i)]->pAxis == axis) return i;
    }
    return -1;
}

// With used set, only bands with a project or an alignment count; bands that merely carry a name
// are left out.
int KxDtmProfileSet::GetBandCount(int used) const
{
    if (!used) return m_bandCount;
    int count = 0;
    for (int i = 0; i < m_bandCount; ++i) {
        if (GetBandBase(i) || GetBandAxis(i)) ++count;
    }
    return count;
}

// Finds a free band among the existing ones, not an unused slot of the table. -1 means that each
// band is connected, or that there is none.
int KxDtmProfileSet::GetFirstFreeBand() const
{
    for (int i = 0; i < m_bandCount; ++i) {
        if (!GetBandBase(i) && !GetBandAxis(i)) return i;
    }
    return -1;
}

// The band keeps its position and label. With an alignment it stays in use through that; with null
// it becomes a free band for GetFirstFreeBand.
int KxDtmProfileSet::DisconnectBand(KxProject* project, KxAxis* axis)
{
    const int index = GetBandIndex(project);
    if (index < 0) return 0;
    SetBand(index, nullptr, axis, nullptr);
    return 1;
}

int KxDtmProfileSet::GetBandOfProfile(const KxProfile* profile, int search) const
{
    // Without a search the answer is the index the next new band would get.
    if (!search) return m_bandCount;
    if (!profile) return -1;
    const KxProject* project = kxdtmprofileset::ProjectOf(*profile);
    const KxAxis* axis = profile->GetAxis();
    for (int i = 0; i < m_bandCount; ++i) {
        const tagPROFBAND& band = *m_bands[static_cast<std::size_t>(i)];
        // Either match is enough, so the first band that shares the project or the alignment is
        // returned, even if a later one matches both.
        if ((project && band.pBase == project) || (axis && band.pAxis == axis)) return i;
    }
    return -1;
}

int KxDtmProfileSet::GetProfileOfBand(int band) const
{
    const tagPROFBAND* found = GetProfBand(band);
    return found ? GetProfileOfBand(found->pBase, found->pAxis) : -1;
}

// The counterpart of GetBandOfProfile, with the same either-or match. A band with neither project
// nor alignment gives -1; SetLayout and SetLayoutFile use this to tell whether a band is shown by
// a profile.
int KxDtmProfileSet::GetProfileOfBand(const KxProject* project, const KxAxis* axis) const
{
    for (std::size_t i = 0; i < m_profiles.size(); ++i) {
        if ((project && kxdtmprofileset::ProjectOf(*m_profiles[i]) == project) ||
            (axis && m_profiles[i]->GetAxis() == axis))
            return static_cast<int>(i);
    }
    return -1;
}

// ---- Layout -------------------------------------------------------------------------------------------------------

void KxDtmProfileSet::SetLayout(const double* values, tagPROFBAND** bands, const tag_OBJINFO* tsType,
                                const tag_OBJINFO* zeroType, const tag_OBJINFO* waterType)
{
    using namespace kxdtmprofileset;
    // Each null argument leaves its part of the layout untouched.
    if (values) {
        // Turns the denominator into a factor: 500 gives 100 / 500 = 0.2, and GetLayout returns
        // 100 / 0.2 = 500. A 0 stays 0 in both directions instead of dividing by zero.
        m_hFactor = values[kHScale] != 0.0 ? 100.0 / values[kHScale] : 0.0;
        m_vFactor = values[kVScale] != 0.0 ? 100.0 / values[kVScale] : 0.0;
        // One value carries both switch and amount. At 0.001 or below only the switch goes off,
        // and the last exaggeration is kept in the plan.
        m_fillSheet = values[kExaggeration] > 0.001 ? 1 : 0;
        if (m_fillSheet) m_exaggeration = values[kExaggeration];
        m_width = values[kWidth];
        m_axisPosition = Rounded(values[kAxisPosition]);
        m_refHeight = values[kRefHeight];
        m_refHeightFixed = Rounded(values[kRefHeightFixed]);
        m_planHeight = values[kPlanHeight];
        m_thinning = values[kThinning];
        m_useLayoutFile = values[kUseLayoutFile] > 0.5 ? 1 : 0;
        m_stationFrom = values[kStationFrom];
        m_stationTo = values[kStationTo];
        m_stationRangeSet = 1;
        m_mirror = Rounded(values[kMirror]);
        m_axisOptions = values[kAxisOptions];
        m_gradientBand = values[kGradientBand];
        m_curvatureBand = values[kCurvatureBand];
        m_crossfallBand = values[kCrossfallBand];
        // The sense is reversed: the dialogs say whether the water level comes from the points,
        // the plan whether it is constant. A 1 is stored as 0, and GetLayout turns it back.
        m_waterConstant = Rounded(values[kWaterFromPoints]) ? 0 : 1;
        m_waterLevel = values[kWaterLevel];
        m_widthBand = values[kWidthBand];
        m_shiftZero = Rounded(values[kShiftZero]);
        m_shiftToType = Rounded(values[kShiftToType]);
        m_layoutSet = 1;
    }
    if (bands) {
        // The plan's own bands are deleted before the entries are read, so the array must not
        // point to them. Copies as GetLayout makes them are suitable, and they stay the caller's
        // to delete.
        FreeBands();
        for (int i = 0; i < kMaxBands; ++i) {
            const tagPROFBAND* entry = bands[i];
            if (!entry) continue;
            // An entry keeps its project and alignment only if a profile of the plan shows them;
            // otherwise just its name survives.
            const bool shown = GetProfileOfBand(entry->pBase, entry->pAxis) >= 0;
            // Added by name first and connected afterwards, since AddBand with a project would
            // merge two entries of the same project. Null entries are skipped without leaving a
            // gap: entries in slots 0 and 3 become bands 0 and 1.
            const int index = AddBand(nullptr, nullptr, &entry->strName);
            if (index >= 0 && shown) SetBand(index, entry->pBase, entry->pAxis, nullptr);
        }
    }
    // The default object type does not replace the one set before. The two types below are taken
    // as they come.
    if (tsType && tsType->pObjType != DefaultObjectType(m_services)) KxObjectTypes::CopyObjInfo(&m_tsType, *tsType);
    if (zeroType) KxObjectTypes::CopyObjInfo(&m_zeroType, *zeroType);
    if (waterType) KxObjectTypes::CopyObjInfo(&m_waterType, *waterType);
    m_redraw = 1;
}

// The returned layout object stays the plan's property and lives no longer than the plan. Null
// outputs are skipped.
KxProfParam* KxDtmProfileSet::GetLayout(double* values, tagPROFBAND** bands, tag_OBJINFO* tsType,
                                        tag_OBJINFO* zeroType, tag_OBJINFO* waterType) const
{
    using namespace kxdtmprofileset;
    if (values) {
        // The caller's array needs room for kLayoutValues numbers.
        std::fill(values, values + kLayoutValues, 0.0);
        values[kHScale] = m_hFactor != 0.0 ? 100.0 / m_hFactor : 0.0;
        values[kVScale] = m_vFactor != 0.0 ? 100.0 / m_vFactor : 0.0;
        values[kExaggeration] = m_fillSheet ? m_exaggeration : 0.0;
        values[kWidth] = m_width;
        values[kAxisPosition] = m_axisPosition;
        values[kRefHeight] = m_refHeight;
        values[kRefHeightFixed] = m_refHeightFixed;
        values[kPlanHeight] = m_planHeight;
        values[kThinning] = m_thinning;
        values[kUseLayoutFile] = m_useLayoutFile;
        values[kStationFrom] = m_stationFrom;
        values[kStationTo] = m_stationTo;
        values[kMirror] = m_mirror;
        values[kAxisOptions] = m_axisOptions;
        values[kGradientBand] = m_gradientBand;
        values[kCurvatureBand] = m_curvatureBand;
        values[kCrossfallBand] = m_crossfallBand;
        values[kWaterFromPoints] = m_waterConstant ? 0.0 : 1.0;
        values[kWaterLevel] = m_waterLevel;
        values[kWidthBand] = m_widthBand;
        values[kShiftZero] = m_shiftZero;
        values[kShiftToType] = m_shiftToType;
    }
    if (bands) {
        // The array needs kMaxBands places. Used ones receive copies that the caller must delete,
        // the rest become null.
        for (int i = 0; i < kMaxBands; ++i) bands[i] = CopyBand(GetProfBand(i));
    }
    if (tsType) KxObjectTypes::CopyObjInfo(tsType, m_tsType);
    if (zeroType) KxObjectTypes::CopyObjInfo(zeroType, m_zeroType);
    if (waterType) KxObjectTypes::CopyObjInfo(waterType, m_waterType);
    return m_layout.get();
}

// Takes the scale as a ratio, not as a denominator: 1:500 is passed as 0.002 and gives the factor
// 0.2, the same as 500 in SetLayout.
void KxDtmProfileSet::SetScale(double horizontal, double vertical)
{
    m_hFactor = 100.0 * horizontal;
    m_vFactor = 100.0 * vertical;
    m_redraw = 1;
}

// Only the layout file switch can be set this way; other indices are ignored.
void KxDtmProfileSet::SetLayoutParam(double value, unsigned index)
{
    if (index == kxdtmprofileset::kUseLayoutFile) m_useLayoutFile = value > 0.5 ? 1 : 0;
}

// The name is filled in even when the switch returned says that the file is not used.
int KxDtmProfileSet::GetLayoutFile(QString& file) const
{
    file = m_layout->GetFileName();
    return m_useLayoutFile;
}

void KxDtmProfileSet::SetLayoutFile(int useFile, const QString& name, int recordUndo)
{
    if (recordUndo) {
        // Recorded before SetFileName, because the old name is still read from the layout here.
        if (KxProfUndo* undo = GetProfUndo()) undo->SaveLayoutFileRecord(m_layout->GetFileName(), name, useFile);
    }
    m_layout->SetFileName(name, 1);
    m_useLayoutFile = useFile;
    const int layoutBands = m_layout->GetBands();
    // Bands shown by a profile are never dropped, even if more remain than the layout has; the
    // others all go. With five bands, one of them shown, and a layout of three, one band remains
    // and the loop below adds "Leeres Band 1" and "Leeres Band 2".
    if (layoutBands < m_bandCount) {
        std::array<tagPROFBAND*, kMaxBands> kept{};
        int count = 0;
        for (int i = 0; i < m_bandCount; ++i) {
            tagPROFBAND* band = m_bands[static_cast<std::size_t>(i)];
            if (GetProfileOfBand(band->pBase, band->pAxis) >= 0) kept[static_cast<std::size_t>(count++)] = band;
            else delete band;
        }
        // The kept bands move over in their old order, and the slots behind them are null, as
        // FreeBands needs.
        m_bands = kept;
        m_bandCount = count;
    }
    for (int number = 1; m_bandCount < layoutBands; ++number) {
        const QString empty = QStringLiteral("Leeres Band %1").arg(number);
        AddBand(nullptr, nullptr, &empty);
    }
    m_redraw = 1;
}

void KxDtmProfileSet::UpdateObjTypePointers()
{
    KxObjectTypes* types = m_services ? m_services->GetObjectTypes() : nullptr;
    if (types) {
        for (tag_OBJINFO& info : m_points.infos) {
            // The new type is looked up by the code of the old one, so the old type objects must
            // still exist during this call.
            if (info.pObjType) info.pObjType = types->GetObjectType(info.pObjType->GetCode(), 1, 1);
        }
    }
    // Borrowed profiles belong to someone else and are not updated from here.
    if (m_ptrStatus) return;
    for (KxProfile* profile : m_profiles) profile->UpdateObjTypePointers();
    if (m_undo) m_undo->Clear(0);
}

// ---- Queries ------------------------------------------------------------------------------------------------------

int KxDtmProfileSet::IsAxisToDraw()
{
    // Reset first, so that each early return leaves the alignment switched off.
    m_drawAxis = 0;
    if (m_type != kTypeLongitudinal || Item(0, 0) == 0.0) return 0;
    KxAxis* best = GetBestAxis();
    if (!best || best->GetVtElementCount() < 1) return 0;
    // Stored only on success; from then on it is also what GetBestAxis falls back to.
    m_axis = best;
    m_drawAxis = 1;
    return 1;
}

KxAxis* KxDtmProfileSet::GetBestAxis() const
{
    KxAxis* best = nullptr;
    for (const KxProfile* profile : m_profiles) {
        KxAxis* axis = profile->GetAxis();
        // The alignment with the most vertical elements wins, and on a tie the earlier profile: of
        // 2, 5 and 5 elements the second is taken.
        if (axis && (!best || axis->GetVtElementCount() > best->GetVtElementCount())) best = axis;
    }
    // Without an alignment in the profiles the last one stored is used, which may be null.
    return best ? best : m_axis;
}

double KxDtmProfileSet::GetMeanPtStation() const
{
    double sum = 0.0;
    std::int64_t count = 0;
    for (const KxProfile* profile : m_profiles) {
        for (std::int64_t i = 0; i < profile->GetPointCount(); ++i) {
            const PTPROF& point = profile->GetPoint(i);
            // The flags must equal 7 exactly; a point with further bits set, such as 15, is left
            // out.
            if (point.flags != 7) continue;
            sum += point.station;
            ++count;
        }
    }
    // The mean is taken over points, not profiles: one with 30 counted points weighs three times
    // as much as one with 10. Without a counted point the result is 0.
    return count ? sum / static_cast<double>(count) : 0.0;
}

int KxDtmProfileSet::IsContiguous(const KxProfileSet* other) const
{
    // Null or another kind of plan fails the cast and gives 0. So does an id of 0, even when a
    // plan is compared with itself.
    const auto* plan = dynamic_cast<const KxDtmProfileSet*>(other);
    return plan && m_id != 0 && m_id == plan->m_id && m_axisName == plan->m_axisName ? 1 : 0;
}
