#include "stdfile/KxLandXMLUnits.h"

#include "stdfile/KxXMLReader.h"

#include <map>

double KxLandXMLUnits::FactorOf(const std::string& linearUnit)
{
    static const std::map<std::string, double> factors{
        {"millimeter", 0.001}, {"centimeter", 0.01}, {"meter", 1.0},       {"kilometer", 1000.0},
        {"foot", 0.3048},      {"USSurveyFoot", 1200.0 / 3937.0},          {"inch", 0.0254},
        {"mile", 1609.344}};
    const auto found = factors.find(linearUnit);
    return found == factors.end() ? 0.0 : found->second;
}

bool KxLandXMLUnits::Read(KxXMLReader& reader)
{
    bool known = true;
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if ((name == "Metric" || name == "Imperial") && reader.eHasAttribute("linearUnit")) {
            const double factor = FactorOf(reader.eAttribute("linearUnit"));
            if (factor > 0.0)
                linearFactor = factor;
            else
                known = false;
        }
        reader.eClose();
    }
    reader.eClose();
    return known;
}
