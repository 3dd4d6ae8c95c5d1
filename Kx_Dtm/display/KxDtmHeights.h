#pragma once
// KxDtmHeights: heights for points from a terrain model - points with only a position get the model's plane height
// at it, and measured heights are compared with the model (the difference, the triangle and its slope class).
// Heights in metres. UI thread only.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class KxDtmBase;
class KxPointArray;
struct KxDtmSlopeClass;

/// One row of the plane-height list: the point, its new height (unset 1e100 when none was taken) and the remark
/// ("Ausserhalb" outside the model, "Unsichtbar" in its hidden part, else empty).
struct KxDtmHeightRow
{
    std::int64_t index = -1;
    double x = 0.0;
    double y = 0.0;
    double z = 1e100;
    QString remark;
};

/// The comparison of one point's height with the model.
struct KxDtmHeightDifference
{
    /// False when the model gives no height there (outside, degenerate, or hidden with the visible-only option).
    bool counts = false;
    double modelHeight = 0.0;
    /// The point's height minus the model's.
    double difference = 0.0;
    /// The position's element: three point numbers (from 1) of a whole triangle, fewer on a side or point.
    std::int64_t element[3] = {0, 0, 0};
    /// In a whole triangle: its gradient (rise over run) and the first slope class whose bound exceeds it
    /// (-1 when none does, or off a whole triangle).
    double gradient = 0.0;
    int slopeClass = -1;
};

class KxDtmHeights
{
public:
    /// Which points CompletePlanePoints considers.
    enum Scope : int
    {
        kActivePoint = 0,
        kSelected = 1,
        kSelectedWithoutHeight = 2,
        kAllWithoutHeight = 3
    };

    /// Gives each considered point of the store (chosen: the active or selected ones for the scopes that ask) the
    /// plane height of the model at its position and the height bit, in index order; a point in the hidden part
    /// gets it only when visibleOnly is off. rows (may be null) receives one row per considered point. The
    /// number of points that got a height. With setHeight the height goes through it (false: the point kept its
    /// height) instead of into the store.
    static std::int64_t CompletePlanePoints(KxDtmBase& model, KxPointArray& points, int scope,
                                            const std::function<bool(std::int64_t)>& chosen, bool visibleOnly,
                                            std::vector<KxDtmHeightRow>* rows,
                                            const std::function<bool(std::int64_t, double)>& setHeight = {});
    /// The point's height against the model at (x, y) with the slope classes (ascending upper bounds).
    static KxDtmHeightDifference HeightDiffToDtm(KxDtmBase& model, double x, double y, double z, bool visibleOnly,
                                                 const std::vector<KxDtmSlopeClass>& classes);
};
