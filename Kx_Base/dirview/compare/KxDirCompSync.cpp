// KxDirCompSync: the synchronisation passes of a directory comparison.

#include "dirview/compare/KxDirCompSync.h"

#include "dirview/KxDirJobRunner.h"
#include "dirview/compare/KxDirCompare.h"
#include "framework/KxNKCommand.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

namespace KxDirCompSyncText
{
const char* const kModule = "DirComp";

/// The feedback of the file jobs: progress goes on to the synchronisation's own, the messages of single
/// failures go into the error file (the failures are counted and reported once at the end).
class JobFeedback : public KxFeedback
{
public:
    // The outer feedback is only referenced and must outlive this object; DeleteFile and
    // TransferFile create one for a single job on the stack.
    explicit JobFeedback(KxFeedback& outer) : m_outer(outer) {}
    // Both Progress versions answer true, so a running job is not stopped from here. Stopping
    // happens between files, where DeleteFiles and CopyMoveFiles ask the outer feedback.
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion& question) override
    {
        // The question is noted instead of shown, and the job gets the answer 2 at once, so a
        // failing file does not hold up the rest of the run.
        m_outer.Note(QString::fromLatin1(kModule), question.Message());
        return 2;
    }
    void Note(const QString& module, const QString& text) override { m_outer.Note(module, text); }
    using KxFeedback::Ask;

private:
    KxFeedback& m_outer;
};

// lstat looks at the link itself, not at its destination. A path that does not exist is no link,
// which lets IsInsideRoot accept a target folder still to be created.
bool IsLink(const QString& path)
{
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// False for a link to a folder and for a missing path.
bool IsRealFolder(const QString& path)
{
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Expects a path without a trailing separator: "/a/b/c" gives "/a/b", but "/a/b/" would give
// "/a/b" as well. CreateFolderStructures therefore chops the separator first.
QString ParentOf(const QString& path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')));
}

QString NameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

/// Removes a tree of empty folders bottom-up; a folder that still holds something stays.
void RemoveEmptyTree(const QString& path)
{
    const QStringList folders = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& name : folders) {
        const QString below = path + QLatin1Char('/') + name;
        // The listing also contains links to folders; without this test the walk would go on in a
        // folder elsewhere.
        if (IsRealFolder(below))
            RemoveEmptyTree(below);
    }
    // rmdir takes only an empty folder, so its failure is the normal result for one that still
    // holds something and is ignored.
    QDir().rmdir(path);
}
} // namespace KxDirCompSyncText

// Compares the text first and then looks at the disk, one component at a time: for "/a/x/y" below
// "/a/" it tests "/a/x" and "/a/x/y". The root itself counts as inside and is not tested for being
// a link.
bool KxDirCompSync::IsInsideRoot(const QString& path, const QString& root)
{
    QString at = root;
    if (at.endsWith(QLatin1Char('/')))
        at.chop(1);
    // The separator in the comparison matters: without it "/data/ab" would pass as lying below
    // "/data/a".
    if (path != at && !path.startsWith(at + QLatin1Char('/')))
        return false;
    const QStringList parts = path.mid(at.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
        at += QLatin1Char('/') + part;
        if (KxDirCompSyncText::IsLink(at))
            return false;
    }
    return true;
}

// Stops at the first file found. A missing or unreadable folder lists as empty and gives 1; the
// rmdir in RemoveEmptyTree then has the last word.
int KxDirCompSync::IsFolderFreeOfFiles(const QString& path)
{
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        // A link counts as a file even when it leads to a folder, so a folder holding one is kept.
        if (entry.isSymLink() || !entry.isDir())
            return 0;
        if (!IsFolderFreeOfFiles(entry.filePath()))
            return 0;
    }
    return 1;
}

// Codes count only on entries with a row. For files 4 to 7 are transfers, 8 deletes on the left, 9
// on the right and 10 on both, so a 10 adds one to each side.
KxDirCompSync::Plan KxDirCompSync::MakePlan() const
{
    Plan plan;
    for (int i = 0; i < m_compare.GetCount(); ++i) {
        const DirCompEntry& entry = m_compare.Entry(i);
        if (!entry.m_bRow)
            continue;
        const int code = entry.m_nOperation;
        if (!entry.m_bFolder) {
            plan.copies += code >= 4 && code <= 7 ? 1 : 0;
            plan.left += code == 8 || code == 10 ? 1 : 0;
            plan.right += code == 9 || code == 10 ? 1 : 0;
            continue;
        }
        plan.structures += code >= 12 && code <= 19 ? 1 : 0;
        // The ranges overlap on purpose of the count: a folder code of 16 to 19 is a creation
        // followed by a removal and appears in both numbers.
        plan.removals += code >= 16 && code <= 25 ? 1 : 0;
    }
    return plan;
}

