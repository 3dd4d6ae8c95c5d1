#pragma once
// KxIconFinder: finds the icons of a listing on a worker thread, so that a listing never waits for them. The
// pane gives every row a quick icon at once (by kind, or by the file's extension) and queues the rows; the
// worker then looks at each file itself (its content type) and reports the icon it finds. Requests are served
// newest first, programs, archives, icon and shortcut files before all others. A new listing empties the queue
// and starts a new generation: results of an older listing are never applied to the new rows.
//
// A pane has two finders: one for the rows of its list (mode 0: looks at files) and one for the entries of its
// folder box (mode 1: looks at places: home, desktop, volumes, folders).
//
// Icons are names of the icon theme (freedesktop names, such as "folder" or "text-plain"), numbered in one
// table shared by all panes (IconIndex, IconName); that number is the image index of the application's system
// image lists (KxWinApp::GetSmallImageList). A number may carry an overlay in its high 8 bits (OverlayLink for
// symbolic links), as the shell's icon numbers do.

#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class KxIconFinder
{
public:
    struct Request
    {
        int generation = 0;
        int itemId = 0; ///< the row's item Id
        QString fullName;
        int fileType = 0; ///< the item's Type
    };
    struct Result
    {
        int generation = 0;
        int itemId = 0;
        int icon = 0; ///< index into the icon table
    };

    enum : int
    {
        OverlayLink = 1, ///< the link arrow
    };

    /// mode 0: the finder of a list (FileIcon), 1: of a folder box (PlaceIcon).
    explicit KxIconFinder(int mode = 0);
    ~KxIconFinder();
    KxIconFinder(const KxIconFinder&) = delete;
    KxIconFinder& operator=(const KxIconFinder&) = delete;

    /// Drops every request and every result not yet taken; the next requests belong to a new generation.
    int Empty();
    int GetGeneration() const { return m_Generation.load(); }
    /// Queues a request of the current generation and wakes the worker.
    void Add(int itemId, const QString& fullName, int fileType);
    /// Queues the requests of a listing at once (their generation is set to the current one).
    void Add(std::vector<Request> requests);
    /// Holds the worker after its current request (while a listing is built), and lets it go on.
    void Hold();
    void Release();
    /// The results found since the last call, of the current generation only.
    std::vector<Result> TakeResults();
    /// Requests served so far (all generations).
    int GetServed() const { return m_Served.load(); }
    /// The finder's runs: a run starts when a request reaches an idle finder and ends when the worker finds the
    /// queue empty; both counts return to 0 when the queue is emptied. ended equals queued while idle.
    void GetRuns(int& ended, int& queued) const;

    /// The request served next: the newest whose type is above 0, else the newest. Removes it from queue.
    static Request TakeNext(std::vector<Request>& queue);
    /// The quick icon of a row: by kind, or by the extension of its name (no file is read).
    static int DefaultIcon(const QString& name, int type);
    /// The icon of a file found by looking at the file itself (a symbolic link with the link overlay).
    static int FileIcon(const QString& fullName, int type);
    /// The icon of a folder-box entry: the place the path names (home, desktop, a volume, a folder), type the
    /// entry's kind (Type values; an archive, a volume root -3, else a folder).
    static int PlaceIcon(const QString& path, int type);
    /// The number of icons in the table.
    static int IconCount();
    static int IconIndex(const QString& name);
    static QString IconName(int index);

private:
    void Run();
    /// Counts a new run when none is pending or running (under the lock).
    void StartRun();

    mutable std::mutex m_Lock;
    std::condition_variable m_Wake;
    std::vector<Request> m_Queue;
    std::vector<Result> m_Results;
    std::atomic<int> m_Generation{0};
    std::atomic<int> m_Served{0};
    int m_Held = 0;
    int m_RunsQueued = 0;
    int m_RunsEnded = 0;
    bool m_Quit = false;
    int m_Mode = 0;
    /// Last: the worker starts in the constructor and uses every member above.
    std::thread m_Thread;
};
