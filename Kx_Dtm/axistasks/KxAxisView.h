#pragma once
// KxAxisView: "Ansicht der Achsen" without its window. One row per alignment of the collection, in its order (the
// row's key is the alignment's index), with the way it is shown in the plan view: visible, colour, name label, main
// points, stationing and the stationing interval. The list shows a colour that follows the project (the
// alignment's colour of all bits set, "-1") as the project's alignment colour; Apply keeps such a row following the
// project unless its colour was changed, and gives every other row's values to its alignment.
//
// Colours are 0x00BBGGRR numbers; the interval is in metres. UI thread only.

#include <QString>
#include <cstdint>
#include <vector>

class KxAxesFacade;

class KxAxisView
{
public:
    struct Row
    {
        std::int64_t key = -1; ///< index of the alignment in the collection
        QString name;          ///< trimmed
        QString description;
        int visible = 1;
        std::int64_t colour = 0; ///< the colour shown (0x00BBGGRR)
        int nameLabel = 0;
        int mainPoints = 0;
        int stationing = 0;
        double interval = 100.0; ///< stationing interval (m)
    };

    /// The alignments of the collection; projectColour is the project's alignment colour (0x00BBGGRR).
    KxAxisView(KxAxesFacade& axes, std::uint32_t projectColour) : m_axes(axes), m_projectColour(projectColour) {}

    /// The rows as the alignments are shown now.
    std::vector<Row> Rows() const;
    /// The list text of a row: "name|description|colour|x or empty|x or empty|x or empty|interval (3 decimals)".
    static QString RowText(const Row& row);
    /// Reads a list text back into the row (key kept); an interval that is not a number or not above 0 keeps the
    /// row's interval.
    static void ReadText(const QString& text, Row& row);
    /// Gives the alignments their rows' view values; a row whose alignment follows the project colour keeps
    /// following it while its colour is still the project's. The number of alignments whose view changed.
    int Apply(const std::vector<Row>& rows);

private:
    KxAxesFacade& m_axes;
    std::uint32_t m_projectColour;
};
