/*
 * Finds icon numbers for file names and places, partly at once on the caller's thread and partly
 * on a worker thread that each finder owns. Add puts requests in a queue under m_Lock and wakes
 * Run, which picks one with TakeNext, looks the file up with the lock released, and stores the
 * outcome for TakeResults to collect. Empty raises the generation, and that number, stamped on
 * requests and results, is how a lookup overtaken by a new listing is recognised and dropped. The
 * icon table is separate from this: it is static, shared by all finders and guarded by its own
 * mutex.
 */
#include "dirview/KxIconFinder.h"

#include "dirview/KxDirItem.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QMimeDatabase>
#include <QStringList>

namespace KxIconFinderTable
{
std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

QStringList& Names()
{
    static QStringList names{QStringLiteral("text-x-generic")};
    return names;
}

QString KindIcon(int type)
{
    switch (type) {
    case KX_ITEM_UPDIR:
        return QStringLiteral("go-up");
    case KX_ITEM_FOLDER:
    case KX_ITEM_FOLDERLINK:
        return QStringLiteral("folder");
    case KX_ITEM_DRIVE:
        return QStringLiteral("drive-harddisk");
    case KX_ITEM_SHELL:
        return QStringLiteral("computer");
    case KX_ITEM_PROGRAM:
        return QStringLiteral("application-x-executable");
    case KX_ITEM_ARCHIVE:
        return QStringLiteral("package-x-generic");
    default:
        return QString();
    }
}
} // namespace KxIconFinderTable

KxIconFinder::KxIconFinder(int mode) : m_Mode(mode), m_Thread([this] { Run(); }) {}

KxIconFinder::~KxIconFinder()
{
    {
        // The flag is set under the lock so that the worker cannot test its wait condition, miss
        // the change and then sleep through the notification. A lookup already under way still
        // finishes before join returns.
        std::lock_guard<std::mutex> guard(m_Lock);
        m_Quit = true;
        m_Queue.clear();
    }
    m_Wake.notify_all();
    m_Thread.join();
}

int KxIconFinder::Empty()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Queue.clear();
    m_Results.clear();
    // Both run counts go back to 0 together, so they are equal again and the next Add starts run
    // 1. A lookup still in progress cannot raise m_RunsEnded past m_RunsQueued, because Run
    // compares the two first.
    m_RunsQueued = 0;
    m_RunsEnded = 0;
    return ++m_Generation;
}

void KxIconFinder::Add(int itemId, const QString& fullName, int fileType)
{
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_Queue.push_back({m_Generation.load(), itemId, fullName, fileType});
        StartRun();
    }
    m_Wake.notify_one();
}

void KxIconFinder::Add(std::vector<Request> requests)
{
    if (requests.empty()) return;
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        for (Request& request : requests) {
            request.generation = m_Generation.load();
            m_Queue.push_back(std::move(request));
        }
        StartRun();
    }
    m_Wake.notify_one();
}

void KxIconFinder::StartRun()
{
    // Equal counts mean idle. Requests added while a run is open join it: with 1 queued and 0
    // ended, another Add leaves both counts as they are.
    if (m_RunsQueued == m_RunsEnded) ++m_RunsQueued;
}

void KxIconFinder::GetRuns(int& ended, int& queued) const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    ended = m_RunsEnded;
    queued = m_RunsQueued;
}

void KxIconFinder::Hold()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    ++m_Held;
}

void KxIconFinder::Release()
{
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        // Holds nest, so the worker goes on after as many releases as holds; a surplus Release
        // leaves the count at 0.
        m_Held = std::max(0, m_Held - 1);
    }
    m_Wake.notify_one();
}

std::vector<KxIconFinder::Result> KxIconFinder::TakeResults()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    std::vector<Result> results;
    for (const Result& result : m_Results)
        if (result.generation == m_Generation.load()) results.push_back(result);
    m_Results.clear();
    return results;
}

// The queue must not be empty, since the fallback choice is its last element. With types 5, 0, 7,
// -1 from oldest to newest, the order served is 7, 5, -1, 0.
KxIconFinder::Request KxIconFinder::TakeNext(std::vector<Request>& queue)
{
    auto chosen = queue.end() - 1;
    for (auto it = queue.end(); it != queue.begin();) {
        --it;
        if (it->fileType > 0) {
            chosen = it;
            break;
        }
    }
    Request request = std::move(*chosen);
    queue.erase(chosen);
    return request;
}

