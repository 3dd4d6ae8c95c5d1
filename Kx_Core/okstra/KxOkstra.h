#pragma once
// KxOkstra: what the OKSTRA class library knows beyond one file - the schema versions it can write and the
// terrain-model types of the catalogue - as the export dialogs offer them. Asked through the installed
// KxOklabiSession; without one (or when the library fails) the lists stay empty. UI thread only.

#include <QStringList>
#include <vector>

class KxOkstra
{
public:
    /// The schema versions known, as texts such as "1.015"; the list is replaced.
    static void LoadXMLSchemaVersions(QStringList& versions);
    /// The terrain-model types, each a list of texts whose first is the numeric key and whose second the text
    /// shown; the list is replaced.
    static void Key_GetDTMTypes(std::vector<QStringList>& types);
};
