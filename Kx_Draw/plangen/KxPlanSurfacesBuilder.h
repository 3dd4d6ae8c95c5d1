#pragma once
// KxPlanSurfacesBuilder: the pavement-books kind of a site plan. For every book whose drawing description is on and
// whose alignment is found, the outer edge of each lane is drawn along the alignment between the description's
// stations (the lanes of a side stacked outwards, refined through the width transitions so that a chord's sag stays
// near 0.1 mm on paper; points outside the plan rectangle are left out without splitting the edge), and at each
// lane point a crossfall wedge (a filled triangle whose height shows the crossfall, raised by the super-elevation)
// with its crossfall, width and optionally station labels. Everything of a book goes to its layer (the book layer or
// the alignment's name, through the pavement mask); labels the density map refuses go to the hidden layer. A book
// whose alignment gives no stations in its range is skipped and the later books are drawn.

#include "plangen/KxPlanSurfacesParams.h"

#include "geometry/KxPoint.h"

#include <QString>
#include <vector>

class KxDensityMap;
class KxPlanAxis;
class KxPlanLane;
class KxPlanSurface;
struct KxPlanBuild;

class KxPlanSurfacesBuilder
{
public:
    KxPlanSurfacesBuilder(KxPlanBuild& build, const KxPlanSurfacesParams& params);

    /// Draws the books; progress at the end (start + share). 1 to go on, 0 when the user stopped.
    int Draw(double start, double share, KxDensityMap* density);

    /// The fields of a book's drawing description that the builder reads.
    struct Description
    {
        int drawn = 0;
        double from = 0.0;
        double to = 0.0;
        int crossfallDecimals = 3;
        int unit = 0;
        double superElevation = 1.0;
        int widthDecimals = 2;
        double textHeight = 1.6;
        int stations = 1;
    };
    static Description ReadDescription(const QString& text);
    /// The crossfall text of a plain lane in the unit (0 percent, 1 "1 : x", 2 tangent, 3 height difference over the
    /// width) with the decimals.
    static QString CrossfallText(double crossfall, double width, int unit, int decimals);

private:
    struct Station
    {
        double station;
        double offset;
    };
    /// The alignment's stations between the description's from and to station: element ends and, on curved
    /// elements, chords of at most 0.01 mm sag on paper; empty when the range meets no element.
    std::vector<double> DrawStations(const KxPlanAxis& axis, double from, double to) const;
    /// One lane's outer edge: its widths added to the side's offsets (sideSign -1 left, +1 right), the stations
    /// refined through its transitions, the edge drawn between its first and last point.
    void DrawEdge(const KxPlanAxis& axis, const KxPlanLane& lane, std::vector<Station>& side, int sideSign,
                  const Description& d);
    void Refine(const KxPlanLane& lane, std::vector<Station>& side, const Description& d) const;
    void DrawWedge(const KxPlanAxis& axis, const KxPlanSurface& book, const KxPlanLane& lane, int number, int point,
                   const Description& d, const QString& layer, KxDensityMap* density);
    void Label(const KxPoint& at, double angle, int align, double height, const QString& text, const QString& layer,
               KxDensityMap* density);
    double Elevation(const KxPlanAxis& axis, double station) const;

    KxPlanBuild& m_build;
    KxPlanSurfacesParams m_params;
};
