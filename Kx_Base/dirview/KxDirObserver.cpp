/*
 * Compares a pane's last listing with the disk on a worker thread and raises a flag when they
 * differ. Start creates or resumes the worker, whose loop runs Check and then pauses; Check hands
 * the pane's snapshot to IsChangedContent, which other code can also call directly. The lock
 * guards the run and quit flags, while the result is an atomic that stays raised until Reset.
 */
#include "dirview/KxDirObserver.h"

#include "platform/KxTrace.h"

#include "dirview/KxDirSpace.h"
#include "files/KxDirectory.h"
#include "files/KxFileAPI.h"

#include <chrono>
#include <cmath>

// The pane is not owned and must outlive the observer, as the worker uses it until the destructor
// has joined.
KxDirObserver::KxDirObserver(KxDirSpace* pane) : m_pDirSpace(pane) {}

KxDirObserver::~KxDirObserver()
{
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_Quit = true;
        m_Running = false;
    }
    // Notified and joined outside the lock, which the worker needs to wake up and see m_Quit. A
    // check under way is finished first.
    m_Wake.notify_all();
    if (m_Thread.joinable()) m_Thread.join();
}

void KxDirObserver::Start()
{
    kxw::Trace(QStringLiteral("DirObserver.Start: Changed=%d"), m_Changed.load());
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_Running = true;
    }
    if (!m_Thread.joinable()) m_Thread = std::thread([this] { Controlling(); });
    m_Wake.notify_all();
}

// A check already running can still raise the flag after this returns.
void KxDirObserver::Stop()
{
    kxw::Trace(QStringLiteral("DirObserver.Stop: Changed=%d"), m_Changed.load());
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Running = false;
}

void KxDirObserver::Reset()
{
    kxw::Trace(QStringLiteral("DirObserver.Reset"));
    m_Changed = 0;
}

void KxDirObserver::Controlling()
{
    kxw::Trace(QStringLiteral("DirObserver.Controlling (): Started with=%0.3lf secs"), 2.0);
    for (;;) {
        {
            std::unique_lock<std::mutex> guard(m_Lock);
            m_Wake.wait(guard, [this] { return m_Quit || m_Running; });
            if (m_Quit) return;
        }
        const QString oldDir = m_pDirSpace->GetSnapshot() ? m_pDirSpace->GetSnapshot()->folder : QString();
        const auto start = std::chrono::steady_clock::now();
        Check();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const QString newDir = m_pDirSpace->GetSnapshot() ? m_pDirSpace->GetSnapshot()->folder : QString();
        // The pane moved to another folder during the check, so the new one is checked without a
        // pause.
        if (oldDir != newDir) continue;
        // A check of 0.3 seconds rounds to 0 and is raised to 1; one of 3.6 seconds gives a pause
        // of 4.
        const auto pause = std::chrono::seconds(std::max<long long>(1, std::llround(seconds)));
        std::unique_lock<std::mutex> guard(m_Lock);
        // Only quitting ends the pause early; Start and Stop take effect once it is over.
        m_Wake.wait_for(guard, pause, [this] { return m_Quit; });
        if (m_Quit) return;
    }
}

void KxDirObserver::Check()
{
    if (m_Changed.load() || m_pDirSpace->IsBusy()) return;
    // The shared pointer keeps this listing alive even if the pane replaces it during the
    // comparison.
    const std::shared_ptr<const KxDirListingSnapshot> listing = m_pDirSpace->GetSnapshot();
    if (!listing || (listing->folder.isEmpty() && listing->archive.isEmpty())) return;
    if (IsChangedContent(*listing, nullptr, nullptr)) m_Changed = 1;
}

int KxDirObserver::IsChangedContent(const KxDirListingSnapshot& listing, int* rebuild, std::vector<SizeChange>* sizes)
{
    if (rebuild) *rebuild = 0;
    if (!listing.archive.isEmpty()) return KxFileAPI::IsExisting(listing.archive) ? 0 : 1;
    if (listing.folder.isEmpty()) return 0;
    // Assumed until the whole walk has matched, so each early return below asks for a rebuild.
    if (rebuild) *rebuild = 1;
    KxDirectory search(listing.folder);
    search.SetFilter(3, listing.showAll);
    std::vector<KX_FILE_DATA> folders, files;
    KX_FILE_DATA data;
    while (search.FindNext(&data)) {
        // The name filter applies to files only; folders are compared regardless of it.
        if (data.attributes & KX_ATTR_DIRECTORY)
            folders.push_back(data);
        else if (listing.filter.MatchFile(data.name))
            files.push_back(data);
    }
    size_t next = 0;
    // The listing must hold folders first, then files, each in search order. With a, b, c listed
    // and b deleted, index 1 compares b with c and returns 1.
    for (const KX_FILE_DATA& folder : folders) {
        if (next >= listing.entries.size() || !listing.entries[next].folder ||
            listing.entries[next].fileName != folder.name)
            return 1;
        ++next;
    }
    int changed = 0;
    for (const KX_FILE_DATA& file : files) {
        if (next >= listing.entries.size() || listing.entries[next].folder ||
            listing.entries[next].fileName != file.name)
            return 1;
        // Sizes are whole bytes held as doubles, so half a byte separates equal from different.
        if (std::abs(listing.entries[next].size - file.size) > 0.5) {
            changed = 1;
            if (sizes) sizes->push_back({next, file.size, file.lastWriteTime.ticks});
        }
        ++next;
    }
    // Entries left over are no longer on disk. Sizes may already have been collected by then, so
    // they count only when rebuild is 0.
    if (next != listing.entries.size()) return 1;
    if (rebuild) *rebuild = 0;
    return changed;
}
