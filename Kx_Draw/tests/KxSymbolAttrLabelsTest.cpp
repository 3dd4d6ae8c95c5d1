// Attribute labels of point symbols: the default rows give name, height and code 1.8 mm high, stacked by 1.6 text
// heights right of the symbol, on layers made once as copies of the symbol's layer; row texts read and written with
// their limits; prefixes of the items and of attributes with and without a name; heights not zero with close gaps;
// multi-line texts; an unknown code that adds no object type; labels in drawing order whatever the selection order;
// one undo group per plan under one id, and a plan that refuses its group leaves every plan unwritten.
//
// Hand calculations: the sheets are 1 : 500 (0.2 plan cm per metre), so plan (10.2, 20.4) is east 51 m, north 102 m.
// A symbol of size 1 cm with a first row of 1.8 mm starts its labels at x = 10.2 + (1.0 + 0.18) / 2 = 10.79; each
// further label stands 1.8 mm x 1.6 = 0.288 cm lower.

#include "selection/KxSymbolAttrLabels.h"

#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "selection/KxMultiPlanUndo.h"
#include "sheet/KxDrawUndo.h"
#include "testsupport/KxRecordingFeedback.h"

#include <cstring>

namespace kxsymbolattrlabelstest
{
using L = KxSymbolAttrLabels;
// Item numbers 0 to 6 are the fixed items and 7 upwards the attributes, so three attributes make 9
// the highest item a row may name and give kAttributes + 7 = 10 default rows. A row text with item
// 10 falls outside this limit.
constexpr int kAttributes = 3;
constexpr double kTolerance = 1e-9;

// Holds copies of an element's values, so a label can still be compared after its drawing element
// has been freed.
struct Label
{
    QString text;
    double x;
    double y;
    // In plan centimetres like x and y, while the row texts give millimetres: a row size of 1.8
    // arrives here as 0.18.
    double heightCm;
    QString layer;
};

// Both sheets share one layer list and one set of object types, so a layer made while labelling
// one sheet is found again from the other. Tests start with the default rows and change single
// rows or options from there.
class KxSymbolAttrLabelsTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        a = AddSheet(QStringLiteral("A"));
        b = AddSheet(QStringLiteral("B"));
        for (KxDrawSheet* sheet : {a, b})
            sheet->SetLayers(&layers);
        // The name matters: a row's layer pattern such as P_* takes the symbol's layer name for
        // the star, which gives P_VERM. The colour lets a test see that the new layer is a copy.
        auto survey = std::make_unique<KxLayer>(QStringLiteral("VERM"), 0);
        survey->SetColor(0x0000FFu);
        // The list takes over the layer, and surveyLayer only borrows it, looked up by the index
        // that AddLayer returned.
        surveyLayer = layers.GetLayer(layers.AddLayer(std::move(survey), -1), 0);
        std::unique_ptr<KxObjectType> tree = types.CreateNewObjectType(QStringLiteral("123"));
        tree->SetDescriptions(QStringLiteral("Laubbaum"), QStringLiteral("Baum"));
        // Only the first attribute gets a name. Item 7 can therefore be written as "Art = ...",
        // while items 8 and 9 have to do without a name from the type.
        tree->AddAttribute(QStringLiteral("Art"), 0);
        ASSERT_TRUE(types.AddObjectType(std::move(tree), KxObjectTypes::kTemporary));
        labels.SetParams(Rows(L::DefaultRows(kAttributes)));
    }
    // The order counts. The selection goes before the elements it refers to, and the elements go
    // before the sheet loses the layer list, since each symbol points at a layer in it. The base
    // class ends its part last.
    void TearDown() override
    {
        for (KxDrawSheet* sheet : {a, b}) {
            sheet->ClearSelection();
            sheet->DeleteContents(1);
            sheet->SetLayers(nullptr);
        }
        KxPlanViewTest::TearDown();
    }

    // The position of a text becomes the row's position, and with it the place in the label stack.
    // The item shown comes from the first field of the text, so the two need not agree.
    static std::vector<tagATTRPARAM> Rows(const QStringList& texts)
    {
        std::vector<tagATTRPARAM> rows;
        for (const QString& text : texts)
            rows.push_back(L::ParseParam(text, kAttributes));
        return rows;
    }
    /// A symbol of size 1 cm on the survey layer, appended without undo.
    tagDRAWDESC* AddSymbol(KxDrawSheet* sheet, double x, double y, double z, const QString& text)
    {
        // One character more than the text, for the closing zero that the copy below takes along
        // and that LabelOf relies on when it reads a text back.
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, text.size() + 1);
        double* d = KxDrawDesc::Slots(e);
        // The first slots are x, y, height and size. The first two and the size are in plan
        // centimetres, the height in metres. The text, as name|code|attributes, follows after the
        // symbol's slots.
        d[0] = x;
        d[1] = y;
        d[2] = z;
        d[3] = 1.0;
        std::memcpy(KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots), text.utf16(),
                    sizeof(char16_t) * std::size_t(text.size() + 1));
        // Set before the element enters the sheet. The labels derive their own layer from this
        // one, or stay on it when no styles are asked for.
        e->pLayer = surveyLayer;
        sheet->AddElement(e, 0);
        return e;
    }
    // Valid for text elements only: it reads the text behind kTextSlots and the height from
    // kTextHeight, and a symbol keeps its text at another offset. An element without a layer gives
    // an empty layer name.
    static Label LabelOf(const tagDRAWDESC* e)
    {
        const double* d = KxDrawDesc::Slots(e);
        return Label{QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots)), d[0], d[1],
                     d[KxDrawDesc::kTextHeight], e->pLayer ? e->pLayer->GetName() : QString()};
    }
    /// The labels of the symbol with styles (the elements freed).
    std::vector<Label> Build(KxDrawSheet* sheet, const tagDRAWDESC* symbol, bool styles = true)
    {
        // BuildLabels fills this list without adding anything to the sheet, so the elements belong
        // to the caller and have to be freed here. Its return value must agree with the length of
        // the list.
        std::vector<tagDRAWDESC*> elements;
        const std::int64_t count = labels.BuildLabels(*sheet, symbol, elements, styles);
        EXPECT_EQ(count, std::int64_t(elements.size()));
        std::vector<Label> result;
        for (tagDRAWDESC* e : elements) {
            result.push_back(LabelOf(e));
            KxDrawBase::FreeElement(e);
        }
        return result;
    }
    // Walks the sheet's element list from the front, so the result shows drawing order. Symbols
    // are passed over, which makes an empty result mean that no label has been written.
    static QStringList Texts(KxDrawSheet* sheet)
    {
        QStringList texts;
        for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawText) texts << LabelOf(e).text;
        return texts;
    }
    void SetRow(int row, const QString& text) { SetRows({{row, text}}); }
    // Replaces rows by position and leaves the others as they are; all changes go in with one
    // SetParams. Each position must exist in the current rows, as it is used as an index
    // unchecked.
    void SetRows(std::initializer_list<std::pair<int, QString>> changes)
    {
        std::vector<tagATTRPARAM> rows = labels.GetParams();
        for (const auto& [row, text] : changes)
            rows[std::size_t(row)] = L::ParseParam(text, kAttributes);
        labels.SetParams(rows);
    }

    KxDrawSheet* a = nullptr;
    KxDrawSheet* b = nullptr;
    KxLayers layers{0};
    KxLayer* surveyLayer = nullptr;
    KxObjectTypes types{0};
    // Works on the object types through a pointer and is declared after them, so that it is
    // destroyed first.
    L labels{&types};
    KxRecordingFeedback feedback;
};

