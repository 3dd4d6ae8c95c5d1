#pragma once
// KxSCSLineRows: the profile lines that can be saved as a standard cross section, and the saving itself. A row
// is one horizon ("HZnn") or one Elling line ("EPnn_j") of a cross section of a plan, with its meaning (the object
// type's description), its point range (masks such as "L1-R1"; empty means the whole line: "L1-R1" for a horizon,
// "S1-E1" for an Elling line), "x" when its layer is visible, and the name of its project. Saving copies the
// points of each checked row's range into a new line of the section, shifted so that the reference point (offset
// w, elevation c) becomes the origin.

#include <QString>
#include <QStringList>

#include <vector>

class KxObjectTypes;
class KxProfile;
class KxSCS;

class KxSCSLineRows
{
public:
    struct Row
    {
        KxProfile* profile = nullptr;
        /// "HZnn" or "EPnn_j".
        QString code;
        QString meaning;
        QString range;
        QString visible;
        QString project;
        bool checked = false;
    };

    /// The rows of a profile: its horizons 1 to 99 with complete points, then for each Elling position 1 to 99 its
    /// lines in the order of their numbers. A row's meaning and layer are those of its object type among `types`
    /// (made when unknown; none without types); a row is checked when its layer is visible.
    static std::vector<Row> LinesOf(KxProfile& profile, const QString& project, KxObjectTypes* types);
    /// The row as the list shows it: code, meaning, range, visible and project joined by "|".
    static QString RowText(const Row& row);

    /// The line of a row: horizon n (index 0), or -n for Elling position n with the line number after "_".
    static void LineOfRow(const Row& row, int& line, int& index);
    /// The range of a row, its default when empty.
    static QString RangeOfRow(const Row& row);

    /// Reads a reference line text: "HZnn" gives line n (index -1), "EPnn" line -n with index 1, "EPnn_k" line -n
    /// with index k, "*" line 0 (index kept); any other text line 100 (none), except that another text of four
    /// characters leaves line and index as they were.
    static void ParseLineText(const QString& text, int& line, int& index);

    /// The first point of the mask on the line of the profile: its offset and elevation. False when there is none.
    static bool ReferencePoint(KxProfile& profile, int line, int index, const QString& mask, double& offset,
                               double& elevation);

    /// Appends one line per checked row to the section: named after the row's project, keyed by the row's code (its
    /// first four characters), its points those of the row's range shifted by -w and -c. The messages of ranges that
    /// address nothing are appended to `messages`, and for each such row "code: range" becomes a line of `rows`.
    /// The number of lines appended.
    static int AddParts(KxSCS& section, const std::vector<Row>& rows, double w, double c, QStringList& messages,
                        QString& rowsWithMessages);
};
