#pragma once
// KxDirJobRunner: carries out the file jobs that the directory lists and the file dialogs hand to the
// companion NKADMIN (framework/KxNKCommand.h gives their fields), and makes the companion's reply.
//
// Jobs (field 0 the operation):
//   0 copy or move:  "0", pane, window, move flag, source folder, target folder, mask, flag, paths...
//   1 delete:        "1", pane, window, recycle flag, files, last list index, folder, items, paths...
//   2 new file:      "2", pane, window, "1", folder, name
//     new folder:    "2", pane, window, "0", folder, name [, copy-from folder, file names...]: the folder and
//                    copies of the named files of the copy-from folder in it
//   3 rename:        "3", pane, window, old full path, folder, new name, case-only flag
// Replies (field 0 the companion id, field 1 the operation, field 2 the pane):
//   0: id, "0", pane, source folder, target folder
//   1: id, "1", pane, last list index, number of items deleted, folder
//   2 and 3: id, op, pane, folder, the new name
//
// What the surveyor can rely on: an existing target is replaced only after a question (first button yes,
// second all, third no, fourth cancel); a file is written beside its target and takes the target's name
// only when it is complete, and a folder copy is built in a hidden folder that takes its name only when the
// whole tree arrived, so a failed copy leaves the source untouched and no half-written target; a move
// removes a source only after it arrived; a folder never goes into itself; names from a job never name a
// path outside the target folder. Symbolic links are copied as links, never followed.

#include <QString>
#include <QStringList>

class KxFeedback;

class KxDirJobRunner
{
public:
    /// Answers to the question about an existing target.
    enum Replace : int
    {
        ReplaceAsk = 0,
        ReplaceAll = 1,
        ReplaceNone = 2,
    };

    explicit KxDirJobRunner(KxFeedback& feedback) : m_feedback(feedback) {}

    /// Carries out the job text; the reply fields, empty when the text is no job.
    QStringList Run(const QString& text, int companionId = 0);
    /// Carries out the job of the fields; the reply fields, empty when they are no job.
    QStringList RunFields(const QStringList& fields, int companionId = 0);

    /// Whether a name typed by the user names an entry directly inside a folder (no separator, not "." or
    /// "..", not empty, no NUL).
    static bool IsPlainName(const QString& name);
    /// Whether folder `inner` is `outer` or lies below it (after resolving links of existing parts).
    static bool IsSameOrBelow(const QString& inner, const QString& outer);

    /// With on, every later job replaces existing targets without the question (a plan the user confirmed).
    void SetReplaceAll(bool on) { m_replaceAll = on; }

    /// Items the last job carried out, and the ones it could not.
    int GetDone() const { return m_done; }
    int GetFailed() const { return m_failed; }

private:
    QStringList CopyOrMove(const QStringList& fields, const QString& id);
    QStringList Delete(const QStringList& fields, const QString& id);
    QStringList NewFile(const QStringList& fields, const QString& id);
    QStringList NewFolder(const QStringList& fields, const QStringList& reply);
    QStringList Rename(const QStringList& fields, const QString& id);

    bool TransferItem(const QString& source, const QString& target, bool move);
    bool CopyFile(const QString& source, const QString& target);
    /// Copies a file's bytes, permissions and time to a new file (never over an existing one).
    bool CopyContent(const QString& source, const QString& target);
    bool CopyTreeInto(const QString& source, const QString& target);
    bool CopyFolder(const QString& source, const QString& target);
    bool MergeFolder(const QString& source, const QString& target, bool move);
    bool CopyLink(const QString& source, const QString& target);
    bool RemoveItem(const QString& path);
    bool MayReplace(const QString& target);
    QString TargetName(const QString& source, const QString& mask, const QString& targetFolder,
                       bool sameFolder) const;
    void Fail(const QString& text, const QString& argument);

    KxFeedback& m_feedback;
    int m_replace = ReplaceAsk;
    bool m_replaceAll = false;
    bool m_cancelled = false;
    int m_done = 0;
    int m_failed = 0;
};
