#pragma once
// KxAxisPanel: the element panel of the alignment editor without its controls. It owns the working alignment (a
// private copy of the edited one, or a new one), shows one horizontal element at a time as nine field texts (start
// x, y, direction, radius, length, end x, y, direction, radius), builds the element from the fields that the
// element type and input mode give while the user types (KxHzElement::SetLine, SetArc, SetTransition) and fills in
// the others, keeps the rows of the element list in step, and moves the following elements when the current
// element's end changed as the user leaves it (">>", a jump to another element, OK). ">>" after the last element
// appends a proposal: a clothoid into R 100 after a straight, a clothoid out to a straight after an arc, an arc of
// the end radius after a transition; when all earlier transitions are of one other family (S-shaped, Bloss, a cubic
// parabola) the proposal takes that family's first type.
//
// Units: metres, directions in gon (bearings clockwise from north), radii signed like curvatures (positive: a right
// turn; 0 stands for no curvature). The fields show 4 decimals, directions 5. Element types are the display kinds
// minus 1 (0 straight, 1 arc, 2 clothoid, 3..5 the S-shaped transition and its halves, 6 Bloss curve, 7 and 8 the
// cubic parabolas); input modes are the rows of the mode table of a type (Flags).
//
// Fields whose text still is what the panel wrote from the element are taken as the element itself, so that showing
// an element never rebuilds it from its rounded texts. UI thread only.

#include "axis/KxHzElement.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxAxis;

class KxAxisPanel
{
public:
    enum Field : int
    {
        kStartX = 0,
        kStartY,
        kStartDirection,
        kStartRadius,
        kLength,
        kEndX,
        kEndY,
        kEndDirection,
        kEndRadius,
        kFieldCount,
    };
    enum Type : int
    {
        kStraight = 0,
        kArc = 1,
        kClothoid = 2,
        kSShape = 3,
        kBloss = 6,
        kCubicArc = 7,
        kCubicAbscissa = 8,
        kTypeCount = 9,
    };
    using Texts = std::array<QString, kFieldCount>;
    /// The row of an appended element that the user has not given yet.
    static const QString& BlankRow();
    /// ">>" moves the following elements when the end point or the length changed by this much (m) ...
    static constexpr double kMovePosition = 1e-5;
    /// ... or the end direction by more than this (gon).
    static constexpr double kMoveDirection = 1e-6;

    /// The panel over the working alignment (must hold at least one element); a new alignment starts its straights
    /// in mode "A, E" and shows its first row blank.
    KxAxisPanel(std::unique_ptr<KxAxis> axis, bool isNew);
    ~KxAxisPanel();

    KxAxis& Axis() { return *m_axis; }
    const KxAxis& Axis() const { return *m_axis; }
    /// Takes the working alignment away (the panel is empty then).
    std::unique_ptr<KxAxis> TakeAxis();
    /// Puts another working alignment in (a geometry taken from a polyline) and shows its first element.
    void ReplaceAxis(std::unique_ptr<KxAxis> axis);

    // ---- The mode table ---------------------------------------------------------------------------------------
    /// The given values of the type and mode as KxHzGiven bits (0 for an unknown pair).
    static unsigned Flags(int type, int mode);
    /// The mode texts of the type's group ("A, tA, Länge", ...).
    static QStringList ModeTexts(int type);
    /// The texts of the type list ("Gerade", "Kreisbogen", ...).
    static QStringList TypeTexts();
    /// Whether the mode gives an end point.
    static bool GivesEndPoint(int type, int mode);
    /// Whether the field is shown for the type.
    static bool IsShown(int type, Field field);
    /// Whether the user types the field in the mode (the others show computed values); the start point always.
    static bool IsEditable(int type, int mode, Field field);

    // ---- The current element ------------------------------------------------------------------------------------
    std::int64_t Current() const { return m_current; }
    int GetType() const { return m_type; }
    int GetMode() const { return m_mode; }
    bool IsNew() const { return m_isNew; }
    const Texts& GetTexts() const { return m_texts; }
    const QString& Text(Field field) const { return m_texts[field]; }
    /// "A=%.4f" for a transition with a length and a change of curvature, else empty.
    const QString& ClothoidText() const { return m_clothoidText; }
    /// The parameter block of an element: start point, direction, curvature, station 0, length, end point,
    /// direction and curvature.
    KxHzElementParams ElementBlock(std::int64_t index) const;
    /// The field texts of a block.
    static Texts FormatBlock(const KxHzElementParams& block);
    /// The field texts read back into a block (radius 0: no curvature), at the station.
    static KxHzElementParams ReadBlock(const Texts& texts, double station);

