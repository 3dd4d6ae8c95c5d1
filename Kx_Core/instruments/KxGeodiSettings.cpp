/*
 * Turns the stored options of the Geodimeter label-word files into parameters of a file and back.
 * Load starts from Defaults and lets the store overwrite them, and Save writes the same keys. Both
 * go through Exchange for the plain numbers and Entries for the label rows, so a value added to
 * one of these lists is read and written alike. ApplyTo comes last: it reduces each label row in
 * use to its number and hands everything to the file. The line codes have no key and travel
 * through the object types instead.
 */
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
    // Label 5 gives "  5=*" and four blanks. A negative label gives nine blanks, which LabelOf
    // reads back as -1.
    const QString column1 = label < 0 ? QString(9, u' ') : (QString::number(label).rightJustified(3, u' ') +
                                                            QStringLiteral("=*")).leftJustified(9, u' ');
    // The head has 1 + 9 + 1 + 16 + 1 = 28 characters, which leaves 46 for the description. A
    // longer one is not cut, as leftJustified only pads.
    const QString head = u'|' + column1 + u'|' + QString(16, u' ') + u'|';
    return (head + QString::fromLatin1(description)).leftJustified(74, u' ');
}

QString GeodiSettingsKey(int number)
{
    // 7 gives "DG07" and 22 gives "DG22".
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
    // These rows get no label, so even with their infoUsed flag set ApplyTo passes -1 until a
    // label is entered. The temporary byte array behind constData() lives until the call has
    // returned.
    for (int k = 1; k < 9; ++k)
        settings.infoEntries[std::size_t(k)] =
            GeodiSettingsEntry(-1, QStringLiteral("Attribute %1").arg(k + 1).toLatin1().constData());
    settings.eastEntry = GeodiSettingsEntry(38, "Easting");
    settings.northEntry = GeodiSettingsEntry(37, "Northing");
    settings.heightEntry = GeodiSettingsEntry(39, "Elevation");
    // Without object types lineMethod stays 0, and ApplyTo then sets no line link label.
    if (types)
        settings.lineMethod = types->GetLinkMethod(&settings.lineEqual, &settings.lineDivide, &settings.lineCodes);
    return settings;
}

// Passing pointers lets one list serve both directions: the visitor of Load writes through them,
// that of Save reads.
template <typename Visit> void KxGeodiSettings::Exchange(bool load, Visit&& visit)
{
    visit(kGeodiSettingsGroup, QStringLiteral("AREA"), &area);
    visit(kGeodiSettingsGroup, QStringLiteral("AREANO"), &areaNumber);
    visit(kGeodiSettingsGroup, QStringLiteral("AUTONO"), &numbering);
    visit(kGeodiSettingsGroup, QStringLiteral("ONLYNUM"), &onlyDigits);
    visit(kGeodiSettingsGroup, QStringLiteral("DECIMALS"), &decimals);
    // Only the info flags have keys per direction. Saving either sheet therefore also rewrites the
    // values of the other, such as "AUTONO" and "ONLYNUM".
    const QString info = load ? QStringLiteral("LOADINFO%1") : QStringLiteral("SAVEINFO%1");
    for (int k = 0; k < 9; ++k)
        visit(kGeodiSettingsGroup, info.arg(k + 1), &infoUsed[std::size_t(k)]);
    visit(kGeodiSettingsTachy, QStringLiteral("PKU"), &pointCode);
    visit(kGeodiSettingsTachy, QStringLiteral("LMETHOD"), &lineMethod);
    visit(kGeodiSettingsTachy, QStringLiteral("LEQUAL"), &lineEqual);
    visit(kGeodiSettingsTachy, QStringLiteral("LDIVIDE"), &lineDivide);
}

// The pointers lead into this object, so the list must not outlive it. The order is fixed, and
// Save relies on it when it compares two lists by index.
std::vector<std::pair<QString, QString*>> KxGeodiSettings::Entries()
{
    std::vector<std::pair<QString, QString*>> entries = {{GeodiSettingsKey(7), &lineLinkEntry},
                                                         {GeodiSettingsKey(12), &nameEntry}};
    for (int k = 0; k < 9; ++k)
        entries.emplace_back(GeodiSettingsKey(22 + k), &infoEntries[std::size_t(k)]);
    entries.emplace_back(GeodiSettingsKey(47), &eastEntry);
    entries.emplace_back(GeodiSettingsKey(48), &northEntry);
    entries.emplace_back(GeodiSettingsKey(49), &heightEntry);
    return entries;
}

