#pragma once
// KxXMLSheetAnswer: what the option sheets of the XML coordinate files (JobXML, MAXML) answer alike: the
// point-code conversion, the ticked attribute entries, each a key followed by its attribute number
// (".|Code|2"), and how lines are built from the points (method, equal and divide flags, the seven line codes
// of method 3, the attribute that carries the line coding). A plain value class.

#include <QString>

#include <set>
#include <vector>

struct KxXMLSheetAnswer
{
    int pointCode = 0;
    std::set<QString> chosen;
    int lineMethod = 0;
    int lineEqual = 0;
    int lineDivide = 0;
    std::vector<QString> lineCodes;
    QString lineAttribute;
};
