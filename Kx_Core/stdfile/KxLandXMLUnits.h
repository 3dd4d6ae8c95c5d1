#pragma once
// KxLandXMLUnits: the units of one LandXML document, taken from the first child of its Units element (Metric or
// Imperial, whatever its name): metres per length unit, gon per angle unit, the conversion of its temperatures
// to degrees Celsius and millibars per pressure unit. Until a Units element says otherwise a document is in
// metres, gon, degrees Celsius and millibars.
//
// A reader converts a length l to metres as l * LinearFactor() and an angle a to gon as a * AngularFactor(); a
// negative AngularFactor (-1) marks "decimal dd.mm.ss", read with HexToDec (kind 1, gon) instead. A pressure p
// is p * PressureFactor() millibars.
//
// The constants are those the suite's stored conversions rely on, not the exact values: radians 63.66197723 gon,
// mmHG 1.3322 mbar, inchHG 33.769 mbar, USSurveyFoot 0.3048006096 m.
//
// A unit name is compared whole and with case ("Meter" is no unit); one that matches no unit leaves its value as
// it was and is kept in UnknownUnits, so that a reader refuses the document or warns naming the unit instead of
// reading feet as metres without a word.

#include <string>
#include <vector>

class KxXMLReader;

class KxLandXMLUnits
{
public:
    /// A unit attribute whose value matched no unit of LandXML.
    struct Unknown
    {
        std::string attribute;   ///< "linearUnit", "angularUnit", "temperatureUnit" or "pressureUnit"
        std::string value;       ///< as read (narrow text), never empty
    };

    KxLandXMLUnits() = default;
    /// The defaults, then Read; errors of the reader propagate.
    explicit KxLandXMLUnits(KxXMLReader& reader);

    /// Reads the first child of the Units element in which the reader stands (Units open) and closes that child;
    /// the caller closes Units. Values that the child does not name keep what they held. KxXMLError 7373 when
    /// Units holds no element (the values then unchanged).
    void Read(KxXMLReader& reader);

    /// A document temperature in degrees Celsius.
    double ToCelsius(double temperature) const { return (temperature + m_temperatureOffset) * m_temperatureFactor; }

    /// Metres per length unit of the document.
    double LinearFactor() const { return m_linearFactor; }
    /// Gon per angle unit of the document; -1 for the form degrees.minutesseconds.
    double AngularFactor() const { return m_angularFactor; }
    /// The values of linearUnit and angularUnit of every Read, each followed by one blank.
    const std::string& UnitNames() const { return m_unitNames; }
    /// Millibars per pressure unit of the document.
    double PressureFactor() const { return m_pressureFactor; }

    /// The unit names met that matched no unit, in the order read.
    const std::vector<Unknown>& UnknownUnits() const { return m_unknown; }
    /// No linearUnit met so far named an unknown unit.
    bool KnowsLinearUnit() const;

private:
    void TakeLinear(const std::string& value);
    void TakeAngular(const std::string& value);
    void TakeTemperature(const std::string& value);
    void TakePressure(const std::string& value);
    void NoteUnknown(const char* attribute, const std::string& value);

    double m_linearFactor = 1.0;
    double m_angularFactor = 1.0;
    double m_temperatureFactor = 1.0;
    double m_temperatureOffset = 0.0;
    double m_pressureFactor = 1.0;
    std::string m_unitNames;
    std::vector<Unknown> m_unknown;
};
