// KxMenuReport: the walk over one window's menu and the list of what its commands answered.

#include "KxMenuReport.h"

#include "CMainFrame.h"
#include "KxMenuReportActive.h"
#include "KxMenuReportHook.h"
#include "KxMenuReportReason.h"
#include "KxMenuReportWatch.h"
#include "ORTELA.h"
#include "api/KxAxes.h"
#include "api/KxCoorFacade.h"
#include "api/KxProfilePool.h"
#include "api/KxProfileSet.h"
#include "api/ui/KxTaskDialog.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "drawing/KxDrawDesc.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "framework/ui/KxHelp.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "profile/KxProfileNewPlans.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorFrame.h"
#include "sheet/KxDrawSheet.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

namespace
{
/// After this time a modal window that does not go through the suite's modal loop is closed (milliseconds): well
/// inside the limit of a command, so that closing it and tidying up still fit.
constexpr int kForeignModalLimit = 5000;
/// How many points and lines of each project, and elements of each kind in the plan, the walk selects.
constexpr int kSelectedPoints = 5;
constexpr int kSelectedLines = 2;
/// How many items of a need the walk sets active, one after the other, for a command that stays greyed.
constexpr int kActiveTries = 50;
/// How long the events after a command are delivered before its windows are looked at (milliseconds).
constexpr int kSettle = 100;

const QStringList& MenuReportVerdicts()
{
    static const QStringList verdicts{QStringLiteral("öffnet"), QStringLiteral("läuft"), QStringLiteral("gegraut"),
                                      QStringLiteral("nicht verfügbar"), QStringLiteral("übersprungen")};
    return verdicts;
}

/// A menu text as the user reads it: without the mnemonic marks and the accelerator after the tab.
QString MenuReportReadable(const QString& text)
{
    QString readable = text.section(u'\t', 0, 0);
    readable.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    readable.remove(u'&');
    readable.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return readable.simplified();
}

void MenuReportSettle(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    while (clock.elapsed() < milliseconds);
}

/// The visible top-level windows besides the main window (no popups, no tool tips).
QList<QWidget*> MenuReportTopWindows(const QWidget* mainWindow)
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget == mainWindow || !widget->isVisible() || type == Qt::Popup || type == Qt::ToolTip) continue;
        windows.append(widget);
    }
    return windows;
}

QString MenuReportTitle(const QWidget* widget)
{
    const QString title = widget->windowTitle().simplified();
    return title.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : title;
}

/// While a walk runs, nothing leaves the program and its work folder is the current one; afterwards the browser,
/// the starter of programs and the current folder are those of before (a walk inside a test leaves them so).
class MenuReportOutsideGuard
{
public:
    MenuReportOutsideGuard(QStringList& outside, const QString& work)
        : m_folder(QDir::currentPath()),
          m_help(KxHelp::SetOpener([&outside](const QUrl& url) {
              outside.append(url.toString());
              return true;
          })),
          m_starter(KxWinApp::SetStarter([&outside](const QString& program, const QStringList& arguments) {
              outside.append((QStringList{program} + arguments).join(u' '));
              return true;
          }))
    {
        KxFileAPI::SetUrlOpener([&outside](const QString& url) {
            outside.append(url);
            return true;
        });
        QDir::setCurrent(work);
    }
    ~MenuReportOutsideGuard()
    {
        KxHelp::SetOpener(m_help);
        KxWinApp::SetStarter(m_starter);
        KxFileAPI::SetUrlOpener({});
        QDir::setCurrent(m_folder);
    }
    MenuReportOutsideGuard(const MenuReportOutsideGuard&) = delete;
    MenuReportOutsideGuard& operator=(const MenuReportOutsideGuard&) = delete;

private:
    const QString m_folder;
    const KxHelp::Opener m_help;
    const KxWinApp::Starter m_starter;
};

QAction* MenuReportFind(const QList<QAction*>& actions, const QString& text, unsigned id)
{
    for (QAction* action : actions)
        if (!action->isSeparator() && action->text() == text && (id == 0 ? action->menu() != nullptr
                                                                          : action->data().toUInt() == id))
            return action;
    return nullptr;
}
} // namespace

