#pragma once
// KxDtmViewSections: the settings sections of the colour-gradient and slope dialogs of the terrain model
// ("KxViewGradient", "KxSlope", "KxViewSlope", "KxReportSlope") and the one-time take-over of what earlier
// versions of these dialogs stored under "DtmGradientDialog", "DtmSlopeDialog" and "ReportSlopeDialog": a key
// that the new section lacks is copied from the old one (its texts keep their format: decimal 0x00BBGGRR
// colours), so that the user's last gradient, slope classes and list extent carry over.

#include <QString>

class KxPersistence;

class KxDtmViewSections
{
public:
    static QString Gradient() { return QStringLiteral("KxViewGradient"); }
    static QString Slope() { return QStringLiteral("KxSlope"); }
    static QString ViewSlope() { return QStringLiteral("KxViewSlope"); }
    static QString ReportSlope() { return QStringLiteral("KxReportSlope"); }

    /// Copies the old sections' keys that the new sections lack (user scope 1) in the program's settings (null:
    /// none, nothing is copied).
    static void TakeOverOldSettings(KxPersistence* persist);
};