// Asks up to two questions: the plan itself, then, if files are to be deleted, what happens to the
// folders this empties. The second answer replaces m_delDir, which DeleteFiles reads, so this has
// to run first.
int KxDirCompSync::ConfirmPlan(const Plan& plan)
{
    const QString how = m_permanent ? QStringLiteral("permanently, without the trash") : QStringLiteral("into the trash");
    if (m_feedback.Ask(QString::fromLatin1(KxDirCompSyncText::kModule), 0, 1075, 0, kxframework::Text(2118),
                       plan.copies, plan.left, plan.right, how, plan.structures, plan.removals) != 1)
        return 0;
    if (plan.left + plan.right == 0)
        return 1;
    const unsigned flags = m_delDir == 0 ? 10 : 0;
    const QString module = QString::fromLatin1(KxDirCompSyncText::kModule);
    // With deletions on one side only the question names that side: 1 removes its emptied folders,
    // -2 keeps them and goes on, any other answer cancels the run.
    if (plan.left == 0 || plan.right == 0) {
        const bool left = plan.right == 0;
        const std::int64_t answer =
            m_feedback.Ask(module, 0, 1075, flags, left ? kxframework::Text(31919) : kxframework::Text(31920),
                           left ? plan.left : plan.right);
        m_delDir = answer == 1 ? (left ? 1 : 2) : 0;
        return answer == 1 || answer == -2 ? 1 : 0;
    }
    std::int64_t answer = 0;
    answer = m_feedback.Ask(module, 0, 1075, flags, kxframework::Text(31921), plan.left, plan.right);
    switch (answer) {
    case 1: m_delDir = 3; return 1;
    case -2: m_delDir = 0; return 1;
    case -3: m_delDir = 1; return 1;
    case -4: m_delDir = 2; return 1;
    default: return 0;
    }
}

// A step that is stopped keeps the later ones from starting, yet the result is still 1, because
// files may have changed by then.
int KxDirCompSync::Synchronize()
{
    m_copyFailures = 0;
    m_deleteFailures = 0;
    const Plan plan = m_compare.GetCount() ? MakePlan() : Plan();
    if (plan.IsEmpty()) {
        m_feedback.Ask(QString::fromLatin1(KxDirCompSyncText::kModule), 0, 1050, 0, 1004u);
        return 0;
    }
    if (!ConfirmPlan(plan))
        return 0;
    bool ran = true;
    // Deletions go first. A folder that is emptied and removed here is made again by TransferFile
    // if a copy goes into it.
    if (plan.left + plan.right > 0)
        ran = DeleteFiles(-1) != 0;
    if (ran && plan.copies > 0)
        ran = CopyMoveFiles() != 0;
    // Creation has to precede removal: it turns codes 16 and 18 into 20 and 22, which
    // DeleteFolderStructures handles.
    if (ran && plan.structures > 0)
        CreateFolderStructures();
    if (ran && plan.removals > 0)
        DeleteFolderStructures();
    if (m_copyFailures + m_deleteFailures > 0)
        m_feedback.Ask(QString::fromLatin1(KxDirCompSyncText::kModule), 0, 1090, 0, kxframework::Text(31915),
                       m_copyFailures, m_deleteFailures);
    return 1;
}

bool KxDirCompSync::DeleteFile(int side, int i)
{
    const QString path = m_compare.GetEntryPath(side, i);
    if (!IsInsideRoot(KxDirCompSyncText::ParentOf(path), m_compare.GetFolder(side)))
        return false;
    KxDirCompSyncText::JobFeedback quiet(m_feedback);
    KxDirJobRunner runner(quiet);
    KxNKCommand job = KxNKCommand::Delete(0, 0, m_permanent ? 0 : 1, 1, 0, KxDirCompSyncText::ParentOf(path), 1);
    job.AddPath(path);
    runner.RunFields(job.Fields());
    // Exactly one path was added, so one done item means success.
    return runner.GetDone() == 1;
}

