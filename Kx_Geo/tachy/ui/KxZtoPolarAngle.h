#pragma once
// KxZtoPolarAngle: an angle field of the conversion options: an angle edit bound to a text member that always
// holds gon. While the user's angle unit is degrees the field is typed in degrees; taking the page's data reads
// it in gon and writes the member with the angle decimals of the core precision (`fewer` decimals less; -1 one
// more).
//
// UI thread only.

#include <QString>

class KxHexEdit;

namespace kxw
{
class DataExchange;
}

class KxZtoPolarAngle
{
public:
    static void Exchange(kxw::DataExchange& dx, int id, KxHexEdit& edit, QString& gonText, int fewer = 0);
};
