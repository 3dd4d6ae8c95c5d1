// GGFUNCTIONS: the table of GEOgraf's library, its loading from GEOgraf's installation entry and the connection check.

#include "geograf/GGFUNCTIONS.h"

#include "files/KxPersistence.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <iterator>

namespace ggfunctions
{
// Returns a reference to the pointer itself, so that SetLoader can assign through it. It stays
// null until a loader is installed.
KxGGLibraryLoader*& Loader()
{
    static KxGGLibraryLoader* loader = nullptr;
    return loader;
}

const QString& Module()
{
    static const QString module = QStringLiteral("HhkFile");
    return module;
}

const QString& LibraryName()
{
    static const QString name = QStringLiteral("GEOGRAFR.dll");
    return name;
}

constexpr unsigned kPicture = 1105;
constexpr int kFormat = 4;

/// The folder without its trailing separators.
QString TrimFolder(QString folder)
{
    while (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

QString LibraryFile(const QString& folder)
{
    return folder + u'/' + LibraryName();
}

/// The entries that opening, reading and writing an order call without looking.
const char* const kOrderEntries[] = {
    "gg_createauftrag", "gg_openauftrag", "gg_killauftrag", "gg_closeauftrag", "gg_setblatt",  "gg_setplotbox",
    "gg_scanblatt",     "gg_firstdot",    "gg_nextdotlink", "gg_firstlin",     "gg_nextlinlink", "gg_initelem",
    "gg_getdot",        "gg_getlin",      "gg_putdot",      "gg_putlin",       "gg_delelem",   "gg_searchdot",
    "gg_searchlin",     "gg_getlink",
};

// The order file calls these entries unchecked, so a single absent one makes the library unusable.
// Needs a loaded library.
bool HasOrderEntries(const KxGGLibrary& library)
{
    return std::all_of(std::begin(kOrderEntries), std::end(kOrderEntries),
                       [&library](const char* name) { return library.HasEntry(name); });
}

/// The entries of the initialisation, each called only when the library has it.
void Initialise(KxGGLibrary& library, std::uintptr_t window, const QString& file, QString& version)
{
    if (library.HasEntry("gg_setparenthwnd")) library.SetParentHwnd(window);
    if (library.HasEntry("gg_setprogpath")) library.SetProgPath(file);
    // Without this entry the version stays empty, and CheckGEOgrafConnection then reports the
    // library as not usable.
    if (library.HasEntry("gg_getversionex")) version = library.GetVersionEx();
    if (library.HasEntry("gg_setformat")) library.SetFormat(kFormat);
}
} // namespace ggfunctions

// The placeholders are filled in the order in which CheckGEOgrafConnection passes its arguments:
// the entry; the folder and the entry; the version and the least build. Changing the order in a
// text means changing the call too.
KXW_REGISTER_RESOURCES(GGFUNCTIONS)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, GGFUNCTIONS::kNotInstalledText,
                QString::fromUtf8("GEOgraf ist auf Ihrem Rechner anscheinend nicht installiert, da der Registry-Eintrag "
                                  "%s fehlt.\n\nSie benötigen eine lauffähige GEOgraf-Version auf Ihrem Rechner."));
    r.AddString(module, GGFUNCTIONS::kNoLibraryText,
                QString::fromUtf8("Die Datei GEOgrafR.DLL wurde im Verzeichnis %s (Registry-Eintrag: %s) nicht "
                                  "gefunden.\n\nSie benötigen eine GEOgraf-Version mit dieser DLL auf Ihrem Rechner."));
    r.AddString(module, GGFUNCTIONS::kTooOldText,
                QString::fromUtf8("Die GEOgraf-Version %s auf Ihrem Rechner ist zu alt (Buildnummer muss größer als %d "
                                  "sein)."));
}

// Without settings both paths stay empty, which leads to an empty folder and message 6140.
KxGGInstallation KxGGInstallation::FromSettings(KxPersistence* persist)
{
    KxGGInstallation installation;
    if (!persist) return installation;
    persist->LoadKey(1, QStringLiteral("GEOgraf"), QStringLiteral("PATH"), &installation.path);
    persist->LoadKey(1, QStringLiteral("GEOgraf"), QStringLiteral("PATH32"), &installation.path32);
    return installation;
}

