// KxSymbols: SYMBOL.DAT in both layouts (the old fixed-column file saves in the current layout byte for
// byte, the current file reads back the same symbols and saves unchanged), the expansion of the kept lines,
// the built-in symbols, look-ups by name and number, placeholders with their one message, nested symbols
// that would refer to themselves, the copy, the removal before an import and the trace lines.
//
// data/symbols/old/SYMBOL.DAT: a comment, a line before the first header (skipped), symbol 101 (moves and
// draws: two polylines), a header numbered 1200 at line 9 (refused, its line skipped), symbol 102 with a
// reference to symbol 5 (size 0.3, commas as decimal points), a reference of size 0.0004 (nothing) and a
// polyline, symbol 103 without lines (dropped), symbol 104 with a reference to itself (refused on expansion)
// and a polyline. data/symbols/expected/SYMBOL.DAT is that file after load, expansion and save.
// data/symbols/current/SYMBOL.DAT: "[Kreuz]" with a "!" line and an empty line, "[[Mast/Nr:1]]" referring
// to "kreuz", "[Leer]" with a comment only, "[]" and "[5]" (replaced by the built-in symbol 5).
// data/symbols/expected/current.DAT is that file after load, expansion and save.
// data/symbols/nested/SYMBOL.DAT: A refers to B and B to A; C holds an unreadable line.

#include "objects/KxSymbols.h"

#include "KxDataFoldersFixture.h"
#include "KxRecordingApp.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawResources.h"
#include "objects/KxLayer.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbolDC.h"
#include "platform/KxDC.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using SymbolsTestPoints = std::vector<std::pair<double, double>>;

SymbolsTestPoints SymbolsTestVertices(const tagDRAWDESC* e)
{
    SymbolsTestPoints points;
    const double* d = KxDrawDesc::Slots(e);
    for (std::int64_t i = 0; i < KxDrawDesc::VertexCount(e); ++i)
        points.emplace_back(d[4 * i], d[4 * i + 1]);
    return points;
}

/// The items of the symbol: the vertices of its polylines, in order; a symbol item adds no entry.
std::vector<SymbolsTestPoints> SymbolsTestPolylines(const KxSymbol* symbol)
{
    std::vector<SymbolsTestPoints> items;
    for (const tagDRAWDESC* e = symbol->GetDrawItems(); e; e = e->pNext)
        if (e->nType == kDrawPolyline) items.push_back(SymbolsTestVertices(e));
    return items;
}

std::vector<const tagDRAWDESC*> SymbolsTestItemsOfType(const KxSymbol* symbol, unsigned type)
{
    std::vector<const tagDRAWDESC*> items;
    for (const tagDRAWDESC* e = symbol->GetDrawItems(); e; e = e->pNext)
        if (e->nType == type) items.push_back(e);
    return items;
}

class KxSymbolsTest : public KxDataFoldersFixtureOf<KxRecordingApp>
{
protected:
    void Install(const QString& fixture) const
    {
        kxtest::WriteFile(dat + QStringLiteral("SYMBOL.DAT"),
                          kxtest::ReadAll(kxtest::DataPath(QStringLiteral("symbols/") + fixture)));
    }

    QByteArray Saved() const { return kxtest::ReadAll(dat + QStringLiteral("SYMBOL.DAT")); }
    static QByteArray Golden(const QString& name)
    {
        return kxtest::ReadAll(kxtest::DataPath(QStringLiteral("symbols/expected/") + name));
    }

    /// A table reading the files of the folders, its questions recorded.
    std::unique_ptr<KxSymbols> Load()
    {
        auto table = std::make_unique<KxSymbols>(0);
        table->SetFeedback(&feedback);
        table->SetFileNames(QStringLiteral("SYMBOL.DAT"), 1, 0);
        table->LoadSymbolData();
        return table;
    }

    KxRecordingFeedback feedback;
};
} // namespace

// ---- SYMBOL.DAT ---------------------------------------------------------------------------------------