TEST_F(KxSymbolAttrLabelsTest, DefaultRowsGiveNameHeightAndCodeStackedOnLayersCopiedOnce)
{
    const tagDRAWDESC* symbol = AddSymbol(a, 10.2, 20.4, 45.678, QStringLiteral("1001|123"));
    // Taken before the first build, because that build already makes the three layers.
    const int layerCount = layers.GetLayerCount(0);
    const std::vector<Label> built = Build(a, symbol);
    ASSERT_EQ(built.size(), 3u);
    // The y values go down by one pitch of 0.288: 20.4, then 20.4 - 0.288 = 20.112, then 20.4 -
    // 0.576 = 19.824.
    const Label expected[] = {{QStringLiteral("1001"), 10.79, 20.4, 0.18, QStringLiteral("P_VERM")},
                              {QStringLiteral("45.678"), 10.79, 20.112, 0.18, QStringLiteral("H_VERM")},
                              {QStringLiteral("123"), 10.79, 19.824, 0.18, QStringLiteral("C_VERM")}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(built[i].text, expected[i].text);
        EXPECT_NEAR(built[i].x, expected[i].x, kTolerance);
        EXPECT_NEAR(built[i].y, expected[i].y, kTolerance);
        EXPECT_NEAR(built[i].heightCm, expected[i].heightCm, kTolerance);
        EXPECT_EQ(built[i].layer, expected[i].layer);
        KxLayer* made = layers.GetLayer(expected[i].layer, 1);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetColor(), 0x0000FFu);
    }
    EXPECT_EQ(layers.GetLayerCount(0), layerCount + 3);
    // A second symbol and a new labelling find the layers made.
    const tagDRAWDESC* other = AddSymbol(a, 30.0, 20.0, 1.0, QStringLiteral("1002|123"));
    EXPECT_EQ(Build(a, other).size(), 3u);
    // A fresh object has no memory of the layers made above, so it must find them by name in the
    // list. The unchanged layer count below proves that it does.
    L again(&types);
    again.SetParams(labels.GetParams());
    std::vector<tagDRAWDESC*> elements;
    EXPECT_EQ(again.BuildLabels(*a, symbol, elements, true), 3);
    for (tagDRAWDESC* e : elements)
        KxDrawBase::FreeElement(e);
    EXPECT_EQ(layers.GetLayerCount(0), layerCount + 3);
}

