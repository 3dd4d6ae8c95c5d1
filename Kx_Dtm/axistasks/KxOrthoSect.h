#pragma once
// KxOrthoSect: the perpendicular distances from one alignment to a second one. At each chosen station of the first
// alignment the perpendicular from offset `left` to offset `right` is intersected with the second alignment; every
// crossing on the second alignment's elements gives a row: the point on the first alignment at parallel 1 (no
// height), the point on the second alignment at its crossing station moved by parallel 2 with the second
// alignment's gradient elevation there, and their distance. A perpendicular that meets the second alignment twice
// gives two rows with the same first station.
//
// The rows are the pairs of KxAxisIntersections::IntersectOrtho, which also writes the list ("Axis.IntersectOrtho").
// Crossings with the lengthened ends of the second alignment (beyond its elements) give no row.
//
// Storing adds the second points to the project in one undo group, named from the mask (empty text, the first
// station, the row number from 1; at most 16 characters), validity 7 with a height, else 3, with the object info
// chosen. Finding no row asks "Es wurde kein Schnittpunkt gefunden" (module tag "AxisDlg").
//
// Units: metres, offsets positive to the right of the first alignment's direction of stationing. UI thread only.

#include "axis/KxAxisIntersections.h"
#include "objects/KxObjectType.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxAxis;
class KxDoubleArray;
class KxFeedback;
class KxProject;
class KxReports;

/// The distances of one run (m).
struct KxOrthoSectOptions
{
    double parallel1 = 0.0;
    double parallel2 = 0.0;
    double left = -20.0;
    double right = 20.0;
};

/// One crossing: the station on the first alignment and on the second, the two points and their distance.
struct KxOrthoSectRow
{
    double station = 0.0;
    double otherStation = 0.0;
    KxAxisCrossPoint first;
    KxAxisCrossPoint second;
    double length = 0.0;
};

class KxOrthoSect
{
public:
    /// The string of the message that no crossing was found.
    static constexpr unsigned kNoIntersection = 16735;
    /// The largest parallel distance the live preview computes with (m).
    static constexpr double kMaxParallel = 300.0;
    /// The longest name of a stored point.
    static constexpr int kMaxName = 16;

    explicit KxOrthoSect(KxFeedback& feedback);

    /// True when both parallels are within ±kMaxParallel.
    static bool PreviewAllowed(const KxOrthoSectOptions& options);

    /// The rows of the perpendiculars at the stations (in their order) from the first alignment to the second;
    /// with `reports` (null: no list) also the list. The number of rows.
    std::int64_t Compute(const KxAxis& first, const KxAxis& second, const KxDoubleArray& stations,
                         const KxOrthoSectOptions& options, KxReports* reports);
    const std::vector<KxOrthoSectRow>& Rows() const { return m_rows; }
    void Clear() { m_rows.clear(); }

    /// The name of the stored point of row `number` (from 1) at the station.
    static QString PointName(const QString& mask, double station, long long number);
    /// Adds the second points of the rows to the project in one undo group (edit lock released meanwhile); the
    /// number added.
    std::size_t Store(KxProject& project, const QString& mask, const tag_OBJINFO& info);
    /// Asks that no crossing was found.
    void TellNoIntersection();

private:
    KxFeedback& m_feedback;
    std::vector<KxOrthoSectRow> m_rows;
};
