#pragma once
// KxDirCompSync: carries out the operation codes of a directory comparison.
//
// The plan (counts of copies and moves, deletions per side, folder structures) is shown and confirmed
// first; deleted files go to the desktop's trash unless permanent deletion was chosen explicitly. Files
// travel through the file jobs of the directory lists (KxDirJobRunner): a copy is written beside its
// target and takes its name only when complete, a move removes its source only after it arrived. An
// existing target of a confirmed plan is replaced without a further question.
//
// Paths are built from the names of the comparison below the two compared folders; an operation whose
// source, target or any folder on the way is a symbolic link is refused and counted as failed, so no
// file is written or deleted outside the two folders. Emptied folders are removed (DELDIR) only when
// they hold no file on disk, and folder structures are removed only when they are empty on disk.

#include <QString>

class KxDirCompare;
class KxFeedback;

class KxDirCompSync
{
public:
    struct Plan
    {
        int copies = 0;       ///< files copied or moved
        int left = 0;         ///< files deleted on the left
        int right = 0;        ///< files deleted on the right
        int structures = 0;   ///< folder structures created
        int removals = 0;     ///< folder structures deleted
        bool IsEmpty() const { return copies + left + right + structures + removals == 0; }
    };

    KxDirCompSync(KxDirCompare& compare, KxFeedback& feedback) : m_compare(compare), m_feedback(feedback) {}

    /// Counts of the operations of every entry that has a row.
    Plan MakePlan() const;
    /// Emptied folders after deleting files: 0 none, 1 left, 2 right, 3 both (setting DELDIR).
    void SetDelDir(int delDir) { m_delDir = delDir; }
    int GetDelDir() const { return m_delDir; }
    /// Deletions bypass the trash.
    void SetPermanent(bool permanent) { m_permanent = permanent; }

    /// Asks for the plan and the emptied folders, then carries it out: 1 when something ran (the caller
    /// compares again), 0 when nothing was to do, it was cancelled or stopped before anything ran.
    int Synchronize();

    int GetCopyFailures() const { return m_copyFailures; }
    int GetDeleteFailures() const { return m_deleteFailures; }

    /// True when path lies below root through real folders only (no component a symbolic link).
    static bool IsInsideRoot(const QString& path, const QString& root);
    /// 1 when the folder on disk holds no file at any depth (only folders, or nothing).
    static int IsFolderFreeOfFiles(const QString& path);

private:
    int ConfirmPlan(const Plan& plan);
    int DeleteFiles(int folder);
    int CopyMoveFiles();
    void CreateFolderStructures();
    void DeleteFolderStructures();
    int CountDeletions(int folder, int side) const;
    bool DeleteFile(int side, int i);
    bool TransferFile(int i, int code);
    void RemoveEmptyFolder(int side, int folder);

    KxDirCompare& m_compare;
    KxFeedback& m_feedback;
    int m_delDir = 0;
    bool m_permanent = false;
    int m_copyFailures = 0;
    int m_deleteFailures = 0;
};