KxMenuReport::KxMenuReport(Window window, const QString& sampleFolder, const QString& resultsFile, int limitSeconds,
                           Plant plant)
    : m_window(window), m_sampleFolder(sampleFolder), m_resultsFile(resultsFile), m_nLimitSeconds(limitSeconds),
      m_plant(plant)
{
}

void KxMenuReport::WalkOnly(const QList<unsigned>& ids)
{
    m_only = ids;
}

bool KxMenuReport::ParseWindow(const QString& word, Window& window)
{
    if (word == QStringLiteral("haupt")) window = Window::Main;
    else if (word == QStringLiteral("projekt")) window = Window::Project;
    else if (word == QStringLiteral("plan")) window = Window::Plan;
    else if (word == QStringLiteral("profilplan")) window = Window::ProfilePlan;
    else return false;
    return true;
}

QString KxMenuReport::WindowName() const
{
    switch (m_window) {
    case Window::Main: return QStringLiteral("Hauptfenster");
    case Window::Project: return QStringLiteral("Projektfenster");
    case Window::Plan: return QStringLiteral("Planfenster");
    case Window::ProfilePlan: return QStringLiteral("Profilplanfenster");
    }
    return QString();
}

// ---- The walk ---------------------------------------------------------------------------------------------------

int KxMenuReport::Run()
{
    // The program's settings, its user folder and its work lie in a folder of their own that goes afterwards.
    QTemporaryDir root;
    const QString prog = root.filePath(QStringLiteral("prog")) + QLatin1Char('/');
    const QString usr = root.filePath(QStringLiteral("usr")) + QLatin1Char('/');
    const QString work = root.filePath(QStringLiteral("work"));
    for (const QString& folder : {prog, usr, work})
        QDir().mkpath(folder);
    QFile valmor(prog + QStringLiteral("VALMOR.INI"));
    if (valmor.open(QIODevice::WriteOnly)) valmor.write("USR=" + usr.toUtf8() + "\r\n");
    valmor.close();
    for (const QString& name : {QStringLiteral("ORTELA.GON"), QStringLiteral("ORTELA.DEG")})
        QFile::copy(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name, prog + name);
    for (const QFileInfo& file : QDir(m_sampleFolder).entryInfoList(QDir::Files))
        QFile::copy(file.filePath(), QDir(work).filePath(file.fileName()));
    // Nothing leaves the program: a browser, a mail program or another program is only named.
    const MenuReportOutsideGuard outside(m_outside, work);

    KxMenuReportHook hook;
    KxMenuReportWatch watch(m_resultsFile + QStringLiteral(".pending"), m_nLimitSeconds);
    m_pHook = &hook;
    m_pWatch = &watch;

    ORTELA app;
    m_pApp = &app;
    app.GetFolders()->SetExeFolder(prog);
    app.GetFolders()->SetCurrentDir(work, 1);
    app.SetBackupIndexPath(usr + QStringLiteral("backup-folders"));
    app.SetHandOverTitle(QStringLiteral("ORTELA-Menubericht-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!app.InitInstance(StartFiles(work)) || !FindWalkedWindow()) {
        std::fprintf(stderr, "menu-report: the program did not start with its %s\n", qPrintable(WindowName()));
        return 1;
    }
    if (m_window != Window::Main) SelectSome();
    for (int i = 0; i < app.GetCoorDocCount(); ++i) {
        KxMenuReportActive::Item active;
        active.index = app.GetCoorDoc(i)->GetBase()->GetActiveItem(&active.kind);
        m_startActive.append(active);
    }
    const QStringList done = DoneItems();
    for (const Item& item : CollectItems(&m_startStates)) {
        if (!m_only.isEmpty() && !m_only.contains(item.id)) continue;
        if (done.contains(ResultLine(item, QString(), QString()).section(u'\t', 2, 3))) continue;
        if (!RunItem(item)) return KxMenuReportWatch::kStartAgainExitCode;
    }
    hook.SetTidying(true);
    return 0;
}

QStringList KxMenuReport::StartFiles(const QString& workFolder) const
{
    QStringList files;
    const QDir work(workFolder);
    if (m_window != Window::Main) {
        // The sample's own project, named after its folder, comes first: it is the project window walked and the
        // project the plans belong to; the others are there for the commands over several projects.
        const QString own = QDir(m_sampleFolder).dirName() + QStringLiteral(".KX");
        QStringList projects = work.entryList({QStringLiteral("*.KX")}, QDir::Files);
        if (projects.removeOne(own)) projects.prepend(own);
        for (const QString& name : projects)
            files.append(work.filePath(name));
    }
    if (m_window == Window::Plan)
        for (const QString& name : work.entryList({QStringLiteral("*.M")}, QDir::Files))
            files.append(work.filePath(name));
    // The profile plan alone, so that its window is the plan window walked.
    if (m_window == Window::ProfilePlan) files.append(work.filePath(QStringLiteral("Profilplan.M")));
    return files;
}

bool KxMenuReport::FindWalkedWindow()
{
    MenuReportSettle(kSettle);
    CMainFrame* frame = m_pApp->GetMainFrameWnd();
    if (!frame || !frame->GetMenuBar()) return false;
    if (m_window == Window::Main) return frame->GetShownMenu() == frame->GetDefaultMenu();
    const kxw::Wnd* child = m_window == Window::Project ? m_pApp->GetCoorFrame() : m_pApp->GetDrawFrame(0);
    m_walked = child ? qobject_cast<QMdiSubWindow*>(child->GetWidget()) : nullptr;
    if (m_window == Window::ProfilePlan) ShowProfileBarSheet();
    ActivateWalkedWindow();
    return !m_walked.isNull();
}

namespace
{
/// Answers every question with its first button ("Verbinden" of the question whether plans are tied again).
class MenuReportFirstButton : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 1; }
    void Note(const QString&, const QString&) override {}
    using KxFeedback::Ask;
};
} // namespace

