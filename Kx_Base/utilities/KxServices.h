#pragma once
// KxServices: what code below the application object needs of the running program — folders, the
// settings chain, the program's name and language, the date and time formats, the main window and the
// feedback of computations — without including the application.
//
// The application object (KxWinApp) installs itself while it lives; without one, Get() answers the
// defaults of this class: no folders, no settings, the program name of QCoreApplication, German, the
// suite's default formats, no main window and the silent feedback. Tests install their own services
// (or none) the same way. Tracing goes through kxw::Trace (platform/KxTrace.h).
//
// Threads: installed and asked on the UI thread.

#include <QString>
#include <memory>

class KxFeedback;
class KxFolders;
class KxPersistence;
class KxTermSettings;

namespace kxw
{
class Wnd;
}

class KxServices
{
public:
    KxServices() = default;
    virtual ~KxServices() = default;
    KxServices(const KxServices&) = delete;
    KxServices& operator=(const KxServices&) = delete;

    /// The installed services, or the defaults.
    static KxServices& Get();
    /// Installs `services` (null: the defaults again); answers the previous installed one or null.
    static KxServices* Install(KxServices* services);
    /// True when services other than the defaults are installed (an application is running).
    static bool IsInstalled();

    /// The program folders; null without an application.
    virtual KxFolders* GetFolders() { return nullptr; }
    /// The settings chain; null without an application.
    virtual KxPersistence* GetPersist() { return nullptr; }
    /// The keeper of one term evaluator's angle unit in the settings; null (the default) without settings.
    virtual std::unique_ptr<KxTermSettings> MakeTermSettings();
    /// The program title, with `withSuffix` "_W" appended; default the QCoreApplication name, else "Kx".
    virtual QString GetAppName(int withSuffix = 0) const;
    /// The resource language code into `code` ("GER"): 2 for German, else 1.
    virtual int GetLanguage(QString& code) const;
    /// The program's version text; empty by default.
    virtual QString GetAppVersion() const { return QString(); }
    /// The owner (licensee) of the installation; empty by default.
    virtual QString GetOwnerName() const { return QString(); }
    /// The orientation of the program's printer setup (1 portrait, 2 landscape); 0 without one.
    virtual short GetPrintingOrientation() const { return 0; }
    /// The main window; null without one.
    virtual kxw::Wnd* GetMainWindow() const { return nullptr; }
    /// The id of the bitmap variant for the screen resolution (id, id + 1, id + 2); the default is `id`.
    virtual unsigned GetImageID(unsigned id) { return id; }
    /// The user's date and time formats and the order letters (KxTime's format language); the defaults
    /// "%2d-%3B-%4Y", "%2H:%2M ", "dmy", "HM".
    virtual QString GetDateFormatW();
    virtual QString GetTimeFormatW();
    virtual QString GetDateOrder();
    virtual QString GetTimeOrder();
    /// The feedback that computations get when their caller names none.
    virtual KxFeedback& GetFeedback();
    /// Lists a file that cannot be removed now, to be removed at the program's end; 1 when listed. The
    /// default lists nothing (0).
    virtual int AddFileToRemove(const QString&) { return 0; }
    /// Writes a note of a computation into the program's error file; the default traces it.
    virtual void WriteNote(const QString& module, const QString& text);
};
