// The reference-system table and the open projects: the choice of a system by the user, the table dialog on a copy
// that the table then takes over, and the projects whose system is one of the table.

#include "refsys/KxRefSystems.h"

#include "api/KxDatum.h"
#include "api/KxDatumSystem.h"
#include "api/KxProject.h"
#include "refsys/KxEllipsoid.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSysSelectDecision.h"
#include "refsys/KxRefSysTexts.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefTableDecision.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <vector>

namespace kxrefsystemsuse
{
constexpr unsigned kNoSystem = 23201;
constexpr unsigned kHelp = 23220;
constexpr unsigned kPicture = 1095;

/// The values a project's datum keeps of a table entry.
KxDatumSystem DatumValuesOf(const KxRefSystem& system)
{
    KxDatumSystem values;
    values.name = system.GetName();
    values.ellipsoidName = system.GetEllipsoidKey();
    if (const KxEllipsoid* ellipsoid = system.GetEllipsoid()) {
        values.a = ellipsoid->GetMajorAxis();
        values.secondEccSq = ellipsoid->GetEccentricitySq(2);
    }
    system.GetShifts(values.shifts.data());
    values.scale = system.GetRotations(values.rotations.data(), 0, false, false);
    values.comment = system.GetComment();
    return values;
}

bool UsesSystem(const KxDatum& datum, const KxRefSystem& system)
{
    return datum.HasRefSystem() && DatumValuesOf(system).IsEqual(datum.GetRefSystem(), true);
}

/// The data set of the table that holds the datum's system: the visible one of its name first.
const KxDataSet* DataSetOfDatum(KxRefSystems& table, const KxDatum& datum)
{
    const QString& name = datum.GetRefSystem().name;
    const KxDataSet* visible = table.GetDataSet(name, -1);
    if (visible && visible->GetData() && UsesSystem(datum, *static_cast<const KxRefSystem*>(visible->GetData())))
        return visible;
    for (const KxDataSet* set : table.GetDataSetsOfKey(name))
        if (set->GetData() && UsesSystem(datum, *static_cast<const KxRefSystem*>(set->GetData()))) return set;
    return nullptr;
}

/// The datums of the open projects.
std::vector<KxDatum*> OpenDatums()
{
    std::vector<KxDatum*> datums;
    for (KxProject* project : KxProject::GetOpenProjects())
        if (KxDatum* datum = project ? project->GetDatum() : nullptr) datums.push_back(datum);
    return datums;
}
} // namespace kxrefsystemsuse

KxRefSystem* KxRefSystems::SelectSystem(int mode, KxRefSystem* preselect)
{
    if (mode != 1) return nullptr;
    Feedback().Ask(kxrefsys::Module(), kxrefsystemsuse::kHelp, kxrefsystemsuse::kPicture, 0,
                   kxrefsystemsuse::kNoSystem);
    while (true) {
        KxRefSysSelectDecision decision(*this, preselect);
        const bool confirmed = Feedback().Decide(decision);
        if (confirmed && decision.system) return decision.system;
        // Without a dialog nobody can choose: asking again would never end.
        if (!decision.shown) return nullptr;
    }
}

int KxRefSystems::Edit(KxFeedback& feedback)
{
    Load();
    const std::vector<KxDatum*> datums = kxrefsystemsuse::OpenDatums();
    KxRefTableDecision decision(*this, datums.empty() ? QString() : datums.front()->GetInfo(1));
    if (!feedback.Decide(decision) || !decision.edited) return 0;
    if (KxEllipsoids* lent = decision.edited->ReleaseEllipsoids()) SetEllipsoids(lent);
    TakeOver(*decision.edited);
    return 1;
}

int KxRefSystems::CountUses(const KxRefSystem& system, std::vector<KxProject*>* owners)
{
    int count = 0;
    for (KxProject* project : KxProject::GetOpenProjects()) {
        const KxDatum* datum = project ? project->GetDatum() : nullptr;
        if (!datum || !kxrefsystemsuse::UsesSystem(*datum, system)) continue;
        ++count;
        if (owners && std::find(owners->begin(), owners->end(), project) == owners->end()) owners->push_back(project);
    }
    return count;
}

void KxRefSystems::UpdateDatums(KxRefSystems& oldTable, KxRefSystems& newTable)
{
    for (KxDatum* datum : kxrefsystemsuse::OpenDatums()) {
        const KxDataSet* old = kxrefsystemsuse::DataSetOfDatum(oldTable, *datum);
        const KxDataSet* moved = old ? newTable.GetDataSet(old->GetName(), old->GetScope()) : nullptr;
        const auto* system = moved ? static_cast<const KxRefSystem*>(moved->GetData()) : nullptr;
        if (!system || !system->IsValid()) continue;
        KxDatumSystem values = kxrefsystemsuse::DatumValuesOf(*system);
        datum->SetRefSystem(values);
    }
}

void KxRefSystems::TakeOver(KxRefSystems& edited)
{
    edited.GetNextDataSet(1, -1);
    std::vector<const KxDataSet*> gone;
    for (const auto& [key, set] : GetDataSets())
        if (!edited.GetDataSet(key.GetName(), key.GetScope())) gone.push_back(&set);
    for (const KxDataSet* set : gone)
        DeleteDataSet(set, 1);
    for (const auto& [key, set] : edited.GetDataSets()) {
        const auto* system = static_cast<const KxRefSystem*>(set.GetData());
        if (!system) continue;
        if (KxDataSet* mine = GetDataSet(key.GetName(), key.GetScope()); mine && mine->GetData()) {
            *static_cast<KxRefSystem*>(mine->GetData()) = *system;
            continue;
        }
        KxDataSet added(key.GetName(), key.GetScope(), set.GetVisible(), CopyRecord(*system), this);
        AddDataSet(&added);
    }
    // The store brings its visibility up to date first; then each name shows the data set the copy shows.
    GetNextDataSet(1, -1);
    for (const auto& [key, set] : edited.GetDataSets())
        if (KxDataSet* mine = GetDataSet(key.GetName(), key.GetScope())) mine->SetVisible(set.GetVisible());
    SetModified(edited.GetModified());
}
