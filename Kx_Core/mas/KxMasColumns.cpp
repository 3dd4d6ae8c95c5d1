// KxMasColumns: the column ranges of a MAS80 file, their defaults, settings and check.

#include "mas/KxMasColumns.h"

#include "files/KxPersistence.h"
#include "utilities/KxNumbers.h"

namespace
{
/// The narrowest coordinate field: a digit, the point and three decimals.
constexpr int kMasColumnsCoordinateWidth = 5;

/// The two numbers of a range text; 0 for a missing one.
void MasColumnsBounds(const QString& text, std::int64_t& from, std::int64_t& to)
{
    // Without the trimming a leading blank would be taken for the separator. "9-16", "9,16" and "9
    // 16" all give 9 and 16; a text without a separator leaves `to` at 0.
    const QString trimmed = text.trimmed();
    qsizetype split = 0;
    while (split < trimmed.size() && trimmed[split] != u'-' && trimmed[split] != u',' && trimmed[split] != u' ')
        ++split;
    from = GetInt(trimmed.left(split), 0, 0, nullptr);
    to = split < trimmed.size() ? GetInt(trimmed.mid(split + 1), 0, 0, nullptr) : 0;
}
} // namespace

KxMasColumns KxMasColumns::Defaults()
{
    KxMasColumns columns;
    columns.texts[kName] = QStringLiteral("9-16");
    columns.texts[kEast] = QStringLiteral("58-67");
    columns.texts[kNorth] = QStringLiteral("69-78");
    columns.texts[kHeight] = QStringLiteral("22-29");
    columns.texts[kCode] = QStringLiteral("17-20");
    return columns;
}

QString KxMasColumns::Key(int range)
{
    static const char* const keys[kFirstAttribute] = {"PNAME", "EAST", "NORTH", "LEVEL", "CODE"};
    // Range 5 gives "ATTR1" and range 12 gives "ATTR8".
    return range < kFirstAttribute ? QString::fromLatin1(keys[range])
                                   : QStringLiteral("ATTR%1").arg(range - kFirstAttribute + 1);
}

void KxMasColumns::Load(KxPersistence* persist)
{
    // Without a settings store the texts stay as they were, so defaults set before remain in
    // force.
    if (!persist)
        return;
    for (int range = 0; range < kRanges; ++range)
        persist->LoadKey(kSettingsScope, Section(), Key(range), &texts[static_cast<std::size_t>(range)]);
}

int KxMasColumns::Save(KxPersistence* persist, KxFeedback& feedback) const
{
    if (!persist)
        return 0;
    // SaveKey takes a pointer to a modifiable text, which this const method cannot give to its
    // own. A failed key does not stop the remaining ones, but it makes the result 0.
    std::array<QString, kRanges> copy = texts;
    int saved = 1;
    for (int range = 0; range < kRanges; ++range)
        saved &= persist->SaveKey(kSettingsScope, Section(), Key(range), &copy[static_cast<std::size_t>(range)],
                                  feedback);
    return saved ? 1 : 0;
}

bool KxMasColumns::Apply(Fields& fields) const
{
    // The ranges are gathered apart, so that a bad one late in the list leaves the caller's fields
    // whole.
    Fields taken{};
    for (int range = 0; range < kRanges; ++range) {
        std::int64_t from = 0, to = 0;
        MasColumnsBounds(texts[static_cast<std::size_t>(range)], from, to);
        Field& field = taken[static_cast<std::size_t>(range)];
        if (range < kCode) {
            // "58-61" is refused as an easting because it is only 4 wide. FormatRecord relies on
            // this minimum when it places the decimal point.
            const std::int64_t least = range == kName ? 1 : kMasColumnsCoordinateWidth;
            if (from < 1 || to > kRecordLength || to - from + 1 < least)
                return false;
        } else {
            if (to < from || from < 0 || to > kRecordLength)
                return false;
            // An empty text gives 0 and 0, passes the check and keeps width 0, which means no
            // columns.
            if (from == 0)
                continue;
        }
        // From 1-based inclusive to start and width: "9-16" becomes start 8, width 8.
        field = {static_cast<int>(from - 1), static_cast<int>(to - from + 1)};
    }
    fields = taken;
    return true;
}