void KxMenuReport::ConnectCrossSections(KxDrawDoc& drawing)
{
    // A drawing file keeps a cross section's elements but not its tie to the projects' profiles, which lives only
    // while the program runs. The user ties a cross section again by drawing the plan of its station from the
    // projects and answering "Verbinden"; the walk does the same for every cross section of the plan file.
    std::vector<std::pair<const KxDrawSheet*, double>> plans;
    for (int i = 0; i < drawing.GetSheetCount(); ++i) {
        const KxDrawSheet* sheet = drawing.GetSheet(i);
        if (sheet->GetType() != kSheetCrossSection || sheet->HasProfile()) continue;
        const std::vector<double> stations = KxProfileNewPlans::ParseStations(sheet->GetName());
        if (stations.size() == 1) plans.emplace_back(sheet, stations.front());
    }
    if (plans.empty()) return;
    long id = drawing.GetID();
    MenuReportFirstButton connect;
    for (int i = 0; i < m_pApp->GetCoorDocCount(); ++i) {
        const auto* axes = dynamic_cast<const KxAxes*>(m_pApp->GetCoorDoc(i)->GetBase()->GetFacade(KxCoorFacadeKind::Axes));
        for (std::int64_t axis = 0; axes && axis < axes->GetCount(); ++axis)
            for (const auto& [sheet, station] : plans) {
                if (sheet->HasProfile()) continue;
                KxProfileSetRequest request;
                request.name = axes->GetName(axis);
                request.type = KxProfileSet::kCrossSections;
                request.value = station;
                request.numbers = &id;
                drawing.DrawProfile(request, QString(), nullptr, nullptr, nullptr, nullptr, connect);
            }
    }
}

