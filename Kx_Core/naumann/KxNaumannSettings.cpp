// KxNaumannSettings: the entries of a Naumann point file, their defaults, settings and the template they give.

#include "naumann/KxNaumannSettings.h"

#include "files/KxPersistence.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <cmath>

namespace
{
/// Key, default, edit limit and 1-based columns of each entry.
struct NaumannSettingsEntry
{
    // The name under which Load and Save keep the entry in the settings section.
    const char* key;
    const char* value;
    // Can be smaller than the column range: the year allows 2 characters but has the three columns
    // 55 to 57.
    int limit;
    int first;
    int last;
};
// The row number is the entry's index (kDay, kMonth and so on) and also its place in `entries`, so
// rows cannot be reordered on their own.
constexpr NaumannSettingsEntry kNaumannSettingsEntries[KxNaumannSettings::kEntries] = {
    {"DATED", "13", 2, 60, 61}, {"DATEM", "12", 2, 58, 59}, {"DATEY", "99", 2, 55, 57}, {"GROUP", "11", 3, 49, 51},
    {"INSTR", "46", 3, 52, 54}, {"ZONE", "", 5, 68, 72},    {"LEIT", "", 4, 1, 4},      {"SYMEX", "*", 1, 45, 45},
    {"SYMB", "#1", 3, 46, 48},  {"SCOPE", "875", 4, 41, 44}, {"DTM", "", 2, 62, 63},   {"LINE", "", 2, 64, 65},
    {"EDIT", "", 2, 66, 67},    {"ORIG", "14", 3, 73, 75},
};
/// The columns 41-48 of division and symbol before the prefix takes the fifth place.
constexpr char16_t kNaumannSettingsSymbolPattern[] = u"#####**#";

bool NaumannSettingsIsDate(int entry)
{
    return entry == KxNaumannSettings::kDay || entry == KxNaumannSettings::kMonth ||
           entry == KxNaumannSettings::kYear;
}
} // namespace

KxNaumannSettings KxNaumannSettings::Defaults()
{
    KxNaumannSettings settings;
    for (int entry = 0; entry < kEntries; ++entry)
        settings.entries[static_cast<std::size_t>(entry)] = QString::fromLatin1(kNaumannSettingsEntries[entry].value);
    settings.xAdd = QStringLiteral("0.000");
    settings.yAdd = QStringLiteral("0.000");
    return settings;
}

QString KxNaumannSettings::Key(int entry)
{
    return QString::fromLatin1(kNaumannSettingsEntries[entry].key);
}

KxNaumannSettings::Slot KxNaumannSettings::Columns(int entry)
{
    return {kNaumannSettingsEntries[entry].first, kNaumannSettingsEntries[entry].last};
}

int KxNaumannSettings::EditLimit(int entry)
{
    return kNaumannSettingsEntries[entry].limit;
}

void KxNaumannSettings::Load(KxPersistence* persist)
{
    // Without a settings chain the entries keep what they had, which after Defaults() are the
    // default values.
    if (!persist)
        return;
    for (int entry = 0; entry < kEntries; ++entry)
        persist->LoadKey(kSettingsScope, Section(), Key(entry), &entries[static_cast<std::size_t>(entry)]);
    persist->LoadKey(kSettingsScope, Section(), QStringLiteral("XADD"), &xAdd);
    persist->LoadKey(kSettingsScope, Section(), QStringLiteral("YADD"), &yAdd);
}

int KxNaumannSettings::Save(KxPersistence* persist, KxFeedback& feedback) const
{
    if (!persist)
        return 0;
    // SaveKey takes a pointer to a changeable string, which this const method cannot give from its
    // own members.
    KxNaumannSettings copy = *this;
    int saved = 1;
    // "&=" does not short-circuit, so the remaining keys are still saved after one fails. It works
    // bitwise: a successful SaveKey has to return a value with its lowest bit set.
    for (int entry = 0; entry < kEntries; ++entry)
        saved &= persist->SaveKey(kSettingsScope, Section(), Key(entry), &copy.entries[static_cast<std::size_t>(entry)],
                                  feedback);
    saved &= persist->SaveKey(kSettingsScope, Section(), QStringLiteral("XADD"), &copy.xAdd, feedback);
    saved &= persist->SaveKey(kSettingsScope, Section(), QStringLiteral("YADD"), &copy.yAdd, feedback);
    return saved ? 1 : 0;
}

// Cuts towards zero to whole millions: 3512345.234 gives "3000000.000", and a centre below one
// million gives "0.000".
void KxNaumannSettings::TakeMillions(double centreX, double centreY)
{
    xAdd = QString::asprintf("%.3f", std::trunc(centreX / 1000000.0) * 1000000.0);
    yAdd = QString::asprintf("%.3f", std::trunc(centreY / 1000000.0) * 1000000.0);
}

