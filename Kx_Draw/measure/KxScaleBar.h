#pragma once
// KxScaleBar: the geometry of a scale bar on a drawing sheet - a framed bar divided into equal segments of a round
// ground length (1, 5, 10, 50, 100, 500 or 1000 of metres, kilometres, feet, yards or miles), every second segment
// filled, ticks and numbers every segment where they fit, the unit behind the last number; horizontal or
// vertical. It chooses the segment value so that about six segments fill the bar, counts the segments and builds
// the elements. Plan coordinates are centimetres; sizes come in millimetres. UI thread only.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxLayer;
class KxLineType;
class KxPattern;
struct tagDRAWDESC;

class KxScaleBar
{
public:
    /// The segment items of the unit box, and the label units (string 12260).
    static constexpr int kSegmentItemCount = 7;
    static constexpr std::int64_t kSegmentValues[kSegmentItemCount] = {1, 5, 10, 50, 100, 500, 1000};
    static QStringList LabelUnits();

    struct Params
    {
        double x = 0.0; ///< insertion point (plan)
        double y = 0.0;
        double widthMm = 150.0;
        double heightMm = 3.0;
        double textMm = 3.5;
        int vertical = 0;
        /// 0 above (horizontal) or left (vertical) of the bar, 1 below or right.
        int textSide = 1;
        int labelUnit = 0;
        int segmentItem = 0;
        int transparent = 0;
        /// The scale ratio (0.001 for 1:1000).
        double scale = 0.001;
    };

    /// What the built elements look like: the frame and fills take the task's attributes in the final build;
    /// ticks keep the first layer, the information pen and line type 1.
    struct Look
    {
        KxLayer* firstLayer = nullptr;
        KxLineType* lineType1 = nullptr;
        KxPattern* solid = nullptr;
        int font = 0;
        std::uint32_t layersBackground = 0xFFFFFF;
    };

    /// Metres per unit of the label unit: kilometres 1000, feet 0.3048, yards 0.9144, miles 1609.344, else 1.
    static double UnitFactor(int labelUnit);
    /// Ground length (metres) of one segment of the item in the label unit.
    static double GroundLength(int segmentItem, int labelUnit);
    /// Bar length on the plan (cm): the width (horizontal) or the height field (vertical).
    static double BarLength(const Params& p);
    /// The automatic choice: the item whose plan length is shorter than the bar and nearest to a sixth of it (the
    /// earliest on ties); without any, the previous label unit is tried, and at the first one the item stays.
    static void ChooseUnits(Params& p);
    /// Segment length on the plan (cm) and the segment count (nearest, at least 1).
    static double SegmentLength(const Params& p);
    static std::int64_t SegmentCount(const Params& p);

    /// The elements of the bar (the caller's): frame, filled segments, ticks and texts, in that order. Empty
    /// without a scale above 0.
    static std::vector<tagDRAWDESC*> Build(const Params& p, const Look& look);

private:
    static tagDRAWDESC* Rectangle(double x1, double y1, double x2, double y2, const Look& look);
    static tagDRAWDESC* Tick(double x1, double y1, double x2, double y2, const Look& look);
    static tagDRAWDESC* Text(double x, double y, int anchor, const QString& text, const Params& p, const Look& look);
    static void LabelHorizontal(const Params& p, const Look& look, double x2, double y2,
                                std::vector<tagDRAWDESC*>& out);
    static void LabelVertical(const Params& p, const Look& look, double x2, double y2, std::vector<tagDRAWDESC*>& out);
};