GGFUNCTIONS& GGFUNCTIONS::Table()
{
    static GGFUNCTIONS table;
    return table;
}

// The loader is kept as a plain pointer and must outlive its use. Replacing it leaves a library
// that is already loaded in the table.
void GGFUNCTIONS::SetLoader(KxGGLibraryLoader* loader)
{
    ggfunctions::Loader() = loader;
}

// Works in steps: choose the path, settle the ".x64" folder, free the old library, load the new
// one and initialise it. The results tell the caller how far it came: an empty folder means no
// path, and an empty version with a folder means that no library was loaded or that it gave no
// version.
void LoadGEOgrafLibrary(GGFUNCTIONS& table, std::uintptr_t window, const KxGGInstallation& installation,
                        QString& version, QString& entry, QString& folder)
{
    using namespace ggfunctions;
    version.clear();
    entry = QStringLiteral("HEY_LOCAL_MACHINE\\SOFTWARE\\");
    QString path = installation.path;
    // The 32-bit path counts only when the native one is empty, and the entry text then gains the
    // node of the 32-bit registry view so that messages name the place used.
    if (path.isEmpty() && !installation.path32.isEmpty()) {
        path = installation.path32;
        entry += QStringLiteral("Wow6432Node\\");
    }
    entry += QStringLiteral("HHK Datentechnik\\GEOgraf\\Path");
    path = TrimFolder(path);
    KxGGLibraryLoader* loader = Loader();
    if (!path.isEmpty()) {
        // The 64-bit build of the library lives in a sibling folder with the suffix ".x64".
        if (path.endsWith(QStringLiteral(".x64"), Qt::CaseInsensitive)) path.chop(4);
        // A given ".x64" suffix was removed above, so both spellings meet here: "C:\GG" and
        // "C:\GG.x64" each lead to "C:\GG.x64" if the library exists there, else to "C:\GG".
        if (loader && loader->Exists(LibraryFile(path + QStringLiteral(".x64")))) path += QStringLiteral(".x64");
    }
    // Set before loading so that a failure message can name the folder.
    folder = path;
    // The previous library is freed before the next is loaded, and an early return leaves the
    // table empty.
    table.library.reset();
    if (path.isEmpty() || !loader) return;
    table.library = loader->Load(LibraryFile(path));
    if (table.library) Initialise(*table.library, window, LibraryFile(path), version);
}

// "9.0 (Build 3758)" has its bracket at index 4; the letters are skipped and 3758 is returned. A
// bracket with no digit after it gives 0.
int GEOgrafBuildNumber(const QString& version)
{
    const qsizetype open = version.indexOf(u'(', 1);
    if (open < 0) return -1;
    qsizetype i = open + 1;
    while (i < version.size() && !version[i].isDigit())
        ++i;
    int build = 0;
    // The limit is tested before each multiplication, so at most nine significant digits are taken
    // and the int cannot overflow.
    for (; i < version.size() && version[i].isDigit() && build < 100000000; ++i)
        build = build * 10 + version[i].digitValue();
    return build;
}

// On success the library stays loaded in the table; after a message it is unloaded, so a failed
// check leaves no half-usable library behind.
bool CheckGEOgrafConnection(GGFUNCTIONS& table, std::uintptr_t window, const KxGGInstallation& installation,
                            KxFeedback& feedback)
{
    using namespace ggfunctions;
    QString version, entry, folder;
    LoadGEOgrafLibrary(table, window, installation, version, entry, folder);
    if (folder.isEmpty())
        feedback.Ask(Module(), GGFUNCTIONS::kHelpId, kPicture, 0, GGFUNCTIONS::kNotInstalledText, entry);
    else if (version.size() < 3 || !HasOrderEntries(*table.library))
        feedback.Ask(Module(), GGFUNCTIONS::kHelpId, kPicture, 0, GGFUNCTIONS::kNoLibraryText, folder, entry);
    else if (GEOgrafBuildNumber(version) < GGFUNCTIONS::kLeastBuild)
        feedback.Ask(Module(), GGFUNCTIONS::kHelpId, kPicture, 0, GGFUNCTIONS::kTooOldText, version,
                     GGFUNCTIONS::kLeastBuild);
    else
        return true;
    table.Unload();
    return false;
}
