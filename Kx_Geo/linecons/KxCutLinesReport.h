#pragma once
// KxCutLinesReport: the list "Geo.IntersectLines" of the intersection of two lines: the height source and the
// reduction of the run, then per intersection point the points A and E of the segment it lies on for each line
// (coordinates, the length A-E reduced and from coordinates, the bearing, the typed parallel distance and its plane
// value), the angle between the lines, the distances from A and to E along each line, and the point with its
// object type and height. A point whose position cannot be referred to both lines is left out.
//
// No UI; the project's thread.

#include "objects/KxObjectType.h"

#include <QString>
#include <vector>

class KxLineDefLine;
class KxLineDefReduction;
class KxProject;
class KxReports;

class KxCutLinesReport
{
public:
    /// The run.
    struct Input
    {
        const KxLineDefLine* lines[2] = {nullptr, nullptr}; ///< the source lines, before their parallel shift
        double typed[2] = {0.0, 0.0};                       ///< the parallel distances as typed
        bool reduce = false;
        KxLineDefReduction* reduction = nullptr;
        QString heightInfo; ///< the height source's text, empty without interpolation
    };
    /// One intersection point.
    struct Row
    {
        QString name;
        double x = 0.0;
        double y = 0.0;
        QString heightCell; ///< the text of its height cell
        tag_OBJINFO info;
    };

    /// Writes the list into temporary list 1 (the earlier temporary lists discarded); 0 when the template is missing
    /// or a line is not given.
    static int Write(KxReports& reports, const KxProject& project, const Input& input, const std::vector<Row>& rows);
};
