#include "instruments/KxGeodiSettings.h"

#include "instruments/KxGeodiFile.h"

#include "files/KxPersistence.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace
{
const QString kGeodiSettingsGroup = QStringLiteral("GeodiParameters");
const QString kGeodiSettingsTachy = QStringLiteral("TachyParameters");
const QString kGeodiSettingsLabels = QStringLiteral("DG:GEODIMETER-Tachy");

/// A default entry: the label right-aligned in three characters and "=*" in the 9 characters of column 1, a blank
/// column 2 and the description padded to character 74.
QString GeodiSettingsEntry(int label, const char* description)
{
    const QString column1 = label < 0 ? QString(9, u' ') : (QString::number(label).rightJustified(3, u' ') +
                                                            QStringLiteral("=*")).leftJustified(9, u' ');
    const QString head = u'|' + column1 + u'|' + QString(16, u' ') + u'|';
    return (head + QString::fromLatin1(description)).leftJustified(74, u' ');
}

QString GeodiSettingsKey(int number)
{
    return QStringLiteral("DG") + QString::number(number).rightJustified(2, u'0');
}
} // namespace

KxGeodiSettings KxGeodiSettings::Defaults(bool load, KxObjectTypes* types)
{
    KxGeodiSettings settings;
    settings.infoUsed[0] = load ? 1 : 0;
    settings.lineLinkEntry = GeodiSettingsEntry(-1, "Line link information");
    settings.nameEntry = GeodiSettingsEntry(5, "Target point name");
    settings.infoEntries[0] = GeodiSettingsEntry(4, "Attribute 1");
    for (int k = 1; k < 9; ++k)
        settings.infoEntries[std::size_t(k)] =
            GeodiSettingsEntry(-1, QStringLiteral("Attribute %1").arg(k + 1).toLatin1().constData());
    settings.eastEntry = GeodiSettingsEntry(38, "Easting");
    settings.northEntry = GeodiSettingsEntry(37, "Northing");
    settings.heightEntry = GeodiSettingsEntry(39, "Elevation");
    if (types)
        settings.lineMethod = types->GetLinkMethod(&settings.lineEqual, &settings.lineDivide, &settings.lineCodes);
    return settings;
}

KxGeodiSettings KxGeodiSettings::Load(bool load, KxPersistence* store, KxObjectTypes* types)
{
    KxGeodiSettings settings = Defaults(load, types);
    if (!store)
        return settings;
    store->LoadKey(2, kGeodiSettingsGroup, QStringLiteral("AREA"), &settings.area);
    store->LoadKey(2, kGeodiSettingsGroup, QStringLiteral("AREANO"), &settings.areaNumber);
    store->LoadKey(2, kGeodiSettingsGroup, QStringLiteral("AUTONO"), &settings.numbering);
    store->LoadKey(2, kGeodiSettingsGroup, QStringLiteral("ONLYNUM"), &settings.onlyDigits);
    store->LoadKey(2, kGeodiSettingsGroup, QStringLiteral("DECIMALS"), &settings.decimals);
    const QString info = load ? QStringLiteral("LOADINFO%1") : QStringLiteral("SAVEINFO%1");
    for (int k = 0; k < 9; ++k)
        store->LoadKey(2, kGeodiSettingsGroup, info.arg(k + 1), &settings.infoUsed[std::size_t(k)]);
    store->LoadKey(2, kGeodiSettingsTachy, QStringLiteral("PKU"), &settings.pointCode);
    store->LoadKey(2, kGeodiSettingsTachy, QStringLiteral("LMETHOD"), &settings.lineMethod);
    store->LoadKey(2, kGeodiSettingsTachy, QStringLiteral("LEQUAL"), &settings.lineEqual);
    store->LoadKey(2, kGeodiSettingsTachy, QStringLiteral("LDIVIDE"), &settings.lineDivide);
    store->LoadKey(2, kGeodiSettingsLabels, GeodiSettingsKey(7), &settings.lineLinkEntry);
    store->LoadKey(2, kGeodiSettingsLabels, GeodiSettingsKey(12), &settings.nameEntry);
    for (int k = 0; k < 9; ++k)
        store->LoadKey(2, kGeodiSettingsLabels, GeodiSettingsKey(22 + k), &settings.infoEntries[std::size_t(k)]);
    store->LoadKey(2, kGeodiSettingsLabels, GeodiSettingsKey(47), &settings.eastEntry);
    store->LoadKey(2, kGeodiSettingsLabels, GeodiSettingsKey(48), &settings.northEntry);
    store->LoadKey(2, kGeodiSettingsLabels, GeodiSettingsKey(49), &settings.heightEntry);
    return settings;
}

int KxGeodiSettings::EntryLabel(const QString& entry)
{
    // The raw sheet keeps its rows without the leading bar: its first column is the text before the first one.
    return LabelOf(entry.startsWith(u'|') ? entry.section(u'|', 1, 1) : entry.section(u'|', 0, 0));
}

int KxGeodiSettings::LabelOf(const QString& field)
{
    if (!std::any_of(field.begin(), field.end(), [](QChar c) { return c.isDigit(); }))
        return -1;
    return static_cast<int>(GetInt(field));
}

void KxGeodiSettings::ApplyTo(KxGeodiFile& file, bool load) const
{
    KxGeodiFile::Parameters parameters;
    parameters.labels.fill(-1);
    parameters.labels[KxGeodiFile::kNameEntry] = EntryLabel(nameEntry);
    parameters.labels[KxGeodiFile::kEastEntry] = EntryLabel(eastEntry);
    parameters.labels[KxGeodiFile::kNorthEntry] = EntryLabel(northEntry);
    parameters.labels[KxGeodiFile::kHeightEntry] = EntryLabel(heightEntry);
    for (int k = 0; k < 9; ++k)
        if (infoUsed[std::size_t(k)])
            parameters.labels[std::size_t(KxGeodiFile::kInfoEntry + k)] = EntryLabel(infoEntries[std::size_t(k)]);
    if (file.GetLineMode() && lineMethod != 0)
        parameters.labels[KxGeodiFile::kLineLinkEntry] = EntryLabel(lineLinkEntry);
    parameters.area = area ? areaNumber : -1;
    parameters.pointCode = pointCode;
    parameters.numbering = load ? numbering : onlyDigits;
    parameters.decimals = decimals;
    file.SetParameters(parameters);
    file.SetLineOptions(lineMethod, lineEqual, lineDivide, lineCodes);
}
