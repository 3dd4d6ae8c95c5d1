// KxOkstraFile's plan import over the class library's double: point objects with and without symbols, terrain-model
// points left out, inscription texts with their markup, text styles whose insertion position decides, trees by their
// geometry and attributes, slopes by version with their joined edges, and a failure that keeps what was read.

#include "okstra/KxOkstraFile.h"

#include "okstra/KxOkstra.h"
#include "okstra/OklabiFachobjekt.h"
#include "testsupport/KxOklabiDouble.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace
{
/// A key object of the type: its key as text, or as integer (the old data sets' two-column tables).
Oklabi::Fachobjekt* PlanTestKey(KxOklabiDoubleData& data, const char* type, const char* key, bool integer = false)
{
    Oklabi::Fachobjekt* entry = data.Add(QString::fromLatin1(type));
    // The integer form goes through toInt, so it needs a numeric key: "2" becomes 2, while text
    // that is no number would silently become 0.
    if (integer)
        KxOkstra::SetInt(entry, QStringLiteral("Kennung"), QString::fromLatin1(key).toInt());
    else
        KxOkstra::SetString(entry, QStringLiteral("Kennung"), QString::fromLatin1(key));
    // The long text is made from the key, "Text 2" for key "2", so a test that expects plain "2"
    // also shows that the import hands on the key and not the text.
    KxOkstra::SetString(entry, QStringLiteral("Langtext"), QStringLiteral("Text ") + QString::fromLatin1(key));
    return entry;
}

tagPOLYVERTEX PlanTestVertex(double x, double y)
{
    // The empty braces zero all the members, the bulge included, so consecutive vertices are
    // joined by straight segments.
    tagPOLYVERTEX vertex{};
    vertex.x = x;
    vertex.y = y;
    return vertex;
}

class KxOkstraFilePlanTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on the folder
    // and the library being ready.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // These are the versions the tests open, 1.10, 1.11, 1.14 and 2.17, written without the
        // dot. A case for a further version has to be added here too.
        ASSERT_TRUE(library.UseFolders(folder.path(), {"1010", "1011", "1014", "2017"}));
        // The call is static, so its setting does not belong to one file object. Setting it anew
        // for each test keeps the tests independent of their order.
        KxOkstraFile::SetEnvironment({});
    }

    /// Opens an input of the version whose data set `fill` makes and reads its plan.
    bool Load(KxOkstraFile& file, int major, int minor, std::function<void(KxOklabiDoubleData&)> fill)
    {
        // The counter is raised before use, giving plan1.xml, plan2.xml and so on. Tests that load
        // once per table row thus never register two inputs under one path.
        const QString path = folder.filePath(QStringLiteral("plan%1.xml").arg(++inputs));
        QFile input(path);
        if (!input.open(QIODevice::WriteOnly)) return false;
        input.write("<okstra/>");
        input.close();
        // The input must be registered before OpenFile is called, and under exactly the same path,
        // since the path is what links the file to its `fill`.
        library.AddInput(path, Oklabi::Version(major, minor), Oklabi::FblVersion(2, 17, QStringLiteral("Alle"))).fill =
            std::move(fill);
        // The && keeps the plan from being read when opening fails. A true result does not prove a
        // clean import, because PlanLoadData also returns true after a failure; the tests look at
        // the feedback for that.
        return file.OpenFile(path, 1) == 1 && file.PlanLoadData();
    }

    // The fixture's members outlive the KxOkstraFile objects, which are locals of the test bodies.
    // The feedback pointer those objects hold therefore stays valid until they are gone.
    QTemporaryDir folder;
    KxOklabiDouble library;
    KxRecordingFeedback feedback;
    int inputs = 0;
};
} // namespace

