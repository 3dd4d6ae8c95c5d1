#pragma once
// KxAxisLandXmlValues: the values of the LandXML alignment files as the reader and the writer of the alignment
// format take them: numbers of attributes and element texts (a missing or non-numeric text reads 0 or stays not
// set), names as text of the suite's code page, and the not-set value 1e100.

#include <QString>

#include <string>

class KxXMLReader;

class KxAxisLandXmlValues
{
public:
    /// A value the file did not give.
    static constexpr double kNotSet = 1e100;

    /// The whole text as a finite number; false for anything else.
    static bool ToNumber(const std::string& text, double& value);
    /// The attribute of the open element as a number; 0 when missing or no number.
    static double Attribute(const KxXMLReader& reader, const char* name);
    /// The attribute as a number, or kNotSet when it is missing, empty or no number.
    static double AttributeOrNotSet(const KxXMLReader& reader, const char* name);
    /// Reads up to `count` numbers of the open element's text into values (the others kNotSet); the number read,
    /// stopping at the first text that is no number.
    static int ReadNumbers(KxXMLReader& reader, double* values, int count);
    /// A text of the file (ANSI) as a string.
    static QString Text(const std::string& ansi);
    /// A string as a text of the file (ANSI).
    static std::string Ansi(const QString& text);
};
