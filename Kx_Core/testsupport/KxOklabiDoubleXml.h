#pragma once
// KxOklabiDoubleXml: the XML form of the class library's double, shaped like OKSTRA XML: the root element
// "okstra:Datenbestand" carries the version, the feature meaning list and the header items ("kopf0" ...), an
// element per object named after its type with its "gml:id", a child per property value (its type in "typ"),
// relations as "xlink:href" to the object's id, geometry as GML 3.2 (gml:Point, gml:LineString, gml:Arc, rings in
// gml:Surface). It is validated against no OKSTRA schema.

#include "KxOklabiDouble.h"

#include <QIODevice>
#include <QStringList>

class KxOklabiDoubleXml
{
public:
    /// Writes the data set with the header items ("4=..." as the writer set them) as UTF-8.
    static void Write(QIODevice& device, KxOklabiDoubleData& data, const QStringList& header);
    /// Reads a file of the form into the input (version, list, header and the data set's content); false with
    /// `error` when it is not one.
    static bool Read(const QString& path, KxOklabiDouble::Input& input, QString* error);
};
