#pragma once
// KxAxisDirectory: "Verzeichnis der Achsen" without its window. One row per alignment of the collection, in its
// order (the row's key is the alignment's index): name, description and tick (the alignment's selection flag),
// which the user edits. Apply gives every alignment its row's tick and replaces each alignment whose row changed
// name or description by a copy carrying the row's texts (KxAxesFacade::ReplaceAxes of the rename kind); Delete
// removes the ticked alignments; both are one undo step. ClipboardItems are the ticked alignments as items of the
// project clipboard's pointer text (kind 3, alignment). List writes the ticked alignments into the list file under
// their rows' names and descriptions (the element table, the gradient and, when the user says so, the join
// differences). Choose is the chooser's OK: exactly one tick, else the user
// is told (16934) and the chooser stays open.
//
// Messages go through the feedback handed in (module tag "AxisDlg", help id 16940). UI thread only.

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxFeedback;
class KxReports;

class KxAxisDirectory
{
public:
    static constexpr unsigned kHelpId = 16940;
    static constexpr unsigned kChooseOneText = 16934;
    static constexpr unsigned kCopiedText = 16936;
    static constexpr unsigned kDifferencesText = 16935;
    /// The item kind of alignments in the project clipboard's pointer text.
    static constexpr int kClipboardAxisKind = 3;
    /// Longest alignment name.
    static constexpr int kNameMaxLen = 16;

    static const QString& Module();

    struct Row
    {
        QString name;
        QString description;
        bool ticked = false;
    };

    KxAxisDirectory(KxAxesFacade& axes, KxFeedback& feedback);

    /// The rows as the collection holds them now.
    std::vector<Row> Rows() const;
    /// The table text of the alignment of the index: "name|description|hz count|vt count|start|end|length".
    QString RowText(std::int64_t index) const;

    /// Ticks become selection flags, then changed names and descriptions are applied in one undo step, the
    /// current alignment (may be null) active afterwards. The number of alignments replaced; a copy that cannot
    /// be made ends the loop.
    int Apply(const std::vector<Row>& rows, const KxAxis* current);
    /// Deletes the ticked alignments in one undo step; the current alignment stays active unless it was deleted.
    /// The number deleted (0: nothing ticked, nothing changed).
    int Delete(const std::vector<Row>& rows, const KxAxis* current);
    /// The ticked alignments as pairs (kind 3, alignment).
    std::vector<std::pair<int, const void*>> ClipboardItems(const std::vector<Row>& rows) const;
    /// Lists the ticked alignments in table order, each under its row's name and description, after asking
    /// whether the join differences are listed too (16935), then shows the list file. The number listed.
    int List(const std::vector<Row>& rows, KxReports& reports);
    /// Tells the user how many alignments went to the clipboard (16936).
    void ReportCopied(std::int64_t count);
    /// Ticks become selection flags; true with exactly one selected alignment, else 16934 is shown.
    bool Choose(const std::vector<Row>& rows);

private:
    void SelectByTicks(const std::vector<Row>& rows);
    void Activate(const KxAxis* axis);

    KxAxesFacade& m_axes;
    KxFeedback& m_feedback;
};
