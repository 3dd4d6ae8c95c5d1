#pragma once
// KxSetupBlock: the set-up block that carries the choices of the set-up wizard to KxNet::Setup and the engine -
// network points, control points with their standard errors, and per observation kind the on flag, mean flag, rule
// mode and rule values of its weighting rule (KxNetWeightRule), as 64-bit cells (doubles as their bits).
//
// Layout by network kind: N points, then the control points (count, indices) and their standard errors in
// micrometres (negative: "control by attributes", 0: fixed), the node option (vertical) or the reduction flag
// (plan, spatial); then the kinds' blocks in the order L, H, O (vertical), D, R (plan), D, R, L, H, O, V, B (spatial).
// The block holds N + V + 22 cells (vertical), N + H + 13 (plan), N + H + V + 49 (spatial).

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

/// What the wizard's pages chose.
struct KxSetupChoice
{
    unsigned kind = 0;                        ///< 1 vertical, 2 plan, 3 spatial
    std::vector<std::int64_t> points;         ///< network points (store indices)
    std::vector<std::int64_t> planControls;   ///< plan control points (plan and spatial)
    std::vector<std::int64_t> heightControls; ///< height control points (vertical and spatial)
    QString sigmaX = QStringLiteral("20.0");  ///< easting standard error, mm
    QString sigmaY = QStringLiteral("20.0");  ///< northing standard error, mm
    QString sigmaZ = QStringLiteral("40.0");  ///< height standard error, mm
    bool planByAttributes = false;            ///< the plan control page's mode "Anschluss nach Attributen"
    bool heightByAttributes = false;          ///< the height control page's mode "Anschluss nach Attributen"
    int nodes = 0;                            ///< node option (vertical): levelling lines between nodes
    int reduction = 0;                        ///< reduction flag (plan, spatial; vertical: orthometric reduction)
    /// Which observation kinds are ticked, by kind number (3 distances, 4 directions, 6 levelled, 7 other height
    /// differences, 8 zenith angles, 9 baselines).
    std::array<bool, 10> on{};
    /// The orthometric reduction of the vertical wizard: mode (-1 none), value and four parameters.
    double orthoMode = -1.0;
    std::int64_t orthoValue = 0;
    std::array<double, 4> orthoParams{};
};

class KxSetupBlock
{
public:
    /// The number of cells for the kind with n points, h plan and v height control points; 0 for another kind.
    static std::size_t Size(unsigned kind, std::size_t n, std::size_t h, std::size_t v);
    /// The cell of a standard-error text (mm): the absolute value in micrometres, rounded, negative by attributes.
    static std::int64_t SigmaCell(const QString& millimetres, bool byAttributes);
    /// The block of the choice; empty for an unknown kind. The weighting rules come from the settings.
    static std::vector<std::int64_t> Build(const KxSetupChoice& choice);

private:
    static void AddHeader(const KxSetupChoice& choice, std::vector<std::int64_t>& block);
    static void AddKind(int kind, bool on, std::vector<std::int64_t>& block);
    static void AddOrtho(const KxSetupChoice& choice, std::vector<std::int64_t>& block);
    static void AddDouble(double value, std::vector<std::int64_t>& block);
};
