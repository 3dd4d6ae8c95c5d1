#pragma once
// KxLinePoints: the detail points of a measurement line as the task lists them (name, abscissa, ordinate, height
// text, object type code, attribute values), their accumulated line coordinates (with RELATIVE each row's abscissa
// and ordinate are differences to the row before, summed from the line's origin), their plan positions and heights,
// the list report and the storing as new project points in one undo group.
//
// No UI; the project's thread.

#include "linecons/KxRefLine.h"
#include "objects/KxObjectType.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class KxFeedback;
class KxProject;
class KxReports;

class KxLinePoints
{
public:
    /// One list row, as texts.
    struct Row
    {
        QString name;
        QString abscissa;
        QString ordinate;
        QString height; ///< the height text (KxRefLineElev)
        QString code;
        QStringList attributes;

        bool IsPoint() const { return !name.trimmed().isEmpty(); }
    };
    /// A row as a point.
    struct Point
    {
        QString name;
        double abscissa = 0.0; ///< accumulated
        double ordinate = 0.0;
        KxPoint plan;
        bool hasHeight = false;
        double height = 0.0;
        int row = 0;
    };
    /// The outcome of storing.
    struct Stored
    {
        std::size_t added = 0;
        bool complete = false;
    };

    /// The accumulated line coordinates of row `index`: its own values, or with `relative` the sums over the named
    /// rows from the first up to it.
    static void Accumulated(const std::vector<Row>& rows, std::size_t index, bool relative, double* abscissa,
                            double* ordinate);
    /// The named rows as points on the line, in list order (names cut to 16 characters).
    static std::vector<Point> Points(const std::vector<Row>& rows, const KxRefLine& line, bool relative);
    /// The number of named rows.
    static int NamedCount(const std::vector<Row>& rows);

    /// Adds the named rows as new points in one undo group: validity 7 with a height text, 3 without; the object type
    /// from the row's code and attributes (`info` of each row, same order as `rows`; missing: none). Stops at the
    /// first point the project refuses; the points before it stay within the group.
    static Stored Store(KxProject& project, const std::vector<Row>& rows, const std::vector<tag_OBJINFO>& infos,
                        const KxRefLine& line, bool relative, KxFeedback& feedback);

    /// The list report "Geo.RefLinePoints1" to "4" into temporary list 1 (earlier temporary lists discarded): the
    /// line's values, then a table of point 1, point 2 and the rows. `values` are the line's tie points and
    /// coordinates; `reduced` writes the reference system first and takes template 3. 1 when written.
    static int Report(KxReports& reports, const KxProject& project, const KxRefLine::Values& values,
                      const KxRefLine& line, const std::vector<Row>& rows, const std::vector<tag_OBJINFO>& infos,
                      bool relative);
};
