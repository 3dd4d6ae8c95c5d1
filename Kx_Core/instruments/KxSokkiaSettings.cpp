/*
 * Keeps the import and export options as texts "columns|condition|label" and carries them between
 * the store, the sheet and the file object. Stored columns from 5 on lie 16 (SDR33) or 4 (SDR2x)
 * above those of the record; ShownTexts takes that shift off and TakeShown puts it back. ApplyTo
 * goes through ShownTexts too, so file and sheet work with the same columns. Load starts from
 * Defaults, and Save needs the settings as they were before to find the changed entries.
 */
#include "instruments/KxSokkiaSettings.h"

#include "instruments/KxSokkiaFields.h"
#include "instruments/KxSokkiaFile.h"

#include "files/KxPersistence.h"
#include "objects/KxObjectTypes.h"

namespace
{
const QString kSokkiaSettingsGroup = QStringLiteral("SokkiaParameters");
const QString kSokkiaSettingsTachy = QStringLiteral("TachyParameters");
// The largest shift, added to the last column when texts are parsed: stored "85-88" lies past the
// 84 columns of an SDR33 record and would otherwise be clipped to 84.
constexpr int kSokkiaSettingsRaised = 16;

QString SokkiaSettingsSection(bool sdr33)
{
    return sdr33 ? QStringLiteral("DS:SOKKIA-Tachy (SDR33)") : QStringLiteral("DQ:SOKKIA-Tachy (SDR2x)");
}

QString SokkiaSettingsKey(bool sdr33, int number)
{
    return (sdr33 ? QStringLiteral("DS") : QStringLiteral("DQ")) + QString::number(number).rightJustified(2, u'0');
}

int SokkiaSettingsShift(bool sdr33)
{
    return sdr33 ? 16 : 4;
}

/// The keys of the column entries in row order: name, code and attributes, line code.
int SokkiaSettingsEntryNumber(int row)
{
    // Row 0 gives key number 12, rows 1 to 9 give 22 to 30 and row 10 gives 7. Load reads the same
    // numbers, so both must change together.
    return row == 0 ? 12 : row == 10 ? 7 : 21 + row;
}
} // namespace

KxSokkiaSettings KxSokkiaSettings::Defaults(bool sdr33, bool load, KxObjectTypes* types)
{
    KxSokkiaSettings settings;
    settings.infoUsed[0] = load ? 1 : 0;
    settings.lineEntry = QStringLiteral("||Line link information");
    // These are stored columns: "21-36" less 16 is the name field 5-20 of SDR33, and "09-12" less
    // 4 is 5-8 of SDR2x. The condition value 09 is likewise shown as 8.
    settings.nameEntry = (sdr33 ? QStringLiteral("21-36") : QStringLiteral("09-12")) +
                         QStringLiteral("|01-02  = 09|Target point name");
    settings.infoEntries[0] =
        (sdr33 ? QStringLiteral("85-88") : QStringLiteral("43-46")) + QStringLiteral("|01-02  = 09|Attribute 1");
    for (int k = 1; k < 9; ++k)
        settings.infoEntries[std::size_t(k)] = QStringLiteral("||Attribute %1").arg(k + 1);
    // The object types supply the link method and codes first; Load then reads method, equal and
    // divide from the store over them, while the codes come from the types alone.
    if (types)
        settings.lineMethod = types->GetLinkMethod(&settings.lineEqual, &settings.lineDivide, &settings.lineCodes);
    return settings;
}

KxSokkiaSettings KxSokkiaSettings::Load(bool sdr33, bool load, KxPersistence* store, KxObjectTypes* types)
{
    KxSokkiaSettings settings = Defaults(sdr33, load, types);
    if (!store)
        return settings;
    store->LoadKey(1, kSokkiaSettingsGroup, QStringLiteral("ONLYNUM"), &settings.onlyDigits);
    store->LoadKey(1, kSokkiaSettingsGroup, QStringLiteral("IMPO3D"), &settings.heights);
    // Which attributes are used is kept apart for reading and writing, while their columns are
    // shared by both directions and kept per format.
    const QString info = load ? QStringLiteral("LOADINFO%1") : QStringLiteral("SAVEINFO%1");
    for (int k = 0; k < 9; ++k)
        store->LoadKey(1, kSokkiaSettingsGroup, info.arg(k + 1), &settings.infoUsed[std::size_t(k)]);
    store->LoadKey(2, kSokkiaSettingsTachy, QStringLiteral("PKU"), &settings.pointCode);
    store->LoadKey(2, kSokkiaSettingsTachy, QStringLiteral("LMETHOD"), &settings.lineMethod);
    store->LoadKey(2, kSokkiaSettingsTachy, QStringLiteral("LEQUAL"), &settings.lineEqual);
    store->LoadKey(2, kSokkiaSettingsTachy, QStringLiteral("LDIVIDE"), &settings.lineDivide);
    const QString section = SokkiaSettingsSection(sdr33);
    store->LoadKey(2, section, SokkiaSettingsKey(sdr33, 7), &settings.lineEntry);
    store->LoadKey(2, section, SokkiaSettingsKey(sdr33, 12), &settings.nameEntry);
    for (int k = 0; k < 9; ++k)
        store->LoadKey(2, section, SokkiaSettingsKey(sdr33, 22 + k), &settings.infoEntries[std::size_t(k)]);
    return settings;
}