// Steps through every depth, unlike the loops that step by RangeEnd, so a deletion far below still
// counts for the upper folder.
int KxDirCompSync::CountDeletions(int folder, int side) const
{
    int count = 0;
    for (int i = folder + 1; i < m_compare.RangeEnd(folder); ++i) {
        const DirCompEntry& entry = m_compare.Entry(i);
        const int code = entry.m_nOperation;
        if (!entry.m_bFolder && entry.m_bRow && (code == 10 || code == (side == 1 ? 8 : 9)))
            ++count;
    }
    return count;
}

void KxDirCompSync::RemoveEmptyFolder(int side, int folder)
{
    const DirCompEntry& entry = m_compare.Entry(folder);
    // A folder without planned deletions below it is left alone, even if it is empty on disk.
    if (!entry.Side(side) || CountDeletions(folder, side) == 0)
        return;
    const QString path = m_compare.GetEntryPath(side, folder);
    if (IsInsideRoot(path, m_compare.GetFolder(side)) && IsFolderFreeOfFiles(path))
        KxDirCompSyncText::RemoveEmptyTree(path);
}

int KxDirCompSync::DeleteFiles(int folder)
{
    const int start = folder < 0 ? 0 : folder + 1;
    const int end = folder < 0 ? m_compare.GetCount() : m_compare.RangeEnd(folder);
    for (int i = start; i < end; i = m_compare.RangeEnd(i)) {
        const DirCompEntry& entry = m_compare.Entry(i);
        if (!entry.m_bRow)
            continue;
        if (entry.m_bFolder) {
            // The contents come first, so inner folders are already gone when the outer one is
            // tested.
            if (!m_feedback.Progress(entry.m_Key) || !DeleteFiles(i))
                return 0;
            if (m_delDir == 1 || m_delDir == 3)
                RemoveEmptyFolder(1, i);
            if (m_delDir == 2 || m_delDir == 3)
                RemoveEmptyFolder(2, i);
            continue;
        }
        const int code = entry.m_nOperation;
        bool tried = false;
        // A side that lacks the file is passed over without counting as a failure. With code 10
        // each side is tried and counted by itself, so one entry can add two failures.
        if ((code == 8 || code == 10) && entry.m_pLeft) {
            tried = true;
            m_deleteFailures += DeleteFile(1, i) ? 0 : 1;
        }
        if ((code == 9 || code == 10) && entry.m_pRight) {
            tried = true;
            m_deleteFailures += DeleteFile(2, i) ? 0 : 1;
        }
        if (tried && !m_feedback.Progress(100.0 * i / std::max(1, m_compare.GetCount())))
            return 0;
    }
    return 1;
}

// Codes 4 and 6 go from left to right, 5 and 7 from right to left; 6 and 7 move. False covers
// refused paths as well as failed jobs.
bool KxDirCompSync::TransferFile(int i, int code)
{
    const int from = code == 4 || code == 6 ? 1 : 2;
    const int to = 3 - from;
    if (!m_compare.Entry(i).Side(from))
        return false;
    const QString source = m_compare.GetEntryPath(from, i);
    const QString target = m_compare.GetEntryPath(to, i);
    const QString targetFolder = KxDirCompSyncText::ParentOf(target);
    // Tested before mkpath, which would otherwise create folders through a link.
    if (!IsInsideRoot(KxDirCompSyncText::ParentOf(source), m_compare.GetFolder(from)) ||
        !IsInsideRoot(targetFolder, m_compare.GetFolder(to)))
        return false;
    if (!KxDirCompSyncText::IsRealFolder(targetFolder) && !QDir().mkpath(targetFolder))
        return false;
    KxDirCompSyncText::JobFeedback quiet(m_feedback);
    KxDirJobRunner runner(quiet);
    runner.SetReplaceAll(true);
    // The target's own name is passed on, since the two sides may spell it differently: "Readme"
    // on the left replaces "README" on the right.
    KxNKCommand job = KxNKCommand::Copy(0, 0, code >= 6 ? 1 : 0, KxDirCompSyncText::ParentOf(source), targetFolder,
                                        KxDirCompSyncText::NameOf(target));
    job.AddPath(source);
    runner.RunFields(job.Fields());
    return runner.GetDone() == 1;
}

