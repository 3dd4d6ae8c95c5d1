// KxProfilesFacade: the list of profiles in identity order, its lookups, the filing of new profiles, the following
// of alignment changes and the summaries of horizons and Elling positions.
//
// The list keeps the order of Compare after every insertion, but a replacement in place, a reversed alignment and a
// renamed one may leave pairs out of order. The collection counts the adjacent pairs that are out of the strict key
// order (name, type, station of cross sections); while there is none, the lookups and insertions search binary,
// otherwise they walk the list as the order rules read. Both ways give the same profile.

#include "profile/KxProfilesFacade.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axis/KxHzElement.h"
#include "framework/KxUndoMemory.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "surface/KxSurface.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxStringList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace kxprofilesfacade
{
/// The strings of the collection.
constexpr unsigned kCrossQuestion = 18355;
constexpr unsigned kOtherQuestion = 18356;
constexpr unsigned kOnSheetText = 18365;
constexpr unsigned kMergeHelp = 18350;
constexpr unsigned kMergePicture = 1080;
constexpr unsigned kOnSheetPicture = 1105;
/// The tolerance (m) of the list order of cross sections.
constexpr double kOrderTolerance = 1e-5;
/// The tolerance (m) of the station lists of the horizon summaries.
constexpr double kStationListTolerance = 0.001;

// Keeps only the direction of a QString comparison, whose magnitude carries no meaning, so that
// results can be tested against -1 and 1.
int Sign(int value)
{
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

/// Whether the profile has the identity (name, type and value within the tolerance).
bool HasIdentity(const KxProfile& profile, const QString& name, unsigned type, double value)
{
    // Both distance tests below are strict: a profile exactly kIdentityTolerance away is a
    // different one. FindProfile's binary search draws its limit at the same place and has to
    // change together with this.
    if (profile.GetType() != type || profile.GetAxisName() != name) return false;
    switch (type) {
    case KxProfile::kDetailPoints:
        return true;
    case KxProfile::kLongSection:
        return std::abs(profile.GetAxisDist() - value) < KxProfilesFacade::kIdentityTolerance;
    case KxProfile::kCrossSection:
        return std::abs(profile.GetStation() - value) < KxProfilesFacade::kIdentityTolerance;
    default:
        return false;
    }
}

/// The order of the name and type keys alone.
int CompareNameType(const KxProfile& profile, const QString& name, unsigned type)
{
    // Case must count here as it does in HasIdentity. With a looser order, names differing only in
    // case would share one block and BlockOf would hand out profiles of a foreign alignment.
    const int byName = Sign(QString::compare(profile.GetAxisName(), name, Qt::CaseSensitive));
    if (byName != 0) return byName;
    return profile.GetType() < type ? -1 : profile.GetType() > type ? 1 : 0;
}

/// Asks for the lines of the profile object, which hold its type and station, ahead of their reading.
void Prefetch(const KxProfile* profile)
{
    // Covers the object itself, not the memory its members point to. A prefetch is only a hint, so
    // leaving it out changes the speed and no result.
    const char* at = reinterpret_cast<const char*>(profile);
    for (std::size_t line = 0; line < sizeof(KxProfile); line += 64) __builtin_prefetch(at + line);
}

/// The value a profile's identity names: its station (cross section) or axis distance.
double IdentityValue(const KxProfile& profile)
{
    // Detail points also answer with their axis distance, although HasIdentity ignores it for
    // them. InsertAt and PutAt file this value in m_places.
    return profile.GetType() == KxProfile::kCrossSection ? profile.GetStation() : profile.GetAxisDist();
}

/// A copy of the alignment's elements and gradient under its name.
std::unique_ptr<KxAxis> CopyAxis(const KxAxis& axis)
{
    // Builds a separate alignment, so that the project's axes can own it while the profile keeps
    // using its own.
    auto copy = std::make_unique<KxAxis>(axis.GetName());
    copy->SetDescription(axis.GetDescription());
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i)
        copy->AddHzElement(axis.CopyHzElement(i));
    copy->AddGradientOf(axis, 0.0);
    return copy;
}
} // namespace kxprofilesfacade

