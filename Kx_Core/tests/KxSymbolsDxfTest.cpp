// KxSymbols::LoadFromDXF: blocks of a DXF file as user-defined symbols. data/symbols/make_blocks.py writes the
// file with ezdxf at test time (its blocks are described there): lines, circles, polylines with arcs and
// inserts read; moved to the base point, fitted or scaled by the unit factor, named with the prefix; a
// reference to itself (also through another block), to a block the file lacks, an empty block and a name
// already taken each written as a warning; built-in names only imported with a prefix; replace and cancel.
// The round trip: user symbols written as DXF blocks read back equal. A file that announces more items for an
// entity than the entity holds is refused before dxflib allocates for them.

#include "objects/KxSymbols.h"

#include "KxDataFoldersFixture.h"
#include "KxPythonOracle.h"
#include "KxRecordingApp.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "dxf/KxDXFWriter.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbol.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <memory>
#include <vector>

namespace
{
/// "type x,y,bulge ..." for polylines and areas, "insert NAME x y size rotation" for symbol items.
QStringList SymbolsDxfItems(const KxSymbol* symbol)
{
    QStringList rows;
    for (const tagDRAWDESC* e = symbol ? symbol->GetDrawItems() : nullptr; e; e = e->pNext) {
        const double* d = KxDrawDesc::Slots(e);
        if (e->nType == kDrawSymbol) {
            const auto* referred = static_cast<const KxSymbol*>(e->pResource);
            rows << QStringLiteral("insert %1 %2 %3 %4 %5")
                        .arg(referred ? referred->GetName() : QStringLiteral("-"))
                        .arg(d[0])
                        .arg(d[1])
                        .arg(d[3])
                        .arg(d[4]);
            continue;
        }
        if (!KxDrawDesc::IsLine(e->nType)) continue;
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
        QString row = e->nType == kDrawArea ? QStringLiteral("area") : QStringLiteral("line");
        for (const tagPOLYVERTEX& v : vertices)
            row += QStringLiteral(" %1,%2,%3").arg(v.x, 0, 'g', 6).arg(v.y, 0, 'g', 6).arg(v.bulge, 0, 'g', 6);
        rows << row;
    }
    return rows;
}

/// A BLOCKS section with the block A of one line and the entity `name`, whose group `code` announces `count`
/// items and is followed by five pairs (two vertices and an elevation).
QByteArray SymbolsDxfCountFile(const char* name, const char* code, const char* count)
{
    return QByteArray("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n70\n0\n10\n0\n20\n0\n30\n0\n"
                      "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\n") +
           name + "\n8\n0\n" + code + '\n' + count +
           "\n10\n0\n20\n0\n10\n1\n20\n0\n30\n0\n0\nENDBLK\n0\nENDSEC\n0\nEOF\n";
}

class KxSymbolsDxfTest : public KxDataFoldersFixtureOf<KxRecordingApp>
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixtureOf<KxRecordingApp>::SetUp();
        table = std::make_unique<KxSymbols>(0);
        table->SetFeedback(&feedback);
        table->SetFileNames(QStringLiteral("SYMBOL.DAT"), 1, 0);
        table->LoadSymbolData();
        file = temp.filePath(QStringLiteral("bloecke.dxf"));
    }

    /// Writes the fixture file with ezdxf; false (the test skipped) when ezdxf is missing.
    bool MakeFile()
    {
        QString missing;
        QString error;
        kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("symbols/make_blocks.py")), {file}, missing, error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return missing.isEmpty() && error.isEmpty();
    }

    /// The error-file lines written so far, without "Error 2 DxfRead: ".
    QStringList Warnings()
    {
        QStringList lines;
        for (const QString& line : app.Log())
            lines << QString(line).remove(QStringLiteral("Error 2 DxfRead: "));
        return lines;
    }

    const QStringList allBlocks = {QStringLiteral("Kreuz"), QStringLiteral("Ring"), QStringLiteral("Mast"),
                                   QStringLiteral("A"),     QStringLiteral("B"),    QStringLiteral("Selbst"),
                                   QStringLiteral("Fremd"), QStringLiteral("Leer"), QStringLiteral("1"),
                                   QStringLiteral("5")};
    KxRecordingFeedback feedback;
    std::unique_ptr<KxSymbols> table;
    QString file;
};
} // namespace

