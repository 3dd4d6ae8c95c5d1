/*
 * Registers the German texts of the point computations under the module name and reads single
 * texts back from the shared string table by number. Tell passes the number of a text, not the
 * text itself, to the feedback its caller supplies, so a computation's refusal code must match an
 * entry of this table.
 */
#include "ptcalc/KxPtCalcTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

namespace
{
// The placeholders %d and %s belong to each text's contract: a reworded entry must keep them in
// number, type and order.
const kxw::ResourceRegistry::StringEntry kStringsPtCalc[] = {
    {22851, "Es sind nicht alle Strecken gültig"},
    {22852, "Es wurde kein Schnittpunkt gefunden"},
    {22853, "Zur Lösung der Aufgabe werden mindestens %d Punkte benötigt."},
    {22860, "Schleifender Schnitt wird nicht als Lösung angeboten."},
    {22913, "Der Anschlusspunkt oder Standpunkt %s hat keine Lagekoordinaten."},
    {22931, "Höhe für Punkt %s"},
    {22932, "Anschlusspunkt    |Delta-H    |H/R  |Stdabw. "},
    {22933, "&Hin (AP -> %s)"},
    {22934, "Hin|Rück"},
    {22935, "R|H"},
    {22936, "Delta-H (m)|Std.abw. (m)|Lösche Zeile|Nächste Zeile"},
    {22937, "Der Anschlusspunkt %s hat entweder keine Höhe oder er existiert nicht."},
    {22949, "Der Neupunkt hat den gleichen Namen wie einer seiner Anschlusspunkte."},
    {23443, "Nivellement|Tachymetrisch"},
    {23444, "* Wurzel (Länge in km)|* L (m) / Wurzel(N-1)"},
};
} // namespace

KXW_REGISTER_RESOURCES(KxPtCalcTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kStringsPtCalc);
}

QString kxptcalc::Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}

const QString& kxptcalc::PointModule()
{
    // The static object outlives each call, which is what makes returning a reference valid.
    static const QString module = QStringLiteral("PointDlg");
    return module;
}

void kxptcalc::Tell(KxFeedback* messages, unsigned helpId, unsigned textId)
{
    if (messages) messages->Ask(PointModule(), helpId, 1050, 0, textId);
}
