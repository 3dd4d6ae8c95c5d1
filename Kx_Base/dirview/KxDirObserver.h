#pragma once
// KxDirObserver: follows the changes that other programs make in the folder a pane shows. A worker thread
// compares, again and again, the pane's listing with the folder on disk and raises a flag when they differ; the
// list logic reads the flag (or makes the same comparison itself) when it is asked to refresh.
//
// The worker never touches the pane's items: it compares the listing's snapshot (KxDirListingSnapshot), which
// the pane replaces whenever it builds a listing, so a rebuild on the user-interface thread cannot free what
// the worker reads. Between two checks it sleeps as long as the last check took, rounded to whole seconds and
// at least one second.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class KxDirSpace;
struct KxDirListingSnapshot;

class KxDirObserver
{
public:
    /// A size that differs on disk: the entry's index in the snapshot and the size and time found.
    struct SizeChange
    {
        size_t entry = 0;
        double size = 0.0;
        unsigned long long time = 0;
    };

    explicit KxDirObserver(KxDirSpace* pane);
    ~KxDirObserver();
    KxDirObserver(const KxDirObserver&) = delete;
    KxDirObserver& operator=(const KxDirObserver&) = delete;

    /// Starts the worker on the first call, resumes it afterwards.
    void Start();
    /// Pauses the worker after its current check.
    void Stop();
    void Reset();
    int GetChanged() const { return m_Changed.load(); }

    /// One comparison of a listing with its folder on disk: 1 when they differ. rebuild (may be null) is 1
    /// when the list must be rebuilt, 0 when only sizes changed (listed in sizes, may be null).
    static int IsChangedContent(const KxDirListingSnapshot& listing, int* rebuild, std::vector<SizeChange>* sizes);

private:
    void Controlling();
    void Check();

    KxDirSpace* m_pDirSpace;
    std::thread m_Thread;
    std::mutex m_Lock;
    std::condition_variable m_Wake;
    bool m_Running = false;
    bool m_Quit = false;
    std::atomic<int> m_Changed{0};
};
