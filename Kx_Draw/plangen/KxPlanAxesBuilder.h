#pragma once
// KxPlanAxesBuilder: the alignments kind of a site plan. Every alignment ticked in its main drawing description is
// drawn: its line element by element (straights and transitions in chords whose sag stays within 0.01 mm on paper,
// arcs as one bulged segment, joined elements as one line, with the gradient's heights in 3D), the main-point
// symbols and element labels (stations, radii, clothoid parameters, the name), the station marks of its station
// list, the gradient pointers with the vertical-curve data and the high and low points, then its parallels without
// labels or symbols. Elements whose extent (as the alignment model keeps it) misses the plan rectangle are neither
// labelled nor drawn; the line runs from the first to the last element that meets it. The labels of the line, the
// stations and the high and low points are offered to the density map; refused ones go to the hidden layer.
//
// Layers: the alignment's name (layers distinguished by names) or the one layer, through the masks of the line
// ("A_Mask": line, parallels, main-point symbols), the element labels ("R_Mask"), the gradient ("G_Mask") and the
// stations ("ST_Mask").

#include "plangen/KxPlanAxOptsParams.h"
#include "plangen/KxPlanAxesParams.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxDensityMap;
class KxPlanAxis;
struct KxPlanBuild;
class KxAxes;

class KxPlanAxesBuilder
{
public:
    KxPlanAxesBuilder(KxPlanBuild& build, const KxPlanAxesParams& params, const KxPlanAxOptsParams& options);
    /// With the stored settings: sections "PlanAxesDialog" and "PlanAxesOptionsDlg".
    explicit KxPlanAxesBuilder(KxPlanBuild& build);

    /// Draws the ticked alignments; each gets share / n, half for its main part and half for its parallels. 1 to
    /// go on, 0 when the user stopped or the sheet refused an element (what was drawn stays).
    int Draw(double start, double share, KxDensityMap* density);

    /// A point of the plan (cm) with the unit tangent of the alignment there (plan axes).
    struct Foot
    {
        double x = 0.0;
        double y = 0.0;
        double tx = 1.0;
        double ty = 0.0;
        /// The point at `across` to the right of the direction and `along` forward (plan cm).
        Foot At(double across, double along) const
        {
            return Foot{x + across * ty + along * tx, y - across * tx + along * ty, tx, ty};
        }
        /// The direction in degrees, counter-clockwise from the plan's x axis.
        double Angle() const;
    };

private:
    /// What one drawing description asks for.
    struct Description
    {
        double offset = 0.0;
        double from = 0.0;
        double to = 0.0;
        QString lineType;
        bool main = false;
        int labelSide = 0;
        int labelKind = 0;
    };
    struct Vertex
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        double bulge = 0.0;
    };

    int DrawAxis(KxPlanAxis& axis, const QStringList& fields, double start, double part);
    int DrawParallels(KxPlanAxis& axis, double start, double part);
    int DrawStations(const QStringList& fields);
    int DrawGradient(const QStringList& fields);
    int DrawElements(const Description& description);

    /// The elements within the description's range whose extent meets the plan rectangle, ascending.
    std::vector<std::int64_t> PassedElements(const Description& description) const;
    bool MeetsPlan(const double box[4]) const;
    int LabelElements(const Description& description, const std::vector<std::int64_t>& passed);
    /// The labels at a main point of the element (its plan point given).
    int LabelMainPoint(std::int64_t element, double station, const Foot& point, bool atStart, int side,
                       bool withStation);
    int LabelTransition(std::int64_t element, double from, double to, int side);
    int DrawLine(const Description& description, std::int64_t element, std::vector<Vertex>& line);
    /// The stations of the chords of the element between the stations at the offset.
    std::vector<double> ChordStations(std::int64_t element, double from, double to, double offset) const;
    int FlushLine(std::vector<Vertex>& line);
    int DrawPointer(const Foot& foot, int side, int direction, double grade, double length);

    /// The plan point at the station and offset; false without a position.
    bool FootAt(double station, double offset, Foot& foot) const;
    int Symbol(const QString& name, const Foot& at, double size, double rotation, const QString& layer);
    /// A text offered to the density map first when `dense` is set.
    int Text(const QString& text, const Foot& at, double height, double angle, int alignment, const QString& layer,
             bool dense);
    int Segment(const Foot& from, const Foot& to, const QString& layer);
    double Value(KxPlanAxOptsParams::Key key) const;
    /// The side of the labels at a main point of the element: -1 or +1.
    int LabelSide(int fixed, std::int64_t element, double from, double to, bool atStart, int previous) const;

    KxPlanBuild& m_build;
    KxPlanAxesParams m_params;
    KxPlanAxOptsParams m_options;
    KxAxes* m_pAxes = nullptr;
    KxPlanAxis* m_pAxis = nullptr;
    KxDensityMap* m_pDensity = nullptr;
    /// The chord tolerance (m): a chord's sag is an eighth of it.
    double m_chord = 0.0;
    bool m_threeD = false;
    std::vector<double> m_vtStations;
    QString m_lineLayer;
    QString m_labelLayer;
    QString m_gradientLayer;
    QString m_stationLayer;
};
