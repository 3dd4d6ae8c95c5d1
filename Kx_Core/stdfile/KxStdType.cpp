/*
 * Translates between format type numbers, list positions, descriptors and file-dialog filters. A
 * query gives a category and a position; GetType maps them to a number through the built-in table,
 * the offered mask and the user formats, and DescriptorField takes a field from that number's
 * descriptor. GetTypeCount, GetType and IndexInList share one numbering: built-in formats first,
 * then user formats, with the new-format template one past the count. CountOffered refreshes
 * m_offeredMask, which GetType reads afterwards, so the count must be taken first. The converted
 * texts of built-in formats are cached per thread.
 */
#include "stdfile/KxStdType.h"

#include "app/KxCoreServices.h"
#include "app/KxCoreSettings.h"
#include "files/KxFileFilter.h"
#include "files/KxFileName.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxStringList.h"
#include "utilities/KxStrings.h"

#include <unordered_map>

namespace
{
/// Preset load and save formats per category: indices of the core settings (-1: none).
struct Preset
{
    unsigned category;
    int load;
    int save;
};

constexpr Preset kPresets[] = {
    {KxStdType::kPoints, 17, 29},         // LADCOR, SAVCOR
    {KxStdType::kProfiles, 23, 34},       // LADPRO, SAVPRO
    {KxStdType::kLines, 19, 31},          // LADLIN, SAVLIN
    {KxStdType::kVertices, 18, 30},       // LADVTX, SAVVTX
    {KxStdType::kTerrainModels, 20, 32},  // LADDTM, SAVDTM
    {KxStdType::kAlignments, 21, 33},     // LADAXI, SAVAXI
    {KxStdType::kGradients, 22, -1},      // LADAXV
};

// A type number, not a settings index like the numbers in kPresets: GetDefaultType returns it
// directly, for loading and saving alike.
constexpr unsigned kGeographicPreset = 4;

/// The descriptors that file objects name in their messages: the running application's registry.
QString DescriptorOfRunningApp(int type)
{
    // Without the sign test, -1 would become a huge unsigned type number in the cast.
    return type >= 0 ? KxCoreServices::Get().GetStdType()->GetDescriptor(static_cast<unsigned>(type)) : QString();
}
constexpr int kWildcardsField = 4;
constexpr int kFilterDescField = 5;
} // namespace

KxStdType::KxStdType(KxCoreServices* app)
    : m_offeredMask(kBuiltInPoints, u'X')
    , m_pApp(app)
{
    // The lookup goes through KxCoreServices::Get() and keeps no pointer to this registry. A
    // registry made without services leaves the installed lookup as it is.
    if (app)
        KxStdFile::SetDescriptorLookup(&DescriptorOfRunningApp);
}

// Defined here because the header only forward-declares KxStringList, and the unique_ptr members
// need the complete type to delete their lists.
KxStdType::~KxStdType() = default;

int KxStdType::Setting(unsigned index)
{
    if (m_pApp)
        return m_pApp->GetSetting(index);
    // Built once, on the first call without services. The bound check covers the table's upper
    // end; callers must sort out negative indices before the cast to unsigned, as GetDefaultType
    // does.
    static const KxCoreSettings defaults;
    return index < KxCoreSettings::kCount ? defaults.GetValue(static_cast<int>(index)) : 0;
}

QString KxStdType::ReadOfferedMask()
{
    QString mask;
    if (m_pApp)
        m_pApp->GetSetting(kOfferedMask, mask);
    // Stays empty without services, which CountOffered then pads to "every format offered".
    return mask;
}

// ---- Descriptors ---------------------------------------------------------------------------------

QString KxStdType::GetDescriptor(unsigned type)
{
    if (IsUser(type))
        return GetUserFormat(type);
    if (IsUserGeo(type))
        return GetUserGeoFormat(type);
    const unsigned string = DescriptorString(type);
    if (!string)
        return QString();
    return ConvertedString(string);
}

