#pragma once
// KxCoreApp: the application base of the suite's programs, derived from KxWinApp.
//
// It is the installed KxCoreServices while it lives: the core settings, the report writer, the precision
// level, the file-type registry and the object types that the computations reach through
// KxCoreServices::Get(). It adds what needs the user interface: the settings sheet KxSettingsDialog and the
// copies of the report templates. The other drawing tables, the registries of raw and levelling formats,
// images and database connections come with the subsystems that own those types.
//
// UI thread only.

#include "app/KxCoreServices.h"
#include "framework/ui/KxWinApp.h"

#include <memory>

class KxCoreApp : public KxWinApp, public KxCoreServices
{
public:
    KxCoreApp();
    ~KxCoreApp() override;

    /// The running application as KxCoreApp, or null outside the suite.
    static KxCoreApp* GetCoreApp();

    /// Shows the settings sheet modally on page `firstPage` (0: the page the user saw last), with the
    /// precision page while a project window is active (GetActiveFrameType 1). After OK the table is
    /// reloaded on the next read, the precision page's choice becomes the level, and a changed rounding
    /// mode discards the report writer's temporary lists and template store.
    void ShowSetDialog(int firstPage);
    /// Shows the list of the user formats (KxUserFormatDialog) modally on its first entry.
    void OnShowUserFmt();

    // ---- Report templates -------------------------------------------------------------------------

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

    /// 1 when the precision level may change; the core application always agrees.
    virtual int CheckPrecision(int level, QString* message);
    /// -1 here; the drawing application answers 1 (project window) or 2 (drawing window).
    int GetActiveFrameType() override;

    /// The driver named by key `extension` of section "ODBC" in the user's settings (empty when none).
    QString GetDatabaseDriver(const QString& extension) override;
    /// The user folder, where "ORTELA.DSN" is written.
    QString GetDatabaseFolder() override;

    /// Writes a computation's note into the error file as a note ("Hinweis in <module>"), making the
    /// report writer when there is none yet; traced as by KxServices when no writer can be made.
    void WriteNote(const QString& module, const QString& text) override;

private:
    KxCoreServices* m_previousCoreServices = nullptr;
};
