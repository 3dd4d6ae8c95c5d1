#pragma once
// Oklabi::AusgabeKonverter: writes a data set as OKSTRA XML into a file (the library's XMLAusgabeKonverter on a
// DateiAusgabe), with the header items set before (0 description, 1 author, 2 organisation, 4 creator,
// 5 authorisation). Made by the installed library, released with Vernichte by its holder.

#include "okstra/OklabiText.h"

namespace Oklabi
{
class Datenbestand;

class AusgabeKonverter
{
public:
    virtual ~AusgabeKonverter() = default;
    virtual void SetzeKopfdaten(int item, const Text& value) = 0;
    /// Writes the data set; Ausnahme when it cannot.
    virtual void Schreibe(Datenbestand& data) = 0;
    /// Finishes and closes the file.
    virtual void Schliesse() = 0;
    virtual void Vernichte() { delete this; }
};
} // namespace Oklabi
