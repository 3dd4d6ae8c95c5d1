#pragma once
// The terrain models of an OKSTRA file as the terrain-model exchange sees them: one model's header (OK_DTM), its
// triangles (OK_DTMTRIANGLE) and breaklines (OK_DTMBREAKLINE); what a file read holds (KxOkstraDtmFileData) and
// what a file to write is handed (KxOkstraDtmOutput).
//
// Coordinates are the file's: x east, y north, z height, in metres.

#include <QString>
#include <cstdint>
#include <vector>

/// One terrain model of a file.
struct OK_DTM
{
    QString name;
    QString description;
    QString typeKey;   ///< the model type as a number in text ("1": triangulated)
    QString typeText;  ///< the model type as shown
    QString reference; ///< the object reference of the model in the file (its position among the file's models)
};

/// One triangle of a terrain model.
struct OK_DTMTRIANGLE
{
    std::int64_t number = 0; ///< -1 for a triangle of a data set that gives it none
    QString meaning;         ///< "Dreiecksbedeutung"; empty for none
    double x[3] = {};
    double y[3] = {};
    double z[3] = {};
    QString pointName[3];  ///< empty when the corner has no name
    QString objectType[3]; ///< object type code of the corner; empty for none
    /// Kind of the side opposite corner 1, 2, 3 (sides 2-3, 1-3, 1-2): "2" breakline, "1" any other.
    QString sideKind[3];
    std::int64_t pointIndex[3] = {-1, -1, -1}; ///< -1 when writing
};

/// One point of a breakline.
struct KxOkstraDtmPoint
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

/// One breakline of a terrain model.
struct OK_DTMBREAKLINE
{
    QString name; ///< empty when writing
    std::vector<KxOkstraDtmPoint> points;
};

/// A terrain model as a file holds it.
struct KxOkstraDtmModel
{
    OK_DTM header;
    std::vector<OK_DTMTRIANGLE> triangles;
    std::vector<OK_DTMBREAKLINE> breaklines;
};

/// The header and the terrain models of a file read.
struct KxOkstraDtmFileData
{
    QString schemaVersion; ///< such as "2.017"
    QString description;
    QString author;
    QString organisation;
    QString authorisation;
    std::vector<KxOkstraDtmModel> models;
};

/// A terrain model to write with the file's header.
struct KxOkstraDtmOutput
{
    QString schemaVersion;
    int schemaMajor = 0;
    int schemaMinor = 0;
    QString description;
    QString author;
    QString organisation;
    QString authorisation;
    bool showProgress = true; ///< whether the class library shows its own progress while writing
    OK_DTM model;             ///< name, description and type key
    std::vector<OK_DTMTRIANGLE> triangles;
    std::vector<OK_DTMBREAKLINE> breaklines;
};
