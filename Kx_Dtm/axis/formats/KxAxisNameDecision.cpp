#include "axis/formats/KxAxisNameDecision.h"

#include "utilities/KxNumbers.h"

namespace kxaxisnamedecision
{
QString Caption(unsigned dialogId)
{
    return dialogId == KxAxisNameDecision::kToporailDialog ? QStringLiteral("Achse von Toporail 2 laden")
                                                           : QStringLiteral("Achse im Sinning-Format laden");
}
} // namespace kxaxisnamedecision

KxAxisNameDecision::KxAxisNameDecision(unsigned dialogId, QString proposedName)
    : KxDecision(dialogId, kxaxisnamedecision::Caption(dialogId)), name(std::move(proposedName).left(16))
{}

double KxAxisNameDecision::StationOf(const QString& text)
{
    return GetDouble(text, 0, 0, 1);
}
