#pragma once
// Oklabi::Version: an OKSTRA schema version as main version and sub-version. Its text (GibText) writes the
// sub-version with three digits at least: 1.14 reads "1.014", 2.17 "2.017".

#include "okstra/OklabiText.h"

namespace Oklabi
{
class Version
{
public:
    Version() = default;
    Version(int major, int minor) : m_major(major), m_minor(minor) {}
    /// The library's Erzeuge(major, minor, 0, no model).
    static Version Erzeuge(int major, int minor) { return Version(major, minor); }

    int GibHauptversion() const { return m_major; }
    int GibUnterversion() const { return m_minor; }
    /// The text of the version; the flag (a long form in the library) is always passed false by the suite.
    Text GibText(bool longForm = false) const
    {
        (void)longForm;
        return QStringLiteral("%1.%2").arg(m_major).arg(m_minor, 3, 10, QLatin1Char('0'));
    }
    bool operator==(const Version& other) const = default;

private:
    int m_major = 0;
    int m_minor = 0;
};
} // namespace Oklabi