void KxMenuReport::ShowProfileBarSheet()
{
    // Most profile commands work only on a cross section tied to its profiles, where the window shows the
    // profile bar: the first such sheet is shown, as a user picks it from the plan list.
    KxDrawDoc* drawing = m_pApp->GetDrawDoc(0);
    if (!drawing) return;
    ConnectCrossSections(*drawing);
    for (int i = 0; i < drawing->GetSheetCount(); ++i) {
        drawing->SetSheetIndex(i, 1, nullptr, 0);
        if (drawing->IsProfileBar()) return;
    }
    drawing->SetSheetIndex(0, 1, nullptr, 0);
}

void KxMenuReport::SelectSome()
{
    for (int i = 0; i < m_pApp->GetCoorDocCount(); ++i) {
        KxCoorBase* base = m_pApp->GetCoorDoc(i)->GetBase();
        for (std::int64_t point = 0; point < std::min<std::int64_t>(kSelectedPoints, base->GetPointCount()); ++point)
            base->SetPointSel(point, 1);
        for (std::int64_t line = 0; line < std::min<std::int64_t>(kSelectedLines, base->GetLineCount()); ++line)
            base->SetLineSel(line, 1);
    }
    KxDrawFrame* plan = m_pApp->GetDrawFrame(0);
    KxDrawSheet* sheet = plan ? plan->GetCurrentSheet() : nullptr;
    if (!sheet) return;
    int symbols = 0;
    int lines = 0;
    int images = 0;
    for (tagDRAWDESC* e = sheet->GetNextOf(nullptr); e; e = sheet->GetNextOf(e)) {
        if (e->nType == kDrawSymbol && symbols < kSelectedPoints) symbols += sheet->AddToSelection(e);
        else if (e->nType == kDrawPolyline && lines < kSelectedLines) lines += sheet->AddToSelection(e);
        else if (e->nType == kDrawImage && images < 1) images += sheet->AddToSelection(e);
    }
    sheet->UpdateSelection();
}

void KxMenuReport::ActivateWalkedWindow()
{
    if (!m_walked) return;
    m_pApp->GetMainFrameWnd()->GetMdiArea()->setActiveSubWindow(m_walked);
    QCoreApplication::processEvents();
}

QList<KxMenuReport::Item> KxMenuReport::CollectItems(QStringList* states)
{
    QList<Item> items;
    for (QAction* action : m_pApp->GetMainFrameWnd()->GetMenuBar()->actions())
        if (QMenu* popup = action->menu()) CollectPopup(popup, {action->text()}, items, states);
    return items;
}

void KxMenuReport::CollectPopup(QMenu* popup, const QStringList& path, QList<Item>& items, QStringList* states)
{
    // Opening fills the popup's lists (recent files, windows) as it does for the user.
    emit popup->aboutToShow();
    for (QAction* action : popup->actions()) {
        if (action->isSeparator()) continue;
        if (QMenu* sub = action->menu()) {
            CollectPopup(sub, path + QStringList{action->text()}, items, states);
            continue;
        }
        const unsigned id = action->data().toUInt();
        if (id == 0) continue;
        items.append(Item{path + QStringList{action->text()}, id});
        if (states) states->append(ResultLine(items.last(), action->isEnabled() ? QStringLiteral("+") : QStringLiteral("-"), QString()));
    }
}

QAction* KxMenuReport::FindAction(const Item& item)
{
    QList<QAction*> actions = m_pApp->GetMainFrameWnd()->GetMenuBar()->actions();
    for (int i = 0; i + 1 < item.path.size(); ++i) {
        QAction* title = MenuReportFind(actions, item.path[i], 0);
        if (!title) return nullptr;
        emit title->menu()->aboutToShow();
        actions = title->menu()->actions();
    }
    return MenuReportFind(actions, item.path.last(), item.id);
}

