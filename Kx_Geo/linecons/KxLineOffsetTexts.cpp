// The texts of dropping points onto a line and of storing their foot points (module tag "RefLine"), registered in
// the string table of the geodetic library; a program may override them with its own.

#include "platform/KxResourceRegistry.h"

namespace kxlineoffsettexts
{
struct OffsetString
{
    unsigned id;
    const char* text;
};

const OffsetString kStrings[] = {
    {23120, "Punktname|Station"},
    {23121, "1|Linienname|2|Station|3|Seitl. Abstand|4|Höhendifferenz|5|Linienhöhe"},
    {23122, "Momentan sind keine Punkte ausgewählt.\n\nEine Auswahl in der Punktliste ist jederzeit möglich."},
    {23123, "Bitte geben Sie für die Abstände (links/rechts) sinnvolle Werte ein."},
    {23160, "Die Namen der Fußpunkte haben eine Länge bis zu %d Zeichen und übersteigen damit die zulässige Länge von "
            "%d."},
    {23161, "&Von Raumgerade|&Differenz (Orig. - Raumgerade)|&Von Linie|&Differenz (Orig. - Linie)"},
    {23162, "Ein gleichbleibender Name für alle Fußpunkte ist nicht erlaubt. Anstelle des Platzhalters * wird der "
            "originale Punktname eingesetzt."},
};
} // namespace kxlineoffsettexts

KXW_REGISTER_RESOURCES(KxLineOffsetTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxlineoffsettexts::OffsetString& s : kxlineoffsettexts::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}