TEST_F(KxSymbolAttrLabelsTest, WithoutStylesAndWithCentreAndOffsetTheLabelsStayOnTheSymbolLayer)
{
    const tagDRAWDESC* symbol = AddSymbol(a, 10.2, 20.4, 45.678, QStringLiteral("1001|123"));
    L::Options options;
    // Centring drops the 0.59 cm shift to the right of the symbol, and the offsets then count from
    // its insertion point: x = 10.2 + 0.5 = 10.7, y = 20.4 - 0.2 = 20.2. The pitch between the
    // labels stays the same.
    options.centre = 1;
    options.offsetX = 0.5;
    options.offsetY = -0.2;
    labels.SetOptions(options);
    const int layerCount = layers.GetLayerCount(0);
    const std::vector<Label> built = Build(a, symbol, false);
    ASSERT_EQ(built.size(), 3u);
    EXPECT_NEAR(built[0].x, 10.7, kTolerance);
    EXPECT_NEAR(built[0].y, 20.2, kTolerance);
    EXPECT_NEAR(built[2].y, 20.2 - 2 * 0.288, kTolerance);
    for (const Label& label : built)
        EXPECT_EQ(label.layer, QStringLiteral("VERM"));
    // Without styles the layer patterns of the rows are not applied, so no P_, H_ or C_ layer may
    // appear in the list.
    EXPECT_EQ(layers.GetLayerCount(0), layerCount);
}

