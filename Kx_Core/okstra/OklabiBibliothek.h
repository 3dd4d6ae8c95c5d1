#pragma once
// Oklabi::Bibliothek: the OKSTRA class library as a whole, behind which the objects of namespace Oklabi live. A
// program that has the library installs it at start; a build without it installs none, and every OKSTRA operation
// then refuses. Tests install the double of the test-support library.
//
// UI thread only; the installed library is process-wide and not owned.

#include "okstra/OklabiText.h"
#include "okstra/OklabiVersion.h"

namespace Oklabi
{
class AusgabeKonverter;
class Datenbestand;
class Eingabe;
class EingabeKonverter;
class Umgebung;

class Bibliothek
{
public:
    virtual ~Bibliothek() = default;
    virtual Umgebung& GibUmgebung() = 0;
    /// A new empty data set of the version, owned by the caller.
    virtual Datenbestand* ErzeugeDatenbestand(const Version& version) = 0;
    /// A converter over the input (null when the input cannot be opened), owned by the caller.
    virtual EingabeKonverter* ErzeugeXMLEingabeKonverter(const Eingabe& input) = 0;
    virtual EingabeKonverter* ErzeugeCTEEingabeKonverter(const Eingabe& input) = 0;
    /// A converter writing OKSTRA XML into the file at the path, owned by the caller.
    virtual AusgabeKonverter* ErzeugeXMLAusgabeKonverter(const Text& path) = 0;
    /// Throws Ausnahme unless the catalogue of the version holds the object type.
    virtual void PruefeObjektart(const Text& name, const Version& version) = 0;

    /// Installs `library` (null: none); answers the one installed before.
    static Bibliothek* Installiere(Bibliothek* library);
    /// The installed library, or null.
    static Bibliothek* Installierte();
    /// The installed library; Ausnahme with the text of the missing library when there is none.
    static Bibliothek& Gib();
};
} // namespace Oklabi
