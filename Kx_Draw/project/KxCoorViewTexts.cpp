// Strings of the project plan views.

#include "project/KxCoorViewTexts.h"

#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <array>
#include <utility>

namespace
{
// One table serves both the registration and the test for known ids, so a new string needs an
// entry here and a matching array size.
const std::array<std::pair<unsigned, const char*>, 5>& CoorViewOwnTexts()
{
    static const std::array<std::pair<unsigned, const char*>, 5> texts{{
        {kxcoorview::kScale, "Maßstab %s"},
        {kxcoorview::kScaleTitle, "Maßstab"},
        {kxcoorview::kScaleNotRecognized, "Maßstabsangabe nicht erkannt (Beispiel: 1 : 100)"},
        {kxcoorview::kPosition, "Rechts %s, Hoch %s"},
        {kxcoorview::kGeoPosition, "Länge %s, Breite %s"},
    }};
    return texts;
}
} // namespace

// Puts the table's texts into the resources under this module's name. They are decoded as UTF-8
// because of the umlauts.
KXW_REGISTER_RESOURCES(KxCoorViewTexts)
{
    for (const auto& [id, text] : CoorViewOwnTexts())
        r.AddString(QStringLiteral(KXW_MODULE_NAME), int(id), QString::fromUtf8(text));
}

QString kxcoorview::Text(unsigned id)
{
    // The table decides which ids are known; the text itself comes from the framework lookup.
    // Other ids never reach that lookup.
    for (const auto& [known, text] : CoorViewOwnTexts())
        if (known == id) return kxframework::Text(id);
    return QString();
}

QString kxcoorview::ScaleText(const QString& scale)
{
    QString text = Text(kScale);
    return text.replace(QStringLiteral("%s"), scale);
}

int kxcoorview::PositionDecimals(double pixel, int precision, int decimals)
{
    struct Step
    {
        double pixel;
        int decimals;
    };
    // The steps run from coarse to fine and the first one reached wins, so they must stay in
    // falling order. A pixel of 0.3 m gives 2 decimals here and 3 in the finer table.
    static const Step fine[] = {{10.0, 0}, {1.0, 1}, {0.1, 2}, {0.01, 3}};
    static const Step finer[] = {{10.0, 0}, {1.0, 1}, {0.5, 2}, {0.1, 3}, {0.05, 4}, {0.01, 5}};
    if (precision == 0) {
        for (const Step& step : fine)
            if (pixel >= step.pixel) return step.decimals;
    } else if (precision == 1) {
        for (const Step& step : finer)
            if (pixel >= step.pixel) return step.decimals;
    }
    // Reached by other precision modes and by pixels below 0.01 m.
    return decimals;
}

QString kxcoorview::PositionText(double x, double y, int decimals)
{
    QString text = Text(kPosition);
    // Each call replaces the first placeholder still left, so east must be filled in before north.
    // The string has to hold two of them.
    text.replace(text.indexOf(QStringLiteral("%s")), 2, FormatDouble(x, decimals, 0, 0));
    text.replace(text.indexOf(QStringLiteral("%s")), 2, FormatDouble(y, decimals, 0, 0));
    return text;
}

int kxcoorview::GeoPositionDecimals(double pixel)
{
    // The limits are tested from large to small and each belongs to the coarser step: exactly 10 m
    // gives 5 decimals, 9.9 m gives 6.
    if (pixel >= 100.0) return 4;
    if (pixel >= 10.0) return 5;
    if (pixel >= 1.0) return 6;
    return 7;
}

QString kxcoorview::GeoPositionText(const QString& longitude, const QString& latitude)
{
    QString text = Text(kGeoPosition);
    // Filled in the same way as in PositionText, so longitude must come first.
    text.replace(text.indexOf(QStringLiteral("%s")), 2, longitude);
    text.replace(text.indexOf(QStringLiteral("%s")), 2, latitude);
    return text;
}

QString kxcoorview::DatumSuffix(const QString& info, const QString& meridian)
{
    // The two leading blanks set the suffix off from the position it follows. Info "GK" with
    // meridian "9" gives "  (GK 9)", without a meridian "  (GK)".
    QString text = QStringLiteral("  (") + info;
    if (!meridian.isEmpty()) text += u' ' + meridian;
    return text + u')';
}
