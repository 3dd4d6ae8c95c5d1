#pragma once
// KxTextElement: the values of a text element as the text dialog edits them, the checks of its anchor and the
// record they make.
//
// A text record (type 3) holds 26 slots - insertion x, y, z, height (cm), rotation, stretch factor, slant,
// background mode, assignment-line flag, reference x, y, z, 0, background colour and the twelve cached corners -
// followed by the text. Its alignment field holds the anchor (10 x vertical + horizontal digit, or 10 for a one-line
// number aligned at its decimal point), its resource field font + 10 x decoration.

#include <QString>
#include <cstdint>

struct tagDRAWDESC;

class KxTextElement
{
public:
    /// Messages of the checks (module "DrawEdit").
    static constexpr unsigned kEmptyText = 11912;
    static constexpr unsigned kSpecialAnchor = 11908;
    static constexpr unsigned kBadAnchor = 11909;
    static QString Text(unsigned id);

    /// Background modes.
    static constexpr int kFillColour = 0;
    static constexpr int kTransparent = 1;
    static constexpr int kLayersBackground = 2;

    struct Values
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        /// Millimetres on the plan (the record holds centimetres).
        double heightMm = 2.0;
        /// Degrees relative to the plan.
        double rotation = 0.0;
        double stretch = 1.0;
        double slant = 90.0;
        int backMode = kFillColour;
        std::uint32_t backColour = 0xFFFFFF;
        int leader = 0;
        double refX = 0.0;
        double refY = 0.0;
        double refZ = 0.0;
        int anchor = 11;
        int font = 0;
        int decoration = 0;
        /// Lines separated by line ends.
        QString text;
    };

    /// 0 when the anchor may be stored for the text; kSpecialAnchor for 10 unless the text is one line with a "."
    /// before any line break; kBadAnchor for any code other than 11-13, 21-23 and 31-33.
    static unsigned CheckAnchor(int anchor, const QString& text);
    /// The checks of a commit in order: kEmptyText for no text, then the anchor's; 0 when all pass.
    static unsigned Check(const Values& values);
    /// The stretch factor kept in 0.2..5 and the slant in 60..120 degrees.
    static double ClampStretch(double stretch);
    static double ClampSlant(double slant);
    /// The lines of an editor joined with line feeds, trailing line ends removed.
    static QString TextOfLines(const QString& edited);

    /// Writes the values into the text record `e` (a new one for null); background mode 2 stores
    /// `layersBackground` as the colour, stretch and slant are clamped, the corners marked as not computed. The
    /// record, possibly moved; null when memory is short (then `e` is unchanged).
    static tagDRAWDESC* Build(tagDRAWDESC* e, const Values& values, std::uint32_t layersBackground);
    /// The values of a text record (height in millimetres, rotation as stored).
    static Values ValuesOf(const tagDRAWDESC* e);
};