TEST_F(KxSymbolAttrLabelsTest, RowTextsAreReadWithTheirLimitsAndWrittenBack)
{
    // The fields of a row text are item, on, prefix, decimals, size, font, colour and layer. A
    // value beyond its limit becomes 0 and is not cut to the nearest limit: item 10 gives 0, not
    // 9, and an on flag of 2 gives 0, not 1. Decimals stay for the height (item 3) but are dropped
    // for an attribute (item 9).
    struct Case
    {
        const char16_t* row;
        int item, on, prefix, decimals;
        double size;
        int font, colour;
        const char16_t* layer;
        const char16_t* written;
    };
    // N = 3 attributes: items 0 to 9.
    const Case cases[] = {
        {u" 0|1|0|0|1.8|0|0|P_*", 0, 1, 0, 0, 1.8, 0, 0, u"P_*", u"0|1|0|0|1.80|0|0|P_*"},
        {u" 3|1|1|3|2.5|4|255|", 3, 1, 1, 3, 2.5, 4, 255, u"", u"3|1|1|3|2.50|4|255|"},
        {u" 9|1|1|2|1.8|0|0|A_*", 9, 1, 1, 0, 1.8, 0, 0, u"A_*", u"9|1|1|0|1.80|0|0|A_*"},
        {u"10|1|0|0|1.8|0|0|", 0, 1, 0, 0, 1.8, 0, 0, u"", u"0|1|0|0|1.80|0|0|"},
        {u"-1|2|5|0|1.8|10|0|", 0, 0, 0, 0, 1.8, 0, 0, u"", u"0|0|0|0|1.80|0|0|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.row).toStdString());
        const tagATTRPARAM p = L::ParseParam(QString::fromUtf16(c.row), kAttributes);
        EXPECT_EQ(p.nItem, c.item);
        EXPECT_EQ(p.bOn, c.on);
        EXPECT_EQ(p.bPrefix, c.prefix);
        EXPECT_EQ(p.nDecimals, c.decimals);
        EXPECT_NEAR(p.dSize, c.size, 1e-12);
        EXPECT_EQ(p.nFont, c.font);
        EXPECT_EQ(p.nColor, c.colour);
        EXPECT_EQ(p.strLayer, QString::fromUtf16(c.layer));
        EXPECT_EQ(L::FormatParam(p), QString::fromUtf16(c.written));
        // Writing and reading again must give an equal row, although the written form drops the
        // leading blank and always shows the size with two decimals.
        EXPECT_TRUE(L::IsSameParam(L::ParseParam(L::FormatParam(p), kAttributes), p));
    }
    tagATTRPARAM bigger = L::ParseParam(QStringLiteral("0|1|0|0|1.8|0|0|"), kAttributes);
    // Sizes are compared with a tolerance, and a difference of 0.0002 mm must already count as a
    // change.
    bigger.dSize += 2e-4;
    EXPECT_FALSE(L::IsSameParam(bigger, L::ParseParam(QStringLiteral("0|1|0|0|1.8|0|0|"), kAttributes)));

    const QStringList defaults = L::DefaultRows(kAttributes);
    // Seven fixed items and one row for each attribute. The attribute rows are off by default,
    // which is why a default build gives three labels even if the symbol has attributes.
    ASSERT_EQ(defaults.size(), kAttributes + 7);
    EXPECT_EQ(defaults[7], QStringLiteral(" 7|0|0|0|1.8|0|0|"));
    EXPECT_EQ(defaults[9], QStringLiteral(" 9|0|0|0|1.8|0|0|"));
    // Fixed items have a letter at the end of their key, attributes their number counted from 1:
    // row 7 is attribute 1 and row 9 attribute 3.
    EXPECT_EQ(L::RowKey(0), QStringLiteral("ATTPAR_N"));
    EXPECT_EQ(L::RowKey(6), QStringLiteral("ATTPAR_S"));
    EXPECT_EQ(L::RowKey(7), QStringLiteral("ATTPAR_1"));
    EXPECT_EQ(L::RowKey(9), QStringLiteral("ATTPAR_3"));
}

TEST_F(KxSymbolAttrLabelsTest, EveryItemGivesItsPrefixAndValue)
{
    const KxObjectType* tree = types.GetObjectType(QStringLiteral("123"), 0, 1);
    ASSERT_NE(tree, nullptr);
    // Two values for three possible attributes, so item 9 asks for one that the symbol does not
    // have.
    const QStringList attributes{QStringLiteral("Eiche"), QStringLiteral("7")};
    struct Case
    {
        const char16_t* row;
        bool known;
        const char16_t* withPrefix;
        const char16_t* valueOnly;
    };
    // The coordinates are world metres, not plan centimetres: 10.2 / 0.2 = 51 and 20.4 / 0.2 =
    // 102. An empty meaning still keeps its prefix "Bedeutung = ", whereas an attribute with
    // neither name nor value gives nothing at all, not even its number.
    const Case cases[] = {
        {u"0|1|1|0|1.8|0|0|", true, u"Name = 1001", u"1001"},
        {u"1|1|1|3|1.8|0|0|", true, u"Rechtswert = 51.000", u"51.000"},
        {u"2|1|1|1|1.8|0|0|", true, u"Hochwert = 102.0", u"102.0"},
        {u"3|1|1|2|1.8|0|0|", true, u"Höhe = 45.68", u"45.68"},
        {u"4|1|1|0|1.8|0|0|", true, u"Code = 123", u"123"},
        {u"5|1|1|0|1.8|0|0|", true, u"Bedeutung = Laubbaum", u"Laubbaum"},
        {u"6|1|1|0|1.8|0|0|", true, u"Kurztext = Baum", u"Baum"},
        // Attribute 1 has a name in the type, attribute 2 has none, attribute 3 has neither name nor value.
        {u"7|1|1|0|1.8|0|0|", true, u"Art = Eiche", u"Eiche"},
        {u"8|1|1|0|1.8|0|0|", true, u" (2) = 7", u"7"},
        {u"9|1|1|0|1.8|0|0|", true, u"", u""},
        // Without a type: the code as given, no meaning, no attribute names.
        {u"4|1|1|0|1.8|0|0|", false, u"Code = 999", u"999"},
        {u"5|1|1|0|1.8|0|0|", false, u"Bedeutung = ", u""},
        {u"7|1|1|0|1.8|0|0|", false, u" (1) = Eiche", u"Eiche"},
        // A value-only row ignores the prefix request.
        {u"0|1|0|0|1.8|0|0|", true, u"1001", u"1001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.row).toStdString());
        const tagATTRPARAM p = L::ParseParam(QString::fromUtf16(c.row), kAttributes);
        const KxObjectType* type = c.known ? tree : nullptr;
        const QString code = c.known ? QStringLiteral("123") : QStringLiteral("999");
        // The prefix appears only if the row asks for it and the last argument allows it. The
        // second call passes false and must give the bare value for the same row.
        EXPECT_EQ(labels.FormatLabel(p, QStringLiteral("1001"), *a, 10.2, 20.4, 45.678, type, code, attributes, true),
                  QString::fromUtf16(c.withPrefix));
        EXPECT_EQ(labels.FormatLabel(p, QStringLiteral("1001"), *a, 10.2, 20.4, 45.678, type, code, attributes, false),
                  QString::fromUtf16(c.valueOnly));
    }
}

TEST_F(KxSymbolAttrLabelsTest, AnUnknownCodeAddsNoObjectType)
{
    const tagDRAWDESC* symbol = AddSymbol(a, 10.2, 20.4, 1.0, QStringLiteral("1001|999|Eiche"));
    // Switches on the first attribute beside the default name, height and code, which makes four
    // labels, with the code third and the attribute fourth.
    SetRow(7, QStringLiteral("7|1|1|0|1.8|0|0|"));
    const std::vector<Label> built = Build(a, symbol);
    ASSERT_EQ(built.size(), 4u);
    EXPECT_EQ(built[2].text, QStringLiteral("999"));
    EXPECT_EQ(built[3].text, QStringLiteral(" (1) = Eiche"));
    // The lookup must not add the type itself, so a null result shows that labelling the symbol
    // left the types unchanged.
    EXPECT_EQ(types.GetObjectType(QStringLiteral("999"), 0, 1), nullptr);
}

TEST_F(KxSymbolAttrLabelsTest, HeightsNotZeroWithCloseGapsDropTheLineUnlessAValueOnlyRowFollows)
{
    const tagDRAWDESC* symbol = AddSymbol(a, 10.2, 20.4, 0.0, QStringLiteral("1001|123"));
    L::Options options;
    options.heightsNotZero = 1;
    struct Case
    {
        int closeGaps;
        const char16_t* codeRow;
        QStringList texts;
    };
    const Case cases[] = {
        // Only a prefixed row after the height: the empty line goes.
        {1, u"4|1|1|0|1.8|0|0|C_*", {QStringLiteral("1001"), QStringLiteral("Code = 123")}},
        // A value-only row after it keeps the line, empty.
        {1, u"4|1|0|0|1.8|0|0|C_*", {QStringLiteral("1001"), QStringLiteral(" "), QStringLiteral("123")}},
        // Without close gaps every row keeps its line.
        {0, u"4|1|1|0|1.8|0|0|C_*", {QStringLiteral("1001"), QStringLiteral(" "), QStringLiteral("Code = 123")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.codeRow).toStdString() + " close " + std::to_string(c.closeGaps));
        options.closeGaps = c.closeGaps;
        labels.SetOptions(options);
        SetRow(4, QString::fromUtf16(c.codeRow));
        // The height of 0.0 is suppressed in all three cases; they differ only in whether its line
        // survives. In the first case "Code = 123" moves up to 20.4 - 0.288 = 20.112, in the
        // others it or "123" stays at 19.824 below a line holding one blank.
        const std::vector<Label> built = Build(a, symbol);
        QStringList texts;
        for (const Label& label : built)
            texts << label.text;
        EXPECT_EQ(texts, c.texts);
        // Each line one pitch below the one before.
        for (std::size_t i = 0; i < built.size(); ++i)
            EXPECT_NEAR(built[i].y, 20.4 - double(i) * 0.288, kTolerance);
    }
    // A height that is not zero is labelled.
    options.closeGaps = 1;
    labels.SetOptions(options);
    // The value itself is tested, not its rounded text: 0.00001 is not zero and gets its label,
    // though three decimals show it as 0.000. Were it suppressed, close gaps would put the code at
    // index 1.
    const tagDRAWDESC* high = AddSymbol(a, 10.2, 20.4, 0.00001, QStringLiteral("1002|123"));
    EXPECT_EQ(Build(a, high)[1].text, QStringLiteral("0.000"));
}

TEST_F(KxSymbolAttrLabelsTest, MultiLineJoinsEqualRowsIntoOneTextAndTheNextStartsLinesLower)
{
    const tagDRAWDESC* symbol = AddSymbol(a, 10.2, 20.4, 45.678, QStringLiteral("1001|123|Eiche"));
    L::Options options;
    options.multiLine = 1;
    labels.SetOptions(options);
    // Name and height share size, font, colour and layer; the code has another layer; the attribute row is on.
    SetRows({{3, QStringLiteral("3|1|1|3|1.8|0|0|P_*")}, {7, QStringLiteral("7|1|0|0|1.8|0|0|C_*")}});
    const std::vector<Label> built = Build(a, symbol);
    ASSERT_EQ(built.size(), 2u);
    // A different prefix setting does not keep rows apart; the height joins the name with its
    // prefix while the name stands bare. The lines are separated by a carriage return and a line
    // feed.
    EXPECT_EQ(built[0].text, QStringLiteral("1001\r\nHöhe = 45.678"));
    EXPECT_EQ(built[0].layer, QStringLiteral("P_VERM"));
    // The rows 5 and 6 between code and attribute are off and do not break the joining.
    EXPECT_EQ(built[1].text, QStringLiteral("123\r\nEiche"));
    // One extra line of the first text: two pitches down.
    EXPECT_NEAR(built[1].y, 20.4 - 2 * 0.288, kTolerance);
    // Without multi-line the four rows give four texts.
    options.multiLine = 0;
    labels.SetOptions(options);
    EXPECT_EQ(Build(a, symbol).size(), 4u);
}

TEST_F(KxSymbolAttrLabelsTest, TheRowOrderIsTheStackingOrder)
{
    const tagDRAWDESC* symbol = AddSymbol(a, 10.2, 20.4, 45.678, QStringLiteral("1001|123"));
    std::vector<tagATTRPARAM> rows = labels.GetParams();
    // The code row moved to the top.
    std::rotate(rows.begin(), rows.begin() + 4, rows.begin() + 5);
    // Each row carries its item number along, so the order of items 0 to 4 is now 4, 0, 1, 2, 3.
    // The top place belongs to the first row that is on, whatever its item.
    labels.SetParams(rows);
    const std::vector<Label> built = Build(a, symbol);
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(built[0].text, QStringLiteral("123"));
    EXPECT_NEAR(built[0].y, 20.4, kTolerance);
    EXPECT_EQ(built[1].text, QStringLiteral("1001"));
    EXPECT_EQ(built[2].text, QStringLiteral("45.678"));
}

TEST_F(KxSymbolAttrLabelsTest, SelectedSymbolsAreLabelledInDrawingOrderWhateverTheSelectionOrder)
{
    tagDRAWDESC* first = AddSymbol(a, 10.0, 20.0, 1.0, QStringLiteral("S1|123"));
    AddSymbol(a, 12.0, 20.0, 2.0, QStringLiteral("S2|123"));
    tagDRAWDESC* third = AddSymbol(a, 14.0, 20.0, 3.0, QStringLiteral("S3|123"));
    // With the name as the only row each symbol gives one text, so the list shows the order of the
    // symbols without the order of labels inside a symbol mixed in.
    labels.SetParams(Rows({QStringLiteral("0|1|0|0|1.8|0|0|")}));
    QStringList runs[2];
    for (QStringList& run : runs) {
        a->ClearSelection();
        // The last symbol is selected before the first, against the drawing order, and the one
        // between stays unselected.
        a->SelectElement(third);
        a->SelectElement(first);
        ASSERT_EQ(labels.WritePlans({a}, true, 0, feedback), 2);
        run = Texts(a);
        double x = 0.0;
        double y = 0.0;
        // One undo must remove the texts of both symbols. It also gives the second run the same
        // starting sheet, so that the two runs can be compared.
        a->EditUndo(&x, &y);
        EXPECT_TRUE(Texts(a).isEmpty());
    }
    EXPECT_EQ(runs[0], (QStringList{QStringLiteral("S1"), QStringLiteral("S3")}));
    EXPECT_EQ(runs[1], runs[0]);
    // A hidden layer's symbols are not labelled.
    surveyLayer->SetVisible(0);
    EXPECT_EQ(L::CountSymbols(*a, false), 0);
    // Counts every symbol on a visible layer because the second argument is false; the selection
    // left over from the runs plays no part.
    surveyLayer->SetVisible(1);
    EXPECT_EQ(L::CountSymbols(*a, false), 3);
}

TEST_F(KxSymbolAttrLabelsTest, EachPlanGetsOneUndoGroupUnderOneIdAndTheTextsOfASymbolStandReversed)
{
    AddSymbol(a, 10.2, 20.4, 45.678, QStringLiteral("1001|123"));
    AddSymbol(b, 10.2, 20.4, 45.678, QStringLiteral("2001|123"));
    EXPECT_EQ(labels.WritePlans({a, b}, false, 4242, feedback), 6);
    // BuildLabels returns name, height, code, but in the sheet's list the last label of a symbol
    // stands first. Code that looks for a symbol's texts in the sheet must expect this order.
    EXPECT_EQ(Texts(a), (QStringList{QStringLiteral("123"), QStringLiteral("45.678"), QStringLiteral("1001")}));
    EXPECT_EQ(Texts(b), (QStringList{QStringLiteral("123"), QStringLiteral("45.678"), QStringLiteral("2001")}));
    EXPECT_EQ(KxMultiPlanUndo::GetUndoRecordID(a, 1), 4242u);
    EXPECT_EQ(KxMultiPlanUndo::GetUndoRecordID(b, 1), 4242u);
    double x = 0.0;
    double y = 0.0;
    // A single undo takes out all three texts of plan A, which shows that they were recorded as
    // one group.
    a->EditUndo(&x, &y);
    EXPECT_TRUE(Texts(a).isEmpty());
}

TEST_F(KxSymbolAttrLabelsTest, APlanThatRefusesItsUndoGroupLeavesEveryPlanUnwritten)
{
    AddSymbol(a, 10.2, 20.4, 45.678, QStringLiteral("1001|123"));
    AddSymbol(b, 10.2, 20.4, 45.678, QStringLiteral("2001|123"));
    AddSymbol(b, 20.2, 20.4, 45.678, QStringLiteral("2002|123"));
    // Two symbols exceed B's group size: its question is answered with cancel.
    b->GetUndo(1)->SetGroupSize(1);
    // The answer has to be queued before WritePlans runs, as the question comes up during that
    // call.
    feedback.AnswerNext(2);
    // A refusal is told apart from a run that finds nothing to label: -1 stands for cancelled, not
    // a count of labels.
    EXPECT_EQ(labels.WritePlans({a, b}, false, 77, feedback), -1);
    EXPECT_EQ(feedback.Questions().size(), 1);
    // Plan A comes first and its one symbol raises no question, yet it stays empty too. The groups
    // of all plans must therefore be settled before the first text is written to any of them.
    EXPECT_TRUE(Texts(a).isEmpty());
    EXPECT_TRUE(Texts(b).isEmpty());
    // A must not keep an empty group under the id 77 either, or a later undo would meet a step
    // that changed nothing.
    EXPECT_EQ(KxMultiPlanUndo::GetUndoRecordID(a, 1), 0u);
}
} // namespace kxsymbolattrlabelstest
