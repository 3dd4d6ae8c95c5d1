#pragma once
// KxMenuReport: what every command of the program's menus answers on the sample project. It starts the program
// headless on a copy of the sample, walks the menu of one window (the main frame's own menu with no document
// open, the project window's, the plan window's over the site plan or over the profile plan) and runs each command as a click would, with everything modal
// answered by KxMenuReportHook, then tidies up (closes the dialogs and windows the command opened).
//
// Each command gets one line in the results file (window, verdict, menu path, command id, what it showed, joined
// by tabs):
//   "öffnet"           a dialog, file dialog, popup menu or modeless window appeared
//   "läuft"            it ran without a dialog (message boxes, windows and outside programs it opened are named)
//   "gegraut"          its update handler greys it; the note says what it waits for (KxMenuReportReason), and
//                      marks a command greyed although that is there as a fault
//   "nicht verfügbar"  it answered that this program version lacks the part it names (or that the function is
//                      "noch nicht implementiert")
//   "übersprungen"     it would end the program, close the walked window or print on a real printer, or it hung
//                      or crashed (see KxMenuReportWatch)
// The walked project window is that of the sample's own project, named after the sample's folder; the other
// projects are open for the commands over several projects. Before the walk of the project and the plan window a
// few points and lines are selected, in the project and in the current plan, so that the commands that work on a
// selection are tried. A greyed command of the project window that waits for an active item (a point, line,
// alignment, terrain-model line, ...) the project holds is tried again with that item active, as after a click
// (KxMenuReportActive); after every command the active items are set back. A command that changed the data or
// what the menu enables ends the run, and the walk goes on after it on a fresh copy. A walk started again after an abort
// goes on after the commands already in the file. PrintSummary prints the file as a list with the counts per
// window and in all; Check says whether the file shows a fault.
//
// UI thread only.

#include "KxMenuReportActive.h"
#include "KxMenuReportReason.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class KxCoorBase;
class KxDrawDoc;
class KxMenuReportHook;
class KxMenuReportWatch;
class ORTELA;
class QAction;
class QMdiSubWindow;
class QMenu;
class QWidget;

class KxMenuReport
{
public:
    enum class Window
    {
        Main,
        Project,
        Plan,
        /// The plan window over the sample's profile plan (the commands of the profile bar).
        ProfilePlan
    };

    /// A command that the walk makes crash or hang instead of running it, to show that the check finds them.
    struct Plant
    {
        enum class Kind
        {
            None,
            Crash,
            Hang
        };
        Kind kind = Kind::None;
        unsigned id = 0;
    };

    /// `sampleFolder` holds the sample project (".KX", ".L") and its drawing (".M"); `resultsFile` gets the lines;
    /// `limitSeconds`: how long one command may take before it counts as hanging.
    KxMenuReport(Window window, const QString& sampleFolder, const QString& resultsFile, int limitSeconds,
                 Plant plant);

    /// Walks the window's menu: 0 when every command is in the results file, 1 when the program could not start,
    /// KxMenuReportWatch::kStartAgainExitCode when a command closed the walked window or changed the sample's data
    /// (the walk starts again after it, on a fresh copy).
    int Run();

    /// Walks only the commands of these ids (a short walk, for a test); all when empty.
    void WalkOnly(const QList<unsigned>& ids);

    /// The window named on the command line ("haupt", "projekt", "plan", "profilplan"); false for another word.
    static bool ParseWindow(const QString& word, Window& window);
    /// Prints the results file as a list, with the counts per window and in all; 1 when it cannot be read.
    static int PrintSummary(const QString& resultsFile);
    /// Prints each fault of the results file: a command that crashed, hung or left a modal window the report had
    /// to close, one greyed although what it waits for is there, one that answered "nicht verfügbar" without a
    /// line in `unavailableList` (window, menu path, command id and what it waits for, joined by tabs), and a line
    /// of the list whose command in a walked window answered otherwise (the list only shrinks). 0 without a
    /// fault, 1 with one or when a file cannot be read.
    static int Check(const QString& resultsFile, const QString& unavailableList);

private:
    /// One command of the menu: the titles of its popups, its own text, and its id.
    struct Item
    {
        QStringList path;
        unsigned id = 0;
    };
    /// What running a command showed besides the modal things the hook saw.
    struct Effects
    {
        /// The top-level windows it opened (modeless dialogs).
        QStringList windows;
        /// The document windows it opened.
        QStringList children;
        /// What it handed to other programs (browser, mail, programs).
        QStringList outside;
        /// A modal window outside the suite's modal loop had to be closed.
        bool blocked = false;
    };

    QString WindowName() const;
    QStringList StartFiles(const QString& workFolder) const;
    /// Finds the window whose menu is walked and makes it active; false when it is not there.
    bool FindWalkedWindow();
    /// In the profile plan's window: shows the first sheet with the profile bar (the first sheet without one).
    void ShowProfileBarSheet();
    /// Ties the cross sections of the plan file to the projects' profiles again, as drawing their plans anew
    /// with "Verbinden" does.
    void ConnectCrossSections(KxDrawDoc& drawing);
    /// Selects the first points and lines of the projects, and the first symbols, polylines and raster image of the
    /// current plan.
    void SelectSome();
    void ActivateWalkedWindow();
    /// The commands of the menu bar, each popup opened once (which runs the update handlers); `states` gets the
    /// path and the enabled state of each.
    QList<Item> CollectItems(QStringList* states = nullptr);
    void CollectPopup(QMenu* popup, const QStringList& path, QList<Item>& items, QStringList* states);
    QAction* FindAction(const Item& item);
    /// Runs the command as a click does; false when the walk has to start again (the walked window is gone, or the
    /// sample's data or what the menu enables changed, so that the next command would not meet the sample).
    bool RunItem(const Item& item);
    /// The project of the walked project window, null in another window.
    KxCoorBase* WalkedProject() const;
    /// For a greyed command of the project window: sets the active item that one of the reason's needs names,
    /// as a user clicks it, while the command stays greyed; the need met (`action` found again, enabled), or
    /// empty with the active item as it was and `reason` naming what it still waits for.
    QString MakeActive(const Item& item, QAction*& action, KxMenuReportReason::Answer& reason);
    /// Sets the active item of each project back to the one it had when the walk started.
    void RestoreActive();
    /// The open projects (which document, counts, change mark) and the drawing's change count.
    QList<qint64> DataState() const;
    /// The planted fault of the command, if it is the planted one: the program ends or never comes back.
    void RunPlant(unsigned id) const;
    Effects RunCommand(QAction* action);
    void TidyUp(const QList<QWidget*>& windowsBefore, const QList<QMdiSubWindow*>& childrenBefore);
    static QString SkipReason(unsigned id);
    QStringList DoneItems() const;
    void AppendResult(const QString& line) const;
    QString ResultLine(const Item& item, const QString& verdict, const QString& note) const;

    const Window m_window;
    const QString m_sampleFolder;
    const QString m_resultsFile;
    const int m_nLimitSeconds;
    const Plant m_plant;
    ORTELA* m_pApp = nullptr;
    KxMenuReportHook* m_pHook = nullptr;
    KxMenuReportWatch* m_pWatch = nullptr;
    QPointer<QMdiSubWindow> m_walked;
    /// The enabled states of the menu on the fresh sample.
    QStringList m_startStates;
    /// The active item of each open project when the walk started.
    QList<KxMenuReportActive::Item> m_startActive;
    QStringList m_outside;
    QList<unsigned> m_only;
};
