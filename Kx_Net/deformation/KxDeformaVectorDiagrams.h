#pragma once
// KxDeformaVectorDiagrams: the deformation wizard's vector diagrams, each on a new sheet of the sheet target: the
// chain of one point's displacements (or velocities) from epoch to epoch over a grid of display units, the vector
// plan of the chosen points at the plan scale with their chains at the vector scale (plan legs, upright height legs
// or both, optionally with each point's relative confidence ellipse), and the vector plan in an alignment's frame
// (station against the negated offset, or against the height in section view) over the alignment or its long
// section. Every sheet has the header block, the plot area and the legend of the epochs; a leg runs from the last
// epoch that held the point, is drawn end to end with the previous ones and goes to the layer "SIGNIFICANT" for a
// significantly displaced point of a deformation analysis that labels them.
//
// Sheet lengths in cm, y up from the lower edge; world lengths in m. UI thread only.

#include "deformation/KxCompareLists.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class KxAxisReference;
class KxDrawBase;
class KxEpochSet;
class KxNetSheetTarget;
class KxRect;

class KxDeformaVectorDiagrams
{
public:
    enum : unsigned
    {
        kPosition = 28862,
        kPlanScaleText = 28863,
        kEllipseNote = 28864,
    };
    /// How one family of diagrams is drawn: the scale denominators of the plan and of the vectors, the symbol
    /// size and the caption height (cm).
    struct Scales
    {
        double plan = 1000;
        double vector = 1;
        double symbolSize = 0.25;
        double captionHeight = 0;
    };
    /// What every vector diagram shares: the title (and whether it heads the sheet names), the units, the compare
    /// mask (3 plan, 4 height, 7 spatial), the point diagrams' and the alignment plans' scales, whether the point
    /// diagrams show the relative confidence ellipses, and the plan and height tolerances of the captions (m).
    struct Settings
    {
        QString title;
        bool titleInNames = false;
        KxCompareLists::Units units;
        int compareMask = 3;
        Scales points;
        Scales alignments;
        bool ellipses = false;
        double planTolerance = 0.001;
        double heightTolerance = 0.001;
    };
    /// The relative confidence ellipse of a row: semi-axes (m) and the bearing of the major axis (gon); false when
    /// there is none (no deformation analysis, no plan ellipse of the point).
    using EllipseOf = std::function<bool(std::int64_t row, double& major, double& minor, double& bearing)>;

    /// Over the epoch set, drawing onto new sheets of the target (both must outlive the diagrams).
    KxDeformaVectorDiagrams(KxEpochSet& set, KxNetSheetTarget& sheets, Settings settings, EllipseOf ellipseOf);

    /// The single-point diagram of the row; 1 when its sheet was made.
    int DrawPointVectorDiagram(std::int64_t row);
    /// The vector plan of the rows (mask 3 plan, 4 height, 7 both; spatial: 3D plan legs where heights are
    /// compared); 0 without a sheet or when an ellipse asked for cannot be drawn.
    int DrawVectorPlan(const std::vector<std::int64_t>& rows, int mask, bool spatial);
    /// The vector plan of the reference's rows in its frame, view 0 plan or 1 section; 1 when its sheet was made.
    int DrawAxisVectorPlan(KxAxisReference& reference, int view);

private:
    /// A row's position in one epoch: the epoch, the position (m, or the alignment frame) and the epoch's time.
    struct Stop
    {
        int epoch = 0;
        double at[3] = {0, 0, 0};
        double time = 0;
    };
    /// How one leg is drawn: the vector scale, symbol size and caption height; the caption's decimals and " (3D)";
    /// beside the vector (height legs); the tolerance its true (else plan) length must pass for a caption; the
    /// shortest display length that moves the chain; whether the drawn length is the whole display length.
    struct LegStyle
    {
        const Scales* scales = nullptr;
        int decimals = 1;
        bool spatial = false;
        bool beside = false;
        bool captionOnTrueLength = false;
        double tolerance = 0;
        double leastMove = 1e-10;
        bool wholeLength = false;
    };
    /// The end of a chain on the sheet and its drawn height.
    struct End
    {
        double x = 0;
        double y = 0;
        double z = 0;
    };
    std::vector<Stop> StopsOf(std::int64_t row) const;
    KxRect PathExtent(const std::vector<Stop>& stops, bool height) const;
    QString SheetName(const QString& name) const;
    QString EpochLayer(int epoch) const;
    double SheetLength(double value, double scale) const;
    /// The legend height f, the plot area's bottom g = f + 0.5.
    double LegendHeight() const;
    /// Header block, plot area and legend frame; the legend's column titles.
    void DrawFrame(KxDrawBase& sheet, double width, double height, double plotTop) const;
    void DrawHeaderLine(KxDrawBase& sheet, double y, const QString& text) const;
    void DrawScaleLine(KxDrawBase& sheet, double width, double y, const QString& text, double scale,
                       int lengthUnit) const;
    void DrawLegendRowOnce(KxDrawBase& sheet, int epoch, std::vector<bool>& drawn) const;
    /// One leg from the end to the change (dx, dy, dz) over the days; the new end. Draws the line, caption and
    /// arrowhead as the leg's length allows; returns whether a line was drawn.
    bool DrawLeg(KxDrawBase& sheet, const LegStyle& style, const QString& labelLayer, double dx, double dy, double dz,
                 double days, End& end, double zFrom, double zTo) const;
    void DrawEllipse(KxDrawBase& sheet, double x, double y, double major, double minor, double bearing,
                     double vectorScale) const;
    int Finish(KxDrawBase& sheet);

    KxEpochSet& m_set;
    KxNetSheetTarget& m_sheets;
    Settings m_settings;
    EllipseOf m_ellipseOf;
};