bool KxMenuReport::RunItem(const Item& item)
{
    ActivateWalkedWindow();
    QAction* action = FindAction(item);
    const QString skip = SkipReason(item.id);
    if (!action || !skip.isEmpty()) {
        AppendResult(ResultLine(item, QStringLiteral("übersprungen"), action ? skip : QStringLiteral("nicht mehr im Menü")));
        return true;
    }
    QStringList notes;
    if (!action->isEnabled()) {
        KxMenuReportReason::Answer reason = KxMenuReportReason::Of(*m_pApp, item.id);
        const QString madeActive = MakeActive(item, action, reason);
        if (madeActive.isEmpty()) {
            AppendResult(ResultLine(item, QStringLiteral("gegraut"), reason.text));
            return true;
        }
        notes.append(QStringLiteral("zuvor aktiv gesetzt: ") + madeActive);
    }
    QWidget* mainWindow = m_pApp->GetMainFrameWnd()->GetMainWindow();
    const QList<QWidget*> windowsBefore = MenuReportTopWindows(mainWindow);
    const QList<QMdiSubWindow*> childrenBefore = m_pApp->GetMainFrameWnd()->GetMdiArea()->subWindowList();
    const QList<qint64> dataBefore = DataState();
    m_pHook->Reset();
    m_outside.clear();
    m_pWatch->Arm(ResultLine(item, QStringLiteral("übersprungen"), QStringLiteral("stürzt ab")),
                  ResultLine(item, QStringLiteral("übersprungen"),
                             QStringLiteral("hängt (länger als %1 s)").arg(m_nLimitSeconds)));
    RunPlant(item.id);
    const Effects effects = RunCommand(action);
    const KxMenuReportHook::Seen seen = m_pHook->GetSeen();
    TidyUp(windowsBefore, childrenBefore);
    m_pWatch->Disarm();

    // What a click sets is set back: the active item is no part of the job.
    RestoreActive();

    const bool closedWalked = m_window != Window::Main && (!m_walked || m_walked->isHidden());
    QString verdict;
    if (seen.notAvailable) {
        verdict = QStringLiteral("nicht verfügbar");
        notes.prepend(QStringLiteral("fehlt: ") + seen.missing);
    } else if (effects.blocked) {
        verdict = QStringLiteral("übersprungen");
        notes.append(QStringLiteral("blockiert: ein eigenes modales Fenster, nach %1 s geschlossen")
                         .arg(kForeignModalLimit / 1000));
    } else if (!seen.dialogs.isEmpty() || !effects.windows.isEmpty()) {
        verdict = QStringLiteral("öffnet");
    } else {
        verdict = QStringLiteral("läuft");
    }
    notes += seen.dialogs;
    notes += effects.windows;
    for (const QString& box : seen.boxes)
        if (!seen.notAvailable || KxMenuReportHook::MissingPart(box).isEmpty())
            notes.append(QStringLiteral("Meldung \"%1\"").arg(box.left(160)));
    for (const QString& child : effects.children)
        notes.append(QStringLiteral("Dokumentfenster \"%1\"").arg(child));
    for (const QString& outside : effects.outside)
        notes.append(QStringLiteral("extern: ") + outside);
    QStringList states;
    ActivateWalkedWindow();
    CollectItems(&states);
    const bool changed = DataState() != dataBefore || states != m_startStates;
    if (closedWalked) notes.append(QStringLiteral("schließt das untersuchte Fenster"));
    else if (changed) notes.append(QStringLiteral("ändert die Daten oder was das Menü freigibt"));
    if (closedWalked || changed) notes.append(QStringLiteral("weiter mit einer frischen Kopie"));
    AppendResult(ResultLine(item, verdict, notes.join(QStringLiteral("; "))));
    return !closedWalked && !changed;
}

KxCoorBase* KxMenuReport::WalkedProject() const
{
    auto* frame = m_window == Window::Project && m_walked ? dynamic_cast<KxCoorFrame*>(kxw::Wnd::FromWidget(m_walked)) : nullptr;
    return frame ? frame->GetBase() : nullptr;
}

