/*
 * Registers the German texts of a site-plan run in the string table under the ids of the header,
 * so that code showing them fetches them by module and id.
 */
#include "plangen/KxPlanTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

KXW_REGISTER_RESOURCES(KxPlanTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxplantexts::kAbortButton, QStringLiteral("&Abbrechen"));
    // The question comes first and the two button labels follow, parted by bars; a translation has
    // to keep the bars and their order.
    r.AddString(module, kxplantexts::kAbortQuestion,
                QStringLiteral("Soll die Planerstellung abgebrochen werden?|&Ja|&Nein"));
    r.AddString(module, kxplantexts::kOutsideProject,
                QString::fromUtf8("Der Planausschnitt deckt sich nicht mit dem Projektgebiet. Bitte definieren Sie "
                                  "den Planausschnitt neu."));
    r.AddString(module, kxplantexts::kExtentUnchanged,
                QString::fromUtf8("Der Ausschnitt des zu erweiternden Planes wurde nicht verändert. Das Projektgebiet "
                                  "ist jedoch größer und wird von dem neuen Plan nicht abgedeckt.\n\nSoll der "
                                  "Ausschnitt trotzdem beibehalten werden?|&Ja|&Nein"));
    // Three variants in one string, parted by bars in the order all, visible, selected; %Id is
    // where the count goes.
    r.AddString(module, kxplantexts::kPointsSummary,
                QStringLiteral("%Id Punkte (alle)|%Id Punkte (sichtbar)|%Id Punkte (selektiert)"));
    r.AddString(module, kxplantexts::kCotesSummary, QString::fromUtf8("%Id Höhen- / Tiefenkoten"));
    r.AddString(module, kxplantexts::kLinesSummary, QStringLiteral("%Id Polylinien"));
    r.AddString(module, kxplantexts::kDtmLinesSummary, QStringLiteral("%Id DGM Linien"));
    r.AddString(module, kxplantexts::kTriangleNumbersSummary, QStringLiteral("Dreiecksnummern"));
    r.AddString(module, kxplantexts::kContoursSummary, QString::fromUtf8("%Id Höhenlinien"));
}
