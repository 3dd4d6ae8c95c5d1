#pragma once
// KxUtmGridTask: the computation of the UTM grid reference task on a project's reference system - grid coordinates
// into a military grid reference ("Meldegitter": zone and band, the two letters of the 100 km square, the shortened
// easting and northing) and back through KxDatum::FormatUtmGrid and InterpreteUtmGrid - and the positions converted
// so far. At the end the typed or clicked positions get names of the mask "UTM#***#" that no project point has, are
// stored as new points in one undo group when asked, and all positions are listed ("Datum.UtmGrid1", the system's
// definition report, "Datum.UtmGrid2" with a row per position).
//
// The dialog is in refsys/ui/KxUtmGridDialog. UI thread only (the reference system keeps a cache).

#include <QString>
#include <cstdint>
#include <vector>

class KxDatum;
class KxFeedback;
class KxProject;
class KxReports;

class KxUtmGridTask
{
public:
    /// The explanation of the input form, shown for a text that is no grid reference.
    static constexpr unsigned kGridFormText = 23701;
    /// The longest grid reference taken (characters).
    static constexpr int kMaxGridLength = 79;
    /// The most decimals of the coordinates a reference is built with and read back into.
    static constexpr int kMaxDecimals = 5;

    /// One converted position: the project point (-1 when typed or clicked), the decimals of its coordinates (m).
    struct Position
    {
        std::int64_t point = -1;
        int decimals = 0;
        double east = 0.0;
        double north = 0.0;
    };

    /// On the project's reference system (neither owned; the datum may be null: nothing converts).
    KxUtmGridTask(KxProject* project, KxDatum* datum);

    /// Where the messages and the project's questions go (not owned; null: KxFeedback::Silent()).
    void SetFeedback(KxFeedback* feedback) { m_feedback = feedback; }

    /// The template of a reference with `decimals` decimals (0 to 5; -1: the larger count of digits after the
    /// first "." of the easting and the northing text, at most 5): "*** ** ****# ****#" for 0, else each coordinate
    /// with 5 + decimals places. The decimals used.
    static int BuildGridMask(const QString& eastText, const QString& northText, QString& mask, int decimals);
    /// The reference of the typed coordinates (decimals from the texts); 0 with a message when a text is no number
    /// or the position has no reference (outside the bands or the zone's columns).
    int GridFromCoords(const QString& eastText, const QString& northText, QString& grid, Position& position) const;
    /// The coordinates of a reference, with as many decimals as it has beyond metres (0 to 5); 0 with message 23701
    /// for a text that is no reference or is longer than 79 characters.
    int CoordsFromGrid(const QString& text, Position& position) const;
    /// The reference of a grid position with the decimals given; empty when there is none.
    QString GridOf(double east, double north, int decimals) const;

    /// Adds the position, except a project point that is listed already.
    void Collect(const Position& position);
    const std::vector<Position>& Positions() const { return m_positions; }

    /// The names of the positions: a project point's stored name, for the others the mask "        UTM#***#" with
    /// the next number of this run that no project point has.
    std::vector<QString> NamePositions() const;
    /// Ends the task: with store the typed and clicked positions become project points (height 0, the default
    /// object type) in one undo group, with report the list is written. 0 when the user declined the undo group or
    /// a point could not be added.
    int Finish(bool report, bool store, KxReports* reports);

private:
    KxFeedback& Feedback() const;
    void ShowGridForm() const;
    int StorePoints(const std::vector<QString>& names) const;
    void WriteReport(KxReports& reports, const std::vector<QString>& names) const;

    KxProject* m_project;
    KxDatum* m_datum;
    KxFeedback* m_feedback = nullptr;
    std::vector<Position> m_positions;
};