KxGeodiSettings KxGeodiSettings::Load(bool load, KxPersistence* store, KxObjectTypes* types)
{
    KxGeodiSettings settings = Defaults(load, types);
    if (!store)
        return settings;
    // "LMETHOD", "LEQUAL" and "LDIVIDE" can replace what the object types gave, while lineCodes
    // stays as Defaults set it.
    settings.Exchange(load, [store](const QString& group, const QString& key, auto* value) {
        store->LoadKey(2, group, key, value);
    });
    for (const auto& [key, entry] : settings.Entries())
        store->LoadKey(2, kGeodiSettingsLabels, key, entry);
    return settings;
}

void KxGeodiSettings::Save(bool load, KxPersistence& store, KxObjectTypes* types, const KxGeodiSettings* before) const
{
    // Exchange and Entries hand out writable pointers and so are not const; this const method
    // works on a copy.
    KxGeodiSettings copy = *this;
    copy.Exchange(load, [&store](const QString& group, const QString& key, auto* value) {
        store.SaveKey(2, group, key, value);
    });
    // Without `before` this empty object only supplies a list of equal length, and every entry is
    // written.
    KxGeodiSettings previous = before ? *before : KxGeodiSettings();
    const auto entries = copy.Entries();
    const auto previousEntries = previous.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!before || *entries[i].second != *previousEntries[i].second)
            store.SaveKey(2, kGeodiSettingsLabels, entries[i].first, entries[i].second);
    if (types)
        types->SetLinkMethod(lineMethod, lineEqual, lineDivide, &lineCodes);
}

// "|  5=*    |" splits into an empty part 0 and "  5=*    " as part 1, which gives 5.
int KxGeodiSettings::EntryLabel(const QString& entry)
{
    // The raw sheet keeps its rows without the leading bar: its first column is the text before the first one.
    return LabelOf(entry.startsWith(u'|') ? entry.section(u'|', 1, 1) : entry.section(u'|', 0, 0));
}

int KxGeodiSettings::LabelOf(const QString& field)
{
    // A field without digits must give -1, the mark for no label, and not a number that could pass
    // for one.
    if (!std::any_of(field.begin(), field.end(), [](QChar c) { return c.isDigit(); }))
        return -1;
    return static_cast<int>(GetInt(field));
}

void KxGeodiSettings::ApplyTo(KxGeodiFile& file, bool load) const
{
    KxGeodiFile::Parameters parameters;
    // Entries not set below, such as infos not in use, keep -1.
    parameters.labels.fill(-1);
    parameters.labels[KxGeodiFile::kNameEntry] = EntryLabel(nameEntry);
    parameters.labels[KxGeodiFile::kEastEntry] = EntryLabel(eastEntry);
    parameters.labels[KxGeodiFile::kNorthEntry] = EntryLabel(northEntry);
    parameters.labels[KxGeodiFile::kHeightEntry] = EntryLabel(heightEntry);
    for (int k = 0; k < 9; ++k)
        if (infoUsed[std::size_t(k)])
            parameters.labels[std::size_t(KxGeodiFile::kInfoEntry + k)] = EntryLabel(infoEntries[std::size_t(k)]);
    // The line mode of the file is read here, so it has to be set before this call.
    if (file.GetLineMode() && lineMethod != 0)
        parameters.labels[KxGeodiFile::kLineLinkEntry] = EntryLabel(lineLinkEntry);
    parameters.area = area ? areaNumber : -1;
    parameters.pointCode = pointCode;
    // One parameter serves both directions: the numbering option when reading, the digits-only
    // option when writing.
    parameters.numbering = load ? numbering : onlyDigits;
    parameters.decimals = decimals;
    parameters.constantX = constantX;
    parameters.constantY = constantY;
    parameters.constantZ = constantZ;
    file.SetParameters(parameters);
    file.SetLineOptions(lineMethod, lineEqual, lineDivide, lineCodes);
}
