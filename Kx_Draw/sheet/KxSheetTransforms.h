#pragma once
// KxSheetTransforms: moving, copying, turning, scaling and transforming the elements of a drawing sheet, the
// selection forms with their undo records and the list forms that the undo records replay. Plan coordinates,
// angles in degrees unless stated. A family layer of KxDrawSheet above KxSheetSnapping.

#include "sheet/KxSheetSnapping.h"

#include <cstdint>
#include <vector>

class KxCoreServices;
class KxFeedback;
class KxTransformation;

class KxSheetTransforms : public KxSheetSnapping
{
public:
    // ---- Transforms of elements ---------------------------------------------------------------------------
    // Moving, copying, turning, scaling and transforming elements. The selection forms take the selected
    // elements that may change (not locked, CanEdit), change them through the list forms and write one undo
    // record (or group); when nothing may change they show the locked-elements note and answer 0. Each record
    // keeps a copy of every element as it was, so that undo gives back each record byte for byte. The list
    // forms change the elements they are given (null entries skipped; nothing while the edit lock is set) and
    // leave them selected, the turn about a point excepted, which leaves the selection alone.
    //
    // Plan coordinates; angles in degrees counter-clockwise unless stated, element angles kept in 0 .. 360.
    // `fixedImages`: raster images fixed to their place change too; `textAnchor`: a text's second point moves
    // only where it lies on its reference point; `orientation`: symbols, texts and area patterns turn (and
    // scale) with the change; `sizes`: size properties follow the scale. `peepholes`: the viewports of the
    // document's sheets that show this sheet follow the move (a scale about (x0, y0) moves them by (1 - s) x0).

    /// Moves the usable selected elements but web-map images. 1 when something moved.
    int MoveSelElements(double dx, double dy, double dz, int fixedImages, int peepholes, int textAnchor,
                        KxFeedback& feedback);
    /// Appends moved copies of the selected elements that are not locked, as one undo group; the copies end
    /// selected. 0 when the group was refused or nothing is selected.
    int CopySelElements(double dx, double dy, KxFeedback& feedback);
    /// Turns the selected elements about (cx, cy); locked ones stay (with the note), fixed raster images
    /// without fixedImages and web-map images stay silently.
    int RotBaseSelElements(double cx, double cy, double angle, int orientation, int fixedImages, KxFeedback& feedback);
    /// Selector -1: symbols by their size, 0 or more: texts in the text property of that number. A negative
    /// factor (symbols only) gives every selected symbol with a point name the symbol size of its object type among
    /// those of `services`.
    int ScaleSelElements(double factor, int selector, KxCoreServices& services, KxFeedback& feedback);
    /// Every usable selected element by its size property.
    int ScaleSelElements(int fixedImages, double factor, KxFeedback& feedback);
    /// Scales the usable selected elements' points about (x0, y0) by sx along the axis turned by `angle`
    /// (radians) and sy across it, heights by sz; arcs that unequal factors drop come back with undo.
    int ScaleSelElements(double sx, double sy, double sz, double x0, double y0, double angle, int fixedImages,
                         int sizes, int peepholes, KxFeedback& feedback);
    /// Maps the usable selected elements but web-map images through world coordinates by the transformation.
    int TransformSelElements(const KxTransformation* t, int fixedImages, int orientation, KxFeedback& feedback);

    void MoveElements(tagDRAWDESC* const* list, std::int64_t n, double dx, double dy, double dz, int fixedImages,
                      int peepholes, int textAnchor);
    void ScaleElements(tagDRAWDESC* const* list, std::int64_t n, int selector, double factor, int fixedImages);
    /// `pairs` holds 2n slots (element, saved arc code); restore 0 saves each line's arc count into its slot,
    /// restore 1 gives it back after the scaling.
    void ScaleElements(std::int64_t* pairs, std::int64_t count, double sx, double sy, double sz, double x0, double y0,
                       int restore, double angle, int fixedImages, int sizes, int peepholes);
    /// `block` holds n angles followed by the n elements; each turns by its angle (its negative with sign 0):
    /// symbols (selector -1) about their insertion point, texts about the point of the alignment `selector`.
    /// With record the block (made with ::operator new) goes to the undo memory as one record; else it stays
    /// the caller's.
    void RotateElements(void* block, std::int64_t n, int selector, int sign, int record);
    void RotBaseElements(tagDRAWDESC* const* list, std::int64_t n, double cx, double cy, double angle, int orientation,
                         int fixedImages);
    void TransformElements(tagDRAWDESC* const* list, std::int64_t n, const KxTransformation* t, int fixedImages,
                           int orientation);

    /// Points through world coordinates by the transformation (z stays); images turn by the negative of its
    /// angle and scale with it; with orientation lines, symbols, texts and patterns follow.
    void TransformElement(tagDRAWDESC* e, const KxTransformation& t, int fixedImages, int orientation);

protected:
    /// Shows the locked-elements note; 0.
    int NoteLockedElements(KxFeedback& feedback) const;

private:
    /// The selected elements that may change: not locked and accepted by CanEdit, without the excluded type
    /// (0: none) and of the only type (0: any); `locked` (may be null) counts the others.
    std::vector<tagDRAWDESC*> GetUsableSelection(unsigned excludedType, unsigned onlyType, std::int64_t* locked) const;
    /// One record of the kind with its block and a copy of every element; 1 without undo memory, 0 when memory
    /// is short (nothing saved).
    int SaveTransformRecord(unsigned kind, std::int64_t first, const std::vector<double>& params,
                            const std::vector<tagDRAWDESC*>& elements);
    /// The selected named symbols get the symbol size of their object type among those of `services`, in one undo
    /// group.
    int ResetSymbolSizes(KxCoreServices& services, KxFeedback& feedback);
};
