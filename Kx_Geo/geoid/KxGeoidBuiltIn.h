#pragma once
// KxGeoidBuiltIn: the built-in global geoid, a spherical-harmonic series of the WGS 84 Earth Gravitational Model up
// to degree and order 18 (fully normalised coefficients, even zonals reduced by the normal field of the WGS 84
// ellipsoid, so that the series gives the disturbing potential). Bruns' formula with Somigliana's normal gravity
// turns it into the undulation N (m) at a geographic position of WGS 84 (degrees; the geographic latitude enters the
// Legendre functions without conversion to a geocentric one). Resolution about 1000 km: a smooth global model that
// needs no data file.
//
//     KxGeoidBuiltIn model;
//     double n = 0.0;
//     model.GetUndulation(7.0, 51.0, &n);            // N (m) at 7° E, 51° N
//     double same = KxGeoidBuiltIn::GetModelUndulation(7.0, 51.0);

#include "geoid/KxGeoidSource.h"

class KxGeoidBuiltIn : public KxGeoidSource
{
public:
    /// Highest degree and order of the series.
    static constexpr int kDegree = 18;
    /// Whether the coefficient table holds the whole published model of degrees 2 to 18. Until it does, the model's
    /// undulations are off by metres and the built-in kind is not offered for computing (KxGeoidSourceMaker).
    static constexpr bool kCoefficientsComplete = false;
    /// Coefficients C̄nm and S̄nm, indexed [n][m], n and m 0..18; entries with m > n, of degree 0 and 1, C̄21, S̄21
    /// and S̄n0 are 0.
    struct Coefficients
    {
        double c[kDegree + 1][kDegree + 1];
        double s[kDegree + 1][kDegree + 1];
    };

    /// N (m) at longitude and latitude (degrees, WGS 84); always answers a value.
    bool GetUndulation(double longitude, double latitude, double* undulation) override;

    /// N (m) at longitude and latitude (degrees, WGS 84): fills the tables and evaluates them.
    static double GetModelUndulation(double longitude, double latitude);
    /// The model's coefficient tables.
    static void LoadModelCoefficients(Coefficients& tables);
    /// N (m) of the series with the tables at longitude and latitude (degrees). Longitudes λ and λ + 360° agree.
    static double EvaluateModel(const Coefficients& tables, double longitude, double latitude);
    /// Fully normalised associated Legendre function P̄nm(t) by its explicit sum (|t| neither 0 nor 1).
    static double GetLegendre(int n, int m, double t);
    /// P̄nm(t), 2 ≤ n ≤ 18, 0 ≤ m ≤ n, at a pole (|t| = 1) or on the equator (t = 0), into table[n][m].
    static void GetLegendreSpecial(double t, double table[kDegree + 1][kDegree + 1]);
    /// x^k by repeated multiplication: 1 for k = 0, the reciprocal for negative k.
    static double IntPower(double x, int k);
    /// k! as a double; 1 for k < 2.
    static double Factorial(int k);
};
