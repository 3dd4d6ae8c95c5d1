#pragma once
// KxDrawApp: the application class of the drawing library, between the suite's KxCoreApp and the main
// program's application. It registers the project template (10010) and the drawing template (10000), finds the
// open projects, their frames and the active one, opens project files and collections, keeps the recent-file
// list of project files, records running commands on the main frame's task bar and answers the exit code that
// the program returns to ProVI.
//
// A project opened through the template gets its project window (KxCoorFrame) in the main frame's MDI area when
// the main window is a KxOverFrame.
//
// Collections that list themselves, directly or through others, are opened once: a collection met again while
// it is being opened is skipped with a warning in the error file.
//
// UI thread only.

#include "app/ui/KxCoreApp.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <QStringList>
#include <memory>

class KxArchiveDialogs;
class KxCoorBase;
class KxCoorDoc;
class KxCoorDocTemplate;
class KxDocument;
class KxDrawDoc;
class KxDrawDocTemplate;
class KxDrawFrame;
class KxHandOverListener;
class KxMultiDocTemplate;
class KxOverFrame;
class KxUserFormatEditors;
class KxInstrumentSheetDialogs;
class QTimer;

namespace kxw
{
class CmdUI;
class Wnd;
} // namespace kxw

class KxDrawApp : public KxCoreApp
{
public:
    /// The application commands of the project menu that are the same for projects and drawings.
    static constexpr unsigned kListFileCommand = 32800;
    static constexpr unsigned kErrorFileCommand = 32801;
    static constexpr unsigned kSettingsCommand = 32802;
    static constexpr unsigned kTimeFormatCommand = 32803;
    static constexpr unsigned kNewsCommand = 32804;
    static constexpr unsigned kMailCommand = 32805;
    static constexpr unsigned kTraceCommand = 32806;
    static constexpr unsigned kFastViewerCommand = 32807;
    static constexpr unsigned kPersistenceCommand = 32822;
    /// "&Layer..." of the settings menu: the layer management on a copy of the application's layers.
    static constexpr unsigned kLayersCommand = 32817;
    static constexpr unsigned kUserFormatsCommand = 32824;
    /// "Listen-&Vorlage..." and "&Kreuzreferenzen..." of the list menu: the report templates and the cross
    /// references between their sections.
    static constexpr unsigned kEditTemplateCommand = 32810;
    static constexpr unsigned kCrossReferencesCommand = 32811;
    /// "&Druckkopf..." of the list menu: the print header of the reports.
    static constexpr unsigned kPrintHeaderCommand = 32809;
    /// "Hintergrund&farbe..." and "Auf Z&wischenablage": the views' background colour, the active view's picture
    /// on the clipboard.
    static constexpr unsigned kBackgroundColorCommand = 32821;
    static constexpr unsigned kViewToClipboardCommand = 32823;
    /// The menu that lists under each command id the report templates the command writes.
    static constexpr unsigned kTemplateMapId = 10020;
    static constexpr unsigned kObjectTableCommand = 32812;
    /// "Ansicht > &Tabellen": the overview sheets of line patterns, symbols, object types and hatch patterns on new
    /// sheets of the drawing.
    static constexpr unsigned kLineShowCommand = 32813;
    static constexpr unsigned kSymbolShowCommand = 32814;
    static constexpr unsigned kObjectShowCommand = 32815;
    static constexpr unsigned kPatternShowCommand = 32816;
    /// "&Symbole...", "L&inienarten..." and "Flächen&muster..." of the settings menu: the symbol, line-type and
    /// hatch-pattern editors.
    static constexpr unsigned kSymbolsCommand = 32818;
    static constexpr unsigned kLineTypesCommand = 32819;
    static constexpr unsigned kPatternsCommand = 32820;

    static constexpr unsigned kCoorTemplateId = 10010;
    static constexpr unsigned kDrawTemplateId = 10000;
    static constexpr unsigned kNewTask = 57600;
    static constexpr unsigned kOpenTask = 57601;

    KxDrawApp();
    ~KxDrawApp() override;

    /// The running application as KxDrawApp, or null.
    static KxDrawApp* GetDrawApp();

    // ---- Templates and frames ---------------------------------------------------------------------------------