QString KxMenuReport::MakeActive(const Item& item, QAction*& action, KxMenuReportReason::Answer& reason)
{
    KxCoorBase* project = WalkedProject();
    if (!project) return QString();
    const KxMenuReportReason::Answer greyed = reason;
    for (const QString& need : greyed.needs) {
        KxMenuReportActive::Item active;
        if (!KxMenuReportActive::For(*project, need, active)) continue;
        for (int tries = 1;; ++tries) {
            project->ClearActivated();
            project->ActivateItem(active.kind, active.index);
            action = FindAction(item);
            if (action && action->isEnabled()) return need;
            // Still greyed: it waits for more than the item, which the reason with the item set names. When it
            // names nothing, the rule wants the item to lack something (a point outside the network, an
            // alignment without gradient): the next items of the need are tried, a few of them.
            const KxMenuReportReason::Answer more = KxMenuReportReason::Of(*m_pApp, item.id);
            if (more.needs.isEmpty() && !more.fault && tries < kActiveTries &&
                KxMenuReportActive::Next(*project, need, active))
                continue;
            if (more.fault || more.needs.size() < reason.needs.size())
                reason = {more.text + QStringLiteral("; zuvor aktiv gesetzt: ") + need, more.fault, more.needs};
            break;
        }
        RestoreActive();
    }
    action = FindAction(item);
    return QString();
}

void KxMenuReport::RestoreActive()
{
    for (int i = 0; i < std::min<int>(m_pApp->GetCoorDocCount(), m_startActive.size()); ++i) {
        KxCoorBase* base = m_pApp->GetCoorDoc(i)->GetBase();
        base->ClearActivated();
        if (m_startActive[i].index >= 0) base->ActivateItem(m_startActive[i].kind, m_startActive[i].index);
    }
}

void KxMenuReport::RunPlant(unsigned id) const
{
    if (m_plant.id != id) return;
    if (m_plant.kind == Plant::Kind::Crash) std::abort();
    if (m_plant.kind == Plant::Kind::Hang)
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
}

QList<qint64> KxMenuReport::DataState() const
{
    QList<qint64> state;
    for (int i = 0; i < m_pApp->GetCoorDocCount(); ++i) {
        const KxCoorBase* base = m_pApp->GetCoorDoc(i)->GetBase();
        // A document closed and opened again is another one.
        state << qint64(quintptr(base)) << base->GetPointCount() << base->GetLineCount() << base->GetModified(nullptr, 0);
    }
    if (KxDrawDoc* drawing = m_pApp->GetDrawDoc(0)) state << qint64(drawing->GetChangeCount());
    return state;
}

KxMenuReport::Effects KxMenuReport::RunCommand(QAction* action)
{
    Effects effects;
    CMainFrame* frame = m_pApp->GetMainFrameWnd();
    QWidget* mainWindow = frame->GetMainWindow();
    const QList<QWidget*> windowsBefore = MenuReportTopWindows(mainWindow);
    const QList<QMdiSubWindow*> childrenBefore = frame->GetMdiArea()->subWindowList();
    // A modal window of Qt's own (not through the suite's modal loop) would wait for a user: it is closed.
    QTimer guard;
    guard.setInterval(kForeignModalLimit);
    QObject::connect(&guard, &QTimer::timeout, [&effects] {
        for (QWidget* blocking : {QApplication::activeModalWidget(), QApplication::activePopupWidget()})
            if (blocking) {
                effects.blocked = true;
                blocking->close();
            }
    });
    guard.start();
    // Chosen from inside the event loop, as a click is.
    QPointer<QAction> chosen = action;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [chosen, &loop] {
        if (chosen) chosen->trigger();
        loop.quit();
    });
    loop.exec();
    guard.stop();
    MenuReportSettle(kSettle);
    for (QWidget* window : MenuReportTopWindows(mainWindow))
        if (!windowsBefore.contains(window)) effects.windows.append(QStringLiteral("Fenster \"%1\"").arg(MenuReportTitle(window)));
    for (QMdiSubWindow* child : frame->GetMdiArea()->subWindowList())
        if (!childrenBefore.contains(child)) effects.children.append(MenuReportTitle(child));
    effects.outside = m_outside;
    return effects;
}

