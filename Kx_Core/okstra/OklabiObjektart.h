#pragma once
// Oklabi::Objektart: an object type of the OKSTRA catalogue of one version. Gib asks the installed class library
// (Oklabi::Bibliothek), which throws Ausnahme for a name its catalogue does not hold.

#include "okstra/OklabiText.h"
#include "okstra/OklabiVersion.h"

#include <utility>

namespace Oklabi
{
class Objektart
{
public:
    Objektart(Text name, Version version) : m_name(std::move(name)), m_version(version) {}
    /// The type of the name in the catalogue of the version; Ausnahme when there is none or no library.
    static Objektart Gib(const Text& name, const Version& version);

    const Text& GibName() const { return m_name; }
    const Version& GibVersion() const { return m_version; }

private:
    Text m_name;
    Version m_version;
};
} // namespace Oklabi
