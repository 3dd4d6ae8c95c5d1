// KxLayer: the kinds of layers, the layer-name rule, the LAYER.DAT record, comparing, and the pen word with
// its old pen numbers and the line-weight labels. Expected values are worked out by hand from the pen-word
// layout (bits 0-23 RGB, 24-27 weight, 28 weight given, 29 information, 30 colour given).

#include "objects/KxLayer.h"

#include "KxRecordingApp.h"

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <string_view>

// Checks KxLayer on its own, without a layer table or dialog: tables of inputs are run through
// constructors, setters and static helpers and compared with fixed results. Records go in through
// SetDefinition and come back through GetDefinition, which shows how a missing or odd field was
// stored. Pen words made by ComposeWeightColor are handed on to ExtractWeightInfo, so both must
// agree on the bit layout. Each test builds its own layers, and just the test of out-of-range
// fields needs an application object, to catch the message.
TEST(KxLayer, KindsGiveTheStandardLayers)
{
    const struct
    {
        unsigned kind;
        const char* given;
        const char* name;
        std::uint32_t color;
        int visible;
        int locked;
    } cases[] = {
        {KxLayer::kPlain, "  Grenzen ", "Grenzen", 0x000000, 1, 0},
        {KxLayer::kPlain, "", "LAYER0", 0x000000, 1, 0},
        {KxLayer::kInvisible, "egal", "UNSICHTBAR", 0x00FF00, 0, 0},
        {KxLayer::kBackground, "egal", "HINTERGRUND", 0xC0C0C0, 1, 1},
    };
    for (const auto& c : cases) {
        const KxLayer layer(QString::fromUtf8(c.given), c.kind);
        EXPECT_EQ(layer.GetName(), QString::fromUtf8(c.name)) << c.kind;
        EXPECT_EQ(layer.GetColor(), c.color) << c.kind;
        EXPECT_EQ(layer.GetVisible(), c.visible) << c.kind;
        EXPECT_EQ(layer.IsLocked(), c.locked) << c.kind;
        EXPECT_EQ(layer.GetFlags(), c.kind);
        EXPECT_EQ(layer.GetWeight(), 2);
        EXPECT_EQ(layer.GetPriority(), 1);
        // The print flag is 1 for the invisible layer as well: the layer itself does not tie
        // printing to visibility.
        EXPECT_EQ(layer.IsForPrint(), 1);
        EXPECT_EQ(layer.GetDrawIndex(), -1);
        EXPECT_EQ(layer.GetStyleName(), QStringLiteral("1"));
    }
    EXPECT_EQ(KxLayer::GetDefaultName(0), QStringLiteral("LAYER0"));
    EXPECT_EQ(KxLayer::GetDefaultName(2), QStringLiteral("UNSICHTBAR"));
    EXPECT_EQ(KxLayer::GetDefaultName(4), QStringLiteral("HINTERGRUND"));
    // 1 is not the number of a standard layer, so the name is empty instead of falling back to
    // LAYER0.
    EXPECT_TRUE(KxLayer::GetDefaultName(1).isEmpty());
}

TEST(KxLayer, SetFlagsHidesAndLocks)
{
    KxLayer layer(QStringLiteral("A"), 0);
    // The flags are bits that combine, 2 | 4 = 6, and each brings its own effect: one hides the
    // layer, the other locks it.
    layer.SetFlags(KxLayer::kInvisible | KxLayer::kBackground);
    EXPECT_EQ(layer.GetVisible(), 0);
    EXPECT_EQ(layer.IsLocked(), 1);
    EXPECT_EQ(layer.GetFlags(), 6u);
}

