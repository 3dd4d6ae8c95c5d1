/*
 * Moves the Leica ASCII options between the settings store and the file object. Load starts from
 * the defaults and lets the store overwrite them; the info texts stay as typed until InfoLine
 * turns them into numbers, and ApplyTo hands the result over through SetLeicaAscOptions.
 */
#include "instruments/KxLeicaAscSettings.h"

#include "files/KxPersistence.h"
#include "utilities/KxNumbers.h"

namespace
{
const QString kLeicaAscSettingsGroup = QStringLiteral("LeicaAscParameters");

QString LeicaAscUsedKey(bool load, int k)
{
    return (load ? QStringLiteral("LOADINFO%1") : QStringLiteral("SAVEINFO%1")).arg(k + 1);
}

QString LeicaAscInfoKey(int k)
{
    return QStringLiteral("INFO%1").arg(k + 1);
}

/// 1 to 4 for a text that is such an integer (blanks around it allowed), else 0.
int LeicaAscInfoNumber(const QString& text)
{
    int error = 0;
    const std::int64_t value = GetInt(text, 0, 0, &error);
    // An empty result of the parse, a parse error and a number out of range such as 5 all end as
    // 0, the value for "no info line".
    return error == 0 && value >= 1 && value <= 4 ? static_cast<int>(value) : 0;
}
} // namespace

KxLeicaAscSettings KxLeicaAscSettings::Defaults(bool load)
{
    KxLeicaAscSettings settings;
    settings.infoUsed[0] = load ? 1 : 0;
    return settings;
}

KxLeicaAscSettings KxLeicaAscSettings::Load(bool load, KxPersistence* store)
{
    KxLeicaAscSettings settings = Defaults(load);
    if (!store)
        return settings;
    store->LoadKey(2, kLeicaAscSettingsGroup, QStringLiteral("PKU"), &settings.pointCode);
    for (int k = 0; k < KxLeicaAscFile::kInfoCount; ++k) {
        // The text keys have no direction, so texts saved from the reading sheet also turn up in
        // the writing sheet; only the use flags are kept apart.
        store->LoadKey(2, kLeicaAscSettingsGroup, LeicaAscInfoKey(k), &settings.infoTexts[std::size_t(k)]);
        store->LoadKey(2, kLeicaAscSettingsGroup, LeicaAscUsedKey(load, k), &settings.infoUsed[std::size_t(k)]);
    }
    return settings;
}

void KxLeicaAscSettings::Save(bool load, KxPersistence& store) const
{
    // SaveKey gets pointers to local copies, because the members are const in this method.
    int pointCodeValue = pointCode;
    store.SaveKey(2, kLeicaAscSettingsGroup, QStringLiteral("PKU"), &pointCodeValue);
    for (int k = 0; k < KxLeicaAscFile::kInfoCount; ++k) {
        QString text = infoTexts[std::size_t(k)];
        int used = infoUsed[std::size_t(k)];
        store.SaveKey(2, kLeicaAscSettingsGroup, LeicaAscInfoKey(k), &text);
        store.SaveKey(2, kLeicaAscSettingsGroup, LeicaAscUsedKey(load, k), &used);
    }
}

int KxLeicaAscSettings::InfoLine(int k) const
{
    return infoUsed[std::size_t(k)] ? LeicaAscInfoNumber(infoTexts[std::size_t(k)]) : 0;
}

int KxLeicaAscSettings::FirstUnlinkedInfo() const
{
    for (int k = 0; k < KxLeicaAscFile::kInfoCount; ++k) {
        // A cleared box is passed over whatever its text says; a set box with "7" or an empty text
        // is reported.
        if (infoUsed[std::size_t(k)] && InfoLine(k) == 0)
            return k;
    }
    return -1;
}

void KxLeicaAscSettings::ApplyTo(KxLeicaAscFile& file) const
{
    KxLeicaAscFile::InfoLines lines{};
    for (int k = 0; k < KxLeicaAscFile::kInfoCount; ++k)
        lines[std::size_t(k)] = InfoLine(k);
    file.SetLeicaAscOptions(lines, pointCode);
}
