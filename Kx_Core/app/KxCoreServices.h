#pragma once
// KxCoreServices: what the computations of the core share in a running program, reached without the
// application object: the sixty core settings (KxCoreSettings; loaded on first use from the settings chain
// of KxServices, unloaded by SaveSettings so that the next read sees the files again), the report writer
// with its error file (made on first request through CreateReports), the precision level with its decimals
// and tolerances (metres; each tolerance is half a unit of the last decimal), the file-type registry
// KxStdType and the table of object types (both made on their first request).
//
// The core application (KxCoreApp) is one and installs itself while it lives; without it, Get() answers a
// process-wide default object that works the same way on the default settings (there is no settings chain
// to load them from) and has no report writer.
//
// The locator hands out tables that it does not define, so that it sits below them: it includes none of
// them, and the members that make a table live beside that table's class - objects/KxCoreServicesTables.cpp
// (object types, patterns, line types, layers, symbols, drawing fonts), stdfile/KxCoreServicesStdType.cpp
// (the file-type registry), drawing/KxCoreServicesImages.cpp (the image table) and
// settings/KxCoreServicesOffered.cpp (the offered-formats mask). Each table is kept with the delete of the
// family that made it (Own).
//
// UI thread only.

#include "app/KxCoreSettings.h"

#include <QString>
#include <map>
#include <memory>
#include <utility>

class KxDatabaseList;
class KxDrawFont;
class KxFeedback;
class KxImage;
class KxLayers;
class KxLineTypes;
class KxObjectTypes;
class KxPatterns;
class KxReports;
class KxServices;
class KxStdType;
class KxSymbols;

/// Deletes a table that the locator keeps through the function of the family that made it.
template <class T>
struct KxCoreRelease
{
    void (*release)(T*) = nullptr;
    void operator()(T* table) const { release(table); }
};
template <class T>
using KxCoreOwned = std::unique_ptr<T, KxCoreRelease<T>>;

class KxCoreServices
{
public:
    /// Indices of the core settings that the libraries name most.
    enum SettingIndex : unsigned
    {
        kRound = 6,
        kInfo1 = 38,
        kInfo2 = 39,
        kInfo3 = 40,
        kInfo4 = 41,
        kInfo5 = 42,
        kOfferedMask = 43,
        kAngle = 45,
        kMax8 = 49,
        kUnique = 50,
        kNoCase = 51,
        kEqual = 52,
        kCompLeft = 53,
        kCompAlpha = 54,
        kMaxAtt = 55,
        kListHyperlinks = 56,
    };

    KxCoreServices();
    virtual ~KxCoreServices();
    KxCoreServices(const KxCoreServices&) = delete;
    KxCoreServices& operator=(const KxCoreServices&) = delete;

    /// The installed core services (the running KxCoreApp), or the process-wide default object.
    static KxCoreServices& Get();
    /// Installs `services` (null: the default object again); answers the previous installed one or null.
    static KxCoreServices* Install(KxCoreServices* services);
    /// True while services other than the default object are installed (a core application is running).
    static bool IsInstalled();

    // ---- Core settings ---------------------------------------------------------------------------

    /// The value of setting `index` (0 to 59), loading the table first; 0 (with a trace line) for an
    /// index outside the table.
    int GetSetting(unsigned index);
    /// The same, and the setting's text into `text` (empty outside the table).
    int GetSetting(unsigned index, QString& text);
    /// Stores a value in the running program only; an index outside the table does nothing.
    void SetSetting(int value, unsigned index);
    /// Writes the table back into the settings files and marks it unloaded; always 1.
    int SaveSettings();
    /// Marks the table unloaded, so that the next read loads it from the files again.
    void DiscardSettings() { m_settingsLoaded = 0; }
    /// The program's base services the settings are loaded from and saved into (the settings chain, the application's
    /// name): the running program's, else the process-wide default ones.
    KxServices& ProgramServices();

    // ---- Report writer ---------------------------------------------------------------------------

    /// The report writer; when there is none, a new one (CreateReports) with create 1, else null.
    KxReports* GetReports(int create);
    /// The feedback of the tables and the report writer made from now on (not owned; null: the silent one).
    /// The core application hands the program's; computations never take it from here.
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

    // ---- File-type registry and object types -----------------------------------------------------

