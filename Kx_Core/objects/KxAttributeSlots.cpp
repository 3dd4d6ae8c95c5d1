#include "objects/KxAttributeSlots.h"

#include "utilities/KxNumbers.h"

#include <algorithm>

namespace kxattributeslots
{
/// The slot number of a row's text (text that is no number counts as 0).
int SlotNumber(const QString& text)
{
    return static_cast<int>(GetInt(text.trimmed()));
}
} // namespace kxattributeslots

std::vector<KxAttributeSlots::Row> KxAttributeSlots::RowsOf(const std::vector<tag_ATTRIB>& records)
{
    std::vector<Row> rows;
    rows.reserve(records.size());
    for (const tag_ATTRIB& record : records)
        rows.push_back(record.index >= 0 ? Row{true, QString::number(record.index + 1)} : Row{false, QString()});
    return rows;
}

QString KxAttributeSlots::NextFree(const std::vector<Row>& rows, int maxAttributes)
{
    std::vector<bool> used(static_cast<std::size_t>(std::max(maxAttributes, 0)) + 1, false);
    for (const Row& row : rows) {
        const int number = kxattributeslots::SlotNumber(row.text);
        if (row.ticked && number >= 1 && number <= maxAttributes) used[static_cast<std::size_t>(number)] = true;
    }
    for (int number = 1; number <= maxAttributes; ++number)
        if (!used[static_cast<std::size_t>(number)]) return FormatDouble(number, 0);
    return FormatDouble(maxAttributes, 0);
}

int KxAttributeSlots::CountOutOfRange(const std::vector<Row>& rows, int maxAttributes)
{
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [maxAttributes](const Row& row) {
        const int number = kxattributeslots::SlotNumber(row.text);
        return row.ticked && !row.text.trimmed().isEmpty() && (number < 1 || number > maxAttributes);
    }));
}

void KxAttributeSlots::Apply(const std::vector<Row>& rows, std::vector<tag_ATTRIB>& records)
{
    for (std::size_t i = 0; i < rows.size() && i < records.size(); ++i) {
        const bool slotted = rows[i].ticked && !rows[i].text.trimmed().isEmpty();
        records[i].index = slotted ? kxattributeslots::SlotNumber(rows[i].text) - 1 : -1;
    }
}
