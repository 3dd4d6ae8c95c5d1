// The symbol import dialog offscreen on block files that data/symbolimport/import_blocks.py writes with ezdxf, with
// a regional symbol file in a temporary installation: the blocks listed in file order; imported with a prefix and
// fitting, each symbol holding as many elements as ezdxf counts in its block and fitting the unit square by ezdxf's
// bounding box; without fitting at 2 cm per unit ezdxf's coordinates times 2 about the base point; an import name
// taken regionally conflicting for "Regional" and "Global" but not for "Lokal", a block "5" without prefix
// conflicting; a forbidden prefix character dropped with the caret kept; a scale of 0 without fitting answered
// with 10384, a file without blocks with 10385; ticking enabling OK; the symbol editor's "&DXF-Import..." adopting
// the imported symbols, which its OK saves.

#include "engine/ui/KxSymbolImportDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "engine/ui/KxSymbolDialog.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace kxsymbolimportdialogtest
{
/// What ezdxf says of one block.
struct BlockFacts
{
    // Compared with CountOf() of the imported symbol. It stays 0 for a name the script reported no
    // facts for.
    int count = 0;
    // The base point becomes the symbol's origin, so the tests subtract it from ezdxf's
    // coordinates before they scale.
    double baseX = 0.0;
    double baseY = 0.0;
    std::array<double, 4> box{}; ///< min x, min y, max x, max y
    // Start x, start y, end x, end y of a line in the block; meaningful only while hasLine is set.
    std::array<double, 4> line{};
    bool hasLine = false;
};

/// min x, min y, max x, max y of the symbol's lines (arcs by their points).
std::array<double, 4> LineBox(const KxSymbol& symbol)
{
    // The box starts inverted, so the first vertex replaces all four values. A symbol without
    // lines returns it unchanged, minimum above maximum.
    std::array<double, 4> box = {1e300, 1e300, -1e300, -1e300};
    for (const tagDRAWDESC* e = symbol.GetDrawItems(); e; e = e->pNext) {
        // Other element types are left out of the box, though CountOf() does count them.
        if (!KxDrawDesc::IsLine(e->nType)) continue;
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawBase::GetVerticesOfPolyline(e, vertices, 0);
        for (const tagPOLYVERTEX& v : vertices) {
            box[0] = std::min(box[0], v.x);
            box[1] = std::min(box[1], v.y);
            box[2] = std::max(box[2], v.x);
            box[3] = std::max(box[3], v.y);
        }
    }
    return box;
}

// Walks the chained list and counts elements of whatever type; a symbol without elements gives 0.
int CountOf(const KxSymbol& symbol)
{
    int count = 0;
    for (const tagDRAWDESC* e = symbol.GetDrawItems(); e; e = e->pNext) ++count;
    return count;
}

// SetUp() provides the two DXF files, ezdxf's facts about them and a symbol table holding one
// regional symbol. A test then drives the dialog through Run(), mostly with Tick() in its script,
// and looks at the table and the recorded questions afterwards.
class KxSymbolImportDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        KxDrawRegisterResources();
        // The regional file has to be on disk before the table is built further down, because the
        // table must find "PReg" in it.
        QFile regional(reg + QStringLiteral("SYMBOL.DAT"));
        ASSERT_TRUE(regional.open(QIODevice::WriteOnly));
        // The name in brackets is the symbol's name. Prefix "P" and block "Reg" are meant to hit
        // exactly this one in the conflict cases.
        regional.write("[PReg]\r\np  0   0.00000   0.00000\r\np  1   0.50000   0.50000\r\n");
        // Closing flushes the buffered text, so that the table reads the complete file.
        regional.close();
        blocksFile = temp.path() + QStringLiteral("/BLOCKS.DXF");
        emptyFile = temp.path() + QStringLiteral("/LEER.DXF");
        QString missing;
        QString error;
        const QStringList lines = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("symbolimport/import_blocks.py")),
                                                          {blocksFile, emptyFile}, missing, error);
        // Skipping leaves SetUp() with the table still null. The test body does not run then, but
        // TearDown() does, so it must not touch the table.
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        for (const QString& line : lines) {
            const QStringList f = line.split(u' ');
            // Fields are separated by blanks and names by "|", so a block name in the generated
            // file may contain neither.
            if (f[0] == QStringLiteral("names")) names = f[1].split(u'|');
            // Nine fields: tag, name, count, base x, base y and the four box values. A line with
            // another number of fields is passed over without a message.
            if (f[0] == QStringLiteral("block") && f.size() == 9) {
                // The entry is created on first use, so the "block" and "line" lines of one name
                // can come in either order and fill the same facts.
                BlockFacts& facts = blocks[f[1]];
                facts.count = f[2].toInt();
                facts.baseX = f[3].toDouble();
                facts.baseY = f[4].toDouble();
                for (int k = 0; k < 4; ++k) facts.box[std::size_t(k)] = f[5 + k].toDouble();
            }
            // Six fields: tag, name and four coordinates. If a block had several such lines, the
            // last would win.
            if (f[0] == QStringLiteral("line") && f.size() == 6) {
                BlockFacts& facts = blocks[f[1]];
                facts.hasLine = true;
                for (int k = 0; k < 4; ++k) facts.line[std::size_t(k)] = f[2 + k].toDouble();
            }
        }
        // Also stops when the output has no "names" line, where the loops over the names would
        // otherwise pass without checking anything.
        ASSERT_EQ(names.size(), 5);
        symbols = std::make_unique<KxSymbols>(1);
        symbols->ExpandGeometry();
        // Without the regional symbol the conflict cases would have nothing to collide with.
        ASSERT_NE(symbols->GetData(QStringLiteral("PReg"), KxSymbols::kRegional), nullptr);
    }
    void TearDown() override
    {
        // A script left over means its dialog did not open, and the expectations inside it were
        // not checked.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    /// Runs the dialog on the table with the script.
    int Run(const std::function<void(KxSymbolImportDialog&, kxw::test::UiProbe&)>& script)
    {
        KxSymbolImportDialog dialog(symbols.get(), nullptr, &feedback);
        // The script is registered before DoModal(), which returns only once the dialog has
        // closed. Each script therefore has to end in an accepted OK or in ui.close(). The
        // references it captures stay valid, as it runs within this call.
        modal.onModal(KxSymbolImportDialog::kTemplateId, [&](kxw::test::UiProbe& ui) { script(dialog, ui); });
        return int(dialog.DoModal());
    }
    /// Chooses the blocks file and ticks the blocks of the names.
    static void Tick(KxSymbolImportDialog& dialog, const QString& file, const QStringList& ticked)
    {
        // A failed assertion leaves only this function, and the calling script goes on. Choosing
        // the file fills the list, so the ticks have to come after it.
        ASSERT_TRUE(dialog.SetFile(file));
        KxListCtrl* list = dialog.GetList();
        ASSERT_NE(list, nullptr);
        // Rows with other names keep their state, and a name that is not listed is ignored, so a
        // misspelt one shows up only in the later expectations.
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (ticked.contains(list->GetItemText(row, 0))) list->SetCheck(row, 1);
    }
    /// The scope radio of the scope (4 temporary .. 1 global).
    static int Radio(int scope) { return KxSymbolImportDialog::kTemporaryRadio + 4 - scope; }

    QString blocksFile;
    QString emptyFile;
    QStringList names;
    std::map<QString, BlockFacts> blocks;
    // Owned here until the symbol editor test releases it to the core services; after that the
    // pointer is null.
    std::unique_ptr<KxSymbols> symbols;
    // Records the questions instead of showing them. A test can set the answer beforehand with
    // AnswerNext().
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};

