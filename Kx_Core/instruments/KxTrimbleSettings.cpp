/*
 * Moves the option values between the object types, the settings store and the file. Load begins
 * with Defaults and lets stored keys replace those values; Save writes them back and hands the
 * line method to the object types. ApplyTo turns the texts of the rows into column codes and
 * conditions and sets them on the file. The `load` flag has to be the same in all of these calls,
 * because it picks the LOADINFO or SAVEINFO keys and decides whether conditions count.
 */
#include "instruments/KxTrimbleSettings.h"

#include "instruments/KxTrimbleFile.h"
#include "instruments/KxTrimbleRecords.h"

#include "files/KxPersistence.h"
#include "objects/KxObjectTypes.h"

namespace
{
const QString kTrimbleSettingsGroup = QStringLiteral("TrimbleParameters");
const QString kTrimbleSettingsTachy = QStringLiteral("TachyParameters");
const QString kTrimbleSettingsRows = QStringLiteral("Trimble-GridPos");

QString TrimbleSettingsKey(int number)
{
    // Two places with a leading zero: 7 gives "DT07", 22 + 8 gives "DT30".
    return QStringLiteral("DT") + QString::number(number).rightJustified(2, u'0');
}
} // namespace

KxTrimbleSettings KxTrimbleSettings::Defaults(bool load, KxObjectTypes* types)
{
    KxTrimbleSettings settings;
    settings.infoUsed[0] = load ? 1 : 0;
    settings.infoRows.fill(QStringLiteral("|"));
    // The text before the bar becomes code 69084 in ApplyTo, the text behind it the condition of
    // that field.
    settings.infoRows[0] = QStringLiteral("69-84|[01-02] = 69");
    // Without object types the line method stays 0, and ApplyTo then sets no line code columns.
    if (types)
        settings.lineMethod = types->GetLinkMethod(&settings.lineEqual, &settings.lineDivide, &settings.lineCodes);
    return settings;
}

KxTrimbleSettings KxTrimbleSettings::Load(bool load, KxPersistence* store, KxObjectTypes* types)
{
    // The defaults come first, so that a value the store does not hold keeps a usable content.
    KxTrimbleSettings settings = Defaults(load, types);
    if (!store)
        return settings;
    store->LoadKey(2, kTrimbleSettingsGroup, QStringLiteral("ONLYNUM"), &settings.onlyDigits);
    store->LoadKey(2, kTrimbleSettingsGroup, QStringLiteral("IMPO3D"), &settings.readHeights);
    const QString info = load ? QStringLiteral("LOADINFO%1") : QStringLiteral("SAVEINFO%1");
    for (int k = 0; k < 9; ++k)
        store->LoadKey(2, kTrimbleSettingsGroup, info.arg(k + 1), &settings.infoUsed[std::size_t(k)]);
    store->LoadKey(2, kTrimbleSettingsTachy, QStringLiteral("PKU"), &settings.pointCode);
    store->LoadKey(2, kTrimbleSettingsTachy, QStringLiteral("LMETHOD"), &settings.lineMethod);
    store->LoadKey(2, kTrimbleSettingsTachy, QStringLiteral("LEQUAL"), &settings.lineEqual);
    store->LoadKey(2, kTrimbleSettingsTachy, QStringLiteral("LDIVIDE"), &settings.lineDivide);
    // Line codes and the three constants have no key here: the codes stay as Defaults got them
    // from the object types, the constants stay 0.
    store->LoadKey(2, kTrimbleSettingsRows, TrimbleSettingsKey(7), &settings.lineCodeRow);
    store->LoadKey(2, kTrimbleSettingsRows, TrimbleSettingsKey(12), &settings.pointRow);
    for (int k = 0; k < 9; ++k)
        store->LoadKey(2, kTrimbleSettingsRows, TrimbleSettingsKey(22 + k), &settings.infoRows[std::size_t(k)]);
    return settings;
}

