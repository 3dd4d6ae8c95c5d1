#pragma once
// KxPlanSurfacesParams: the settings of the pavement-books kind of a site plan, section "PlanSurfacesDialog" (user
// scope): the one layer of the books and the defaults of a book's drawing description (crossfall decimals, width
// decimals, super-elevation, text height in mm, station labels), and the size and column factor of the pavement-book
// options dialog.

#include <QString>

struct KxPlanSurfacesParams
{
    static constexpr int kScope = 1;
    static constexpr const char16_t* kSection = u"PlanSurfacesDialog";

    QString layer = QString::fromUtf8("DECKENBÜCHER");
    int crossfallDecimals = 3;
    int widthDecimals = 2;
    QString superElevation = QStringLiteral("1.0");
    QString textSize = QStringLiteral("1.6");
    int showStations = 1;
    long width = 0;
    long height = 0;
    double factor = 1.7;

    template <class F> void Keys(F&& f)
    {
        f(QStringLiteral("LAYER"), &layer);
        f(QStringLiteral("FRACT_C"), &crossfallDecimals);
        f(QStringLiteral("FRACT_W"), &widthDecimals);
        f(QStringLiteral("SCALE"), &superElevation);
        f(QStringLiteral("TXSIZE"), &textSize);
        f(QStringLiteral("SHOWSTAT"), &showStations);
        f(QStringLiteral("WIDTH"), &width);
        f(QStringLiteral("HEIGHT"), &height);
        f(QStringLiteral("FACTOR"), &factor);
    }
};
