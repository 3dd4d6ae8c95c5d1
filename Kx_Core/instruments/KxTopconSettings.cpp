/*
 * Moves one set of Topcon column and line options between the settings chain, the object types and
 * a coordinate file. Load starts from Defaults and lets stored keys overwrite single values, Save
 * writes the same keys back, and ApplyTo turns the column texts into the numeric table the file
 * works with. The flags for used fields have separate keys for reading and writing; the other keys
 * are shared by both directions.
 */
#include "instruments/KxTopconSettings.h"

#include "instruments/KxTopconFile.h"

#include "files/KxPersistence.h"
#include "objects/KxObjectTypes.h"

namespace
{
const QString kTopconSettingsGroup = QStringLiteral("TopconParameters");
const QString kTopconSettingsTachy = QStringLiteral("TachyParameters");

// Key numbers start at 1 while k starts at 0: k = 0 gives LOADINFO1 when reading, k = 8 gives
// SAVEINFO9 when writing.
QString TopconSettingsUsedKey(bool load, int k)
{
    return (load ? QStringLiteral("LOADINFO%1") : QStringLiteral("SAVEINFO%1")).arg(k + 1);
}
} // namespace

KxTopconSettings KxTopconSettings::Defaults(bool load, KxObjectTypes* types)
{
    KxTopconSettings settings;
    settings.words[0] = QStringLiteral("1-4");
    settings.infoUsed[0] = load ? 1 : 0;
    if (types)
        settings.lineMethod = types->GetLinkMethod(&settings.lineEqual, &settings.lineDivide, &settings.lineCodes);
    return settings;
}

KxTopconSettings KxTopconSettings::Load(bool load, KxPersistence* store, KxObjectTypes* types)
{
    // lineCodes has no key here, so it comes from the object types through Defaults and stays
    // empty without them, even when the store holds LMETHOD.
    KxTopconSettings settings = Defaults(load, types);
    if (!store)
        return settings;
    store->LoadKey(2, kTopconSettingsGroup, QStringLiteral("ONLYNUM"), &settings.onlyDigits);
    store->LoadKey(2, kTopconSettingsGroup, QStringLiteral("IMPO3D"), &settings.heightImport);
    for (int k = 0; k < 9; ++k) {
        store->LoadKey(2, kTopconSettingsGroup, QStringLiteral("WORD%1").arg(k + 1), &settings.words[std::size_t(k)]);
        store->LoadKey(2, kTopconSettingsGroup, TopconSettingsUsedKey(load, k), &settings.infoUsed[std::size_t(k)]);
    }
    store->LoadKey(2, kTopconSettingsGroup, QStringLiteral("LWORD"), &settings.lineWord);
    store->LoadKey(2, kTopconSettingsTachy, QStringLiteral("PKU"), &settings.pointCode);
    store->LoadKey(2, kTopconSettingsTachy, QStringLiteral("LMETHOD"), &settings.lineMethod);
    store->LoadKey(2, kTopconSettingsTachy, QStringLiteral("LEQUAL"), &settings.lineEqual);
    store->LoadKey(2, kTopconSettingsTachy, QStringLiteral("LDIVIDE"), &settings.lineDivide);
    return settings;
}

void KxTopconSettings::Save(bool load, KxPersistence& store, KxObjectTypes* types) const
{
    int onlyDigitsValue = onlyDigits;
    int heightValue = heightImport;
    store.SaveKey(2, kTopconSettingsGroup, QStringLiteral("ONLYNUM"), &onlyDigitsValue);
    store.SaveKey(2, kTopconSettingsGroup, QStringLiteral("IMPO3D"), &heightValue);
    for (int k = 0; k < 9; ++k) {
        QString word = words[std::size_t(k)];
        int used = infoUsed[std::size_t(k)];
        store.SaveKey(2, kTopconSettingsGroup, QStringLiteral("WORD%1").arg(k + 1), &word);
        store.SaveKey(2, kTopconSettingsGroup, TopconSettingsUsedKey(load, k), &used);
    }
    QString lineWordValue = lineWord;
    store.SaveKey(2, kTopconSettingsGroup, QStringLiteral("LWORD"), &lineWordValue);
    // Values and keys are paired by index, so both arrays must keep the same order.
    int values[4] = {pointCode, lineMethod, lineEqual, lineDivide};
    const char* keys[4] = {"PKU", "LMETHOD", "LEQUAL", "LDIVIDE"};
    for (int i = 0; i < 4; ++i)
        store.SaveKey(2, kTopconSettingsTachy, QString::fromLatin1(keys[i]), &values[i]);
    if (types)
        types->SetLinkMethod(lineMethod, lineEqual, lineDivide, &lineCodes);
}

void KxTopconSettings::ApplyTo(KxTopconFile& file) const
{
    // Entries start at 0 and keep that value when a field's flag is off, whatever its WORD text
    // says.
    std::array<int, KxTopconFile::kTableSize> table{};
    for (int k = 0; k < KxTopconFile::kInfoCount; ++k) {
        if (infoUsed[std::size_t(k)])
            table[std::size_t(KxTopconFile::kInfoEntry + k)] =
                KxTopconFile::ParseTopconColumns(words[std::size_t(k)], nullptr);
    }
    if (file.GetLineMode() && lineMethod != 0)
        table[KxTopconFile::kLineCodeEntry] = KxTopconFile::ParseTopconColumns(lineWord, nullptr);
    KxTopconFile::Options options;
    options.pointCode = pointCode;
    options.onlyDigits = onlyDigits;
    options.heightImport = heightImport;
    // SetParameters takes the unit factor along with the rest, so the file's own factor is read
    // and handed straight back.
    file.SetParameters(table, options, file.GetUnitFactor(), constantX, constantY, constantZ);
    file.SetLineOptions(lineMethod, lineEqual, lineDivide, lineCodes);
}
