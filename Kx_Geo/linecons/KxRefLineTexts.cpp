// The messages of the measurement-line tasks (module tag "RefLine"), registered in the string table of the geodetic
// library; a program may override them with its own.

#include "platform/KxResourceRegistry.h"

namespace kxreflinetexts
{
struct RefLineString
{
    unsigned id;
    const char* text;
};

const RefLineString kStrings[] = {
    {23101, "Die Längenabweichung der Messungslinie beträgt %.3f m (Maßstab = %.6f). Neue Eingabe?|&Ja|&Nein"},
    {23111, "Punktname |Abszisse |Ordinate |Höhe      |Code "},
    {23112, "%s - %s, Maßstab = %.6f"},
    {23113, "Die neue Messungslinie bezieht sich auf alle Punkte in der Liste. Anderenfalls müssen die Punkte vorher "
            "in das Projekt übertragen werden.\n\nMöchten Sie die neue Messungslinie verwenden?|&Ja|&Nein"},
    {23114, "%d Punkte wurden noch nicht in das Projekt übernommen.\n\nWollen Sie den Dialog beenden und Ihre "
            "eingegebenen Daten verwerfen?|&Ja|&Nein|&Abbrechen"},
    {23115, "Nächster Eintrag|Punkte tauschen"},
};
} // namespace kxreflinetexts

KXW_REGISTER_RESOURCES(KxRefLineTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxreflinetexts::RefLineString& s : kxreflinetexts::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}
