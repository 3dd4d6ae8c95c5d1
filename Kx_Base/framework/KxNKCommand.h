#pragma once
// KxNKCommand: one copy, move or delete command for the file-administration companion NKADMIN
// (framework/KxNKAdmin.h), built by the file operation dialogs.
//
// The fields are those of the design's command line, in its order:
//   copy or move: "0", view tag, view window ("0x%08x"), move flag, start folder, target folder, mask, "0"
//   delete:       "1", view tag, view window, recycle flag, files (at least 1), last list index, folder, items
// followed by one full path per selected item.
//
// Mended fault: the design joins the fields with "|", which a Linux file name may contain, so a file
// named "a|/home/u" would have made the companion copy or delete another path. The command travels
// instead as a JSON array of strings, one element per field: every path arrives whole, whatever
// characters it holds ("|", line ends, quotes). Parse is the companion's reading of it.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class KxFeedback;

class KxNKCommand
{
public:
    /// Field numbers of the fixed part.
    enum Field
    {
        kOperation = 0,
        kViewTag = 1,
        kWindow = 2,
        kFlag = 3,           ///< move flag (copy) or recycle flag (delete)
        kStartOrCount = 4,   ///< start folder (copy) or number of selected files (delete)
        kTargetOrLast = 5,   ///< target folder (copy) or list index of the last selected item (delete)
        kMaskOrFolder = 6,   ///< name mask (copy) or the folder (delete)
        kReservedOrItems = 7, ///< "0" (copy) or number of selected items (delete)
        kFirstPath = 8,
    };

    /// A copy (move 0) or move (move 1) of the paths added later into targetFolder through mask.
    static KxNKCommand Copy(int viewTag, std::uint64_t window, int move, const QString& startFolder,
                            const QString& targetFolder, const QString& mask);
    /// A deletion in folder; files is raised to 1 when smaller; recycle: into the desktop's trash.
    static KxNKCommand Delete(int viewTag, std::uint64_t window, int recycle, int files, int lastIndex,
                              const QString& folder, int items);

    /// A command of the given fields (new file, rename).
    static KxNKCommand FromFields(const QStringList& fields);

    void AddPath(const QString& fullPath) { m_fields.append(fullPath); }
    void SetField(int field, const QString& value) { m_fields[field] = value; }
    const QStringList& Fields() const { return m_fields; }

    /// The command as it is sent: a compact JSON array of the fields.
    QString Text() const;
    /// The fields of a command text; false (fields emptied) for anything but an array of at least
    /// kFirstPath strings.
    static bool Parse(const QString& text, QStringList& fields);

    /// Hands the command to a free NKADMIN instance: takes its number, starts it (a failure is reported
    /// there) and only then sends the text. 1 when the companion took it; failures are told through
    /// `feedback`.
    int Send(KxFeedback& feedback) const;

    /// Replaces the hand-over (tests; an empty function restores KxNKAdmin). Answers 1 when taken.
    using Sender = std::function<int(const QString& text)>;
    static void SetSender(Sender sender);

private:
    QStringList m_fields;
};
