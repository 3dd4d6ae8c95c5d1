#pragma once
// KxDtmLineDrawing: the model lines of a terrain model drawn into a view by their kind (outer border, holes,
// breaklines, other lines, hidden lines) with the triangle numbers, the fast drawing of large bordered models, and
// the model lines taken as chains of point numbers or counted by kind. UI thread only.

#include <cstdint>
#include <vector>

class KxDtmBase;
class KxDtmDrawArea;
class KxDtmViewSettings;

/// What one drawing of the model lines asks for.
struct KxDtmLineRequest
{
    /// -1 all lines; else the 0-based row of the one line drawn highlighted.
    std::int64_t line = -1;
    /// With one line: drawn in the preview colour with a dotted pen instead of the active colour.
    int marked = 0;
    /// The colours of the one line (0x00BBGGRR): the layers' active and preview colour.
    std::uint32_t activeColor = 0x0000FF;
    std::uint32_t previewColor = 0x808080;
    /// The size factor of the triangle numbers (drawn above 1e-6 when shown).
    double numberFactor = 0.0;
    /// The screen resolution (dots per inch) for the number font; the background colour behind the numbers.
    int screenResolution = 96;
    std::uint32_t backgroundColor = 0xFFFFFF;
};

class KxDtmLineDrawing
{
public:
    /// The models from this many points on with an outer border are drawn fast.
    static constexpr std::int64_t kFastDrawPoints = 50000;

    /// Draws the model lines of the settings' shown kinds (the default line view loaded first when none is): in
    /// fast drawing the outer border always and the holes and breaklines when shown, nothing else. Pens of width 1
    /// in the kinds' colours, the hidden-line pen dotted; hidden is tested before border, hole and breakline. 1 when
    /// drawn (also when nothing is to draw), 0 when stopped.
    static int Draw(KxDtmBase& model, KxDtmDrawArea& area, KxDtmViewSettings& settings,
                    const KxDtmLineRequest& request);
    /// Switches fast drawing on for a model of kFastDrawPoints points or more with an outer border.
    static void CheckFastDraw(KxDtmBase& model, KxDtmViewSettings& settings);
    /// Counts the lines that are not hidden by kind: each under the first enabled kind of border, hole, breakline
    /// it has, else under other lines when enabled (enable[k] > 0). counts (may be null) receives the four
    /// counts; the result is their sum.
    static std::int64_t CountLines(KxDtmBase& model, const int enable[4], std::int64_t counts[4]);
    /// The next chain of model lines of the kind (1 outer border, 2 holes, 3 breaklines, 4 any line) as 0-based
    /// model point numbers; taken lines are marked (callers clear the marks before the first and after the last
    /// call); hidden and marked lines are never taken. A closed ring repeats its first point at the end. 1, also
    /// for an empty chain.
    static int GetDtmLines(KxDtmBase& model, int kind, std::vector<std::int64_t>& points);
};
