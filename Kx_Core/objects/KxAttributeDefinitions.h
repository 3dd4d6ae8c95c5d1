#pragma once
// KxAttributeDefinitions: the rules of the attribute-definitions dialog apart from its window. An object type names
// its MAXATT slots and gives each an attribute type 0 to 9 (names: string 6958 "Frei|Durchmesser|...", -1 for a slot
// without definition). The dialog shows one row "name|type name" per defined slot (plus one empty row while fewer
// than MAXATT are defined); on OK the rows become the slots in their list order, rows without a name skipped, so
// that gaps disappear and a row dragged to the top becomes slot 1.

#include <QString>
#include <QStringList>
#include <vector>

class KxAttributeDefinitions
{
public:
    /// Name of attribute type 0 to 9; empty outside.
    static QString TypeName(int type);
    /// The type whose name equals the text exactly (case-sensitive); -1 when none.
    static int TypeOfName(const QString& name);
    /// The ten type names in the order the type box lists them: 0, 1, 8, 2, 3, 4, 9, 5, 6, 7.
    static QStringList BoxNames();
    /// The list rows of the definitions: "name|type name" for every slot of type 0 or above, then "||" when fewer
    /// than maxAtt rows were made.
    static QStringList Rows(const std::vector<QString>& names, const std::vector<int>& types, int maxAtt);
    /// The slots from the rows ("name|type name"): cleared to empty names and -1, then filled in row order while
    /// fewer than maxAtt are filled; a row with an empty name is skipped.
    static void SlotsFromRows(const QStringList& rows, int maxAtt, std::vector<QString>& names,
                              std::vector<int>& types);
};
