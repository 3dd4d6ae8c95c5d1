#pragma once
// GGFUNCTIONS: the one table of the process through which the GEOgraf order file reaches GEOgraf's library: the
// loaded library (null when none is loaded). LoadGEOgrafLibrary finds the library's folder from GEOgraf's
// installation entry (held in the settings, section "GEOgraf": "PATH", else the 32-bit "PATH32"), prefers its
// ".x64" sibling, loads it through the installed loader and initialises it. CheckConnection runs that before the
// first use and says why it fails: 6140 no installation entry, 6141 no library in the folder (or one without its
// version or without an entry that the order file calls), 6142 a build below 3758.
//
// UI thread only; the table is not locked.

#include "geograf/KxGGLibrary.h"
#include "geograf/KxGGLibraryLoader.h"

#include <QString>

#include <cstdint>
#include <memory>

class KxFeedback;
class KxPersistence;

/// GEOgraf's installation entry: the folder in the native view, else in the 32-bit view (empty: no entry).
struct KxGGInstallation
{
    QString path;
    QString path32;

    /// Section "GEOgraf", keys "PATH" and "PATH32" (null: no entry).
    static KxGGInstallation FromSettings(KxPersistence* persist);
};

struct GGFUNCTIONS
{
    static constexpr unsigned kNotInstalledText = 6140;
    static constexpr unsigned kNoLibraryText = 6141;
    static constexpr unsigned kTooOldText = 6142;
    static constexpr int kLeastBuild = 3758;
    static constexpr unsigned kHelpId = 6150;

    std::unique_ptr<KxGGLibrary> library;

    /// The table of the process.
    static GGFUNCTIONS& Table();
    /// Installs the loader (not owned; null: none, no library can be loaded).
    static void SetLoader(KxGGLibraryLoader* loader);
    /// Frees the library.
    void Unload() { library.reset(); }
};

/// Locates, loads and initialises the library: the version text (fewer than three characters: not loaded or no
/// version), the installation entry's text for messages and the folder (empty: no entry).
void LoadGEOgrafLibrary(GGFUNCTIONS& table, std::uintptr_t window, const KxGGInstallation& installation,
                        QString& version, QString& entry, QString& folder);
/// The build number of a version text: the digits after its first "(" (not at its start); -1 without.
int GEOgrafBuildNumber(const QString& version);
/// Loads the library and checks it; false after message 6140, 6141 or 6142.
bool CheckGEOgrafConnection(GGFUNCTIONS& table, std::uintptr_t window, const KxGGInstallation& installation,
                            KxFeedback& feedback);