namespace
{
/// A table string with its escapes converted, and the fields the lists and filters take of it.
struct ConvertedDescriptor
{
    QString text;
    QString converted;
    QString description;
    QString wildcards;
    QString filterDesc;
};

const ConvertedDescriptor& ConvertedEntry(unsigned string)
{
    // Every list, filter and lookup by filter description took the descriptors of all built-in formats apart again:
    // the conversion of each string is kept, and made anew only when the string table gives another text.
    thread_local std::unordered_map<unsigned, ConvertedDescriptor> converted;
    const QString text = kxw::LoadString(string);
    // References into an unordered_map survive later insertions, so a caller may keep the returned
    // entry while other strings are converted.
    ConvertedDescriptor& entry = converted[string];
    // The null test tells a newly inserted entry from a filled one. Comparing the texts alone
    // would not do, since a new entry's null text equals an empty table string.
    if (!entry.converted.isNull() && entry.text == text)
        return entry;
    entry.text = text;
    entry.converted = StrConvert(text, nullptr, 1, 0, 1);
    entry.description = StrPart(entry.converted, 0, KxStdType::kSeparator);
    entry.wildcards = StrPart(entry.converted, kWildcardsField, KxStdType::kSeparator);
    entry.filterDesc = StrPart(entry.converted, kFilterDescField, KxStdType::kSeparator);
    return entry;
}
} // namespace

QString KxStdType::ConvertedString(unsigned string)
{
    return ConvertedEntry(string).converted;
}

QString KxStdType::DescriptorField(unsigned type, int field)
{
    const unsigned string = IsUser(type) || IsUserGeo(type) ? 0 : DescriptorString(type);
    // User formats have string 0 and skip the cached fields, because their text comes from the
    // user lists and can change. For built-in formats these three fields equal what StrPart would
    // cut from the full descriptor.
    if (string && field == 0)
        return ConvertedEntry(string).description;
    if (string && field == kWildcardsField)
        return ConvertedEntry(string).wildcards;
    if (string && field == kFilterDescField)
        return ConvertedEntry(string).filterDesc;
    return StrPart(GetDescriptor(type), field, kSeparator);
}

// ---- Lists ---------------------------------------------------------------------------------------

int KxStdType::CountOffered(int all)
{
    if (all)
        return kBuiltInPoints;
    // Characters past 53 are cut and missing ones count as offered: a stored mask of 50
    // characters, three of them not X, is padded to 53 and gives 50. The padding also keeps
    // GetType's read by position inside the text.
    m_offeredMask = ReadOfferedMask().left(kBuiltInPoints).leftJustified(kBuiltInPoints, u'X');
    return static_cast<int>(m_offeredMask.count(u'X'));
}

int KxStdType::GetTypeCount(unsigned category, int all)
{
    switch (category) {
    case kPoints:
        return CountOffered(all) + GetUserCount();
    case kGeographic:
        // The built-in counts 7 and 32 are written out here, while GetType takes them from
        // BuiltInList. They must agree with the tables, or the positions of the user formats and
        // the template shift.
        return 7 + GetUserGeoCount();
    case kLines:
        return 32 + GetUserLinCount();
    default:
        break;
    }
    int count = 0;
    BuiltInList(category, &count);
    return count;
}

unsigned KxStdType::GetType(int index, unsigned category, int all)
{
    int count = 0;
    const unsigned* list = BuiltInList(category, &count);
    // Categories with user formats have one more entry: the new-format template.
    const bool withTemplate = category == kPoints || category == kGeographic || category == kLines;
    // This call also refreshes m_offeredMask when only offered formats are wanted, so it must stay
    // ahead of the loop below.
    const int entries = GetTypeCount(category, all) + (withTemplate ? 1 : 0);
    if (!list || index < 0 || index >= entries) {
        kxw::Trace(QStringLiteral("StdType.GetType: position %d outside the list of category %d"), index,
                   static_cast<int>(category));
        return 0;
    }
    if (category == kPoints) {
        int counted = 0;
        for (int i = 0; i < count; ++i) {
            if (!all && m_offeredMask.at(i) != u'X')
                continue;
            if (counted == index)
                return list[i];
            ++counted;
        }
        // The loop has passed every listed built-in format, so the rest of the index counts user
        // formats. With 50 offered and 2 user formats, index 50 gives 200, 51 gives 201, and 52
        // gives 202, the template.
        return kFirstUser + static_cast<unsigned>(index - counted);
    }
    if (index < count)
        return list[index];
    if (category == kGeographic)
        return kFirstUserGeo + static_cast<unsigned>(index - count);
    // Lines: the user column formats that have a line definition, in list order.
    const std::size_t wanted = static_cast<std::size_t>(index - count);
    // Only formats with a line definition take a position, but they keep their column number. If
    // entries 1 and 3 of four user formats have one, indices 32 and 33 give 201 and 203, and 34
    // gives the template, 204.
    const std::vector<int>& lines = UserLineFormats();
    if (wanted < lines.size())
        return kFirstUser + static_cast<unsigned>(lines[wanted]);
    return kFirstUser + static_cast<unsigned>(GetUserCount());
}

