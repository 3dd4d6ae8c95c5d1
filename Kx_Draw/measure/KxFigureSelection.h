#pragma once
// KxFigureSelection: the figures a dimensioning task over several plans works on - the selected polylines with
// enough vertices and the selected areas of a sheet - with the count text the task shows ("%Id Polylinien, %Id
// Flächen", strings 12230 and 12231) and the vertices it measures them by.

#include <QString>
#include <cstdint>
#include <vector>

class KxDrawSheet;
struct tagDRAWDESC;
struct tagPOLYVERTEX;

class KxFigureSelection
{
public:
    /// Strings "%Id Polylinien" and "%Id Flächen".
    static constexpr unsigned kLinesText = 12230;
    static constexpr unsigned kAreasText = 12231;

    /// A polyline counts with at least `leastVertices` vertices.
    explicit KxFigureSelection(std::int64_t leastVertices) : m_nLeastVertices(leastVertices) {}

    /// Lists the sheet's selected figures (none for a null sheet); returns the first selected element of any kind,
    /// whose attributes a task may take over, or null.
    tagDRAWDESC* List(KxDrawSheet* sheet);
    /// 1 when the sheet holds a selected polyline of at least `leastVertices` vertices or a selected area; `*mark`
    /// then tells whether the sheet can correct (CanReduce 2).
    static int CanProcess(KxDrawSheet* sheet, std::int64_t leastVertices, int* mark);

    const std::vector<tagDRAWDESC*>& Lines() const { return m_lines; }
    const std::vector<tagDRAWDESC*>& Areas() const { return m_areas; }
    /// The lines, then the areas.
    std::vector<tagDRAWDESC*> Figures() const;
    /// "2 Polylinien, 1 Flächen"; the part of an empty list is left out.
    QString Text() const;

    /// The figure's vertices, with `reverse` in the opposite direction; false when it cannot be reversed.
    static bool VerticesOf(const tagDRAWDESC* figure, bool reverse, std::vector<tagPOLYVERTEX>& vertices);

private:
    bool Counts(const tagDRAWDESC* e) const;

    std::int64_t m_nLeastVertices;
    std::vector<tagDRAWDESC*> m_lines;
    std::vector<tagDRAWDESC*> m_areas;
};
