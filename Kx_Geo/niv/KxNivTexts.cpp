#include "niv/KxNivTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
struct NivString
{
    unsigned id;
    const char* text;
};

const NivString kStringsNiv[] = {
    {22280, "NXO-Datei speichern"},
    {22281, "NXO-Datei (*.NXO)|*.NXO|Alle Dateien (*.*)|*.*||"},
    {22282, "Der Export der Nivellementdaten auf das NXO-Format ist fehlgeschlagen."},
    {22283, "Die Ausgabedatei '%s' für NXO-Net muss mindestens 8 Zeilen enthalten!"},
};
} // namespace

KXW_REGISTER_RESOURCES(KxNivTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const NivString& s : kStringsNiv)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

QString kxniv::Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