TEST_F(KxSymbolsDxfTest, BlocksBecomeSymbolsWithTheirReferencesAndWarnings)
{
    if (!MakeFile()) GTEST_SKIP() << "ezdxf is missing";
    ASSERT_EQ(table->LoadFromDXF(file, &allBlocks, QString(), 0, 1.0, KxSymbols::kGlobal, nullptr, 0, 0), 4);
    EXPECT_EQ(Warnings(), (QStringList{
                              QStringLiteral("Der Block Selbst referenziert sich selbst. Die Selbstreferenz wurde "
                                             "aus seiner Definition entfernt."),
                              QStringLiteral("Der Block Fremd verweist auf den nicht gültig definierten oder nicht "
                                             "zum Import markierten Block Unbekannt. Daher wird der Block Unbekannt "
                                             "als Standardsymbol angelegt."),
                              QStringLiteral("Der Block A referenziert sich selbst. Die Selbstreferenz wurde aus "
                                             "seiner Definition entfernt."),
                              QStringLiteral("Der Block Leer enthält keine für ORTELA auswertbaren Elemente. Daher "
                                             "wurde ihm das Standardsymbol hinzugefügt."),
                          }));
    EXPECT_EQ(SymbolsDxfItems(table->GetSymbol(QStringLiteral("Kreuz"), 0)),
              (QStringList{QStringLiteral("line -1,0,0 1,0,0"), QStringLiteral("line 0,-1,0 0,1,0")}));
    // The ring is moved to its base point: the circle as two half arcs around the origin.
    EXPECT_EQ(SymbolsDxfItems(table->GetSymbol(QStringLiteral("Ring"), 0)),
              QStringList{QStringLiteral("line 2,0,1 -2,0,1 2,0,0")});
    // The built-in 5 is not replaced by the block of its name; the reference takes the built-in symbol.
    EXPECT_EQ(SymbolsDxfItems(table->GetSymbol(QStringLiteral("Mast"), 0)),
              (QStringList{QStringLiteral("line 0,0,0.5 1,0,0 1,1,0"), QStringLiteral("insert Kreuz 0.2 0.3 0.5 30"),
                           QStringLiteral("insert 5 0 0 1 0")}));
    EXPECT_EQ(table->GetSymbol(5)->IsInternal(), 1);
    EXPECT_EQ(table->GetDataSet(QStringLiteral("1"), KxSymbols::kGlobal), nullptr);
    EXPECT_EQ(SymbolsDxfItems(table->GetSymbol(QStringLiteral("Selbst"), 0)),
              QStringList{QStringLiteral("line 0,0,0 0,1,0")});
    // A keeps its line, its reference to B closed the cycle; B, met after, then refers to A without one.
    EXPECT_EQ(SymbolsDxfItems(table->GetSymbol(QStringLiteral("A"), 0)),
              QStringList{QStringLiteral("line 0,0,0 1,1,0")});
    EXPECT_EQ(SymbolsDxfItems(table->GetSymbol(QStringLiteral("B"), 0)),
              QStringList{QStringLiteral("insert A 1 1 1 0")});
    EXPECT_EQ(SymbolsDxfItems(table->GetSymbol(QStringLiteral("Leer"), 0)),
              QStringList{QStringLiteral("insert 99 0 0 1 0")});
    EXPECT_EQ(SymbolsDxfItems(table->GetSymbol(QStringLiteral("Fremd"), 0)),
              (QStringList{QStringLiteral("line 0,0,0 1,0,0"), QStringLiteral("insert Unbekannt 0 0 1 0")}));
    ASSERT_NE(table->GetDataSet(QStringLiteral("Unbekannt"), KxSymbols::kTemporary), nullptr);
    EXPECT_EQ(table->GetCount(KxSymbols::kGlobal), 8);
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

TEST_F(KxSymbolsDxfTest, PrefixFitAndUnitFactor)
{
    if (!MakeFile()) GTEST_SKIP() << "ezdxf is missing";
    struct Case
    {
        const char* what;
        QString prefix;
        int autoFit;
        double factor;
        QString name;
        QStringList cross;
        QString crossInMast;
    };
    const Case cases[] = {
        {"factor",
         QString(),
         0,
         2.0,
         QStringLiteral("Kreuz"),
         {QStringLiteral("line -2,0,0 2,0,0"), QStringLiteral("line 0,-2,0 0,2,0")},
         QStringLiteral("insert Kreuz 0.4 0.6 0.5 30")},
        // Fitting ignores the factor; the cross holds the origin and is scaled by 1 / (2 x 1), the mast
        // (up to y 1) by 1 / 2 as well.
        {"fit",
         QStringLiteral("X_"),
         1,
         2.0,
         QStringLiteral("X_Kreuz"),
         {QStringLiteral("line -0.5,0,0 0.5,0,0"), QStringLiteral("line 0,-0.5,0 0,0.5,0")},
         QStringLiteral("insert X_Kreuz 0.1 0.15 0.25 30")},
    };
    for (const Case& c : cases) {
        KxSymbols fresh(0);
        fresh.SetFeedback(&feedback);
        fresh.SetFileNames(QStringLiteral("SYMBOL.DAT"), 1, 0);
        fresh.LoadSymbolData();
        const QStringList blocks = {QStringLiteral("Kreuz"), QStringLiteral("Mast"), QStringLiteral("1")};
        ASSERT_GE(fresh.LoadFromDXF(file, &blocks, c.prefix, c.autoFit, c.factor, KxSymbols::kLocal, nullptr, 0, 0), 0)
            << c.what;
        EXPECT_EQ(SymbolsDxfItems(fresh.GetSymbol(c.name, 0)), c.cross) << c.what;
        const QStringList mast = SymbolsDxfItems(fresh.GetSymbol(c.prefix + QStringLiteral("Mast"), 0));
        EXPECT_EQ(mast.value(1), c.crossInMast) << c.what;
        // With a prefix the block "1" comes in beside the built-in symbol 1.
        EXPECT_EQ(fresh.GetDataSet(c.prefix + QStringLiteral("1"), KxSymbols::kLocal) != nullptr, !c.prefix.isEmpty())
            << c.what;
    }
}

TEST_F(KxSymbolsDxfTest, TakenNamesReplaceAndCancel)
{
    if (!MakeFile()) GTEST_SKIP() << "ezdxf is missing";
    const QStringList blocks = {QStringLiteral("Kreuz"), QStringLiteral("Ring")};
    // A placeholder of the temporary scope keeps its name: the block is not imported.
    KxSymbol* placeholder = table->AddNewSymbol(QStringLiteral("Kreuz"), 0);
    ASSERT_EQ(table->LoadFromDXF(file, &blocks, QString(), 0, 1.0, KxSymbols::kGlobal, nullptr, 0, 0), 1);
    EXPECT_EQ(Warnings(),
              QStringList{QStringLiteral("Der Block Kreuz existiert bereits und wird deshalb nicht importiert.")});
    EXPECT_EQ(table->GetSymbol(QStringLiteral("Kreuz"), 0), placeholder);
    ASSERT_NE(table->GetDataSet(QStringLiteral("Ring"), KxSymbols::kGlobal), nullptr);

    // Replace removes the placeholder and the ring first: both come in from the file.
    ASSERT_EQ(table->LoadFromDXF(file, &blocks, QString(), 0, 1.0, KxSymbols::kGlobal, nullptr, 1, 0), 0);
    EXPECT_EQ(table->GetDataSet(QStringLiteral("Kreuz"), KxSymbols::kTemporary), nullptr);
    EXPECT_EQ(SymbolsDxfItems(table->GetSymbol(QStringLiteral("Kreuz"), 0)).size(), 2);

    // Cancelled at the first progress: -1 and nothing added.
    const QStringList mast = {QStringLiteral("Mast")};
    KxRecordingFeedback stopping;
    stopping.StopAtProgress(2);
    EXPECT_EQ(table->LoadFromDXF(file, &mast, QString(), 0, 1.0, KxSymbols::kGlobal, &stopping, 0, 0), -1);
    EXPECT_EQ(table->GetSymbol(QStringLiteral("Mast"), 0), nullptr);
    EXPECT_EQ(table->LoadFromDXF(temp.filePath(QStringLiteral("fehlt.dxf")), &mast, QString(), 0, 1.0,
                                 KxSymbols::kGlobal, nullptr, 0, 0),
              -1);
}

TEST_F(KxSymbolsDxfTest, UserSymbolsWrittenAsDxfReadBackEqual)
{
    KxPattern* standard = KxCoreServices::Get().GetPatterns()->GetPattern(QStringLiteral("STANDARD"), 0, -1);
    ASSERT_NE(standard, nullptr);
    KxSymbol inner(QStringLiteral("Innen"));
    KxSymbol outer(QStringLiteral("Aussen"));
    {
        std::vector<tagPOLYVERTEX> line(3);
        line[0].x = -0.5;
        line[0].bulge = 0.25;
        line[1].x = 0.5;
        line[2].x = 0.5;
        line[2].y = 0.5;
        inner.AddDrawItem(KxDrawBase::CreateItemFromVertices(line, kDrawPolyline, 0), 0);
        std::vector<tagPOLYVERTEX> ring(5);
        const double corners[5][2] = {{-0.4, -0.4}, {0.4, -0.4}, {0.4, 0.4}, {-0.4, 0.4}, {-0.4, -0.4}};
        for (int i = 0; i < 5; ++i) {
            ring[static_cast<std::size_t>(i)].x = corners[i][0];
            ring[static_cast<std::size_t>(i)].y = corners[i][1];
        }
        tagDRAWDESC* area = KxDrawBase::CreateItemFromVertices(ring, kDrawArea, 0);
        KxDrawBase::SetAreaPattern(area, standard, 0);
        KxDrawBase::SetPatternFactor(area, 2.0);
        KxDrawDesc::Slots(area)[KxDrawDesc::LineFactorSlot(5) + 4] = 45.0;
        outer.AddDrawItem(area, 0);
        tagDRAWDESC* reference = KxDrawBase::AllocElement(kDrawSymbol, 0);
        reference->pResource = &inner;
        KxDrawDesc::Slots(reference)[0] = 0.25;
        KxDrawDesc::Slots(reference)[3] = 0.5;
        KxDrawDesc::Slots(reference)[4] = 15.0;
        outer.AddDrawItem(reference, 0);
        tagDRAWDESC* builtIn = KxDrawBase::AllocElement(kDrawSymbol, 0);
        builtIn->pResource = table->GetSymbol(5);
        KxDrawDesc::Slots(builtIn)[3] = 1.0;
        outer.AddDrawItem(builtIn, 0);
        // Symbols draw with the pens of their inserts (as the table sets the items of file symbols).
        for (KxSymbol* symbol : {&inner, &outer})
            for (tagDRAWDESC* e = symbol->GetDrawItems(); e; e = e->pNext)
                e->dwPen = 0;
    }
    {
        KxDXFWriter writer(file, KxDXFWriter::kR2000);
        ASSERT_EQ(writer.IsOpen(), 1);
        KxSymbol* five = table->GetSymbol(5);
        writer.WriteStart({"Innen", "Aussen", "5"}, [&] {
            inner.WriteToDxf(&writer, nullptr, nullptr);
            outer.WriteToDxf(&writer, nullptr, nullptr);
            five->WriteToDxf(&writer, nullptr, nullptr);
        });
        ASSERT_EQ(writer.WriteEnd(), 1);
    }
    const QStringList blocks = {QStringLiteral("Innen"), QStringLiteral("Aussen"), QStringLiteral("5")};
    ASSERT_EQ(table->LoadFromDXF(file, &blocks, QString(), 0, 1.0, KxSymbols::kGlobal, nullptr, 0, 0), 0);
    const KxSymbol* innerBack = table->GetSymbol(QStringLiteral("Innen"), 0);
    const KxSymbol* outerBack = table->GetSymbol(QStringLiteral("Aussen"), 0);
    ASSERT_NE(innerBack, nullptr);
    ASSERT_NE(outerBack, nullptr);
    EXPECT_EQ(SymbolsDxfItems(innerBack), SymbolsDxfItems(&inner));
    EXPECT_EQ(SymbolsDxfItems(outerBack), SymbolsDxfItems(&outer));
    EXPECT_EQ(innerBack->CompareTo(inner), 0);
    EXPECT_EQ(outerBack->CompareTo(outer), 0);
    const tagDRAWDESC* area = outerBack->GetDrawItems();
    ASSERT_EQ(area->nType, static_cast<std::uint32_t>(kDrawArea));
    EXPECT_EQ(KxDrawBase::GetAreaPattern(area), standard);
}

TEST_F(KxSymbolsDxfTest, ACountOfMoreItemsThanItsEntityHoldsRefusesTheFile)
{
    struct Case
    {
        const char* name;
        const char* code;
        const char* count;
        int items; ///< of the symbol A; -1: the file is refused
    };
    // The five pairs after the count can hold five items at most; dxflib would reserve up to four doubles for
    // each item announced (the last two cases overflow its int size and throw). A polyline that announces more
    // vertices than it has keeps those it has; a count below 1 announces nothing.
    const Case cases[] = {
        {"LWPOLYLINE", "90", "5", 2},  {"LWPOLYLINE", "90", "-1", 1}, {"SPLINE", "72", "5", 1},
        {"LWPOLYLINE", "90", "6", -1}, {"SPLINE", "72", "6", -1},     {"SPLINE", "73", "1000", -1},
        {"SPLINE", "74", "70000", -1}, {"LEADER", "76", "6", -1},     {"LWPOLYLINE", "90", "982923491", -1},
        {"SPLINE", "73", "982923491", -1},
    };
    const QStringList blocks = {QStringLiteral("A")};
    for (const Case& c : cases) {
        const std::string what = std::string(c.name) + ' ' + c.code + '=' + c.count;
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(SymbolsDxfCountFile(c.name, c.code, c.count));
        }
        KxSymbols fresh(0);
        fresh.SetFeedback(&feedback);
        fresh.SetFileNames(QStringLiteral("SYMBOL.DAT"), 1, 0);
        fresh.LoadSymbolData();
        EXPECT_EQ(fresh.LoadFromDXF(file, &blocks, QString(), 0, 1.0, KxSymbols::kGlobal, nullptr, 0, 0),
                  c.items < 0 ? -1 : 0)
            << what;
        const KxDataSet* read = fresh.GetDataSet(QStringLiteral("A"), KxSymbols::kGlobal);
        EXPECT_EQ(read != nullptr, c.items >= 0) << what;
        if (read) {
            EXPECT_EQ(SymbolsDxfItems(fresh.GetSymbol(QStringLiteral("A"), 0)).size(), c.items) << what;
        }
    }
    EXPECT_TRUE(Warnings().isEmpty());
}

TEST_F(KxSymbolsDxfTest, AMalformedCodeLineIsCountedInTheErrorFileAndTheBlockStillRead)
{
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // "x8" is no group code: its value and the line after it are dropped, the line keeps its end points.
        out.write("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n10\n0\n20\n0\n0\nLINE\nx8\n0\n99\n10\n0\n20\n0\n11\n2\n21\n0\n"
                  "0\nENDBLK\n0\nENDSEC\n0\nEOF\n");
    }
    const QStringList blocks = {QStringLiteral("A")};
    testing::internal::CaptureStderr();
    EXPECT_EQ(table->LoadFromDXF(file, &blocks, QString(), 0, 1.0, KxSymbols::kGlobal, nullptr, 0, 0), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "DXF Filter: There have been 1 errors. The drawing might be incomplete / incorrect.\n");
    EXPECT_EQ(Warnings(), QStringList(QStringLiteral(
                              "DXF Filter: There have been 1 errors. The drawing might be incomplete / incorrect.")));
    EXPECT_EQ(SymbolsDxfItems(table->GetSymbol(QStringLiteral("A"), 0)),
              QStringList(QStringLiteral("line 0,0,0 2,0,0")));
}
