#pragma once
// KxLandXMLFile: the head and the end every LandXML document of the suite is written with: the XML declaration,
// the root "LandXML" of the LandXML 1.2 schema with its date and time, metric "Units", the "Project" and the
// "Application" element. What comes between (surfaces, coordinate geometry) is the format writer's.

#include <QDateTime>

#include <string>

class KxXMLWriter;

class KxLandXMLFile
{
public:
    /// Writes the declaration and opens the root; the project's name in ANSI; `stamp` dates the document.
    static void WriteXMLStart(KxXMLWriter& writer, const std::string& projectName, const QDateTime& stamp);
    /// Closes the root.
    static void WriteXMLEnd(KxXMLWriter& writer);
};
