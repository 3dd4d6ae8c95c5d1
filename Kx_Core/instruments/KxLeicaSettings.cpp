#include "instruments/KxLeicaSettings.h"

#include "instruments/KxLeicaFile.h"
#include "instruments/KxLeicaWords.h"

#include "files/KxPersistence.h"
#include "objects/KxObjectTypes.h"

namespace
{
const QString kLeicaSettingsGroup = QStringLiteral("LeicaParameters");
const QString kLeicaSettingsTachy = QStringLiteral("TachyParameters");

QString LeicaSettingsInfoKey(bool load, int k)
{
    return (load ? QStringLiteral("LOADINFO%1") : QStringLiteral("SAVEINFO%1")).arg(k + 1);
}

QString LeicaSettingsPosition(const QString& row)
{
    return row.section(u'|', 0, 0);
}

QString LeicaSettingsCondition(const QString& row)
{
    return row.section(u'|', 1);
}

/// A row as the sheet shows it: its position and its condition. The raw-data sheets keep a description behind a
/// second "|" in the same keys; it is no part of the condition.
QString LeicaSettingsRow(const QString& stored)
{
    return LeicaSettingsPosition(stored) + u'|' + stored.section(u'|', 1, 1);
}

/// A stored row whose position is replaced, its condition kept.
QString LeicaSettingsWithPosition(const QString& stored, const QString& row)
{
    return LeicaSettingsPosition(row) + u'|' + LeicaSettingsCondition(stored);
}
} // namespace

QString KxLeicaSettings::RowSection(bool gsi16)
{
    return gsi16 ? QStringLiteral("Leica-Tachy 24") : QStringLiteral("Leica-Tachy 16");
}

QString KxLeicaSettings::RowKey(bool gsi16, int number)
{
    return (gsi16 ? QStringLiteral("DX") : QStringLiteral("DW")) + QString::number(number).rightJustified(2, u'0');
}

KxLeicaSettings KxLeicaSettings::Defaults(bool gsi16, bool load, KxObjectTypes* types)
{
    KxLeicaSettings settings;
    settings.infoUsed[0] = load ? 1 : 0;
    settings.pointRow = gsi16 ? QStringLiteral("11.08-23|") : QStringLiteral("11.08-15|");
    settings.infoRows.fill(QStringLiteral("|"));
    settings.infoRows[0] = QStringLiteral("71.10-11|[71.08-08] = 2");
    if (types)
        settings.lineMethod = types->GetLinkMethod(&settings.lineEqual, &settings.lineDivide, &settings.lineCodes);
    return settings;
}

KxLeicaSettings KxLeicaSettings::Load(bool gsi16, bool load, KxPersistence* store, KxObjectTypes* types)
{
    KxLeicaSettings settings = Defaults(gsi16, load, types);
    if (!store)
        return settings;
    store->LoadKey(2, kLeicaSettingsGroup, QStringLiteral("ONLYNUM"), &settings.onlyDigits);
    store->LoadKey(2, kLeicaSettingsGroup, QStringLiteral("DECIMALS"), &settings.decimals);
    for (int k = 0; k < 9; ++k)
        store->LoadKey(2, kLeicaSettingsGroup, LeicaSettingsInfoKey(load, k), &settings.infoUsed[std::size_t(k)]);
    store->LoadKey(2, kLeicaSettingsTachy, QStringLiteral("PKU"), &settings.pointCode);
    store->LoadKey(2, kLeicaSettingsTachy, QStringLiteral("INFORESET"), &settings.infoReset);
    store->LoadKey(2, kLeicaSettingsTachy, QStringLiteral("LMETHOD"), &settings.lineMethod);
    store->LoadKey(2, kLeicaSettingsTachy, QStringLiteral("LEQUAL"), &settings.lineEqual);
    store->LoadKey(2, kLeicaSettingsTachy, QStringLiteral("LDIVIDE"), &settings.lineDivide);
    const QString section = RowSection(gsi16);
    const auto loadRow = [&](int number, QString& row) {
        store->LoadKey(2, section, RowKey(gsi16, number), &row);
        row = LeicaSettingsRow(row);
    };
    loadRow(7, settings.lineCodeRow);
    loadRow(12, settings.pointRow);
    for (int k = 0; k < 9; ++k)
        loadRow(22 + k, settings.infoRows[std::size_t(k)]);
    return settings;
}

