#pragma once
// KxObjectTypeTableDecision: the editing of a whole object-type table in the table dialog (template 6980
// "Tabelle der Objektarten"). The table is the caller's copy of the application's table; every change is made on it
// at once. Confirmed, the copy was changed and saved and the caller puts it in place; nobody deciding keeps the
// application's table (KxObjectTypes::EditTable).

#include "utilities/KxDecision.h"

class KxObjectTypes;

class KxObjectTypeTableDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6980;

    /// `warn`: ask before the changes are taken over (a project has unsaved changes).
    KxObjectTypeTableDecision(KxObjectTypes* edited, int warn)
        : KxDecision(kDialogId, QStringLiteral("Tabelle der Objektarten")), table(edited), warn(warn)
    {}

    KxObjectTypes* table;
    int warn;
};
