// KxSymbol's DXF blocks of the built-in shapes, written through dxflib and read back by ezdxf
// (tests/data/symbols/blocks_oracle.py): audit clean, entity counts, SOLID corners in DXF order, the inserts
// of composite shapes with their scale, and block names in R12 files.

#include "objects/KxSymbol.h"

#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "dxf/KxDXFWriter.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

namespace
{
/// Writes the blocks of the built-in numbers (under their own names, or the given one for a single number)
/// into a DXF file of the version and runs the oracle for the block names asked about.
QStringList SymbolDxfOracle(const QString& path, int version, const std::vector<int>& numbers, const QStringList& asked,
                            const QString* blockName = nullptr)
{
    std::vector<std::unique_ptr<KxSymbol>> symbols;
    std::vector<std::string> names;
    for (const int n : numbers) {
        symbols.push_back(std::make_unique<KxSymbol>());
        symbols.back()->SetNumber(n);
        // R12 files have no block records.
        if (version != KxDXFWriter::kR12)
            names.push_back(KxDXFWriter::ToDxfText(blockName ? *blockName : symbols.back()->GetName()));
    }
    {
        KxDXFWriter writer(path, version);
        EXPECT_EQ(writer.IsOpen(), 1);
        const int started = writer.WriteStart(names, [&] {
            for (auto& symbol : symbols)
                EXPECT_EQ(symbol->WriteToDxfInternal(&writer, blockName, nullptr), 1);
        });
        EXPECT_EQ(started, 1);
        EXPECT_EQ(writer.WriteEnd(), 1);
    }
    QString missing;
    QString error;
    const QStringList rows = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("symbols/blocks_oracle.py")),
                                                     QStringList{path} + asked, missing, error);
    if (!missing.isEmpty()) return {QStringLiteral("skip ") + missing};
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return rows;
}
} // namespace

TEST(KxSymbolDxf, BlocksOfCircleHalfDiscDiamondCompositeAndVariantReadBack)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QStringList rows = SymbolDxfOracle(
        temp.filePath(QStringLiteral("symbole.dxf")), KxDXFWriter::kR2000, {1, 2, 11, 30, -1},
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("11"), QStringLiteral("30"), QStringLiteral("-1")});
    if (!rows.isEmpty() && rows.first().startsWith(QStringLiteral("skip "))) GTEST_SKIP() << rows.first().toStdString();
    // Block 2: nine strips between vertical chords of the left half; the second runs from the chord at
    // 10 degrees (x -0.0868) to the one at 20 degrees (x -0.171). Block 11: the diamond's corners in the
    // DXF order 1, 2, 4, 3. The centre dot stays in the block of -1.
    QStringList solids2;
    for (const QString& row : rows)
        if (row.startsWith(QStringLiteral("solid -0.0868 -0.4924"))) solids2 << row;
    const QStringList expected = {
        QStringLiteral("errors 0"),
        QStringLiteral("block 1 0 CIRCLE=1 POINT=1"),
        QStringLiteral("block 2 0 CIRCLE=1 SOLID=9"),
    };
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows.mid(0, 3), expected) << rows.join(u'\n').toStdString();
    EXPECT_EQ(solids2,
              QStringList{QStringLiteral("solid -0.0868 -0.4924 -0.0868 0.4924 -0.1710 -0.4698 -0.1710 0.4698")});
    const QStringList tail = {
        QStringLiteral("block 11 0 SOLID=1"),
        QStringLiteral("solid 0.0000 0.5000 0.5000 0.0000 -0.5000 0.0000 0.0000 -0.5000"),
        QStringLiteral("block 30 0 CIRCLE=1 INSERT=1"),
        QStringLiteral("insert 2 0.666 0.666 0.000 0.000"),
        QStringLiteral("block -1 0 CIRCLE=1 POINT=1"),
    };
    EXPECT_EQ(rows.mid(rows.size() - 5), tail) << rows.join(u'\n').toStdString();
}

TEST(KxSymbolDxf, AllBuiltInBlocksAreCleanAndNotEmpty)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    std::vector<int> numbers;
    QStringList asked;
    for (int n = 1; n <= KxSymbol::kBuiltInCount; ++n) {
        numbers.push_back(n);
        asked << QString::number(n);
    }
    const QStringList rows =
        SymbolDxfOracle(temp.filePath(QStringLiteral("alle.dxf")), KxDXFWriter::kR2000, numbers, asked);
    if (!rows.isEmpty() && rows.first().startsWith(QStringLiteral("skip "))) GTEST_SKIP() << rows.first().toStdString();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first(), QStringLiteral("errors 0"));
    int blocks = 0;
    for (const QString& row : rows) {
        EXPECT_FALSE(row.startsWith(QStringLiteral("missing"))) << row.toStdString();
        if (!row.startsWith(QStringLiteral("block "))) continue;
        ++blocks;
        EXPECT_TRUE(row.contains(u'=')) << "empty " << row.toStdString();
    }
    EXPECT_EQ(blocks, KxSymbol::kBuiltInCount);
    // The pins insert their head and the foot circle; 42 its three small triangles at half size.
    EXPECT_TRUE(rows.contains(QStringLiteral("block 79 0 INSERT=2 LINE=1")));
    EXPECT_TRUE(rows.contains(QStringLiteral("insert 13 0.380 0.380 0.000 0.385")));
    EXPECT_TRUE(rows.contains(QStringLiteral("block 42 0 INSERT=3")));
    EXPECT_TRUE(rows.contains(QStringLiteral("block 99 0 POINT=1")));
}

TEST(KxSymbolDxf, GivenNameIsMadeR12Safe)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString given = QStringLiteral("Kreis ä_1*");
    const QStringList r12 = SymbolDxfOracle(temp.filePath(QStringLiteral("r12.dxf")), KxDXFWriter::kR12, {1},
                                            {QStringLiteral("KREIS_AE_1")}, &given);
    if (!r12.isEmpty() && r12.first().startsWith(QStringLiteral("skip "))) GTEST_SKIP() << r12.first().toStdString();
    EXPECT_EQ(r12.value(1), QStringLiteral("block KREIS_AE_1 0 CIRCLE=1 POINT=1")) << r12.join(u'\n').toStdString();
}
