#include "document/KxDrawDocTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

KXW_REGISTER_RESOURCES(KxDrawDocTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxdrawdoc::kTitle, QStringLiteral("Planausgabe"));
    r.AddString(module, kxdrawdoc::kDxfOneFrame,
                QString::fromUtf8("Beim Speichern auf DXF-Datei darf sich nur ein Rahmenplan in der Selektion befinden. "
                                  "Bitte korrigieren Sie Ihre Auswahl."));
    r.AddString(module, kxdrawdoc::kDxfSideBySide,
                QString::fromUtf8("Sie haben %d Pläne zum Speichern ausgewählt.\n\nDiese Pläne werden gemeinsam im "
                                  "DXF-Modellbereich abgebildet. Um Überlappungen zu vermeiden, behält nur der erste "
                                  "Plan seine Koordinaten. Alle weiteren Pläne werden im Rechtswert verschoben."));
    r.AddString(module, kxdrawdoc::kPlanName, QStringLiteral("Plan (%s)"));
    r.AddString(module, kxdrawdoc::kTempLayerRestored,
                QString::fromUtf8("Der temporäre Layer %s (und evtl. weitere) wurde wieder hergestellt, da noch "
                                  "Referenzen auf diesen Layer bestehen."));
    r.AddString(module, kxdrawdoc::kPageNumber, QStringLiteral("Seite: %d"));
    r.AddString(module, kxdrawdoc::kShowSheetArea,
                QString::fromUtf8("Wollen Sie die Blattbegrenzung als strichlierte Linie sehen?\n\nHinweis: Über "
                                  "'Ansicht / Optionen' kann die Blattbegrenzung jederzeit wieder abgeschaltet "
                                  "werden.|&Ja|&Nein|&Abbrechen"));
    // Drawing files
    r.AddString(module, kxdrawdoc::kUnnamed, QStringLiteral("NAMENLOS"));
    r.AddString(module, kxdrawdoc::kPeepholeSheets,
                QString::fromUtf8("Bei der Speicherung fehlen %Id Pläne, die benötigt werden, um Durchblicke zu "
                                  "füllen\n%s und %Id Pläne, in denen die selektierten Pläne als Durchblicke gezeigt "
                                  "werden.\n%s\nSollen diese Pläne mit in die Speicherung einbezogen "
                                  "werden?|&Ja|&Nein|&Abbrechen"));
}

QString kxdrawdoc::Text(unsigned id)
{
    return kxw::LoadString(id);
}