TEST_F(KxSymbolsTest, OldFormatLoadsExpandsAndSavesInTheCurrentFormat)
{
    Install(QStringLiteral("old/SYMBOL.DAT"));
    auto table = Load();
    EXPECT_EQ(table->IsOldFormat(KxSymbols::kGlobal), 1);
    EXPECT_EQ(table->GetModified(), 1); // so that the next save rewrites it
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("SYMBOL.DAT Zeile 9:")))
        << feedback.Messages()[0].toStdString();
    EXPECT_EQ(table->GetSymbol(QStringLiteral("1200"), 0), nullptr);
    EXPECT_EQ(table->GetSymbol(QStringLiteral("103"), 0), nullptr); // no lines
    EXPECT_EQ(table->GetCount(KxSymbols::kGlobal), 3);

    ASSERT_EQ(table->ExpandGeometry(), 1);
    KxSymbol* first = table->GetSymbol(101);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNumber(), KxSymbol::kUserNumber);
    EXPECT_TRUE(first->GetKeptLines().isEmpty());
    EXPECT_EQ(SymbolsTestPolylines(first), (std::vector<SymbolsTestPoints>{{{0, 0}, {1, 0}, {1, 1}}, {{2, 2}, {3, 3}}}));

    KxSymbol* second = table->GetSymbol(102);
    ASSERT_NE(second, nullptr);
    const auto references = SymbolsTestItemsOfType(second, kDrawSymbol);
    ASSERT_EQ(references.size(), 1u); // the one of size 0.0004 adds nothing
    EXPECT_EQ(references[0]->pResource, table->GetSymbol(5));
    const double* d = KxDrawDesc::Slots(references[0]);
    EXPECT_DOUBLE_EQ(d[0], 0.1);
    EXPECT_DOUBLE_EQ(d[1], 0.2);
    EXPECT_DOUBLE_EQ(d[3], 0.3);
    EXPECT_DOUBLE_EQ(d[4], 45.0);
    EXPECT_EQ(SymbolsTestPolylines(second), (std::vector<SymbolsTestPoints>{{{0, 0}, {0.5, 0}}}));

    // Symbol 104 naming itself: that item is refused with the message, its polyline stays.
    KxSymbol* fourth = table->GetSymbol(104);
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(SymbolsTestItemsOfType(fourth, kDrawSymbol).empty());
    EXPECT_EQ(SymbolsTestPolylines(fourth), (std::vector<SymbolsTestPoints>{{{0, 0}, {0.1, 0.1}}}));
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_TRUE(feedback.Messages()[1].contains(QStringLiteral("Symbol 104 verursacht")))
        << feedback.Messages()[1].toStdString();

    ASSERT_EQ(table->SaveData(), 1);
    EXPECT_EQ(Saved(), Golden(QStringLiteral("SYMBOL.DAT")));
}

TEST_F(KxSymbolsTest, CurrentFormatReadsNamesAndSavesKeptLinesUntilExpanded)
{
    Install(QStringLiteral("current/SYMBOL.DAT"));
    auto table = Load();
    EXPECT_EQ(table->IsOldFormat(KxSymbols::kGlobal), 0);
    EXPECT_EQ(table->GetModified(), 0);
    EXPECT_EQ(table->GetSymbol(QStringLiteral("Leer"), 0), nullptr); // comment lines only
    KxSymbol* mast = table->GetSymbol(QStringLiteral("mastnr1"), 0);
    ASSERT_NE(mast, nullptr);
    EXPECT_EQ(mast->GetName(), QStringLiteral("MastNr1")); // "[[", "]]", "/" and ":" removed
    EXPECT_EQ(mast->GetKeptLines().size(), 3);
    ASSERT_NE(table->GetSymbol(QStringLiteral("L"), 0), nullptr); // the empty header
    KxSymbol* five = table->GetSymbol(QStringLiteral("5"), 0);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->GetNumber(), 5); // the file's "5" gave way to the built-in symbol
    EXPECT_EQ(table->GetCount(KxSymbols::kGlobal), 3);
    EXPECT_TRUE(feedback.Questions().isEmpty());

    // Not expanded yet: a save writes the kept lines as they were read (without comments and empty lines).
    table->SetModified(1);
    ASSERT_EQ(table->SaveData(), 1);
    EXPECT_EQ(Saved(), "\xEF\xBB\xBF[Kreuz]\r\np  0  -0.50000   0.00000\r\np  1   0.50000   0.00000\r\n"
                       "p  0   0.00000  -0.50000\r\np  1   0.00000   0.50000\r\n"
                       "[L]\r\np  0   0.00000   0.00000\r\np  1   0.25000   0.25000\r\n"
                       "[MastNr1]\r\ns      0.00000   0.00000   0.00000   0.50000  45.000                 kreuz|\r\n"
                       "p  0  -0.50000  -0.50000\r\np  1   0.50000  -0.50000\r\n");
}

