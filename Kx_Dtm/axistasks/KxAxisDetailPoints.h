#pragma once
// KxAxisDetailPoints: the detail points of the task "Kleinpunkte bezogen auf Achse %s" as its list holds them, one
// row a point by name, station, offset, height text, object type code and attribute texts (standard mode), or by
// the length along the spatial alignment (Lambda), the horizontal offset (Mue) and the offset perpendicular to the
// gradient (Nue) (3D mode). It reads and writes the height texts, finds the heights of the alignment and its road
// surface they refer to, computes the rows' positions, turns clicks into station and offset, writes the listing
// ("Axis.CalcPoints", "Axis.CalcPoints3D") and stores the rows as new project points in one undo group.
//
// Height texts (column 3 of a standard row), by height mode: 0 empty (a position only) or a number; 1 a reference
// height, "+" or "-" and a difference ("100.000+0.500"); 2 "A=" and the gradient height at the station; 3 "D=" and
// the gradient height plus the rise of the road surface at station and offset; 4 "a=" and 5 "d=" the same plus a
// typed difference. Heights are written with 3 decimals.
//
// Stations and offsets in metres, offsets right of the alignment positive, bearings in gon. Questions go through
// the feedback handed in (module tag "AxisDlg", help id 16840). UI thread only.

#include "objects/KxObjectType.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class KxAxis;
class KxFeedback;
class KxProject;
class KxReports;

class KxAxisDetailPoints
{
public:
    static constexpr unsigned kHelpId = 16840;
    /// "A=|D=|a=|d=": the prefixes of height modes 2 to 5.
    static constexpr unsigned kPrefixesText = 16842;
    /// The question before rows are given up on cancelling.
    static constexpr unsigned kCancelText = 16844;
    /// A row whose position cannot be computed.
    static constexpr unsigned kFailedText = 16845;
    /// More rows than this ask before they are given up.
    static constexpr int kCancelLimit = 10;
    /// A Nue larger than this (m) refuses clicks in the 3D mode.
    static constexpr double kClickNue = 0.0001;
    /// Reach of a click beyond the alignment's ends and to its sides (m).
    static constexpr double kClickReach = 200.0;

    enum HeightMode : int
    {
        kPlain = 0,
        kReference = 1,
        kAxis = 2,
        kSurface = 3,
        kAboveAxis = 4,
        kAboveSurface = 5,
    };
    enum ListMode : int
    {
        kStandard = 0,
        kSpatial = 1,
    };

    /// One list row, as texts (standard: station, offset, height text; 3D: Lambda, Mue, Nue).
    struct Row
    {
        QString name;
        QString station;
        QString offset;
        QString height;
        QString code;
        QStringList attributes;

        /// Only a row with a name counts as a point; a name of blanks is none.
        bool IsPoint() const { return !name.trimmed().isEmpty(); }
    };
    /// Where a row lies.
    struct Position
    {
        double axisX = 0.0, axisY = 0.0;     ///< the alignment point (offset 0)
        double offsetX = 0.0, offsetY = 0.0; ///< the point at the horizontal offset
        double x = 0.0, y = 0.0;             ///< the point itself (3D: moved by Nue)
        double z = 0.0;                      ///< 3D: the point's height
        double station = 0.0;                ///< the horizontal station
        double offset = 0.0;
        double azimuth = 0.0;   ///< the bearing at the point (gon)
        double curvature = 0.0; ///< the curvature of the parallel through the point (1/m)
    };
    /// The outcome of storing.
    struct Stored
    {
        std::size_t added = 0;
        std::size_t points = 0; ///< rows with a position
        bool complete = false;  ///< every named row with a position was added
    };

    /// The computation along the alignment of the project (null: no road surface); questions go to feedback.
    KxAxisDetailPoints(const KxAxis& axis, const KxProject* project, KxFeedback& feedback);

    static const QString& Module();
    /// The prefixes "A=", "D=", "a=", "d=" of the height modes 2 to 5.
    static QStringList Prefixes();
    /// The number of named rows.
    static int NamedCount(const std::vector<Row>& rows);

    // ---- Height texts ------------------------------------------------------------------------------------

    /// The height mode a text stands for: empty 0; a first character of a prefix 2 to 5; a "+" from index 1 or
    /// a "-" from index 2 on 1; else 0.
    static int Classify(const QString& text);
    /// The reference height and the difference of a mode-1 text (both negative for "-100.000-0.300").
    static void SplitReference(const QString& text, double* base, double* difference);
    /// The height a text gives: base + difference for a mode-1 text, else its number; none for an empty text.
    static std::optional<double> HeightOfText(const QString& text);
    /// The height modes 2 to 5 refer to at station and offset (m): the gradient height, for 3 and 5 with the rise
    /// of the road surface; none without gradient, gradient element, surface or rise.
    std::optional<double> ReferenceHeight(int mode, double station, double offset) const;
    /// The row's height text from the height field in the height mode (`reference` the base of mode 1). Modes 2
    /// and 3 with a reference height put it into the field.
    QString RowHeight(int mode, double reference, QString& field, double station, double offset) const;
    /// The height field's text from a row's height text; sets the mode (and the base for mode 1).
    QString FieldHeight(const QString& text, double station, double offset, int* mode, double* reference) const;
    /// An imported height text in the form of its mode: modes 2 and 3 with the reference height there, modes 4
    /// and 5 with their number (the height as the list holds it) in 3 decimals, where a reference height exists;
    /// sets the mode.
    QString ImportedHeight(const QString& text, double station, double offset, int* mode) const;

    // ---- Positions and clicks ----------------------------------------------------------------------------

    /// The position of the row in the list mode; none where the alignment gives none.
    std::optional<Position> Locate(const Row& row, int listMode) const;
    /// Station (3D: Lambda) and offset of a click at (x, y) within 200 m of the alignment, from 200 m before its
    /// start to 200 m beyond its end; false when refused.
    bool Click(double x, double y, int listMode, double* first, double* second) const;

    // ---- Listing and storing -----------------------------------------------------------------------------

    /// Writes the named rows with a position into temporary list 1 (earlier temporary lists discarded); a row
    /// without one is left out after message 16845. 1 when at least one row was listed, 0 also without template.
    int Report(KxReports& reports, const std::vector<Row>& rows, const std::vector<tag_OBJINFO>& infos,
               int listMode) const;
    /// Adds the named rows with a position as new points (names cut to 16 characters; object type of `infos` of
    /// the same row) in one undo group sized by the row count: 3D and rows with a height text with validity 7,
    /// else 3. A row without position is skipped after message 16845; the first point the project refuses ends
    /// the storing, the points before it stay in the group.
    Stored Store(KxProject& project, const std::vector<Row>& rows, const std::vector<tag_OBJINFO>& infos,
                 int listMode) const;

private:
    void Failed(const Row& row) const;
    void ReportStandard(KxReports& reports, const Row& row, const Position& p) const;

    const KxAxis& m_axis;
    const KxProject* m_pProject;
    KxFeedback* m_feedback;
};
