#pragma once
// Oklabi::Umgebung: the class library's environment: its numbered settings (0 the XML schema folder, 8 the
// feature tables, 12 the resources, 23 and 24 the library's date and version, 25 and 26 the schema database's
// version and name), its XML schema folder and the message sink and progress watcher registered with it.

#include "okstra/OklabiText.h"

namespace Oklabi
{
class Fortschrittswaechter;
class Protokollant;

class Umgebung
{
public:
    virtual ~Umgebung() = default;
    virtual void SetzeEinstellung(int setting, const Text& value) = 0;
    virtual Text GibEinstellung(int setting) const = 0;
    virtual Text GibXMLSchemaVerzeichnis() const = 0;
    /// Registers the sink for messages of the type (null: none); answers the one registered before.
    virtual Protokollant* Registriere(Protokollant* sink, int type) = 0;
    /// Registers the watcher (null: none); answers the one registered before.
    virtual Fortschrittswaechter* Registriere(Fortschrittswaechter* watcher) = 0;
};
} // namespace Oklabi
