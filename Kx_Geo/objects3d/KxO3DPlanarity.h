#pragma once
// KxO3DPlanarity: how flat a surface is. A best plane is fitted through the control points among the candidates,
// a regular grid of rows and positions is laid over the plane, each control point is given the grid node nearest to
// it, and every occupied node gets the chord statistics of its neighbours along the row and across the rows.
// Coordinates in metres: global east x, north y, height z; the plane frame (u, v) in the plane and w the signed
// distance from it; the grid frame the plane frame turned and shifted so that the rows run along its first axis
// (gx, position spacing `distance 1`) and follow each other along the second (gy, row spacing `distance 2`).

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxO3Dplane;

/// The statistics of one grid cell against its neighbour pair (m).
struct KxO3DCellStatistics
{
    double dist12 = 0.0; ///< spatial distance of the two neighbours; 0 for a cell without a pair
    double dist1 = 0.0;  ///< from the first neighbour to the cell's point
    double dist2 = 0.0;  ///< from the cell's point to the second neighbour
    double ideal = 0.0;  ///< distance from the plane of the chord between the neighbours at the point's place
    double real = 0.0;   ///< the point's distance from the plane
    double diff = 0.0;   ///< real − ideal
    double dh12 = 0.0;   ///< global height of the second neighbour minus that of the first
};

/// How the control project is made from the grid.
struct KxO3DControlSettings
{
    int source = 3;     ///< the height: 0 the distance from the plane, 1-3 the chord difference, 4-6 the height
                        ///< difference of the neighbours; 1 and 4 along the rows, 2 and 5 across, 3 and 6 the larger
    int unit = 0;       ///< of the height: 0 mm, 1 cm, 2 dm, 3 m, 4 inch, 5 foot, 6 yard
    int beyondOnly = 0; ///< 1: only the points whose value lies beyond the tolerance
    int atNodes = 0;    ///< 1: each point placed on its node
    int localGrid = 0;  ///< 1: east and north the grid coordinates, 0: global
    double tolerance1 = 0.01; ///< along the rows (m)
    double tolerance2 = 0.01; ///< across the rows (m)
};

/// One point of the control project.
struct KxO3DControlPoint
{
    std::int64_t candidate = -1;
    double east = 0.0, north = 0.0;
    double z = 0.0;      ///< the value in the unit
    int heightValid = 1; ///< 0 for a chord value of a cell without a neighbour pair
};

class KxO3DPlanarity
{
public:
    /// The statistics' neighbour pairs.
    enum Mode
    {
        kAlongRows = 1,
        kAcrossRows = 2,
        kBoth = 3
    };
    enum Texts : unsigned
    {
        kGridTooLarge = 24815,
    };
    /// The most grid nodes a check lays out: their cells are one array.
    static constexpr double kMaxNodes = 4.0e6;

    /// The candidates (count entries each); control != 0 marks a control point. The arrays are read where they
    /// are: they must outlive the check and stay as they are while it holds a plane.
    KxO3DPlanarity(const double* x, const double* y, const double* z, const int* control, std::int64_t count);
    ~KxO3DPlanarity();

    /// The best plane through the control points, and every candidate in its frame. 1, or 0 when no plane fits
    /// (fewer than three control points or all on one line); the grid is dropped either way.
    int Fit();
    /// The fitted plane; null before a fit or after a failed one.
    const KxO3Dplane* Plane() const { return m_plane.get(); }
    std::int64_t Count() const { return m_count; }
    /// The candidate's global position.
    double X(std::int64_t candidate) const { return m_x[std::size_t(candidate)]; }
    double Y(std::int64_t candidate) const { return m_y[std::size_t(candidate)]; }
    double Z(std::int64_t candidate) const { return m_z[std::size_t(candidate)]; }
    /// The candidate's distance from the plane (w); 0 without a plane.
    double Deviation(std::int64_t candidate) const;

    /// Lays the grid: its rows run from the origin candidate towards the direction candidate, positions every
    /// distance1, rows every distance2, over the box of the control points. 1 when laid; 0 without a plane, for a
    /// spacing not above 0 or when both candidates share their plane position; -1 when the grid would exceed
    /// kMaxNodes, which the feedback is told (module "O3Ddlgs", the help id) before anything is allocated.
    int SetUpGrid(std::int64_t origin, std::int64_t direction, double distance1, double distance2, unsigned helpId,
                  KxFeedback& feedback);
    /// Gives each control point inside the grid its nearest node; of two points nearest to one node the nearer
    /// keeps it (on equal distances the later candidate), the other gets none.
    void AssignCells();
    int IsGridValid() const { return m_gridValid; }
    std::int64_t Rows() const { return m_rows; }
    std::int64_t Positions() const { return m_positions; }
    /// The candidate at the node, -1 for an empty node or one outside the grid.
    std::int64_t Cell(std::int64_t row, std::int64_t position) const;
    /// The candidate's row and position, -1 when it has no node.
    std::int64_t RowOf(std::int64_t candidate) const
    {
        const std::int64_t node = m_node[std::size_t(candidate)];
        return node < 0 ? -1 : node / m_positions;
    }
    std::int64_t PositionOf(std::int64_t candidate) const
    {
        const std::int64_t node = m_node[std::size_t(candidate)];
        return node < 0 ? -1 : node % m_positions;
    }
    /// The number of control points without a node.
    std::int64_t CountWithoutNode() const;

