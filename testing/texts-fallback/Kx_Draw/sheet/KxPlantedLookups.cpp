// Planted for the check of inline message texts: three look-ups by number name a text of words as the number's
// fallback, the other calls do not.
#include "sheet/KxPlantedLookups.h"

QString KxPlantedLookups::Title(KxFeedback& feedback, unsigned id, const QString& name)
{
    // kxframework::Text(7410, QStringLiteral("Ein kommentierter Text"));
    const QString header = kxframework::Text(7410, QStringLiteral("Bezeichner|Wert"));
    const QString infinite = kxframework::Text(KxAxisTexts::kInfiniteText, QStringLiteral("unendlich"));
    feedback.Ask(kModule, 0, 1085, 0, TextFileAPI(1287, QStringLiteral("Die Datei %s ist nicht verfügbar.")), name);
    feedback.Ask(kModule, 0, 1085, 0, kxframework::Text(1288), name);
    const QString title = kxframework::Text(id);
    const QString sized = kxframework::Text(id, QString());
    maker.Text(71, QStringLiteral("STRAIGHT")).Text(72, QStringLiteral("NON"));
    page.AddText(3, 13, 0.35, QStringLiteral("Plan scale:"));
    KmlWriteText(writer, "<description>", QStringLiteral("Erstellt von %1"));
    return header + infinite + title + sized;
}