TEST_F(KxOkstraFilePlanTest, PointsWithAndWithoutSymbolAndTerrainModelPointsLeftOut)
{
    KxOkstraFile file(false, false, false, false, &feedback);
    ASSERT_TRUE(Load(file, 2, 17, [](KxOklabiDoubleData& data) {
        // This point goes in first, so if it were not left out it would take index 0 and shift the
        // two plan points checked below.
        Oklabi::Fachobjekt* dtm = KxOkstra::CreatePointObject(&data, 2, QStringLiteral("D1"), QStringLiteral("1.1"), 7,
                                                              10.0, 20.0, 30.0, true);
        // A fatal assertion inside the lambda leaves only the lambda. Load carries on with
        // whatever was added so far, and the test is still marked as failed.
        ASSERT_NE(dtm, nullptr);
        Oklabi::Fachobjekt* bare = data.Add(QStringLiteral("allgemeines_Punktobjekt"));
        KxOkstra::SetString(bare, QStringLiteral("Punktnummer"), QStringLiteral("P1"));
        KxOkstra::SetString(bare, QStringLiteral("fachliche_Bedeutung"), QStringLiteral("2.1"));
        // P1 is given 7 and reads back with its height 45.5, whereas the positions given 3 below
        // read back without any height, although 0.0 is passed for them.
        KxOkstra::AddPosition(&data, 2, bare, 7, 500001.25, 5600002.5, 45.5);
        Oklabi::Fachobjekt* marked = data.Add(QStringLiteral("allgemeines_Punktobjekt"));
        KxOkstra::SetString(marked, QStringLiteral("Punktnummer"), QStringLiteral("P2"));
        KxOkstra::AddPosition(&data, 2, marked, 3, 500003.0, 5600004.0, 0.0);
        Oklabi::Fachobjekt* symbol = data.Add(QStringLiteral("Symbol"));
        // The widths add up to 2.0 and the heights to 1.0. The sums differ on purpose, so the size
        // read back tells which pair was used.
        for (const auto& [name, value] : {std::pair{"Breite_links", 1.0}, std::pair{"Breite_rechts", 1.0},
                                          std::pair{"Hoehe_unten", 0.5}, std::pair{"Hoehe_oben", 0.5},
                                          std::pair{"Drehwinkel", 1.5707963267948966}})
            KxOkstra::SetDouble(symbol, QString::fromLatin1(name), value);
        // The unit is not optional: a symbol without it makes the import break off, as the last
        // test of this fixture shows.
        KxOkstra::SetObjekt(symbol, QStringLiteral("Einheit"), PlanTestKey(data, "Einheit", "1"));
        // The symbol lies 0.5 away from its point in x and y, so 500003.5 instead of 500003.0
        // proves whose position was taken.
        KxOkstra::AddPosition(&data, 2, symbol, 3, 500003.5, 5600004.5, 0.0);
        KxOkstra::SetObjekt(marked, QStringLiteral("hat_Symbol"), symbol);
    }));
    std::vector<OK_PLANPOINT> points;
    ASSERT_EQ(file.PlanGetPoints(points), 2) << "the terrain model's point is not the plan's";
    EXPECT_EQ(points[0].name, QStringLiteral("P1"));
    EXPECT_EQ(points[0].key, QStringLiteral("2.1"));
    // Without a symbol there is neither size nor angle, and both say so with kOkstraMissing; a
    // zero would look like a real value.
    EXPECT_EQ(points[0].size, kOkstraMissing);
    EXPECT_EQ(points[0].rotation, kOkstraMissing);
    EXPECT_EQ(points[0].absoluteSize, 0);
    EXPECT_NEAR(points[0].x, 500001.25, 1e-9);
    EXPECT_NEAR(points[0].y, 5600002.5, 1e-9);
    EXPECT_NEAR(points[0].z, 45.5, 1e-5);
    EXPECT_EQ(points[1].size, 2.0) << "the larger of 1 + 1 and 0.5 + 0.5";
    // The angle is stored in radians and read in degrees with the shortened factor 57.2957795, so
    // a quarter turn comes out slightly below 90. The comparison allows only a few units in the
    // last place, and an exact 90.0 would fail.
    EXPECT_DOUBLE_EQ(points[1].rotation, 89.99999997945034);
    EXPECT_EQ(points[1].absoluteSize, 1) << "unit 1, millimetres";
    EXPECT_NEAR(points[1].x, 500003.5, 1e-9) << "the symbol's position stands";
    EXPECT_EQ(points[1].z, kOkstraMissing);
    // This is the real check for success, since a failed import shows itself by a question and not
    // by its return value.
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'|').toStdString();
}

