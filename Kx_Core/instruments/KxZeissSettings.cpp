#include "instruments/KxZeissSettings.h"

#include "instruments/KxZeissFile.h"

#include "files/KxPersistence.h"
#include "objects/KxObjectTypes.h"

namespace
{
const QString kZeissSettingsGroup = QStringLiteral("ZeissParameters");
const QString kZeissSettingsTachy = QStringLiteral("TachyParameters");

struct ZeissSettingsFormat
{
    const char* section;
    const char* prefix;
    const char* name;
    const char* code;
};

const ZeissSettingsFormat& ZeissSettingsOf(int format)
{
    static const ZeissSettingsFormat formats[] = {
        {"ZEISS-Tachy (Rec500)", "DZ", "23-30|[09-09] = 2", "32-35|[09-09] = 2"},
        {"ZEISS-Tachy (Rec-E)", "DE", "22-30|[31-31] = 2", "|"},
        {"ZEISS-Tachy (R4)", "DE", "14-17|[11-11] = 0", "12-13|[11-11] = 0"},
        {"ZEISS-Tachy (R5)", "D5", "23-26|[20-20] = 0", "21-22|[20-20] = 0"},
    };
    return formats[format >= 25 && format <= 28 ? format - 25 : 0];
}

/// The key of the row: 0 the name (12), 1 to 9 code and attributes (22 to 30), 10 the line code (07).
QString ZeissSettingsKey(int format, int row)
{
    const int number = row == 0 ? 12 : row == 10 ? 7 : 21 + row;
    return QString::fromLatin1(ZeissSettingsOf(format).prefix) + QString::number(number).rightJustified(2, u'0');
}
} // namespace

QString& KxZeissSettings::Entry(int row)
{
    return row == 0 ? nameEntry : row == 10 ? lineEntry : infoEntries[std::size_t(row - 1)];
}

const QString& KxZeissSettings::Entry(int row) const
{
    return row == 0 ? nameEntry : row == 10 ? lineEntry : infoEntries[std::size_t(row - 1)];
}

KxZeissSettings KxZeissSettings::Defaults(int format, bool load, KxObjectTypes* types)
{
    KxZeissSettings settings;
    settings.infoUsed[0] = load ? 1 : 0;
    const ZeissSettingsFormat& of = ZeissSettingsOf(format);
    settings.nameEntry = QString::fromLatin1(of.name);
    settings.infoEntries[0] = QString::fromLatin1(of.code);
    for (int k = 1; k < 9; ++k)
        settings.infoEntries[std::size_t(k)] = QStringLiteral("|");
    settings.lineEntry = QStringLiteral("|");
    if (types)
        settings.lineMethod = types->GetLinkMethod(&settings.lineEqual, &settings.lineDivide, &settings.lineCodes);
    return settings;
}

KxZeissSettings KxZeissSettings::Load(int format, bool load, KxPersistence* store, KxObjectTypes* types)
{
    KxZeissSettings settings = Defaults(format, load, types);
    if (!store)
        return settings;
    store->LoadKey(2, kZeissSettingsGroup, QStringLiteral("IMPO3D"), &settings.heights);
    store->LoadKey(2, kZeissSettingsGroup, QStringLiteral("REMZERO"), &settings.removeZeros);
    const QString info = load ? QStringLiteral("LOADINFO%1") : QStringLiteral("SAVEINFO%1");
    for (int k = 0; k < 9; ++k)
        store->LoadKey(2, kZeissSettingsGroup, info.arg(k + 1), &settings.infoUsed[std::size_t(k)]);
    store->LoadKey(2, kZeissSettingsTachy, QStringLiteral("PKU"), &settings.pointCode);
    store->LoadKey(2, kZeissSettingsTachy, QStringLiteral("LMETHOD"), &settings.lineMethod);
    store->LoadKey(2, kZeissSettingsTachy, QStringLiteral("LEQUAL"), &settings.lineEqual);
    store->LoadKey(2, kZeissSettingsTachy, QStringLiteral("LDIVIDE"), &settings.lineDivide);
    const QString section = QString::fromLatin1(ZeissSettingsOf(format).section);
    for (int row = 0; row < 11; ++row)
        store->LoadKey(2, section, ZeissSettingsKey(format, row), &settings.Entry(row));
    return settings;
}

void KxZeissSettings::Save(int format, bool load, KxPersistence& store, KxObjectTypes* types) const
{
    if (types)
        types->SetLinkMethod(lineMethod, lineEqual, lineDivide, &lineCodes);
    int values[2] = {heights, removeZeros};
    store.SaveKey(2, kZeissSettingsGroup, QStringLiteral("IMPO3D"), &values[0]);
    store.SaveKey(2, kZeissSettingsGroup, QStringLiteral("REMZERO"), &values[1]);
    const QString info = load ? QStringLiteral("LOADINFO%1") : QStringLiteral("SAVEINFO%1");
    for (int k = 0; k < 9; ++k) {
        int used = infoUsed[std::size_t(k)];
        store.SaveKey(2, kZeissSettingsGroup, info.arg(k + 1), &used);
    }
    int tachy[4] = {pointCode, lineMethod, lineEqual, lineDivide};
    const char* keys[4] = {"PKU", "LMETHOD", "LEQUAL", "LDIVIDE"};
    for (int i = 0; i < 4; ++i)
        store.SaveKey(2, kZeissSettingsTachy, QString::fromLatin1(keys[i]), &tachy[i]);
    const QString section = QString::fromLatin1(ZeissSettingsOf(format).section);
    for (int row = 0; row < 11; ++row) {
        QString entry = Entry(row);
        store.SaveKey(2, section, ZeissSettingsKey(format, row), &entry);
    }
}

QString KxZeissSettings::EntryPart(const QString& entry, int part)
{
    const qsizetype bar = entry.indexOf(u'|');
    if (bar < 0)
        return part == 0 ? entry.trimmed() : QString();
    return (part == 0 ? entry.left(bar) : entry.mid(bar + 1)).trimmed();
}

QString KxZeissSettings::WithPart(const QString& entry, int part, const QString& text)
{
    QString where = EntryPart(entry, 0);
    QString condition = EntryPart(entry, 1);
    (part == 0 ? where : condition) = text.trimmed();
    return where + u'|' + condition;
}

void KxZeissSettings::ApplyTo(KxZeissFile& file, bool load) const
{
    KxZeissFile::Columns columns{};
    KxZeissFile::Conditions conditions;
    columns[KxZeissFile::kNameEntry] = file.ParseZeissColumns(EntryPart(nameEntry, 0), nullptr);
    const auto put = [&](std::size_t entry, int row) {
        columns[entry] = file.ParseZeissColumns(EntryPart(Entry(row), 0), nullptr);
        if (load)
            conditions[entry] = EntryPart(Entry(row), 1);
    };
    for (int k = 0; k < 9; ++k)
        if (infoUsed[std::size_t(k)])
            put(std::size_t(KxZeissFile::kInfoEntry + k), k + 1);
    if (file.GetLineMode() && lineMethod != 0)
        put(KxZeissFile::kLineCodeEntry, 10);
    KxZeissFile::Options options;
    options.pointCode = pointCode;
    options.heights = heights;
    options.removeZeros = removeZeros;
    file.SetOptions(columns, conditions, options, constantX, constantY, constantZ);
    file.SetLineOptions(lineMethod, lineEqual, lineDivide, lineCodes);
}