TEST_F(KxSymbolsTest, CurrentFormatExpandsSavesGoldenAndReadsBackTheSameSymbols)
{
    Install(QStringLiteral("current/SYMBOL.DAT"));
    auto table = Load();
    ASSERT_EQ(table->ExpandGeometry(), 1);
    KxSymbol* cross = table->GetSymbol(QStringLiteral("Kreuz"), 0);
    KxSymbol* mast = table->GetSymbol(QStringLiteral("MastNr1"), 0);
    ASSERT_TRUE(cross && mast);
    EXPECT_EQ(SymbolsTestPolylines(cross),
              (std::vector<SymbolsTestPoints>{{{-0.5, 0}, {0.5, 0}}, {{0, -0.5}, {0, 0.5}}}));
    const auto references = SymbolsTestItemsOfType(mast, kDrawSymbol);
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(references[0]->pResource, cross); // found without regard to case
    EXPECT_EQ(table->HasNested(cross), mast);
    table->SetModified(1);
    ASSERT_EQ(table->SaveData(), 1);
    const QByteArray golden = Golden(QStringLiteral("current.DAT"));
    EXPECT_EQ(Saved(), golden);

    auto again = Load();
    ASSERT_EQ(again->ExpandGeometry(), 1);
    for (const char* name : {"Kreuz", "MastNr1", "L"}) {
        const KxSymbol* read = again->GetSymbol(QString::fromLatin1(name), 0);
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(read->CompareTo(*table->GetSymbol(QString::fromLatin1(name), 0)), 0) << name;
    }
    again->SetModified(1);
    ASSERT_EQ(again->SaveData(), 1);
    EXPECT_EQ(Saved(), golden);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxSymbolsTest, MutuallyNestedSymbolsAreRefusedOnExpansionAndBadLinesNoted)
{
    Install(QStringLiteral("nested/SYMBOL.DAT"));
    auto table = Load();
    ASSERT_EQ(table->ExpandGeometry(), 1);
    KxSymbol* a = table->GetSymbol(QStringLiteral("A"), 0);
    KxSymbol* b = table->GetSymbol(QStringLiteral("B"), 0);
    ASSERT_TRUE(a && b);
    // A took B while B was still empty; B naming A would close the circle and is refused.
    EXPECT_EQ(a->HasNested(b), 1);
    EXPECT_EQ(b->GetDrawItems(), nullptr);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Das neue Symbol A verursacht")))
        << feedback.Messages()[0].toStdString();
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("im aktuellen Symbol B")));
    // The unreadable line of C is noted and skipped; the rest of C stands.
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].contains(QStringLiteral("Zeile 1"))) << feedback.Notes()[0].toStdString();
    EXPECT_EQ(SymbolsTestPolylines(table->GetSymbol(QStringLiteral("C"), 0)),
              (std::vector<SymbolsTestPoints>{{{0, 0}, {0.5, 0.5}}}));
}

TEST_F(KxSymbolsTest, ExpansionGivesItemsPenZeroTheDefaultLayerAndTheSolidType)
{
    Install(QStringLiteral("current/SYMBOL.DAT"));
    auto table = Load();
    ASSERT_EQ(table->ExpandGeometry(), 1);
    const tagDRAWDESC* e = table->GetSymbol(QStringLiteral("MastNr1"), 0)->GetDrawItems();
    ASSERT_NE(e, nullptr);
    KxLineType* solid = KxCoreServices::Get().GetLineTypes()->GetLineType(1, 0);
    for (; e; e = e->pNext) {
        EXPECT_EQ(e->dwPen, 0u);
        ASSERT_NE(e->pLayer, nullptr);
        EXPECT_EQ(e->pLayer->GetName(), KxLayer::GetDefaultName(0));
        if (e->nType == kDrawPolyline) {
            EXPECT_EQ(e->pResource, solid);
        }
    }
    EXPECT_EQ(table->ExpandGeometry(), 1); // once only
}

