#pragma once
// KxNivPart: one section of a levelling line as the native levelling file holds it - from a back sight on a
// named point over unnamed change points to the next fore sight on a named point, with the side shots between -
// and the levelled height differences it gives, as the targets of a station (KxStation) on the section's first
// point. Each named fore sight and side shot becomes one target: distance = the sum of the sight distances from
// the first back sight on (a side shot adds its own), height difference = back readings minus fore readings
// (station to target), sigma E = minus the number of set-ups, which marks it levelled. Readings are taken as the
// file gives them (metres); staff corrections and the closing of loops belong to the evaluation of the levelling.

#include "obs/KxStation.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxNivFile;

class KxNivPart : public KxStation
{
public:
    /// Sight kinds of the levelling file.
    enum Kind : int
    {
        kBack = 25,
        kFore = 26,
        kSide = 27,
        kProfile = 28,
    };
    /// One sight of the section.
    struct Sight
    {
        int kind = kBack;
        QString name;          ///< 16 characters; blanks and "0" only for a change point
        double distance = 0;   ///< sight distance (m)
        double reading = 0;    ///< staff reading (m), upright staff
        QString info;          ///< object info of the point, in the object-type text form
        std::int64_t line = 0; ///< line of the levelling file (from 1)
    };

    void AddSight(const Sight& sight) { m_sights.append(sight); }
    const QList<Sight>& GetSights() const { return m_sights; }
    /// The names of the first and the last sight without their padding; empty without sights.
    QString GetFirstName() const;
    QString GetLastName() const;
    /// The back and fore sight distances added up (m); a distance under 1 mm counts as 20 m.
    double GetDistanceSum() const;
    /// The back readings minus the fore readings (m); side shots do not count.
    double GetHeightDifference() const;
    /// The station becomes the first sight's point and the targets are built from the sights anew; false when
    /// the section gives no target.
    bool BuildTargets();

    /// The sections of the native levelling file (opened for reading), in file order, with their targets built.
    /// A section starts at a back sight on a named point; a line record (code 15) ends one that has no named fore
    /// sight yet and its sights are dropped, as are sights outside sections; a damaged sight or line record ends
    /// it the same way, so that no height difference is built over a reading not taken. Inverted staves (codes 35
    /// to 38) read with the sign changed.
    static std::vector<std::unique_ptr<KxNivPart>> ReadSections(KxNivFile& file);

private:
    QList<Sight> m_sights;
};
