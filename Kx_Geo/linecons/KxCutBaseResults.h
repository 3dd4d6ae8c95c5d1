#pragma once
// KxCutBaseResults: what the intersection tasks share besides their dialog: the names of new results counted on
// from the last stored name (CUTNAME, "SP 0" by default gives SP 1, SP 2, ...), the height cell of a result row, the
// storing of the chosen results as project points in one undo group, and the segment data of a result on a line
// for the reports (the points A and E of the segment the result lies on, the distance A-E and the distance from A
// to the foot, reduced into the observation horizon when asked, and the segment's bearing).
//
// No UI; the project's thread.

#include "linecons/KxLineDefLine.h"
#include "objects/KxObjectType.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class KxFeedback;
class KxLineDefReduction;
class KxProject;

class KxCutBaseResults
{
public:
    /// The default of the name counter.
    static QString DefaultCutName() { return QStringLiteral("SP 0"); }
    /// The n names after `last` (each the previous counted on: its last digit or letter raised with carry).
    static QStringList NamesAfter(const QString& last, int n);

    /// A height cell read: the value (1e100 for an empty text, else the number at its start), its kind (0 for a
    /// text without a kind mark, else 1 when the second-to-last character is '1', 2 for '2', else 3; a kind mark is
    /// a "(" in a text of more than 4 characters), the text before the first "(" (empty without one) and the
    /// character after it (empty without one). The outputs may be null.
    static double ParseHeightCell(const QString& text, int* kind, QString* before, QString* after);
    /// The height text a report shows: the text before the first "(", or the whole trimmed text without one.
    static QString ReportHeight(const QString& text);

    /// One result to store.
    struct Point
    {
        QString name;
        double x = 0.0;
        double y = 0.0;
        std::optional<double> height; ///< none: position only
        tag_OBJINFO info;
    };
    /// What a store did.
    struct Stored
    {
        int count = 0;    ///< the points stored before the first one the project refused
        QString lastName; ///< the name of the last one stored
    };
    /// Stores the points in their order as new project points in one undo group (an existing point of the name is
    /// settled by the project's rules, which keep a point within the tolerances as it is); a point without height
    /// gets `missingHeight` and only the position bits. The questions go to the feedback. Stops at the first point
    /// refused; the points before it stay.
    static Stored Store(KxProject& project, const std::vector<Point>& points, double missingHeight,
                        KxFeedback& feedback);

    /// The segment data of a result at (x, y) on a source line.
    struct Segment
    {
        std::int64_t a = -1;    ///< point of the segment's start vertex (-1: a computed vertex)
        std::int64_t e = -1;    ///< point of its end vertex; -1 for a straight through A with a bearing
        QString nameA, nameE;   ///< stored names (16 characters; E blank without an E point)
        KxPoint pointA, pointE; ///< positions of the vertices
        std::uint32_t validityA = 0, validityE = 0;
        bool hasE = false;
        double lengthCoor = 0.0; ///< A-E from coordinates
        double alongCoor = 0.0;  ///< A to the foot from coordinates
        double length = 0.0;     ///< A-E in the observation horizon with the reduction, else from coordinates
        double along = 0.0;      ///< A to the foot likewise
        double bearing = 0.0;    ///< A -> E in 0..400 gon; the line's own bearing without an E point
    };
    /// None when the position cannot be referred to the line.
    static std::optional<Segment> SegmentData(const KxProject& project, const KxLineDefLine& line, double x, double y,
                                              bool reduce, KxLineDefReduction& reduction);
};
