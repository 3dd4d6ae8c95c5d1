#pragma once
// KxMoveCoords: the arithmetic of the shift-and-scale task. Each coordinate is multiplied by its factor and the
// constant is added, separately for east, north and height (x' = f·x + c); the parameters are valid when every
// factor is at least 1e-6 in magnitude. A constant can be solved so that a point reaches a target, a field is marked
// when its value differs from the identity (factor 1, constant 0) by more than the tolerance, and the shift is drawn
// as an arrow whose head grows with its length.

#include <QPoint>
#include <QPolygon>

class KxTransformation;

class KxMoveCoords
{
public:
    static constexpr double kMinimumFactor = 1e-6;
    /// Arrows shorter than this (pixels) have no head.
    static constexpr int kMinimumHeadLength = 16;

    /// The parameter vector (the eight of the plane-and-height order) of the factors and constants (east, north,
    /// height); false, and nothing written, when a factor is too small.
    static bool Params(const double factors[3], const double constants[3], double params[8]);
    /// The working transformation takes the parameters as scale and shift (type 9); false when they are invalid.
    static bool SetTransformation(const double factors[3], const double constants[3], KxTransformation& trans);
    /// The constant that takes `old` to `target` with the factor.
    static double SolveConstant(double target, double factor, double old) { return target - factor * old; }
    /// Whether a factor (a constant) field shows a value that differs from 1 (from 0) by more than the tolerance.
    static bool IsMarkedFactor(double value, double tolerance);
    static bool IsMarkedConstant(double value, double tolerance);
    /// The head of the arrow from `from` to `to` (device pixels): empty below 16 pixels, else the triangle with its
    /// tip at `to`, its base 5·n pixels back along the line and a half-width of n = length / 20 within 2 to 6.
    static QPolygon ArrowHead(const QPoint& from, const QPoint& to);
    /// n of the head for an arrow of the rounded length.
    static int HeadSize(int length);
};
