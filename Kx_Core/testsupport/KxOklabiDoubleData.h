#pragma once
// KxOklabiDoubleData: a data set of the class library's double, in memory: its version, the feature meaning list
// it names and its objects in the order they were added, each of a type of the double's catalogue.

#include "KxOklabiDoubleObject.h"
#include "okstra/OklabiDatenbestand.h"

#include <memory>
#include <vector>

class KxOklabiDouble;

class KxOklabiDoubleData : public Oklabi::Datenbestand
{
public:
    KxOklabiDoubleData(KxOklabiDouble& library, Oklabi::Version version);

    const Oklabi::Version& GibVersion() const override { return m_version; }
    Oklabi::Enumerator* GibEnumerator(const Oklabi::Objektartfilter* filter) override;
    Oklabi::Fachobjekt* FuegeHinzu(const Oklabi::Objektart& type) override;
    void SetzeFbl(const Oklabi::FblVersion& version) override { m_fbl = version; }
    bool IstGueltig() const override { return true; }
    bool GibAusdehnung(Oklabi::Koordinate& linksUnten, Oklabi::Koordinate& rechtsOben) const override;

    /// The extent the data set answers (none until set).
    void SetExtent(const Oklabi::Koordinate& lowerLeft, const Oklabi::Koordinate& upperRight)
    {
        m_extent = {lowerLeft, upperRight};
        m_hasExtent = true;
    }

    const Oklabi::FblVersion& Fbl() const { return m_fbl; }
    /// The objects in the order they were added.
    std::vector<KxOklabiDoubleObject*> Objects() const;
    /// The objects of the type, in order.
    std::vector<KxOklabiDoubleObject*> ObjectsOf(const QString& type) const;
    /// A new object of the type (checked against the catalogue).
    KxOklabiDoubleObject* Add(const QString& type);

private:
    KxOklabiDouble& m_library;
    Oklabi::Version m_version;
    Oklabi::FblVersion m_fbl;
    std::pair<Oklabi::Koordinate, Oklabi::Koordinate> m_extent;
    bool m_hasExtent = false;
    std::vector<std::unique_ptr<KxOklabiDoubleObject>> m_objects;
};
