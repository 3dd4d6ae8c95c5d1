#pragma once
// KxPlanTypeTables: the two object-type tables of a site plan, one row per object type of the project (row index
// = index of the project's presentation table).
//
// The point-type table holds the symbol and label sizes with which the points kind draws each object type; the
// point options and the symbol-size options edit it. Symbol kinds: -2 by the object type's symbol ("Punktart"),
// -1 by the project's symbol size of the type ("Ansichtsebene"), 0 a fixed size, n > 0 from the point's attribute
// named by attribute name n (counted from 1). A size below 0.001 in magnitude means nothing drawn; a negative size
// is one switched off in the point options (switching it on again restores the magnitude).
//
// The line-type table counts the polylines of each object type and says which of them the lines kind draws.
//
// Layer masks: a text with "*" that GetMaskedLayerName replaces by a layer name; the layer made so is created as a
// copy of the base layer when the table lacks it.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxCoorBase;
class KxLayers;

struct PlanPointType
{
    QString code;
    QString layerName;
    int visible = 1;
    int symbolKind = -1;
    double symbolSize = -1.0; ///< mm
    double symbolFactor = 0.0;
    double nameSize = 0.0;   ///< mm
    double heightSize = 0.0; ///< mm
    double codeSize = 0.0;   ///< mm
    std::int64_t pointCount = 0;
    std::int64_t selectedCount = 0;
};

struct PlanLineType
{
    std::int64_t lineCount = 0;
    int draw = 0;
    std::int64_t openCount = 0;
    std::int64_t closedCount = 0;
};

class KxPlanTypeTables
{
public:
    /// Recomputes the point-type table (with reset: rows for all object types, reset, with code, layer, visible
    /// flag, label sizes and point counts) for the symbol kind and factor; with distinguish each type keeps its own
    /// size (kinds below 0 times the factor), without it kind -2 gives 2, kind -1 gives 1; kind 0 gives the factor.
    static void CalcPointTypes(std::vector<PlanPointType>& table, KxCoorBase& project, int kind, double factor,
                               int distinguish, int reset);
    /// The line-type table: every type zeroed, then each polyline of a known type counted (open or closed) and its
    /// type switched on.
    static std::vector<PlanLineType> BuildLineTable(KxCoorBase& project);

    /// The symbol size (mm) of a point of the row's type: 0 for none; kind 0 the row's size; kinds -2 and -1 the
    /// type's symbol size (cm x 10) or its project symbol size, times the row's factor; kind n > 0 the value of the
    /// point's attribute n in metres times scale x 1000, or the row's size while that attribute is empty. A point
    /// below 0 stands for a type without a particular point (an attribute kind gives 0 then).
    static double PointSymbolSize(const PlanPointType& row, std::int64_t type, KxCoorBase& project, std::int64_t point,
                                  const QStringList& attributeNames, double scale);
    /// The label of a row in the option lists: "Punktart * 1.0", "Ansichtsebene * 1.0", the attribute name, or
    /// empty for a fixed size.
    static QString RowLabel(const PlanPointType& row, const QStringList& attributeNames);

    /// The layer name of the mask and the layer name; with create, a name missing from the table is added as a
    /// copy of the layer of the second name (a new standard layer when that is missing too).
    static QString GetMaskedLayerName(const QString& mask, const QString& layerName, int create, KxLayers* layers);
};