unsigned KxStdType::GetType(const QString& filterDesc, int* index, unsigned category)
{
    const int count = GetTypeCount(category, 1);
    for (int i = 0; i < count; ++i) {
        // The first match wins when two formats share a filter description. The template is not
        // searched, as the count leaves it out.
        if (FieldAt(i, category, 1, kFilterDescField) != filterDesc)
            continue;
        if (index)
            *index = i;
        return GetType(i, category, 1);
    }
    if (index)
        *index = -1;
    return 0;
}

int KxStdType::IndexInList(unsigned type, unsigned category, int all)
{
    // The template is outside this count, so its number gives -1 and GetIndex falls back to the
    // preset's position.
    const int count = GetTypeCount(category, all);
    for (int i = 0; i < count; ++i)
        if (GetType(i, category, all) == type)
            return i;
    return -1;
}

int KxStdType::GetIndex(unsigned type, unsigned category, int load, int all)
{
    const int index = IndexInList(type, category, all);
    return index >= 0 ? index : GetDefaultIndex(category, load, all);
}

unsigned KxStdType::GetDefaultType(unsigned category, int load)
{
    if (category == kGeographic)
        return kGeographicPreset;
    for (const Preset& preset : kPresets) {
        if (preset.category != category)
            continue;
        const int setting = load ? preset.load : preset.save;
        // A setting index of -1 means no preset, as for saving gradients, and must be caught
        // before the cast to unsigned.
        return setting < 0 ? 0 : static_cast<unsigned>(Setting(static_cast<unsigned>(setting)));
    }
    return 0;
}

int KxStdType::GetDefaultIndex(unsigned category, int load, int all)
{
    // Searches with IndexInList rather than GetIndex, which itself falls back to this method and
    // would recurse without end for a preset that is not listed.
    const int index = IndexInList(GetDefaultType(category, load), category, all);
    return index >= 0 ? index : 0;
}

QString KxStdType::FieldAt(int index, unsigned category, int all, int field)
{
    const unsigned type = GetType(index, category, all);
    // 0 is a valid type number as well as GetType's answer for a bad position, so it is taken as a
    // format at index 0 only.
    if (!type && index != 0)
        return QString();
    return DescriptorField(type, field);
}

QString KxStdType::GetDescription(int index, unsigned category, int all)
{
    return FieldAt(index, category, all, 0);
}

QString KxStdType::GetFilter(int index, unsigned category, int all)
{
    return FieldAt(index, category, all, kWildcardsField);
}

QString KxStdType::GetFilterDesc(int index, unsigned category, int all)
{
    return FieldAt(index, category, all, kFilterDescField);
}

QString KxStdType::GetFileFilter(unsigned category, int withNew, int all, char16_t separator)
{
    const bool withTemplate = withNew && (category == kPoints || category == kGeographic || category == kLines);
    const int count = GetTypeCount(category, all) + (withTemplate ? 1 : 0);
    QString filter;
    // Entries are written in GetType's order, so the position of a filter in the dialog is also
    // its list position for the same category and `all`. With the separator "|", two formats give
    // "A|*.a|B|*.b|", the last entry being closed too.
    for (int i = 0; i < count; ++i) {
        const unsigned type = GetType(i, category, all);
        const unsigned string = IsUser(type) || IsUserGeo(type) ? 0 : DescriptorString(type);
        if (string) {
            // A built-in format: both fields from one look-up of its converted descriptor.
            const ConvertedDescriptor& entry = ConvertedEntry(string);
            filter += entry.filterDesc + separator + entry.wildcards + separator;
            continue;
        }
        filter += DescriptorField(type, kFilterDescField) + separator + DescriptorField(type, kWildcardsField)
                  + separator;
    }
    return filter;
}

unsigned KxStdType::GuessCoorType(const QString& path, KxFeedback& feedback)
{
    feedback.Ask(QStringLiteral("StdType"), 0, 1065, 0, 5594u);
    const QString name = KxFileName(path).GetName();
    // The preset is tried first, so it wins over other formats with the same wildcards, even when
    // the mask does not offer it.
    const unsigned preset = GetDefaultType(kPoints, 1);
    if (KxFileFilter(StrPart(GetDescriptor(preset), kWildcardsField, kSeparator)).MatchFile(name))
        return preset;
    // Taking the user formats off leaves the offered built-in ones, which stand first in the list.
    // User formats are therefore not guessed, unless one is the preset.
    const int count = GetTypeCount(kPoints, 0) - GetUserCount();
    for (int i = 0; i < count; ++i) {
        const unsigned type = GetType(i, kPoints, 0);
        if (KxFileFilter(StrPart(GetDescriptor(type), kWildcardsField, kSeparator)).MatchFile(name))
            return type;
    }
    return preset;
}
