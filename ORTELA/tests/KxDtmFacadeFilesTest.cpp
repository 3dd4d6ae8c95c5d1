// The user's own load and save of a project's terrain model: the file and format come from the feedback's
// decision, a modified model may be saved or kept first, and the model is read and written as its native file.

#include "KxDtmGridProject.h"

#include "facade/KxDtmFileDecision.h"
#include "utilities/KxDecision.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace kxdtmfacadefilestest
{
using kxdtmgridproject::DtmGridProject;

/// A feedback whose decisions choose the path and format (confirm false: the user cancels) and record what
/// they were offered.
struct ChoosingFeedback : KxRecordingFeedback
{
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
    EXPECT_EQ(saving.offered, 2) << "the native file and the TIN file have writers";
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
    ChoosingFeedback other(path, 1003, true);
    EXPECT_EQ(p.dtm->Save(other), 0);
    EXPECT_FALSE(QFileInfo::exists(path));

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
    EXPECT_EQ(file.read(18), QByteArray("\x01\x00TNL TIN DTM FILE", 18));
    file.close();

    ChoosingFeedback loading(path, KxDtmFacade::kTrimbleTinFormat, true);
    loading.SetDefaultAnswer(-2); // "Nein" to saving the modified model first
    ASSERT_EQ(p.dtm->Load(loading), 1);
    EXPECT_GT(p.dtm->GetPointCount(), 2);
    EXPECT_EQ(p.dtm->GetDtmBase()->GetFileName(), nativeName);
}

TEST(KxDtmFacadeFilesTest, AModelThatIsNotValidIsNotOfferedForSaving)
{
    DtmGridProject p;
    ASSERT_EQ(p.dtm->DeleteContents(-1, p.feedback), 1);
    ChoosingFeedback saving(QStringLiteral("/nowhere/x.G"), KxDtmFacade::kNativeFormat, true);
    EXPECT_EQ(p.dtm->Save(saving), 0);
    EXPECT_TRUE(saving.titles.isEmpty());
}
} // namespace kxdtmfacadefilestest
