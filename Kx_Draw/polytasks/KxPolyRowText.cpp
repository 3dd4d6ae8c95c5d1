// KxPolyRowText: radius and arc-type texts of the polyline entry dialog's point list.

#include "polytasks/KxPolyRowText.h"

#include "utilities/KxNumbers.h"

#include <cmath>

int KxPolyRowText::IsArc(double radius)
{
    return std::fabs(radius) > 1e-4 ? 1 : 0;
}

QString KxPolyRowText::FormatRadius(double radius)
{
    return QString::asprintf("%.6f", radius);
}

QString KxPolyRowText::FormatTangentRadius(double radius)
{
    return QString::asprintf("%.5f", radius);
}

double KxPolyRowText::ReadRadius(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return 0.0;
    const double value = GetDouble(trimmed, 0, 0, 1, nullptr);
    // An infinite value would pass IsArc, so anything not finite becomes 0 and the row counts as a
    // straight segment.
    return std::isfinite(value) ? value : 0.0;
}

QString KxPolyRowText::NormalType(const QString& type)
{
    const QString trimmed = type.trimmed();
    if (trimmed.isEmpty()) return QString();
    // The comparison uses the trimmed text but the text itself is returned: " X " stays " X " with
    // its blanks, while "abc" becomes "x".
    return trimmed.compare(QStringLiteral("x"), Qt::CaseInsensitive) == 0 ? type : QStringLiteral("x");
}