TEST_F(KxOkstraFilePlanTest, InscriptionTextsLoseTheirMarkupAndKeepTheirBreaks)
{
    // A break may be upper or lower case, a tag or written with entities, and becomes CR LF in
    // each form; the fourth row has one of each and gives two breaks. Bold and italic tags vanish
    // while their content stays, &amp; becomes a plain ampersand, and an s tag is left as it is.
    const struct
    {
        const char* stored;
        const char* read;
    } cases[] = {{"A<br>B&amp;C", "A\r\nB&C"},
                 {"ein <b>fettes</b> <I>Wort</I>", "ein fettes Wort"},
                 {"oben&lt;BR&gt;unten", "oben\r\nunten"},
                 {"<BR>&lt;br&gt;", "\r\n\r\n"},
                 {"<s>bleibt</s>", "<s>bleibt</s>"}};
    KxOkstraFile file(false, false, false, false, &feedback);
    // The table is captured by reference, which holds because Load opens and reads the input
    // before it returns.
    ASSERT_TRUE(Load(file, 2, 17, [&cases](KxOklabiDoubleData& data) {
        for (const auto& c : cases) {
            Oklabi::Fachobjekt* text = data.Add(QStringLiteral("Beschriftung"));
            KxOkstra::SetString(text, QStringLiteral("Text"), QString::fromLatin1(c.stored));
            KxOkstra::AddPosition(&data, 2, text, 7, 1.0, 2.0, 3.0);
        }
    }));
    std::vector<OK_PLANTEXT> texts;
    // The count must be fatal: the loop below runs over the texts but indexes the table with the
    // same k.
    ASSERT_EQ(file.PlanGetTexts(texts), 5);
    for (std::size_t k = 0; k < texts.size(); ++k)
        EXPECT_EQ(texts[k].text, QString::fromLatin1(cases[k].read)) << cases[k].stored;
    // Without a style and a rotation the record keeps its defaults.
    EXPECT_EQ(texts[0].height, 0.0);
    EXPECT_EQ(texts[0].absoluteSize, 0);
    EXPECT_TRUE(texts[0].font.isEmpty());
    EXPECT_EQ(texts[0].horizontalAlignment, 1);
    EXPECT_EQ(texts[0].verticalAlignment, 1);
    EXPECT_EQ(texts[0].colour, 0u);
    EXPECT_EQ(texts[0].rotation, 0.0);
    EXPECT_EQ(texts[0].insertPos, 7);
}