    /// The cell's statistics for the mode; 1, or -1 for an empty cell (stats untouched). Along both directions
    /// the distances are those across the rows, ideal and difference those of the pair with the larger
    /// difference, the height difference the larger one (each across the rows only when strictly larger).
    int CellStatistics(std::int64_t row, std::int64_t position, int mode, KxO3DCellStatistics* stats) const;

    /// The control project's points, rows outer and positions inner; none without a grid.
    std::vector<KxO3DControlPoint> ControlPoints(const KxO3DControlSettings& settings) const;
    /// The statistics mode of the height source.
    static int SourceMode(int source);
    /// The tolerance of the height source: along, across, or the smaller of the two (m).
    static double SourceTolerance(int source, double tolerance1, double tolerance2);
    /// A value in metres in the unit of the settings.
    static double ToUnit(double metres, int unit);
    /// The global east and north of the grid's corners in the plane: nodes (0, 0), (last position, 0), (last
    /// position, last row), (0, last row).
    void GridCorners(double corners[4][2]) const;

    /// The spacings of the laid grid: of the positions along a row and of the rows (m).
    double Distance1() const { return m_distance1; }
    double Distance2() const { return m_distance2; }
    /// The grid position as a global point at the distance w from the plane.
    void GridToGlobal(double gx, double gy, double w, double* x, double* y, double* z) const;

    /// The candidate's plane coordinates (u, v); 0 without a plane.
    void InPlane(std::size_t candidate, double* u, double* v) const;
    /// Plane frame to grid frame and back.
    void PlaneToGrid(double u, double v, double* gx, double* gy) const;
    void GridToPlane(double gx, double gy, double* u, double* v) const;
    /// The candidate's grid coordinates.
    void CandidateInGrid(std::int64_t candidate, double* gx, double* gy) const;

    /// "A" for row 0, "Z" for 25, "AA" for 26, as spreadsheet columns.
    static QString RowLabel(std::int64_t row);
    /// "1" for position 0.
    static QString PositionLabel(std::int64_t position);
    /// Whether |value| exceeds the tolerance by more than the comparison tolerance: a value at the tolerance does not.
    static bool Exceeds(double value, double tolerance, double comparison);

private:
    /// The point's chord statistics against the neighbour candidates first and second; 0 when one is missing (-1).
    int PairStatistics(std::int64_t point, std::int64_t first, std::int64_t second, KxO3DCellStatistics* stats) const;
    /// The value the height source takes from the statistics.
    static double SourceValue(int source, const KxO3DCellStatistics& stats);
    void TakeNode(std::int64_t candidate, double gx, double gy, std::int64_t row, std::int64_t position);
    void DropGrid();

    const double* m_x = nullptr;
    const double* m_y = nullptr;
    const double* m_z = nullptr;
    const int* m_control = nullptr;
    std::int64_t m_count = 0;
    /// Each candidate's distance from the plane (its w); its u and v are taken from the plane's frame anew where
    /// they are needed (the same figures, without two arrays of the candidates' size to fill and read).
    std::vector<double> m_w;
    std::unique_ptr<KxO3Dplane> m_plane;
    /// The plane's origin and axes, kept from the fit for the candidates' plane coordinates.
    double m_origin[3] = {0.0, 0.0, 0.0};
    double m_axisU[3] = {0.0, 0.0, 0.0}, m_axisV[3] = {0.0, 0.0, 0.0}, m_axisW[3] = {0.0, 0.0, 0.0};
    double m_distance1 = 0.0, m_distance2 = 0.0;
    double m_uG = 0.0, m_vG = 0.0;
    double m_sin = 0.0, m_cos = 1.0;
    std::int64_t m_rows = 0, m_positions = 0;
    std::vector<std::int64_t> m_cells;
    /// The cell of each candidate's node (row x positions + position), -1 without one.
    std::vector<std::int64_t> m_node;
    int m_gridValid = 0;
    /// 1 while some candidate holds a node (the rows and positions need clearing).
    int m_nodesGiven = 0;
};