// ---- Built-in symbols and look-ups --------------------------------------------------------------------

TEST_F(KxSymbolsTest, BuiltInSymbolsAndTheirCentreVariants)
{
    auto table = Load();
    EXPECT_EQ(table->GetCount(KxSymbols::kBuiltIn), 99 + 13);
    EXPECT_EQ(table->GetModified(), 0);
    struct Case
    {
        int asked;
        const char* name;
    };
    // A negative number without centre variant is taken as positive.
    for (const Case& c : {Case{1, "1"}, Case{-1, "-1"}, Case{-2, "2"}, Case{-47, "-47"}, Case{-48, "48"},
                          Case{99, "99"}}) {
        const KxSymbol* symbol = table->GetSymbol(c.asked);
        ASSERT_NE(symbol, nullptr) << c.asked;
        EXPECT_EQ(symbol->GetName(), QString::fromLatin1(c.name)) << c.asked;
        EXPECT_EQ(symbol->IsInternal(), 1) << c.asked;
        EXPECT_EQ(symbol->GetSymbolDC(), table->GetSymbolDC()) << c.asked;
    }
    EXPECT_EQ(table->GetSymbol(100), nullptr);
    EXPECT_EQ(table->GetSymbol(0), nullptr);

    // Built-in symbols are never written.
    table->SetModified(1);
    ASSERT_EQ(table->SaveData(), 1);
    EXPECT_FALSE(QFile::exists(dat + QStringLiteral("SYMBOL.DAT")));
}

TEST_F(KxSymbolsTest, NameLookUpsIgnoreCaseAndTheEmptyNameIsThePointSymbol)
{
    Install(QStringLiteral("current/SYMBOL.DAT"));
    auto table = Load();
    EXPECT_EQ(table->GetSymbol(QStringLiteral("KREUZ"), 0), table->GetSymbol(QStringLiteral("Kreuz"), 0));
    EXPECT_EQ(table->GetSymbol(QString(), 1), table->GetSymbol(99));
    EXPECT_EQ(table->GetSymbol(QStringLiteral("   "), 1), table->GetSymbol(99));
    EXPECT_EQ(table->GetSymbol(QString(), 0), nullptr);
    EXPECT_EQ(table->SeekBestSymbol(QStringLiteral("Kreuz  ")), table->GetSymbol(QStringLiteral("Kreuz"), 0));
    EXPECT_EQ(table->SeekBestSymbol(QStringLiteral("Mast/Nr:9")), table->GetSymbol(QStringLiteral("MastNr1"), 0));
    EXPECT_EQ(table->SeekBestSymbol(QStringLiteral("   ")), nullptr);
    EXPECT_EQ(table->SeekBestSymbol(QStringLiteral("Zaun")), nullptr);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxSymbolsTest, PlaceholdersDrawAsThePointSymbolAndOnlyTheFirstTellsTheUser)
{
    auto table = Load();
    KxSymbol* first = table->GetSymbol(QStringLiteral("Hydrant"), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNumber(), KxSymbol::kUserNumber);
    ASSERT_NE(first->GetDrawItems(), nullptr);
    EXPECT_EQ(first->GetDrawItems()->pResource, table->GetSymbol(99));
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(first->GetDrawItems())[3], 1.0);
    EXPECT_EQ(first->IsPoint(), 1);
    EXPECT_EQ(table->GetCount(KxSymbols::kTemporary), 1);
    EXPECT_EQ(table->GetSymbol(QStringLiteral("hydrant"), 1), first); // found, not made again
    ASSERT_NE(table->GetSymbol(QStringLiteral("Schacht"), 1), nullptr);
    EXPECT_EQ(table->GetPlaceholderCount(), 2);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("Das Symbol Hydrant ist unbekannt.")))
        << feedback.Messages()[0].toStdString();
    EXPECT_EQ(table->AddNewSymbol(QStringLiteral("  "), 1), nullptr);

    // Placeholders live in memory only.
    table->SetModified(1);
    ASSERT_EQ(table->SaveData(), 1);
    EXPECT_FALSE(QFile::exists(dat + QStringLiteral("SYMBOL.DAT")));
}

