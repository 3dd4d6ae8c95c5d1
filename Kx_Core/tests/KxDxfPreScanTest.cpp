// KxDxfPreScan: what the import dialogs learn of a file before its import. data/dxf/prescan_r2000.dxf (written
// by make_prescan.py with ezdxf) gives the per-layer counts and points, layers, blocks and referenced blocks that
// ezdxf reads from it and the extents GDAL's DXF driver gives (prescan_expected.txt); the blocks insert each
// other in a cycle. Then small files written here: header extents, limits and the active view as fallbacks,
// invisible and paper-space entities, attribute tags, anonymous blocks, and a stop through the feedback.

#include "dxf/KxDxfPreScan.h"

#include "KxTestEnv.h"
#include "objects/KxLayer.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace kxdxfprescantest
{
// The remainder of the lines in prescan_expected.txt that begin with `kind` and a bar, in the
// order of the file: for "layer", a line "layer|A" gives "A". The order matters, because layers
// and blocks are compared without sorting. If the file can't be opened, the check fails but the
// function goes on and returns an empty list.
QStringList ExpectedLines(const QString& kind)
{
    QStringList lines;
    QFile file(kxtest::DataPath(QStringLiteral("dxf/prescan_expected.txt")));
    // Text mode turns CRLF into a plain newline; otherwise a carriage return would stay at the end
    // of each piece and spoil the comparisons.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        // The bar belongs to the prefix, so a kind whose name merely starts with `kind` isn't
        // taken. The empty piece after the last newline matches no kind and drops out.
        if (line.startsWith(kind + u'|')) lines << line.mid(kind.size() + 1);
    }
    return lines;
}

// Writes DXF group codes and values, each on its own line: {8, "A"} becomes "8\nA\n". Every pair
// ends in a newline, so results can be joined with +. An empty value still gets its line; without
// it, all codes and values after it would swap roles.
QByteArray Pairs(const std::vector<std::pair<int, const char*>>& pairs)
{
    QByteArray text;
    for (const auto& [code, value] : pairs)
        text += QByteArray::number(code) + "\n" + value + "\n";
    return text;
}

TEST(KxDxfPreScanTest, CountsLayersBlocksAndExtentsAsEzdxfAndGdal)
{
    KxDxfPreScanResult result;
    ASSERT_TRUE(KxDxfPreScan::Run(kxtest::DataPath(QStringLiteral("dxf/prescan_r2000.dxf")), nullptr, result));
    QStringList counts;
    for (const KxDxfEntityCount& c : result.statistics)
        counts << QStringLiteral("%1|%2|%3|%4").arg(c.layer, c.entity).arg(c.count).arg(c.points);
    // Only the counts are sorted, so the count lines of the expected file must stand in QString
    // order. Layers and blocks below must come out in the file's own order.
    counts.sort();
    EXPECT_EQ(counts, ExpectedLines(QStringLiteral("count")));
    QStringList layers;
    for (const auto& layer : result.layers)
        layers << layer->GetName();
    EXPECT_EQ(layers, ExpectedLines(QStringLiteral("layer")));
    EXPECT_TRUE(result.layerTable);
    EXPECT_EQ(result.blockNames, ExpectedLines(QStringLiteral("block")));
    EXPECT_EQ(result.referencedBlocks, ExpectedLines(QStringLiteral("referenced")));
    // Left, bottom, right and top, separated by bars. With no such line, value(0) is an empty
    // string and the split gives one piece, so the size check ends the test before box[1] to
    // box[3] are read.
    const QStringList box = ExpectedLines(QStringLiteral("extents")).value(0).split(u'|');
    ASSERT_EQ(box.size(), 4);
    EXPECT_NEAR(result.extents.left, box[0].toDouble(), 1e-6);
    EXPECT_NEAR(result.extents.bottom, box[1].toDouble(), 1e-6);
    EXPECT_NEAR(result.extents.right, box[2].toDouble(), 1e-6);
    EXPECT_NEAR(result.extents.top, box[3].toDouble(), 1e-6);
    // The layer table's colours and switches: "A" red (index 1), "B" off, "Leer" frozen.
    ASSERT_GE(result.layers.size(), 5u);
    // Red sits in the lowest byte, so 0x0000FF is red and not blue. Off and frozen layers both
    // report 0 as visible.
    EXPECT_EQ(result.layers[2]->GetColor(), 0x0000FFu);
    EXPECT_EQ(result.layers[2]->GetVisible(), 1);
    EXPECT_EQ(result.layers[3]->GetVisible(), 0);
    EXPECT_EQ(result.layers[4]->GetVisible(), 0);
    EXPECT_EQ(result.entityNames.at(101), QStringLiteral("LINE"));
    EXPECT_EQ(result.entityNames.at(102), QStringLiteral("POLYLINE"));
}

