/*
 * Turns the unit names of a document into conversion values, by table lookup or, for temperature,
 * by a chain of comparisons that sets factor and offset together. Read gathers the four attributes
 * and hands each to its Take method, which writes straight into the members. State carries over
 * between Reads: a known name replaces the earlier value, while the lists of names only grow.
 */
#include "stdfile/KxLandXMLUnits.h"

#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLReader.h"

#include <map>

namespace
{
/// The factor of `value` in `table`; false when the value names no row.
bool LandXmlUnitsLookUp(const std::map<std::string, double>& table, const std::string& value, double& factor)
{
    const auto found = table.find(value);
    // Callers pass a member as the factor, so a miss must return before anything is written to it.
    if (found == table.end())
        return false;
    factor = found->second;
    return true;
}
} // namespace

KxLandXMLUnits::KxLandXMLUnits(KxXMLReader& reader)
{
    Read(reader);
}

void KxLandXMLUnits::Read(KxXMLReader& reader)
{
    // An empty-element Units would otherwise be opened again as its own child.
    if (reader.state() == KxXML::stEmpty)
        throw KxXMLError(KxXMLError::kStartTagExpected, reader.pos(), std::string());
    reader.eOpen();
    // All four values are fetched before any member changes, so a reader error up to here leaves
    // the object as it was.
    const std::string linear = reader.eAttribute("linearUnit");
    const std::string angular = reader.eAttribute("angularUnit");
    const std::string temperature = reader.eAttribute("temperatureUnit");
    const std::string pressure = reader.eAttribute("pressureUnit");
    m_unitNames += linear + ' ' + angular + ' ';
    TakeLinear(linear);
    TakeAngular(angular);
    TakeTemperature(temperature);
    TakePressure(pressure);
    reader.eClose();
}

bool KxLandXMLUnits::KnowsLinearUnit() const
{
    // An unknown name stays listed, so a known linearUnit in a later Read does not turn the answer
    // back to true.
    for (const Unknown& unknown : m_unknown)
        if (unknown.attribute == "linearUnit")
            return false;
    return true;
}

void KxLandXMLUnits::TakeLinear(const std::string& value)
{
    static const std::map<std::string, double> metres{
        {"millimeter", 0.001}, {"centimeter", 0.01}, {"meter", 1.0},         {"kilometer", 1000.0},
        {"foot", 0.3048},      {"USSurveyFoot", 0.3048006096},               {"inch", 0.0254},
        {"mile", 1609.344}};
    if (!LandXmlUnitsLookUp(metres, value, m_linearFactor))
        NoteUnknown("linearUnit", value);
}

void KxLandXMLUnits::TakeAngular(const std::string& value)
{
    // For example, 90 decimal degrees give 90 * 400 / 360 = 100 gon.
    static const std::map<std::string, double> gon{
        {"radians", 63.66197723}, {"grads", 1.0}, {"decimal degrees", 400.0 / 360.0}, {"decimal dd.mm.ss", -1.0}};
    if (!LandXmlUnitsLookUp(gon, value, m_angularFactor))
        NoteUnknown("angularUnit", value);
}

void KxLandXMLUnits::TakeTemperature(const std::string& value)
{
    if (value == "celsius") {
        m_temperatureFactor = 1.0;
        m_temperatureOffset = 0.0;
    } else if (value == "fahrenheit") {
        // ToCelsius adds the offset before it scales, so 212 gives (212 - 32) * 5 / 9 = 100.
        m_temperatureFactor = 5.0 / 9.0;
        m_temperatureOffset = -32.0;
    } else if (value == "kelvin") {
        m_temperatureFactor = 1.0;
        m_temperatureOffset = -273.15;
    } else {
        NoteUnknown("temperatureUnit", value);
    }
}

void KxLandXMLUnits::TakePressure(const std::string& value)
{
    static const std::map<std::string, double> millibars{
        {"milliBars", 1.0}, {"HPA", 1.0}, {"mmHG", 1.3322}, {"inchHG", 33.769}};
    if (!LandXmlUnitsLookUp(millibars, value, m_pressureFactor))
        NoteUnknown("pressureUnit", value);
}

void KxLandXMLUnits::NoteUnknown(const char* attribute, const std::string& value)
{
    // An empty value is not recorded: the conversion in force stays, and KnowsLinearUnit is not
    // affected.
    if (!value.empty())
        m_unknown.push_back(Unknown{attribute, value});
}