TEST_F(KxSymbolsTest, SilentTableWritesThePlaceholderMessageOnceIntoTheErrorFile)
{
    auto table = Load();
    table->SetSilentMode(1);
    table->GetSymbol(QStringLiteral("Hydrant"), 1);
    table->GetSymbol(QStringLiteral("Schacht"), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    const QStringList errors = app.Log().filter(QStringLiteral("Error 2 Symbol: Das Symbol"));
    ASSERT_EQ(errors.size(), 1) << app.Log().join(u'\n').toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Hydrant")));
}

TEST_F(KxSymbolsTest, LookUpsAndPlaceholdersAreTracedWithTheTickCount)
{
    auto table = Load();
    {
        KxRecordingTrace trace;
        table->GetSymbol(QStringLiteral("Hydrant"), 1);
        table->AddSymbol(new KxSymbol(QStringLiteral("Neu")), KxSymbols::kLocal);
        const QStringList lines = trace.Lines().filter(QStringLiteral("KxSymbols."));
        ASSERT_EQ(lines.size(), 7) << trace.Lines().join(u'\n').toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("KxSymbols.GetSymbol():  map size=   112 TickCount=")))
            << lines[0].toStdString();
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" Name=Hydrant")));
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("KxSymbols.AddNewSymbol(): Start         TickCount=")));
        EXPECT_TRUE(lines[5].startsWith(QStringLiteral("KxSymbols.AddNewSymbol(): Symbol added  TickCount=")));
        EXPECT_TRUE(lines[6].startsWith(QStringLiteral("KxSymbols.AddSymbol(): map size=   113  TickCount=")))
            << lines[6].toStdString();
    }
    KxRecordingTrace off;
    off.SetOn(false);
    table->GetSymbol(QStringLiteral("Schacht"), 1);
    EXPECT_TRUE(off.Lines().isEmpty());
}

// ---- Changes, copy, upkeep ------------------------------------------------------------------------------

TEST_F(KxSymbolsTest, AddSymbolGoesToTheLocalScopeAndDeleteLeavesTheObject)
{
    auto table = Load();
    auto* symbol = new KxSymbol(QStringLiteral("Neu"));
    ASSERT_EQ(table->AddSymbol(symbol, -1), 1);
    EXPECT_EQ(table->GetCount(KxSymbols::kLocal), 1);
    EXPECT_EQ(symbol->GetSymbolDC(), table->GetSymbolDC());
    EXPECT_EQ(table->AddSymbol(symbol, KxSymbols::kLocal), 0); // exists there
    table->DeleteSymbol(symbol);
    EXPECT_EQ(table->GetSymbol(QStringLiteral("Neu"), 0), nullptr);
    delete symbol; // the caller's again
}

TEST_F(KxSymbolsTest, DeleteSymbolsTillScopeHandsOverEachRemovedSymbolOnce)
{
    auto table = Load();
    const QString name = QStringLiteral("Baum");
    KxSymbol* global = new KxSymbol(name);
    KxSymbol* local = new KxSymbol(name);
    KxSymbol* temporary = new KxSymbol(name);
    ASSERT_EQ(table->AddSymbol(global, KxSymbols::kGlobal), 1);
    ASSERT_EQ(table->AddSymbol(local, KxSymbols::kLocal), 1);
    ASSERT_EQ(table->AddSymbol(temporary, KxSymbols::kTemporary), 1);
    std::vector<KxSymbol*> removed;
    table->DeleteSymbolsTillScope({name, QStringLiteral("7")}, KxSymbols::kRegional, &removed);
    EXPECT_EQ(removed, (std::vector<KxSymbol*>{temporary, local}));
    EXPECT_EQ(table->GetSymbol(name, 0), global);
    EXPECT_NE(table->GetSymbol(7), nullptr); // scope 0 is never touched
    for (KxSymbol* symbol : removed)
        delete symbol;
}