void KxSokkiaSettings::Save(bool sdr33, bool load, KxPersistence& store, KxObjectTypes* types,
                            const KxSokkiaSettings& before) const
{
    // SaveKey gets the address of a value and this method is const, so the values are copied to
    // locals first.
    int onlyDigitsValue = onlyDigits;
    int heightsValue = heights;
    store.SaveKey(1, kSokkiaSettingsGroup, QStringLiteral("ONLYNUM"), &onlyDigitsValue);
    store.SaveKey(1, kSokkiaSettingsGroup, QStringLiteral("IMPO3D"), &heightsValue);
    const QString info = load ? QStringLiteral("LOADINFO%1") : QStringLiteral("SAVEINFO%1");
    for (int k = 0; k < 9; ++k) {
        int used = infoUsed[std::size_t(k)];
        store.SaveKey(1, kSokkiaSettingsGroup, info.arg(k + 1), &used);
    }
    int values[4] = {pointCode, lineMethod, lineEqual, lineDivide};
    const char* keys[4] = {"PKU", "LMETHOD", "LEQUAL", "LDIVIDE"};
    for (int i = 0; i < 4; ++i)
        store.SaveKey(2, kSokkiaSettingsTachy, QString::fromLatin1(keys[i]), &values[i]);
    const QString section = SokkiaSettingsSection(sdr33);
    for (int row = 0; row < 11; ++row) {
        // In row 0 this wraps to a huge index; that is harmless only because rows 0 and 10 do not
        // use k.
        const std::size_t k = std::size_t(row - 1);
        QString entry = row == 0 ? nameEntry : row == 10 ? lineEntry : infoEntries[k];
        const QString& old = row == 0 ? before.nameEntry : row == 10 ? before.lineEntry : before.infoEntries[k];
        // Only entries that differ from `before` are written, so an untouched default does not end
        // up in the store.
        if (entry != old)
            store.SaveKey(2, section, SokkiaSettingsKey(sdr33, SokkiaSettingsEntryNumber(row)), &entry);
    }
    if (types)
        types->SetLinkMethod(lineMethod, lineEqual, lineDivide, &lineCodes);
}

// In "21-36|01-02  = 09|Target point name" part 0 is "21-36" and part 1 is "01-02  = 09".
QString KxSokkiaSettings::EntryPart(const QString& entry, int part)
{
    return entry.section(u'|', part + (entry.startsWith(u'|') ? 1 : 0), part + (entry.startsWith(u'|') ? 1 : 0))
        .trimmed();
}

QString KxSokkiaSettings::WithPart(const QString& entry, int part, const QString& text)
{
    const int offset = entry.startsWith(u'|') ? 1 : 0;
    QString where = entry.section(u'|', offset, offset);
    QString condition = entry.section(u'|', offset + 1, offset + 1);
    (part == 0 ? where : condition) = text.trimmed();
    return where + u'|' + condition + u'|' + entry.section(u'|', offset + 2);
}

QString KxSokkiaSettings::ShiftColumnText(const QString& text, int shift, int lastColumn)
{
    const int code = KxSokkiaFile::ParseSokkiaColumns(text, lastColumn + kSokkiaSettingsRaised, nullptr);
    const int first = code / 1000;
    const int last = code % 1000;
    // Columns 1 to 4 keep their place in both numberings, so a field that starts there, or would
    // be moved there, is returned unchanged. With shift -16, "21-36" becomes "5-20"; an empty text
    // parses to 0 and stays empty.
    if (first < 5 || first + shift < 5 || last < first)
        return text;
    return QStringLiteral("%1-%2").arg(first + shift).arg(last + shift);
}

QString KxSokkiaSettings::ShiftConditionText(const QString& text, int shift, int lastColumn)
{
    const int code = KxSokkiaFile::ParseSokkiaColumns(text, lastColumn + kSokkiaSettingsRaised, nullptr);
    const int first = code / 1000;
    const int last = code % 1000;
    const int value = GetConditionValue(text);
    const bool shifted = first >= 5 && first + shift >= 5 && last >= first;
    // A 9 expected within columns 1 to 4 is the stored form of record code 8: "01-02  = 09"
    // becomes "1-2 = 8". Elsewhere the value stays and just the columns move.
    if (value == 9 && first > 0 && last <= 4)
        return QStringLiteral("%1-%2 = %3").arg(first).arg(last).arg(8);
    if (shifted)
        return QStringLiteral("%1-%2 = %3").arg(first + shift).arg(last + shift).arg(value);
    return text;
}

