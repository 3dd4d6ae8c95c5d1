#pragma once
// KxCoreApp: the application base of the suite's programs, derived from KxWinApp.
//
// It holds what the libraries share through the one application object: the sixty core settings
// (KxCoreSettings; loaded on first use, unloaded by SaveSettings so that the next read sees the
// files again), the report writer (made on first request through CreateReports) and the precision
// level with its decimals and tolerances (metres; each tolerance is half a unit of the last decimal).
// Every other object reaches it through GetCoreApp().
//
// The file-type registry KxStdType and the table of object types are made on their first request too;
// the registry's order of the point formats turns the user's offered formats (CCHECK, one character per
// type number) into the text of setting 43 (one character per list position). ShowSetDialog shows the
// settings sheet KxSettingsDialog. The other drawing tables, the registries of raw and levelling
// formats, images and database connections come with the subsystems that own those types.
//
// UI thread only.

#include "app/KxCoreSettings.h"
#include "framework/ui/KxWinApp.h"

#include <memory>

class KxObjectTypes;
class KxReports;
class KxStdType;

class KxCoreApp : public KxWinApp
{
public:
    /// Indices of the core settings that the libraries name most.
    enum SettingIndex : unsigned {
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
    };

    KxCoreApp();
    ~KxCoreApp() override;

    /// The running application as KxCoreApp, or null outside the suite.
    static KxCoreApp* GetCoreApp();

    // ---- Core settings ---------------------------------------------------------------------------

    /// The value of setting `index` (0 to 59), loading the table first; 0 (with a trace line) for an
    /// index outside the table.
    int GetSetting(unsigned index);
    /// The same, and the setting's text into `text` (empty outside the table).
    int GetSetting(unsigned index, QString& text);
    /// Stores a value in the running application only; an index outside the table does nothing.
    void SetSetting(int value, unsigned index);
    /// Writes the table back into the settings files and marks it unloaded; always 1.
    int SaveSettings();
    /// Shows the settings sheet modally on page `firstPage` (0: the page the user saw last), with the
    /// precision page while a project window is active (GetActiveFrameType 1). After OK the table is
    /// reloaded on the next read, the precision page's choice becomes the level, and a changed rounding
    /// mode discards the report writer's temporary lists and template store.
    void ShowSetDialog(int firstPage);

    // ---- Report writer ---------------------------------------------------------------------------

    /// The report writer; when there is none, a new one (CreateReports) with create 1, else null.
    KxReports* GetReports(int create);
    /// Refreshes the standard report template (the user's private copy, KxTplData::StandardCopyPath)
    /// from the program folder's "ORTELA.GON" (unit 2, gon) or "ORTELA.DEG" (degrees). Unless `force`, a
    /// copy equal to its source in size and time is kept. With `report` a change is told (message
    /// 5097). The template store of the report writer is discarded after a copy. 1 on success, 0 after
    /// message 5095 (source missing) or 5096 (copy failed).
    int CopyTpl(unsigned unit, int force, int report);
    /// The project's template for the laboratory precision: toLaboratory copies the program folder's
    /// "ORTELA.PRC" into the current folder as "ORTELA.<language>" (message 5126 with `report`); back
    /// to standard that copy is deleted (message 5127). Unless `force`, a copy equal to its source in
    /// size and time is kept. The template store is discarded after a change. 1 on success, 0 after
    /// message 5095 or 5096, or when there is no copy to delete.
    int CopyTplPrecise(bool toLaboratory, bool force, bool report);

    // ---- File-type registry ---------------------------------------------------------------------

    /// The registry of file formats, made on the first request and kept until the destructor.
    KxStdType* GetStdType();
    /// The object types of the application, made (empty) on the first request and kept until the
    /// destructor.
    KxObjectTypes* GetObjectTypes();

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
    /// 1 when the precision level may change; the core application always agrees.
    virtual int CheckPrecision(int level, QString* message);
    /// -1 here; the drawing application answers 1 (project window) or 2 (drawing window).
    virtual int GetActiveFrameType();

protected:
    /// Makes the report writer (tests put a recording one in its place).
    virtual std::unique_ptr<KxReports> CreateReports();

private:
    int LoadSettings();
    /// The offered-formats mask: CCHECK of the user file in the registry's order of the point formats.
    QString OfferedMask();
    bool CheckIndex(unsigned index, unsigned count, const char* what);

    KxCoreSettings m_settings;
    int m_settingsLoaded = 0;
    std::unique_ptr<KxReports> m_pReports;
    std::unique_ptr<KxStdType> m_pStdType;
    int m_nPrecision = 0;
    std::unique_ptr<KxObjectTypes> m_pObjectTypes;
};
