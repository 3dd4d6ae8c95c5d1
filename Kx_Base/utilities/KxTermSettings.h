#pragma once
// KxTermSettings: where a term evaluator keeps its angle unit between runs, the key "ANGLEUNIT" of the
// settings section "Terms" in the user scope. The program's services make one for each term
// (KxServices::MakeTermSettings) over their settings chain (files/KxPersistTermSettings), so that the
// evaluators below the settings layer include none of it. Without settings there is none, and the unit
// starts at 0 and is not kept.

class KxTermSettings
{
public:
    KxTermSettings() = default;
    virtual ~KxTermSettings() = default;
    KxTermSettings(const KxTermSettings&) = delete;
    KxTermSettings& operator=(const KxTermSettings&) = delete;

    /// Registers `angleUnit` as "ANGLEUNIT" of section "Terms" and loads the section from the user scope;
    /// the variable stays registered until this object ends, so it must outlive it.
    virtual void Load(int* angleUnit) = 0;
    /// Writes the section back to the user settings, so that the unit in force is stored (nothing when the
    /// load bound nothing or the settings are gone).
    virtual void Save() = 0;
};
