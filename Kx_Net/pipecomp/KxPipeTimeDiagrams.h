#pragma once
// KxPipeTimeDiagrams: the time-distance diagrams of the pipe comparison, each on a new sheet of the sheet target:
// how a coordinate component of points changed over time - time to the right on a calendar axis or a logarithmic
// axis of the days elapsed since the first epoch, the change upwards at the distance scale - for all selected points
// together (a curve per point on the point's layer, with a legend of the points) or for one point (its epochs dated
// along its curve). The time bands are the epoch comparison's (KxEpochTimeDiagrams).
//
// Sheet lengths in cm, y up from the lower edge. UI thread only.

#include <QString>
#include <cstdint>
#include <vector>

class KxDrawBase;
class KxFeedback;
class KxNetSheetTarget;
class KxPipeComparison;

class KxPipeTimeDiagrams
{
public:
    /// The time-distance order: point rows, diagram types (0-4 one per point, 5-9 all selected: easting, northing,
    /// elevation, 2D and 3D distance), the logarithmic time axis, the distance scale denominator, the analysis title
    /// and whether it heads the sheet names.
    struct Order
    {
        std::vector<std::int64_t> points;
        std::vector<int> types;
        bool logarithmic = false;
        double distanceScale = 1;
        QString title;
        bool titleInNames = false;
    };

    /// Over the comparison's epochs and tables, drawing onto the target; both must outlive this.
    KxPipeTimeDiagrams(KxPipeComparison& data, KxNetSheetTarget& sheets, Order order);

    /// Every diagram of the order with progress from start over span; false when the user stops.
    bool DrawTimeDistanceDiagrams(double start, double span, KxFeedback& feedback);
    /// The diagram of all points of the order for the component code (1, 2, 4, 3 plan distance, 7 spatial).
    bool DrawTimeDistanceAll(int code);
    /// The diagram of one point row for the component code.
    bool DrawTimeDistancePoint(std::int64_t row, int code);
    /// The smallest and largest converted change of the row over its epochs (both from 0); largest - smallest.
    double GetChangeRange(std::int64_t row, int code, double* smallest, double* largest) const;
    /// The component code of a diagram type.
    static int CodeOfType(int type);

private:
    struct Axis;
    /// The row's changes in each epoch that holds it: (elapsed days since t0, converted change).
    std::vector<std::pair<double, double>> Changes(std::int64_t row, int code, double t0) const;
    Axis MakeAxis() const;
    double TimeToPaper(const Axis& axis, double elapsed) const;
    void DrawTitle(KxDrawBase& sheet, double top, const QString& first) const;
    void DrawValueAxis(KxDrawBase& sheet, double bottom, double top, double x, double zeroY, double a, double b,
                       int code) const;
    void DrawTimeBand(KxDrawBase& sheet, const Axis& axis, double bottom, double zeroY);
    QString ZeroValue(std::int64_t row, int code) const;

    KxPipeComparison& m_data;
    KxNetSheetTarget& m_sheets;
    Order m_order;
    double m_factor = 0; ///< cm per decade of the last logarithmic band
};