void KxMenuReport::TidyUp(const QList<QWidget*>& windowsBefore, const QList<QMdiSubWindow*>& childrenBefore)
{
    m_pHook->SetTidying(true);
    CMainFrame* frame = m_pApp->GetMainFrameWnd();
    // The events of a close are delivered only where something was closed: most commands leave one window or none.
    bool closed = false;
    for (QWidget* window : MenuReportTopWindows(frame->GetMainWindow())) {
        if (windowsBefore.contains(window)) continue;
        if (auto* task = dynamic_cast<KxTaskDialog*>(kxw::Wnd::FromWidget(window))) task->Close();
        else window->close();
        closed = true;
    }
    if (closed) MenuReportSettle(kSettle);
    closed = false;
    for (QMdiSubWindow* child : frame->GetMdiArea()->subWindowList())
        if (!childrenBefore.contains(child) && child != m_walked) {
            child->close();
            closed = true;
        }
    if (closed) MenuReportSettle(kSettle);
    m_pHook->SetTidying(false);
}

QString KxMenuReport::SkipReason(unsigned id)
{
    switch (int(id)) {
    case ID_APP_EXIT: return QStringLiteral("beendet das Programm");
    case ID_FILE_CLOSE: return QStringLiteral("schließt das Dokument des Fensters");
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT: return QStringLiteral("druckt auf einem Drucker");
    default: break;
    }
    if (id == 34008) return QStringLiteral("schließt alle Projekte");
    return QString();
}

// ---- The results ------------------------------------------------------------------------------------------------

QString KxMenuReport::ResultLine(const Item& item, const QString& verdict, const QString& note) const
{
    QStringList path;
    for (const QString& text : item.path)
        path.append(MenuReportReadable(text));
    // A recent file is named by its file name: its folder is the walk's own temporary one.
    if (item.id >= unsigned(ID_FILE_MRU_FIRST) && item.id <= unsigned(ID_FILE_MRU_LAST) && !path.isEmpty())
        path.last() = path.last().section(u' ', 0, 0) + u' ' + QFileInfo(path.last().section(u' ', 1)).fileName();
    return QStringList{WindowName(), verdict, path.join(QStringLiteral(" > ")), QString::number(item.id),
                       QString(note).replace(u'\t', u' ').simplified()}
        .join(u'\t');
}

QStringList KxMenuReport::DoneItems() const
{
    QStringList done;
    QFile file(m_resultsFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return done;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.section(u'\t', 0, 0) == WindowName()) done.append(line.section(u'\t', 2, 3));
    }
    return done;
}

void KxMenuReport::AppendResult(const QString& line) const
{
    QFile file(m_resultsFile);
    if (!file.open(QIODevice::Append | QIODevice::Text)) return;
    file.write(line.toUtf8() + '\n');
    std::printf("%s\n", qPrintable(line.section(u'\t', 1, 3)));
    std::fflush(stdout);
}

int KxMenuReport::PrintSummary(const QString& resultsFile)
{
    QFile file(resultsFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return 1;
    QStringList windows;
    QMap<QString, QStringList> lines;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(u'\t');
        if (fields.size() < 5) continue;
        if (!windows.contains(fields[0])) windows.append(fields[0]);
        lines[fields[0]].append(fields.join(u'\t'));
    }
    auto counts = [](const QMap<QString, int>& count) {
        QStringList parts;
        for (const QString& verdict : MenuReportVerdicts())
            parts.append(QStringLiteral("%1 %2").arg(verdict == QStringLiteral("nicht verfügbar")
                                                         ? QStringLiteral("\"nicht verfügbar\"")
                                                         : verdict)
                             .arg(count.value(verdict)));
        return parts.join(QStringLiteral(" / "));
    };
    QMap<QString, int> total;
    int all = 0;
    for (const QString& window : windows) {
        std::printf("\n== %s ==\n", qPrintable(window));
        QMap<QString, int> count;
        for (const QString& line : lines[window]) {
            const QStringList fields = line.split(u'\t');
            const QString note = fields[4].isEmpty() ? QString() : QStringLiteral("  -- ") + fields[4];
            std::printf("%s %s [%s]%s\n", qPrintable(fields[1].leftJustified(16)), qPrintable(fields[2]),
                        qPrintable(fields[3]), qPrintable(note));
            ++count[fields[1]];
            ++total[fields[1]];
            ++all;
        }
        std::printf("%s: %s (%lld Befehle)\n", qPrintable(window), qPrintable(counts(count)),
                    static_cast<long long>(lines[window].size()));
    }
    std::printf("\nAlle Menüs: %s (%d Befehle)\n", qPrintable(counts(total)), all);
    return 0;
}

