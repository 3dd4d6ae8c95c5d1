// KxAxisLandXmlValues: numbers and texts of the LandXML alignment files.

#include "axis/formats/KxAxisLandXmlValues.h"

#include "stdfile/KxXMLReader.h"

#include <charconv>
#include <cmath>

// On failure value keeps what the caller put there; the two attribute readers below rely on the
// result, not on value.
bool KxAxisLandXmlValues::ToNumber(const std::string& text, double& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && (*first == ' ' || *first == '\t'))
        ++first;
    while (last != first && (last[-1] == ' ' || last[-1] == '\t'))
        --last;
    // std::from_chars takes a leading minus but no plus, so "+12.5" has to lose its sign first.
    if (first != last && *first == '+') ++first;
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(first, last, parsed);
    // from_chars also parses "inf" and "nan", hence the finite test; end != last refuses trailing
    // text such as "12.5m".
    if (error != std::errc() || end != last || first == last || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

double KxAxisLandXmlValues::Attribute(const KxXMLReader& reader, const char* name)
{
    double value = 0.0;
    return ToNumber(reader.eAttribute(name), value) ? value : 0.0;
}

double KxAxisLandXmlValues::AttributeOrNotSet(const KxXMLReader& reader, const char* name)
{
    double value = 0.0;
    return ToNumber(reader.eAttribute(name), value) ? value : kNotSet;
}

int KxAxisLandXmlValues::ReadNumbers(KxXMLReader& reader, double* values, int count)
{
    for (int k = 0; k < count; ++k)
        values[k] = kNotSet;
    std::string token;
    int read = 0;
    // The count is tested first, so no token beyond the wanted ones is taken from the reader.
    while (read < count && reader.read(token) && !token.empty()) {
        double value = 0.0;
        // "10 20 x 40" with count 4 returns 2, leaving the last two values at kNotSet.
        if (!ToNumber(token, value)) break;
        values[read++] = value;
    }
    return read;
}

QString KxAxisLandXmlValues::Text(const std::string& ansi)
{
    return QString::fromLatin1(ansi.data(), static_cast<qsizetype>(ansi.size()));
}

std::string KxAxisLandXmlValues::Ansi(const QString& text)
{
    // Characters outside Latin-1 do not survive this conversion.
    return text.toLatin1().toStdString();
}