// Runs the same entities behind four headers. The header extents come from $EXTMIN and $EXTMAX,
// else from the limits, else from the entities; the view comes from the limits, else from the
// entities, even when extents are declared.
TEST(KxDxfPreScanTest, HeaderExtentsLimitsViewAndWhatCounts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VORLAUF.DXF"));
    struct Case
    {
        const char* what;
        QByteArray header;
        KxRect headerExtents;
        KxRect view;
    };
    const QByteArray limits = Pairs({{9, "$LIMMIN"}, {10, "-1"}, {20, "-2"}, {9, "$LIMMAX"}, {10, "50"}, {20, "60"}});
    const QByteArray extents = Pairs({{9, "$EXTMIN"}, {10, "1"}, {20, "2"}, {9, "$EXTMAX"}, {10, "30"}, {20, "40"}});
    // Only the left value, 2e10, is out of range, yet the whole rectangle is given up: the 30 and
    // 40 don't appear in the result.
    const QByteArray far = Pairs({{9, "$EXTMIN"}, {10, "2e10"}, {20, "2"}, {9, "$EXTMAX"}, {10, "30"}, {20, "40"}});
    // The box around the one line that counts, from (0, 0) to (10, 20), as left, bottom, right,
    // top.
    const KxRect lines(0, 0, 10, 20);
    const Case cases[] = {
        {"nothing declared", QByteArray(), lines, lines},
        {"limits", limits, KxRect(-1, -2, 50, 60), KxRect(-1, -2, 50, 60)},
        {"extents and limits", extents + limits, KxRect(1, 2, 30, 40), KxRect(-1, -2, 50, 60)},
        {"extents beyond 1e10", far, lines, lines},
    };
    for (const Case& c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Group 60 = 1 makes the second line invisible and 67 = 1 puts the third in paper space.
        // Their x values of -500 and 900 lie far outside the expected box, so counting either
        // would show in the extents as well as in the count.
        file.write(Pairs({{0, "SECTION"}, {2, "HEADER"}}) + c.header +
                   Pairs({{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
                          {0, "LINE"}, {8, "A"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "20"},
                          {0, "LINE"}, {8, "A"}, {60, "1"}, {10, "-500"}, {20, "0"}, {11, "1"}, {21, "1"},
                          {0, "LINE"}, {8, "A"}, {67, "1"}, {10, "900"}, {20, "0"}, {11, "1"}, {21, "1"},
                          {0, "INSERT"}, {8, "A"}, {2, "*U1"}, {10, "1"}, {20, "1"}, {66, "1"},
                          {0, "ATTRIB"}, {8, "A"}, {10, "1"}, {20, "1"}, {1, "17"}, {2, "PNR"},
                          {0, "ATTRIB"}, {8, "A"}, {10, "1"}, {20, "1"}, {1, "x"}, {2, ""},
                          {0, "SEQEND"}, {0, "ENDSEC"}, {0, "EOF"}}));
        // Closing flushes what QFile still buffers; the scan opens the file by its path and could
        // otherwise meet a shortened one.
        file.close();
        KxDxfPreScanResult result;
        ASSERT_TRUE(KxDxfPreScan::Run(path, nullptr, result)) << c.what;
        EXPECT_EQ(result.headerExtents.IsEqual(c.headerExtents), 1) << c.what;
        EXPECT_EQ(result.view.IsEqual(c.view), 1) << c.what;
        // Only the visible line of model space counts and widens the extents.
        EXPECT_EQ(result.extents.IsEqual(lines), 1) << c.what;
        ASSERT_EQ(result.statistics.size(), 1u) << c.what;
        EXPECT_EQ(result.statistics[0].count, 1) << c.what;
        // The insert of an anonymous block is not counted; its attribute tags are listed.
        EXPECT_EQ(result.attributeTags, QStringList({QStringLiteral("PNR"), QStringLiteral("(Leerer Name)")}))
            << c.what;
        // The file has no TABLES section; layer A is known only from its entities.
        EXPECT_FALSE(result.layerTable) << c.what;
    }
}

// A circle of radius 0 or below a millimetre was counted even where nothing counts (paper space, invisible, a block's
// definition): under the kind and layer of the entity before it, and before any counted entity with a layer that did
// not exist (the pre-scan of such a file read outside its list).
TEST(KxDxfPreScanTest, ASmallOrZeroCircleWhereNothingCountsIsLeftOut)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KREISE.DXF"));
    const QByteArray line = Pairs({{0, "LINE"}, {8, "A"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "20"}});
    // Each case has a radius and the one pair that keeps the circle from counting. That pair is
    // written ahead of group 40, so it's already read when the radius arrives.
    const struct
    {
        const char* what;
        const char* radius;
        int code;
        const char* value;
    } cases[] = {{"paper space, radius 0", "0", 67, "1"},      {"paper space, small", "0.0005", 67, "1"},
                 {"invisible, radius 0", "0", 60, "1"},        {"invisible, small", "0.0005", 60, "1"},
                 {"paper space, negative", "-2", 67, "1"}};
    for (const auto& c : cases) {
        // Both orders are needed. After the line, a wrongly counted circle could raise the line's
        // count to 2; before it, there is no earlier entry it could be added to.
        for (const bool lineFirst : {true, false}) {
            const QByteArray circle =
                Pairs({{0, "CIRCLE"}, {8, "K"}, {c.code, c.value}, {10, "5"}, {20, "5"}, {40, c.radius}});
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(Pairs({{0, "SECTION"}, {2, "ENTITIES"}}) + (lineFirst ? line + circle : circle + line) +
                       Pairs({{0, "ENDSEC"}, {0, "EOF"}}));
            file.close();
            KxDxfPreScanResult result;
            ASSERT_TRUE(KxDxfPreScan::Run(path, nullptr, result)) << c.what;
            // Must stop the test on failure, as statistics[0] is read next. An entry for layer K
            // would make the size 2.
            ASSERT_EQ(result.statistics.size(), 1u) << c.what << (lineFirst ? ", after a line" : ", first");
            EXPECT_EQ(result.statistics[0].layer + u'|' + result.statistics[0].entity, QStringLiteral("A|LINE"))
                << c.what;
            EXPECT_EQ(result.statistics[0].count, 1) << c.what;
        }
    }
    // In a block's definition as well.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // This circle has neither group 60 nor 67; its place between BLOCK and ENDBLK alone keeps it
    // out.
    file.write(Pairs({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B1"}, {8, "0"}, {10, "0"}, {20, "0"},
                      {0, "CIRCLE"}, {8, "K"}, {10, "1"}, {20, "1"}, {40, "0"}, {0, "ENDBLK"}, {0, "ENDSEC"},
                      {0, "SECTION"}, {2, "ENTITIES"}}) +
               line + Pairs({{0, "ENDSEC"}, {0, "EOF"}}));
    file.close();
    KxDxfPreScanResult result;
    ASSERT_TRUE(KxDxfPreScan::Run(path, nullptr, result));
    ASSERT_EQ(result.statistics.size(), 1u);
    EXPECT_EQ(result.statistics[0].entity, QStringLiteral("LINE"));
}