namespace
{
/// The lines of a tab-separated file (no empty lines, no comments starting with '#'); false when it cannot be read.
bool MenuReportReadLines(const QString& path, QList<QStringList>& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        lines.append(line.split(u'\t'));
    }
    return true;
}

/// The fault a results line shows, empty for none.
QString MenuReportFault(const QStringList& fields, const QSet<QString>& unavailable)
{
    const QString& verdict = fields[1];
    const QString& note = fields[4];
    if (verdict == QStringLiteral("übersprungen") &&
        (note.startsWith(QStringLiteral("stürzt ab")) || note.startsWith(QStringLiteral("hängt"))))
        return note;
    if (note.startsWith(QStringLiteral("blockiert")))
        return QStringLiteral("lässt ein modales Fenster offen, das der Bericht schließen musste");
    if (verdict == QStringLiteral("gegraut") && note.startsWith(KxMenuReportReason::FaultMarker())) return note;
    const QString command = fields[0] + u'\t' + fields.mid(2, 2).join(u'\t');
    if (verdict == QStringLiteral("nicht verfügbar") && !unavailable.contains(command))
        return QStringLiteral("antwortet \"nicht verfügbar\" (%1) und steht nicht in der Liste der fehlenden Teile").arg(note);
    return QString();
}
} // namespace

int KxMenuReport::Check(const QString& resultsFile, const QString& unavailableList)
{
    QList<QStringList> results;
    QList<QStringList> listed;
    if (!MenuReportReadLines(resultsFile, results) || !MenuReportReadLines(unavailableList, listed)) {
        std::fprintf(stderr, "menu-report: the results or the list of missing parts cannot be read\n");
        return 1;
    }
    // A command is named by its window, menu path and id.
    QSet<QString> unavailable;
    for (const QStringList& fields : listed)
        if (fields.size() >= 3) unavailable.insert(fields.mid(0, 3).join(u'\t'));
    QSet<QString> answeredUnavailable;
    QSet<QString> walked;
    int faults = 0;
    for (const QStringList& fields : results) {
        if (fields.size() < 5) continue;
        walked.insert(fields[0]);
        const QString command = fields[0] + u'\t' + fields.mid(2, 2).join(u'\t');
        if (fields[1] == QStringLiteral("nicht verfügbar")) answeredUnavailable.insert(command);
        const QString fault = MenuReportFault(fields, unavailable);
        if (fault.isEmpty()) continue;
        std::printf("FEHLER %s: %s [%s]: %s\n", qPrintable(fields[0]), qPrintable(fields[2]), qPrintable(fields[3]),
                    qPrintable(fault));
        ++faults;
    }
    // Only the lines of the windows walked: a check of some windows says nothing of the others.
    for (const QString& command : unavailable) {
        const QStringList fields = command.split(u'\t');
        if (answeredUnavailable.contains(command) || !walked.contains(fields[0])) continue;
        std::printf("FEHLER %s: %s [%s]: steht in der Liste der fehlenden Teile, antwortet aber nicht mehr "
                    "\"nicht verfügbar\": aus der Liste streichen\n",
                    qPrintable(fields[0]), qPrintable(fields[1]), qPrintable(fields[2]));
        ++faults;
    }
    std::printf("menu-report: %lld Befehle geprüft, %d Fehler\n", static_cast<long long>(results.size()), faults);
    return faults == 0 ? 0 : 1;
}
