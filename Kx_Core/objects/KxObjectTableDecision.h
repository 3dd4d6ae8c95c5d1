#pragma once
// KxObjectTableDecision: the editing of a whole object-type table (the object-type table dialog, template 6980) in
// which `warn` tells the dialog to warn on OK (a project has unsaved changes). Confirmed, the table holds the
// changes; nobody deciding changes nothing.

#include "utilities/KxDecision.h"

class KxObjectTypes;

class KxObjectTableDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6980;

    KxObjectTableDecision(KxObjectTypes* table, int warn)
        : KxDecision(kDialogId, QStringLiteral("Tabelle der Objektarten")), table(table), warn(warn)
    {}

    KxObjectTypes* table;
    int warn;
};
