/*
 * Translates between the keys in the settings files and the values the program works with, driven
 * by one table with a row for each setting. Load() starts from the defaults, reads each key from
 * its project or user section and converts it with ValueOfKey(). Save() goes the other way through
 * KeyOfValue(), but only for rows marked as saved. A key and its value can therefore differ, and a
 * default in the table is always given in the form of the key.
 */
#include "app/KxCoreSettings.h"

#include "files/KxPersistence.h"

namespace
{
enum class Section { Project, User, None };
enum class Mapping { Plain, OpenMode, TwoMinus, ThreeMinus, Fixed };

struct SettingKey
{
    const char16_t* key;
    Section section;
    int keyDefault;  ///< the key's value when no file holds it
    // Rows with false are read by Load() but never written by Save(), so a change to them lasts
    // only until the next load.
    bool saved;
    Mapping mapping;
};

constexpr const char16_t* kProjectSection = u"BaseProjectSettings";
constexpr const char16_t* kUserSection = u"BaseSettings";

constexpr Section P = Section::Project;
constexpr Section U = Section::User;

// The position in the table is the setting's index, which callers use directly: ROUND is entry 6
// and ANGLE entry 45, matching kRound and kAngle in KxCoreServices. Inserting or moving a row
// shifts the settings after it. Entry 43 has no key; it keeps the value 0, and KxCoreServices
// fills in its text after loading.
const SettingKey kKeys[KxCoreSettings::kCount] = {
    {u"LSTINIT", P, 2, false, Mapping::OpenMode},  {u"LSTVERS", P, 1, true, Mapping::Plain},
    {u"LSTTIME", P, 1, true, Mapping::Plain},      {u"LSTUSER", P, 0, true, Mapping::Plain},
    {u"LSTPAGE", P, 0, true, Mapping::Plain},      {u"LSTAUTO", U, 0, true, Mapping::Plain},
    {u"ROUND", P, 2, false, Mapping::Plain},       {u"ERRINIT", P, 0, false, Mapping::OpenMode},
    {u"ERRVERS", P, 1, true, Mapping::Plain},      {u"ERRTIME", P, 1, true, Mapping::Plain},
    {u"ERRUSER", P, 0, true, Mapping::Plain},      {u"ERRPAGE", P, 0, true, Mapping::Plain},
    {u"BELL", U, 0, true, Mapping::Plain},         {u"ERRLONG", P, 0, true, Mapping::Plain},
    {u"ERRAUTO", U, 0, true, Mapping::Plain},      {u"NAVHELP", U, 0, true, Mapping::Plain},
    {u"MAXMRU", U, 4, true, Mapping::Plain},       {u"LADCOR", U, 0, true, Mapping::Plain},
    {u"LADVTX", U, 7, true, Mapping::Plain},       {u"LADLIN", U, 6, true, Mapping::Plain},
    {u"LADDTM", U, 1000, true, Mapping::Plain},    {u"LADAXI", U, 2000, true, Mapping::Plain},
    {u"LADAXV", U, 2100, true, Mapping::Plain},    {u"LADPRO", U, 2, true, Mapping::Plain},
    {u"LADRAW", U, 0, true, Mapping::Plain},       {u"LADNIV", U, 0, true, Mapping::Plain},
    {u"LADGPS", U, 0, true, Mapping::Plain},       {u"COMMENT", U, 1, true, Mapping::Plain},
    {u"SESSIONS", U, 1, true, Mapping::Plain},     {u"SAVCOR", U, 0, true, Mapping::Plain},
    {u"SAVVTX", U, 7, true, Mapping::Plain},       {u"SAVLIN", U, 6, true, Mapping::Plain},
    {u"SAVDTM", U, 1000, true, Mapping::Plain},    {u"SAVAXI", U, 2000, true, Mapping::Plain},
    {u"SAVPRO", U, 2, true, Mapping::Plain},       {u"SAVPOL", U, 3, true, Mapping::Plain},
    {u"SAVEMF", U, 0, true, Mapping::Plain},       {u"ENCODING", U, 0, true, Mapping::Plain},
    {u"INFO1", U, 1, true, Mapping::Plain},        {u"INFO2", U, 0, true, Mapping::Plain},
    {u"INFO3", U, 2, true, Mapping::Plain},        {u"INFO4", U, 0, true, Mapping::Plain},
    {u"INFO5", U, 0, true, Mapping::Plain},        {nullptr, Section::None, 0, false, Mapping::Fixed},
    {u"SAVEVIEW", U, 0, true, Mapping::Plain},     {u"ANGLE", P, 0, true, Mapping::TwoMinus},
    {u"AFACE", P, 0, true, Mapping::ThreeMinus},   {u"DUNIT", P, 0, true, Mapping::Plain},
    {u"WESTPOS", P, 0, true, Mapping::Plain},      {u"MAX8", P, 0, true, Mapping::Plain},
    {u"UNIQUE", P, 0, true, Mapping::Plain},       {u"NOCASE", P, 0, true, Mapping::Plain},
    {u"EQUAL", P, 1, true, Mapping::Plain},        {u"COMPLEFT", P, 1, true, Mapping::Plain},
    {u"COMPALPHA", P, 0, true, Mapping::Plain},    {u"MAXATT", P, 8, false, Mapping::Plain},
    {u"LSTHYP", P, 1, true, Mapping::Plain},       {u"PATHREL", P, 1, true, Mapping::Plain},
    {u"ERRORLEVEL", P, 0, true, Mapping::Plain},   {u"REDUCTION", P, 1, true, Mapping::Plain},
};

int ScopeOf(Section section)
{
    // Scope 1 goes with the user section and 2 with the project section. Section::None would also
    // give 2, but its row has no key and is skipped before this is called.
    return section == Section::User ? 1 : 2;
}

QString SectionName(Section section)
{
    return QString::fromUtf16(section == Section::User ? kUserSection : kProjectSection);
}

int ValueOfKey(const SettingKey& entry, int keyValue)
{
    // For example, ANGLE with key 0 becomes 2 - 0 = 2, AFACE with key 0 becomes 3, and LSTINIT
    // with its default key 2 becomes open mode 6.
    switch (entry.mapping) {
    case Mapping::OpenMode:
        return KxCoreSettings::OpenModeOfKey(keyValue);
    case Mapping::TwoMinus:
        return 2 - keyValue;
    case Mapping::ThreeMinus:
        return 3 - keyValue;
    case Mapping::Fixed:
        return 0;
    case Mapping::Plain:
        break;
    }
    return keyValue;
}

int KeyOfValue(const SettingKey& entry, int value)
{
    // Each subtraction is its own inverse: key 0 of ANGLE loads as 2 and is saved as 2 - 2 = 0.
    // Open modes are not converted back, which is why both rows with that mapping (LSTINIT and
    // ERRINIT) are marked as not saved. A new saved row with OpenMode would write the mode instead
    // of the key.
    if (entry.mapping == Mapping::TwoMinus)
        return 2 - value;
    if (entry.mapping == Mapping::ThreeMinus)
        return 3 - value;
    return value;
}
} // namespace

