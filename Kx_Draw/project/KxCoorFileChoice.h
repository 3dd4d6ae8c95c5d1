#pragma once
// KxCoorFileChoice: what a project's load or save command of points, lines or vertex connections hands to the
// file dialog of its kind and reads back: the proposed file name and type, then the chosen path and type and the
// dialog's options.

#include <QString>

class KxCoorLine;

struct KxCoorFileChoice
{
    unsigned kind = 0;                ///< the file-type kind: 0 points, 6 lines, 7 vertex connections
    QString path;                     ///< in: the proposed file name; out: the chosen path
    unsigned type = 0;                ///< in: the proposed type; out: the chosen one
    KxCoorLine* activeLine = nullptr; ///< in (loading points): the project's active polyline, or null
    int list = 0;                     ///< loading points: write a list
    int insideLine = 0;               ///< loading points: only the points inside the active polyline
    int inHeightRange = 0;            ///< loading points: only the points within its height range
    int onlySelected = 0;       ///< saving: only the selected points (points) or lines (lines, vertex connections)
    int onlySelectedPoints = 0; ///< saving lines: only the selected points
    int appendMode = -1;        ///< saving points: -1 anew, 0 appended, 1 to 3 the special kinds
    int openMode = 4;           ///< saving lines and vertex connections: 4 anew, 5 appended
};