    /// Makes the project template and remembers it; with add also hands it to the document manager (made when
    /// the program has none). A second call answers the template made first.
    KxCoorDocTemplate* AddCoorTemplate(int add);
    /// The same for the drawing template.
    KxMultiDocTemplate* AddDrawTemplate(int add);
    KxCoorDocTemplate* GetCoorTemplate() const { return m_pCoorTemplate; }
    KxMultiDocTemplate* GetDrawTemplate() const { return m_pDrawTemplate; }
    /// The main window as the suite's main frame; null without one.
    KxOverFrame* GetOverFrame() const;
    /// Forward to the main frame's task bar (nothing without a main frame).
    void StartTask(unsigned commandId);
    void EndTask(unsigned commandId);
    void LockTaskBar(int lock);
    /// The main window's active child frame; null without one.
    kxw::Wnd* GetActiveFrame() const;
    /// 1 when the active frame is a project window, -1 otherwise (drawing frames come with the drawing document).
    int GetActiveFrameType() override;
    /// Whether the frame is a project window; 0 for null.
    static int IsCoorFrame(const kxw::Wnd* frame);
    /// The frame of the remembered project, else of the first; null without a project or view.
    kxw::Wnd* GetCoorFrame() const;
    /// Opens a new, empty project through the project template.
    KxCoorDoc* StartCoorView();
    /// The New command of projects: StartCoorView as the running task 57600 of the main frame.
    KxCoorDoc* OnFileNew();
    /// The Open command: with the plan window active it loads drawings; otherwise the document manager asks for
    /// the files and opens them as the running task 57601, their warnings gathered in one summary.
    void OnFileOpen();

    // ---- Projects ---------------------------------------------------------------------------------------------

    int GetCoorDocCount() const;
    KxCoorDoc* GetCoorDoc(int index) const;
    /// The position of the project whose frame is active; -1 when none is.
    int GetCoorDocIndex() const;
    /// The number of projects whose database reports changes.
    int GetCoorModifiedCount() const;
    /// Edits a copy of the object-type table (warned while a project has changes); accepted, the copy takes the
    /// table's place, every project and the drawing point into it and the projects' undo memories are cleared. 1 when
    /// accepted (KxDrawAppObjectTypes.cpp).
    int EditObjectTable();
    /// Points every project's database and the drawing document into the application's object-type table.
    void UpdateObjectTypePointers();
    /// 1 when a project's file is the file at path; its title without the change mark into title (may be null).
    int IsCoorDocLoaded(const QString& path, QString* title = nullptr) const;
    /// Activates the project's frame, maximised.
    void ActivateCoorDoc(KxCoorDoc* doc);
    /// Activates the project that embeds the database.
    void ActivateDatabase(const KxCoorBase* base);
    /// The position of an empty active project, else of a new project made for it.
    int CreateEmptyCoorDoc();
    /// Opens a file through the document manager (projects, archives, collections); the document, or null.
    KxDocument* OpenDocumentFile(const QString& path);
    /// Opens every project of a collection (without a path: the first one chosen in the suite's file dialog); the
    /// last opened document, null when none was opened or the dialog was cancelled.
    KxDocument* OpenDocumentCollection(const QString& path);
    /// Listens for paths that a later start of the program hands over, under the name prefix + "-" + the process
    /// id (the prefix: the program's name); they open as by the main frame's hand-over, and the title query is
    /// answered with the main frame's title. False when the socket cannot be made.
    bool StartHandOverListener(const QString& prefix);
    /// The name this session listens under for the prefix.
    static QString HandOverName(const QString& prefix);
    /// A path handed over: only an existing regular file is taken; while a dialog or box is open it waits in
    /// line, and the paths open in the order they came once none is open.
    void ReceiveHandOver(const QString& path);
    /// The active project's answer; 1 without an active project.
    int CheckPrecision(int level, QString* message) override;
    /// Sends hint 6 to the views of every project.
    void UpdateAllDocuments() override;

    // ---- Recent files and ProVI -------------------------------------------------------------------------------

    /// The folder of the active project's file, with its separator; empty without an active project with a path.
    QString GetDocumentFolder() const override;
    /// Only project files ".KX" (any case) enter the framework's list; the latest first, no repeats.
    void AddToRecentFileList(const QString& path) override;
    /// Or-s the kinds of a saved ProVI project into the saved kinds and marks a save.
    void SetProVISaved(unsigned kinds);
    /// 11 when points and lines (kind 1) were saved, 10 after any save, else 0.
    int GetProVIExitCode() const;
    /// The end of the program's work: closes the list and error files; the program's exit code, the ProVI code when
    /// there is one, else the framework's.
    int ExitInstance(int frameworkCode);