void KxIconFinder::Run()
{
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> guard(m_Lock);
            m_Wake.wait(guard, [this] { return m_Quit || (!m_Held && !m_Queue.empty()); });
            if (m_Quit) return;
            request = TakeNext(m_Queue);
        }
        // The lock is free during the lookup, which may touch a slow disk, so Add, Empty and
        // TakeResults do not wait for it.
        const int icon = m_Mode ? PlaceIcon(request.fullName, request.fileType) : FileIcon(request.fullName, request.fileType);
        ++m_Served;
        std::lock_guard<std::mutex> guard(m_Lock);
        // Empty may have run during the lookup; a result of the earlier generation is dropped
        // here.
        if (request.generation == m_Generation.load()) m_Results.push_back({request.generation, request.itemId, icon});
        if (m_Queue.empty() && m_RunsEnded < m_RunsQueued) ++m_RunsEnded;
    }
}

// An empty kind icon means that the type has no fixed picture, and the name's extension decides
// through the MIME database.
int KxIconFinder::DefaultIcon(const QString& name, int type)
{
    const QString kind = KxIconFinderTable::KindIcon(type);
    if (!kind.isEmpty()) return IconIndex(kind);
    static thread_local QMimeDatabase mimes;
    return IconIndex(mimes.mimeTypeForFile(name, QMimeDatabase::MatchExtension).iconName());
}

int KxIconFinder::FileIcon(const QString& fullName, int type)
{
    static thread_local QMimeDatabase mimes;
    const QFileInfo info(fullName);
    // The overlay sits above bit 23, so a link with icon 5 yields 16777216 + 5 = 16777221.
    const int overlay = info.isSymLink() ? OverlayLink << 24 : 0;
    // A link whose target is gone counts as not existing, so it gets the quick icon but keeps its
    // link arrow.
    if (type < 0 || !info.exists()) return overlay | DefaultIcon(fullName, type);
    // Directories normally carry the execute permission too, hence the additional isFile test.
    if (info.isExecutable() && info.isFile()) return overlay | IconIndex(QStringLiteral("application-x-executable"));
    return overlay | IconIndex(mimes.mimeTypeForFile(info, QMimeDatabase::MatchDefault).iconName());
}

int KxIconFinder::PlaceIcon(const QString& path, int type)
{
    if (type == KX_ITEM_ARCHIVE || path.isEmpty()) return DefaultIcon(path, type);
    // A trailing slash is removed, so that "/home/user/" can equal the home path, which has none.
    const QString bare = QDir::cleanPath(path);
    const int overlay = QFileInfo(bare).isSymLink() ? OverlayLink << 24 : 0;
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QString name = QStringLiteral("folder-open");
    // Home and desktop are tested before the drive type, so a volume mounted at the home folder
    // shows the home icon.
    if (bare == QDir::homePath())
        name = QStringLiteral("user-home");
    else if (!desktop.isEmpty() && bare == QDir::cleanPath(desktop))
        name = QStringLiteral("user-desktop");
    else if (type == KX_ITEM_DRIVE)
        name = bare.startsWith(QLatin1String("/media/")) || bare.startsWith(QLatin1String("/run/media/"))
                   ? QStringLiteral("drive-removable-media")
                   : QStringLiteral("drive-harddisk");
    return overlay | IconIndex(name);
}

int KxIconFinder::IconCount()
{
    std::lock_guard<std::mutex> guard(KxIconFinderTable::Lock());
    return int(KxIconFinderTable::Names().size());
}

int KxIconFinder::IconIndex(const QString& name)
{
    // Search and append happen under one lock, so two threads cannot enter the same name twice.
    // Names are appended and not removed, which keeps numbers already handed out valid.
    std::lock_guard<std::mutex> guard(KxIconFinderTable::Lock());
    QStringList& names = KxIconFinderTable::Names();
    const qsizetype found = names.indexOf(name);
    if (found >= 0) return int(found);
    names << name;
    return int(names.size() - 1);
}

QString KxIconFinder::IconName(int index)
{
    std::lock_guard<std::mutex> guard(KxIconFinderTable::Lock());
    const QStringList& names = KxIconFinderTable::Names();
    // The index is expected without overlay bits; a number that still carries them lies far beyond
    // the table and gives an empty string.
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}