// Three kinds of result: 0 for a fixed value such as "14", the number for an info such as "#3",
// and -1 for a number outside 1 to kInfos such as "#0".
int KxNaumannSettings::InfoOf(const QString& entry)
{
    const QString text = entry.trimmed();
    if (!text.startsWith(u'#'))
        return 0;
    const std::int64_t number = GetInt(text.mid(1), 0, 0, nullptr);
    if (number < 1 || number > kInfos)
        return -1;
    return text.size() >= 2 ? static_cast<int>(number) : 0;
}

// Exchanges the first and third pair: "131299" becomes "991213", and a second call gives "131299"
// again, so reading and writing share it. Characters after the sixth are dropped, and blank text
// stays empty.
QString KxNaumannSettings::SwapDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    return trimmed.mid(4, 2) + trimmed.mid(2, 2) + trimmed.left(2);
}

KxNaumannSettings::Failure KxNaumannSettings::Build(Layout& layout, QString* refused)
{
    // Changes the entries themselves. The "#" then stands first, which the mid(1) below relies on,
    // and prefix[0] is a real character.
    for (QString& entry : entries)
        while (entry.startsWith(u' '))
            entry.remove(0, 1);
    const auto number = [this](int entry) { return GetInt(entries[static_cast<std::size_t>(entry)], 0, 0, nullptr); };
    // Day, month and year are checked each against its own range, not together as a calendar date.
    if (number(kDay) < 1 || number(kDay) > 31 || number(kMonth) < 1 || number(kMonth) > 12 || number(kYear) < 0 ||
        number(kYear) > 99)
        return Failure::kDate;
    // Collected over the whole list, so that one message can name them together, as in "#0, #12".
    QStringList outside;
    for (const QString& entry : entries)
        if (InfoOf(entry) < 0)
            outside << QStringLiteral("#%1").arg(GetInt(entry.mid(1), 0, 0, nullptr));
    if (!outside.isEmpty()) {
        if (refused)
            *refused = outside.join(QStringLiteral(", "));
        return Failure::kInfos;
    }
    // Built in a local object and assigned at the end, so a failure leaves the caller's layout
    // untouched.
    Layout built;
    built.recordTemplate = QString(kRecordLength, u' ');
    char16_t* record = reinterpret_cast<char16_t*>(built.recordTemplate.data());
    for (int entry = 0; entry < kEntries; ++entry) {
        // These three share columns 41 to 48 and are written together below.
        if (entry == kPrefix || entry == kSymbol || entry == kScope)
            continue;
        const Slot columns = Columns(entry);
        StrEntry(record + columns.first - 1, columns.last - columns.first + 1, entries[static_cast<std::size_t>(entry)],
                 0, 0, 1, 0);
    }
    QString pattern = QString::fromUtf16(kNaumannSettingsSymbolPattern);
    const QString& prefix = entries[kPrefix];
    // Index 4 of the pattern is column 45. An empty prefix leaves the "#" there.
    if (!prefix.isEmpty())
        pattern[4] = prefix[0];
    built.recordTemplate.replace(40, 8, pattern);
    // Has to follow the replacement, which would overwrite the numbers. The positions are 0-based:
    // 40 is column 41 and 44 is column 45.
    SetInt(number(kScope), built.recordTemplate, 40, 4);
    SetInt(number(kSymbol), built.recordTemplate, 44, 4);
    for (int entry = 0; entry < kEntries; ++entry) {
        const int info = InfoOf(entries[static_cast<std::size_t>(entry)]);
        if (info <= 0)
            continue;
        // An info named in a date entry gets the whole date, columns 55 to 61, the range by which
        // the file class knows it has to swap the parts.
        Slot slot = NaumannSettingsIsDate(entry) ? Slot{55, 61} : Columns(entry);
        // With the prefix "*" the info also takes the prefix column: the defaults "*" and "#1"
        // give info 1 the columns 45 to 48 instead of 46 to 48.
        if (entry == kSymbol && prefix == QStringLiteral("*"))
            slot.first = 45;
        // There is one slot per info, so if two entries name the same info, the later one in the
        // table wins.
        built.infoSlots[static_cast<std::size_t>(info - 1)] = slot;
    }
    built.xOffset = GetDouble(xAdd, 0, 0, 1, nullptr);
    built.yOffset = GetDouble(yAdd, 0, 0, 1, nullptr);
    layout = built;
    return Failure::kNone;
}