// The way back from ShiftConditionText, for a positive shift: "1-2 = 8" becomes "01-02 = 09". A
// text with columns is rebuilt with two-digit numbers even if nothing moved; one without columns
// is only trimmed.
QString KxSokkiaSettings::ConditionForRecords(const QString& text, int shift, int lastColumn)
{
    const int code = KxSokkiaFile::ParseSokkiaColumns(text, lastColumn + kSokkiaSettingsRaised, nullptr);
    if (code == 0)
        return text.trimmed();
    int first = code / 1000;
    int last = code % 1000;
    int value = GetConditionValue(text);
    if (value == 8 && first > 0 && last <= 4)
        value = 9;
    else if (first >= 5 && first + shift >= 5 && last >= first) {
        first += shift;
        last += shift;
    }
    return QStringLiteral("%1-%2 = %3").arg(first, 2, 10, QLatin1Char('0')).arg(last, 2, 10, QLatin1Char('0')).arg(value, 2, 10, QLatin1Char('0'));
}

KxSokkiaSettings::Shown KxSokkiaSettings::ShownTexts(bool sdr33, bool load, int lastColumn) const
{
    Shown shown;
    // Negative, from stored columns to those of the record.
    const int shift = -SokkiaSettingsShift(sdr33);
    for (int row = 0; row < 11; ++row) {
        const QString& entry = row == 0 ? nameEntry : row == 10 ? lineEntry : infoEntries[std::size_t(row - 1)];
        shown.columns[std::size_t(row)] = ShiftColumnText(EntryPart(entry, 0), shift, lastColumn);
        // Conditions matter for reading only. Row 0 gets none, so the name's condition does not
        // reach the file object; ReadRecord checks the record code 08 itself.
        if (load && row > 0)
            shown.conditions[std::size_t(row)] = ShiftConditionText(EntryPart(entry, 1), shift, lastColumn);
    }
    return shown;
}

// `before` must be the texts ShownTexts gave for the same format and direction. Only texts the
// user changed are converted back, so the other entries keep their stored spelling and Save sees
// them as unchanged.
void KxSokkiaSettings::TakeShown(const Shown& shown, const Shown& before, bool sdr33, int lastColumn)
{
    const int shift = SokkiaSettingsShift(sdr33);
    for (int row = 0; row < 11; ++row) {
        const std::size_t r = std::size_t(row);
        // A reference, so a changed condition is put into the entry that already carries the new
        // columns.
        QString& entry = row == 0 ? nameEntry : row == 10 ? lineEntry : infoEntries[r - 1];
        if (shown.columns[r].trimmed() != before.columns[r].trimmed())
            entry = WithPart(entry, 0, ShiftColumnText(shown.columns[r], shift, lastColumn));
        if (shown.conditions[r].trimmed() != before.conditions[r].trimmed())
            entry = WithPart(entry, 1, ConditionForRecords(shown.conditions[r], shift, lastColumn));
    }
}

// The file must have its format by now, since the shift and the last column depend on it.
void KxSokkiaSettings::ApplyTo(KxSokkiaFile& file, bool load) const
{
    const bool sdr33 = file.IsSdr33();
    const Shown shown = ShownTexts(sdr33, load, file.GetLastColumn());
    KxSokkiaFile::Tables tables;
    tables.columns[KxSokkiaFile::kNameEntry] = file.ParseSokkiaColumns(shown.columns[0], nullptr);
    // Entries not put stay 0, which GetSokkiaColumn and Write take as absent. An empty condition
    // gives code 0, and the expected value is then not looked at.
    const auto put = [&](std::size_t entry, std::size_t row) {
        tables.columns[entry] = file.ParseSokkiaColumns(shown.columns[row], nullptr);
        tables.conditions[entry] = file.ParseSokkiaColumns(shown.conditions[row], nullptr);
        tables.values[entry] = GetConditionValue(shown.conditions[row]);
    };
    for (std::size_t k = 0; k < 9; ++k)
        if (infoUsed[k])
            put(std::size_t(KxSokkiaFile::kInfoEntry) + k, k + 1);
    if (file.GetLineMode() && lineMethod != 0)
        put(KxSokkiaFile::kLineCodeEntry, 10);
    KxSokkiaFile::Options options;
    options.pointCode = pointCode;
    options.onlyDigits = onlyDigits;
    options.heights = heights;
    // The file's own unit factor is handed back, because SetOptions overwrites it and a factor
    // found in the header would be lost.
    file.SetOptions(tables, options, file.GetUnitFactor(), constantX, constantY, constantZ);
    file.SetLineOptions(lineMethod, lineEqual, lineDivide, lineCodes);
}
