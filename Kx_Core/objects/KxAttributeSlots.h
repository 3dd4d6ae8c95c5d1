#pragma once
// KxAttributeSlots: the rules of the attribute assignment's list, apart from its window. Each row shows a record's
// name and the 1-based slot as text; a ticked row with a slot text goes into that slot, any other row into none.
// A newly ticked row gets the smallest slot from 1 to the maximum attribute count that no ticked row holds (the
// maximum when all are held).

#include "objects/KxObjectType.h"

#include <QString>

#include <vector>

class KxAttributeSlots
{
public:
    /// One row of the list: ticked, and the slot text as typed (1-based).
    struct Row
    {
        bool ticked = false;
        QString text;
    };

    /// The rows of the records: the slot + 1 as text and ticked for a slot of 0 or more, else empty and unticked.
    static std::vector<Row> RowsOf(const std::vector<tag_ATTRIB>& records);
    /// The slot text a row gets when ticked: the smallest number from 1 to maxAttributes that no other ticked row
    /// holds (rows whose text is such a number), maxAttributes when all are held.
    static QString NextFree(const std::vector<Row>& rows, int maxAttributes);
    /// The number of ticked rows whose trimmed text is not empty and no number from 1 to maxAttributes.
    static int CountOutOfRange(const std::vector<Row>& rows, int maxAttributes);
    /// Writes the rows' slots into the records (row i belongs to record i): the number - 1 for a ticked row with
    /// a text, else -1.
    static void Apply(const std::vector<Row>& rows, std::vector<tag_ATTRIB>& records);
};
