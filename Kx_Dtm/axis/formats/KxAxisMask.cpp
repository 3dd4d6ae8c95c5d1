#include "axis/formats/KxAxisMask.h"

#include "axis/KxAxisTexts.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>

QString KxAxisMask::Field(double value, const QString& mask, bool& fits)
{
    QString field = mask;
    if (!std::isfinite(value) || !SetDouble(value, field, 0, field.size())) fits = false;
    return field;
}

void KxAxisMask::NoteOverflow(const QString& axisName, const QString& fileName, double station, KxFeedback& feedback)
{
    feedback.Note(QStringLiteral("Axis"),
                  kxw::Format(QStringLiteral("Beim Speichern der Achse %s auf Datei %s trat in Station %s ein "
                                             "Zahlenüberlauf auf."),
                              axisName, fileName, KxAxisTexts::FormatStation(station, 3, 0)));
}
