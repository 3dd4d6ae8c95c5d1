/*
 * Turns the dialog's stored texts and choices into the numbers that the plan layout works with.
 * The texts are parsed anew at each call, so a changed setting counts at once.
 */
#include "pipecomp/KxPipeDiagramSettings.h"

#include "deformation/KxCompareLists.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>

namespace kxpipediagramsettings
{
double SettingNumber(const QString& text)
{
    return GetDouble(text, 0, text.size(), 1);
}
} // namespace kxpipediagramsettings

double KxPipeDiagramSettings::GetLengthScale() const
{
    return kxpipediagramsettings::SettingNumber(lengthScale);
}

// One metre expressed in the display unit is the factor: with mm and the default text 0.1 this
// gives 0.1 x 1000 = 100.
double KxPipeDiagramSettings::GetDisplacementScale() const
{
    const double unitsPerMetre = KxCompareLists::ConvertDisplacement(1.0, 0, 0, unit, 0, nullptr, 6, false, false,
                                                                     KxCompareLists::kPipeUnitTexts);
    return kxpipediagramsettings::SettingNumber(shiftScale) * unitsPerMetre;
}

KxPipePlanLayout::ScaleChoice KxPipeDiagramSettings::GetScaleChoice(int kind) const
{
    using kxpipediagramsettings::SettingNumber;
    KxPipePlanLayout::ScaleChoice choice;
    choice.type = scaleType;
    choice.lengthScale = GetLengthScale();
    choice.displacementScale = GetDisplacementScale();
    // Relies on each maximum following its minimum in ExtentText. Kind 4 picks index 6, so texts 6
    // and 7 are read, by default -5.0 and 5.0.
    const int pair = kind <= 2 ? kShiftMin : kind == 3 ? kSpeedMin : kind == 4 ? kDistortionMin : kDistortionSpeedMin;
    choice.fixedExtent.xMin = SettingNumber(extents[static_cast<std::size_t>(pair)]);
    choice.fixedExtent.xMax = SettingNumber(extents[static_cast<std::size_t>(pair + 1)]);
    choice.fixedExtent.lengthMin = SettingNumber(extents[kLengthMin]);
    choice.fixedExtent.lengthMax = SettingNumber(extents[kLengthMax]);
    return choice;
}

QString KxPipeDiagramSettings::DefaultFrameName(const QString& standardFrame)
{
    const QFileInfo info(standardFrame);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // Cutting off only the file name keeps the trailing separator: "plans/frame.frm" gives
    // "plans/" and so "plans/PIPE.frm". A name without an extension gives plain "PIPE".
    const QString folder = standardFrame.left(standardFrame.size() - info.fileName().size());
    return folder + QStringLiteral("PIPE") + suffix;
}
