/*
 * Fills the string table with the German titles, messages and questions of the drawing document
 * and reads them back by id. The registration block enters each text under the module's name, and
 * kxdrawdoc::Text later fetches one through kxw::LoadString, so the registration has to run before
 * the first lookup. Many texts are templates whose placeholders the caller fills, which makes the
 * number, order and type of the placeholders part of the contract with the calling code. Questions
 * carry their answers at the end, separated by "|", with "&" before the shortcut letter.
 */
#include "document/KxDrawDocTexts.h"

#include "platform/KxResourceRegistry.h"
#include "api/KxProfilePool.h"
#include "platform/KxStringTable.h"

// The registry r is not declared here; it comes from the macro, which takes the block as its body.
KXW_REGISTER_RESOURCES(KxDrawDocTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxdrawdoc::kTitle, QStringLiteral("Planausgabe"));
    // Long texts consist of adjacent literals that the compiler joins without a gap, so each piece
    // needs its own space at the end or two words run together.
    r.AddString(module, kxdrawdoc::kDxfOneFrame,
                QString::fromUtf8("Beim Speichern auf DXF-Datei darf sich nur ein Rahmenplan in der Selektion befinden. "
                                  "Bitte korrigieren Sie Ihre Auswahl."));
    // The umlauts are decoded by fromUtf8, so the bytes of these literals must be UTF-8; in
    // another encoding they would come out garbled.
    r.AddString(module, kxdrawdoc::kDxfSideBySide,
                QString::fromUtf8("Sie haben %d Pläne zum Speichern ausgewählt.\n\nDiese Pläne werden gemeinsam im "
                                  "DXF-Modellbereich abgebildet. Um Überlappungen zu vermeiden, behält nur der erste "
                                  "Plan seine Koordinaten. Alle weiteren Pläne werden im Rechtswert verschoben."));
    // With the scale text 1:500 this becomes "Plan (1:500)".
    r.AddString(module, kxdrawdoc::kPlanName, QStringLiteral("Plan (%s)"));
    r.AddString(module, kxdrawdoc::kTempLayerRestored,
                QString::fromUtf8("Der temporäre Layer %s (und evtl. weitere) wurde wieder hergestellt, da noch "
                                  "Referenzen auf diesen Layer bestehen."));
    r.AddString(module, kxdrawdoc::kPageNumber, QStringLiteral("Seite: %d"));
    // Three answers: a caller has to tell "Nein" from "Abbrechen".
    r.AddString(module, kxdrawdoc::kShowSheetArea,
                QString::fromUtf8("Wollen Sie die Blattbegrenzung als strichlierte Linie sehen?\n\nHinweis: Über "
                                  "'Ansicht / Optionen' kann die Blattbegrenzung jederzeit wieder abgeschaltet "
                                  "werden.|&Ja|&Nein|&Abbrechen"));
    // Profile plans
    r.AddString(module, KxProfilePool::kDisconnectQuestion,
                QString::fromUtf8("Es gibt %Id Profilpläne, die mit Projekten verbunden sind und die nach dem "
                                  "Schließen des Projektes weniger Profile zeigen würden. Möchten Sie die Profilpläne "
                                  "von den Projektdaten trennen und so die Profildarstellung beibehalten?|&Ja|&Nein"));
    // Uses the numbered markers of QString::arg, not printf placeholders: %1 is the station, %2
    // the axis.
    r.AddString(module, KxProfilePool::kNotWrittenBackText,
                QString::fromUtf8("Das Profil an Station %1 der Achse '%2' wurde nicht in ein Projekt "
                                  "zurückgespeichert."));
    // The answers name the two actions, connect or new plans, so neither of them means cancel.
    r.AddString(module, kxdrawdoc::kProfileReconnect,
                QString::fromUtf8("Es gibt im Planfenster nicht verbundene Profilpläne (z.B. Plan '%s'), die wieder "
                                  "verbunden werden können.\n\nDabei bleiben zusätzliche Zeichenelemente erhalten, "
                                  "soweit sie nicht auf den Layern der ORTELA-Profildaten liegen.\n\nMöchten Sie die "
                                  "Profile mit den bestehenden Plänen verbinden oder neue Profilpläne "
                                  "erzeugen?|&Verbinden|&Neue Pläne"));
    // Both placeholders are numbers, so swapped arguments would go unnoticed: the selected count
    // comes first, then the further ones. In Microsoft's printf formats %Id takes a pointer-sized
    // integer, which is wider than int in a 64-bit program.
    r.AddString(module, kxdrawdoc::kProfileExportFurther,
                QString::fromUtf8("Neben den %Id ausgewählten Profilen gibt es noch %Id weitere Profilpläne, die "
                                  "bearbeitet wurden und deren Profildaten in die Projekte zurück gespeichert werden "
                                  "können.\n\nMöchten Sie die Profildaten dieser weiteren Profilpläne ebenfalls in "
                                  "die Projekte zurück speichern?|&Ja|&Nein"));
    r.AddString(module, kxdrawdoc::kProfileExportQuestion,
                QString::fromUtf8("Möchten Sie die geänderten Profildaten in die zugehörigen Projekte zurück "
                                  "speichern?\n\n(Hinweis: Um die Profildaten endgültig zu speichern, müssen alle "
                                  "beteiligten Projekte gespeichert werden.)|&Ja|&Lieber nicht"));
    // The counterpart of the export question: here "Ja" discards the changes made in the plans.
    r.AddString(module, kxdrawdoc::kProfileImportQuestion,
                QString::fromUtf8("Möchten Sie die Profildaten aus den Projekten laden und Ihre bisherigen Änderungen "
                                  "aus den Profilkonstruktionen verwerfen?|&Ja|&Lieber nicht"));
    r.AddString(module, kxdrawdoc::kProfileDisconnect,
                QString::fromUtf8("Die selektierten Pläne werden unwiderruflich vom Projekt getrennt. Wollen Sie "
                                  "fortfahren?|&Ja|&Abbrechen"));
    r.AddString(module, kxdrawdoc::kProfileErrors, QString::fromUtf8("Es sind Fehler aufgetreten."));
    // Drawing files
    r.AddString(module, kxdrawdoc::kUnnamed, QStringLiteral("NAMENLOS"));
    // Takes four arguments in the order count, list, count, list: first the plans needed to fill
    // viewports, then the plans that show the selected ones. A number passed where %s stands would
    // be read as a pointer by a printf-style formatter.
    r.AddString(module, kxdrawdoc::kPeepholeSheets,
                QString::fromUtf8("Bei der Speicherung fehlen %Id Pläne, die benötigt werden, um Durchblicke zu "
                                  "füllen\n%s und %Id Pläne, in denen die selektierten Pläne als Durchblicke gezeigt "
                                  "werden.\n%s\nSollen diese Pläne mit in die Speicherung einbezogen "
                                  "werden?|&Ja|&Nein|&Abbrechen"));
}

QString kxdrawdoc::Text(unsigned id)
{
    // Nothing is filled in or split here; placeholders and answer parts are left to the caller.
    // The messages that the header keeps as const char* have no id and are used directly.
    return kxw::LoadString(id);
}