int KxDirCompSync::CopyMoveFiles()
{
    for (int i = 0; i < m_compare.GetCount(); ++i) {
        const DirCompEntry& entry = m_compare.Entry(i);
        if (!entry.m_bRow)
            continue;
        if (entry.m_bFolder) {
            if (!m_feedback.Progress(entry.m_Key))
                return 0;
            continue;
        }
        const int code = entry.m_nOperation;
        if (code < 4 || code > 7)
            continue;
        m_copyFailures += TransferFile(i, code) ? 0 : 1;
        if (!m_feedback.Progress(100.0 * i / m_compare.GetCount()))
            return 0;
    }
    return 1;
}

// Creates one level per mkdir, so the parent must already exist. Passes repeat as long as one
// creates something, which gives folders still waiting for a parent another try; a created folder
// changes its code, so the loop ends.
void KxDirCompSync::CreateFolderStructures()
{
    for (bool created = true; created;) {
        created = false;
        for (int i = 0; i < m_compare.GetCount(); ++i) {
            DirCompEntry& entry = m_compare.Entry(i);
            const int code = entry.m_nOperation;
            if (!entry.m_bFolder || !entry.m_bRow || code < 12 || code > 19 || code % 2 != 0)
                continue;
            const int side = code == 12 || code == 16 ? 2 : 1;
            const QString path = m_compare.GetEntryFolderPath(side, i);
            const QString parent = KxDirCompSyncText::ParentOf(path.chopped(1));
            if (!IsInsideRoot(parent, m_compare.GetFolder(side)) || !KxDirCompSyncText::IsRealFolder(parent) ||
                !QDir().mkdir(path))
                continue;
            // The entry gets the new side at once, so that later steps see the folder as present
            // there.
            auto made = std::make_unique<KxDirCompSide>();
            made->name = entry.Name();
            made->folder = true;
            (side == 2 ? entry.m_pRight : entry.m_pLeft) = std::move(made);
            // 12 and 14 are finished with 2; 16 becomes 20, the removal on the left, and 18
            // becomes 22, the removal on the right.
            entry.m_nOperation = code == 12 || code == 14 ? 2 : (code == 16 ? 20 : 22);
            created = true;
        }
    }
}

void KxDirCompSync::DeleteFolderStructures()
{
    const int count = m_compare.GetCount();
    // Indexed by entry and side; slot 0 is unused because sides are 1 and 2. The entries keep
    // their side data, so this alone records what was removed.
    std::vector<std::array<bool, 3>> gone(static_cast<size_t>(count), {false, false, false});
    auto present = [&](int i, int side) { return m_compare.Entry(i).Side(side) && !gone[static_cast<size_t>(i)][side]; };
    auto childOnSide = [&](int folder, int side) {
        for (int i = folder + 1; i < m_compare.RangeEnd(folder); i = m_compare.RangeEnd(i))
            if (present(i, side))
                return true;
        return false;
    };
    // Parents lie before their children, so a pass removes only the innermost folders: for a/b/c
    // the first takes c, the second b, the third a, and a fourth finds nothing and ends the loop.
    for (bool deleted = true; deleted;) {
        deleted = false;
        for (int i = 0; i < count; ++i) {
            DirCompEntry& entry = m_compare.Entry(i);
            const int code = entry.m_nOperation;
            if (!entry.m_bFolder || !entry.m_bRow || (code != 20 && code != 22 && code != 24))
                continue;
            bool done = true;
            for (int side = 1; side <= 2; ++side) {
                if (!(code == 24 || code == (side == 1 ? 20 : 22)) || !present(i, side))
                    continue;
                const QString path = m_compare.GetEntryPath(side, i);
                if (!childOnSide(i, side) && IsInsideRoot(path, m_compare.GetFolder(side)) && QDir().rmdir(path)) {
                    gone[static_cast<size_t>(i)][side] = true;
                    deleted = true;
                } else {
                    // A code 24 with one side still standing keeps its code; the next pass tries
                    // just the remaining side.
                    done = false;
                }
            }
            if (done)
                entry.m_nOperation = 2;
        }
    }
}
