#pragma once
// Documents the LandXML reader tests write themselves: too large to commit as fixtures, simple enough to make.

#include <QByteArray>

#include <string>

/// A LandXML document of `count` CgPoints named 1 to count (northing = the number, easting 1), then `tail`
/// before the root's end.
inline QByteArray LandXmlTestManyPoints(int count, const std::string& tail = std::string())
{
    std::string doc = "<?xml version=\"1.0\"?>\n<LandXML><CgPoints>\n";
    for (int i = 1; i <= count; ++i)
        doc += "<CgPoint name=\"" + std::to_string(i) + "\">" + std::to_string(i) + " 1.0</CgPoint>\n";
    doc += "</CgPoints>" + tail + "</LandXML>\n";
    return QByteArray::fromStdString(doc);
}