// The default name replaces only an input that is empty from the start; "**" becomes empty by
// dropping and stays empty, so a caller has to expect an empty result. The cut to 255 comes before
// the trim: 3 blanks and 255 letters are cut to 3 blanks and 252 letters, and the trim leaves 252.
// A tab inside a name stays, while one at the edge is trimmed.
TEST(KxLayer, NameRuleDropsCutsAndTrims)
{
    const struct
    {
        QString input;
        QString expected;
    } cases[] = {
        {QStringLiteral(" a\"*,/:;<=>?\\`|b "), QStringLiteral("ab")},
        {QStringLiteral("**"), QString()},
        {QString(), QStringLiteral("LAYER0")},
        {QString(u'x') + QChar(0) + u'y', QStringLiteral("xy")},
        {QString(300, u'n'), QString(255, u'n')},
        {QString(3, u' ') + QString(255, u'n'), QString(252, u'n')},
        // Names that need no change come back as they are, up to the longest one.
        {QStringLiteral("Rohr\t1 neu"), QStringLiteral("Rohr\t1 neu")},
        {QString(255, u'n'), QString(255, u'n')},
        {QString(256, u'n'), QString(255, u'n')},
        {QStringLiteral("\t"), QString()},
        {QStringLiteral("Rohr "), QStringLiteral("Rohr")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxLayer::MakeDxfName(c.input), c.expected) << c.input.toStdString();
}

TEST(KxLayer, NameRuleKeepsEveryOtherCharacter)
{
    // Inside a name every character stays but NUL and the thirteen listed, whatever its code's low bits; the
    // characters 64 and 256 beyond a dropped one among them.
    const std::u16string_view dropped = u"\"*,/:;<=>?\\`|";
    // The tested character stands between two letters because a blank or tab at the edge would be
    // trimmed and look dropped. The range reaches past 255 to catch a lookup by low byte: 0x12A
    // ends in 0x2A, the code of "*", yet must stay.
    for (char16_t c = 1; c < 0x300; ++c) {
        const QString name = QStringLiteral("a") + QChar(c) + QStringLiteral("b");
        const bool drops = dropped.find(c) != std::u16string_view::npos;
        EXPECT_EQ(KxLayer::MakeDxfName(name), drops ? QStringLiteral("ab") : name) << int(c);
    }
    // Look-alikes of the colon, asterisk and slash, and the highest 16-bit code, are different
    // characters from the listed ones and stay even as the whole name.
    for (const char16_t c : {u'\uFF1A', u'\uFF0A', u'\u2044', u'\uFFFF'})
        EXPECT_EQ(KxLayer::MakeDxfName(QString(QChar(c))), QString(QChar(c))) << int(c);
}

TEST(KxLayer, NameRuleMovesTheCaret)
{
    const struct
    {
        const char* input;
        int caret;
        int expected;
    } cases[] = {
        {"a*b", 2, 1},  // before "b": one character dropped before it
        {"a*b", 3, 2},  // at the end
        {"  ab", 3, 1}, // leading blanks are trimmed away
        {" *", 1, 0},
    };
    for (const auto& c : cases) {
        // MakeDxfName changes the caret in place, so it gets a copy of the constant case value.
        // For "a*b" with caret 2, the text before the caret shrinks from "a*" to "a", which gives
        // 1.
        int caret = c.caret;
        KxLayer::MakeDxfName(QString::fromUtf8(c.input), &caret);
        EXPECT_EQ(caret, c.expected) << c.input << " " << c.caret;
    }
}

// The fields are name, colour, visible, weight, print, line type, priority and locked. Here the
// name and line type are empty and the last two are absent.
TEST(KxLayer, RecordWithoutNameAndLaterFieldsIsTheDefaultLayer)
{
    KxLayer layer(QString(), 0);
    EXPECT_EQ(layer.SetDefinition(QStringLiteral("|255|1|3|1|")), 1);
    EXPECT_EQ(layer.GetName(), QStringLiteral("LAYER0"));
    EXPECT_EQ(layer.GetColor(), 255u);
    EXPECT_EQ(layer.GetVisible(), 1);
    EXPECT_EQ(layer.GetWeight(), 3);
    EXPECT_EQ(layer.IsForPrint(), 1);
    EXPECT_EQ(layer.GetStyleName(), QStringLiteral("1"));
    // A priority absent from the record reads as 0, not as the 1 that a newly constructed layer
    // has.
    EXPECT_EQ(layer.GetPriority(), 0);
    EXPECT_EQ(layer.IsLocked(), 0);
    // Writing fills in all eight fields, so a short record comes back longer than it was read.
    EXPECT_EQ(layer.GetDefinition(), QStringLiteral("LAYER0|255|1|3|1|1|0|0"));
}

TEST(KxLayer, RecordFieldsOutOfRange)
{
    // The application object has to exist before SetDefinition runs, because the range message is
    // read from its log.
    KxRecordingApp app;
    const struct
    {
        const char* record;
        int priority;
        int locked;
        bool message;
    } cases[] = {
        {"L|0|1|2|1|1|10|0", 1, 0, true}, {"L|0|1|2|1|1|-1|0", 1, 0, true},  {"L|0|1|2|1|1|abc|1", 0, 1, false},
        {"L|0|1|2|1|1|9|2", 9, 0, false}, {"L|0|1|2|1|1|0|-1", 0, 0, false},
    };
    for (const auto& c : cases) {
        KxLayer layer(QStringLiteral("L"), 0);
        // Cleared for each case, after the layer is constructed, so that the log holds only what
        // this record caused.
        app.Log().clear();
        layer.SetDefinition(QString::fromUtf8(c.record));
        EXPECT_EQ(layer.GetPriority(), c.priority) << c.record;
        EXPECT_EQ(layer.IsLocked(), c.locked) << c.record;
        const QStringList expected =
            c.message ? QStringList{QStringLiteral("Error 2 Layer: Die Priorität des Layers L liegt ausserhalb des "
                                                   "gültigen Bereichs von 0-9 und wurde auf die Priorität 1 gesetzt.")}
                      : QStringList{};
        EXPECT_EQ(app.Log(), expected) << c.record;
    }
}

TEST(KxLayer, ColourMinusOneRoundTrips)
{
    KxLayer layer(QStringLiteral("W"), 0);
    layer.SetDefinition(QStringLiteral("W|-1|0|1|0|Strich|4|1"));
    EXPECT_EQ(layer.GetColor(), 0xFFFFFFFFu);
    // The colour is held unsigned but written signed; written unsigned it would be 4294967295 and
    // the record would change on a round trip.
    EXPECT_EQ(layer.GetDefinition(), QStringLiteral("W|-1|0|1|0|Strich|4|1"));
}

TEST(KxLayer, CompareToIgnoresCaseFlagsAndDrawIndex)
{
    KxLayer a(QStringLiteral("Gelaende"), 0);
    KxLayer b(QStringLiteral("GELAENDE"), 0);
    b.SetFlags(8);
    b.SetDrawIndex(3);
    EXPECT_EQ(a.CompareTo(b), 0);
    b.SetStyleName(QStringLiteral("STRICH"));
    a.SetStyleName(QStringLiteral("strich"));
    EXPECT_EQ(a.CompareTo(b), 0);
    // The other layer still has the priority 1 of a new layer, so 1 against 5 is now the only
    // difference that counts.
    b.SetPriority(5);
    EXPECT_EQ(a.CompareTo(b), -1);
    const KxLayer c(QStringLiteral("Zaun"), 0);
    EXPECT_LT(a.CompareTo(c), 0);
    EXPECT_GT(c.CompareTo(a), 0);
}

TEST(KxLayer, CopyLayerAndSetPropertiesKeepTheNameAndDrawIndex)
{
    KxLayer source(QStringLiteral("Quelle"), KxLayer::kBackground);
    source.SetWeight(7);
    source.SetPriority(4);
    source.SetForPrint(0);
    source.SetStyleName(QStringLiteral("Punkt"));
    source.SetDrawIndex(5);
    const auto copy = KxLayer::CopyLayer(source);
    // The background kind brings its own name, so "Quelle" was already replaced in the source.
    EXPECT_EQ(copy->GetName(), QStringLiteral("HINTERGRUND"));
    EXPECT_EQ(copy->GetColor(), 0xC0C0C0u);
    EXPECT_EQ(copy->IsLocked(), 1);
    EXPECT_EQ(copy->GetFlags(), 4u);
    // A copy does not take over the source's draw index 5 but starts at -1, and still compares
    // equal because the index is not compared.
    EXPECT_EQ(copy->GetDrawIndex(), -1);
    EXPECT_EQ(copy->CompareTo(source), 0);

    KxLayer target(QStringLiteral("Ziel"), 0);
    target.SetDrawIndex(2);
    target.SetProperties(source);
    EXPECT_EQ(target.GetName(), QStringLiteral("Ziel"));
    EXPECT_EQ(target.GetDrawIndex(), 2);
    // Everything but the name comes from the source; 12632256 is 0xC0C0C0 in decimal.
    EXPECT_EQ(target.GetDefinition(), QStringLiteral("Ziel|12632256|1|7|0|Punkt|4|1"));
}

TEST(KxLayer, HashIsTimes131PlusCodeUnit)
{
    EXPECT_EQ(KxLayer::GetHashValue(QString()), 0u);
    EXPECT_EQ(KxLayer::GetHashValue(QStringLiteral("AB")), 65u * 131u + 66u);
    // Wraps in 32 bits: 131^5 exceeds 2^32.
    std::uint32_t expected = 0;
    // Recomputes the hash in unsigned 32-bit arithmetic, where overflow is defined to wrap; a
    // wider type would give another value for eight letters.
    for (char c : std::string("ABCDEFGH"))
        expected = expected * 131u + static_cast<unsigned char>(c);
    EXPECT_EQ(KxLayer::GetHashValue(QStringLiteral("ABCDEFGH")), expected);
    EXPECT_EQ(KxLayer(QStringLiteral("AB"), 0).GetHashValue(), 65u * 131u + 66u);
}

// In 0x75123456 the 7 sets bits 28, 29 and 30, the 5 is the weight and the rest is the colour.
// ExtractWeightInfo returns -2 without the information bit, -1 when the weight comes from the
// layer, and otherwise the weight. The information bit decides first: 0x500000FF has the
// weight-given bit set and still yields -2.
TEST(KxLayer, PenWordComposeAndDecode)
{
    const struct
    {
        std::uint32_t rgb;
        int colorByLayer, weight, weightByLayer, withInfo;
        std::uint32_t pen;
        int weightInfo;
    } cases[] = {
        {0x123456, 0, 5, 0, 1, 0x75123456, 5}, // all given
        {0, 1, 3, 1, 1, 0x20000000, -1},       // colour and weight from the layer
        {0, 1, 12, 0, 1, 0x31000000, 1},       // weight outside 0-9 becomes 1
        {0, 1, -1, 0, 1, 0x31000000, 1},       {0x0000FF, 0, 4, 0, 0, 0x500000FF, -2}, // no information: no weight bits
        {0, 1, 9, 0, 1, 0x39000000, 9},
    };
    for (const auto& c : cases) {
        const std::uint32_t pen =
            KxLayer::ComposeWeightColor(c.rgb, c.colorByLayer, c.weight, c.weightByLayer, c.withInfo);
        EXPECT_EQ(pen, c.pen) << std::hex << c.pen;
        EXPECT_EQ(KxLayer::ExtractWeightInfo(pen), c.weightInfo) << std::hex << c.pen;
    }
    EXPECT_EQ(KxLayer::ExtractWeightInfo(0), -2);
    EXPECT_EQ(KxLayer::ExtractWeightInfo(0x20000000), -1);
    EXPECT_EQ(KxLayer::ExtractWeightInfo(0x33000000), 3);

    const std::uint32_t pen = 0xF5123456;
    EXPECT_EQ(KxLayer::GetPenOfLayer(), 0x20000000u);
    // The colour and its bit 30 are cleared, which turns F into B; the weight and bit 31 stay.
    EXPECT_EQ(KxLayer::GetPenOfLayer(pen), 0xB5000000u);
    EXPECT_EQ(KxLayer::HasRgbColor(pen), 1);
    EXPECT_EQ(KxLayer::HasRgbColor(0x35123456), 0);
    EXPECT_EQ(KxLayer::GetRgbColor(pen, 0xABCDEF), 0x123456u);
    // Without bit 30 the colour bits 0x123456 are ignored and the caller's fallback is returned.
    EXPECT_EQ(KxLayer::GetRgbColor(0x35123456, 0xABCDEF), 0xABCDEFu);
    EXPECT_EQ(KxLayer::ExtractColorInfo(pen), 0x40123456u);
    // The top byte 0xF5 loses its two highest bits: 0xF5 & 0x3F = 0x35.
    EXPECT_EQ(KxLayer::ExtractWeightByte(pen), 0x35u);
}

// The tens give the weight and the last digit the colour: 33 is weight 3 with colour 0x0080FF.
// Last digits 0 and 8 leave the colour to the layer, so bit 30 stays clear, as in 0x31000000 for
// 18. Numbers below 10 give 0, and 100 comes out with weight 1.
TEST(KxLayer, OldPenNumbers)
{
    const struct
    {
        int old;
        std::uint32_t pen;
    } cases[] = {
        {9, 0},
        {-5, 0},
        {10, 0x31000000},
        {33, 0x73000000 | 0x0080FF},
        {37, 0x73000000 | 0x000080},
        {18, 0x31000000},
        {100, 0x31000000},
        {41, 0x74000000 | 0x00FFFF},
        {92, 0x79000000 | 0x0000FF},
        {54, 0x75000000 | 0xFF0000},
        {65, 0x76000000 | 0x008000},
        {76, 0x77000000 | 0xFF00FF},
        {20, 0x32000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxLayer::ConvertOldPen(c.old), c.pen) << c.old;
}

TEST(KxLayer, WeightLabels)
{
    QString labels;
    EXPECT_EQ(KxLayer::GetWeights(labels, false, false), 10);
    EXPECT_EQ(labels,
              QStringLiteral("1 Pixel|0.13 mm|0.18 mm|0.25 mm|0.35 mm|0.50 mm|0.70 mm|1.00 mm|1.40 mm|2.00 mm"));
    // The same string is passed again: the call must replace its content, not append. The two
    // extra entries stand at the ends, so the leading one shifts every weight's index by one.
    EXPECT_EQ(KxLayer::GetWeights(labels, true, true), 12);
    EXPECT_TRUE(labels.startsWith(QStringLiteral("Von Layer|1 Pixel|")));
    EXPECT_TRUE(labels.endsWith(QStringLiteral("|2.00 mm|Von Original")));
}

// The nearest width wins, with "1 Pixel" counting as 0: 0.06 is nearer to 0, 0.07 nearer to 0.13.
// Widths beyond the range take the last entry. With byLayer the index counts the leading "Von
// Layer", so 0.2 gives 3 instead of 2.
TEST(KxLayer, BestWeightByLabelOrWidth)
{
    const struct
    {
        const char* text;
        bool byLayer;
        int index;
        const char* label;
    } cases[] = {
        {"0.2", false, 2, "0.18 mm"},        {"3", false, 9, "2.00 mm"},    {"1 Pixel", false, 0, "1 Pixel"},
        {"Von Layer", true, 0, "Von Layer"}, {"0.2", true, 3, "0.18 mm"},   {"0.35 mm", false, 4, "0.35 mm"},
        {"0", false, 0, "1 Pixel"},          {"0.06", false, 0, "1 Pixel"}, {"0.07", false, 1, "0.13 mm"},
    };
    for (const auto& c : cases) {
        QString label;
        EXPECT_EQ(KxLayer::GetBestWeight(QString::fromUtf8(c.text), label, c.byLayer), c.index) << c.text;
        EXPECT_EQ(label, QString::fromUtf8(c.label)) << c.text;
    }
}

// Both "*" and "<N>" stand for the name. An empty mask gives the trimmed name, and a mask without
// a placeholder is the result itself, whatever the name.
TEST(KxLayer, NameFromMask)
{
    const struct
    {
        const char* mask;
        const char* name;
        const char* expected;
    } cases[] = {
        {"", " Punkte ", "Punkte"},
        {" *_alt ", "Punkte", "Punkte_alt"},
        {"X_<N>", "Punkte", "X_Punkte"},
        {"fest", "Punkte", "fest"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxLayer::GetNameFromMask(QString::fromUtf8(c.mask), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.expected))
            << c.mask;
}
