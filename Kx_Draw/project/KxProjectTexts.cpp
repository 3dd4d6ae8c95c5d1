/*
 * Enters the German texts of the project documents and the project collection in the string table,
 * under this module's name and the ids of the header, and hands out single parts of them. Some
 * strings pack several texts into one, so the order of their parts is a contract with the callers.
 * Where a text holds %s or %d, the arguments must match these in number, type and order.
 */
#include "project/KxProjectTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxStrings.h"

KXW_REGISTER_RESOURCES(KxProjectTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The fields are separated by line breaks and count by position: the second and third are
    // empty here but must stay, or the file filter and the type names after them would move up.
    r.AddString(module, kxproject::kDrawTemplate,
                QStringLiteral("Planfenster\n\n\nM-Datei (*.M;*.MF;*.MFZ)\n.M;.MF;.MFZ\nKX.ORTELA.Plan\nORTELA Plan"));
    r.AddString(module, kxproject::kCoorTemplate,
                QStringLiteral("ORTELA\nProjekt\nProjekt\nKX Projekt Datei (*.KX;*.KXZ;*.KXM)\n.KX;.KXZ;.KXM\n"
                               "KX.ORTELA.Project\nORTELA Projekt"));
    r.AddString(module, kxproject::kNoRelativePath,
                QString::fromUtf8("Für das Projekt %s konnte kein relativer Pfad ermittelt werden. Daher wurde der "
                                  "absolute Pfad verwendet."));
    r.AddString(module, kxproject::kCollectionHeader, QStringLiteral("! ORTELA-Projektsammlung erstellt am %s"));
    // The first %d is the number of open projects, the second that of the unsaved ones. Part 0 is
    // the question, parts 1 and 2 are the two answers.
    r.AddString(module, kxproject::kUnsavedProjects,
                QString::fromUtf8("Von den %d geöffneten Projekten sind %d Projekt(e) noch nicht gespeichert!\r\n\r\n"
                                  "Was möchten Sie tun?|Alle speichern|Weiter ohne Speichern"));
    r.AddString(module, kxproject::kProjectWithoutFile,
                QString::fromUtf8("Das Projekt %s wurde noch nicht auf KX-Datei gespeichert und kann deshalb nicht "
                                  "zur Sammlung hinzugefügt werden."));
    r.AddString(module, kxproject::kCollectionTitles,
                QStringLiteral("Projektsammlung speichern|Projektsammlung laden|Projektsammlung"));
    r.AddString(module, kxproject::kCollectionFilter, QStringLiteral("Projektsammlung (*.KXM)|*.KXM||"));
    r.AddString(module, kxproject::kNameChanged,
                QString::fromUtf8("Projektnamen müssen eindeutig sein. Der neue Projektname wird daher geändert in: "
                                  "%s ."));
    // The archive comes first, then the project that has to be closed.
    r.AddString(module, kxproject::kArchiveProjectOpen,
                QString::fromUtf8("Vor dem Öffnen des Archivs %s muss das Projekt %s geschlossen werden, da ansonsten "
                                  "die Projektdatei (KX-Datei) nicht überschrieben werden kann."));
    r.AddString(module, kxproject::kProVISaveAs,
                QString::fromUtf8("Dieses Projekt wurde aus ProVI aufgerufen. Es kann daher nicht unter einem "
                                  "anderen Namen gespeichert werden."));
    r.AddString(module, kxproject::kOpenWarnings,
                QString::fromUtf8("Beim Öffnen der Projekte wurden Warnungen ausgegeben."));
    r.AddString(module, kxproject::kProjectNotFound,
                QStringLiteral("Das Projekt %s wurde nicht gefunden und konnte daher nicht geöffnet werden."));
}

QString kxproject::TextPart(unsigned id, int index)
{
    // With kCollectionTitles, index 1 gives "Projektsammlung laden". The template strings hold no
    // bar, so their line-break fields can't be reached this way.
    return StrPart(kxw::LoadString(id), index, u'|');
}
