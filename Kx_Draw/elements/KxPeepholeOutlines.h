#pragma once
// KxPeepholeOutlines: the outlines of the viewports of other sheets that show a sheet, drawn on that sheet - for
// each viewport its border carried from the frame into the sheet's plan coordinates (arcs kept) as a polyline and,
// with labels, a text "<frame sheet> - Durchblick <number>" at the viewport's centre, middle-centred, of the label
// height in millimetres (a tenth of it in plan units); and their insertion as one undo step.
//
// Plain computation, no window.

#include <QString>
#include <cstdint>
#include <vector>

class KxDrawBase;
class KxDrawSheet;
class KxLayer;
class KxPeephole;
struct tagDRAWDESC;

class KxPeepholeOutlines
{
public:
    struct Row
    {
        QString frame;
        int number = 0; ///< 1-based, in the frame's viewport order
        KxPeephole* peephole = nullptr;
    };

    struct Style
    {
        KxLayer* layer = nullptr;
        std::uint32_t pen = 0;
        void* lineType = nullptr;
        double lineFactor = 1.0;
        bool labels = true;
        double textHeightMm = 10.0;
        unsigned font = 0;
        double widthFactor = 1.0;
        double slant = 90.0;
    };

    /// The viewports of the frame sheets (name and sheet, in document order) that show `sheet`; the sheet itself is
    /// skipped.
    static std::vector<Row> Rows(const std::vector<std::pair<QString, KxDrawBase*>>& frames, const KxDrawBase* sheet);
    /// "<frame> - Durchblick <number>".
    static QString LabelText(const Row& row);
    /// Per row its outline, then (with labels) its label; the caller owns them. A viewport without border gives
    /// nothing.
    static std::vector<tagDRAWDESC*> Build(const std::vector<Row>& rows, const Style& style);
    /// Appends copies of the elements behind the sheet's last element as one undo step; the number appended, -1 when
    /// no undo group could be opened (nothing appended).
    static std::int64_t Insert(KxDrawSheet& sheet, const std::vector<tagDRAWDESC*>& elements);
};
