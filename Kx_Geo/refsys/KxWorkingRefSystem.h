#pragma once
// KxWorkingRefSystem: a copy of a project's reference system that a computation changes before the user decides
// what becomes of it. The project system is the data set of the table that holds the datum's system (the visible
// one of its name first); the working system starts as its copy (or, when the table has none, as the datum's own
// values). Apply copies the working system's seven parameters into the project system, so that every open project
// that used it gets them, and saves the table; SaveAs hands the working system to the table as a new data set of
// its name and saves the table. Either way the datum given is pointed at the system that now holds the values.
//
// UI thread only.

#include "api/KxDatumSystem.h"

#include <memory>

class KxDatum;
class KxRefSystem;
class KxRefSystems;

class KxWorkingRefSystem
{
public:
    KxWorkingRefSystem(KxRefSystems& table, const KxDatum& datum);
    ~KxWorkingRefSystem();

    /// The data set's system of the datum, or none when the table holds no system with the datum's values.
    KxRefSystem* GetProjectSystem() const { return m_project; }
    /// A project system exists and is no built-in standard one.
    bool CanApply() const;
    /// The working copy; null once Release or SaveAs took it.
    KxRefSystem* GetWorking() const { return m_working.get(); }
    /// The seven parameters of `values` (shifts m, scale ppm, rotations seconds of arc) into the working copy.
    void SetParams(const KxDatumSystem& values);
    /// A rotation above 300 seconds of arc or a scale above 30 ppm, in magnitude.
    bool IsLarge() const;

    /// The parameters into the project system; every open datum with the former values and `datum` take the new
    /// ones; the table marked modified and saved. False (nothing changed) without a project system that may change,
    /// or when the table could not be saved (the values stay, the table stays modified).
    bool Apply(KxDatum& datum);
    /// The working copy as a new data set of its name in `scope` (1 global to 3 local, 4 temporary), the table
    /// marked modified and saved, `datum` pointed at it. The system added, or none when the table refused it (the
    /// copy then stays here).
    KxRefSystem* SaveAs(int scope, KxDatum& datum);
    /// Frees the working copy.
    void Release();

    static constexpr double kLargeRotation = 300.0; // seconds of arc
    static constexpr double kLargeScale = 30.0;     // ppm

private:
    KxRefSystems& m_table;
    KxRefSystem* m_project = nullptr;
    std::unique_ptr<KxRefSystem> m_working;
};
