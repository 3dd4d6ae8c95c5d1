// The user's own save of the GNSS baselines and the checks before a GNSS load. The save asks for its 8-file in the
// suite's save dialog ("GNSS Basislinien speichern", the native baseline file as its one type, starting at the
// data's file or one named after the project) and writes it overwritten or appended to; the load goes on only
// with a reference system that converts WGS 84 (asked for when missing), after the question about the stations
// held ("Vorher sichern" saving through the same dialog) and with the project's undo memory emptied.

#include "facade/KxGeoFacade.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "gps/KxGpsData.h"
#include "gps/KxGpsSaveDecision.h"

#include "KxGeoFacadeTestProject.h"
#include "KxUtmTestDatum.h"
#include "fieldrep/KxGpsType.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxgpssavetest
{
/// Station 1001 without WGS position and its baseline of 100 m east to 2001, in the 8-file's columns (the rover's
/// "|" in column 121).
const QByteArray kBaselines = QByteArray("            1001-0        0.0000        0.0000              |\r\n"
                                         "            2001 7      100.0000        0.0000       0.0000") +
                              QByteArray(61, ' ') + QByteArray("|\r\n");

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// A project named Hof whose reference system the datum sheet can define and whose undo memory may be kept.
class SaveProject : public KxGeoFacadeTestProject
{
public:
    QString GetName(int full) const override { return full ? QStringLiteral("/daten/Hof.ko") : QStringLiteral("Hof"); }
    int QueryDatumPages(const QPoint*, unsigned, unsigned, KxFeedback&) override
    {
        ++sheets;
        if (defineOnSheet) datum = &defined;
        return defineOnSheet ? 1 : 0;
    }
    int ClearUndo(KxFeedback&) override
    {
        ++clears;
        return clearAnswer;
    }
    KxDatum defined;
    bool defineOnSheet = false;
    int clearAnswer = 1;
    int sheets = 0;
    int clears = 0;
};

struct KxGpsSaveTest : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetUtmTestDatum(project.defined);
        project.datum = &project.defined;
        project.Add("1001", 0, 0, 100);
        project.Add("2001", 100, 0, 100);
        source = dir.filePath(QStringLiteral("P.8"));
        WriteAll(source, kBaselines);
    }
    /// The decisions answered with the path and mode; every decision is recorded.
    void AnswerSave(const QString& path, int mode, bool confirm = true)
    {
        feedback.DecideWith([=, this](KxDecision& decision) {
            auto* save = dynamic_cast<KxGpsSaveDecision*>(&decision);
            if (!save) return false;
            proposed << save->path;
            save->path = path;
            save->mode = mode;
            return confirm;
        });
    }

    QTemporaryDir dir;
    SaveProject project;
    KxRecordingFeedback feedback;
    QString source;
    QStringList proposed;
};
} // namespace kxgpssavetest

using kxgpssavetest::KxGpsSaveTest;

TEST_F(KxGpsSaveTest, TheSaveWritesTheChosenFileOverwrittenOrAppendedTo)
{
    using namespace kxgpssavetest;
    KxGeoFacade geo(project);
    EXPECT_EQ(geo.SaveGps(feedback), 1) << "no GNSS data, nothing to save";
    EXPECT_TRUE(feedback.Decisions().isEmpty());

    // Loaded from a data kind of the project: the data keep no file name of their own until one is given.
    KxGpsData& gps = *geo.GetGpsData(1);
    ASSERT_TRUE(gps.ReadFile(source, feedback));
    const QString target = dir.filePath(QStringLiteral("Hof.8"));
    AnswerSave(target, KxGpsSaveDecision::kOverwrite);
    ASSERT_EQ(geo.SaveGps(feedback), 1);
    EXPECT_EQ(feedback.Decisions(), QStringList{QStringLiteral("21300: GNSS Basislinien speichern")});
    EXPECT_EQ(proposed.value(0), QStringLiteral("Hof.8")) << "named after the project";
    const QByteArray written = ReadAll(target);
    EXPECT_EQ(written, kBaselines);
    EXPECT_EQ(gps.GetFileName(), target);
    EXPECT_EQ(gps.GetModified(), 0);

    AnswerSave(target, KxGpsSaveDecision::kAppend);
    ASSERT_EQ(geo.SaveGps(feedback), 1);
    EXPECT_EQ(proposed.value(1), target) << "the data's own file next";
    EXPECT_EQ(ReadAll(target), written + written) << "appended";

    AnswerSave(target, KxGpsSaveDecision::kOverwrite);
    ASSERT_EQ(geo.SaveGps(feedback), 1);
    EXPECT_EQ(ReadAll(target), written) << "overwritten";

    AnswerSave(dir.filePath(QStringLiteral("other.8")), KxGpsSaveDecision::kOverwrite, false);
    EXPECT_EQ(geo.SaveGps(feedback), 0) << "cancelled";
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("other.8"))));
}

