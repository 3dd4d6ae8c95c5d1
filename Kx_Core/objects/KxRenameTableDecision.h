#pragma once
// KxRenameTableDecision: the editing of the point renaming table ("Punkte umbenennen", template 7020) of the object
// types. The dialog loads the table from the PKU file of `types` and edits it; confirmed, `table` holds the rows
// taken over (saved or not, as the user chose). Nobody deciding leaves the table as it was.

#include "utilities/KxDecision.h"

class KxObjectTypes;
class KxPkuTable;

class KxRenameTableDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 7020;

    KxRenameTableDecision(KxObjectTypes& types, KxPkuTable& table)
        : KxDecision(kDialogId, QStringLiteral("Punkte umbenennen")), types(types), table(table)
    {}

    KxObjectTypes& types;
    KxPkuTable& table;
};