KXW_REGISTER_RESOURCES(KxProfilesFacade)
{
    // The placeholders and buttons of a text are tied to the code that asks it. The two merge
    // questions take project, description and point count in this order, and AskMerge reads their
    // answers by button position, so moving a button here changes what an answer does.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const struct
    {
        unsigned id;
        const char* text;
    } strings[] = {
        {18350, "Profile laden"},
        {18351, "Profile speichern"},
        {18352, "Im Projekt wurden Profile neu berechnet, eingegeben oder geändert. Möchten Sie sie speichern?|&Ja|"
                "&Nein|&Abbrechen"},
        {18353, "Es wurden Profile geladen.\n\nDie Profile können jedoch erst sichtbar werden, wenn eine "
                "entsprechende (Pseudo)Achse geladen wird."},
        {18355, "Projekt %s:\n\nDas %s gibt es bereits. Wie soll das neue Profil (mit %d Punkten) verwendet "
                "werden?|&Vereine|A&lle vereinen|&Nächstes|&Ersetze|Alle e&rsetzen|&Abbrechen"},
        {18356, "Projekt %s:\n\nDas %s gibt es bereits. Wie soll das neue Profil (mit %d Punkten) verwendet "
                "werden?|&Vereine|&Ersetze|&Abbrechen"},
        {18357, "Es gibt bereits %Id Profile im Projekt.\n\nFalls beim Laden dasselbe Profil (Achse, Station usw.) "
                "gefunden wird, wird das neue Profil mit dem alten vereinigt.\n\nTipp: Falls Sie keine Vereinigung "
                "wollen, können Sie jetzt alle Profile löschen. Auch im Profilverzeichnis können Profile gelöscht "
                "werden.|&Weiter|&Alle löschen|Abbrechen"},
        {18365, "Das Profil %s kann nicht gelöscht werden, da es momentan im Planfenster bearbeitet wird.\n\nWenn "
                "Sie das Profil löschen wollen, müssen Sie den entsprechenden Plan löschen oder die Verbindung zum "
                "Projekt trennen."},
        {18105, "Es gibt entweder noch kein Deckenbuch oder die zugeordnete Achse hat noch keine Gradiente."},
    };
    for (const auto& s : strings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

const QString& KxProfilesFacade::Module()
{
    static const QString module = QStringLiteral("Profiles");
    return module;
}

KxProfilesFacade::KxProfilesFacade(KxProject* project) : m_pProject(project) {}

KxProfilesFacade::~KxProfilesFacade()
{
    // The link is cut while the profiles still exist; DeleteContents frees them only afterwards.
    if (KxProfilesDocLink* link = GetDocLink()) link->DisconnectProfiles(this);
    DeleteContents();
}

KxCoreServices& KxProfilesFacade::Services()
{
    return KxCoreServices::Get();
}

std::unique_ptr<KxCoorFacade> KxProfilesFacade::Make(KxProject& project)
{
    return std::make_unique<KxProfilesFacade>(&project);
}

KxAxes* KxProfilesFacade::GetAxes() const
{
    // Looks the axes up without making them: null without a project, and null when the facade is
    // missing or of another class. ProjectAxes can create the facade on request.
    return m_pProject ? dynamic_cast<KxAxes*>(m_pProject->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

KxAxesFacade* KxProfilesFacade::ProjectAxes(int create) const
{
    if (!m_pProject) return nullptr;
    KxCoorFacade* facade =
        create ? m_pProject->MakeFacade(KxCoorFacadeKind::Axes) : m_pProject->GetFacade(KxCoorFacadeKind::Axes);
    return dynamic_cast<KxAxesFacade*>(facade);
}

KxUndoMemory* KxProfilesFacade::GetUndo() const
{
    return m_pProject ? m_pProject->GetUndoMemory() : nullptr;
}

int KxProfilesFacade::DeleteContents()
{
    // The drawings hear of each profile while it can still be read, so this loop has to come
    // before the clearing. No undo record is written: emptying the list cannot be taken back
    // through the undo memory from here.
    for (auto& profile : m_profiles)
        UpdateDrawings(profile.get(), nullptr);
    m_profiles.clear();
    // m_places runs parallel to m_profiles, one identity value for each position. Whatever changes
    // the length of one has to change the other alike.
    m_places.clear();
    m_surfaces.clear();
    // On the empty list this just sets both counters back to zero, which puts the binary searches
    // back in use.
    RecountDisorder();
    m_index.Rebuild(m_profiles);
    return 1;
}

// ---- Order -----------------------------------------------------------------------------------------------

int KxProfilesFacade::Compare(const KxProfile& first, const KxProfile& second)
{
    // Gives the sorting order of the list: name, then type, then station for cross sections. Other
    // types compare equal inside their name and type, so they stay in the order of their
    // insertion. Stations up to 1e-5 apart are equal too: 100.000005 and 100.000000 give 0, and a
    // new profile goes behind the one already there.
    const int byNameType = kxprofilesfacade::CompareNameType(first, second.GetAxisName(), second.GetType());
    if (byNameType != 0) return byNameType;
    if (first.GetType() != KxProfile::kCrossSection) return 0;
    const double a = first.GetStation();
    const double b = second.GetStation();
    if (a < b - kxprofilesfacade::kOrderTolerance) return -1;
    if (a > b + kxprofilesfacade::kOrderTolerance) return 1;
    return 0;
}

int KxProfilesFacade::Disorder(std::int64_t index) const
{
    // The index names the second profile of the pair. The first position and the one behind the
    // end have no pair and give 0, so callers may pass the neighbours of any position unchecked.
    if (index < 1 || index >= GetCount()) return 0;
    const KxProfile& before = *m_profiles[static_cast<std::size_t>(index - 1)];
    const KxProfile& after = *m_profiles[static_cast<std::size_t>(index)];
    // Result 2 means that name or type descend, 1 that only the stations do. The stations are
    // compared without the tolerance of Compare: if 100.000000 is filed behind 100.000005, the
    // pair counts as 1 although Compare calls the two equal. The binary searches by station need
    // strictly this order.
    const int byNameType = kxprofilesfacade::CompareNameType(before, after.GetAxisName(), after.GetType());
    if (byNameType != 0) return byNameType > 0 ? 2 : 0;
    return before.GetType() == KxProfile::kCrossSection && before.GetStation() > after.GetStation() ? 1 : 0;
}

void KxProfilesFacade::CountPair(std::int64_t index, int sign)
{
    // Slot 0 counts pairs with descending stations, slot 1 pairs with descending name or type. The
    // sign is -1 before a pair is broken up and 1 after it is formed; both calls must see the pair
    // as it stands at that moment, or the counters drift away from the list.
    if (const int disorder = Disorder(index)) m_disordered[disorder - 1] += sign;
}

void KxProfilesFacade::CountPairs(std::int64_t index, int sign)
{
    // A profile belongs to two pairs, one with the profile before it and one with the profile
    // behind it.
    CountPair(index, sign);
    CountPair(index + 1, sign);
}

void KxProfilesFacade::InsertAt(std::int64_t index, std::unique_ptr<KxProfile> profile)
{
    // Behind the last profile no position moves.
    if (index == GetCount()) m_index.Add(*profile, index);
    else m_index.Invalidate();
    // The insertion splits the pair that meets at this position, so it is taken off the count
    // first; the two pairs formed with the new profile are added at the end. When appending there
    // is no such pair and nothing is counted.
    CountPair(index, -1);
    // With the room made first, the value goes in exactly when the profile does.
    if (m_places.size() == m_places.capacity()) m_places.reserve(std::max<std::size_t>(16, 2 * m_places.size()));
    // Read before the move below, after which the pointer is empty.
    const double place = kxprofilesfacade::IdentityValue(*profile);
    m_profiles.insert(m_profiles.begin() + static_cast<std::ptrdiff_t>(index), std::move(profile));
    m_places.insert(m_places.begin() + static_cast<std::ptrdiff_t>(index), place);
    CountPairs(index, 1);
}

std::unique_ptr<KxProfile> KxProfilesFacade::TakeAt(std::int64_t index)
{
    // Has to run before the pointer is moved out, because Disorder reads the profile and both
    // neighbours through the list.
    CountPairs(index, -1);
    const auto at = m_profiles.begin() + static_cast<std::ptrdiff_t>(index);
    std::unique_ptr<KxProfile> taken = std::move(*at);
    // Only the removal of the last profile leaves all other positions as they are. In any other
    // case the positions filed in the index would be one too high behind the gap, so the whole
    // index is given up.
    if (index == GetCount() - 1) m_index.Remove(*taken, index);
    else m_index.Invalidate();
    m_profiles.erase(at);
    m_places.erase(m_places.begin() + static_cast<std::ptrdiff_t>(index));
    // The former neighbours now stand side by side, the later one at this position.
    CountPair(index, 1);
    return taken;
}

std::unique_ptr<KxProfile> KxProfilesFacade::PutAt(std::int64_t index, std::unique_ptr<KxProfile> profile)
{
    // The pairs with the neighbours compare alignment name, type and station only: a replacement that agrees in
    // them leaves the disorder counts as they are, without reading the neighbours.
    const KxProfile& old = *m_profiles[static_cast<std::size_t>(index)];
    const bool samePlace = old.GetType() == profile->GetType() && old.GetStation() == profile->GetStation() &&
                           old.GetAxisName() == profile->GetAxisName();
    // Axis distance is left out of the test on purpose of the order: it is no key of the list, so
    // a longitudinal profile may change it without touching the counters. The index and m_places
    // are updated in either case.
    if (!samePlace) CountPairs(index, -1);
    m_index.Replace(old, *profile, index);
    m_places[static_cast<std::size_t>(index)] = kxprofilesfacade::IdentityValue(*profile);
    // After the swap the parameter holds the profile that left the list, which the caller
    // receives. The reference taken above still names that same object.
    std::swap(m_profiles[static_cast<std::size_t>(index)], profile);
    if (!samePlace) CountPairs(index, 1);
    return profile;
}

void KxProfilesFacade::RecountDisorder()
{
    // Needed wherever profiles change their keys inside the list, where no single pair can be
    // taken off beforehand. It reads the whole list once, unlike the pairwise counting of the
    // other changes.
    m_disordered[0] = 0;
    m_disordered[1] = 0;
    for (std::int64_t i = 1; i < GetCount(); ++i)
        CountPair(i, 1);
}

std::pair<std::int64_t, std::int64_t> KxProfilesFacade::BlockOf(const QString& name, unsigned type) const
{
    // Precondition: m_disordered[1] is 0, since a binary search over descending names would end
    // anywhere. The result is the half-open range of the block. With the names A, A, B, B, D and
    // one type throughout, B gives 2 and 4, and the missing C gives 4 and 4, an empty range at the
    // place where C would stand.
    const auto first = std::partition_point(m_profiles.begin(), m_profiles.end(), [&](const auto& e) {
        return kxprofilesfacade::CompareNameType(*e, name, type) < 0;
    });
    const auto end = std::partition_point(
        first, m_profiles.end(), [&](const auto& e) { return kxprofilesfacade::CompareNameType(*e, name, type) == 0; });
    return {first - m_profiles.begin(), end - m_profiles.begin()};
}

bool KxProfilesFacade::EndsWithCrossSectionOf(const QString& name, unsigned type) const
{
    // With both counters at zero the last profile has the greatest station of its block, and the
    // block is the last of the list. Callers can then decide by one look at the end instead of a
    // search.
    return type == KxProfile::kCrossSection && m_disordered[0] == 0 && m_disordered[1] == 0 && !m_profiles.empty() &&
           kxprofilesfacade::CompareNameType(*m_profiles.back(), name, type) == 0;
}

std::int64_t KxProfilesFacade::InsertionIndex(const KxProfile& profile) const
{
    // The insertion place is the first profile that compares greater, so a new profile stands
    // behind those equal to it. All ways below look for this same place and differ only in how
    // much order they can rely on.
    const auto greater = [&profile](const std::unique_ptr<KxProfile>& e) { return Compare(*e, profile) > 0; };
    // The last of its block is the greatest there: when it is not greater, nothing is.
    if (EndsWithCrossSectionOf(profile.GetAxisName(), profile.GetType()) && !greater(m_profiles.back()))
        return GetCount();
    // Names or types are out of order, so blocks may be torn apart and only a walk from the front
    // is dependable.
    if (m_disordered[1] != 0) return std::find_if(m_profiles.begin(), m_profiles.end(), greater) - m_profiles.begin();
    // Before the block of its name and type everything compares smaller, after it greater.
    const auto [first, end] = BlockOf(profile.GetAxisName(), profile.GetType());
    // Inside such a block Compare gives 0 for every pair, so the first greater profile is the one
    // behind the block.
    if (profile.GetType() != KxProfile::kCrossSection) return end;
    const auto from = m_profiles.begin() + first;
    const auto to = m_profiles.begin() + end;
    if (m_disordered[0] == 0)
        return std::partition_point(from, to, [&greater](const auto& e) { return !greater(e); }) - m_profiles.begin();
    // The block is whole but its stations are not ascending. The walk stays inside it and gives
    // the end of the block when no station is greater.
    return std::find_if(from, to, greater) - m_profiles.begin();
}

std::int64_t KxProfilesFacade::FindProfile(const QString& name, unsigned type, double value) const
{
    // Types outside the known range match nothing, as in HasIdentity.
    if (type < KxProfile::kDetailPoints || type > KxProfile::kCrossSection) return -1;
    // Stations ascend in the block: below the last one's identity, below every one's.
    if (EndsWithCrossSectionOf(name, type) && m_profiles.back()->GetStation() - value <= -kIdentityTolerance) return -1;
    // Whatever way the candidates are found, this test decides. The searches below only narrow
    // down where it is applied.
    const auto matches = [&](const std::unique_ptr<KxProfile>& e) {
        return kxprofilesfacade::HasIdentity(*e, name, type, value);
    };
    // Detail points are one identity whatever their value: the index, which files them by value, cannot tell.
    const std::vector<std::int64_t>* positions =
        type != KxProfile::kDetailPoints ? IndexedCandidates(name, type, value, kIdentityTolerance) : nullptr;
    // Null and empty differ: null says that the index gave no answer and the list has to be
    // searched, an empty vector says that there is no such profile.
    if (positions) {
        // The positions come in ascending order, so the first match is the same profile that a
        // walk through the list would meet first.
        const auto at = std::find_if(positions->begin(), positions->end(), [&](std::int64_t position) {
            return matches(m_profiles[static_cast<std::size_t>(position)]);
        });
        return at == positions->end() ? -1 : *at;
    }
    auto from = m_profiles.begin();
    auto to = m_profiles.end();
    // Without intact blocks the range stays the whole list.
    if (m_disordered[1] == 0) {
        const auto [first, end] = BlockOf(name, type);
        from = m_profiles.begin() + first;
        to = m_profiles.begin() + end;
        // In a block of cross sections in station order: the first station above value - tolerance.
        if (type == KxProfile::kCrossSection && m_disordered[0] == 0) {
            // The limit uses the same subtraction as HasIdentity, so rounding cannot make the two
            // disagree at the edge: what is skipped here would be rejected there.
            from = std::partition_point(
                from, to, [value](const auto& e) { return e->GetStation() - value <= -kIdentityTolerance; });
            // One candidate is enough. Later stations are as great or greater, so if this one is
            // already too far above the value, so are they.
            to = from == to ? to : from + 1;
        }
    }
    const auto at = std::find_if(from, to, matches);
    return at == to ? -1 : at - m_profiles.begin();
}

const std::vector<std::int64_t>* KxProfilesFacade::IndexedCandidates(const QString& name, unsigned type, double value,
                                                                    double tolerance) const
{
    // A null result sends the caller to the list itself. This happens when the index cannot answer
    // for this value and tolerance, and when it is out of date and not yet worth rebuilding.
    if (!KxProfilePlaceIndex::Answers(value, tolerance)) return nullptr;
    if (!m_index.IsValid()) {
        // An invalid index is not rebuilt at once. CountSearch is told the length of the list and
        // decides whether this search pays for the rebuilding; until then the callers search
        // without it.
        if (!m_index.CountSearch(GetCount())) return nullptr;
        m_index.Rebuild(m_profiles);
    }
    // The buffer keeps its room from one lookup to the next: a lookup allocates nothing.
    m_candidates.clear();
    m_index.Candidates(name, type, value, tolerance, m_candidates);
    // Callers rely on list order, for the first match as well as for the order of their results.
    std::sort(m_candidates.begin(), m_candidates.end());
    // The buffer is shared by all lookups: the positions hold only until the next one, so a caller
    // must finish with them before it searches again. Although the method is const, it changes the
    // buffer and may rebuild the index, which rules out unguarded lookups from several threads.
    return &m_candidates;
}

// ---- Lookups ---------------------------------------------------------------------------------------------

std::int64_t KxProfilesFacade::GetCount(const QString& name, unsigned type) const
{
    // Walks the whole list and therefore counts correctly whether or not it is in order.
    return std::count_if(m_profiles.begin(), m_profiles.end(), [&](const std::unique_ptr<KxProfile>& e) {
        return e->GetType() == type && e->GetAxisName() == name;
    });
}

KxProfile* KxProfilesFacade::GetProfile(std::int64_t index) const
{
    // The range check that ReplaceProfile and DeleteProfile depend on for indexes that are too
    // great.
    if (index < 0 || index >= GetCount()) throw kx::InvalidArgument("KxProfilesFacade: profile index out of range");
    return m_profiles[static_cast<std::size_t>(index)].get();
}

KxProfile* KxProfilesFacade::GetProfile(const QString& name, unsigned type, double value, int create)
{
    const std::int64_t found = FindProfile(name, type, value);
    if (found >= 0) return m_profiles[static_cast<std::size_t>(found)].get();
    if (!create) return nullptr;
    // The new profile is filed without an undo record. The pointer returned stays the list's
    // property.
    auto profile = std::make_unique<KxProfile>(GetAxes(), name, type, value, nullptr);
    KxProfile* made = profile.get();
    AddProfile(std::move(profile));
    return made;
}

std::vector<KxProfile*> KxProfilesFacade::GetProfilesAt(const QString& name, unsigned type, double value,
                                                       double tolerance) const
{
    std::vector<KxProfile*> found;
    // The tolerance is inclusive here, while FindProfile excludes its limit. With tolerance 0
    // exactly equal values are still found. Detail points are compared by their value as well.
    const auto near = [&](const std::unique_ptr<KxProfile>& e) {
        return std::fabs(kxprofilesfacade::IdentityValue(*e) - value) <= tolerance;
    };
    if (const std::vector<std::int64_t>* positions = IndexedCandidates(name, type, value, tolerance)) {
        for (const std::int64_t position : *positions) {
            // The index names candidates only; name, type and value are tested again on the
            // profile itself.
            const auto& e = m_profiles[static_cast<std::size_t>(position)];
            if (e->GetAxisName() == name && e->GetType() == type && near(e)) found.push_back(e.get());
        }
        return found;
    }
    auto from = m_profiles.begin();
    auto to = m_profiles.end();
    // In ordered cross sections only the stations between the two limits are read. With value 100,
    // tolerance 0.5 and stations 99, 99.5, 100.2 and 101 the walk begins at 99.5, takes 99.5 and
    // 100.2 and stops at 101. Longitudinal profiles and detail points have no order by value, so
    // their whole block is tested.
    if (m_disordered[1] == 0) {
        const auto [first, end] = BlockOf(name, type);
        from = m_profiles.begin() + first;
        to = m_profiles.begin() + end;
        if (type == KxProfile::kCrossSection && m_disordered[0] == 0)
            from = std::partition_point(from, to, [&](const auto& e) { return e->GetStation() < value - tolerance; });
    }
    for (auto at = from; at != to; ++at) {
        const KxProfile& e = **at;
        const bool ordered = type == KxProfile::kCrossSection && m_disordered[0] == 0 && m_disordered[1] == 0;
        // Stopping early is allowed only while both counters are zero; otherwise a matching
        // station could still follow.
        if (ordered && e.GetStation() > value + tolerance) break;
        if (e.GetAxisName() == name && e.GetType() == type && near(*at)) found.push_back(at->get());
    }
    return found;
}

std::vector<KxProfilesFacade::Place> KxProfilesFacade::GetPlacesOf(const QString& name, unsigned type) const
{
    std::vector<Place> places;
    std::int64_t first = 0;
    std::int64_t end = GetCount();
    const bool block = m_disordered[1] == 0;
    if (block) std::tie(first, end) = BlockOf(name, type);
    // An upper limit: without intact blocks it is the length of the list, of which possibly few
    // profiles match.
    places.reserve(static_cast<std::size_t>(end - first));
    // Within the block every profile has the name and type; the values of cross sections and longitudinal
    // profiles change only with the list (a collection of detail points may clear its value on first use).
    if (block && (type == KxProfile::kCrossSection || type == KxProfile::kLongSection)) {
        // The values come from m_places, so the profile objects are not read at all. This works
        // only because each change of the list keeps the two vectors parallel.
        for (std::int64_t i = first; i < end; ++i) {
            const auto at = static_cast<std::size_t>(i);
            places.push_back(Place{m_places[at], m_profiles[at].get()});
        }
        return places;
    }
    // Profiles stand wherever they were made: each is fetched while the ones before it are read.
    constexpr std::int64_t ahead = 8;
    for (std::int64_t i = first; i < end; ++i) {
        if (i + ahead < end) kxprofilesfacade::Prefetch(m_profiles[static_cast<std::size_t>(i + ahead)].get());
        KxProfile* profile = m_profiles[static_cast<std::size_t>(i)].get();
        // Needed only for the walk over the whole list; inside a block name and type are settled.
        if (!block && (profile->GetType() != type || profile->GetAxisName() != name)) continue;
        places.push_back(Place{kxprofilesfacade::IdentityValue(*profile), profile});
    }
    return places;
}

std::int64_t KxProfilesFacade::GetProfileIndex(const KxProfile* profile) const
{
    // Looks for the object, not for an equal profile: another profile of the same identity does
    // not count. The profile handed in must still exist, since its keys are read for the search.
    if (!profile) return -1;
    if (const std::vector<std::int64_t>* positions =
            IndexedCandidates(profile->GetAxisName(), profile->GetType(), profile->GetAxisDist(), 0.0)) {
        for (const std::int64_t position : *positions)
            if (m_profiles[static_cast<std::size_t>(position)].get() == profile) return position;
    }
    // Not at the place of its identity: a profile of another list, or one whose identity changed in the list.
    auto from = m_profiles.begin();
    auto to = m_profiles.end();
    if (m_disordered[1] == 0) {
        // It stands in the block of its name and type; in station order from the first of its identity on.
        const auto [first, end] = BlockOf(profile->GetAxisName(), profile->GetType());
        from = m_profiles.begin() + first;
        to = m_profiles.begin() + end;
        // FindProfile gives the first profile of this identity, and the one sought cannot stand
        // before it. When nothing of the identity is found, the walk covers the whole block.
        const std::int64_t same =
            FindProfile(profile->GetAxisName(), profile->GetType(), kxprofilesfacade::IdentityValue(*profile));
        if (m_disordered[0] == 0 && same >= 0) from = m_profiles.begin() + same;
    }
    const auto at = std::find_if(from, to, [profile](const auto& e) { return e.get() == profile; });
    return at == to ? -1 : at - m_profiles.begin();
}

unsigned KxProfilesFacade::GetProfileType(std::int64_t index) const
{
    return GetProfile(index)->GetType();
}

std::int64_t KxProfilesFacade::GetNearestProfile(double x, double y, double tolerance, std::int64_t start) const
{
    std::int64_t nearest = -1;
    double best = std::numeric_limits<double>::max();
    // The start has two meanings. From 0 up, the first profile from there on within the tolerance
    // is the answer, so a caller can step through all hits; below 0 the nearest of all is. With
    // tolerance 1 and distances 0.8, 0.3 and 0.3, start -1 gives position 1, start 0 gives 0 and
    // start 2 gives 2.
    for (std::int64_t i = std::max<std::int64_t>(start, 0); i < GetCount(); ++i) {
        const double distance = m_profiles[static_cast<std::size_t>(i)]->GetMinDist(x, y, tolerance);
        // Written as a negation so that a distance that is not a number is dropped as well.
        if (!(distance <= tolerance)) continue;
        if (start >= 0) return i;
        // Strictly smaller, so of equally distant profiles the first one stays.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

int KxProfilesFacade::IsProfAxis(const KxAxis* axis, int cross) const
{
    if (!axis) return 0;
    // Detail points do not make an alignment a profile alignment, whichever kind is asked for.
    const unsigned type = cross ? KxProfile::kCrossSection : KxProfile::kLongSection;
    return std::any_of(m_profiles.begin(), m_profiles.end(),
                       [&](const std::unique_ptr<KxProfile>& e) {
                           return e->GetType() == type && e->GetAxisName() == axis->GetName();
                       })
               ? 1
               : 0;
}

std::int64_t KxProfilesFacade::GetProfAxisCount(int cross) const
{
    // Counts the alignments of the project, not the names in the list: profiles whose alignment is
    // not loaded add nothing. Without an axes facade none is made and the count is 0.
    const KxAxesFacade* axes = ProjectAxes(0);
    std::int64_t count = 0;
    for (std::int64_t i = 0; axes && i < axes->GetCount(); ++i)
        count += IsProfAxis(axes->GetAxis(i), cross);
    return count;
}

std::vector<double> KxProfilesFacade::GetStations(const KxAxis* axis, double tolerance) const
{
    std::vector<double> stations;
    if (!axis) return stations;
    // Gives ascending stations more than the tolerance apart. Which of several close ones remains
    // depends on the list order, as the first one met is kept: with tolerance 0.5, the stations
    // 10, 10.4 and 10.8 give 10 and 10.8, because 10.4 was never kept and cannot exclude 10.8.
    for (const auto& profile : m_profiles) {
        if (profile->GetType() != KxProfile::kCrossSection || profile->GetAxisName() != axis->GetName()) continue;
        const double station = profile->GetStation();
        const auto at = std::lower_bound(stations.begin(), stations.end(), station - tolerance);
        if (at != stations.end() && std::abs(*at - station) <= tolerance) continue;
        // The station before was sorted out by a rounded sum; this asks for the difference itself,
        // so one lying just on the limit is not kept twice.
        if (at != stations.begin() && std::abs(*(at - 1) - station) <= tolerance) continue;
        stations.insert(std::upper_bound(stations.begin(), stations.end(), station), station);
    }
    return stations;
}

std::int64_t KxProfilesFacade::GetUsedObjCodes(KxStringList& codes, unsigned type) const
{
    for (const auto& profile : m_profiles)
        if (type == 0 || profile->GetType() == type) profile->GetUsedObjCodes(codes);
    // The length of the whole list of codes, not the number of codes added by this call.
    return codes.GetCount();
}

QString KxProfilesFacade::GetInfo(std::int64_t index, int mode) const
{
    // Positions outside the list give an empty text here, while GetProfileInfo raises for them.
    if (index < 0 || index >= GetCount()) return QString();
    const KxProfile& profile = *m_profiles[static_cast<std::size_t>(index)];
    if (mode == 0) return profile.GetDescription(1);
    return mode == 1 ? profile.GetAxisName() : QString();
}

QString KxProfilesFacade::GetProfileInfo(std::int64_t index, int kind) const
{
    return GetProfile(index)->GetInfo(kind);
}

int KxProfilesFacade::GetPosition(std::int64_t index, double position[2]) const
{
    // The caller's coordinates stay untouched for a position outside the list.
    if (index < 0 || index >= GetCount()) return 0;
    return m_profiles[static_cast<std::size_t>(index)]->GetPosition(position[0], position[1], 0.5) ? 1 : 0;
}

void KxProfilesFacade::Invalidate()
{
    for (auto& profile : m_profiles)
        profile->Invalidate(nullptr);
}

void KxProfilesFacade::UpdateObjTypePointers()
{
    for (auto& profile : m_profiles)
        profile->UpdateObjTypePointers();
}

// ---- Changing the list -----------------------------------------------------------------------------------

std::int64_t KxProfilesFacade::AddProfile(std::unique_ptr<KxProfile> profile)
{
    // Files a profile at its sorted place and gives the position, which holds only until the list
    // changes again. Undo is left to ReplaceProfile, which calls this and records the position.
    if (!profile) return -1;
    const std::int64_t index = InsertionIndex(*profile);
    KxProfile* added = profile.get();
    InsertAt(index, std::move(profile));
    UpdateDrawings(nullptr, added);
    return index;
}

std::unique_ptr<KxProfile> KxProfilesFacade::ReplaceProfile(std::int64_t index, std::unique_ptr<KxProfile> profile,
                                                            std::int64_t position, int undo)
{
    std::unique_ptr<KxProfile> out;
    // All recorded changes of the list come through here. A negative index adds the profile, an
    // index with a profile replaces, an index without one removes, and neither does nothing. The
    // result is the profile that left the list, unless an undo record took it over: callers must
    // not read null as a failure.
    if (index < 0) {
        if (!profile) return out;
        if (position < 0) {
            position = AddProfile(std::move(profile));
        } else {
            // A given position is obeyed even against the sorting order, with the end of the list
            // as its limit. InsertAt counts the disorder this may bring, so later searches still
            // find everything.
            position = std::min(position, GetCount());
            KxProfile* added = profile.get();
            InsertAt(position, std::move(profile));
            UpdateDrawings(nullptr, added);
        }
        // The two numbers say how many profiles stood at the place before and after: 0 and 1 for
        // an addition, 1 and 1 for a replacement, 1 and 0 for a removal.
        if (undo && GetUndo()) RecordProfile(position, 0, 1, nullptr);
        return out;
    }
    GetProfile(index); // an index outside the list raises
    if (profile) {
        KxProfile* replacement = profile.get();
        out = PutAt(index, std::move(profile));
        UpdateDrawings(out.get(), replacement);
        // Nothing changed in content, so no undo step is written and the old object is freed. The
        // list still holds the new one from here on, which makes older pointers to the profile
        // invalid.
        if (undo && out->IsEqual(replacement)) return nullptr;
        // If undo is asked for but the project has no undo memory, the old profile goes to the
        // caller as it does without undo.
        if (!undo || !GetUndo()) return out;
        RecordProfile(index, 1, 1, std::move(out));
        return nullptr;
    }
    out = TakeAt(index);
    // The drawings are told while the profile still exists; without undo the caller may free it
    // straight away.
    UpdateDrawings(out.get(), nullptr);
    if (!undo || !GetUndo()) return out;
    RecordProfile(index, 1, 0, std::move(out));
    return nullptr;
}

std::int64_t KxProfilesFacade::AddProfile(const KxProfilesFacade& other, std::int64_t index)
{
    if (index < 0 || index >= other.GetCount()) return -1;
    std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(*other.GetProfile(index), -1);
    if (!copy) return -1;
    // The copy comes from another collection and has to look up its alignment in this project.
    copy->SetAxes(GetAxes());
    const KxProfile* added = copy.get();
    ReplaceProfile(-1, std::move(copy), -1, 1);
    // The place was chosen by the sorting inside ReplaceProfile, so it is looked up again by the
    // object.
    return GetProfileIndex(added);
}

int KxProfilesFacade::DeleteProfile(std::int64_t index, int undo, KxFeedback& feedback)
{
    // Also catches the -1 that GetProfileIndex gives for a profile that is not in the list. An
    // index that is too great raises instead.
    if (index < 0) return 0;
    const KxProfile* profile = GetProfile(index);
    const KxProfilesDocLink* link = GetDocLink();
    // A profile being worked on in a drawing sheet is refused with a message, and the list stays
    // as it is.
    if (link && link->HasProfile(profile)) {
        feedback.Ask(Module(), 0, kxprofilesfacade::kOnSheetPicture, 0, kxprofilesfacade::kOnSheetText,
                     KxAxisTexts::FormatStation(profile->GetStation(), 3, 0));
        return 0;
    }
    // The result is dropped, so without an undo record the profile is destroyed here.
    ReplaceProfile(index, nullptr, -1, undo);
    return 1;
}

int KxProfilesFacade::DeleteProfile(const KxProfile* profile, int undo, KxFeedback& feedback)
{
    return DeleteProfile(GetProfileIndex(profile), undo, feedback);
}

bool KxProfilesFacade::AddPointsOf(const KxProfile& from, KxProfile& to)
{
    // Stops at the first point that cannot be added. The target then keeps the points added so
    // far, so callers must not file it after a false.
    for (std::int64_t i = 0; i < from.GetPointCount(); ++i) {
        PTPROF point;
        from.GetPoint(i, point, 0);
        if (to.AddPoint(point, kIdentityTolerance) < 0) return false;
    }
    return true;
}

int KxProfilesFacade::AskMerge(const KxProfile& existing, const KxProfile& profile, KxFeedback& feedback) const
{
    const QString project = m_pProject ? m_pProject->GetName(0) : QString();
    const bool cross = existing.GetType() == KxProfile::kCrossSection;
    // The arguments follow the placeholders of both questions. The cross-section question has six
    // buttons, the other one three, since the answers for all and for the next profile are offered
    // only for cross sections.
    const std::int64_t answer =
        feedback.Ask(Module(), kxprofilesfacade::kMergeHelp, kxprofilesfacade::kMergePicture, 0,
                     cross ? kxprofilesfacade::kCrossQuestion : kxprofilesfacade::kOtherQuestion, project,
                     existing.GetDescription(0), static_cast<int>(profile.GetPointCount(0, -100, -100)));
    // The answers as the buttons of the cross-section question: merge, merge all, next, replace, replace all.
    if (cross) {
        switch (answer) {
        case 1:
            return 1;
        case -2:
            return 2;
        case -3:
            return 3;
        case -4:
            return 4;
        case -5:
            return 5;
        default:
            return -1;
        }
    }
    // Replace is the second button of the short question but the fourth of the long one. Mapping
    // it to 4 lets MergeProfile treat both questions alike; what is neither merge nor replace ends
    // as a cancellation.
    return answer == 1 ? 1 : answer == -2 ? 4 : -1;
}

int KxProfilesFacade::MergeProfile(std::unique_ptr<KxProfile>& profile, int mode, int undo, KxFeedback& feedback)
{
    bool filed = false;
    return MergeProfile(profile, mode, undo, feedback, filed);
}

int KxProfilesFacade::MergeProfile(std::unique_ptr<KxProfile>& profile, int mode, int undo, KxFeedback& feedback,
                                   bool& filed)
{
    // Mode 0 asks, 1 merges without asking, other values replace without asking. The result is the
    // mode for the next profile, or -1 for a stop. As 0 is returned both after filing and after
    // skipping, `filed` tells the two apart.
    filed = false;
    if (!profile) return -1;
    const std::int64_t found =
        FindProfile(profile->GetAxisName(), profile->GetType(), kxprofilesfacade::IdentityValue(*profile));
    if (found < 0) {
        // A new identity needs no question, and the mode goes back unchanged, so an earlier answer
        // for all stays in force.
        ReplaceProfile(-1, std::move(profile), -1, undo);
        filed = true;
        return mode;
    }
    const KxProfile& existing = *m_profiles[static_cast<std::size_t>(found)];
    bool merge = mode == 1;
    int next = mode;
    if (mode == 0) {
        switch (AskMerge(existing, *profile, feedback)) {
        case 1:
            merge = true;
            next = 0;
            break;
        // With "merge all" the caller receives 1 and hands it in with the next profile, which is
        // then merged without a question. "Replace all" works likewise through 5.
        case 2:
            merge = true;
            next = 1;
            break;
        case 3:
            // Skipping frees the new profile and leaves the list as it was.
            profile.reset();
            return 0;
        case 4:
            next = 0;
            break;
        case 5:
            next = 5;
            break;
        default:
            // After a cancellation the new profile still belongs to the caller, since it is moved
            // only when it is filed.
            return -1;
        }
    }
    // The points go from the old profile into the new one, which then takes its place. The old one
    // stays unchanged, so a failure leaves the list as it was, and an undo record receives the
    // profile complete.
    if (merge && !AddPointsOf(existing, *profile)) return -1;
    ReplaceProfile(found, std::move(profile), -1, undo);
    filed = true;
    return next;
}

KxProfile* KxProfilesFacade::MergeOrGetAt(std::unique_ptr<KxProfile>& profile, int mode, int undo)
{
    if (!profile) return nullptr;
    const std::int64_t found =
        FindProfile(profile->GetAxisName(), profile->GetType(), kxprofilesfacade::IdentityValue(*profile));
    // Mode 0 only looks: nothing is filed, the profile handed in stays with the caller, and the
    // one returned remains the property of the list.
    if (mode == 0) return found >= 0 ? m_profiles[static_cast<std::size_t>(found)].get() : nullptr;
    KxAxesFacade* axes = ProjectAxes(1);
    // An alignment of the name already in the project is kept as it is. Only a missing one is
    // added, as a copy, because the profile's own alignment cannot be given away.
    if (axes && !axes->GetAxis(profile->GetAxisName())) {
        if (const KxAxis* own = profile->GetAxis()) axes->AddAxis(kxprofilesfacade::CopyAxis(*own), 1);
    }
    profile->SetAxes(axes);
    // Mode 2 merges as MergeProfile does, other modes from here on replace. If a point cannot be
    // taken over, the new profile is freed and the list keeps the old one.
    if (mode == 2 && found >= 0 && !AddPointsOf(*m_profiles[static_cast<std::size_t>(found)], *profile)) {
        profile.reset();
        return nullptr;
    }
    // The profile that left the list belongs to its undo record, or goes with this call.
    std::unique_ptr<KxProfile> out = ReplaceProfile(found, std::move(profile), -1, undo);
    return out.release();
}

void KxProfilesFacade::ShiftProfileLevel(KxProfile* profile, std::int64_t micrometres, int undo)
{
    if (!profile) return;
    // Changes the profile in place, without a copy; the record needs only the shift and not the
    // points.
    profile->ShiftLevel(micrometres);
    if (!undo) return;
    // The record names the profile and its place then; its replay shifts it only while the list holds it.
    if (KxUndoMemory* memory = GetUndo())
        memory->SaveRecord(static_cast<std::uint64_t>(GetProfileIndex(profile)), micrometres, 0, profile,
                           static_cast<unsigned>(kUndoLevel));
}

int KxProfilesFacade::ShiftProfileLevel(std::int64_t index, double shift, int undo)
{
    // A shift that is not finite is refused because llround has no defined result for it.
    if (index < 0 || index >= GetCount() || !std::isfinite(shift)) return 0;
    // Metres become whole micrometres, halves rounded away from zero: 0.0123456 m gives 12346. A
    // shift below half a micrometre becomes 0 and is still reported as done.
    ShiftProfileLevel(GetProfile(index), std::llround(shift * 1e6), undo);
    return 1;
}

std::int64_t KxProfilesFacade::ReplaceObjTypes(const QHash<QString, QString>& map, int apply)
{
    std::int64_t count = 0;
    KxObjectTypes* types = Services().GetObjectTypes();
    for (std::int64_t i = 0; i < GetCount(); ++i) {
        const KxProfile& profile = *m_profiles[static_cast<std::size_t>(i)];
        // The points are counted first, so that profiles without a mapped code are neither copied
        // nor replaced. Without `apply` the method ends at this count and changes nothing.
        std::int64_t mapped = 0;
        for (std::int64_t k = 0; k < profile.GetPointCount(); ++k)
            mapped += map.contains(KxObjectTypes::CodeFromObjInfo(profile.GetPoint(k).objInfo)) ? 1 : 0;
        count += mapped;
        if (mapped == 0 || !apply) continue;
        std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(profile, -1);
        if (!copy) return count;
        // The emptied copy keeps the identity of the profile and is filled again with all points,
        // mapped or not, in their order.
        copy->RemoveAll();
        for (std::int64_t k = 0; k < profile.GetPointCount(); ++k) {
            PTPROF point;
            profile.GetPoint(k, point, 0);
            const QString code = KxObjectTypes::CodeFromObjInfo(point.objInfo);
            // Without the table of object types the point keeps its type, though it was counted.
            if (map.contains(code) && types) point.objInfo.pObjType = types->GetObjectType(map.value(code), 1, 1);
            copy->AddPoint(point, kIdentityTolerance);
        }
        // Replacing keeps the number of profiles, so the loop can go on by position. The reference
        // to the old profile must not be used after this call, as the object may be gone.
        ReplaceProfile(i, std::move(copy), -1, 1);
    }
    return count;
}

// ---- Following the alignments ----------------------------------------------------------------------------

void KxProfilesFacade::RenameAxis(const QString& oldName, const QString& newName)
{
    // The names change inside the list and nothing is sorted again, so positions stay valid. After
    // A, B a renaming of A to Z leaves Z before B: the recount below finds this pair, and lookups
    // walk the list until the order is back.
    for (auto& profile : m_profiles)
        if (profile->GetAxisName() == oldName) profile->Invalidate(&newName);
    for (auto& surface : m_surfaces)
        if (surface->GetAxisName() == oldName) surface->Invalidate(newName);
    RecountDisorder();
    // The index files profiles by name, so its entries under the old name are useless now.
    // m_places holds no names and stays.
    m_index.Invalidate();
}

std::unique_ptr<KxProfile> KxProfilesFacade::FollowedProfile(const KxProfile& profile, const KxAxis* axis, double value,
                                                             double stationFactor, double stationShift,
                                                             double offsetFactor) const
{
    // Builds the profile anew from linear rules: each station becomes factor times station plus
    // shift, each offset is multiplied by its factor. The identity value comes separately, because
    // it is a station or an axis distance depending on the type. The axis must not be null; both
    // callers test it.
    auto followed =
        std::make_unique<KxProfile>(GetAxes(), axis->GetName(), profile.GetType(), value, const_cast<KxAxis*>(axis));
    for (std::int64_t k = 0; k < profile.GetPointCount(); ++k) {
        PTPROF point;
        profile.GetPoint(k, point, 0);
        point.offset *= offsetFactor;
        point.station = stationFactor * point.station + stationShift;
        followed->AddPoint(point, kIdentityTolerance);
    }
    return followed;
}

void KxProfilesFacade::Reverse(const KxAxis* axis, int undo)
{
    if (!axis) return;
    double first = 0.0;
    double last = 0.0;
    axis->GetMinMaxStation(&first, &last, 1);
    // Reversing maps a station s to first + last - s. On an alignment from 100 to 350 the sum is
    // 450, and station 120 becomes 330. Sides change too, so offsets and axis distances take the
    // opposite sign.
    const double sum = first + last;
    for (std::int64_t i = 0; i < GetCount(); ++i) {
        const KxProfile& profile = *m_profiles[static_cast<std::size_t>(i)];
        if (profile.GetAxisName() != axis->GetName()) continue;
        const double value =
            profile.GetType() == KxProfile::kCrossSection ? sum - profile.GetStation() : -profile.GetAxisDist();
        // Each profile is replaced where it stands, which turns the station order around: 120 and
        // 200 become 330 and 250. PutAt counts such descending pairs, and searches by station walk
        // the block from then on.
        ReplaceProfile(i, FollowedProfile(profile, axis, value, -1.0, sum, -1.0), -1, undo);
    }
    for (std::int64_t i = 0; i < GetSurfaceCount(); ++i) {
        const KxSurface& surface = *m_surfaces[static_cast<std::size_t>(i)];
        if (surface.GetAxisName() != axis->GetName()) continue;
        // Surfaces are changed as copies, so that the old one can go into the undo record. One
        // that cannot be copied stays as it is.
        std::unique_ptr<KxSurface> copy = KxSurface::CopySurface(surface);
        if (!copy) continue;
        copy->Reverse();
        ReplaceSurface(i, std::move(copy), -1, undo);
    }
}

void KxProfilesFacade::ShiftStations(const KxAxis* axis, double shift, int undo)
{
    if (!axis) return;
    for (std::int64_t i = 0; i < GetCount(); ++i) {
        const KxProfile& profile = *m_profiles[static_cast<std::size_t>(i)];
        if (profile.GetAxisName() != axis->GetName()) continue;
        // A longitudinal profile keeps its identity, the axis distance; only the stations of its
        // points move.
        const double value =
            profile.GetType() == KxProfile::kCrossSection ? profile.GetStation() + shift : profile.GetAxisDist();
        // The order of the stations survives, though not at each step. With 120 and 130 shifted by
        // 50, the list holds 170 before 130 after the first replacement, which counts as one
        // disordered pair; the second makes it 170 and 180 and takes the pair off again.
        ReplaceProfile(i, FollowedProfile(profile, axis, value, 1.0, shift, 1.0), -1, undo);
    }
    for (std::int64_t i = 0; i < GetSurfaceCount(); ++i) {
        const KxSurface& surface = *m_surfaces[static_cast<std::size_t>(i)];
        if (surface.GetAxisName() != axis->GetName()) continue;
        std::unique_ptr<KxSurface> copy = KxSurface::CopySurface(surface);
        if (!copy) continue;
        copy->ShiftStations(shift);
        ReplaceSurface(i, std::move(copy), -1, undo);
    }
}

// ---- Horizons and Elling positions -------------------------------------------------------------------------

bool KxProfilesFacade::PassesFilter(const KxProfile& profile, const QString& name, int filter,
                                    const std::vector<double>* stations) const
{
    const unsigned type = profile.GetType();
    // Filter 0 lets all types pass, 1 longitudinal profiles and cross sections, 2 and 3 the type
    // of that number. Other values let nothing pass.
    const bool typeOk = filter == 0 ||
                        (filter == 1 && (type == KxProfile::kLongSection || type == KxProfile::kCrossSection)) ||
                        ((filter == 2 || filter == 3) && type == static_cast<unsigned>(filter));
    if (!typeOk) return false;
    // An empty name stands for all alignments.
    if (!name.isEmpty() && profile.GetAxisName() != name) return false;
    // No list means no restriction, whereas an empty list lets nothing pass.
    if (!stations) return true;
    const double station = profile.GetStation();
    return std::any_of(stations->begin(), stations->end(), [station](double s) {
        return std::abs(s - station) <= kxprofilesfacade::kStationListTolerance;
    });
}

int KxProfilesFacade::HasMixedHorizon(const QString& name, int filter) const
{
    for (const auto& profile : m_profiles) {
        // The name is compared here and not by the filter, so an empty name does not stand for all
        // alignments as it does in GetHorizons. One point with horizon 0 settles the answer.
        if (profile->GetAxisName() != name || !PassesFilter(*profile, QString(), filter, nullptr)) continue;
        for (std::int64_t k = 0; k < profile->GetPointCount(); ++k)
            if (KxObjectTypes::GetHorizon(profile->GetPoint(k).objInfo) == 0) return 1;
    }
    return 0;
}

int KxProfilesFacade::GetHorizons(const QString& name, int counts[100], int filter,
                                  const std::vector<double>* stations) const
{
    // The caller's array must have room for 100 numbers, as the size in the parameter list is not
    // checked. It is cleared once, and the profiles then add to it one after the other.
    std::fill(counts, counts + 100, 0);
    for (const auto& profile : m_profiles)
        if (PassesFilter(*profile, name, filter, stations)) profile->GetHorizons(counts, 0);
    // The result is the number of different horizons met, not of points: it counts the slots that
    // are not 0.
    return static_cast<int>(std::count_if(counts, counts + 100, [](int c) { return c != 0; }));
}

int KxProfilesFacade::GetEllingPositions(const QString& name, int counts[100], int filter,
                                         const std::vector<double>* stations, std::vector<KxIntArray*>* lines) const
{
    std::fill(counts, counts + 100, 0);
    for (const auto& profile : m_profiles)
        if (PassesFilter(*profile, name, filter, stations)) profile->GetEllingPositions(counts, 0, lines, 0);
    // Slot 0 is left out of the result, unlike in GetHorizons, but its number remains in the
    // array. With 4 in slot 0, 2 in slot 3 and 1 in slot 7 the result is 2.
    return static_cast<int>(std::count_if(counts + 1, counts + 100, [](int c) { return c != 0; }));
}

QString KxProfilesFacade::GetHorizonText(int horizon)
{
    tag_OBJINFO info;
    KxObjectTypes::GetHorizonCode(horizon, &info, 0);
    // A horizon for which no object type was set gives an empty text.
    return info.pObjType ? info.pObjType->GetDescription() : QString();
}

QString KxProfilesFacade::GetEllingText(int position)
{
    tag_OBJINFO info;
    KxObjectTypes::GetEllingCode(position, 1, 1, &info);
    return info.pObjType ? info.pObjType->GetDescription() : QString();
}
