/*
 * Maps single header characters to unit factors; a blank or short header gives gon, metres, hPa
 * and Celsius.
 */
#include "rawconv/KxRawHeaderUnits.h"

#include "utilities/KxNumbers.h"

namespace
{
char16_t HeaderUnitAt(const QString& line, int column)
{
    return column - 1 < line.size() ? line.at(column - 1).unicode() : u' ';
}
} // namespace

void KxRawHeaderUnits::Read(const QString& header, bool usFeet)
{
    const char16_t a = HeaderUnitAt(header, 41);
    // 90 degrees times 400 / 360 are 100 gon; a circle has 6400 mil, so 1600 mil times 0.0625 are
    // 100 gon as well.
    angle = a == u'1' ? 400.0 / 360.0 : a == u'3' ? 0.0625 : 1.0;
    if (HeaderUnitAt(header, 46) == u'2')
        angle = -angle;
    const char16_t d = HeaderUnitAt(header, 42);
    distance = d == u'2' ? 0.3048 : (usFeet && d == u'3') ? 0.3048006096 : 1.0;
    const char16_t p = HeaderUnitAt(header, 43);
    pressure = p == u'1' ? 1.3322 : p == u'2' ? 33.769 : 1.0;
    fahrenheit = HeaderUnitAt(header, 44) == u'2';
}

double KxRawHeaderUnits::Celsius(double temperature) const
{
    return fahrenheit ? GetCelsius(temperature) : temperature;
}
