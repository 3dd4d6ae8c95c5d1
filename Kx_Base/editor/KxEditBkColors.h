#pragma once
// KxEditBkColors: the background colouring of a text buffer: its own copy of the background method chosen for
// the document (KxBkColorMethod), with the temporary stripes the user adds over columns ("colours") and lines
// ("layers") and the stripe of the current line. Without rules for the file the first temporary stripe makes an
// empty method; the method goes again when its last stripe is removed. Painting and printing read the stripes
// through Method().

#include "editor/KxBkColorMethod.h"

#include <cstdint>
#include <memory>

class KxEditBkColors
{
public:
    /// The buffer's method, or null.
    KxBkColorMethod* Method() const { return m_pMethod.get(); }
    /// Takes a copy of the rules found for the document (null: none), carrying the temporary stripes over into
    /// it; without rules the temporary stripes go with the old method.
    void Check(const KxBkColorMethod* rules);

    /// A temporary stripe over the columns first .. last.
    int AddTempColor(std::int64_t first, std::int64_t last, unsigned colour);
    /// Whether a temporary column stripe covers the 1-based column (0: any exists); 0 without a method.
    int HasTempColor(std::int64_t column) const;
    int RemoveTempColor(std::int64_t column);
    int RemoveTempColors();
    /// Removes the last column stripe when it is temporary (the stripe dialog's preview).
    int RemoveLastTempColor();

    /// The same over lines; the current-line stripe is not one of these.
    int AddTempLayer(std::int64_t first, std::int64_t last, unsigned colour);
    int HasTempLayer(std::int64_t line) const;
    int RemoveTempLayer(std::int64_t line);
    int RemoveTempLayers();
    int RemoveLastTempLayer();

    /// Moves the current-line stripe to the 0-based line, in the colour.
    void SetTempLine(std::int64_t line, unsigned colour);
    void RemoveTempLine();

    /// With take 1 hands the method over (the buffer holds none after); else adopts the given method in place of
    /// its own and returns null.
    std::unique_ptr<KxBkColorMethod> Exchange(int take, std::unique_ptr<KxBkColorMethod> method);

private:
    KxBkColorMethod& Made();
    /// Deletes the method when it holds no stripe any more; passes the result through.
    int DropIfEmpty(int result);

    std::unique_ptr<KxBkColorMethod> m_pMethod;
};