TEST_F(KxSymbolImportDialogTest, TheBlocksAreListedInFileOrderAndTickingEnablesOk)
{
    EXPECT_EQ(Run([&](KxSymbolImportDialog& dialog, kxw::test::UiProbe& ui) {
                  EXPECT_FALSE(ui.enabled(IDOK)) << "no file yet";
                  EXPECT_EQ(ui.check(KxSymbolImportDialog::kFit), 1);
                  EXPECT_EQ(ui.check(Radio(KxSymbols::kLocal)), 1);
                  ASSERT_TRUE(dialog.SetFile(blocksFile));
                  EXPECT_EQ(ui.text(KxSymbolImportDialog::kPath), blocksFile);
                  KxListCtrl* list = dialog.GetList();
                  QStringList listed;
                  for (int row = 0; row < list->GetItemCount(); ++row) listed << list->GetItemText(row, 0);
                  // Comparing whole lists covers missing and surplus blocks as well as the order.
                  EXPECT_EQ(listed, names);
                  list->SetCheck(0, 1);
                  // The state of OK is read after the posted messages have been handled, since the
                  // tick alone need not have updated it yet.
                  ui.pumpPosted();
                  EXPECT_TRUE(ui.enabled(IDOK));
                  list->SetCheck(0, 0);
                  ui.pumpPosted();
                  EXPECT_FALSE(ui.enabled(IDOK)) << "nothing ticked";
                  EXPECT_FALSE(ui.enabled(KxSymbolImportDialog::kScale)) << "fitting is on";
                  ui.close();
              }),
              IDCANCEL);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxSymbolImportDialogTest, ImportedWithPrefixAndFittingEachSymbolHoldsItsBlocksElementsInTheUnitSquare)
{
    EXPECT_EQ(Run([&](KxSymbolImportDialog& dialog, kxw::test::UiProbe& ui) {
                  // The prefix is typed before a file is chosen, so the names built while the list
                  // is filled must already contain it. The test of the forbidden characters takes
                  // the opposite order.
                  ui.type(KxSymbolImportDialog::kPrefix, QStringLiteral("F_"));
                  Tick(dialog, blocksFile, names);
                  // Column 0 holds the block's name, column 1 the name the symbol will get.
                  EXPECT_EQ(dialog.GetList()->GetItemText(0, 1), QStringLiteral("F_Haus"));
                  ui.click(IDOK);
              }),
              IDOK);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "no name is taken";
    for (const QString& name : names) {
        const auto* symbol = static_cast<const KxSymbol*>(symbols->GetData(QStringLiteral("F_") + name, KxSymbols::kLocal));
        ASSERT_NE(symbol, nullptr) << name.toStdString();
        EXPECT_EQ(CountOf(*symbol), blocks[name].count) << name.toStdString();
    }
    // The other blocks are checked by their element count alone.
    for (const QString name : {QStringLiteral("Haus"), QStringLiteral("Reg")}) {
        const BlockFacts& facts = blocks[name];
        const auto* symbol = static_cast<const KxSymbol*>(symbols->GetData(QStringLiteral("F_") + name, KxSymbols::kLocal));
        const std::array<double, 4> box = LineBox(*symbol);
        // ezdxf's box about the base point, scaled by one factor so that its farthest side lies on the square.
        const std::array<double, 4> about = {facts.box[0] - facts.baseX, facts.box[1] - facts.baseY,
                                             facts.box[2] - facts.baseX, facts.box[3] - facts.baseY};
        // The side farthest from the base point lands at 0.5, and the same factor applies to both
        // axes. A box of -1, 0, 4, 2 about the base point has reach 4 and factor 0.125, which
        // gives -0.125, 0, 0.5, 0.25.
        double reach = 0.0;
        for (double v : about) reach = std::max(reach, std::abs(v));
        for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(box[k], about[k] * 0.5 / reach, 1e-3) << name.toStdString() << k;
    }
}

