#include "obs/KxObsTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
struct ObsString
{
    unsigned id;
    const char* text;
};

const ObsString kStringsObs[] = {
    {21263, "Der Erdradius scheint mit %.3f km außerhalb des üblichen Wertebereiches (der Radius beträgt etwa 6371 "
            "km).\n\nSoll der angegebene Wert trotzdem verwendet werden?|&Ja|&Nein"},
    {21264, "Der Erdradius mit %.3f km passt nicht zur Größe des Ellipsoides mit den Halbmessern %.3f km und %.3f "
            "km.\n\nSoll der angegebene Radius trotzdem verwendet werden?|&Ja|&Nein"},
    {21265, "0.13"},
    {21266, "Der Refraktionskoeffizient scheint mit %.2f außerhalb des üblichen Wertebereiches (der "
            "Refraktionskoeffizient beträgt etwa 0.13).\n\nSoll der angegebene Wert trotzdem verwendet "
            "werden?|&Ja|&Nein"},
    {21282, "Die polare Messung von Standpunkt %s nach Zielpunkt %s kann nicht auf WSH-Datei gespeichert werden."},
    {21283, "Die Speicherung auf WSH-Datei konnte nur unvollständig durchgeführt werden."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxObsTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const ObsString& s : kStringsObs)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

QString kxobs::Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
