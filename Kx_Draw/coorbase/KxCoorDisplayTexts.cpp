/*
 * Keeps the labels of all item kinds in one registered string, separated by "|", and cuts a single
 * label out of it by the kind's number.
 */
#include "coorbase/KxCoorDisplayTexts.h"

#include "coorbase/KxCoorDisplay.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxStrings.h"

KXW_REGISTER_RESOURCES(KxCoorDisplayTexts)
{
    // The position in the list is the kind's number: "Achsen" stands at 12, so inserting a label
    // shifts every later kind.
    r.AddString(QStringLiteral(KXW_MODULE_NAME), kxcoordisplay::kItemKindLabels,
                QString::fromUtf8("Punkt-Symbole|Punkt-Namen|Punkt-Koordinaten|Punkt-Höhen|Objektarten (kurz)|"
                                  "Punkt-Attribute|RGB-Farbe|Linien|DGM-Linien|DGM-Höhenlinien|DGM-Höhenstufen|"
                                  "DGM-Neigungsschatten|Achsen|Profile|Profilpunkte|3D-Objekte|Messungen|Netz|"
                                  "Vektoren|Geoid|Hintergrundbild|Vorschau"));
}

QString kxcoordisplay::ItemKindLabel(unsigned kind)
{
    // Kind 22 is the first one refused.
    if (kind >= static_cast<unsigned>(KxCoorDisplay::kItemKinds)) return QString();
    QString labels;
    kxw::StringTable::Load(kItemKindLabels, labels);
    return StrPart(labels, static_cast<int>(kind), u'|');
}