TEST_F(KxOkstraFilePlanTest, TheTextStyleOfTheVersionGivesHeightFontColourAndTheInsertionPositionWins)
{
    // The two versions differ in the name of the link from text to style and in the type of the
    // keys, integer in 1.14 and text in 2.17. Both rows must lead to the same record, so the
    // expectations below are shared.
    const struct
    {
        int major, minor;
        const char* link;
        bool integerKeys;
    } cases[] = {{1, 14, "hat_Textausgestaltung", true}, {2, 17, "Textausgestaltung", false}};
    for (const auto& c : cases) {
        KxOkstraFile file(false, false, false, false, &feedback);
        ASSERT_TRUE(Load(file, c.major, c.minor, [&c](KxOklabiDoubleData& data) {
            Oklabi::Fachobjekt* style = data.Add(QStringLiteral("Textausgestaltung"));
            KxOkstra::SetObjekt(style, QStringLiteral("Einheit"), PlanTestKey(data, "Einheit", "1", c.integerKeys));
            KxOkstra::SetDouble(style, QStringLiteral("Schrifthoehe"), 2.5);
            // The font is a plain string on the style, unlike the unit, the alignments and the
            // insertion position, which are links to key objects.
            KxOkstra::SetString(style, QStringLiteral("Schriftart"), QStringLiteral("3"));
            // The alignment keys say right and top; the insertion position 5 says centre and middle.
            KxOkstra::SetObjekt(style, QStringLiteral("vertikale_Ausrichtung"),
                                PlanTestKey(data, "vertikale_Ausrichtung", "3", c.integerKeys));
            KxOkstra::SetObjekt(style, QStringLiteral("horizontale_Ausrichtung"),
                                PlanTestKey(data, "horizontale_Ausrichtung", "3", c.integerKeys));
            KxOkstra::SetObjekt(style, QStringLiteral("Einfuegeposition"),
                                PlanTestKey(data, "Einfuegeposition", "5", c.integerKeys));
            KxOkstra::SetObjekt(style, QStringLiteral("Schriftfarbe"), KxOkstra::CreateRGBColor(&data, 10, 20, 30));
            Oklabi::Fachobjekt* text = data.Add(QStringLiteral("Beschriftung"));
            KxOkstra::SetString(text, QStringLiteral("Text"), QStringLiteral("T"));
            KxOkstra::SetDouble(text, QStringLiteral("Drehwinkel"), 0.5);
            // The position is made for the version under test, so the major number is passed on
            // instead of a fixed 2.
            KxOkstra::AddPosition(&data, c.major, text, 7, 1.0, 2.0, 3.0);
            KxOkstra::SetObjekt(text, QString::fromLatin1(c.link), style);
        })) << c.link;
        std::vector<OK_PLANTEXT> texts;
        ASSERT_EQ(file.PlanGetTexts(texts), 1);
        EXPECT_EQ(texts[0].height, 2.5) << c.link;
        EXPECT_EQ(texts[0].absoluteSize, 1) << c.link;
        EXPECT_EQ(texts[0].font, QStringLiteral("3"));
        // Both alignment keys are 3, so the 2 in this field and the next can only stem from the
        // insertion position.
        EXPECT_EQ(texts[0].horizontalAlignment, 2) << c.link;
        EXPECT_EQ(texts[0].verticalAlignment, 2) << c.link;
        // The first colour component sits in the lowest byte: 10 + 20 * 256 + 30 * 65536 =
        // 1971210. The shifts bind tighter than the ors, so no parentheses are needed.
        EXPECT_EQ(texts[0].colour, 10u | 20u << 8 | 30u << 16);
        // Half a radian gives 28.64788975 degrees. The expectation has to use the same shortened
        // factor as the import, because the full 180/pi differs by more than this comparison
        // allows.
        EXPECT_DOUBLE_EQ(texts[0].rotation, 0.5 * 57.2957795);
    }
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'|').toStdString();
}

