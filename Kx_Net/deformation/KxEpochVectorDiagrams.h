#pragma once
// KxEpochVectorDiagrams: the vector diagrams of the epoch comparison, each on a new sheet with a plan frame sheet of
// its own: the single-point vector diagram (one point's movement from epoch to epoch as a chain of vectors over a
// grid of display units) and the vector plan (every selected point at the plan scale with its chain at the vector
// scale). A chain leg is the movement to the last drawn epoch converted to the display unit (displacement or
// velocity) and drawn at the vector scale; a leg shorter than the minimum leaves its epoch out.
//
// Sizes that do not fit a frame of fixed size are written as warnings to the report writer's error file.
//
// UI thread only.

#include "deformation/KxCompEpochConfig.h"
#include "deformation/KxCompareLists.h"
#include "deformation/KxEpochDiagramOps.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class KxAxisReference;
class KxDrawBase;
class KxEpochSet;
class KxEpochSheetTarget;
class KxProfile;
class KxProject;
class KxRect;
class KxReports;
class KxSymbol;

class KxEpochVectorDiagrams
{
public:
    enum : unsigned
    {
        kScaleAdapted = 29198,
        kSizeExceeded = 29200,
    };
    /// What the diagrams are drawn from: the epochs and rows, the units, the compare mask (3 plan, 4 height, 7
    /// spatial), the analysis title and whether it heads the sheet names, the fifteen diagram parameters as loaded
    /// and the plan and height tolerances of the captions.
    struct Setup
    {
        KxEpochSet* epochs = nullptr;
        std::vector<std::int64_t> rows;
        KxCompareLists::Units units;
        int compareMask = 3;
        QString title;
        bool titleOption = false;
        KxCompEpochConfig::Parameters parameters;
        double planTolerance = 0.001;
        double heightTolerance = 0.001;
    };

    KxEpochVectorDiagrams(const Setup& setup, KxEpochSheetTarget& target, KxReports& reports);

    /// The single-point diagram of the row and its frame sheet; 1 when both were made.
    int DrawPointVectorDiagram(std::int64_t row);
    /// The vector plan of the selected rows (mask 3 plan, 4 height, 7 both; spatial: 3D legs) and its frame sheet.
    int DrawVectorPlan(int mask, bool spatial);
    /// The vector plan in alignment coordinates (station and offset; with the section flag station and height) of the
    /// rows the reference serves, with the alignment as the reference line of a corridor or the station line and
    /// the alignment of a cross section.
    int DrawAxisVectorPlan(KxAxisReference& reference, bool section, int mask, bool spatial);
    /// Whether the last writer finished its diagram sheet.
    int HasDiagrams() const { return m_made; }
    /// The warnings written so far.
    int Warnings() const { return m_warnings; }
    /// The epochs' layer names in time order.
    QStringList EpochLayers() const;

    /// The rectangle of the rows' first positions.
    KxRect GetPointsExtent() const;
    /// The rectangle of the row's cumulated movement in the display unit from (0, 0): plan form (x, y) or height
    /// form (0, z).
    KxRect GetDisplacementExtent(std::int64_t row, bool height) const;
    /// One stop of a path: a position (m) and its time (days).
    struct PathStop
    {
        double at[3];
        double time;
    };
    /// The rectangle of the cumulated movement from stop to stop in the display unit from (0, 0): each change
    /// converted in the units over the time between the two stops; plan form (x, y) or height form (0, z).
    static KxRect GetPathExtent(const std::vector<PathStop>& stops, const KxCompareLists::Units& units, bool height);
    /// The caption of the vector from a to b (sheet cm): beside it (horizontal) or along it, half a text height to
    /// the left of the direction of travel and upright; nothing for heights up to 0.001.
    static void AddVectorCaption(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, const QString& text,
                                 double ax, double ay, double bx, double by, double height, bool beside);
    /// The arrowhead symbol at b pulled back towards a, turned onto the vector, with the height z.
    static void AddVectorArrow(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, double ax, double ay,
                               double bx, double by, int symbol, double size, double pullBack, double z);
    /// The same with the symbol as found in the sheet's table (null: none drawn).
    static void AddVectorArrow(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, double ax, double ay,
                               double bx, double by, KxSymbol* symbol, double size, double pullBack, double z);

    /// The alignment's longitudinal section as one line over the stations from..to, handed to lineTo (station,
    /// height, 0 move or 1 draw).
    static void DrawProfileLine(const KxProfile& profile, double from, double to,
                                const std::function<void(double, double, int)>& lineTo);

private:
    struct Frame
    {
        std::vector<double> r;
        double R(int n) const { return n >= 1 && n <= static_cast<int>(r.size()) ? r[static_cast<std::size_t>(n - 1)] : 0; }
        bool FixedWidth() const { return R(21) < -0.1; }
        bool FixedHeight() const { return R(22) < -0.1; }
    };
    struct Legend
    {
        double columns[3];
        double y;
        double maxX;
    };
    /// An epoch's project, time and layer name, looked up once per diagram.
    struct Epoch
    {
        KxProject* project;
        double time;
        QString layer;
    };
    std::vector<Epoch> EpochList() const;
    double Param(int index) const;
    QString SheetName(const QString& name) const;
    bool WithTimes() const;
    double EpochTime(int epoch) const;
    int DrawPlan(int mask, bool spatial, KxAxisReference* reference, bool section);
    /// The row's point in the epoch (in alignment coordinates with the reference); its index, -1 when absent.
    std::int64_t PointOf(const KxAxisReference* reference, std::int64_t row, int epoch, KxProject* project,
                         double p[3]) const;
    bool FirstPosition(const KxAxisReference* reference, std::int64_t row, double* x, double* y) const;
    void DrawReferenceLines(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, const KxAxisReference& reference,
                            bool section, const KxRect& points);
    void DrawPlanVectors(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, int mask, bool spatial,
                         const KxAxisReference* reference, double vectorScale, Legend& legend);
    void DrawDirectionSign(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, double h);
    void DrawGrid(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, double px, double py, double g, double h,
                  double m, double b);
    void DrawPointChain(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, std::int64_t row, double h,
                        double projectColumn);
    /// Ends the diagram sheet and frames it on a frame sheet with its comment; 0 when no frame sheet is made.
    int FinishDiagram(KxDrawBase& sheet, const QString& name, const QString& file,
                      const std::vector<double>& frameParams, const QString& first, const QString& second,
                      double width, double height, int noGrid, const double* legendArea);

    Setup m_setup;
    KxEpochSet& m_epochs;
    KxEpochSheetTarget& m_target;
    KxReports& m_reports;
    int m_made = 0;
    int m_warnings = 0;
};
