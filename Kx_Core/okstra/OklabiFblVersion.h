#pragma once
// Oklabi::FblVersion: the version of a feature meaning list (Fachbedeutungsliste) with the federal state it
// belongs to ("Alle": every state).

#include "okstra/OklabiText.h"

#include <utility>

namespace Oklabi
{
class FblVersion
{
public:
    FblVersion() = default;
    FblVersion(int major, int minor, Text state) : m_major(major), m_minor(minor), m_state(std::move(state)) {}
    static FblVersion Erzeuge(int major, int minor, const Text& state) { return FblVersion(major, minor, state); }

    int GibHauptversion() const { return m_major; }
    int GibUnterversion() const { return m_minor; }
    const Text& GibBundesland() const { return m_state; }
    bool operator==(const FblVersion& other) const = default;

private:
    int m_major = 0;
    int m_minor = 0;
    Text m_state;
};
} // namespace Oklabi