TEST_F(KxSymbolsTest, CopyIsEqualButBoundToItsOwnSymbolsAndContext)
{
    Install(QStringLiteral("current/SYMBOL.DAT"));
    auto table = Load();
    ASSERT_EQ(table->ExpandGeometry(), 1);
    auto copy = table->CopySymbols();
    EXPECT_EQ(copy->GetModified(), 0);
    EXPECT_EQ(copy->IsExpanded(), 1);
    EXPECT_NE(copy->GetSymbolDC(), table->GetSymbolDC());
    KxSymbol* mast = copy->GetSymbol(QStringLiteral("MastNr1"), 0);
    ASSERT_NE(mast, nullptr);
    EXPECT_NE(mast, table->GetSymbol(QStringLiteral("MastNr1"), 0));
    EXPECT_EQ(mast->GetSymbolDC(), copy->GetSymbolDC());
    EXPECT_EQ(mast->CompareTo(*table->GetSymbol(QStringLiteral("MastNr1"), 0)), 0);
    EXPECT_EQ(SymbolsTestItemsOfType(mast, kDrawSymbol)[0]->pResource, copy->GetSymbol(QStringLiteral("Kreuz"), 0));
    EXPECT_EQ(copy->GetCount(KxSymbols::kBuiltIn), 99 + 13);
}

TEST_F(KxSymbolsTest, ApplicationOwnsOneExpandedTableAndTheDrawingStateUsesIt)
{
    Install(QStringLiteral("current/SYMBOL.DAT"));
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    ASSERT_NE(symbols, nullptr);
    EXPECT_EQ(KxCoreServices::Get().GetSymbols(), symbols);
    EXPECT_EQ(symbols->IsExpanded(), 1);
    KxSymbol* mast = KxDrawResources::GetSymbol(symbols, QStringLiteral("MastNr1"));
    ASSERT_NE(mast, nullptr);
    EXPECT_NE(mast->GetDrawItems(), nullptr);
    EXPECT_EQ(KxDrawResources::SymbolName(mast), QStringLiteral("MastNr1"));
    EXPECT_TRUE(KxDrawResources::HasCenter(KxDrawResources::GetSymbol(symbols, 1)));
    EXPECT_FALSE(KxDrawResources::HasCenter(KxDrawResources::GetSymbol(symbols, 2)));
    KxRect box;
    KxDrawResources::GetSymbolBox(KxDrawResources::GetSymbol(symbols, 5), &box);
    EXPECT_TRUE(box.IsEqual(KxRect(-0.49, -0.288, 0.464, 0.535)));

    // Handing over a new table gives the previous one to the caller.
    std::unique_ptr<KxSymbols> previous = KxCoreServices::Get().SetSymbols(new KxSymbols(0));
    EXPECT_EQ(previous.get(), symbols);
    EXPECT_NE(KxCoreServices::Get().GetSymbols(), symbols);
}

TEST_F(KxSymbolsTest, SetDCBindsTheOneDrawingContext)
{
    auto table = Load();
    EXPECT_EQ(table->GetDC(), nullptr);
    QImage image(8, 8, QImage::Format_RGB32);
    QPainter painter(&image);
    kxw::DC dc(&painter);
    table->SetDC(&dc, 1);
    EXPECT_EQ(table->GetDC(), &dc);
    EXPECT_EQ(table->GetSymbolDC()->GetCrossPoints(), 1);
    EXPECT_EQ(table->GetSymbol(3)->GetSymbolDC()->GetDC(), &dc);
    table->SetDC(nullptr, 0);
    EXPECT_EQ(table->GetDC(), nullptr);
}

// A preview draws a table's symbol onto a painter of its own: the table's drawing context kept pointing at that
// painter after it was gone, and the table's end (or the next symbol drawn without a context) used it.
TEST_F(KxSymbolsTest, DrawingASymbolOnAPreviewGivesTheTableItsDrawingContextBack)
{
    auto table = Load();
    KxSymbol* symbol = table->GetSymbol(3);
    ASSERT_NE(symbol, nullptr);
    ASSERT_NE(symbol->GetSymbolDC(), nullptr);
    QImage bound(8, 8, QImage::Format_RGB32);
    QPainter boundPainter(&bound);
    kxw::DC tableDC(&boundPainter);
    for (kxw::DC* before : {static_cast<kxw::DC*>(nullptr), &tableDC}) {
        table->SetDC(before, 1);
        {
            QImage image(32, 32, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            kxw::DC preview(&painter);
            KxDrawResources::DrawSymbol(symbol, &preview, QPoint(16, 16), 20.0, 0.0);
        }
        EXPECT_EQ(symbol->GetSymbolDC()->GetDC(), before);
        EXPECT_EQ(symbol->GetSymbolDC()->GetCrossPoints(), 1);
    }
    table->SetDC(nullptr, 0);
}
