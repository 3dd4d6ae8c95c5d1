// The user's own load and save of a project's terrain model: the file and format come from the feedback's
// decision, a modified model may be saved or kept first, and the model is read and written as its native file or
// as an exchange file of every format offered.

#include "KxDtmGridProject.h"

#include "facade/KxDtmFileDecision.h"
#include "model/KxDtmSave58Decision.h"
#include "utilities/KxDecision.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kxdtmfacadefilestest
{
using kxdtmgridproject::DtmGridProject;

/// A feedback whose decisions choose the path and format (confirm false: the user cancels) and record what
/// they were offered.
struct ChoosingFeedback : KxRecordingFeedback
{
    // The proposed path is recorded before the choice overwrites it; the reverse order would
    // record the test's own path. Path and format are set even when confirm is false, so a
    // cancelled load or save has to go by the returned answer. The handler captures this, so the
    // object must stay in place while it is used.
    ChoosingFeedback(QString choice, int code, bool confirm)
    {
        DecideWith([this, choice, code, confirm](KxDecision& decision) {
            auto& file = dynamic_cast<KxDtmFileDecision&>(decision);
            titles << file.GetText();
            proposed << file.path;
            offered = file.formats.size();
            file.path = choice;
            file.format = code;
            return confirm;
        });
    }
    QStringList titles;
    QStringList proposed;
    qsizetype offered = 0;
};

// Saving gives the model the chosen path as its file name, which the load then proposes. The state
// is taken before the save, so the last comparison covers both ways through the file.
TEST(KxDtmFacadeFilesTest, SavingAndLoadingGoThroughTheChosenFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("chosen.G"));
    DtmGridProject p;
    const std::vector<std::int64_t> state = p.State();
    ChoosingFeedback saving(path, KxDtmFacade::kNativeFormat, true);
    ASSERT_EQ(p.dtm->Save(saving), 1);
    EXPECT_EQ(saving.titles, QStringList{QStringLiteral("DGM speichern")});
    EXPECT_EQ(saving.offered, 9) << "the native file and the eight exchange formats";
    EXPECT_EQ(saving.Texts(), QStringList{QStringLiteral("Schreibe DGM...")});
    EXPECT_EQ(p.dtm->GetModified(), 0);

    ChoosingFeedback loading(path, KxDtmFacade::kNativeFormat, true);
    ASSERT_EQ(p.dtm->Load(loading), 1);
    EXPECT_EQ(loading.titles, QStringList{QStringLiteral("DGM laden")});
    EXPECT_EQ(loading.proposed, QStringList{path}) << "the model's file name is proposed";
    EXPECT_EQ(loading.Texts(), QStringList{QStringLiteral("Lade DGM......")});
    EXPECT_EQ(p.State(), state);
}

TEST(KxDtmFacadeFilesTest, NoChoiceAFormatWithoutWriterOrAKeptModelChangeNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("chosen.G"));
    DtmGridProject p;
    ChoosingFeedback cancel(path, KxDtmFacade::kNativeFormat, false);
    EXPECT_EQ(p.dtm->Save(cancel), 0);
    EXPECT_EQ(p.dtm->Load(cancel), 0);
    ChoosingFeedback other(path, 1009, true);
    EXPECT_EQ(p.dtm->Save(other), 0) << "no format has the code";
    EXPECT_FALSE(QFileInfo::exists(path));

    // The file is written first so that it exists and can be read: the load below then returns 0
    // because of the answer, not for want of a file. Joining a point makes the model differ from
    // that file and brings up the question.
    ChoosingFeedback saving(path, KxDtmFacade::kNativeFormat, true);
    ASSERT_EQ(p.dtm->Save(saving), 1);
    ASSERT_EQ(p.dtm->ConnectPoint(p.inner, 1, false, p.feedback), 1);
    const std::vector<std::int64_t> changed = p.State();
    ChoosingFeedback keep(path, KxDtmFacade::kNativeFormat, true);
    keep.SetDefaultAnswer(3); // "Abbrechen" to the save question of the modified model
    EXPECT_EQ(p.dtm->Load(keep), 0);
    EXPECT_EQ(keep.Questions().size(), 1);
    EXPECT_EQ(p.State(), changed);
}