    /// The registry of file formats, made on the first request and kept until the destructor.
    KxStdType* GetStdType();
    /// The object types, made (empty) on the first request and kept until the destructor.
    KxObjectTypes* GetObjectTypes();
    /// The layer table with the layer files read, made on the first request (after the line types, whose
    /// geometry it expands then) and kept until the destructor.
    KxLayers* GetLayers();
    /// The drawing fonts (file number 1, slots read from the settings), made on the first request and kept
    /// until the destructor.
    KxDrawFont* GetDrawFonts();
    /// The layer table when it is made already, else null; never makes it.
    KxLayers* FindLayers() const { return m_pLayers.get(); }
    /// The line-type table with the line-type files read, made on the first request and kept until the
    /// destructor; its geometry is expanded when the layer table is made (GetLayers).
    KxLineTypes* GetLineTypes();
    /// The symbol table with the symbol files read, made on the first request and kept until the destructor;
    /// its geometry is expanded once the layers stand (made then, when they are not yet).
    KxSymbols* GetSymbols();
    /// Puts `symbols` (owned from now on; null: made again on the next request) in place of the table and
    /// hands the previous one to the caller.
    std::unique_ptr<KxSymbols> SetSymbols(KxSymbols* symbols);
    /// The hatch-pattern table with the pattern files read, made on the first request and kept until the
    /// destructor.
    KxPatterns* GetPatterns();
    /// The pattern table when it is made already, else null; never makes it.
    KxPatterns* FindPatterns() const { return m_pPatterns.get(); }
    /// Puts the table in place of the application's and hands back the old one (null when none was made).
    std::unique_ptr<KxPatterns> SetPatterns(std::unique_ptr<KxPatterns> patterns);
    /// Put the table in place of the application's and hand back the old one (null when none was made); the
    /// caller binds the users of the old table to the new one before it lets the old one go.
    std::unique_ptr<KxLineTypes> SetLineTypes(std::unique_ptr<KxLineTypes> lineTypes);
    std::unique_ptr<KxLayers> SetLayers(std::unique_ptr<KxLayers> layers);
    std::unique_ptr<KxObjectTypes> SetObjectTypes(std::unique_ptr<KxObjectTypes> objectTypes);
    /// The type of the active frame: 1 a project view, 2 a drawing, -1 none (no frames here).
    virtual int GetActiveFrameType() { return -1; }

    // ---- Image table -----------------------------------------------------------------------------

    /// Registers the image (the table owns it from now on); its new key, its existing key when it is
    /// registered already, -1 for null.
    int AddImage(KxImage* image);
    /// The image registered under the key, or null.
    KxImage* GetImage(int key) const;
    /// Deletes the image of the key and forgets the key; 0 when there is none.
    int DelImage(int key);

    // ---- Shared database connections (database/KxDatabaseList.cpp) -------------------------------

    /// The name of the connection shared for the database path (exact comparison); empty when none.
    QString GetDatabase(const QString& path) const;
    /// Shares the connection for the path unless the path has one; the list closes it in the destructor.
    void AddDatabase(const QString& path, const QString& connection);
    /// The ODBC driver the user's settings name for the extension (upper case, no dot); empty: none named. The core
    /// application reads section "ODBC"; here nothing is named.
    virtual QString GetDatabaseDriver(const QString& extension);
    /// The folder of the file DSN "ORTELA.DSN" (the user folder); empty here: the file is not written.
    virtual QString GetDatabaseFolder() { return QString(); }

    // ---- Precision -------------------------------------------------------------------------------

    /// 0 standard, 1 laboratory.
    int GetPrecision() const { return m_nPrecision; }
    void SetPrecision(int level) { m_nPrecision = level; }
    /// Decimals of quantity 0 to 5 (east/north, heights, distances, directions, height differences,
    /// GNSS vectors) at the current level; 0 with a trace line outside.
    int GetDecimals(unsigned quantity);
    /// Tolerance (metres) of the quantity at the current level, a tenth of it with `tenth`; 0 with a
    /// trace line outside.
    double GetTolerance(unsigned quantity, int tenth);
    /// The same at the precision level given (0 standard, any other laboratory); 0 outside, without a trace.
    static double ToleranceAt(int level, unsigned quantity, int tenth);

protected:
    /// Makes the report writer (tests put a recording one in its place); the default object makes none.
    virtual std::unique_ptr<KxReports> CreateReports();
    /// The report writer made so far, or null.
    KxReports* ExistingReports() const { return m_pReports.get(); }

private:
    /// Keeps `table` with the delete of the source that calls this, where the table's class is defined.
    template <class T>
    static KxCoreOwned<T> Own(std::unique_ptr<T> table)
    {
        return KxCoreOwned<T>(table.release(), KxCoreRelease<T>{[](T* made) { delete made; }});
    }
    /// Puts `table` in the place of the kept one and hands that over to the caller (every table is made with new).
    template <class T>
    static std::unique_ptr<T> Replace(KxCoreOwned<T>& kept, std::unique_ptr<T> table)
    {
        std::unique_ptr<T> previous(kept.release());
        kept = Own(std::move(table));
        return previous;
    }

    int LoadSettings();
    /// The offered-formats mask: CCHECK of the user file in the registry's order of the point formats.
    QString OfferedMask();
    bool CheckIndex(unsigned index, unsigned count, const char* what);

    KxCoreSettings m_settings;
    int m_settingsLoaded = 0;
    std::unique_ptr<KxReports> m_pReports;
    KxCoreOwned<KxStdType> m_pStdType;
    int m_nPrecision = 0;
    KxCoreOwned<KxPatterns> m_pPatterns;   ///< outlives the line types, whose area items point to its patterns
    KxCoreOwned<KxLineTypes> m_pLineTypes; ///< outlives the layers, which point to its types
    KxCoreOwned<KxLayers> m_pLayers;
    KxCoreOwned<KxSymbols> m_pSymbols;
    /// Goes first: its types point to layers and line types, and it writes their names when it saves on leaving.
    KxCoreOwned<KxObjectTypes> m_pObjectTypes;
    KxCoreOwned<KxDrawFont> m_pDrawFonts;
    std::map<int, KxCoreOwned<KxImage>> m_images;
    int m_nNextImageKey = 1;
    int m_makingLayers = 0;
    KxFeedback* m_pFeedback = nullptr;
    /// Goes first: a connection is closed before anything else of the application.
    KxCoreOwned<KxDatabaseList> m_pDatabases;
};