TEST_F(KxOkstraFilePlanTest, TreesWithoutGeometryAreLeftOutAndTheFirstProtectionStateStands)
{
    KxOkstraFile file(false, false, false, false, &feedback);
    ASSERT_TRUE(Load(file, 2, 17, [](KxOklabiDoubleData& data) {
        // The bare tree comes first, which shows that it is skipped and does not end the reading
        // of the trees after it.
        data.Add(QStringLiteral("Baum"));
        Oklabi::Fachobjekt* tree = data.Add(QStringLiteral("Baum"));
        tree->Setze(QStringLiteral("Geometrie_Punktobjekt"),
                    Oklabi::AnyType::Erzeuge(Oklabi::Geometrie::Punkt(Oklabi::Koordinate(7.0, 8.0, -99999.0))));
        // The protection state can hold several values, hence AddObjekt and not SetObjekt. The
        // order of these two lines matters: the key added first, "2", is the one expected.
        KxOkstra::AddObjekt(tree, QStringLiteral("Schutzstatus"), PlanTestKey(data, "Schutzstatus_Bewuchs", "2"));
        KxOkstra::AddObjekt(tree, QStringLiteral("Schutzstatus"), PlanTestKey(data, "Schutzstatus_Bewuchs", "4"));
        // The value false is set explicitly and arrives as "0". An attribute that is never set
        // does not appear in the map at all.
        KxOkstra::SetBoolean(tree, QStringLiteral("gefaellt"), false);
        // Numbers are handed on as text with three decimals, so 1.5 is expected as "1.500".
        KxOkstra::SetDouble(tree, QStringLiteral("Stammumfang"), 1.5);
        KxOkstra::SetDatum(tree, QStringLiteral("Pflanzjahr"), QStringLiteral("01.04.1990"));
    }));
    std::vector<OK_PLANTREE> trees;
    ASSERT_EQ(file.PlanGetTrees(trees), 1) << "the tree without geometry is not listed";
    EXPECT_EQ(trees[0].x, 7.0);
    EXPECT_EQ(trees[0].y, 8.0);
    EXPECT_EQ(trees[0].z, kOkstraMissing) << "-99999 is no height";
    const std::map<QString, QString> expected{{"Schutzstatus", "2"},
                                              {"gefaellt", "0"},
                                              {"Stammumfang", "1.500"},
                                              {"Pflanzjahr", "01.04.1990"}};
    // Comparing the whole map also catches surplus entries, such as a second protection state or
    // an empty attribute.
    EXPECT_EQ(trees[0].attributes, expected);
}

TEST_F(KxOkstraFilePlanTest, SlopesComeFrom1011OnWithTheirEdgesJoined)
{
    // The lower edge comes in two parts that almost meet, the first ending at x = 2 and the second
    // starting at 2.001. The small gap makes it visible which of the two end points survives the
    // joining.
    const std::vector<tagPOLYVERTEX> first{PlanTestVertex(0, 0), PlanTestVertex(1, 0), PlanTestVertex(2, 0)};
    const std::vector<tagPOLYVERTEX> second{PlanTestVertex(2.001, 0), PlanTestVertex(3, 0)};
    const std::vector<tagPOLYVERTEX> top{PlanTestVertex(0, 5), PlanTestVertex(3, 5)};
    // Version 1.10 yields no slope. In 1.11 the top edge is turned round and starts at x = 3,
    // while in 1.14 the same data leaves it starting at 0.
    const struct
    {
        int minor;
        std::size_t slopes;
        double topStart;
    } cases[] = {{10, 0, 0.0}, {11, 1, 3.0}, {14, 1, 0.0}};
    for (const auto& c : cases) {
        KxOkstraFile file(false, false, false, false, &feedback);
        ASSERT_TRUE(Load(file, 1, c.minor, [&](KxOklabiDoubleData& data) {
            Oklabi::Fachobjekt* slope = data.Add(QStringLiteral("Boeschung"));
            KxOkstra::SetObjekt(slope, QStringLiteral("Beginn_Interpolation"),
                                PlanTestKey(data, "Beginn_Interpolation", "2", true));
            // The parts are added in drawing order, first and then second, and the joined edge is
            // expected in that order. The loop runs over pointers, so the vectors are not copied.
            for (const auto* edge : {&first, &second})
                KxOkstra::AddObjekt(slope, QStringLiteral("hat_Unterkante"),
                                    KxOkstra::CreateSlopePartObject(&data, slope, nullptr, 1, 11, *edge, false));
            KxOkstra::AddObjekt(slope, QStringLiteral("hat_Oberkante"),
                                KxOkstra::CreateSlopePartObject(&data, slope, nullptr, 1, 11, top, true));
        })) << c.minor;
        std::vector<OK_PLANSLOPE> slopes;
        ASSERT_EQ(file.PlanGetSlopes(slopes), static_cast<std::int64_t>(c.slopes)) << c.minor;
        // For 1.10 the list is empty, and the accesses to slopes[0] below would reach past its
        // end.
        if (!c.slopes) continue;
        // Three and two vertices make five, but the near-equal pair counts once. The end point 2
        // gives way to 2.001, the start of the second part.
        ASSERT_EQ(slopes[0].lower.size(), 4u) << c.minor;
        const double xs[] = {0.0, 1.0, 2.001, 3.0};
        for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(slopes[0].lower[k].x, xs[k], 1e-9) << c.minor << " " << k;
        ASSERT_EQ(slopes[0].upper.size(), 2u);
        EXPECT_NEAR(slopes[0].upper[0].x, c.topStart, 1e-9) << "key 2 reverses the top edge in 1.011 only";
    }
}