void KxLeicaSettings::Save(bool gsi16, bool load, KxPersistence& persist, KxObjectTypes* types) const
{
    KxPersistence* store = &persist;
    int onlyDigitsValue = onlyDigits;
    int decimalsValue = decimals;
    store->SaveKey(2, kLeicaSettingsGroup, QStringLiteral("ONLYNUM"), &onlyDigitsValue);
    store->SaveKey(2, kLeicaSettingsGroup, QStringLiteral("DECIMALS"), &decimalsValue);
    for (int k = 0; k < 9; ++k) {
        int used = infoUsed[std::size_t(k)];
        store->SaveKey(2, kLeicaSettingsGroup, LeicaSettingsInfoKey(load, k), &used);
    }
    int values[5] = {pointCode, infoReset, lineMethod, lineEqual, lineDivide};
    const char* keys[5] = {"PKU", "INFORESET", "LMETHOD", "LEQUAL", "LDIVIDE"};
    for (int i = 0; i < 5; ++i)
        store->SaveKey(2, kLeicaSettingsTachy, QString::fromLatin1(keys[i]), &values[i]);
    if (types)
        types->SetLinkMethod(lineMethod, lineEqual, lineDivide, &lineCodes);
    const QString section = RowSection(gsi16);
    auto saveRow = [&](int number, const QString& row) {
        QString value = row;
        if (!load) {
            QString stored = row;
            store->LoadKey(2, section, RowKey(gsi16, number), &stored);
            value = LeicaSettingsWithPosition(stored, row);
        }
        store->SaveKey(2, section, RowKey(gsi16, number), &value);
    };
    saveRow(12, pointRow);
    for (int k = 0; k < 9; ++k)
        saveRow(22 + k, infoRows[std::size_t(k)]);
    if (load) {
        QString value = lineCodeRow;
        store->SaveKey(2, section, RowKey(gsi16, 7), &value);
    }
}

void KxLeicaSettings::ApplyTo(KxLeicaFile& file, bool load) const
{
    std::array<double, KxLeicaFile::kTableSize> codes{};
    std::array<QString, KxLeicaFile::kTableSize> conditions;
    codes[KxLeicaFile::kPointEntry] = ParseLeicaWordCode(LeicaSettingsPosition(pointRow), nullptr);
    for (int k = 0; k < 9; ++k) {
        if (!infoUsed[std::size_t(k)])
            continue;
        const QString& row = infoRows[std::size_t(k)];
        double code = ParseLeicaWordCode(LeicaSettingsPosition(row), nullptr);
        // Infos are written into remark words only.
        if (!load && k == 0 && (code < 71.0 || code >= 80.0))
            code = ParseLeicaWordCode(QStringLiteral("71.08-09"), nullptr);
        codes[std::size_t(KxLeicaFile::kCodeEntry + k)] = code;
        if (load)
            conditions[std::size_t(KxLeicaFile::kCodeEntry + k)] = LeicaSettingsCondition(row);
    }
    if (file.GetLineMode() && lineMethod != 0) {
        codes[KxLeicaFile::kLineCodeEntry] = ParseLeicaWordCode(LeicaSettingsPosition(lineCodeRow), nullptr);
        conditions[KxLeicaFile::kLineCodeEntry] = LeicaSettingsCondition(lineCodeRow);
    }
    KxLeicaFile::Options options;
    options.pointCode = pointCode;
    options.onlyDigits = load ? 0 : onlyDigits;
    options.resetAttributes = infoReset;
    file.SetLeicaFileOptions(codes, conditions, options, constantX, constantY, constantZ, decimals);
    file.SetLineOptions(lineMethod, lineEqual, lineDivide, lineCodes);
}
