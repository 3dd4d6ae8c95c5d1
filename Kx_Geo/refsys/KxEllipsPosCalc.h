#pragma once
// KxEllipsPosCalc: the positioning of a reference ellipsoid from points that two projects share. The seven
// parameters of the first project's reference system (shifts in m, scale difference in ppm, rotations in seconds
// of arc; the convention of KxRefSystem) are estimated so that the first project's points, carried into WGS 84
// through a copy of the first datum, fall onto the second project's points carried into WGS 84 through the second
// datum. Each parameter is either free (estimated) or fixed at a given value; each pair has a weight and takes
// part while its weight is above 1e-6 (a switched-off pair keeps the magnitude with a negative sign).
//
// The adjustment is a Gauss–Newton iteration on the Cartesian differences, at most 40 updates.

#include "api/KxDatumSystem.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class KxDatum;

class KxEllipsPosCalc
{
public:
    enum Param
    {
        kShiftX,
        kShiftY,
        kShiftZ,
        kScale,
        kRotX,
        kRotY,
        kRotZ,
        kParamCount
    };
    enum class Result
    {
        Failed,    ///< the normal equations cannot be solved
        Stopped,   ///< 40 updates without convergence; the datum keeps the last update, nothing else changes
        Converged, ///< values and standard deviations set
    };
    /// One pair of equally named points: grid coordinates (east, north, height) and whether each has a height.
    struct Pair
    {
        QString name;
        std::array<double, 3> point1{};
        bool height1 = false;
        std::array<double, 3> point2{};
        bool height2 = false;
    };
    /// A pair carried into WGS 84: point 1 on its own ellipsoid (Cartesian) and through the datum copy, point 2
    /// through datum 2, the difference X2 − X1 and its east, north and up components at X1.
    struct Difference
    {
        std::array<double, 3> grid1{}, grid2{};
        std::array<double, 3> cartesian1{}, wgs1{}, wgs2{};
        std::array<double, 3> delta{}, local{};
    };

    static constexpr int kMaxUpdates = 40;
    static constexpr double kMinWeight = 1e-6;

    /// Works on a copy of datum 1; datum 2 is referred to (not owned, it must outlive this object).
    KxEllipsPosCalc(const KxDatum& datum1, const KxDatum& datum2);
    ~KxEllipsPosCalc();

    /// Adds a pair with weight 1.
    void AddPair(const Pair& pair);
    int GetPairCount() const { return static_cast<int>(m_pairs.size()); }
    const Pair& GetPair(int index) const { return m_pairs.at(index); }
    static bool TakesPart(double weight) { return weight > kMinWeight; }
    double GetWeight(int index) const { return m_weights.at(index); }
    void SetWeight(int index, double weight) { m_weights.at(index) = weight; }
    /// Switches a pair on (+|w|) or off (−|w|).
    void SwitchPair(int index, bool on);

    bool IsFree(int param) const { return m_free.at(param); }
    void SetFree(int param, bool free) { m_free.at(param) = free; }
    /// The value of a parameter (m, ppm, seconds of arc): the given one of a fixed parameter, the estimate of a free
    /// one after a converged computation.
    double GetValue(int param) const { return m_values.at(param); }
    void SetValue(int param, double value) { m_values.at(param) = value; }

    /// Runs the adjustment.
    Result Compute();
    /// Set by a converged computation; never cleared.
    bool IsValid() const { return m_valid; }
    /// Standard deviation of a free parameter after a converged computation (m, ppm, seconds of arc); 0 for a fixed
    /// one.
    double GetSigma(int param) const { return m_sigmas.at(param); }
    /// The standard deviation of unit weight and the redundancy (3 · pairs taking part − free parameters).
    double GetUnitSigma() const { return m_unitSigma; }
    int GetRedundancy() const { return m_redundancy; }

    /// The pair through the current datum copy; false when a point does not convert.
    bool GetPairDifference(int index, Difference& difference) const;
    /// The first datum's copy with the current parameters, and its reference system.
    const KxDatum& GetDatum() const { return *m_datum; }
    KxDatum& GetDatum() { return *m_datum; }
    const KxDatum& GetDatum2() const { return m_datum2; }
    const KxDatumSystem& GetSystem() const;

private:
    using Vector = std::array<double, kParamCount>;
    /// Grid coordinates of both points with the height rule: one height serves both, none gives 0.
    void PairGrids(const Pair& pair, double grid1[3], double grid2[3]) const;
    void ApplyParams(const Vector& params);
    /// The normal equations at the current parameters; false when a point does not convert.
    bool BuildNormals(const Vector& params, std::vector<double>& normals, Vector& rhs) const;
    std::vector<int> FreeParams() const;
    void ComputeSigmas(const std::vector<int>& free, const std::vector<double>& inverse);

    std::unique_ptr<KxDatum> m_datum;
    const KxDatum& m_datum2;
    std::vector<Pair> m_pairs;
    std::vector<double> m_weights;
    std::array<bool, kParamCount> m_free{true, true, true, false, false, false, false};
    Vector m_values{};
    Vector m_sigmas{};
    double m_unitSigma = 0.0;
    int m_redundancy = 0;
    bool m_valid = false;
};
