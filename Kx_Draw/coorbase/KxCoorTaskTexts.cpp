#include "coorbase/KxCoorTaskTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
const kxw::ResourceRegistry::StringEntry kStringsKxCoorTaskTexts[] = {
    {29800, "Die Aufgabe benötigt ein zweites Projekt%s.\n\nVersuchen Sie die Aufgabe noch einmal nachdem Sie ein "
            "weiteres Projekt%s geöffnet haben."},
    {29801, "Das DGM ist ungültig und wurde nicht gespeichert; die Datei %1 bleibt unverändert."},
    {29802, "Die Datei %1 konnte nicht geschrieben werden; das Projekt wurde nicht gespeichert, seine Dateien "
            "bleiben unverändert."},
    {29803, "Die Hintergrundszenen in %s sind nicht lesbar: der Plankopf in Zeile %d ist fehlerhaft."},
    {29804, "Das Rohr %s kann nicht gelesen werden und bleibt unverändert:\n\n%s"},
    {29805, "Die Berechnung der Geschwindigkeit setzt voraus, dass in beiden Projekten ein Aufnahmezeitpunkt "
            "festgelegt ist. Das ist nicht der Fall.\n\nBitte weisen Sie beiden Projekten einen Aufnahmezeitpunkt zu."},
    {29806, "Es konnten keine Punkte verglichen werden.\n\nPrüfen Sie, ob die Optionen geändert werden können."},
    {29807, "Die Datei ist größer als 1 MB."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxCoorTaskTexts)
{
    r.AddStrings(QStringLiteral(KXW_MODULE_NAME), kStringsKxCoorTaskTexts);
}

QString kxcoortasks::Text(unsigned id)
{
    return kxw::LoadString(id);
}
