// The messages of the facade tasks (module tag "FacaDlg"), registered in the string table of the geodetic library;
// a program may override them with its own.

#include "platform/KxResourceRegistry.h"

namespace kxfacadetexts
{
struct FacadeString
{
    unsigned id;
    const char* text;
};

const FacadeString kStrings[] = {
    {24307, "Es konnten keine Zielpunkte gesammelt werden. Mögliche Ursachen:\n\n- Standpunkte haben keine "
            "3D-Koordinaten\n- Standpunkte nicht orientierbar\n- Fehlende Zenitwinkel"},
    {24308, "Bitte wählen Sie die zu berechnenden Punkte mit einem Häkchen aus."},
    {24310, "Es wurde kein Schnittpunkt gefunden.\n\nEvtl. ist die Linie / Achse zu kurz."},
    {24314, "Momentan sind keine Punkte ausgewählt.\n\nEine Auswahl in der Punktliste ist jederzeit möglich."},
    {24315, "Korrektion (aus Koordinaten -> in den Beobachtungshorizont)"},
    {24316, "Keine Korrektion (alle Strecken direkt aus Koordinaten)"},
};
} // namespace kxfacadetexts

KXW_REGISTER_RESOURCES(KxFacadeTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxfacadetexts::FacadeString& s : kxfacadetexts::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}
