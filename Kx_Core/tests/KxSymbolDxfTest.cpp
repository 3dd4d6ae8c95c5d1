// KxSymbol's DXF blocks of the built-in shapes, written through dxflib and read back by ezdxf
// (tests/data/symbols/blocks_oracle.py): audit clean, entity counts, SOLID corners in DXF order, the inserts
// of composite shapes with their scale, and block names in R12 files. The blocks of user-defined symbols
// (tests/data/symbols/user_blocks_oracle.py): every kind of draw item by block on layer "0", the hatch of a
// pattern, images left out, a hatch that cannot be written reported, attribute definitions, R12 polylines.

#include "objects/KxSymbol.h"

#include "KxPythonOracle.h"
#include "KxRecordingReports.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "dxf/KxDXFWriter.h"
#include "objects/KxPattern.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <utility>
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
/// Core services whose error report records its lines.
class SymbolDxfServices : public KxCoreServices
{
public:
    KxRecordingReports* reports = nullptr;

protected:
    std::unique_ptr<KxReports> CreateReports() override
    {
        auto made = std::make_unique<KxRecordingReports>();
        reports = made.get();
        return made;
    }
};

/// A polyline (or area) item through the points; `bulge` on the first leg.
tagDRAWDESC* SymbolDxfLine(unsigned type, const std::vector<std::pair<double, double>>& points, double bulge = 0.0)
{
    const auto count = static_cast<std::int64_t>(points.size());
    const int arcs = bulge != 0.0 ? 1 : 0;
    tagDRAWDESC* e = KxDrawBase::AllocElement(type, count, arcs);
    KxDrawBase::SetVertexCount(e, static_cast<int>(count));
    double* d = KxDrawDesc::Slots(e);
    for (std::int64_t i = 0; i < count; ++i) {
        d[4 * i] = points[static_cast<std::size_t>(i)].first;
        d[4 * i + 1] = points[static_cast<std::size_t>(i)].second;
    }
    d[KxDrawDesc::LineFactorSlot(count)] = 1.0;
    const std::int64_t arcSlot = KxDrawDesc::BulgeCountSlot(type, count);
    d[arcSlot] = arcs;
    if (arcs) {
        d[arcSlot + 1] = 0.0;
        d[arcSlot + 2] = 1.0;
        d[arcSlot + 3] = bulge;
    }
    return e;
}

tagDRAWDESC* SymbolDxfInsert(KxSymbol* symbol, double x, double y, double size, double rotation)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 0);
    e->pResource = symbol;
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[3] = size;
    d[4] = rotation;
    return e;
}

tagDRAWDESC* SymbolDxfText(const QString& text, unsigned align)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, text.size());
    e->nInfo = align;
    double* d = KxDrawDesc::Slots(e);
    d[KxDrawDesc::kTextX] = 0.1;
    d[KxDrawDesc::kTextX + 1] = -0.2;
    d[KxDrawDesc::kTextHeight] = 0.25;
    d[KxDrawDesc::kTextAngle] = 90.0;
    char16_t* target = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
    for (qsizetype i = 0; i < text.size(); ++i)
        target[i] = text[i].unicode();
    return e;
}

/// Appends the items to the symbol one by one (no self-reference check needed: no cycles).
void SymbolDxfAdd(KxSymbol& symbol, std::initializer_list<tagDRAWDESC*> items)
{
    for (tagDRAWDESC* e : items)
        symbol.AddDrawItem(e, 0);
}

/// Writes the symbols' blocks through WriteToDxf (block attributes on when `attDefs` is given) and runs the
/// user-block oracle on the asked block names.
QStringList SymbolDxfUserOracle(const QString& path, int version, const std::vector<KxSymbol*>& symbols,
                                const QStringList& asked, const QString* attDefs = nullptr)
{
    {
        KxDXFWriter writer(path, version);
        EXPECT_EQ(writer.IsOpen(), 1);
        if (attDefs) writer.SetBlockAttributeKinds({0, 1});
        std::vector<std::string> names;
        if (version != KxDXFWriter::kR12)
            for (const KxSymbol* symbol : symbols)
                names.push_back(writer.BlockName(symbol->GetName()));
        writer.WriteStart(names, [&] {
            for (KxSymbol* symbol : symbols)
                EXPECT_EQ(symbol->WriteToDxf(&writer, nullptr, attDefs), 1);
        });
        EXPECT_EQ(writer.WriteEnd(), 1);
    }
    QString missing;
    QString error;
    const QStringList rows = kxtest::RunPythonOracle(
        kxtest::DataPath(QStringLiteral("symbols/user_blocks_oracle.py")), QStringList{path} + asked, missing, error);
    if (!missing.isEmpty()) return {QStringLiteral("skip ") + missing};
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return rows;
}

class KxSymbolUserDxf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_previous = KxCoreServices::Install(&m_services);
    }
    void TearDown() override { KxCoreServices::Install(m_previous); }

    QString Path(const QString& name) const { return m_temp.filePath(name); }
    QStringList ErrorLines()
    {
        m_services.GetReports(1);
        return m_services.reports->log;
    }

private:
    QTemporaryDir m_temp;
    SymbolDxfServices m_services;
    KxCoreServices* m_previous = nullptr;
};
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