TEST(KxDxfPreScanTest, AnActiveViewportAndAStopThroughTheFeedback)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VORLAUF.DXF"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray lines;
    // All sixty points share the position (3, 4); equal points are still counted one by one.
    for (int i = 0; i < 60; ++i)
        lines += Pairs({{0, "POINT"}, {8, "P"}, {10, "3"}, {20, "4"}});
    file.write(Pairs({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "VPORT"}, {0, "VPORT"}, {2, "*Active"},
                      {12, "100"}, {22, "200"}, {40, "50"}, {41, "2"}, {0, "ENDTAB"}, {0, "ENDSEC"},
                      {0, "SECTION"}, {2, "ENTITIES"}}) +
               lines + Pairs({{0, "ENDSEC"}, {0, "EOF"}}));
    file.close();
    KxDxfPreScanResult result;
    ASSERT_TRUE(KxDxfPreScan::Run(path, nullptr, result));
    // The viewport's centre is (100, 200), its height 50 and its aspect ratio 2, so its width is
    // 100: x runs from 50 to 150 and y from 175 to 225. The points at (3, 4) lie outside and have
    // no part in it.
    EXPECT_EQ(result.view.IsEqual(KxRect(50, 175, 150, 225)), 1);
    ASSERT_EQ(result.statistics.size(), 1u);
    EXPECT_EQ(result.statistics[0].count, 60);
    KxRecordingFeedback feedback;
    feedback.StopAtProgress(1);
    KxDxfPreScanResult kept;
    // The same file was scanned to its end above without feedback, so the false comes from the
    // stop. The fresh result must hold no partial counts or extents.
    EXPECT_FALSE(KxDxfPreScan::Run(path, &feedback, kept));
    EXPECT_TRUE(kept.statistics.empty());
    EXPECT_TRUE(kept.extents.IsRectEmpty());
}