TEST_F(KxSymbolImportDialogTest, WithoutFittingTwoCentimetresPerUnitDoubleEzdxfsCoordinatesAboutTheBasePoint)
{
    EXPECT_EQ(Run([&](KxSymbolImportDialog& dialog, kxw::test::UiProbe& ui) {
                  // Fitting is on at the start, so this click turns it off. That enables the scale
                  // field, which has to happen before the typing.
                  ui.click(KxSymbolImportDialog::kFit);
                  EXPECT_TRUE(ui.enabled(KxSymbolImportDialog::kScale));
                  ui.type(KxSymbolImportDialog::kScale, QStringLiteral("2"));
                  Tick(dialog, blocksFile, {QStringLiteral("Haus")});
                  ui.click(IDOK);
              }),
              IDOK);
    const BlockFacts& facts = blocks[QStringLiteral("Haus")];
    // Without this check, missing facts would leave zeros to compare with.
    ASSERT_TRUE(facts.hasLine);
    const auto* symbol = static_cast<const KxSymbol*>(symbols->GetData(QStringLiteral("Haus"), KxSymbols::kLocal));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbols->GetData(QStringLiteral("Baum"), KxSymbols::kLocal), nullptr) << "not ticked";
    // The first element of the symbol has to be the line the script reports, so this relies on the
    // import keeping the order of the block.
    const tagDRAWDESC* first = symbol->GetDrawItems();
    ASSERT_NE(first, nullptr);
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(first, vertices, 1);
    ASSERT_EQ(vertices.size(), 2u);
    // With the base point at (1, 1), a start at (3, 1) comes out at (2 * (3 - 1), 2 * (1 - 1)) =
    // (4, 0).
    EXPECT_NEAR(vertices[0].x, 2.0 * (facts.line[0] - facts.baseX), 1e-9);
    EXPECT_NEAR(vertices[0].y, 2.0 * (facts.line[1] - facts.baseY), 1e-9);
    EXPECT_NEAR(vertices[1].x, 2.0 * (facts.line[2] - facts.baseX), 1e-9);
    EXPECT_NEAR(vertices[1].y, 2.0 * (facts.line[3] - facts.baseY), 1e-9);
}