TEST_F(KxGpsSaveTest, SavingFirstGoesThroughTheSaveDialogBeforeTheStationsAreReplaced)
{
    using namespace kxgpssavetest;
    KxGeoFacade geo(project);
    ASSERT_EQ(geo.LoadGpsFile(source, feedback), 1);
    const QString kept = dir.filePath(QStringLiteral("kept.8"));
    AnswerSave(kept, KxGpsSaveDecision::kOverwrite, false);
    feedback.AnswerNext(-2); // "&Vorher sichern", the save dialog cancelled
    EXPECT_EQ(geo.CheckGpsLoad(0, feedback), 0);
    EXPECT_EQ(geo.GetStationCount(3), 1) << "kept";
    EXPECT_EQ(project.clears, 0);

    AnswerSave(kept, KxGpsSaveDecision::kOverwrite);
    feedback.AnswerNext(-2);
    EXPECT_EQ(geo.CheckGpsLoad(0, feedback), 1);
    EXPECT_EQ(proposed.value(1), source) << "starting at the loaded file";
    EXPECT_EQ(ReadAll(kept), kBaselines);
    EXPECT_EQ(geo.GetStationCount(3), 0) << "replaced after saving";
    EXPECT_EQ(project.clears, 1);
}

TEST_F(KxGpsSaveTest, ALoadNeedsAReferenceSystemAndTheUndoMemoryEmptied)
{
    struct Case
    {
        const char* what;
        bool withDatum;
        std::int64_t datumAnswer; ///< the answer to the reference-system question
        bool defineOnSheet;
        int clearAnswer;
        int onlyCheck;
        int result;
        int sheets;
        int clears;
    };
    const Case cases[] = {
        {"a reference system: no question", true, 0, false, 1, 0, 1, 0, 1},
        {"only the check leaves the undo memory", true, 0, false, 1, 1, 1, 0, 0},
        {"the undo memory kept by the user", true, 0, false, 0, 0, 0, 0, 1},
        {"none, the question declined", false, -2, false, 1, 0, 0, 0, 0},
        {"none, the sheet closed without one", false, 1, false, 1, 0, 0, 1, 0},
        {"none, defined on the sheet", false, 1, true, 1, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kxgpssavetest::SaveProject p;
        SetUtmTestDatum(p.defined);
        p.datum = c.withDatum ? &p.defined : nullptr;
        p.defineOnSheet = c.defineOnSheet;
        p.clearAnswer = c.clearAnswer;
        KxGeoFacade geo(p);
        KxRecordingFeedback answers;
        answers.AnswerNext(c.datumAnswer);
        EXPECT_EQ(geo.CheckGpsLoad(c.onlyCheck, answers), c.result);
        EXPECT_EQ(p.sheets, c.sheets);
        EXPECT_EQ(p.clears, c.clears);
        EXPECT_EQ(answers.Questions().size(), c.withDatum ? 0 : 1);
        if (!c.withDatum) {
            EXPECT_EQ(answers.Questions()[0].question.module, QStringLiteral("GpsData"));
            EXPECT_TRUE(answers.Messages().value(0).startsWith(QStringLiteral("Die anstehende Aufgabe setzt")));
        }
    }
}

TEST_F(KxGpsSaveTest, TheSaveDialogOffersTheNativeFileAndAsksToOverwriteOrAppend)
{
    using namespace kxgpssavetest;
    constexpr int kNameBox = 1156;
    constexpr int kTypeBox = 1160;
    const QString target = dir.filePath(QStringLiteral("Hof.8"));
    WriteAll(target, kBaselines);
    KxWinApp app;
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow);
    for (const std::int64_t answer : {std::int64_t(-2), std::int64_t(1)}) {
        SCOPED_TRACE(answer);
        kxw::test::ModalDriver modal;
        QString caption;
        QStringList types;
        modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            caption = d.window()->GetWindowText();
            types = d.comboItems(kTypeBox);
            d.type(kNameBox, target);
            d.click(IDOK);
        });
        modal.onBoxContaining(QStringLiteral("Hof.8 existiert schon"), answer);
        const KxGpsType native;
        KxGpsSaveDecision decision(QStringLiteral("GNSS Basislinien speichern"), dir.filePath(QStringLiteral("x.8")),
                                   native.GetFilterDesc(0), native.GetFilter(0));
        ASSERT_TRUE(KxDecisionDialogs::Show(decision));
        EXPECT_EQ(caption, QStringLiteral("GNSS Basislinien speichern"));
        EXPECT_EQ(types, QStringList{QStringLiteral("Standard (*.8)")}) << "the native file alone";
        EXPECT_EQ(QFileInfo(decision.path), QFileInfo(target));
        EXPECT_EQ(decision.mode, answer == -2 ? KxGpsSaveDecision::kAppend : KxGpsSaveDecision::kOverwrite);
        EXPECT_EQ(modal.boxes().size(), 1);
    }
    app.SetMainWnd(nullptr);
}