TEST(KxDxfPreScanTest, LinesAndAPolylineWithAnArcVertexCountTheirPoints)
{
    // Three LINEs and a POLYLINE of five vertices, one of them with a bulge, on layer A.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PUNKTE.DXF"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray entities;
    for (int i = 0; i < 3; ++i)
        entities += Pairs({{0, "LINE"}, {8, "A"}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "5"}});
    entities += Pairs({{0, "POLYLINE"}, {8, "A"}, {66, "1"}, {70, "0"}});
    const char* xs[] = {"0", "1", "2", "3", "4"};
    for (int i = 0; i < 5; ++i) {
        entities += Pairs({{0, "VERTEX"}, {8, "A"}, {10, xs[i]}, {20, "0"}});
        // The bulge must follow its own vertex before the next group 0 begins another; here it
        // belongs to the second vertex.
        if (i == 1) entities += Pairs({{42, "0.5"}});
    }
    entities += Pairs({{0, "SEQEND"}, {8, "A"}});
    file.write(Pairs({{0, "SECTION"}, {2, "ENTITIES"}}) + entities + Pairs({{0, "ENDSEC"}, {0, "EOF"}}));
    file.close();
    KxDxfPreScanResult result;
    ASSERT_TRUE(KxDxfPreScan::Run(path, nullptr, result));
    ASSERT_EQ(result.statistics.size(), 2u);
    // The entries aren't sorted here: the test expects LINE before POLYLINE, as they first occur
    // in the file.
    const KxDxfEntityCount& lines = result.statistics[0];
    const KxDxfEntityCount& polylines = result.statistics[1];
    EXPECT_EQ(lines.layer + u'|' + lines.entity, QStringLiteral("A|LINE"));
    EXPECT_EQ(lines.count, 3);
    // Two end points for each of three lines, with equal positions not merged.
    EXPECT_EQ(lines.points, 6);
    EXPECT_EQ(polylines.layer + u'|' + polylines.entity, QStringLiteral("A|POLYLINE"));
    EXPECT_EQ(polylines.count, 1);
    // Four plain vertices give one point each and the bulged one gives two, 4 + 2 = 6, just as the
    // point store adds an arc record after such a vertex.
    EXPECT_EQ(polylines.points, 6) << "five vertices and one arc vertex";
}
} // namespace kxdxfprescantest
