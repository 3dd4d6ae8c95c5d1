#pragma once
// The alignments of an OKSTRA file as the alignment exchange sees them: one alignment with its gradients
// (OK_AXIS, OK_AXIS_GRADIENT), its horizontal elements (OK_AXIS_HZELEMENT) and the break points of one gradient
// (OK_AXIS_VTELEMENT); what a file read holds (KxOkstraAxisFileData) and what a file to write is handed
// (KxOkstraAxisOutput).
//
// Lengths in metres; the direction of a horizontal element in radians counter-clockwise from the easting axis;
// curvatures in 1/m, positive for a turn to the right (the class library keeps radii: radius = 1/curvature, 0 for a
// straight).

#include <QString>
#include <cstdint>
#include <vector>

/// One horizontal element.
struct OK_AXIS_HZELEMENT
{
    std::int32_t type = 0; ///< 1 straight line, 2 circular arc, 12 transition of linear curvature, 0 any other
    double startX = 0.0;
    double startY = 0.0;
    double endX = 0.0;
    double endY = 0.0;
    double startCurvature = 0.0;
    double endCurvature = 0.0;
    double station = 0.0;
    double length = 0.0;
    double direction = 0.0;
};

/// One break point of a gradient.
struct OK_AXIS_VTELEMENT
{
    double station = 0.0;
    double elevation = 0.0;
    double radius = 0.0; ///< of the rounding at the break point; 0 none
};

/// One gradient of an alignment.
struct OK_AXIS_GRADIENT
{
    QString name;
    QString description;
    QString kindKey;
    QString kindText;
    QString object; ///< the feature object's reference in the file
    bool chosen = false;
};

/// One alignment of a file.
struct OK_AXIS
{
    QString name;
    QString description;
    QString kindKey;
    QString kindText;
    QString object; ///< the feature object's reference in the file
    bool chosen = false;
    std::vector<OK_AXIS_GRADIENT> gradients;
};

/// An alignment as a file holds it: its record, its elements, the break points of each of its gradients.
struct KxOkstraAxisModel
{
    OK_AXIS header;
    std::vector<OK_AXIS_HZELEMENT> horizontal;
    std::vector<std::vector<OK_AXIS_VTELEMENT>> gradients;
};

/// The header and the alignments of a file read.
struct KxOkstraAxisFileData
{
    QString schemaVersion;
    QString description;
    QString author;
    QString organisation;
    QString authorisation;
    std::vector<KxOkstraAxisModel> axes;
};

/// The alignments to write with the file's header.
struct KxOkstraAxisOutput
{
    QString schemaVersion;
    QString description;
    QString author;
    QString organisation;
    QString authorisation;
    std::vector<KxOkstraAxisModel> axes;
};
