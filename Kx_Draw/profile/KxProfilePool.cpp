/*
 * Owns a drawing document's profile plans and moves their profiles between two states: connected,
 * where a plan points at profiles of the open projects, and detached, where it holds its own
 * copies. An index by position finds the plans at a station, and a table of remembered sources
 * records what each plan's copies were taken from. Import drops the copies and connects the plan
 * again; export first hands the copies to the projects, asking before it overwrites a profile that
 * is not the one taken. Exports leave undo groups and band notes open in the pool until
 * CloseExport settles them. The list forms run the same single steps and only add cache
 * prefetching ahead of them.
 */
#include "api/KxProfilePool.h"

#include "api/KxAxes.h"
#include "api/KxAxisLink.h"
#include "api/KxLineAxis.h"
#include "api/KxProfParam.h"
#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxInvalidArgument.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <new>

namespace kxprofilepool
{
// These values are compared with the type of a plan as well as with the type of a profile.
constexpr int kCrossSection = 3;
constexpr int kLongSection = 2;
constexpr int kDetailPoints = 1;
/// Profile lines are horizons 0 .. 99 and Elling positions -1 .. -99.
constexpr int kLastLine = 99;

KxProfilePool::Maker& ProfilePoolMaker()
{
    // As a function-local static it is constructed on first use, so a maker can be set even while
    // other static objects are still being initialised. The reference returned lets SetMaker
    // replace it in place.
    static KxProfilePool::Maker maker;
    return maker;
}

bool SamePosition(double a, double b)
{
    // The comparison is strict, so two positions exactly one tolerance apart count as different,
    // and a NaN matches nothing.
    return std::fabs(a - b) < KxProfilePool::kTolerance;
}

/// The profile's position key: its station, the axis distance of a longitudinal profile.
double PositionOf(const KxProfile& profile)
{
    return profile.GetAxisDist();
}

KxProfiles* ProfilesOf(KxProject* project, bool create)
{
    // Without create, a project that has no profiles stays as it is and yields null; with create,
    // its facade is made. The cast also yields null for a facade of another class, so callers test
    // the result.
    if (!project) return nullptr;
    KxCoorFacade* facade = create ? project->MakeFacade(KxCoorFacadeKind::Profiles)
                                  : project->GetFacade(KxCoorFacadeKind::Profiles);
    return dynamic_cast<KxProfiles*>(facade);
}

KxAxes* AxesOf(KxProject* project)
{
    return project ? dynamic_cast<KxAxes*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

bool IsProfileLine(int line)
{
    // Accepts -99 to 99. Callers use a number outside this range, such as 100, to mean all lines
    // instead of one.
    return line >= -kLastLine && line <= kLastLine;
}

/// Whether the profile belongs to the collection (lies on its project's alignments).
bool OfCollection(const KxProfile& profile, const KxProfiles& profiles)
{
    const KxAxes* axes = profiles.GetAxes();
    const KxProject* project = profiles.GetCoorBase();
    // The null tests matter: without them a profile that has no alignments would match a
    // collection that has none either.
    return (axes && profile.GetAxes() == axes) || (project && profile.GetBase() == project);
}

/// The profile types a plan of the type shows.
bool TypeFits(int planType, unsigned profileType)
{
    // A cross-section plan (3) takes only profiles of type 3. A plan of type 2 takes types 1 and 2
    // but not 3, and a plan of type 0 takes nothing.
    if (planType == kCrossSection) return profileType == kCrossSection;
    return planType != 0 && profileType != kCrossSection;
}

/// How many sets ahead of the one in work a list exchange reads each stage of a set (PrefetchAhead): a stage
/// finds in the cache what the stage before it asked for.
constexpr std::size_t kAhead[] = {10, 8, 6, 4, 2};
constexpr int kStages = static_cast<int>(std::size(kAhead));
/// The stages that ask for the projects' look-ups: their first places, then two steps further each.
constexpr int kLastLookUpStage = 3;
/// The cache lines of a set object and of a profile object asked for ahead (the whole object and the heap's header
/// after it, which freeing a refilled plan's copy reads), and at most so many of a profile's points.
constexpr std::size_t kSetLines = 2;
constexpr std::size_t kProfileLines = 5;
constexpr std::size_t kPointLines = 16;
constexpr std::size_t kLine = 64;

void PrefetchLines(const void* at, std::size_t lines)
{
    // A prefetch is only a hint and does not fault on a bad address, so running past the end of a
    // small object does no harm.
    const char* bytes = static_cast<const char*>(at);
    for (std::size_t line = 0; line < lines; ++line) __builtin_prefetch(bytes + kLine * line);
}

/// The first points of the profile (at most kPointLines lines of them).
void PrefetchPoints(const KxProfile& profile)
{
    // An empty profile has no point 0 to take the address of. For the others, 200 bytes of points
    // give 200 / 64 + 1 = 4 lines, and the cap of 16 keeps a long profile from pushing other data
    // out of the cache.
    if (profile.GetPointCount() <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(profile.GetPointCount()) * sizeof(PTPROF);
    PrefetchLines(&profile.GetPoint(0), std::min(kPointLines, bytes / kLine + 1));
}

QString AxisNameOf(const KxAxis& axis)
{
    // The name comes from the line axis behind the link; without a link or a line axis it is
    // empty.
    const KxAxisLink* link = KxAxisLink::Get();
    const std::unique_ptr<KxLineAxis> line = link ? link->GetLineAxis(axis) : nullptr;
    return line ? line->GetName() : QString();
}
} // namespace kxprofilepool

QString KxProfilePool::Module()
{
    return QStringLiteral("ProfPool");
}

QString KxProfilePool::OverwriteQuestion()
{
    // The three places are filled by WriteBack in this order: station, alignment name, project
    // name. The parts after the bars are the buttons, and only the answer 1 lets the overwriting
    // go on.
    return QString::fromUtf8("Das Profil an Station %s der Achse '%s' wurde im Projekt '%s' geändert, nachdem der "
                             "Profilplan von den Projektdaten getrennt wurde.\n\nMöchten Sie es mit dem Profil des "
                             "Plans überschreiben?|&Ja|&Nein");
}

KxProfilePool::KxProfilePool(KxDrawDoc* doc, KxCoreServices& services) : m_pDoc(doc), m_services(services) {}

KxProfilePool::~KxProfilePool() = default;

KxProfilePool::Maker KxProfilePool::SetMaker(Maker maker)
{
    // The previous maker is handed back so that a caller can put it in place again later.
    Maker previous = std::move(kxprofilepool::ProfilePoolMaker());
    kxprofilepool::ProfilePoolMaker() = std::move(maker);
    return previous;
}

KxProfileSet* KxProfilePool::NewProfileSet(const KxProfileSetRequest& request)
{
    const Maker& maker = kxprofilepool::ProfilePoolMaker();
    // Without a maker no plan can be created and the caller gets null. The new plan is not in the
    // pool yet; AddProfileSet takes it in.
    if (!maker) return nullptr;
    if (request.services) return maker(*this, request);
    // The request is const and may belong to the caller, so the pool's services are filled into a
    // copy.
    KxProfileSetRequest served = request;
    served.services = &Services();
    return maker(*this, served);
}

// ---- The plans ----------------------------------------------------------------------------------------------------

int KxProfilePool::HoldsProfileSet(const KxProfileSet* set) const
{
    // Only addresses are compared; the set itself is not read.
    const auto held = [set](const std::unique_ptr<KxProfileSet>& own) { return own.get() == set; };
    return set && std::any_of(m_sets.begin(), m_sets.end(), held) ? 1 : 0;
}

// Ownership passes to the pool only when 1 is returned. On 0 the set was null, was held already,
// or could not take its copies, and the pool has not taken it over. A connected plan is detached
// before it goes in.
int KxProfilePool::AddProfileSet(KxProfileSet* set)
{
    if (!set || HoldsProfileSet(set)) return 0;
    if (!TakeCopies(set)) return 0;
    m_sets.emplace_back(set);
    Index(set);
    return 1;
}

int KxProfilePool::DeleteProfileSet(KxProfileSet* set)
{
    const auto held = [set](const std::unique_ptr<KxProfileSet>& own) { return own.get() == set; };
    const auto it = std::find_if(m_sets.begin(), m_sets.end(), held);
    if (!set || it == m_sets.end()) return 0;
    // The export list, the sources and the index hold plain pointers to the set, so they are
    // cleaned before the erase below destroys it. Unindex also still reads the set's station.
    std::erase(m_exported, set);
    m_sources.Erase(set);
    Unindex(set);
    m_sets.erase(it);
    return 1;
}

void KxProfilePool::FreeTable()
{
    // Everything that refers to the plans by address is emptied before the plans themselves are
    // destroyed. A later CloseExport then finds no plan to walk.
    m_exported.clear();
    m_exportBands.clear();
    m_sources.Clear();
    m_index.Clear();
    m_sets.clear();
}

// Positions are sorted into cells of 1 mm, rounded down also below zero: 12.3456 falls into cell
// 12345 and -0.0004 into cell -1.
std::int64_t KxProfilePool::CellOf(double position)
{
    constexpr double cell = 1e-3;
    constexpr double far = 1e12;
    // The negated test also catches NaN. Below the limit the quotient stays under 1e15, so the
    // conversion to 64 bits cannot overflow; all other positions share the lowest cell.
    if (!(std::fabs(position) < far)) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::floor(position / cell));
}

void KxProfilePool::Index(KxProfileSet* set)
{
    const double position = set->GetStation();
    // The entry keeps the position as it is now and a rising number, from which SetsAt restores
    // the order of adding.
    m_index.Insert({CellOf(position), position, m_nextOrder++, set});
}

void KxProfilePool::Unindex(const KxProfileSet* set)
{
    // The quick way looks only in the cell of the present station, which is the right one as long
    // as the station has not changed since Index.
    if (m_index.Erase(CellOf(set->GetStation()), set)) return;
    // A plan whose position changed after it was indexed.
    m_index.EraseEverywhere(set);
}

std::vector<KxProfileSet*> KxProfilePool::SetsAt(double position, const QString* axisName) const
{
    // Only the cells of the two ends are read. That covers the whole interval as long as twice the
    // tolerance is no more than one cell; a larger tolerance would skip the cells in between.
    const double from = position - kTolerance;
    const double to = position + kTolerance;
    std::vector<KxPlanPlaces::Entry> entries;
    const std::int64_t first = CellOf(from);
    const std::int64_t last = CellOf(to);
    m_index.CollectCell(first, entries);
    if (last != first) m_index.CollectCell(last, entries);
    // The plans indexed within the tolerance that stand at the position now, in the order of adding.
    const auto away = [&](const KxPlanPlaces::Entry& entry) {
        // A cell is coarser than the tolerance, so the indexed position is tested exactly. The
        // plan's present station is tested too, which drops a plan that has moved away since it
        // was indexed.
        return !(entry.position >= from && entry.position <= to) ||
               !kxprofilepool::SamePosition(entry.set->GetStation(), position) ||
               (axisName && entry.set->GetAxisName() != *axisName);
    };
    std::erase_if(entries, away);
    const auto added = [](const KxPlanPlaces::Entry& a, const KxPlanPlaces::Entry& b) { return a.order < b.order; };
    std::sort(entries.begin(), entries.end(), added);
    std::vector<KxProfileSet*> sets;
    sets.reserve(entries.size());
    for (const KxPlanPlaces::Entry& entry : entries) sets.push_back(entry.set);
    return sets;
}

// Detaches a connected plan and returns 1 also when it already holds copies, so callers can use it
// as a plain precondition. The sources must be noted before PtrToMem, while the set still points
// at the projects' profiles whose addresses IsAsTaken compares later.
int KxProfilePool::TakeCopies(KxProfileSet* set)
{
    if (!set->HasPtrStatus()) return 1;
    RememberSources(set);
    return set->PtrToMem() ? 1 : 0;
}

void KxProfilePool::RememberSources(const KxProfileSet* set)
{
    // The plan's entry is emptied and filled again, so sources from an earlier connection do not
    // linger.
    std::vector<Source>& sources = m_sources.Take(set);
    sources.clear();
    const std::int64_t count = set->GetProfileCount();
    sources.reserve(static_cast<std::size_t>(count));
    const bool fromProject = set->IsFromProject();
    for (std::int64_t i = 0; i < count; ++i) {
        const KxProfile* profile = set->GetProfile(i);
        // The address is kept only for profiles that come from a project. With null here, any
        // profile found at the place on write-back counts as foreign and leads to the question.
        sources.push_back({profile->GetAxes(), profile->GetAxisName(), profile->GetType(),
                           kxprofilepool::PositionOf(*profile), fromProject ? profile : nullptr});
    }
}

// ---- Layout cache -------------------------------------------------------------------------------------------------

KxProfParam* KxProfilePool::GetProfParam(unsigned type, const QString& file, const double* layout)
{
    // The search runs from the newest layout to the oldest. After a forced reload the fresh layout
    // therefore wins over an older one that is just as compatible, while the older one stays alive
    // for whoever still points to it.
    if (!m_bReloadParams) {
        for (auto it = m_params.rbegin(); it != m_params.rend(); ++it)
            if ((*it)->IsCompatible(type, file, layout)) return it->get();
    }
    // The reload request holds for one call only, and is used up even if the allocation below
    // fails.
    m_bReloadParams = 0;
    try {
        auto param = std::make_unique<KxProfParam>();
        param->SetType(type);
        param->SetFileName(file, 0);
        param->SetLayout(layout, 1);
        m_params.push_back(std::move(param));
    } catch (const std::bad_alloc&) {
        // Only a lack of memory is turned into null; other exceptions reach the caller.
        return nullptr;
    }
    return m_params.back().get();
}

void KxProfilePool::FreeParams()
{
    // Pointers handed out by GetProfParam are invalid after this.
    m_params.clear();
}

void KxProfilePool::UpdateLayerPointers(KxLayers* layers)
{
    for (const auto& param : m_params) param->UpdateLayerPointers(layers);
}

void KxProfilePool::UpdateObjTypePointers()
{
    for (const auto& set : m_sets) set->UpdateObjTypePointers();
}

// ---- Alignment copies ---------------------------------------------------------------------------------------------

KxAxis* KxProfilePool::AddAxis(const KxAxis& axis)
{
    // The pool does not look for an existing copy of the same name here; MoveOntoCopies does that
    // before it calls. The pool keeps the copy alive, and the pointer returned does not own it.
    const KxAxisLink* link = KxAxisLink::Get();
    std::shared_ptr<KxAxis> copy = link ? link->CopyAxis(axis) : nullptr;
    if (!copy) return nullptr;
    m_axes.push_back(AxisCopy{copy, kxprofilepool::AxisNameOf(*copy)});
    return copy.get();
}

KxAxis* KxProfilePool::GetAxis(std::int64_t index) const
{
    // A bad index throws, whereas the look-ups by name and by alignment answer null when nothing
    // fits.
    if (index < 0 || index >= GetAxisCount()) throw kx::InvalidArgument("KxProfilePool::GetAxis");
    return m_axes[static_cast<size_t>(index)].axis.get();
}

KxAxis* KxProfilePool::GetAxis(const QString& name) const
{
    // The name must match exactly, including upper and lower case, and the first copy added wins.
    const auto named = [&name](const AxisCopy& copy) { return copy.name == name; };
    const auto it = std::find_if(m_axes.begin(), m_axes.end(), named);
    return it == m_axes.end() ? nullptr : it->axis.get();
}

KxAxis* KxProfilePool::GetAxis(const KxAxis* axis) const
{
    // The match is by name and not by address, so an alignment of a project leads to the pool's
    // copy of the same name.
    return axis ? GetAxis(kxprofilepool::AxisNameOf(*axis)) : nullptr;
}

// ---- Plans and the projects' profiles -----------------------------------------------------------------------------

int KxProfilePool::ConnectMatches(KxProfileSet* set, int type, const QString& name, double position)
{
    // Plans of types 2 and 3 refer to an alignment, so a project without one of that name is
    // passed over before its profiles are searched.
    const bool needsAxis = type == kxprofilepool::kLongSection || type == kxprofilepool::kCrossSection;
    for (KxProject* project : KxProject::GetOpenProjects()) {
        const KxProfiles* profiles = kxprofilepool::ProfilesOf(project, false);
        if (!profiles || profiles->GetCount() == 0) continue;
        if (needsAxis) {
            const KxAxes* axes = kxprofilepool::AxesOf(project);
            if (!axes || !axes->GetAxis(name)) continue;
        }
        std::vector<KxProfile*> matches;
        if (type == kxprofilepool::kCrossSection) {
            matches = profiles->GetProfilesAt(name, kxprofilepool::kCrossSection, position, kTolerance);
        } else {
            // Any plan that is not a cross section shows detail points and longitudinal profiles
            // together, so both types are collected.
            for (unsigned profileType : {unsigned(kxprofilepool::kDetailPoints), unsigned(kxprofilepool::kLongSection)}) {
                std::vector<KxProfile*> found = profiles->GetProfilesAt(name, profileType, position, kTolerance);
                matches.insert(matches.end(), found.begin(), found.end());
            }
        }
        for (KxProfile* profile : matches) {
            // The set may already point to the profile, and adding it twice would show it twice.
            if (!set->HasProfile(profile)) set->AddProfPtr(profile);
        }
    }
    // The result is 1 even if no project had a match; it says that the search ran, not that the
    // plan has profiles.
    return 1;
}

int KxProfilePool::FillProfileSet(KxProfileSet* set)
{
    // A plan of type 0 has nothing to search for and is left unconnected.
    if (!set || set->GetType() == 0) return 0;
    const int connected = ConnectMatches(set, set->GetType(), set->GetAxisName(), set->GetStation());
    // A connected plan that an edit disconnects takes its copies of these.
    if (set->HasPtrStatus()) RememberSources(set);
    return connected;
}

int KxProfilePool::Refill(KxProfileSet* set)
{
    // A connected plan remembers its sources anew in the place of the old ones; any other forgets them.
    const int filled = FillProfileSet(set);
    if (!filled || !set->HasPtrStatus()) m_sources.Erase(set);
    return filled;
}

// Follows a change of one project profile: old and replacement for an exchange, only a replacement
// for a new profile, only old for a removed one. The old profile is still read here for its name
// and position, so it must be alive during the call.
void KxProfilePool::UpdateProfile(KxProfile* old, KxProfile* replacement, const ShownTest& shown)
{
    const KxProfile* key = old ? old : replacement;
    if (!key) return;
    const QString name = key->GetAxisName();
    for (KxProfileSet* set : SetsAt(kxprofilepool::PositionOf(*key), &name)) {
        // Noted before any plan is passed over, because detached plans need it too: their
        // remembered source decides whether a later write-back has to ask.
        if (old) m_sources.NoteLeft(set, old);
        if (!set->HasPtrStatus() || !shown(set)) continue;
        // With an old profile only the plans that point at it are refilled. For a new one the type
        // decides: a profile of type 3 refills a cross-section plan but not a longitudinal one at
        // the same position.
        if (old ? !set->HasProfile(old) : !kxprofilepool::TypeFits(set->GetType(), replacement->GetType())) continue;
        set->ResetToPtr(0);
        FillProfileSet(set);
        set->SetRedraw(1);
    }
}

int KxProfilePool::HasProfile(const KxProfile* profile) const
{
    const auto has = [profile](const std::unique_ptr<KxProfileSet>& set) { return set->HasProfile(profile) != 0; };
    return std::any_of(m_sets.begin(), m_sets.end(), has) ? 1 : 0;
}

int KxProfilePool::PointLine(const KxProfile& profile, std::int64_t index, int* lineSub)
{
    constexpr int kNoLine = 100;
    int number = -1;
    const int line = profile.GetPointProfLine(index, &number);
    const bool horizon = profile.GetPointHorizon(index) >= 0;
    if (lineSub) *lineSub = horizon || line <= 0 ? -1 : number;
    if (horizon) return line;
    return line > 0 ? -line : kNoLine;
}

// With a line in range only that line is copied, and 0 is returned if the target has it already.
// With a number out of range, every line the target lacks is copied, and the result is 1 even when
// there was none.
int KxProfilePool::AddPointsToProfile(KxProfile& target, KxProfile& source, int line, int lineNumber)
{
    std::vector<PTPROF> records;
    if (!kxprofilepool::IsProfileLine(line)) {
        // The lines the plan's profile lacks are decided before the first point is copied.
        for (std::int64_t k = 0; k < source.GetPointCount(); ++k) {
            int number = -1;
            const int pointLine = PointLine(source, k, &number);
            if (!target.HasProfileLine(pointLine, number)) records.push_back(source.GetPoint(k));
        }
    } else {
        if (target.HasProfileLine(line, lineNumber)) return 0;
        for (std::int64_t k = 0; k < source.GetPointCount(); ++k)
            if (source.IsProfileLinePoint(k, line, lineNumber, nullptr, nullptr)) records.push_back(source.GetPoint(k));
    }
    // The records are copies made beforehand, so adding points cannot change what was selected.
    for (PTPROF& record : records) target.AddPoint(record, kTolerance);
    return 1;
}

int KxProfilePool::AddProfileToSet(KxProfile* profile, int line, int lineNumber)
{
    if (!profile) return 0;
    const QString name = profile->GetAxisName();
    const std::vector<KxProfileSet*> sets = SetsAt(kxprofilepool::PositionOf(*profile), &name);
    if (sets.empty()) return 0;
    // If several plans stand at the position, the one added first receives the profile.
    KxProfileSet* set = sets.front();
    // The plan edits its own copies, never the projects' profiles behind their undo.
    if (!TakeCopies(set)) return 0;
    for (std::int64_t i = 0; i < set->GetProfileCount(); ++i) {
        KxProfile* own = set->GetProfile(i);
        // Points are merged only into a copy on the same alignments. A profile without alignments
        // matches no copy and is added as a profile of its own.
        if (!profile->GetAxes() || own->GetAxes() != profile->GetAxes()) continue;
        if (!AddPointsToProfile(*own, *profile, line, lineNumber)) return 0;
        set->SetRedraw(1);
        return 1;
    }
    if (!set->AddProfile(profile)) return 0;
    // Relies on AddProfile putting the new profile last.
    const KxProfile* added = set->GetProfile(set->GetProfileCount() - 1);
    // The source has no project profile, so IsAsTaken fails and a later write-back asks before it
    // replaces anything.
    m_sources.Take(set).push_back(
        {added->GetAxes(), added->GetAxisName(), added->GetType(), kxprofilepool::PositionOf(*added), nullptr});
    return 1;
}

int KxProfilePool::IsExistingStation(double position, const QString& axisName) const
{
    return SetsAt(position, &axisName).empty() ? 0 : 1;
}

int KxProfilePool::IsExistingStation(double position, const KxProfiles* profiles, int line, int lineNumber) const
{
    if (!profiles) return 0;
    for (const KxProfileSet* set : SetsAt(position, nullptr)) {
        for (std::int64_t i = 0; i < set->GetProfileCount(); ++i) {
            const KxProfile* profile = set->GetProfile(i);
            if (!kxprofilepool::OfCollection(*profile, *profiles)) continue;
            // A line number out of range asks for no particular line, so any profile of the
            // collection at this position is enough.
            if (!kxprofilepool::IsProfileLine(line) || profile->HasProfileLine(line, lineNumber)) return 1;
        }
    }
    return 0;
}

// ---- Closing a project --------------------------------------------------------------------------------------------

void KxProfilePool::DropProfilesOf(KxProfileSet& set, const KxProfiles& profiles)
{
    // Runs backwards, since removing a profile moves the later ones down by one.
    for (std::int64_t i = set.GetProfileCount() - 1; i >= 0; --i)
        if (kxprofilepool::OfCollection(*set.GetProfile(i), profiles)) set.RemoveProfile(i);
}

void KxProfilePool::MoveOntoCopies(KxProfileSet& set, const KxProfiles& profiles)
{
    KxAxes* axes = profiles.GetAxes();
    KxProject* project = profiles.GetCoorBase();
    for (std::int64_t i = 0; i < set.GetProfileCount(); ++i) {
        KxProfile* profile = set.GetProfile(i);
        if (!axes || profile->GetAxes() != axes) continue;
        const KxAxis* axis = profile->GetAxis();
        // A copy the pool already has under this name is used again, so several plans on one
        // alignment share a single copy.
        KxAxis* copy = axis ? GetAxis(profile->GetAxisName()) : nullptr;
        if (axis && !copy) copy = AddAxis(*axis);
        if (!copy) {
            // Without a copy the profile must at least let go of the alignments, which go with
            // their project.
            profile->SetAxes(nullptr);
            continue;
        }
        profile->SetAxis(copy, kxprofilepool::AxisNameOf(*copy));
        set.DisconnectBand(project, copy);
    }
    // No band keeps the project that goes.
    for (int band = 0; project && band < set.GetBandCount(0); ++band)
        if (set.GetBandBase(band) == project) set.SetBand(band, nullptr, set.GetBandAxis(band), nullptr);
}

// Prepares the plans for the closing of a project. A result of 0 means that the question was
// refused or that some plan could not take its copies.
int KxProfilePool::DisconnectProfiles(const KxProfiles* profiles, KxFeedback& feedback)
{
    if (!profiles) return 1;
    // A write-back that is not closed yet leaves this project alone from now on.
    std::erase(m_undoGroups, profiles->GetCoorBase());
    std::erase_if(m_exportBands, [&](const auto& band) { return band.second == profiles->GetCoorBase(); });
    std::vector<KxProfileSet*> showing;
    for (const auto& set : m_sets) {
        // Detached plans need no question, as their profiles are already their own.
        if (!set->HasPtrStatus()) continue;
        for (std::int64_t i = 0; i < set->GetProfileCount(); ++i) {
            if (!kxprofilepool::OfCollection(*set->GetProfile(i), *profiles)) continue;
            // Each plan is listed once, however many of its profiles belong to the project, so the
            // question below counts plans.
            showing.push_back(set.get());
            break;
        }
    }
    int result = 1;
    if (!showing.empty()) {
        const std::int64_t answer = feedback.Ask(Module(), kDisconnectHelp, kDisconnectPicture, 0,
                                                 kDisconnectQuestion, static_cast<std::int64_t>(showing.size()));
        // The answer 1 lets the plans keep copies and -2 takes the profiles out of them; any other
        // answer returns before a plan is changed.
        if (answer != 1 && answer != -2) return 0;
        for (KxProfileSet* set : showing) {
            if (answer == 1 && TakeCopies(set)) continue;
            // A plan that cannot copy loses the project's profiles instead, because it must not
            // keep pointers into it. The remaining plans are still handled.
            if (answer == 1) result = 0;
            DropProfilesOf(*set, *profiles);
        }
    }
    // This covers detached plans as well, whose copies and bands may still refer to the project's
    // alignments.
    for (const auto& set : m_sets) MoveOntoCopies(*set, *profiles);
    return result;
}

// ---- Exchange with the projects -----------------------------------------------------------------------------------

void KxProfilePool::PrefetchRefill(const KxProfileSet& set)
{
    for (std::int64_t i = 0; i < set.GetProfileCount(); ++i) set.GetProfile(i)->PrefetchNames();
    const int type = set.GetType();
    for (KxProject* project : KxProject::GetOpenProjects()) {
        const KxProfiles* profiles = kxprofilepool::ProfilesOf(project, false);
        if (!profiles) continue;
        if (type == kxprofilepool::kCrossSection) {
            profiles->PrefetchProfilesAt(set.GetAxisName(), kxprofilepool::kCrossSection, set.GetStation());
            continue;
        }
        for (unsigned profileType : {unsigned(kxprofilepool::kDetailPoints), unsigned(kxprofilepool::kLongSection)})
            profiles->PrefetchProfilesAt(set.GetAxisName(), profileType, set.GetStation());
    }
}

void KxProfilePool::PrefetchWriteBack(const KxProfileSet& set)
{
    for (std::int64_t i = 0; i < set.GetProfileCount(); ++i) {
        const KxProfile* profile = set.GetProfile(i);
        if (const KxProfiles* profiles = kxprofilepool::ProfilesOf(profile->GetBase(), false))
            profiles->PrefetchProfilesAt(profile->GetAxisName(), profile->GetType(), kxprofilepool::PositionOf(*profile));
    }
}

int KxProfilePool::ImportProfile(KxProfileSet* set, int open)
{
    return Import(set, open, true);
}

// With open set, a connected plan is detached; without it, a detached plan is connected again. A
// plan already in the wanted state gives 0 and stays unchanged.
int KxProfilePool::Import(KxProfileSet* set, int open, bool prefetch)
{
    if (!set) return 0;
    if (open) return set->HasPtrStatus() ? TakeCopies(set) : 0;
    if (set->HasPtrStatus()) return 0;
    // Has to come before the reset, because it goes through the copies the set still holds.
    if (prefetch) PrefetchRefill(*set);
    set->ResetToPtr(1);
    return Refill(set);
}

// Chooses the project that receives a profile: its own one, else the one already noted for its
// alignment, else a new empty project. Since WriteBack notes the choice, further profiles on the
// same alignment go to the same new project.
KxProfiles* KxProfilePool::GetProfiles(KxProfile& profile)
{
    if (KxProject* project = profile.GetBase()) return kxprofilepool::ProfilesOf(project, true);
    if (const KxAxis* axis = profile.GetAxis()) {
        const auto band = m_exportBands.find(axis);
        if (band != m_exportBands.end()) return kxprofilepool::ProfilesOf(band->second, true);
    }
    return kxprofilepool::ProfilesOf(KxProject::MakeEmptyProject(), true);
}

void KxProfilePool::NoteExported(KxProfileSet& set)
{
    // Each profile of a plan notes it; the plan is closed once.
    if (m_exported.empty() || m_exported.back() != &set) m_exported.push_back(&set);
    for (int band = 0; band < set.GetBandCount(0); ++band) {
        KxProject* project = set.GetBandBase(band);
        const KxAxis* axis = set.GetBandAxis(band);
        // try_emplace keeps the first project noted for an alignment, so a later band cannot
        // redirect profiles in the middle of an export.
        if (project && axis) m_exportBands.try_emplace(axis, project);
    }
}

const KxProfilePool::Source* KxProfilePool::SourceOf(const KxProfileSet& set, const KxProfile* copy) const
{
    // A copy does not know its original, so it is recognised by alignments, type, name and
    // position. If any of these changed after the copy was taken, no source is found.
    const std::vector<Source>* sources = m_sources.Find(&set);
    if (!sources || !copy) return nullptr;
    const QString name = copy->GetAxisName();
    const double position = kxprofilepool::PositionOf(*copy);
    for (const Source& source : *sources) {
        if (source.axes == copy->GetAxes() && source.type == copy->GetType() && source.axisName == name &&
            kxprofilepool::SamePosition(source.position, position))
            return &source;
    }
    return nullptr;
}

bool KxProfilePool::IsAsTaken(const KxProfile* existing, const Source* taken)
{
    if (!taken || existing != taken->profile) return false;
    // A profile taken that left its project may be back (an undo), or the heap may have given its address to
    // another profile that came in its place since: only the first is the one taken, in the state it left with (no
    // two states of any profiles share a change count).
    return !taken->left || existing->GetChangeCount() == taken->leftChange;
}

int KxProfilePool::OpenUndoGroup(KxProject* project)
{
    // All plans of an export share one undo group per project, which stays open until CloseExport.
    if (std::find(m_undoGroups.begin(), m_undoGroups.end(), project) != m_undoGroups.end()) return 1;
    if (!project->StartUndoGroup(1, 0)) return 0;
    m_undoGroups.push_back(project);
    return 1;
}

// Hands one copy to its project and returns 1 only if the project took it over. On 0 the profile
// still belongs to the set.
int KxProfilePool::WriteBack(KxProfileSet& set, std::int64_t index, KxFeedback& feedback)
{
    KxProfile* profile = set.GetProfile(index);
    KxProfiles* receiving = GetProfiles(*profile);
    KxProject* project = receiving ? receiving->GetCoorBase() : nullptr;
    KxAxis* axis = profile->GetAxis();
    // A profile whose project was closed has no alignments of its own, only the pool's copy. The
    // band is tied to the receiving project before NoteExported below reads the bands.
    if (!profile->GetAxes() && project && axis) {
        const int band = set.GetBandIndex(axis);
        if (band >= 0) set.SetBand(band, project, axis, nullptr);
        m_exportBands.try_emplace(axis, project);
    }
    NoteExported(set);
    kxw::Trace(QStringLiteral("DrawDoc.ExportProfile: i=%Id pProf=%p"), index, static_cast<const void*>(profile));
    if (!receiving || !project) return 0;
    const unsigned type = profile->GetType();
    const double position = kxprofilepool::PositionOf(*profile);
    KxProfile* existing = receiving->GetProfileOf(profile->GetAxisName(), type, position, 0);
    // The question is skipped if nothing is at the place, or if what is there is still the very
    // profile the copy was taken from.
    if (existing && !IsAsTaken(existing, SourceOf(set, profile)) &&
        feedback.Ask(Module(), kDisconnectHelp, kDisconnectPicture, 0, OverwriteQuestion(),
                     QString::number(position, 'f', 3), profile->GetAxisName(), project->GetNameAlias()) != 1)
        return 0;
    // Opened only after the question, so a refusal does not open a group for nothing.
    if (!OpenUndoGroup(project)) return 0;
    KxAxes* axes = receiving->GetAxes();
    if (!axes && axis) axes = dynamic_cast<KxAxes*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    const KxAxisLink* link = KxAxisLink::Get();
    // The alignment is added only if the project has none of that name; an existing one is left
    // untouched and the profile is placed on it.
    if (axis && axes && !axes->GetAxis(profile->GetAxisName()) && link) link->AppendCopy(*axes, *axis, 1);
    if (axes) profile->SetAxes(axes);
    const std::int64_t at = existing ? receiving->GetProfileIndex(existing) : -1;
    // The set still lists this pointer while the project becomes its owner. An index of -1 means
    // that there is no profile to replace.
    std::unique_ptr<KxProfile> out = receiving->ReplaceProfile(at, std::unique_ptr<KxProfile>(profile), -1, 1);
    // Getting the same profile back means it was refused, so it is released below and not
    // destroyed under the set. Otherwise the pointer holds the replaced profile, if there was one,
    // and frees it on return.
    if (out.get() != profile) return 1;
    out.release();
    return 0;
}

int KxProfilePool::ExportProfile(KxProfileSet* set, int open, KxFeedback& feedback)
{
    return Export(set, open, feedback, true);
}

int KxProfilePool::Export(KxProfileSet* set, int open, KxFeedback& feedback, bool prefetch)
{
    if (!set) return 0;
    kxw::Trace(QStringLiteral("DrawDoc.ExportProfile: pSet=%p"), static_cast<const void*>(set));
    if (open) return set->HasPtrStatus() ? TakeCopies(set) : 0;
    if (set->HasPtrStatus()) return 0;
    for (std::int64_t i = set->GetProfileCount() - 1; i >= 0; --i) {
        // Empty profiles of a plan not taken from a project are dropped, but the last one is not:
        // with three empty profiles two are removed, then the third ends the export with 0.
        if (set->IsFromProject() || set->GetProfile(i)->GetPointCount() > 0) continue;
        if (set->GetProfileCount() == 1) return 0;
        set->RemoveProfile(i);
    }
    if (prefetch) PrefetchWriteBack(*set);
    std::vector<std::int64_t> kept;
    for (std::int64_t i = 0; i < set->GetProfileCount(); ++i) {
        if (WriteBack(*set, i, feedback)) continue;
        // Only the index is kept, as removing a profile now would shift the ones still to be
        // written.
        kept.push_back(i);
        feedback.Note(
            Module(),
            kxw::LoadString(kNotWrittenBackText).arg(QString::number(set->GetStation(), 'f', 3), set->GetAxisName()));
    }
    // What no project took is the plan's own; it goes with the copies the projects now own.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) set->RemoveProfile(*it);
    // The reset takes 0 here, while Import passes 1 for a set that still holds its own copies. At
    // this point the profiles left in the set belong to the projects.
    set->ResetToPtr(0);
    return Refill(set);
}

// Ends one or more exports and has to follow them: until then the undo groups stay open and the
// noted alignments keep steering GetProfiles.
void KxProfilePool::CloseExport()
{
    for (KxProfileSet* set : m_exported) {
        for (int band = 0; band < set->GetBandCount(0); ++band) {
            KxProject* project = set->GetBandBase(band);
            if (!project || !set->GetBandAxis(band)) continue;
            // The band now refers to the project alone, no longer to the pool's copy of the
            // alignment.
            set->SetBand(band, project, nullptr, nullptr);
            const QString name = set->GetBandName(band);
            // The project takes the band's name, unless that is empty or already its name.
            if (!name.isEmpty() && project->GetNameAlias() != name) project->SetNameAlias(name);
        }
    }
    for (KxProject* project : m_undoGroups) project->CloseUndoGroup();
    m_undoGroups.clear();
    m_exported.clear();
    m_exportBands.clear();
}

// ---- Exchange of a list of plans ----------------------------------------------------------------------------------

void KxProfilePool::PrefetchAhead(const KxProfileSet& set, int stage, const std::vector<OpenCollection>& open,
                                  bool refill) const
{
    // The set may not be in the cache yet, so this stage uses only its address and reads nothing
    // from it.
    if (stage == 0) {
        kxprofilepool::PrefetchLines(&set, kxprofilepool::kSetLines);
        m_sources.Prefetch(&set, 0);
        return;
    }
    // A connected set is not exchanged, and a write-back before it may replace the profiles it points to.
    if (set.HasPtrStatus()) return;
    if (stage == 1) {
        set.PrefetchExchange(0);
        PrefetchOwnData(set, refill);
    }
    if (stage == 2) set.PrefetchExchange(1);
    if (stage >= 2) PrefetchCopies(set, stage, refill);
    if (stage <= kxprofilepool::kLastLookUpStage) PrefetchLookUps(set, stage, open);
}

void KxProfilePool::PrefetchCopies(const KxProfileSet& set, int stage, bool refill)
{
    // Only a refill releases the copies' points and names.
    if (stage > 2 && !refill) return;
    // Each stage reads only what an earlier one asked for: the profile objects first, then their
    // points, and last their names.
    for (std::int64_t i = 0; i < set.GetProfileCount(); ++i) {
        const KxProfile* profile = set.GetProfile(i);
        if (stage == 2) kxprofilepool::PrefetchLines(profile, kxprofilepool::kProfileLines);
        else if (stage == 3) kxprofilepool::PrefetchPoints(*profile);
        else profile->PrefetchNames();
    }
}

void KxProfilePool::PrefetchLookUps(const KxProfileSet& set, int stage, const std::vector<OpenCollection>& open)
{
    const QString name = set.GetAxisName();
    const double station = set.GetStation();
    const bool cross = set.GetType() == kxprofilepool::kCrossSection;
    for (const OpenCollection& collection : open) {
        const KxProfiles* profiles = collection.profiles;
        for (unsigned type : {unsigned(kxprofilepool::kCrossSection), unsigned(kxprofilepool::kDetailPoints),
                              unsigned(kxprofilepool::kLongSection)}) {
            if (cross != (type == kxprofilepool::kCrossSection)) continue;
            // Stage 1 asks for the first place of the look-up; stages 2 and 3 follow it by steps 1
            // and 2.
            if (stage == 1) profiles->PrefetchProfilesAt(name, type, station);
            else profiles->PrefetchFoundAt(name, type, station, stage - 1);
        }
    }
}

// Brings the list in line with the projects open now. Known facades are carried over without a
// cast, and those of closed projects drop out because the new list replaces the old one.
void KxProfilePool::TakeOpenProfiles(std::vector<OpenCollection>& open)
{
    // Each project's facade is cast only when it is not the one of the last call, which the project still holds.
    const std::vector<KxProject*> projects = KxProject::GetOpenProjects();
    std::vector<OpenCollection> taken;
    taken.reserve(projects.size());
    for (KxProject* project : projects) {
        const KxCoorFacade* facade = project->GetFacade(KxCoorFacadeKind::Profiles);
        if (!facade) continue;
        const auto same = [facade](const OpenCollection& known) { return known.facade == facade; };
        const auto known = std::find_if(open.begin(), open.end(), same);
        if (known != open.end()) {
            taken.push_back(*known);
            continue;
        }
        if (const auto* profiles = dynamic_cast<const KxProfiles*>(facade)) taken.push_back({facade, profiles});
    }
    open = std::move(taken);
}

void KxProfilePool::PrefetchOwnData(const KxProfileSet& set, bool refill) const
{
    m_sources.Prefetch(&set, 1);
    // Only a write-back reads the index: the projects tell the pool of each replacement, which finds its plans there.
    if (refill) return;
    const double station = set.GetStation();
    const std::int64_t first = CellOf(station - kTolerance);
    const std::int64_t last = CellOf(station + kTolerance);
    // Touches the same one or two cells that SetsAt will read; the second condition keeps the loop
    // short even if the two ends lie far apart.
    for (std::int64_t key = first; key <= last && key - first < 2; ++key) m_index.Prefetch(key);
}

// Runs the step on each set in order, counts the results that are not 0 and keeps the last one.
// The prefetching changes only the speed, not the results.
template <class Step>
KxProfilePool::Exchanged KxProfilePool::ExchangeList(const std::vector<KxProfileSet*>& sets, bool ahead, bool refill,
                                                     Step step) const
{
    Exchanged exchanged;
    std::vector<OpenCollection> open;
    for (std::size_t k = 0; k < sets.size(); ++k) {
        // The open projects as they are now: a question of a set before may have closed one.
        if (ahead) TakeOpenProfiles(open);
        for (int stage = 0; ahead && stage < kxprofilepool::kStages; ++stage) {
            // Set 10 gets stage 0 while set 0 is in work, stage 1 at set 2 and stage 4 at set 8.
            // The first sets of a list miss their early stages, which costs time only.
            const std::size_t next = k + kxprofilepool::kAhead[stage];
            if (next < sets.size()) PrefetchAhead(*sets[next], stage, open, refill);
        }
        exchanged.last = step(sets[k]);
        if (exchanged.last != 0) ++exchanged.done;
    }
    return exchanged;
}

KxProfilePool::Exchanged KxProfilePool::ImportProfiles(const std::vector<KxProfileSet*>& sets, int open)
{
    // Detaching gains nothing from the look-ups, so prefetching runs only when connecting. The
    // single step gets false because the list already does it.
    return ExchangeList(sets, !open, true, [&](KxProfileSet* set) { return Import(set, open, false); });
}

// The undo groups stay open after the list, so CloseExport is still to be called.
KxProfilePool::Exchanged KxProfilePool::ExportProfiles(const std::vector<KxProfileSet*>& sets, int open,
                                                       KxFeedback& feedback)
{
    return ExchangeList(sets, !open, false, [&](KxProfileSet* set) { return Export(set, open, feedback, false); });
}