// One import into the given scope: prefix and block together form the symbol's name, and conflict
// tells whether the question is expected.
struct ConflictCase
{
    int scope;
    const char* prefix;
    const char* block;
    bool conflict;
};

class KxSymbolImportConflictTest : public KxSymbolImportDialogTest, public ::testing::WithParamInterface<ConflictCase>
{};

TEST_P(KxSymbolImportConflictTest, ANameTakenAtOrAboveTheTargetScopeAsksBeforeOverwriting)
{
    const ConflictCase& c = GetParam();
    // The answer is set in advance for every case. Where no conflict is expected it stays unused,
    // which the empty question list confirms.
    feedback.AnswerNext(-2); // "&Abbrechen"
    // Stays -1 if the dialog is already closed after OK.
    int image = -1;
    const int result = Run([&](KxSymbolImportDialog& dialog, kxw::test::UiProbe& ui) {
        ui.click(Radio(c.scope));
        ui.type(KxSymbolImportDialog::kPrefix, QString::fromUtf8(c.prefix));
        Tick(dialog, blocksFile, {QString::fromUtf8(c.block)});
        ui.click(IDOK);
        // After an accepted OK there is no dialog left to ask. After a refused one it has to be
        // closed here, or DoModal() would not return.
        if (ui.dialog()) {
            // The list follows the file order, so the index in names is also the row.
            const int row = int(names.indexOf(QString::fromUtf8(c.block)));
            image = dialog.GetList()->GetImageNo(row);
            ui.close();
        }
    });
    if (c.conflict) {
        EXPECT_EQ(result, IDCANCEL) << "\"&Abbrechen\" keeps the dialog";
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.textId, KxSymbolImportDialog::kOverwrite);
        EXPECT_EQ(image, KxSymbolImportDialog::kReplace);
    } else {
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(feedback.Questions().isEmpty());
        const QString name = QString::fromUtf8(c.prefix) + QString::fromUtf8(c.block);
        EXPECT_NE(symbols->GetData(name, c.scope), nullptr);
    }
}

// "PReg" exists regionally: a local import passes, a regional or global one asks. "5" asks even
// locally, although SetUp() writes no such symbol, while "P5" is free.
INSTANTIATE_TEST_SUITE_P(Scopes, KxSymbolImportConflictTest,
                         ::testing::Values(ConflictCase{KxSymbols::kLocal, "P", "Reg", false},
                                           ConflictCase{KxSymbols::kRegional, "P", "Reg", true},
                                           ConflictCase{KxSymbols::kGlobal, "P", "Reg", true},
                                           ConflictCase{KxSymbols::kLocal, "", "5", true},
                                           ConflictCase{KxSymbols::kLocal, "P", "5", false}));

TEST_F(KxSymbolImportDialogTest, AForbiddenPrefixCharacterDisappearsWithTheCaretKept)
{
    EXPECT_EQ(Run([&](KxSymbolImportDialog& dialog, kxw::test::UiProbe& ui) {
                  // With the file already chosen, the listed names must follow the prefix as it is
                  // typed.
                  ASSERT_TRUE(dialog.SetFile(blocksFile));
                  ui.type(KxSymbolImportDialog::kPrefix, QStringLiteral("A/B*"));
                  EXPECT_EQ(ui.text(KxSymbolImportDialog::kPrefix), QStringLiteral("AB"));
                  auto* edit = dynamic_cast<kxw::Edit*>(ui.ctrl(KxSymbolImportDialog::kPrefix));
                  ASSERT_NE(edit, nullptr);
                  int start = -1;
                  int end = -1;
                  edit->GetSel(start, end);
                  // Two of the four typed characters remain, so the caret stands at 2. Equal start
                  // and end mean that nothing is selected.
                  EXPECT_EQ(start, 2) << "after the last character typed";
                  EXPECT_EQ(end, 2);
                  EXPECT_EQ(dialog.GetList()->GetItemText(0, 1), QStringLiteral("ABHaus"));
                  EXPECT_EQ(edit->GetLimitText(), KxSymbolImportDialog::kMaxPrefix);
                  ui.close();
              }),
              IDCANCEL);
}

