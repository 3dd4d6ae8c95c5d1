#include "axis/formats/KxAxisMask.h"

#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisFormatTexts.h"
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
    feedback.Note(QStringLiteral("Axis"), kxw::Format(kxaxisformats::Text(29705), axisName, fileName,
                                                      KxAxisTexts::FormatStation(station, 3, 0)));
}

bool KxAxisMask::AppendElementLines(const KxAxis& axis, QChar (*letter)(int kind), const QString& prefix,
                                    const ElementMasks& masks, const QString& separator, const QString& fileName,
                                    KxFeedback& feedback, QStringList& lines)
{
    auto radius = [](double curvature) { return std::fabs(curvature) > 1e-9 ? 1.0 / curvature : 0.0; };
    bool all = true;
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
        const KxHzElement& element = *axis.GetHzElement(i);
        KxPoint start;
        const double direction = element.GetStart(&start);
        const double values[7] = {element.GetStartStation(), start.x, start.y, direction, element.GetLength(),
                                  radius(element.GetStartCurvature()), radius(element.GetEndCurvature())};
        bool fits = true;
        QString line = QString(letter(element.GetKind())) + prefix;
        for (std::size_t k = 0; k < masks.size(); ++k)
            if (!masks[k].isEmpty()) line += Field(values[k], masks[k], fits) + separator;
        if (!fits) {
            NoteOverflow(axis.GetName(), fileName, element.GetStartStation(), feedback);
            all = false;
        }
        lines.append(line);
    }
    return all;
}
