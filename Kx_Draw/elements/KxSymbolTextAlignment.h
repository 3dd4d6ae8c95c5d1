#pragma once
// KxSymbolTextAlignment: turns the selected symbols or texts of a drawing sheet to an absolute direction, by a
// relative angle, or along a reference line (a polyline or the spline through it): each element takes the direction
// of the reference line's segment beside it, minus 90 degrees, plus the angle. Texts turn about their own anchor
// point (anchor code 0) or the point of their box that the code 11..33 names, and keep their own anchor code.
// Locked elements stay. Angles in degrees counter-clockwise from the plan's x axis, element angles in 0 .. 360.
//
// UI thread only.

#include "drawing/KxPolyVertex.h"

#include <cstdint>
#include <vector>

class KxDrawSheet;
struct tagDRAWDESC;

class KxSymbolTextAlignment
{
public:
    enum Mode
    {
        kAbsolute = 0,
        kRelative = 1,
        kAlongLine = 2,
        kAlongSpline = 3,
    };
    /// The angle of a relative turn must reach this.
    static constexpr double kSmallestTurn = 1e-4;

    /// The rotations and their elements: n angles followed by the n element pointers, in one block made with
    /// ::operator new (the undo memory takes it over).
    struct Rotations
    {
        void* block = nullptr;
        std::int64_t count = 0;
    };

    /// Works on symbols (true) or texts.
    explicit KxSymbolTextAlignment(bool symbols) : m_symbols(symbols) {}

    /// The reference line's vertices (arc points included) for modes 2 and 3.
    void SetReference(std::vector<tagPOLYVERTEX> vertices);
    void SetReference(const tagDRAWDESC* line);
    bool HasReference() const { return !m_reference.empty(); }

    /// The turn that brings the element where the mode asks (see the file comment).
    double GetRotation(const tagDRAWDESC* e, double angle, int mode) const;
    /// The rotations of the selected unlocked elements of the kind, in selection order; an empty block (null,
    /// count 0) when there is none.
    Rotations BuildRotations(KxDrawSheet& sheet, double angle, int mode) const;
    /// Turns the listed elements by their rotations as one undo step (the undo memory takes the block; without
    /// one the block is freed here).
    static void Apply(KxDrawSheet& sheet, Rotations rotations, int selector);
    /// The turned copies of the selected unlocked elements of the kind (the caller frees them).
    std::vector<tagDRAWDESC*> PreviewCopies(KxDrawSheet& sheet, double angle, int mode, int anchor) const;

private:
    /// The direction of the reference line beside P (degrees 0 .. 360).
    double DirectionBeside(double px, double py) const;

    bool m_symbols;
    std::vector<tagPOLYVERTEX> m_reference;
};