TEST_F(KxSymbolImportDialogTest, AScaleOfZeroWithoutFittingAndAFileWithoutBlocksAreAnswered)
{
    EXPECT_EQ(Run([&](KxSymbolImportDialog& dialog, kxw::test::UiProbe& ui) {
                  // A file without blocks still counts as set. The message comes from this call,
                  // not from OK, and is therefore the first question recorded.
                  ASSERT_TRUE(dialog.SetFile(emptyFile));
                  EXPECT_EQ(dialog.GetList()->GetItemCount(), 0);
                  EXPECT_FALSE(ui.enabled(IDOK));
                  ui.click(KxSymbolImportDialog::kFit);
                  ui.type(KxSymbolImportDialog::kScale, QStringLiteral("0"));
                  // Choosing the second file replaces the empty list, so a block can be ticked and
                  // OK gets as far as checking the scale.
                  Tick(dialog, blocksFile, {QStringLiteral("Haus")});
                  ui.click(IDOK);
                  EXPECT_NE(ui.dialog(), nullptr) << "the dialog stays";
                  EXPECT_EQ(ui.focusId(), KxSymbolImportDialog::kScale);
                  ui.close();
              }),
              IDCANCEL);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxSymbolImportDialog::kNoBlocks);
    EXPECT_EQ(feedback.Questions()[1].question.textId, KxSymbolImportDialog::kScaleNotPositive);
    EXPECT_EQ(symbols->GetData(QStringLiteral("Haus"), KxSymbols::kLocal), nullptr);
}

TEST_F(KxSymbolImportDialogTest, TheSymbolEditorsDxfImportAdoptsTheImportedSymbolsAndOkSavesThem)
{
    // Has to be read before the release below, which leaves the fixture's pointer null.
    const QString localFile = symbols->GetFileName(KxSymbols::kLocal);
    KxCoreServices::Get().SetSymbols(symbols.release());
    // The editor opens this dialog itself, so it is taken from the probe and not created by Run().
    const auto importHaus = [&](kxw::test::UiProbe& ui) {
        auto* dialog = dynamic_cast<KxSymbolImportDialog*>(ui.dialog());
        ASSERT_NE(dialog, nullptr);
        Tick(*dialog, blocksFile, {QStringLiteral("Haus")});
        ui.click(IDOK);
    };
    // Cancel has to come first: once OK has saved "[Haus]", the file would contain it in the
    // Cancel round too.
    for (const int button : {IDCANCEL, IDOK}) {
        KxSymbolDialog editor(nullptr, &feedback);
        // Registered before the editor runs, because the import dialog opens inside the editor's
        // own script. The template ids keep the two scripts apart.
        modal.onModal(KxSymbolImportDialog::kTemplateId, importHaus);
        QStringList listed;
        modal.onModal(KxSymbolDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
            EXPECT_TRUE(ui.enabled(KxSymbolDialog::kDxfImport));
            ui.click(KxSymbolDialog::kDxfImport);
            // The click returns after the import dialog has closed, so the list already shows the
            // adopted symbol, in the Cancel round as well.
            listed = ui.comboItems(KxSymbolDialog::kList);
            ui.click(button);
        });
        EXPECT_EQ(editor.DoModal(), button);
        EXPECT_TRUE(listed.contains(QStringLiteral("Haus"))) << listed.join(u',').toStdString();
        QFile file(localFile);
        // A file that cannot be opened counts as empty, so the Cancel round also passes when no
        // local file exists.
        const QByteArray saved = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        EXPECT_EQ(saved.contains("[Haus]"), button == IDOK) << "Cancel leaves the files, OK saves the import";
    }
}
} // namespace kxsymbolimportdialogtest
