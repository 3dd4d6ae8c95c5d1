#pragma once
// KxNetPlot: a network as a plan in the drawing document - one sheet at the plot scale with the points and the
// observations and adjustment results as layers ("POINTSYMBOLS", "POINTNAMES", "ALTITUDES", "DISTANCES", "AZIMUTHS",
// "ELLIPSES", "DISPLACEMENTS", "RELIABILITY"), and an A4 legend page that explains every layer drawn. The dimension
// classes compose their plots from these operations.
//
// Paper units are centimetres: ground (e, n) lies at X = (e - origin e) x k, Y = (n - origin n) x k with k the
// plot scale x 100; a figure of v metres at the figure scale f is v x 100 / f cm long. The legend rows are collected
// while the layers are drawn and written to the legend page when the plot ends, so that the plot sheet stays the
// sheet being drawn (the document keeps one sheet open at a time). UI thread only.

#include <QPointF>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class KxDrawBase;
class KxNetSheetTarget;
class KxNetwork;

class KxNetPlot
{
public:
    KxNetPlot(KxNetwork& network, KxNetSheetTarget& target);

    /// Starts the plot sheet at the scale (paper : ground) over the network's plot extent and draws the point
    /// symbols and the point names (sizes in mm) when their switches (1 and 2) are on; the legend head and the
    /// point-symbol row. False without points, without an extent or without a sheet.
    bool Start(double scale, double symbol, double nameHeight, double labelHeight, const std::vector<bool>& switches);
    /// Ends the plot: the closing box of the legend, the plot sheet and the legend page. False when the legend page
    /// cannot be made.
    bool Finish();

    // Layers (sizes in cm; figure scales as ratios). A layer without data draws nothing and adds no legend row.
    void PlotPointSymbols(double size);
    void PlotPointNames(double size, double nameHeight, double labelHeight);
    void PlotHeights(double size, double nameHeight, double labelHeight, int decimals);
    void PlotDistances();
    void PlotDirections(double size);
    void PlotAzimuths(double size);
    void PlotEllipses(double planScale, double heightScale);
    void PlotDisplacements(double scale, double size);
    void PlotReliability(double scale);
    void PlotVerticalReliability(double scale);

    /// The control symbol (symbol 5 of 1.4 x size with a base line) at the paper position.
    static bool AddControlSymbol(KxDrawBase& sheet, double x, double y, double size, double height,
                                 const QString* name);
    /// The paper position of a network point.
    QPointF Paper(std::int64_t point) const;
    /// The sheet being drawn; null before Start.
    KxDrawBase* Sheet() const { return m_sheet; }
    /// The next legend row: legend y moves down by one; its y.
    double NextLegendRow();
    /// A drawing step for the legend page (plan units are its centimetres), run when the plot ends.
    void AddLegend(std::function<void(KxDrawBase&)> step);
    /// The figure scale's magnification and bar on the current legend row.
    void AddLegendScaleBar(double figureScale);
    /// The label "text" at (3, y) of the current row.
    void AddLegendText(const QString& text);
    /// A line through paper points on the plot sheet.
    void Line(std::initializer_list<QPointF> points);
    /// Sets a layer, the pen and the line type of the plot sheet (pen weight 0 takes the layer's).
    void Layer(const QString& name, int weight, int lineType);
    /// Black pens with the layer's weight or the given weight.
    static std::uint32_t Pen(int weight);
    /// A paper length as a ground length.
    double Ground(double cm) const { return cm / m_factor; }
    /// Ground to the plan units of the sheet.
    double PlanX(double x) const { return x / m_factor + m_originEast; }
    double PlanY(double y) const { return y / m_factor + m_originNorth; }
    double LegendY() const { return m_legendY; }
    double GetScale() const { return m_scale; }

    /// An observation between two points on paper: the points, their positions, the unit vector and the length.
    struct Leg
    {
        std::int64_t station = 0;
        std::int64_t target = 0;
        QPointF from;
        QPointF to;
        QPointF u;
        double length = 0;
    };
    /// Every record of the kind whose points lie more than `shortest` cm apart on paper, in table order.
    void ForEachLeg(int kind, double shortest, const std::function<void(const Leg&)>& f) const;

    /// The reliability figure at a point (bearing gon, half-length along, half-width across; 1e100 infinite).
    void AddReliabilityFigure(std::int64_t point, double angle, double along, double across);
    void AddVerticalReliabilityBar(std::int64_t point, double value);

private:
    /// Directions (arrow 19) or gyro azimuths (mark 8, turned by 90 degrees): a solid half from the station, the
    /// mark, a dashed half to the target.
    void PlotArrows(int kind, double size);
    /// The reliability layer with the pen weight, its legend row and scale bar; false without records or scale.
    bool StartReliabilityLayer(double scale, int weight, const QString& legend);

    KxNetwork& m_network;
    KxNetSheetTarget& m_target;
    KxDrawBase* m_sheet = nullptr;
    double m_scale = 0;
    double m_factor = 1; // paper cm per ground m
    double m_originEast = 0;
    double m_originNorth = 0;
    double m_legendY = 17;
    std::vector<std::function<void(KxDrawBase&)>> m_legend;
};