TEST_F(KxSymbolUserDxf, DrawItemsGoIntoTheBlockByBlockOnLayerZero)
{
    KxSymbol circle;
    circle.SetNumber(5);
    KxSymbol inner(QStringLiteral("Innen"));
    SymbolDxfAdd(inner, {SymbolDxfLine(kDrawPolyline, {{-0.5, 0}, {0.5, 0}})});
    auto pattern = std::make_unique<KxPattern>(QStringLiteral("Strich"));
    pattern->AddLine(QStringLiteral("45, 0,0, 0,0.1"));
    pattern->AddLine(QStringLiteral("135, 0,0, 0,0.1"));
    KxSymbol shaft(QStringLiteral("Schacht"));
    tagDRAWDESC* area = SymbolDxfLine(kDrawArea, {{-0.4, -0.4}, {0.4, -0.4}, {0.4, 0.4}, {-0.4, 0.4}, {-0.4, -0.4}});
    KxDrawBase::SetAreaPattern(area, pattern.get(), 0);
    KxDrawBase::SetPatternFactor(area, 1.0);
    tagDRAWDESC* line = SymbolDxfLine(kDrawPolyline, {{0, 0}, {1, 0}, {1, 1}}, 0.5);
    line->dwPen = kPenInfo;
    SymbolDxfAdd(shaft, {line, area, SymbolDxfLine(kDrawArea, {{0, 0}, {1, 0}, {0, 0}}),
                         SymbolDxfText(QStringLiteral("Ü"), 22), SymbolDxfInsert(&circle, 0.2, 0.3, 0.5, 30.0),
                         SymbolDxfInsert(&inner, 0, 0, -2.0, 0.0), KxDrawBase::AllocElement(kDrawImage, 0)});

    std::vector<std::uint32_t> pens;
    for (const tagDRAWDESC* e = shaft.GetDrawItems(); e; e = e->pNext)
        pens.push_back(e->dwPen);
    const QString attDefs = QStringLiteral("Nummer| |Tiefe");
    const QStringList rows = SymbolDxfUserOracle(Path(QStringLiteral("benutzer.dxf")), KxDXFWriter::kR2000,
                                                 {&circle, &inner, &shaft}, {QStringLiteral("Schacht")}, &attDefs);
    if (!rows.isEmpty() && rows.first().startsWith(QStringLiteral("skip "))) GTEST_SKIP() << rows.first().toStdString();
    // Colour 0 is by block; the image is left out, and so is the area of three vertices (with the warning);
    // the inserts take the magnitude of the size; the tags follow the entities, blank ones skipped.
    const QStringList expected = {
        QStringLiteral("errors 0"),
        QStringLiteral("block Schacht 2 ATTDEF=2 HATCH=1 INSERT=2 LWPOLYLINE=1 TEXT=1"),
        QStringLiteral("polyline 0 0 0 0.000,0.000,0.500 1.000,0.000,0.000 1.000,1.000,0.000"),
        QStringLiteral("hatch 0 0 Strich 0 2"),
        QStringLiteral("text 0 0 Ü 0.250 1 2 90.0"),
        QStringLiteral("insert 0 0 5 0.500 30.0 0.200 0.300"),
        QStringLiteral("insert 0 0 Innen 2.000 0.0 0.000 0.000"),
        QStringLiteral("attdef Nummer 1"),
        QStringLiteral("attdef Tiefe 1"),
    };
    EXPECT_EQ(rows, expected) << rows.join(u'\n').toStdString();
    EXPECT_EQ(ErrorLines(), QStringList{QStringLiteral(
                                "Error 2 Symbol: Eine in Symbol Schacht enthaltene Schraffurumgrenzung schneidet sich selbst.")});
    // The pens are given back as they were.
    std::vector<std::uint32_t> after;
    for (const tagDRAWDESC* e = shaft.GetDrawItems(); e; e = e->pNext)
        after.push_back(e->dwPen);
    EXPECT_EQ(after, pens);
}

TEST_F(KxSymbolUserDxf, R12BlockHasASafeNameAndPolylineVerticesWithoutAttributes)
{
    KxSymbol user(QStringLiteral("Mast ä/1"));
    auto pattern = std::make_unique<KxPattern>(QStringLiteral("Strich"));
    pattern->AddLine(QStringLiteral("45, 0,0, 0,0.1"));
    tagDRAWDESC* area = SymbolDxfLine(kDrawArea, {{-0.4, -0.4}, {0.4, -0.4}, {0.4, 0.4}, {-0.4, 0.4}, {-0.4, -0.4}});
    KxDrawBase::SetAreaPattern(area, pattern.get(), 0);
    SymbolDxfAdd(user, {SymbolDxfLine(kDrawPolyline, {{0, 0}, {0, 1}}, -1.0), area});
    const QStringList rows = SymbolDxfUserOracle(Path(QStringLiteral("r12.dxf")), KxDXFWriter::kR12, {&user},
                                                 {QStringLiteral("MAST_AE1")});
    if (!rows.isEmpty() && rows.first().startsWith(QStringLiteral("skip "))) GTEST_SKIP() << rows.first().toStdString();
    // No block attributes: flags 0 and no ATTDEF; the area is left out (R12 has no HATCH), without a warning.
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows.mid(1), (QStringList{QStringLiteral("block MAST_AE1 0 POLYLINE=1"),
                                        QStringLiteral("polyline 0 0 0 0.000,0.000,-1.000 0.000,1.000,0.000")}))
        << rows.join(u'\n').toStdString();
    EXPECT_TRUE(ErrorLines().isEmpty());
}
