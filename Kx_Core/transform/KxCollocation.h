#pragma once
// KxCollocation: interpolation of the residuals that the control points of a transformation keep.
// Holds the control points with up to three value columns each (residuals in x and y in every use)
// and interpolates a value for any position by one of the methods:
//   0 inverse-distance mean of the nearest control point of each quadrant around the position,
//   1, 2, 3 inverse-distance mean over all control points with the weight 1/d, 1/d², 1/d^1.5,
//   4 column mean plus covariance-weighted coefficients (least-squares prediction),
//   5 linear interpolation in a triangulation of the control points; outside it the value of the
//     nearest hull edge or hull point.
// Calling order: construct, SetCtrlPoint/SetCtrlValue for the points in use, PrepareInterpolation,
// then GetValue for any number of positions. Every change of a point or value needs a new preparation.
// Method 4 keeps its coefficients apart from the residuals: GetCtrlValue always returns what was set,
// so a stored collocation holds residuals whether it was prepared or not.

#include "geometry/KxPoint.h"
#include "utilities/KxZeroedArray.h"

#include <cstdint>
#include <memory>

class KxDtmSimple;
class KxFeedback;
class KxPointArray;

class KxCollocation
{
public:
    KxCollocation(std::int64_t controlCount, std::int64_t valueColumns, int method);
    KxCollocation(const KxCollocation&) = delete;
    KxCollocation& operator=(const KxCollocation&) = delete;
    virtual ~KxCollocation();

    /// Stores the position of control point `index`; 0 when the index is outside the control count.
    int SetCtrlPoint(const KxPoint& point, std::int64_t index);
    /// Stores a value of control point `index`; ignored (0) outside the control and column counts or
    /// before the first SetCtrlPoint.
    int SetCtrlValue(double value, std::int64_t index, std::int64_t column);
    KxPoint GetCtrlPoint(std::int64_t index) const;
    double GetCtrlValue(std::int64_t index, std::int64_t column) const;
    std::int64_t GetCtrlCount() const { return m_count; }
    std::int64_t GetValueColumns() const { return m_columns; }
    int GetMethod() const { return m_method; }
    int IsValid() const { return m_valid; }

    /// Prepares the method for the first `count` control points (−1: all); 1 when it can interpolate. The
    /// triangulation of method 5 reports through `feedback`.
    int PrepareInterpolation(std::int64_t count, KxFeedback& feedback);
    /// The interpolated value of the column at the point; 0 for an unknown method or an empty set.
    double GetValue(const KxPoint& point, std::int64_t column) const;
    /// The number of quadrants around (x, y) holding a control point; out[q] 1 for each of them.
    int ExamineQuadrants(double x, double y, int out[4]) const;

private:
    /// Sized by the announced control count, which a file may give far beyond the rows it holds.
    using Column = KxZeroedArray<double>;

    std::int64_t idx(std::int64_t index, std::int64_t column) const { return index + column * m_count; }
    void InitVectors();
    int CalcCoeff();
    int PrepareTriangulation(KxFeedback& feedback);
    static double GetCovariance(double x1, double y1, double x2, double y2);
    double GetValueLinear(double x, double y, std::int64_t column) const;
    double GetValueWeight(double x, double y, std::int64_t column) const;
    double GetValueSquare(double x, double y, std::int64_t column) const;
    double GetValueFromDtm(double x, double y, std::int64_t column) const;
    /// The value of a model point (point number from 1) through the control index in its user slot 0.
    double ModelValue(std::int64_t pointNumber, std::int64_t column) const;
    /// Linear interpolation in the triangle of three point numbers; the nearest vertex for a slim one.
    double TriangleValue(std::int64_t a, std::int64_t b, std::int64_t c, double x, double y,
                         std::int64_t column) const;
    /// The value for a position outside the model from the nearest hull edge facing it.
    double HullValue(double x, double y, std::int64_t column) const;
    static int Quadrant(double dx, double dy);

    int m_method;
    Column m_x;
    Column m_y;
    std::int64_t m_count;
    Column m_values;       // residuals, column by column
    Column m_coefficients; // method 4, column by column
    std::int64_t m_columns;
    int m_valid = 0;
    double m_means[3] = {0, 0, 0};
    std::unique_ptr<KxPointArray> m_store; // method 5: the control points, user slot 0 their index
    std::unique_ptr<KxDtmSimple> m_dtm;
};
