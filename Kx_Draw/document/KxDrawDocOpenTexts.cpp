/*
 * Puts the texts for saving, handing over, deleting and choosing drawing sheets into the string
 * table, each under the module name and an id from the header. Code that shows a message passes
 * the id, and the placeholders are filled with the values given there. The number, order and type
 * of the placeholders are therefore a contract with the callers. In questions, the parts after the
 * first '|' are the button labels, and '&' marks the shortcut letter.
 */
#include "document/KxDrawDocOpenTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QString>

KXW_REGISTER_RESOURCES(KxDrawDocOpenTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxdrawopen::kSaveOneSheet,
                QString::fromUtf8("Der Plan '%s' wurde geändert oder neu eingegeben. Wollen Sie den Plan auf M-Datei "
                                  "speichern?|&Ja|&Nein|&Abbrechen"));
    // The first number is the count of all sheets, the second that of the unsaved ones, followed
    // by their list. A translation must keep this order.
    r.AddString(module, kxdrawopen::kSaveSheets,
                QString::fromUtf8("Von allen %d Plänen sind %d noch nicht gesichert:\n\n%s\n\nWollen Sie diese Pläne "
                                  "auf M-Datei speichern?|&Ja|&Nein|&Abbrechen"));
    r.AddString(module, kxdrawopen::kUntitled, QStringLiteral("Unbenannt"));
    r.AddString(module, kxdrawopen::kHandoverTitle, QString::fromUtf8("Pläne speichern zur Weitergabe"));
    // Pairs of description and pattern, closed by "||". Three entries share *.ZIP, so the
    // extension alone does not tell which DXF format was chosen.
    r.AddString(module, kxdrawopen::kHandoverFilter,
                QStringLiteral("M-Datei gezippt (*.MFZ)|*.MFZ|DXF-Format 2012 gezippt (*.ZIP)|*.ZIP|DXF-Format 2004 "
                               "gezippt (*.ZIP)|*.ZIP|DXF-Format R12 gezippt (*.ZIP)|*.ZIP||"));
    // Has no buttons of its own: the hints below begin with a blank line and kDeleteButtons with
    // '|', so question, hint and buttons can be joined in this order.
    r.AddString(module, kxdrawopen::kDeletePlan,
                QString::fromUtf8("Wollen Sie den aktuellen Plan wirklich löschen (kann nicht mehr wiederhergestellt "
                                  "werden)?"));
    // %Id takes a pointer-sized count, unlike the %d in the other texts, so the argument must have
    // that width.
    r.AddString(module, kxdrawopen::kDeleteSelected,
                QString::fromUtf8("Wollen Sie die ausgewählten %Id Pläne wirklich löschen (können nicht mehr "
                                  "wiederhergestellt werden)?"));
    r.AddString(module, kxdrawopen::kDeletePlanPeeped,
                QString::fromUtf8("\n\nHinweis: Alle Durchblicke auf diesen Plan werden ebenfalls gelöscht."));
    r.AddString(module, kxdrawopen::kDeleteSelPeeped,
                QString::fromUtf8("\n\nHinweis: Alle Durchblicke auf diese Pläne werden ebenfalls gelöscht."));
    r.AddString(module, kxdrawopen::kDeleteButtons, QStringLiteral("|&Ja|&Nein"));
    r.AddString(module, kxdrawopen::kOkstraSitePlan,
                QStringLiteral("Der aktuelle Plan ist kein Lageplan.\n\nEs kann immer nur ein Lageplan im "
                               "OKSTRA-Format ausgegeben werden."));
    // Three buttons: go on with storing back, go on without it, or cancel. Changing their order
    // changes what an answer number means.
    r.AddString(
        module, kxdrawopen::kProfilesNotStored,
        QString::fromUtf8("In %d Profilplänen wurden die geänderten Profildaten noch nicht in die Projekte "
                          "zurück gespeichert.\n\nWie wollen Sie fortfahren?|&Weiter mit Zurückspeichern|&Weiter "
                          "ohne Zurückspeichern|&Abbrechen"));
    r.AddString(module, kxdrawopen::kTargetTitle, QString::fromUtf8("Zielplan auswählen"));
    r.AddString(module, kxdrawopen::kTargetListTitle, QString::fromUtf8("Blätter"));
    r.AddString(module, kxdrawopen::kTargetInfo,
                QString::fromUtf8("Wählen Sie den zu ergänzenden Plan oder 'Neuer Plan', wenn Sie einen neuen Plan "
                                  "erstellen möchten."));
    r.AddString(module, kxdrawopen::kTargetNewPlan, QStringLiteral("Neuer Plan"));
    r.AddString(module, kxdrawopen::kDeleteArchive,
                QString::fromUtf8("Die Pläne des Archivs %s wurden geladen.\n\nWollen Sie die Archivdatei jetzt "
                                  "löschen?|&Ja|&Nein"));
    r.AddString(module, kxdrawopen::kNotAvailable,
                QString::fromUtf8("Das Format %s ist in dieser Version nicht verfügbar."));
    r.AddString(module, kxdrawopen::kForeignExtension,
                QStringLiteral("This function can only be used to open files with the extensions "
                               "KX;.KXZ;.KXM;.M;.MF;.MFZ."));
}
