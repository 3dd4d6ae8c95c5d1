#pragma once
// Oklabi::Datenbestand: an OKSTRA data set of one version, owning its objects. Made by the installed class
// library (Bibliothek::ErzeugeDatenbestand) or by an input converter; released with Vernichte by its holder.

#include "okstra/OklabiFblVersion.h"
#include "okstra/OklabiKoordinate.h"
#include "okstra/OklabiVersion.h"

namespace Oklabi
{
class Enumerator;
class Fachobjekt;
class Objektart;
class Objektartfilter;

class Datenbestand
{
public:
    virtual ~Datenbestand() = default;
    /// The data set's version (owned by it).
    virtual const Version& GibVersion() const = 0;
    /// A walk over the objects in the order they were added, restricted to the filter's types (null: every
    /// object); the caller releases it.
    virtual Enumerator* GibEnumerator(const Objektartfilter* filter) = 0;
    /// A new object of the type, owned by the data set.
    virtual Fachobjekt* FuegeHinzu(const Objektart& type) = 0;
    /// The feature meaning list the data set names.
    virtual void SetzeFbl(const FblVersion& version) = 0;
    /// The extent of the data set's geometry (GibAusdehnung: lower-left and upper-right corner); false when it
    /// has none.
    virtual bool GibAusdehnung(Koordinate& linksUnten, Koordinate& rechtsOben) const = 0;
    /// False when the data set does not hold a valid OKSTRA content.
    virtual bool IstGueltig() const = 0;
    virtual void Vernichte() { delete this; }
};
} // namespace Oklabi
