#include "fieldrep/KxFieldRepTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
struct FieldRepString
{
    unsigned id;
    const char* text;
};

const FieldRepString kStringsFieldRep[] = {
    {21000, "Absteckprotokoll|Einmessungsprotokoll"},
    {21001, "Projekt"},
    {21002, "Trupp"},
    {21003, "Messung"},
    {21004, "Bitte geben Sie eine existierende Messdatei ein."},
    {21005, "Objekt|"},
    {21006, "Bezirk|"},
    {21007, "Lagesystem|GK"},
    {21008, "Höhensystem|NN"},
    {21009, "Beobachter|"},
    {21010, "Datum|22-Jan-2003"},
    {21011, "Verfahren|Polar"},
    {21012, "Instrument|"},
    {21013, "Wetter|bedeckt"},
    {21023, "Messdatei öffnen"},
    {21024, "Punktname von-bis?"},
    {21025, "Eine Z-Datei enthält leider keine Absteck-Informationen."},
    {21028, "Standard|Variante"},
    {21049, "Beschreibung"},
    {21060, "GNSS Absteckprotokoll"},
    {21061, "Eine 8-Datei enthält leider keine Absteck-Informationen."},
    {22034, "NXO-Datei speichern"},
    {22035, "NXO-Datei (*.NXO)|*.NXO|Alle Dateien (*.*)|*.*||"},
    {22036, "PS(0)"},
    {22037, "Der Export der tachymetrischen Messdaten auf das NXO-Format ist fehlgeschlagen."},
    {22038, "Die Ausgabedatei '%s' für NXO-Net muss mindestens 8 Zeilen enthalten!"},
};
} // namespace

KXW_REGISTER_RESOURCES(KxFieldRepTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const FieldRepString& s : kStringsFieldRep)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

QString kxfieldrep::Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}

QString kxfieldrep::TextPart(unsigned id, int index)
{
    const QStringList parts = Text(id).split(u'|');
    return index >= 0 && index < parts.size() ? parts.at(index) : QString();
}
