/*
 * Turns the chosen columns and range texts into the format's slot mapping and decides whether the
 * choices can be accepted. Range texts go through one parser, shared by Check(), Columns() and
 * IsValidRange(), so the three agree on what a range looks like. Columns() refuses nothing and
 * gives an unreadable range the positions -1; the refusal comes from Check(). Neither changes the
 * settings.
 */
#include "access/KxAccessSettings.h"

#include "utilities/KxNumbers.h"

#include <QStringList>

namespace
{
// The outputs can be written even when the answer is false: "5-3" leaves 5 and 3 behind. Use them
// only after true.
bool AccessSettingsRange(const QString& range, int* first, int* last)
{
    const QStringList parts = range.split(QLatin1Char('-'));
    if (parts.size() != 2 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty()) return false;
    *first = static_cast<int>(GetInt(parts[0]));
    *last = static_cast<int>(GetInt(parts[1]));
    return *first > 0 && *last >= *first;
}

/// A valid range that starts by `firstAllowed` and ends by `lastAllowed` and is at most `lengthAllowed` long.
bool AccessSettingsRangeFits(const QString& range, int firstAllowed, int lastAllowed, int lengthAllowed)
{
    if (range.isEmpty()) return true;
    int first = 0;
    int last = 0;
    // With the project limits "100-198" fits, being 99 characters long; "101-110" starts too late
    // and "1-100" is one character too long.
    return AccessSettingsRange(range, &first, &last) && first <= firstAllowed && last <= lastAllowed &&
           last - first + 1 <= lengthAllowed;
}
} // namespace

int KxAccessSettings::HeightValidity() const
{
    switch (validVt) {
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 4;
    case 4:
        return 2;
    default:
        return 0;
    }
}

bool KxAccessSettings::IsValidRange(const QString& range)
{
    int first = 0;
    int last = 0;
    return range.isEmpty() || AccessSettingsRange(range, &first, &last);
}

std::array<ACCESSCOL, KxAccessSettings::kSlots> KxAccessSettings::Columns() const
{
    std::array<ACCESSCOL, kSlots> mapping;
    mapping[kName] = {columnName, 0, rangeName};
    mapping[kEast].column = columnEast;
    mapping[kNorth].column = columnNorth;
    mapping[kHeight].column = columnHeight;
    for (int i = 0; i < 9; ++i)
        mapping[kCode + i] = {columns[i], 0, ranges[i]};
    mapping[kProject] = {projectColumn, 0, projectRange};
    for (int s = 0; s < kSlots; ++s) {
        ACCESSCOL& slot = mapping[s];
        // Also clears what a failed parse may have left in first and last.
        if (!(withFields && !slot.range.isEmpty() && AccessSettingsRange(slot.range, &slot.first, &slot.last)))
            slot.first = slot.last = -1;
        // The lowest slot claims the later ones, and a claimed slot keeps its owner. With one
        // column for name, code and project, slot 0 becomes the owner of 4 and 13; slot 4 then
        // finds 13 taken.
        for (int later = s + 1; later < kSlots && !slot.column.isEmpty(); ++later)
            if (mapping[later].owner == -1 && mapping[later].column == slot.column) mapping[later].owner = s;
    }
    return mapping;
}

unsigned KxAccessSettings::Check() const
{
    if (table.isEmpty() || columnName.isEmpty() || columnEast.isEmpty() || columnNorth.isEmpty() ||
        columnHeight.isEmpty() || columns[0].isEmpty())
        return kMissingColumnText;
    const QStringList coordinates{columnEast, columnNorth, columnHeight};
    QStringList fields{columnName};
    for (const QString& column : columns)
        if (!column.isEmpty()) fields.append(column);
    if (withFields) {
        if (!AccessSettingsRangeFits(projectRange, kProjectRangeLimit + 1, kLineLength, kProjectRangeLimit))
            return kBadRangeText;
        if (!AccessSettingsRangeFits(rangeName, kLineLength, kLineLength, kLineLength)) return kBadRangeText;
        for (const QString& range : ranges)
            if (!AccessSettingsRangeFits(range, kLineLength, kLineLength, kLineLength)) return kBadRangeText;
    }
    // Coordinates never share a column, with ranges or without.
    for (const QString& coordinate : coordinates)
        if (coordinates.count(coordinate) > 1 || fields.contains(coordinate)) return kColumnTwiceText;
    // With ranges on, name, code and attributes may share a column, each cutting out its own part.
    if (!withFields && fields.removeDuplicates() > 0) return kColumnTwiceText;
    // The coordinate columns are not in `fields`, so a project column that names one of them is
    // refused here.
    if (!projectColumn.isEmpty() && !fields.contains(projectColumn)) return kProjectUnmappedText;
    return 0;
}
