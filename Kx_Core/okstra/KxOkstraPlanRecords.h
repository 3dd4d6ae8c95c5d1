#pragma once
// The plan objects of an OKSTRA file as the drawing exchange sees them: the records that KxOkstraFile fills
// from a file it has read (OK_PLANPOINT to OK_PLANSLOPE, gathered in KxOkstraPlanData), the plan objects that the
// drawing export hands over for a new file (KxOkstraPlanOutput), and the mapping tables of the exchange dialogs.
//
// Coordinates are the file's (UTM: x east, y north, z height); 1e100 marks a number the object does not carry.
// Vertex lists follow drawing/KxPolyVertex.h (x, y, z, bulge of the arc that starts at the vertex).

#include "drawing/KxPolyVertex.h"
#include "objects/KxObjectType.h"

#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

/// A mapping table: key -> (mapping text, fields separated by "|"; enabled). A missing key or one whose flag is
/// false is not exchanged.
using KxOkstraCodeMap = std::map<QString, std::pair<QString, bool>>;

/// The value that marks a number an object does not carry.
inline constexpr double kOkstraMissing = 1e100;

/// A point object.
struct OK_PLANPOINT
{
    QString key;  ///< the object key of the mapping table
    QString name; ///< the point's name
    double x = kOkstraMissing;
    double y = kOkstraMissing;
    double z = kOkstraMissing;
    double size = kOkstraMissing;     ///< symbol size (plan units with the absolute-size flag, else metres)
    double rotation = kOkstraMissing; ///< degrees counter-clockwise from the x axis
    int absoluteSize = 0;             ///< 1: the size is taken as it stands
};

/// A line or area object.
struct OK_PLANLINE
{
    QString key;
    std::vector<tagPOLYVERTEX> vertices;
};

/// A text object.
struct OK_PLANTEXT
{
    QString key;
    QString text;
    double x = kOkstraMissing;
    double y = kOkstraMissing;
    double z = kOkstraMissing;
    double height = kOkstraMissing;   ///< text height (plan units with the absolute-size flag, else metres)
    int absoluteSize = 0;             ///< 1: the height is taken as it stands
    double rotation = kOkstraMissing; ///< degrees counter-clockwise from the x axis
    int horizontalAlignment = 1;      ///< 1 left, 2 centre, 3 right
    int verticalAlignment = 1;        ///< 1 base line, 2 middle, 3 top
    std::uint32_t colour = 0;         ///< RGB; 0 none
    QString font;                     ///< the font of the text style (the font number as text)
    int insertPos = 7;                ///< insertion position; the import leaves it at 7
};

/// A tree object: its attribute values by attribute name.
struct OK_PLANTREE
{
    std::map<QString, QString> attributes;
    double x = kOkstraMissing;
    double y = kOkstraMissing;
    double z = kOkstraMissing;
};

/// A slope object: its upper and lower border line.
struct OK_PLANSLOPE
{
    std::vector<tagPOLYVERTEX> upper;
    std::vector<tagPOLYVERTEX> lower;
};

/// The plan objects of one file, by kind.
struct KxOkstraPlanData
{
    std::vector<OK_PLANPOINT> points;
    std::vector<OK_PLANLINE> lines;
    std::vector<OK_PLANLINE> areas;
    std::vector<OK_PLANTEXT> texts;
    std::vector<OK_PLANTREE> trees;
    std::vector<OK_PLANSLOPE> slopes;
};

/// The plan objects and the header of a file to write, in the order they were handed over. Sizes and heights
/// in plan units divided by the x scale and by 100, rotations in radians.
struct KxOkstraPlanOutput
{
    struct Point
    {
        QString name;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        QString mapping;
        double size = 0.0;
        double rotation = 0.0; ///< radians
    };
    struct Line
    {
        std::vector<tagPOLYVERTEX> vertices;
        QString mapping;
    };
    struct Text
    {
        QString text;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        QString mapping;
        double height = 0.0;
        double rotation = 0.0; ///< radians
        int fontCode = 0;
        int horizontalAlignment = 1;
        int verticalAlignment = 1;
    };
    struct Tree
    {
        QString name;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        tag_OBJINFO info; ///< the tree's object type (not owned) and attribute values
    };
    struct Slope
    {
        std::vector<tagPOLYVERTEX> upper;
        std::vector<tagPOLYVERTEX> lower;
    };

    QString schemaVersion; ///< such as "1.014"
    int schemaMajor = 0;
    int schemaMinor = 0;
    int fblMajor = 0; ///< feature meaning list: main version
    int fblMinor = 0; ///< and sub-version
    QString fblState; ///< its catalogue (federal state; "Alle" all)
    QString description;
    QString author;
    QString organisation;
    QString authorisation;
    std::vector<Point> points;
    std::vector<Line> lines;
    std::vector<Line> areas;
    std::vector<Text> texts;
    std::vector<Tree> trees;
    std::vector<Slope> slopes;
};
