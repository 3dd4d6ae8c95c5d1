#pragma once
// Oklabi::Geometrie: a geometry value of the class library (OKSTRA 2 and later) as the exchange reads it: its parts
// in order, each a point (kind 1) or a line (kind 2) of a line kind (1 GeoLinie, 2 GeoKreisbogen, 4 spline); an
// area (GeoFlaeche) holds its rings as geometries of their own. Parts the library marks unusable are skipped by
// the readers. Coordinates in metres; a height of -99999 means none (Koordinate::kKeineHoehe).

#include "okstra/OklabiKoordinate.h"

#include <vector>

namespace Oklabi
{
/// An arc of a geometry (GeoKreisbogen) with its circle type: 0 by three points (the centre field holds the
/// intermediate point), 1 by its centre, 2 by its radius.
struct GeoKreisbogen
{
    int typ = 0;
    Koordinate start;
    Koordinate ende;
    Koordinate zentrum;
    double radius = 0.0;
    /// True when the arc runs counter-clockwise from start to end.
    bool richtung = true;
    double laenge = 0.0;

    /// The library's Erzeuge(start, end, intermediate point, false): an arc by three points.
    static GeoKreisbogen Erzeuge(const Koordinate& start, const Koordinate& ende, const Koordinate& zwischen)
    {
        GeoKreisbogen arc;
        arc.start = start;
        arc.ende = ende;
        arc.zentrum = zwischen;
        return arc;
    }
};

class Geometrie
{
public:
    struct Teil
    {
        /// 1 point, 2 line.
        int art = 1;
        /// For lines: 1 GeoLinie, 2 GeoKreisbogen, 4 spline.
        int linienart = 1;
        bool nutzbar = true;
        /// The point, or the points of a GeoLinie or spline, in order.
        std::vector<Koordinate> punkte;
        GeoKreisbogen bogen;
    };

    /// A point (GeoPunkt::Erzeuge with systems 0, 0).
    static Geometrie Punkt(const Koordinate& point)
    {
        Geometrie geometry;
        geometry.m_parts.push_back(Teil{1, 1, true, {point}, {}});
        return geometry;
    }
    /// Appends a straight line (GeoLinie) or spline through the points.
    void FuegeLinieHinzu(const std::vector<Koordinate>& points, bool spline = false)
    {
        m_parts.push_back(Teil{2, spline ? 4 : 1, true, points, {}});
    }
    void FuegeBogenHinzu(const GeoKreisbogen& arc) { m_parts.push_back(Teil{2, 2, true, {}, arc}); }
    void FuegeTeilHinzu(const Teil& part) { m_parts.push_back(part); }
    /// Appends a ring of an area (GeoFlaeche::Erzeuge of a line).
    void FuegeRingHinzu(const Geometrie& ring) { m_rings.push_back(ring); }

    /// A line whose end returns to its start (GeoLinie::Schliesse).
    void Schliesse() { m_closed = true; }
    bool IstGeschlossen() const { return m_closed; }
    bool IstLeer() const { return m_parts.empty() && m_rings.empty(); }

    const std::vector<Teil>& GibTeile() const { return m_parts; }
    /// The rings of an area, in order.
    const std::vector<Geometrie>& GibRinge() const { return m_rings; }
    /// The point of a point geometry (its first part's first point).
    Koordinate GibPunkt() const
    {
        return m_parts.empty() || m_parts.front().punkte.empty() ? Koordinate() : m_parts.front().punkte.front();
    }

private:
    std::vector<Teil> m_parts;
    std::vector<Geometrie> m_rings;
    bool m_closed = false;
};
} // namespace Oklabi
