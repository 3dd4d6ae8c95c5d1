#pragma once
// KxContourLabels: height labels where an auxiliary line crosses the polylines of a drawing sheet - contour lines
// (all vertices at one height), lines partly at height 0 and 3D lines (no vertex at height 0). Each crossing
// carries the crossed line's height there and its tangent direction; contour labels are turned so that the text
// foot points downhill along the auxiliary line. Plan coordinates; directions in degrees counter-clockwise from the
// plan x axis. Elements are the sheet's (not owned) except the labels built, which are the caller's. No state; any
// thread.

#include <QString>
#include <cstdint>
#include <vector>

struct tagDRAWDESC;
struct tagPOLYVERTEX;

class KxContourLabels
{
public:
    enum Kind : int
    {
        kContour = 0,
        kPartlyZero = 1,
        k3D = 2,
    };
    enum Rotation : int
    {
        kNoRotation = 0,
        kFootDownhill = 1,
        kFootUphill = 2,
        kUpright = 3,
    };

    struct Crossing
    {
        const tagDRAWDESC* auxiliary = nullptr;
        const tagDRAWDESC* line = nullptr;
        bool checked = true;
        double x = 0.0;
        double y = 0.0;
        double height = 0.0;
        /// Along the auxiliary line.
        double station = 0.0;
        /// Of the text, turned for contour lines.
        double direction = 0.0;
        int kind = kContour;
    };

    struct Options
    {
        int contours = 1;
        int partlyZero = 0;
        int threeD = 0;
        double textMm = 3.5;
        /// -6 to 6; negative: at most that many, trailing zeros dropped.
        int decimals = 0;
        /// Depth lines: no minus sign, positive heights with "+".
        int depth = 0;
        int rotation = kFootDownhill;
        int transparent = 0;
        int font = 0;
        std::uint32_t layersBackground = 0xFFFFFF;
    };

    /// Every height within 1e-5 of the first one (its height into *height); a line all at 0 is a contour of 0.
    static bool IsContourLine(const std::vector<tagPOLYVERTEX>& vertices, double* height = nullptr);
    /// Some but not all vertices at height 0 (within 1e-5).
    static bool IsPartlyZeroLine(const std::vector<tagPOLYVERTEX>& vertices);
    /// At least two vertices, none at height 0, and some height differs from the first by more than 1e-5.
    static bool Is3DLine(const std::vector<tagPOLYVERTEX>& vertices);
    /// The height with the options' decimals and depth-line signs.
    static QString FormatHeight(double height, int decimals, int depth);
    /// The direction of the line at the station (degrees); 0 for fewer than two vertices.
    static double DirectionAt(const std::vector<tagPOLYVERTEX>& vertices, double station);

    /// Appends the crossings of the auxiliary line with the polylines of the element list from `head` (drawing
    /// order) on visible layers whose kind the options switch on, sorted along the auxiliary line, contour labels
    /// turned downhill; the number appended.
    static std::int64_t CalcCrossings(const tagDRAWDESC* auxiliary, const tagDRAWDESC* head, const Options& options,
                                      std::vector<Crossing>& crossings);
    /// The text elements of the checked crossings in order (the caller's), on the crossed line's layer; none for a
    /// text height below 0.001 mm x 0.1 or decimals outside -6 to 6.
    static std::vector<tagDRAWDESC*> CreateLabels(const std::vector<Crossing>& crossings, const Options& options);
    /// The label's rotation for the crossing's direction (degrees, 0 to 360).
    static double LabelRotation(double direction, int rotation);
};