TEST_F(KxOkstraFilePlanTest, ASymbolWithoutUnitEndsTheImportAndKeepsWhatWasRead)
{
    KxOkstraFile file(false, false, false, false, &feedback);
    ASSERT_TRUE(Load(file, 2, 17, [](KxOklabiDoubleData& data) {
        // The intact point is added before the faulty one that follows later, so it has already
        // been read when the import breaks off.
        Oklabi::Fachobjekt* good = data.Add(QStringLiteral("allgemeines_Punktobjekt"));
        KxOkstra::SetString(good, QStringLiteral("Punktnummer"), QStringLiteral("P1"));
        KxOkstra::AddPosition(&data, 2, good, 3, 1.0, 2.0, 0.0);
        Oklabi::Fachobjekt* line = data.Add(QStringLiteral("allgemeines_Linienobjekt"));
        KxOkstra::SetString(line, QStringLiteral("fachliche_Bedeutung"), QStringLiteral("L"));
        line->Setze(QStringLiteral("Liniengeometrie"),
                    Oklabi::AnyType::Erzeuge(KxOkstra::CreateLineObject_2({PlanTestVertex(0, 0), PlanTestVertex(4, 3)})));
    }));
    std::vector<OK_PLANLINE> lines;
    // The first import succeeds and leaves the line with key "L" in the file object. That result
    // is the baseline for the check after the failure.
    ASSERT_EQ(file.PlanGetLines(lines), 1);
    // A point whose symbol lacks its unit comes into the data set after the first import.
    auto* data = static_cast<KxOklabiDoubleData*>(file.GetOkData());
    Oklabi::Fachobjekt* bad = data->Add(QStringLiteral("allgemeines_Punktobjekt"));
    KxOkstra::AddPosition(data, 2, bad, 3, 5.0, 6.0, 0.0);
    // The symbol is linked without its Einheit, and this is the single defect that triggers the
    // failure.
    KxOkstra::SetObjekt(bad, QStringLiteral("hat_Symbol"), data->Add(QStringLiteral("Symbol")));
    // The key is changed in the data set only. If the second import got as far as the lines, "neu"
    // would show up; if it stops at the points, "L" remains.
    KxOkstra::SetString(data->ObjectsOf(QStringLiteral("allgemeines_Linienobjekt"))[0],
                        QStringLiteral("fachliche_Bedeutung"), QStringLiteral("neu"));

    EXPECT_TRUE(file.PlanLoadData()) << "true also after a failure";
    // The return value cannot tell success from failure, so the one recorded question is the
    // evidence. It must be there before it is accessed below.
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions()[0].question;
    EXPECT_EQ(question.textId, 8001u);
    EXPECT_EQ(question.picture, 1090u);
    EXPECT_TRUE(question.Message().startsWith(QStringLiteral("Ausnahme in der Oklabi: ")))
        << question.Message().toStdString();
    // The message carries the name of the missing attribute after its fixed beginning, so the user
    // can see what the data set lacks.
    EXPECT_TRUE(question.Message().contains(QStringLiteral("Einheit"))) << question.Message().toStdString();
    std::vector<OK_PLANPOINT> points;
    // One point also means that the second import started its point list afresh; otherwise P1 from
    // the first import would be counted twice.
    ASSERT_EQ(file.PlanGetPoints(points), 1) << "the point read before the failure stays";
    EXPECT_EQ(points[0].name, QStringLiteral("P1"));
    ASSERT_EQ(file.PlanGetLines(lines), 1);
    EXPECT_EQ(lines[0].key, QStringLiteral("L")) << "the lines are not read again";
}
