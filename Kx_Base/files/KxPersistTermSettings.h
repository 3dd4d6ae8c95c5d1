#pragma once
// KxPersistTermSettings: the angle unit of a term evaluator in the settings chain (KxPersistence): the
// key "ANGLEUNIT" of section "Terms", loaded from and written back to the user scope. The registration is
// released with this object, or earlier when the settings chain ends.

#include "files/KxPersistence.h"
#include "utilities/KxTermSettings.h"

class KxPersistTermSettings : public KxTermSettings
{
public:
    /// `persist` must outlive every Load and Save call while the binding holds.
    explicit KxPersistTermSettings(KxPersistence& persist) : m_persist(persist) {}

    void Load(int* angleUnit) override;
    void Save() override;

private:
    KxPersistence& m_persist;
    KxPersistBinding m_binding;
};
