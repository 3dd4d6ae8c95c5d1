#pragma once
// KxLineOffset: drops the project's points perpendicularly onto a line and lists, for every point within a corridor
// left and right of it, its abscissa (station) and ordinate (lateral distance), its foot and, with heights, the
// line height and the height difference. The line is a measurement line (KxRefLine) or an alignment made from a
// project polyline (KxLineAxis, whose model lists the points itself). The indexes of the dropped points, in list
// order, are kept for the foot points (KxAddNadir).
//
// On a measurement line the plan line runs from F1 to F2; a point's lateral distance d and station t on it (the
// line prolonged beyond its ends) give the abscissa abscissa 1 + t / scale and the ordinate d / scale. The list
// "Geo.OffsetPoints1a" to "...1d" shows both tie points first, then the dropped points by name or by station.
// Results go into point attributes (value kinds 1 line name, 2 station, 3 ordinate, 4 height difference, 5 line
// height) in one undo group when asked.
//
// Metres, gon; offsets positive to the right. No UI; the project's thread.

#include "geometry/KxPoint.h"
#include "linecons/KxRefLine.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxDatum;
class KxFeedback;
class KxLineAxis;
class KxProject;
class KxReports;
struct tag_ATTRIB;

class KxLineOffset
{
public:
    /// The module tag of the messages.
    static constexpr const char* kModule = "RefLine";
    /// "Momentan sind keine Punkte ausgewählt. ..." (selected points required, none selected).
    static constexpr unsigned kNoSelectionText = 23122;
    /// "Bitte geben Sie für die Abstände (links/rechts) sinnvolle Werte ein."
    static constexpr unsigned kLimitsText = 23123;
    /// The items of the sort order: "Punktname|Station".
    static constexpr unsigned kSortText = 23120;
    /// The attribute value kinds ("1|Linienname|2|Station|3|Seitl. Abstand|4|Höhendifferenz|5|Linienhöhe").
    static constexpr unsigned kAttributesText = 23121;

    /// What is dropped and how it is listed.
    struct Settings
    {
        double left = -60.0; ///< corridor limits (m), negative to the left
        double right = 60.0;
        int selectedOnly = 0;
        int sort = 0; ///< 0 by name, 1 by station
        int writeAttributes = 0;
        std::vector<tag_ATTRIB>* attributes = nullptr; ///< the assignment (value kind, attribute slot)
    };

    /// One row of the measurement-line list.
    struct Row
    {
        std::int64_t index = -1;
        bool tie = false; ///< one of the two tie points
        double abscissa = 0.0;
        double ordinate = 0.0;
        KxPoint foot; ///< the plan point at (abscissa, 0)
        double lineHeight = KxRefLine::kNotSet;
        double difference = KxRefLine::kNotSet; ///< line height minus the point's height
    };

    /// Messages go to the feedback.
    KxLineOffset(KxProject& project, KxFeedback& feedback);

    /// The rows of the measurement line: tie point 1 and tie point 2 with their line coordinates, then every point
    /// with a position (all or the selected ones) whose lateral distance lies within the corridor, by name or by
    /// station. Fills Dropped().
    std::vector<Row> DropOnRefLine(const KxRefLine& line, const KxRefLine::Values& values, const Settings& settings);
    /// The measurement-line computation with its list and the attribute writes; 1 when the list was written. With
    /// selected points required and none selected the user is told (kNoSelectionText) and nothing is done.
    int ComputeRefLine(const KxRefLine& line, const KxRefLine::Values& values, const Settings& settings,
                       KxReports& reports);
    /// The polyline computation: the alignment lists the points within the corridor (stations widened by half the
    /// diagonal of the project's extent at the ends of an open alignment), named after the line; reduced with the
    /// datum when set. 1 when points were dropped. Refuses (kLimitsText) when left is not smaller than right.
    int ComputeAxis(const KxLineAxis& axis, const QString& lineName, const Settings& settings, KxDatum* datum,
                    KxReports& reports);
    /// The station range of the polyline computation: the alignment's, widened at both ends of an open one by
    /// `widening`; 0 without stations.
    static int StationRange(const KxLineAxis& axis, double widening, double* from, double* to);
    /// Half the diagonal of the extent of the project's points with a position (0 without such points).
    static double HalfDiagonal(const KxProject& project);

    /// The indexes of the dropped points of the last computation, in list order.
    const std::vector<std::int64_t>& Dropped() const { return m_dropped; }

private:
    bool HasSelection() const;
    void WriteHeader(const KxRefLine& line, const KxRefLine::Values& values, const Settings& settings,
                     KxReports& reports) const;
    void WriteRow(const Row& row, KxReports& reports) const;
    void WriteAttributes(const std::vector<Row>& rows, const KxRefLine::Values& values, const Settings& settings);
    QString LineName(const KxRefLine::Values& values) const;

    KxProject& m_project;
    KxFeedback& m_feedback;
    std::vector<std::int64_t> m_dropped;
};
