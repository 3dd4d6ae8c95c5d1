/*
 * Finds the table entry that matches a datum, lets a computation change a private copy of it, and
 * writes the outcome into that entry or adds it as a new one. A datum holds values and no pointer
 * to its entry, so the two are linked by comparing values alone. Whoever changes an entry must
 * therefore pass the new values to the datums that matched it before, or the link is lost. Once
 * Release or a successful SaveAs has taken the copy, SetParams, IsLarge, Apply and SaveAs do
 * nothing.
 */
#include "refsys/KxWorkingRefSystem.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "refsys/KxEllipsoid.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"

#include <cmath>
#include <vector>

namespace kxworkingrefsystem
{
constexpr int kTemporaryScope = 4;

/// The values a project's datum keeps of a table entry.
KxDatumSystem ValuesOf(const KxRefSystem& system)
{
    KxDatumSystem values;
    values.name = system.GetName();
    values.ellipsoidName = system.GetEllipsoidKey();
    // Without an ellipsoid the axis and the eccentricity keep the initial values of KxDatumSystem.
    if (const KxEllipsoid* ellipsoid = system.GetEllipsoid()) {
        values.a = ellipsoid->GetMajorAxis();
        values.secondEccSq = ellipsoid->GetEccentricitySq(2);
    }
    system.GetShifts(values.shifts.data());
    // GetRotations fills the array and returns the scale, so one call delivers four of the seven
    // parameters.
    values.scale = system.GetRotations(values.rotations.data(), 0, false, false);
    values.comment = system.GetComment();
    return values;
}

bool HoldsValues(const KxRefSystem& system, const KxDatum& datum)
{
    return datum.HasRefSystem() && ValuesOf(system).IsEqual(datum.GetRefSystem(), true);
}

KxRefSystem* SystemOf(const KxDataSet* set, const KxDatum& datum)
{
    auto* system = set ? static_cast<KxRefSystem*>(set->GetData()) : nullptr;
    return system && HoldsValues(*system, datum) ? system : nullptr;
}

KxRefSystem* FindSystemOf(KxRefSystems& table, const KxDatum& datum)
{
    if (!datum.HasRefSystem()) return nullptr;
    const QString& name = datum.GetRefSystem().name;
    // Several data sets can share a name and differ in their values. The visible one is tried
    // first, then the others of that key; a matching name with other values does not count.
    if (KxRefSystem* visible = SystemOf(table.GetDataSet(name, -1), datum)) return visible;
    for (const KxDataSet* set : table.GetDataSetsOfKey(name))
        if (KxRefSystem* system = SystemOf(set, datum)) return system;
    return nullptr;
}

/// The datums of the open projects that hold the system's values.
std::vector<KxDatum*> DatumsUsing(const KxRefSystem& system)
{
    std::vector<KxDatum*> datums;
    for (KxProject* project : KxProject::GetOpenProjects())
        if (KxDatum* datum = project ? project->GetDatum() : nullptr; datum && HoldsValues(system, *datum))
            datums.push_back(datum);
    return datums;
}
} // namespace kxworkingrefsystem

KxWorkingRefSystem::KxWorkingRefSystem(KxRefSystems& table, const KxDatum& datum) : m_table(table)
{
    // The table is loaded before the search, which looks only at its entries. The pointer found
    // stays the table's property, so the table must outlive this object.
    m_table.Load();
    m_project = kxworkingrefsystem::FindSystemOf(m_table, datum);
    if (m_project) {
        m_working.reset(m_project->Clone());
    } else if (KxEllipsoids* ellipsoids = m_table.GetEllipsoids()) {
        m_working = std::make_unique<KxRefSystem>(datum.GetRefSystem().GetDefinition(), *ellipsoids);
        m_working->SetComment(datum.GetRefSystem().comment);
    } else {
        m_working = std::make_unique<KxRefSystem>();
    }
    // A copy is a system of its own: it is no built-in one and in no data set yet.
    m_working->SetNumber(0);
    m_working->SetScope(-1);
}

KxWorkingRefSystem::~KxWorkingRefSystem() = default;

void KxWorkingRefSystem::Release()
{
    m_working.reset();
}

bool KxWorkingRefSystem::CanApply() const
{
    return m_project && !m_project->IsStandard();
}

void KxWorkingRefSystem::SetParams(const KxDatumSystem& values)
{
    if (!m_working) return;
    m_working->SetShifts(values.shifts.data());
    m_working->SetRotations(values.rotations.data(), 0, false);
    m_working->SetScale(values.scale, false);
}

bool KxWorkingRefSystem::IsLarge() const
{
    if (!m_working) return false;
    double rotations[3];
    const double scale = m_working->GetRotations(rotations, 0, false, false);
    // The comparison is strict and ignores the sign: 300 is not yet large, -300.5 is. Shifts are
    // not examined.
    for (const double rotation : rotations)
        if (std::fabs(rotation) > kLargeRotation) return true;
    return std::fabs(scale) > kLargeScale;
}

bool KxWorkingRefSystem::Apply(KxDatum& datum)
{
    if (!CanApply() || !m_working) return false;
    // The users must be gathered before the entry changes: they are recognised by its former
    // values and would not be found afterwards.
    std::vector<KxDatum*> datums = kxworkingrefsystem::DatumsUsing(*m_project);
    double shifts[3], rotations[3];
    m_working->GetShifts(shifts);
    const double scale = m_working->GetRotations(rotations, 0, false, false);
    m_project->SetShifts(shifts);
    m_project->SetRotations(rotations, 0, false);
    m_project->SetScale(scale, false);
    // The given datum may belong to no open project or hold other values, so it is added in any
    // case. If it is listed already, it merely gets the same values twice.
    datums.push_back(&datum);
    // The values are read back from the entry rather than from the working copy, so the datums
    // match the entry in later comparisons.
    const KxDatumSystem values = kxworkingrefsystem::ValuesOf(*m_project);
    for (KxDatum* user : datums)
        user->SetRefSystem(values);
    m_table.SetModified(1);
    // The result speaks for the saving only; at this point the entry and the datums have changed
    // already.
    return m_table.SaveData() != 0;
}

KxRefSystem* KxWorkingRefSystem::SaveAs(int scope, KxDatum& datum)
{
    if (!m_working || scope < 1 || scope > kxworkingrefsystem::kTemporaryScope) return nullptr;
    m_working->SetScope(scope);
    const QString name = m_working->GetName();
    // The plain pointer is kept because the table receives it and m_working gives it up below.
    KxRefSystem* system = m_working.get();
    const int added = scope == kxworkingrefsystem::kTemporaryScope ? m_table.AddTempDataSet(name, system, 1)
                                                                   : m_table.AddDataSet(name, scope, system, 1);
    if (!added) {
        m_working->SetScope(-1);
        return nullptr;
    }
    // Ownership moves only after the table has accepted the system; release() lets go without
    // deleting. On refusal the copy stays here with scope -1, ready for another try.
    // GetProjectSystem still returns the earlier entry afterwards.
    m_working.release();
    datum.SetRefSystem(kxworkingrefsystem::ValuesOf(*system));
    m_table.SetModified(1);
    m_table.SaveData();
    return system;
}
