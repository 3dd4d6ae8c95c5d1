// The object-type dialogs' rules apart from their windows: meaning, short text and layer following a typed code,
// the DXF rule of a typed layer name, the values taken from and written into a type, the table row applied back to
// its type, and the attribute definitions' rows and slots.

#include "objects/KxObjectTypeFields.h"
#include "KxObjectTypeChoiceFixture.h"
#include "objects/KxAttributeDefinitions.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypeRow.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "objects/ui/KxObjectTypeDlg.h"
#include "utilities/KxStrings.h"

#include <gtest/gtest.h>

namespace
{
TEST(KxObjectTypeFields, TypedCodeLeadsMeaningShortTextAndLayerUntilTheMeaningIsTyped)
{
    KxObjectTypeFields fields(8);
    fields.code = QStringLiteral("12");
    // Derives meaning and short text from the code, so the code has to be set first.
    fields.CompleteTexts();
    ASSERT_EQ(fields.meaning, QStringLiteral("Objektart 12"));
    ASSERT_EQ(fields.shortText, QStringLiteral("12"));
    // One step of typing and the state expected after it. Exactly one of the two typed texts is
    // set, the other is null.
    struct Step
    {
        const char* typed; // code typed, or null for the meaning below
        const char* meaningTyped;
        const char* meaning;
        const char* shortText;
        const char* layer;
    };
    // The steps share one object and build on each other, so their order matters. "12/3" keeps its
    // slash in meaning and short text and loses it only in the layer; after "Mauer" is typed, the
    // code 7 reaches just the short text.
    const Step steps[] = {
        {"123", nullptr, "Objektart 123", "123", "Objektart 123"},
        {"12/3", nullptr, "Objektart 12/3", "12/3", "Objektart 123"},
        {nullptr, "Mauer", "Mauer", "12/3", "Mauer"},
        {"7", nullptr, "Mauer", "7", "Mauer"},
    };
    for (const Step& step : steps) {
        if (step.typed) fields.CodeChanged(QString::fromUtf8(step.typed));
        if (step.meaningTyped) fields.MeaningTyped(QString::fromUtf8(step.meaningTyped));
        EXPECT_EQ(fields.meaning, QString::fromUtf8(step.meaning)) << step.meaning;
        EXPECT_EQ(fields.shortText, QString::fromUtf8(step.shortText)) << step.meaning;
        EXPECT_EQ(fields.layerName, QString::fromUtf8(step.layer)) << step.meaning;
    }
}

TEST(KxObjectTypeFields, AChosenLayerStaysWhileCodeAndMeaningChange)
{
    KxObjectTypeFields fields(8);
    fields.code = QStringLiteral("12");
    fields.CompleteTexts();
    // The caret is optional: null is passed where there is no box whose caret has to move.
    EXPECT_EQ(fields.LayerTyped(QStringLiteral("MAUERN"), nullptr), QStringLiteral("MAUERN"));
    fields.CodeChanged(QStringLiteral("123"));
    EXPECT_EQ(fields.meaning, QStringLiteral("Objektart 123"));
    EXPECT_EQ(fields.layerName, QStringLiteral("MAUERN"));
    fields.MeaningTyped(QStringLiteral("Mauer"));
    EXPECT_EQ(fields.layerName, QStringLiteral("MAUERN"));
    // Typing after a layer was chosen does not count as an edit of the meaning: the code still leads it.
    fields.CodeChanged(QStringLiteral("9"));
    // The code change replaces what follows the first prefixLength characters of the meaning.
    // QString::left gives the whole text if it is shorter, so with a prefixLength of 5 or more
    // "Mauer" becomes "Mauer9".
    EXPECT_EQ(fields.meaning, QStringLiteral("Mauer").left(fields.prefixLength) + QStringLiteral("9"));
}

TEST(KxObjectTypeFields, AHandedOverMeaningNamesTheLayer)
{
    KxObjectTypeFields fields(8);
    fields.code = QStringLiteral("ZAEUNE");
    // Sets the layer together with the meaning and marks it as chosen. The later code ZAUN2
    // therefore leaves it alone, and the colon is gone because a layer name cannot hold it.
    fields.HandOverMeaning(QStringLiteral("Zäune: neu"));
    fields.CodeChanged(QStringLiteral("ZAUN2"));
    EXPECT_EQ(fields.layerName, QStringLiteral("Zäune neu")) << "chosen with the meaning, in its DXF form";
}

TEST(KxObjectTypeFields, TypedLayerLosesTheCharactersDxfNamesCannotHold)
{
    struct Case
    {
        const char* typed;
        int caret;
        const char* kept;
        int keptCaret;
    };
    // The caret moves back by the number of characters dropped before it: in "A:B" it stands
    // behind the colon at 2 and ends at 1, in "A<B>C" two go and 5 becomes 3. An empty text
    // becomes LAYER0 with the caret at its end, 6.
    const Case cases[] = {
        {"AB/", 3, "AB", 2},
        {"A:B", 2, "AB", 1},
        {"A<B>C", 5, "ABC", 3},
        {"", 0, "LAYER0", 6},
    };
    for (const Case& c : cases) {
        // Fresh fields for each case, so that layerChosen is set by this very call and not left
        // over from the case before.
        KxObjectTypeFields fields(8);
        int caret = c.caret;
        EXPECT_EQ(fields.LayerTyped(QString::fromUtf8(c.typed), &caret), QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(caret, c.keptCaret) << c.typed;
        EXPECT_EQ(fields.layerChosen, 1);
    }
}

TEST(KxObjectTypeDlg, ScopeButtonsMarkWhatTheirScopeAllows)
{
    EXPECT_EQ(KxObjectTypeDlg::ScopeText(QStringLiteral("&Lokal"), 1, 1), QStringLiteral("&Lokal <->"));
    EXPECT_EQ(KxObjectTypeDlg::ScopeText(QStringLiteral("&Global"), 1, 0), QStringLiteral("&Global <--"));
    EXPECT_EQ(KxObjectTypeDlg::ScopeText(QStringLiteral("&Regional"), 0, 0), QStringLiteral("&Regional"));
}

TEST(KxAttributeDefinitions, RowsBecomeSlotsInListOrderWithoutGaps)
{
    // The second row has no name and yields no slot, so "Höhe" moves up to slot 1. "Alter" keeps
    // its slot although its type name is unknown, and gets -1 as its type.
    const QStringList rows = {QStringLiteral("Material|Frei"), QStringLiteral("||"),
                              QStringLiteral("Höhe|Std.abw. Höhe"), QStringLiteral("Alter|Unbekannt")};
    std::vector<QString> names;
    std::vector<int> types;
    KxAttributeDefinitions::SlotsFromRows(rows, 8, names, types);
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names[0], QStringLiteral("Material"));
    EXPECT_EQ(types[0], 0);
    EXPECT_EQ(names[1], QStringLiteral("Höhe"));
    EXPECT_EQ(types[1], 7);
    EXPECT_EQ(names[2], QStringLiteral("Alter"));
    EXPECT_EQ(types[2], -1) << "a type name that is none of the ten";
    for (std::size_t slot = 3; slot < 8; ++slot) {
        EXPECT_TRUE(names[slot].isEmpty());
        EXPECT_EQ(types[slot], -1);
    }
    // The vectors still hold the 8 slots of the first call; they must shrink to the new limit of
    // 1, which leaves the first row.
    KxAttributeDefinitions::SlotsFromRows(rows, 1, names, types);
    EXPECT_EQ(names, std::vector<QString>{QStringLiteral("Material")}) << "never more than MAXATT slots";
}

TEST(KxAttributeDefinitions, DefinedSlotsGiveRowsAndOneEmptyRowWhileThereIsRoom)
{
    // The unnamed slot in the middle gives no row. With a limit of 8 an empty "||" row follows the
    // two defined ones; with a limit of 2 they already fill the list.
    const std::vector<QString> names = {QStringLiteral("Höhe"), QString(), QStringLiteral("Material")};
    const std::vector<int> types = {7, -1, 0};
    EXPECT_EQ(
        KxAttributeDefinitions::Rows(names, types, 8),
        QStringList({QStringLiteral("Höhe|Std.abw. Höhe"), QStringLiteral("Material|Frei"), QStringLiteral("||")}));
    EXPECT_EQ(KxAttributeDefinitions::Rows(names, types, 2).size(), 2) << "full: no empty row";
    // The box lists the types in an order of its own, so a position in it must not be taken for
    // the type number: position 2 is type 8.
    EXPECT_EQ(KxAttributeDefinitions::BoxNames().value(2), QStringLiteral("Abstand")) << "type 8 third in the box";
}

class KxObjectTypeRowTest : public KxObjectTypeChoiceFixture
{
protected:
    /// The cells of the tree's row with one cell replaced.
    QStringList Edited(int column, const QString& text) const
    {
        // Formats the tree as it is now, so the cells have to be made anew for every Apply. A row
        // kept from earlier would bring back old values in its other cells.
        QStringList cells = KxObjectTypeRow::Format(*tree, 3).split(u'|');
        cells[column] = text;
        return cells;
    }
};

TEST_F(KxObjectTypeRowTest, TheRowShowsTheTypesPresentation)
{
    // The size is given in centimetres and shown in millimetres with three decimals, 0.25 as
    // "2.500"; the rotation stays in degrees with four, 12.5 as "12.5000".
    tree->SetSymbol(QStringLiteral("5"), 0.25, 12.5);
    tree->SetShortDesc(QStringLiteral("Bm"));
    const QStringList cells = KxObjectTypeRow::Format(*tree, 4).split(u'|');
    ASSERT_EQ(cells.size(), KxObjectTypeRow::kCells);
    EXPECT_EQ(cells.mid(0, 5), QStringList({"BAUM", "Laubbaum", "5", "2.500", "12.5000"}));
    EXPECT_EQ(cells[5], QStringLiteral("2")) << "own line type";
    // Bit 30 marks a colour of the type's own: 0x40000000 + 0xFF is 1073742079. The fence below
    // takes the blue of its layer, so its cell holds the bare colour value.
    EXPECT_EQ(cells[10].toLongLong(), 0x40000000LL + kRed) << "own colour with its flag";
    EXPECT_EQ(cells[11], QStringLiteral("0.25 mm")) << "weight 3";
    EXPECT_EQ(cells.mid(12), QStringList({"Bm", "VEGETATION", "x"}));
    EXPECT_EQ(KxObjectTypeRow::Format(*fence, 3).split(u'|').value(10).toLongLong(), qint64(kBlue))
        << "colour from the layer without its flag";
}

TEST_F(KxObjectTypeRowTest, EditedCellsChangeTheTypeBeyondTheirTolerance)
{
    tree->SetSymbol(QStringLiteral("5"), 0.1, 0);
    struct Case
    {
        int column;
        const char* text;
        bool changed;
        double size;     // cm
        double rotation; // degrees
    };
    // The tree is not reset between the cases. The second and fourth differ from the value just
    // stored by 0.005 mm and 0.0005 degrees, which counts as no change: Apply returns false and
    // the stored value stays.
    const Case cases[] = {
        {3, "25", true, 2.5, 0},
        {3, "25.005", false, 2.5, 0},
        {4, "90.5", true, 2.5, 90.5},
        {4, "90.5005", false, 2.5, 90.5},
    };
    for (const Case& c : cases) {
        const bool changed = KxObjectTypeRow::Apply(Edited(c.column, QString::fromUtf8(c.text)), *tree, &app);
        EXPECT_EQ(changed, c.changed) << c.column << " " << c.text;
        double size = 0;
        double rotation = 0;
        tree->GetSymbol(&size, &rotation);
        EXPECT_NEAR(size, c.size, 1e-9) << c.text;
        EXPECT_NEAR(rotation, c.rotation, 1e-9) << c.text;
    }
}

TEST_F(KxObjectTypeRowTest, TextsLineTypePenAndLayerFollowTheirCells)
{
    EXPECT_FALSE(KxObjectTypeRow::Apply(Edited(0, QStringLiteral("BAUM")), *tree, &app)) << "an unchanged row";
    EXPECT_TRUE(KxObjectTypeRow::Apply(Edited(1, QStringLiteral("Nadelbaum")), *tree, &app));
    EXPECT_EQ(tree->GetDescription(), QStringLiteral("Nadelbaum"));
    EXPECT_TRUE(KxObjectTypeRow::Apply(Edited(12, QStringLiteral("NB")), *tree, &app));
    EXPECT_EQ(tree->GetShortDesc(), QStringLiteral("NB"));
    // By layer is kept as an empty line type name. The text in this cell has two spaces between
    // the words, that in the weight cell below has one.
    EXPECT_TRUE(KxObjectTypeRow::Apply(Edited(5, QStringLiteral("Von  Layer")), *tree, &app));
    EXPECT_TRUE(tree->GetLineTypeName().isEmpty()) << "by layer";
    EXPECT_TRUE(KxObjectTypeRow::Apply(Edited(5, QStringLiteral("4")), *tree, &app));
    EXPECT_EQ(tree->GetLineTypeName(), QStringLiteral("4"));
    EXPECT_FALSE(KxObjectTypeRow::Apply(Edited(11, QString()), *tree, &app)) << "an empty weight leaves the pen";
    EXPECT_TRUE(KxObjectTypeRow::Apply(Edited(11, QStringLiteral("Von Layer")), *tree, &app));
    // A weight of -1 means that it comes from the layer. Weight and colour share the one pen
    // value, so the next check makes sure that changing the one has not touched the other.
    EXPECT_EQ(KxLayer::ExtractWeightInfo(tree->GetPen()), -1);
    EXPECT_EQ(KxLayer::GetRgbColor(tree->GetPen(), 0), kRed) << "the colour stays";
    // The bare value of blue has bit 30 clear, so Apply reads it as a colour by layer and drops
    // the red; the blue does not become the type's own colour.
    QStringList byLayer = Edited(10, QString::number(kBlue));
    EXPECT_TRUE(KxObjectTypeRow::Apply(byLayer, *tree, &app));
    EXPECT_FALSE(KxLayer::HasRgbColor(tree->GetPen())) << "without bit 30 the colour is the layer's";
    // "ZAE" is no complete layer name and is resolved to the existing ZAEUNE, unlike in WriteInto
    // below, where an unknown name leads to a new layer.
    EXPECT_TRUE(KxObjectTypeRow::Apply(Edited(13, QStringLiteral("ZAE")), *tree, &app));
    EXPECT_EQ(tree->GetLayerName(), QStringLiteral("ZAEUNE")) << "best match of the typed name";
    EXPECT_TRUE(KxObjectTypeRow::Apply(Edited(6, QStringLiteral("x")), *tree, &app));
    EXPECT_EQ(tree->GetSpline(), 1);
}

TEST_F(KxObjectTypeRowTest, FieldsTakeAndWriteAType)
{
    tree->SetSymbol(QStringLiteral("5"), 0.25, 30);
    tree->AddAttribute(QStringLiteral("Höhe"), 7);
    KxObjectTypeFields fields(8);
    fields.TakeFrom(*tree);
    EXPECT_DOUBLE_EQ(fields.symbolSize, 2.5) << "millimetres";
    EXPECT_EQ(fields.colourByLayer, 0);
    EXPECT_EQ(fields.colour, kRed);
    EXPECT_EQ(fields.weight, 3);
    EXPECT_EQ(fields.lineTypeName, QStringLiteral("2"));
    EXPECT_EQ(fields.patternName, QStringLiteral("Keines"));
    EXPECT_EQ(fields.attNames[0], QStringLiteral("Höhe"));
    EXPECT_EQ(fields.UsedAttributeCount(), 1);
    std::unique_ptr<KxObjectType> copy(KxObjectType::Copy(tree));
    // The first round trip changes nothing, so the copy must still equal the tree; this covers the
    // way from centimetres to the millimetres of the fields and back.
    fields.WriteInto(*copy, 0, 3, app.GetLayers(), &app);
    EXPECT_TRUE(copy->IsEqual(*tree)) << "taken and written back unchanged";
    // 40 millimetres must arrive in the type as 4.0 centimetres. The line type text "Von Layer" is
    // likewise translated, into the empty name that stands for by layer.
    fields.symbolSize = 40;
    fields.lineTypeName = QStringLiteral("Von Layer");
    fields.layerName = QStringLiteral("NEUE BAEUME");
    fields.WriteInto(*copy, 0, 4, app.GetLayers(), &app);
    double size = 0;
    copy->GetSymbol(&size, nullptr);
    EXPECT_DOUBLE_EQ(size, 4.0);
    EXPECT_TRUE(copy->GetLineTypeName().isEmpty());
    ASSERT_TRUE(copy->GetLayer());
    EXPECT_EQ(copy->GetLayer()->GetName(), QStringLiteral("NEUE BAEUME")) << "a new layer of the table";
}
} // namespace