TEST(KxDtmFacadeFilesTest, TheTinFormatIsSavedAndLoadedThroughTheChosenFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("chosen.ttm"));
    DtmGridProject p;
    const QString nativeName = p.dtm->GetDtmBase()->GetFileName();
    ChoosingFeedback saving(path, KxDtmFacade::kTrimbleTinFormat, true);
    ASSERT_EQ(p.dtm->Save(saving), 1);
    EXPECT_EQ(saving.Texts(), QStringList{QStringLiteral("Schreibe DGM...")});
    // Saving the model to its file name writes the native file: it must not become the TIN file.
    EXPECT_EQ(p.dtm->GetDtmBase()->GetFileName(), nativeName);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The length 18 is given because the second byte is zero and would end the text without it: 2
    // bytes and the 16 characters that follow.
    EXPECT_EQ(file.read(18), QByteArray("\x01\x00TNL TIN DTM FILE", 18));
    file.close();

    ChoosingFeedback loading(path, KxDtmFacade::kTrimbleTinFormat, true);
    loading.SetDefaultAnswer(-2); // "Nein" to saving the modified model first
    ASSERT_EQ(p.dtm->Load(loading), 1);
    EXPECT_GT(p.dtm->GetPointCount(), 2);
    EXPECT_EQ(p.dtm->GetDtmBase()->GetFileName(), nativeName);
}

TEST(KxDtmFacadeFilesTest, AFailedLoadGivesTheModelBeforeBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("kaputt.xml"));
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The point has two coordinates and the outer elements are not closed, so the file holds no
    // complete surface.
    broken.write("<LandXML><Surfaces><Surface name=\"a\"><Definition><Pnts><P id=\"1\">1 2</P>");
    broken.close();
    DtmGridProject p;
    // With the flag at 0 here, the check after the failed load shows that the modified state comes
    // back along with the contents.
    p.dtm->SetModified(0);
    const std::vector<std::int64_t> state = p.State();
    ChoosingFeedback loading(path, 1005, true);
    EXPECT_EQ(p.dtm->Load(loading), 0);
    EXPECT_EQ(p.State(), state) << "the emptied model is restored when the file cannot be read";
    EXPECT_EQ(p.dtm->GetModified(), 0);

    ChoosingFeedback keepingUndo(path, 1005, true);
    ASSERT_EQ(p.dtm->ConnectPoint(p.inner, 1, false, p.feedback), 1);
    const std::vector<std::int64_t> edited = p.State();
    keepingUndo.SetDefaultAnswer(-2); // "Nein": neither save the model nor give up the undo memory
    EXPECT_EQ(p.dtm->Load(keepingUndo), 0);
    EXPECT_EQ(p.State(), edited);
}

TEST(KxDtmFacadeFilesTest, AModelThatIsNotValidIsNotOfferedForSaving)
{
    DtmGridProject p;
    // Mode -1 empties without asking. Save() then returns before it opens the file decision, which
    // the empty list of titles shows.
    ASSERT_EQ(p.dtm->DeleteContents(-1, p.feedback), 1);
    ChoosingFeedback saving(QStringLiteral("/nowhere/x.G"), KxDtmFacade::kNativeFormat, true);
    EXPECT_EQ(p.dtm->Save(saving), 0);
    EXPECT_TRUE(saving.titles.isEmpty());
}

/// The visible triangles of the model as sorted corner positions (mm), which survive any renumbering.
std::set<QString> VisibleTriangles(KxDtmBase& base)
{
    std::set<QString> triangles;
    std::int64_t a = 0, b = 0, c = 0;
    // restart is 1 for the first call, which sets the cursor to the beginning, and 0 afterwards,
    // also after a continue. The cursor gives indices from 0, while IsInvisibleTriangle() takes
    // numbers from 1.
    for (int restart = 1; base.GetNextTriangle(&a, &b, &c, restart, nullptr) != 0; restart = 0) {
        if (base.IsInvisibleTriangle(a + 1, b + 1, c + 1) != 0) continue;
        QStringList corners;
        for (const std::int64_t k : {a, b, c}) {
            const KxPoint p = base.GetPoint(k);
            corners << QStringLiteral("%1/%2").arg(p.x, 0, 'f', 3).arg(p.y, 0, 'f', 3);
        }
        // Sorting makes the key independent of the order of the corners: (10, 0), (0, 0), (0, 10)
        // gives "0.000/0.000 0.000/10.000 10.000/0.000" however they come. Heights are not part of
        // the key.
        corners.sort();
        triangles.insert(corners.join(u' '));
    }
    return triangles;
}

