/*
 * Turns the entries of the sheet dialogs into numbers, transformation parameters and change flags,
 * without keeping any state between calls. LowerRightX reads its texts through ReadNumber, and
 * OpeningType relies on NewSheetTypeIndex. CornerAngle returns degrees, the unit in which
 * TransParams and StartParams take alpha.
 */
#include "sheet/KxSheetSetup.h"

#include <cmath>

#include <QtMath>

int KxSheetSetup::NewSheetTypeIndex(unsigned type)
{
    for (int i = 0; i < 4; ++i) {
        if (kNewSheetTypes[i] == type) return i;
    }
    return -1;
}

unsigned KxSheetSetup::OpeningType(int stored)
{
    // Type 4 is in the list, so the look-up below would accept it; it has to be turned into 0
    // here. A stored 3 stays 3, while 2 is not listed and gives 0.
    if (stored < 0 || stored == 4) return 0;
    const auto type = static_cast<unsigned>(stored);
    return NewSheetTypeIndex(type) < 0 ? 0 : type;
}

bool KxSheetSetup::ReadNumber(const QString& text, double* value)
{
    QString number = text.trimmed();
    number.replace(u',', u'.');
    bool ok = false;
    const double read = number.toDouble(&ok);
    if (!ok || !std::isfinite(read)) return false;
    *value = read;
    return true;
}

QString KxSheetSetup::LowerRightX(const QString& x1, const QString& width, const QString& scale)
{
    double x = 0.0;
    double w = 0.0;
    double s = 0.0;
    if (!ReadNumber(x1, &x) || !ReadNumber(width, &w) || !ReadNumber(scale, &s) || s < kMinValue) return {};
    // X1 = 1000, a width of 84.1 cm and scale 500 give 1000 + 420.5, written as "1420.500".
    return QString::number(x + w / 100.0 * s, 'f', 3);
}

double KxSheetSetup::CornerAngle(double x1, double y1, double x2, double y2)
{
    if (std::hypot(x2 - x1, y2 - y1) <= kMinCornerDistance) return 0.0;
    return qRadiansToDegrees(std::atan2(y2 - y1, x2 - x1));
}

void KxSheetSetup::TransParams(double x1, double y1, double scale, double verticalScale, double alpha, double params[6])
{
    const double c = std::cos(qDegreesToRadians(alpha));
    const double s = std::sin(qDegreesToRadians(alpha));
    params[0] = x1;
    params[1] = y1;
    // Both scales must be non-zero. At scale 500 for both and alpha 0, the four factors are 0.2,
    // 0, 0 and 0.2.
    params[2] = 100.0 / scale * c;
    params[3] = 100.0 / scale * s;
    params[4] = -100.0 / verticalScale * s;
    params[5] = 100.0 / verticalScale * c;
}

void KxSheetSetup::StartParams(double x1, double y1, double scale, double verticalScale, double alpha, double width,
                               double height, double params[8])
{
    TransParams(x1, y1, scale, verticalScale, alpha, params);
    params[6] = width;
    params[7] = height;
}

int KxSheetSetup::PropertyFlags(const QString& oldName, const QString& name, const QString& oldScale,
                                const QString& scale, const QString& oldVerticalScale, const QString& verticalScale,
                                int oldLayoutMode, int layoutMode, const QString& oldLayoutFile,
                                const QString& layoutFile)
{
    int flags = 0;
    if (name != oldName) flags |= kNameChanged;
    // Either scale sets the same flag; a new name together with a new scale gives 1 + 2 = 3.
    if (scale != oldScale || verticalScale != oldVerticalScale) flags |= kScaleChanged;
    if (layoutMode != oldLayoutMode || layoutFile != oldLayoutFile) flags |= kLayoutChanged;
    return flags;
}
