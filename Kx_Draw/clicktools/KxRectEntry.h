#pragma once
// KxRectEntry: a rotated rectangle in the project's plan coordinates entered by clicks and drags, without a window.
// The rectangle task dialogs (KxRectDialog and its derived tasks) hand it the view's positions and show what it
// computes; the click states are those of the dialogs:
//
//     0 idle; 1 anchor set; 2 width and direction set (free rotation);
//     20 focus in x or y, 21 dragging the whole rectangle; 110 focus in width, 111 dragging the width;
//     210 focus in height, 211 dragging the height; 710 focus in the rotation, 711 turning.
//
// A free rectangle takes three clicks (corner, direction and width, height), a locked one two clicks or one drag;
// a field's value is changed by a press after the field got the focus, then a drag (ends on release) or a second
// click. The rectangle's corners are C0 = (x, y), C1 = C0 + w u, C2 = C1 + h v, C3 = C0 + h v with
// u = (cos r, sin r), v = (-sin r, cos r) and r the rotation (gon counter-clockwise from east, 63.66197723 gon per
// radian). Directions come from ArcTan in gon (-200 to 200).
//
// Mended: a press that starts a field's drag takes the rectangle's corner as the anchor (a corner moved back by a
// negative width or height no longer makes the rectangle jump), and the third click of a free entry takes the
// height at the clicked place even when no mouse move came before it.

#include "geometry/KxPoint.h"

#include <array>

class KxRectEntry
{
public:
    /// Gon per radian as the rectangle tasks divide by it.
    static constexpr double kGonPerRadian = 63.66197723;

    enum State : int
    {
        kIdle = 0,
        kAnchorSet = 1,
        kDirectionSet = 2,
        kMoveFocus = 20,
        kMoving = 21,
        kWidthFocus = 110,
        kWidthDrag = 111,
        kHeightFocus = 210,
        kHeightDrag = 211,
        kRotationFocus = 710,
        kTurning = 711,
    };
    /// The value fields of the dialogs, for the click state that their focus sets.
    enum class Field
    {
        kOther,
        kX,
        kY,
        kRotation,
        kWidth,
        kHeight
    };
    /// Flags of Catch as the view hands them.
    enum Flags : unsigned
    {
        kMove = 0,
        kButtonDown = 1,
        kButtonUp = 2
    };
    /// Cursor resources of the states.
    enum Cursor : int
    {
        kViewCursor = 0,  ///< the view's own cursor
        kKeepCursor = 1,  ///< the cursor is left as it is
        kPosition = 11900,
        kRotation = 11902,
        kHorizontal = 11903,
        kVertical = 11904,
        kDiagonalUp = 11905,
        kDiagonalDown = 11906,
    };

    /// The rectangle: lower-left corner (m), width and height (m), rotation (gon counter-clockwise from east).
    struct Rect
    {
        double x = 0.0;
        double y = 0.0;
        double width = 0.0;
        double height = 0.0;
        double rotation = 0.0;
    };

    /// What a position did: the rectangle changed (refresh and redraw), the entry is complete (focus to OK).
    struct Answer
    {
        bool update = false;
        bool done = false;
    };

    /// C0 to C3; false when the diagonal is below 1e-8 m.
    static bool Corners(const Rect& rect, std::array<KxPoint, 4>& corners);
    /// The click state that the focus on `field` sets (the rotation field turns only while the rotation is free).
    static int StateForField(Field field, bool locked);
    /// The cursor of a state for the rotation r (gon).
    static int CursorFor(int state, double rotation);

    /// The rectangle from P0 to P1 with the current rotation (negative sides made positive, the corner moved back);
    /// false (nothing changed) when the points are closer than 1e-8 m.
    bool SetFromCorners(const KxPoint& p0, const KxPoint& p1);
    /// A position of the view (plan m) with the flags; `tolerance` the pick distance (m); `anchorVisible` whether
    /// the anchor lies in the view's client area (a move drag keeps the grab offset only then).
    Answer Catch(const KxPoint& q, double tolerance, unsigned flags, bool anchorVisible = true);

    Rect rect;
    bool locked = true;
    int state = kIdle;
    KxPoint anchor{0.0, 0.0};

private:
    KxPoint U() const;
    KxPoint V() const;
    /// Direction from the anchor to q (gon, -200 to 200).
    double DirectionTo(const KxPoint& q) const;
    Answer Update(bool made) const { return Answer{made, false}; }
    Answer Done(bool made);
    Answer AnchorSet(const KxPoint& q, double tolerance, unsigned flags);
    Answer DirectionSet(const KxPoint& q, unsigned flags);
    /// The field states: the press starts the drag, then the drag follows the pointer.
    Answer StartDrag(const KxPoint& q, bool anchorVisible);
    Answer Drag(const KxPoint& q);
    Answer EndDrag(const KxPoint& q, double tolerance, unsigned flags);

    KxPoint m_direction{0.0, 0.0};
    KxPoint m_grab{0.0, 0.0};
    KxPoint m_grabOffset{0.0, 0.0};
};
