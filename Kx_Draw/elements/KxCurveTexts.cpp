/*
 * Puts a table of numbered German message texts into the string resources under this module's
 * name, one AddString call for each table row.
 */
#include "elements/KxCurveTexts.h"

#include "platform/KxResourceRegistry.h"

namespace kxcurvetexts
{
struct CurveString
{
    unsigned id;
    const char* text;
};

// The numbers 12043 to 12051 are also the message constants of KxCircleConstruction, so a change
// here has to be made there too. 12047 takes two radii and their mean as its three values, in that
// order.
const CurveString kCurveStrings[] = {
    {12043, "Der Radius ist zu klein. Geben Sie bitte einen größeren Wert ein."},
    {12044, "Es fehlen Angaben zu Punktkoordinaten."},
    {12045, "Zwei Punkte haben identische Koordinaten."},
    {12046, "Die drei Punkte sind nicht geeignet, um einen Kreis oder Bogen festzulegen."},
    {12047,
     "Es wurden zwei unterschiedliche Radien ermittelt: %.3f und %.3f (cm).\n\nIst der mittlere Radius (%.3f cm) "
     "akzeptabel?|&Ja|&Nein"},
    {12048, "Der Öffnungswinkel ist zu klein. Geben Sie bitte einen größeren Wert ein."},
    {12049, "Die Sehnenlange darf nicht Null sein."},
    {12050, "Die Sehnenlange darf nicht größer als der Durchmesser sein."},
    {12051, "Mit den Angaben kann kann kein Mittelpunkt berechnet werden."},
    {12060, "Der große Halbmesser muss mindestens so groß wie der kleine Halbmesser sein."},
    {12061, "Die Halbmesser müssen beide größer Null sein."},
};
} // namespace kxcurvetexts

KXW_REGISTER_RESOURCES(KxCurveTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The texts contain umlauts, so this source has to stay encoded as UTF-8.
    for (const kxcurvetexts::CurveString& s : kxcurvetexts::kCurveStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}
