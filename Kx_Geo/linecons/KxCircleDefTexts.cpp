// The messages of the circle constructions (module tag "CutDlgs"), registered in the string table of the geodetic
// library; a program may override them with its own.

#include "platform/KxResourceRegistry.h"

namespace kxcircledeftexts
{
struct CircleString
{
    unsigned id;
    const char* text;
};

const CircleString kStrings[] = {
    {22573, "Es wurde kein Schnittpunkt gefunden"},
    {22593, "Linie %d wurde noch nicht definiert oder der Parallelenabstand ist zu groß gewählt."},
    {22615, "Ein Punkt wurde nicht gefunden.\nBitte geben Sie den Punktnamen ein."},
    {22616, "Der Punkt hat keine Höhe.\nFür eine 3D-Berechnung müssen alle drei Punkte eine Höhe haben."},
    {22617, "Radius nicht vorgegeben oder zu klein."},
    {22618, "Die Punkte sind positionsgleich oder sie liegen in einer Geraden."},
};
} // namespace kxcircledeftexts

KXW_REGISTER_RESOURCES(KxCircleDefTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxcircledeftexts::CircleString& s : kxcircledeftexts::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}
