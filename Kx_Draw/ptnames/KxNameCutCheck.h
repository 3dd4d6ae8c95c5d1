#pragma once
// KxNameCutCheck: the last step of a renaming run. The new names are built whole; the point store keeps only the
// last 16 characters of a name (8 with the core setting MAX8), so before anything is renamed every new name is cut
// to that length and compared with the names the other points will bear. When a cut would give two points the
// same name although their whole names differ, the pairs are listed in one message and nothing is renamed;
// otherwise all names change in one renaming record (undo kind 8), which restores every old name.
//
// The comparison follows the core setting NOCASE. One hash pass over the project's points: linear in their
// number.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxCoorBase;
class KxFeedback;
class KxReports;

class KxNameCutCheck
{
public:
    enum : unsigned
    {
        kCutClash = 11129, ///< message: cut names would become equal
    };
    /// The message, with the usable length and the list of clashes.
    static QString ClashText();

    /// The name as the store keeps it: its last GetNameMaxLen characters.
    static QString CutName(const QString& whole);
    /// One line "old -> new" for every point whose cut name equals the final name of another point whose
    /// whole (intended) name differs; the points not renamed keep their present names. Empty when the cuts
    /// are harmless.
    static QStringList Clashes(KxCoorBase& base, const std::vector<std::int64_t>& points,
                               const QStringList& wholeNames);
    /// Clashes; with any, message 11129 (module "NameDlg", the help id, at most 20 lines listed) and 0. Otherwise
    /// the cut names in one renaming record of the project's undo memory; the store's answer (non-zero done).
    static int Commit(KxCoorBase& base, const std::vector<std::int64_t>& points, const QStringList& wholeNames,
                      unsigned helpId, KxFeedback& feedback);
    /// One row of a renaming report: $OLD (the given old name) and $NEW (the point's name now) as 16-character
    /// fields (the first 8 blank under MAX8), EAST, NORTH and $TEXT (the object type's description).
    static void ReportRename(KxReports& reports, KxCoorBase& base, std::int64_t point, const QString& oldName);
};
