#pragma once
// Oklabi::EingabeKonverter: reads an OKSTRA file (XML or CTE) of an input: its version, the feature meaning list it
// names, and its data set. Made by the installed library (Bibliothek), released with Vernichte by its holder.

#include "okstra/OklabiFblVersion.h"
#include "okstra/OklabiText.h"
#include "okstra/OklabiVersion.h"

namespace Oklabi
{
class Datenbestand;

class EingabeKonverter
{
public:
    virtual ~EingabeKonverter() = default;
    /// The version of the input's content.
    virtual Version GibVersion() = 0;
    /// The feature meaning list the input names.
    virtual FblVersion GibFblVersion() = 0;
    /// The header item of the input (0 description, 1 author, 2 organisation, 4 creator, 5 authorisation).
    virtual Text GibKopfdaten(int item) = 0;
    /// XML only: the schema the input is checked against, as "namespace location".
    virtual void SetzeSchemaLocation(const Text& location) = 0;
    /// The input's data set, handed to the caller; Ausnahme when it cannot be read.
    virtual Datenbestand* GibDatenbestand() = 0;
    virtual void Vernichte() { delete this; }
};
} // namespace Oklabi
