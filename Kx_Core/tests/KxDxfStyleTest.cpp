// KxDxfStyle: the colour-index table (entries as the table gives them, as 0x00BBGGRR), the line styles of
// line-type names, the weight classes of line weights and the style of an entity from its attribute set
// (true colours, by layer, by block, numbered line types and the line-type scale).

#include "dxf/KxDxfStyle.h"

#include "objects/KxLayer.h"

#include <gtest/gtest.h>

#include <dxflib/dl_attributes.h>

namespace kxdxfstyletest
{
TEST(KxDxfStyleTest, ColourIndexesLineStylesAndWeightClasses)
{
    // In 0x00BBGGRR red is the low byte: index 1 (red) is 0x0000FF and index 5 (blue) is 0xFF0000.
    // The indexes 0, 256 and -1 lie outside 1 to 255 and give 0, the same value as index 7, so a
    // caller cannot tell them from black by the result.
    const std::pair<int, std::uint32_t> colours[] = {
        {1, 0x0000FF}, {2, 0x00FFFF}, {5, 0xFF0000}, {7, 0x000000}, {8, 0x464646}, {20, 0x0067FF},
        {100, 0x67FF00}, {171, 0xFFA3A3}, {250, 0x7C7C7C}, {255, 0xFAFAFA}, {0, 0}, {256, 0}, {-1, 0},
    };
    for (const auto& [index, colour] : colours)
        EXPECT_EQ(KxDxfStyle::ColorOfIndex(index), colour) << index;

    // German and English names give the same classes, in upper or lower case, and many accept the
    // endings 2 and X2. CONTINUOUS2 is not among them and gives 0, like an unknown or empty name.
    const std::pair<const char*, int> names[] = {
        {"CONTINUOUS", 1}, {"ausgezogen", 1}, {"dot2", 2}, {"PUNKTX2", 2}, {"Hidden", 3}, {"STRICHLINIE2", 4},
        {"DASHDOTX2", 5}, {"MITTE", 6}, {"CENTER2", 6}, {"CONTINUOUS2", 0}, {"ZICKZACK", 0}, {"", 0},
    };
    for (const auto& [name, style] : names)
        EXPECT_EQ(KxDxfStyle::LineStyleOfName(QString::fromLatin1(name), false), style) << name;
    // With the flag set, Continuous keeps its style 1 while DOT falls to 0, though the dotted
    // names above give 2 without the flag.
    EXPECT_EQ(KxDxfStyle::LineStyleOfName(QStringLiteral("Continuous"), true), 1);
    EXPECT_EQ(KxDxfStyle::LineStyleOfName(QStringLiteral("DOT"), true), 0);

    // The pairs sit on both sides of class limits: 5 is still class 0 and 6 is class 1, 15 and 16
    // part classes 1 and 2, 169 and 170 part 8 and 9. Class 9 is open upwards as far as 211.
    const std::pair<int, int> weights[] = {{0, 0},  {5, 0},   {6, 1},   {15, 1},  {16, 2},  {29, 3},  {42, 4},
                                           {59, 5}, {84, 6},  {85, 7},  {119, 7}, {120, 8}, {169, 8}, {170, 9},
                                           {211, 9}};
    for (const auto& [weight, weightClass] : weights)
        EXPECT_EQ(KxDxfStyle::WeightClassOfLineWeight(weight), weightClass) << weight;
}

TEST(KxDxfStyleTest, TheStyleOfAnEntity)
{
    // The fields up to drawingScale are the input of TakeEntityStyle; those from colour on are the
    // expected style.
    struct Case
    {
        const char* what;
        DL_Attributes attributes;
        const char* section;
        double ltScale;
        double drawingScale;
        std::uint32_t colour;
        bool colourByLayer;
        bool byBlock;
        int weightClass;
        int lineStyle;
        double lineStyleScale;
    };
    // The constructor used here takes no line-type scale, so it is set afterwards.
    const auto set = [](const char* layer, int colour, int trueColour, int width, const char* lineType,
                        double lineTypeScale) {
        DL_Attributes a(layer, colour, trueColour, width, lineType);
        a.setLinetypeScale(lineTypeScale);
        return a;
    };
    // A true colour 0xRRGGBB has its red and blue swapped: 0x123456 becomes 0x563412. Index 256
    // stays by layer even with a true colour present, and -5 takes the colour of index 5. Index 0
    // is by block inside BLOCKS and by layer in ENTITIES. For the numbered line type 7, scale 2
    // without a drawing scale gives 20, and scale 1 with drawing scale 0.5 gives 500; for a named
    // one, 0.001 is raised to 0.01.
    const Case cases[] = {
        {"true colour", set("A", 1, 0x123456, -1, "BYLAYER", 1), "ENTITIES", 1, 0, 0x563412, false, false, 0, 0, 1},
        {"index", set("A", 3, -1, 50, "DOT2", 1), "ENTITIES", 1, 0, 0x00FF00, false, false, 5, 2, 1},
        {"by layer", set("A", 256, 0x123456, -2, "", 1), "ENTITIES", 1, 0, 0, true, false, 0, 0, 1},
        {"layer off", set("A", -5, -1, -1, "BYLAYER", 1), "ENTITIES", 1, 0, 0xFF0000, false, false, 0, 0, 1},
        {"above 256", set("A", 300, -1, -1, "BYLAYER", 1), "ENTITIES", 1, 0, 0, true, false, 0, 0, 1},
        {"by block", set("A", 0, -1, -3, "BYLAYER", 1), "BLOCKS", 1, 0, 0, false, true, 3, 0, 1},
        {"by block outside", set("A", 0, -1, 7, "BYLAYER", 1), "ENTITIES", 1, 0, 0, true, false, 1, 0, 1},
        {"numbered", set("A", 256, -1, -1, "7", 2), "ENTITIES", 1, 0, 0, true, false, 0, 7, 20},
        {"numbered drawing", set("A", 256, -1, -1, "7", 1), "ENTITIES", 1, 0.5, 0, true, false, 0, 7, 500},
        {"19 by name", set("A", 256, -1, -1, "19", 1), "ENTITIES", 1, 0, 0, true, false, 0, 0, 1},
        {"small scale", set("A", 256, -1, -1, "DASHED", 1), "ENTITIES", 0.001, 0, 0, true, false, 0, 4, 0.01},
    };
    for (const Case& c : cases) {
        const KxDxfEntityStyle style = KxDxfStyle::TakeEntityStyle(c.attributes, c.section, c.ltScale,
                                                                   c.drawingScale, 1);
        EXPECT_EQ(style.colour, c.colour) << c.what;
        // A pen without an RGB colour takes its colour from the layer. The by-block case has
        // colour 0 too, but there the pen must count as having one.
        EXPECT_EQ(KxLayer::HasRgbColor(style.pen) == 0, c.colourByLayer) << c.what;
        // The top bit of the pen marks by block, apart from the colour and weight below it.
        EXPECT_EQ((style.pen & 0x80000000u) != 0, c.byBlock) << c.what;
        EXPECT_EQ(style.weightClass, c.weightClass) << c.what;
        EXPECT_EQ(style.lineStyle, c.lineStyle) << c.what;
        EXPECT_DOUBLE_EQ(style.lineStyleScale, c.lineStyleScale) << c.what;
        // The weight by layer exactly for the negative weights other than -3 (DEFAULT).
        const bool weightByLayer = c.attributes.getWidth() < 0 && c.attributes.getWidth() != -3;
        // The whole pen is composed again from the expected values, so a stray bit that the single
        // checks above do not look at fails here.
        EXPECT_EQ(style.pen, KxLayer::ComposeWeightColor(c.colour, c.colourByLayer, c.weightClass, weightByLayer, 1) |
                                 (c.byBlock ? 0x80000000u : 0u))
            << c.what;
    }
    // An empty layer name is "LAYER0"; names are trimmed.
    EXPECT_EQ(KxDxfStyle::TakeEntityStyle(DL_Attributes(" ", 256, -1, -1, ""), "ENTITIES", 1, 0, 1).layerName,
              QStringLiteral("LAYER0"));
    // The value compared is the line type: an empty one reads as BYLAYER.
    EXPECT_EQ(KxDxfStyle::TakeEntityStyle(DL_Attributes(" Bach ", 256, -1, -1, ""), "ENTITIES", 1, 0, 1).lineTypeName,
              QStringLiteral("BYLAYER"));
}
} // namespace kxdxfstyletest