    /// The user typed the field: the element is built from the fields; when that succeeds and it changed, every
    /// other field shows the filled-in value (the typed one is never rewritten). Whether it could be built.
    bool SetText(Field field, const QString& text);
    /// A new type: the mode list is refilled when straights or arcs are involved, then the element is rebuilt.
    /// Whether it could be built (false also when nothing changed).
    bool SelectType(int type);
    /// A new mode of the current type; the fields stay.
    void SelectMode(int mode);
    /// Builds the current element from the fields (GetElement): with force the row is rebuilt in any case, with
    /// the type list's text. Whether it could be built; changed tells whether the element or its row changed.
    bool Build(bool force, bool* changed);
    /// The point picked in the view or clicked: the start or end point of the current element by the mode (for the
    /// first element the end point only with focusOnEnd); 0 refused, 1 taken as start point, 2 as end point.
    int TakePoint(double x, double y, bool focusOnEnd);

    // ---- Leaving the element ------------------------------------------------------------------------------------
    /// ">>": builds the current element (false when it cannot: nothing changes), moves the following ones to its
    /// new end, appends a proposal after the last one and shows the next element.
    bool Next();
    /// The user chose another element (1-based number; outside 1 .. count it is corrected and beep set): the
    /// current element is built (beep when it cannot), the following ones moved, an incomplete last element
    /// dropped and the chosen one shown. Whether another element is shown now.
    bool Goto(std::int64_t number, bool* beep);
    /// Commits the current element for OK: builds it and moves the following elements; for the last element with
    /// a given row ">>" runs. False when it cannot be built.
    bool CommitCurrent();
    /// Drops the last element while its row is still blank (an unfinished proposal), keeping rows and the current
    /// element in step; false when it is the only element (nothing is dropped then).
    bool DropUnfinished();
    /// Moves the elements after the current one when its end moved; true when they were moved.
    bool MoveFollowing();

    // ---- Deleting -----------------------------------------------------------------------------------------------
    /// Deletes the element (at least two must be there): the rest attaches tangentially to the one before; the
    /// first one's successor carries its start station into the start station text.
    bool DeleteElement(std::int64_t index);
    /// Deletes every element after the index.
    bool DeleteFollowing(std::int64_t index);

    // ---- The element list and the stations -----------------------------------------------------------------------
    const std::vector<QString>& Rows() const { return m_rows; }
    /// A row whose x and y columns are both given.
    static bool IsRowComplete(const QString& row);
    /// The list row of the element: number and kind text (kindText when not empty), start station, start point,
    /// start direction, start and end radius, length.
    QString RowText(std::int64_t index, const QString& kindText = QString()) const;
    /// How the list shows a direction (gon); by default in gon with 6 decimals.
    void SetDirectionText(std::function<QString(double)> format) { m_directionText = std::move(format); }
    /// The start station text (4 decimals, trailing zeros dropped).
    const QString& StartStationText() const { return m_startStationText; }
    void SetStartStationText(const QString& text) { m_startStationText = text; }
    /// Start and end station of the current element counted from the start station text.
    void Stations(double* start, double* end) const;

private:
    /// Shows element m_current: type and mode from it, texts, saved end, then the type handler as for a new type.
    void ShowCurrent();
    void WriteTexts(const KxHzElementParams& block, int except);
    void RefillRows();
    void BlankLastRow();
    /// Appends the proposal after the last element; whether it did.
    bool AppendElement();
    /// Offers the family of the earlier transitions for an appended clothoid.
    void OfferFamily();
    bool BuildElement(const KxHzElementParams& given, KxHzElementParams& block, KxHzElement& element) const;
    void KeepEnd();
    bool EndMoved(double position, double direction) const;
    void MoveFollowingToEnd();

    std::unique_ptr<KxAxis> m_axis;
    bool m_isNew = false;
    std::int64_t m_current = 0;
    int m_type = -1;
    int m_mode = -1;
    Texts m_texts;
    /// The texts as last written from the element itself.
    Texts m_shown;
    bool m_shownValid = false;
    /// The block of the last build, with the filled-in values.
    KxHzElementParams m_block;
    QString m_clothoidText;
    std::vector<QString> m_rows;
    QString m_startStationText;
    KxPoint m_savedEnd;
    double m_savedDirection = 0.0;
    double m_savedLength = 0.0;
    std::function<QString(double)> m_directionText;
};