    // ---- Drawing document -------------------------------------------------------------------------------------

    /// Registers the one drawing document (null: forgets it); its constructor and destructor call it.
    void SetDrawDoc(KxDrawDoc* doc) { m_pDrawDoc = doc; }
    /// The drawing document; with create and none open, the drawing template opens a new one (null when it
    /// makes none).
    KxDrawDoc* GetDrawDoc(int create);

    // ---- Plan window ------------------------------------------------------------------------------------------

    /// The plan window of the drawing document; with create the document and its window are made when missing.
    /// Null without a window.
    KxDrawFrame* GetDrawFrame(int create);
    /// Whether the frame is the plan window; 0 for null.
    static int IsDrawFrame(const kxw::Wnd* frame);

    KXW_DECLARE_MAP();

protected:
    // Application commands, each recorded as the running task under its own id where the menu says so; the main
    // program's menu repeats them under its own ids.
    void OnListFile();
    void OnErrorFile();
    void OnSettings();
    void OnTimeFormat();
    /// The mouse pointer options (KxWinApp::SetMouseOptions).
    void OnMousePointer();
    void OnAppNews();
    void OnAppMail();
    void OnAppTrace();
    void OnUpdateTraceUI(kxw::CmdUI* ui);
    void OnFastViewer();
    void OnShowPersist();
    /// The layer management (KxDrawAppLayers.cpp): on OK the edited copy replaces the application's layers and
    /// every holder of layer pointers is bound to it.
    void OnLayers();
    void OnUserFormats();
    /// The template editors (KxDrawAppReportTemplates.cpp) over the project menu, as the command's task.
    void OnEditTemplate();
    void OnCrossReferences();
    /// The print header's editor is not in this program: the command says so.
    void OnPrintHeader();
    /// The background colour of the layers (KxDrawAppViewCommands.cpp), from the colour dialog; every project's
    /// and the drawing's views are drawn anew when it changed.
    void OnBackgroundColor();
    /// The active project's main view or the plan view of the plan window puts its picture on the clipboard.
    void OnViewToClipboard();
    void OnEditObjectTable();
    /// The overview sheets (KxDrawAppResourceShow.cpp).
    void OnShowLineTypes();
    void OnShowSymbols();
    void OnShowObjectTypes();
    void OnShowPatterns();
    /// The symbol, line-type and hatch-pattern editors on copies of the application's tables
    /// (KxDrawAppStyleEditors.cpp).
    void OnSymbols();
    void OnLineTypes();
    void OnPatterns();

private:
    /// Runs a template editor (`edit`: reports, program menu, template map, parent) as the command's task.
    template <class Edit>
    void RunTemplateEditor(unsigned command, Edit edit);
    /// Runs the overview dialog modally as the command's task, unless the drawing's running task cannot end.
    template <class Dialog>
    void RunResourceShow(unsigned command);
    QString AskCollectionPath();
    KxDocument* OpenCollection(const QString& path);

    KxCoorDocTemplate* m_pCoorTemplate = nullptr;
    KxMultiDocTemplate* m_pDrawTemplate = nullptr;
    int m_nCoorIndex = 0; ///< the project to come back to from the drawing frame
    int m_bProVISaved = 0;
    unsigned m_nProVISavedKinds = 0;
    QStringList m_openingCollections;                     ///< collections being opened, to stop one that lists itself
    std::unique_ptr<KxCoorDocTemplate> m_ownCoorTemplate; ///< a template not handed to the document manager
    std::unique_ptr<KxMultiDocTemplate> m_ownDrawTemplate;
    std::unique_ptr<KxUserFormatEditors> m_pFormatEditors; ///< the user-format editors of the file-type registry
    std::unique_ptr<KxInstrumentSheetDialogs> m_pInstrumentSheets; ///< the option sheets of the instrument files
    void OpenHandedOver();

    std::unique_ptr<KxHandOverListener> m_pHandOver;
    QStringList m_handOverQueue;
    std::unique_ptr<QTimer> m_pHandOverRetry;

private:
    // Drawing document
    KxDrawDoc* m_pDrawDoc = nullptr; ///< not owned: the document's template and frame own it

    // ---- Hand-over archive dialogs ----
    std::unique_ptr<KxArchiveDialogs> m_pArchiveDialogs; ///< the installed archive dialogs of the project database
};