// The -1 tells a cancelled export from a failed one, which returns 0. Each code gets its own path,
// so a file found there could only come from its own call.
TEST(KxDtmFacadeFilesTest, CancellingTheOptionsOfAnREBOrTP3ExportReturnsMinusOneAndWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DtmGridProject p;
    for (const int code : {1001, 1002, 1003, 1008}) {
        const QString path = dir.filePath(QStringLiteral("abgebrochen%1").arg(code));
        KxRecordingFeedback cancelling; // nobody confirms the options
        EXPECT_EQ(p.dtm->SaveFile(path, code, cancelling), -1) << code;
        EXPECT_FALSE(QFileInfo::exists(path)) << code;
    }
}

struct ExchangeCase
{
    int code;
    const char* file;
};

class KxDtmFacadeExchangeTest : public ::testing::TestWithParam<ExchangeCase>
{
};

TEST_P(KxDtmFacadeExchangeTest, AnExchangeFileRoundTripsTheVisibleTrianglesAndMarksTheModelModified)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QString::fromLatin1(GetParam().file));
    DtmGridProject source;
    // Some formats ask for options while saving. The handler accepts the decision it knows, with
    // layout 1; the pointer cast gives null for another kind, which is refused.
    source.feedback.DecideWith([](KxDecision& decision) {
        auto* reb = dynamic_cast<KxDtmSave58Decision*>(&decision);
        if (!reb) return false;
        reb->accepted = true;
        reb->layout = 1;
        return true;
    });
    const std::set<QString> written = VisibleTriangles(source.Base());
    ASSERT_GE(written.size(), 18u) << "the nine cells of the grid at least";
    ASSERT_EQ(source.dtm->SaveFile(path, GetParam().code, source.feedback), 1) << source.feedback.Texts().join(u'\n').toStdString();

    DtmGridProject target;
    ASSERT_EQ(target.dtm->DeleteContents(-1, target.feedback), 1);
    // The flag is cleared after the emptying, so the 1 at the end must come from the load. The
    // triangles are compared by position because the numbering of the points need not survive the
    // file.
    target.dtm->SetModified(0);
    ASSERT_EQ(target.dtm->LoadFile(path, GetParam().code, target.feedback), 1) << target.feedback.Texts().join(u'\n').toStdString();
    EXPECT_EQ(VisibleTriangles(target.Base()), written);
    EXPECT_EQ(target.dtm->GetModified(), 1) << "the project's own file does not hold the model read";
    EXPECT_TRUE(target.Defects().isEmpty()) << target.Defects().join(u'\n').toStdString();
}

TEST_P(KxDtmFacadeExchangeTest, AFileThatCannotBeReadLeavesTheModelAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QString::fromLatin1(GetParam().file));
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // One text serves all six formats: it holds a complete model in none of them, so each reader
    // has to give up and leave the state unchanged.
    broken.write("0\nSECTION\n<LandXML>\n\x01\x00TNL TIN");
    broken.close();
    DtmGridProject p;
    const std::vector<std::int64_t> state = p.State();
    EXPECT_EQ(p.dtm->LoadFile(path, GetParam().code, p.feedback), 0);
    EXPECT_EQ(p.State(), state);
}

// Both parameterized tests run for each pair of code and file name. A format added here is thereby
// tested for the round trip and for the refusal of an unreadable file.
INSTANTIATE_TEST_SUITE_P(Formats, KxDtmFacadeExchangeTest,
                         ::testing::Values(ExchangeCase{1001, "modell1.058"}, ExchangeCase{1002, "modell2.058"},
                                           ExchangeCase{1003, "modell3.058"}, ExchangeCase{1004, "modell.dxf"},
                                           ExchangeCase{1005, "modell.xml"}, ExchangeCase{1006, "modell.ttm"}));
} // namespace kxdtmfacadefilestest
