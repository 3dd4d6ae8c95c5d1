/*
 * Formats control-point weights and switches them by sign, so a weight switched off keeps its
 * magnitude: 2.5 becomes -2.5, then 2.5 again.
 */
#include "ctrltrans/KxCtrlWeight.h"

#include "ctrltrans/KxCtrlPairs.h"

#include <cmath>

QString KxCtrlWeight::Format(double weight)
{
    if (KxCtrlActive(weight))
        return QString::asprintf("%.2f", weight);
    return weight < -1e-6 ? QStringLiteral("?") : QString();
}

bool KxCtrlWeight::IsWeightText(const QString& text)
{
    return !text.trimmed().startsWith(u'?');
}

double KxCtrlWeight::Switched(double weight, bool on)
{
    return on ? std::fabs(weight) : -std::fabs(weight);
}