KxCoreSettings::KxCoreSettings()
{
    // Makes the table usable before the first Load().
    SetDefaults();
}

int KxCoreSettings::OpenModeOfKey(int keyValue)
{
    // Any key other than 0, 1 or 2, negative ones included, gives mode 5.
    switch (keyValue) {
    case 0:
        return 4;
    case 1:
        return 10;
    case 2:
        return 6;
    default:
        return 5;
    }
}

void KxCoreSettings::SetDefaults()
{
    for (int i = 0; i < kCount; ++i) {
        // The default passes through the same conversion as a key that was read, so a missing key
        // and one that holds the default give the same value.
        m_values[i] = static_cast<std::uint32_t>(ValueOfKey(kKeys[i], kKeys[i].keyDefault));
        m_texts[i].clear();
    }
}

void KxCoreSettings::Load(KxPersistence* persist)
{
    // Resetting first drops values and texts left from an earlier load. Without a persistence
    // object, the defaults are the result.
    SetDefaults();
    if (!persist)
        return;
    for (int i = 0; i < kCount; ++i) {
        const SettingKey& entry = kKeys[i];
        if (!entry.key)
            continue;
        // Preset with the unconverted default, so that a key that LoadKey leaves unset still has a
        // valid value for the conversion below.
        int keyValue = entry.keyDefault;
        persist->LoadKey(ScopeOf(entry.section), SectionName(entry.section), QString::fromUtf16(entry.key),
                         &keyValue);
        m_values[i] = static_cast<std::uint32_t>(ValueOfKey(entry, keyValue));
    }
}

void KxCoreSettings::Save(KxPersistence* persist) const
{
    if (!persist)
        return;
    for (int i = 0; i < kCount; ++i) {
        const SettingKey& entry = kKeys[i];
        // Leaves out entry 43, which has no key, and the rows that are only read: LSTINIT, ROUND,
        // ERRINIT and MAXATT.
        if (!entry.key || !entry.saved)
            continue;
        // Converted into a local copy, so the table keeps its values and stays usable after
        // saving. Texts are not written.
        int keyValue = KeyOfValue(entry, GetValue(i));
        persist->SaveKey(ScopeOf(entry.section), SectionName(entry.section), QString::fromUtf16(entry.key),
                         &keyValue);
    }
}