void KxTrimbleSettings::Save(bool load, KxPersistence& persist, KxObjectTypes* types) const
{
    KxPersistence* store = &persist;
    // The method is const, so the values go to SaveKey through local copies.
    int values[2] = {onlyDigits, readHeights};
    store->SaveKey(2, kTrimbleSettingsGroup, QStringLiteral("ONLYNUM"), &values[0]);
    store->SaveKey(2, kTrimbleSettingsGroup, QStringLiteral("IMPO3D"), &values[1]);
    const QString info = load ? QStringLiteral("LOADINFO%1") : QStringLiteral("SAVEINFO%1");
    for (int k = 0; k < 9; ++k) {
        int used = infoUsed[std::size_t(k)];
        store->SaveKey(2, kTrimbleSettingsGroup, info.arg(k + 1), &used);
    }
    int tachy[4] = {pointCode, lineMethod, lineEqual, lineDivide};
    const char* keys[4] = {"PKU", "LMETHOD", "LEQUAL", "LDIVIDE"};
    for (int i = 0; i < 4; ++i)
        store->SaveKey(2, kTrimbleSettingsTachy, QString::fromLatin1(keys[i]), &tachy[i]);
    if (types)
        types->SetLinkMethod(lineMethod, lineEqual, lineDivide, &lineCodes);
    auto saveRow = [&](int number, const QString& row) {
        QString value = row;
        // The conditions belong to reading. When writing, the columns of the row are joined with
        // the condition already stored: row "05-16|" and stored "05-20|[01-02] = 69" give
        // "05-16|[01-02] = 69". Storing the row as it is would replace the condition that reading
        // uses.
        if (!load) {
            QString stored = row;
            store->LoadKey(2, kTrimbleSettingsRows, TrimbleSettingsKey(number), &stored);
            value = row.section(u'|', 0, 0) + u'|' + stored.section(u'|', 1);
        }
        store->SaveKey(2, kTrimbleSettingsRows, TrimbleSettingsKey(number), &value);
    };
    saveRow(7, lineCodeRow);
    saveRow(12, pointRow);
    for (int k = 0; k < 9; ++k)
        saveRow(22 + k, infoRows[std::size_t(k)]);
}

void KxTrimbleSettings::ApplyTo(KxTrimbleFile& file, bool load) const
{
    std::array<int, KxTrimbleFile::kTableSize> codes{};
    std::array<QString, KxTrimbleFile::kTableSize> conditions;
    codes[KxTrimbleFile::kPointEntry] = ParseTrimbleRange(pointRow.section(u'|', 0, 0), nullptr);
    for (int k = 0; k < 9; ++k) {
        // An unused entry keeps code 0, which names no field, and an empty condition.
        if (!infoUsed[std::size_t(k)])
            continue;
        const QString& row = infoRows[std::size_t(k)];
        codes[std::size_t(KxTrimbleFile::kCodeEntry + k)] = ParseTrimbleRange(row.section(u'|', 0, 0), nullptr);
        conditions[std::size_t(KxTrimbleFile::kCodeEntry + k)] = load ? row.section(u'|', 1) : QString();
    }
    // The line code columns are set only for a file in line mode with a line method other than 0;
    // otherwise their entry stays 0.
    if (file.GetLineMode() && lineMethod != 0) {
        codes[KxTrimbleFile::kLineCodeEntry] = ParseTrimbleRange(lineCodeRow.section(u'|', 0, 0), nullptr);
        conditions[KxTrimbleFile::kLineCodeEntry] = lineCodeRow.section(u'|', 1);
    }
    KxTrimbleFile::Options options;
    options.pointCode = pointCode;
    options.onlyDigits = onlyDigits;
    options.readHeights = readHeights;
    // These settings hold neither columns nor a unit, so the file gets its own current ones back
    // along with the new table.
    file.ApplyTrimbleSettings(codes, conditions, options, file.GetColumns(), file.GetUnitFactor(), constantX,
                              constantY, constantZ);
    file.SetLineOptions(lineMethod, lineEqual, lineDivide, lineCodes);
}
