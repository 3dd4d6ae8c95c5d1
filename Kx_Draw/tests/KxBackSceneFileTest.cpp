// Back scenes read from drawing and back-scene files: the division into blocks (both header forms, names from the
// header or numbered, comment lines that do not extend a block), the sheets made from them (plan coordinates,
// no drawing settings, numbered in the result), the choice of one plan of several, the images drawn in the scene's
// style, and the interactive load from the drawing load dialog into the current sheet.

#include "KxTestEnv.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "data/KxDrawData.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxPlanDocument.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "files/KxFile.h"
#include "files/ui/KxFileDialog.h"
#include "objects/KxLayer.h"
#include "platform/KxCmdTarget.h"
#include "platform/KxWnd.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxBackSceneFile.h"
#include "sheet/KxBackScenePlanDecision.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/ui/KxBackSceneLoader.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
QString BackSceneThreeSheets()
{
    return kxtest::DataPath(QStringLiteral("document/three_sheets.M"));
}

/// A "b" header of the drawing file with its name from column 120.
QByteArray BackSceneHeader(int number, const char* name)
{
    QByteArray line = QStringLiteral("b%1  30.00001  20.00001       0  4512300.0000  5401200.0000 0.20000000000 "
                                     "0.00000000000 0.00000000000 0.20000000000    ")
                          .arg(number, 3)
                          .toLatin1();
    return line + name + "\r\n";
}

class KxBackSceneFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Write(const char* name, const QByteArray& bytes) const
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    KxRecordingFeedback feedback;
};
} // namespace

// Headers of both forms start blocks; a block ends at its last line that is no comment; lines before the first
// header belong to none; names come from column 120 of a long "b" header, else they are numbered.
TEST_F(KxBackSceneFileTest, BlocksFollowTheHeadersAndSkipComments)
{
    const QString path = Write("blocks.X", "a   WEG|0|1|2|1|1|1|0\r\n"              // 1
                                           "p  0   1.00000   1.00000\r\n"            // 2
                                           + BackSceneHeader(1, "Nord") +            // 3
                                           "p  0   1.00000   1.00000\r\n"            // 4
                                           "e\r\n"                                   // 5
                                           "! Kommentar\r\n"                         // 6
                                           "B  2  30.00  20.00\r\n"                  // 7
                                           "p  0   1.00000   1.00000\r\n"            // 8
                                           "! dazwischen\r\n"                        // 9
                                           "e\r\n"                                   // 10
                                           "b  3  10.00000  10.00000       0\r\n"    // 11
                                           "! am Ende\r\n"                           // 12
                                           "! am Ende\r\n");                         // 13
    KxFile file;
    ASSERT_TRUE(file.Open(path, 1, 13, 26));
    const std::vector<KxBackSceneFile::Block> blocks = KxBackSceneFile::Blocks(file);
    file.Close(0);
    struct Expected
    {
        std::int64_t first;
        std::int64_t last;
        QString name;
    };
    const Expected expected[] = {{3, 5, QStringLiteral("Nord")},
                                 {7, 10, QStringLiteral("Plan Nummer 2")},
                                 {11, 11, QStringLiteral("Plan Nummer 3")}};
    ASSERT_EQ(blocks.size(), std::size(expected));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].first, expected[i].first) << i;
        EXPECT_EQ(blocks[i].last, expected[i].last) << i;
        EXPECT_EQ(blocks[i].name, expected[i].name) << i;
    }
}

// Every block of the drawing file as a site plan without drawing settings, in plan coordinates, with the header's
// frame parameters and size, named after its header and numbered in the result.
TEST_F(KxBackSceneFileTest, AllSheetsOfADrawingFile)
{
    const std::vector<std::unique_ptr<KxDrawSheet>> sheets =
        KxBackSceneFile::Load(BackSceneThreeSheets(), 1, KxCoreServices::Get(), feedback);
    ASSERT_EQ(sheets.size(), 3u);
    const QString names[] = {QStringLiteral("Lageplan"), QStringLiteral("Rahmen"), QStringLiteral("Detail")};
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        EXPECT_EQ(sheets[i]->GetName(), names[i]);
        EXPECT_EQ(sheets[i]->GetNumber(), static_cast<int>(i) + 1);
        EXPECT_EQ(sheets[i]->GetType(), static_cast<unsigned>(kSheetSitePlan));
        EXPECT_EQ(sheets[i]->GetData(), nullptr);
        EXPECT_FALSE(sheets[i]->IsUtm());
    }
    const tagDRAWDESC* line = sheets[0]->GetElements();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->nType, static_cast<std::uint32_t>(kDrawPolyline));
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(line)[0], 1.5);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(line)[1], 2.25);
    EXPECT_NE(sheets[1]->GetElements(), nullptr);
    EXPECT_EQ(sheets[2]->GetElements(), nullptr) << "the detail's only layer is invisible";
    const KxPoint world = sheets[0]->PlanToUtm(1.5, 2.25);
    EXPECT_NEAR(world.x, 4512307.5, 1e-6);
    EXPECT_NEAR(world.y, 5401211.25, 1e-6);
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
}

// Without all, several blocks are chosen from by name: the chosen one alone comes back as number 1; nobody choosing
// gives nothing; one block needs no choice; a missing file and a file without a header give nothing.
TEST_F(KxBackSceneFileTest, OnePlanChosenOfSeveral)
{
    QStringList offered;
    feedback.DecideWith([&](KxDecision& decision) {
        auto* plan = dynamic_cast<KxBackScenePlanDecision*>(&decision);
        if (!plan) return false;
        offered = plan->GetNames();
        plan->chosen = 2;
        return true;
    });
    std::vector<std::unique_ptr<KxDrawSheet>> sheets =
        KxBackSceneFile::Load(BackSceneThreeSheets(), 0, KxCoreServices::Get(), feedback);
    EXPECT_EQ(offered, QStringList({QStringLiteral("Lageplan"), QStringLiteral("Rahmen"), QStringLiteral("Detail")}));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->GetName(), QStringLiteral("Detail"));
    EXPECT_EQ(sheets[0]->GetNumber(), 1);

    feedback.DecideWith([](KxDecision&) { return false; });
    EXPECT_TRUE(KxBackSceneFile::Load(BackSceneThreeSheets(), 0, KxCoreServices::Get(), feedback).empty());

    const QString single = Write("single.M", BackSceneHeader(4, "Einzeln") + "p  0   1.00000   1.00000\r\ne\r\n");
    const int decisions = static_cast<int>(feedback.Decisions().size());
    sheets = KxBackSceneFile::Load(single, 0, KxCoreServices::Get(), feedback);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->GetName(), QStringLiteral("Einzeln"));
    EXPECT_EQ(feedback.Decisions().size(), decisions);

    EXPECT_TRUE(
        KxBackSceneFile::Load(dir.filePath(QStringLiteral("fehlt.M")), 1, KxCoreServices::Get(), feedback).empty());
    EXPECT_TRUE(KxBackSceneFile::Load(Write("ohne.M", "a   WEG|0|1|2|1|1|1|0\r\np  0 1 1\r\n"), 1,
                                      KxCoreServices::Get(), feedback)
                    .empty());
}

// Images of a scene take the pen whose colour comes from the layer and lose their colour gradient; other
// elements keep their pens.
TEST_F(KxBackSceneFileTest, ImagesDrawnInTheScenesStyle)
{
    KxDrawSheet sheet(30.0, 20.0, nullptr, kSheetSitePlan, QStringLiteral("Bild"));
    const double params[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 30.0, 20.0};
    sheet.Start(params, 0, 0, 1);
    tagDRAWDESC* image = KxDrawBase::AllocElement(kDrawImage, 0);
    ASSERT_NE(image, nullptr);
    image->dwPen = 0x00FF00FFu;
    double* values = KxDrawDesc::Slots(image);
    values[4] = 0.3;
    values[5] = 0.7;
    values[6] = 0.9;
    sheet.AddElement(image, 0);
    sheet.AddToLine(1.0, 1.0, 0);
    sheet.AddToLine(5.0, 1.0, 1);
    sheet.Close();
    const std::uint32_t linePen = sheet.GetElements()->pNext->dwPen;

    KxBackSceneFile::RestyleImages(sheet);
    EXPECT_EQ(image->dwPen, KxLayer::ComposeWeightColor(0, 1, 0, 1, 1));
    EXPECT_EQ(values[4], 0.0);
    EXPECT_EQ(values[5], 0.0);
    EXPECT_EQ(values[6], 0.9);
    EXPECT_EQ(sheet.GetElements()->pNext->dwPen, linePen);
}

// A drawing's sheets come back in world coordinates named after sheet and file, with the file as their source; a
// back-scene file's keep their names.
TEST_F(KxBackSceneFileTest, LoadedFileTypesInWorldCoordinates)
{
    feedback.DecideWith([](KxDecision& decision) {
        static_cast<KxBackScenePlanDecision&>(decision).chosen = 0;
        return true;
    });
    const QString path = BackSceneThreeSheets();
    std::vector<std::unique_ptr<KxDrawSheet>> sheets =
        KxBackSceneLoader::LoadFile(path, KxBackSceneLoader::kDrawingFile, feedback);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->GetName(), QStringLiteral("Lageplan - ") + path);
    EXPECT_EQ(sheets[0]->GetSourceFilename(), path);
    EXPECT_TRUE(sheets[0]->IsUtm());

    sheets = KxBackSceneLoader::LoadFile(path, KxBackSceneLoader::kSceneFile, feedback);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->GetName(), QStringLiteral("Lageplan"));
    EXPECT_TRUE(sheets[0]->GetSourceFilename().isEmpty());
    EXPECT_TRUE(sheets[0]->IsUtm());
}

// The project's back-scene file is divided as a drawing file is: an old "B" header starts a sheet of its own, and
// comment lines after a sheet's elements are no part of it.
TEST_F(KxBackSceneFileTest, ProjectBackScenesFollowBothHeaderForms)
{
    const QString path = Write("szenen.X", BackSceneHeader(1, "Nord") +
                                               "p  0   1.00000   1.00000\r\np  1   4.00000   1.00000\r\ne\r\n"
                                               "! Kommentar\r\n"
                                               "B  2  30.00  20.00\r\n"
                                               "p  0   2.00000   2.00000\r\np  1   5.00000   2.00000\r\ne\r\n");
    KxCoorBase project;
    ASSERT_EQ(project.LoadBackScene(path, feedback), 1);
    ASSERT_EQ(project.GetBackSceneCount(), 2);
    for (const std::unique_ptr<KxDrawSheet>& scene : project.GetBackScene()) {
        ASSERT_NE(scene->GetElements(), nullptr);
        EXPECT_EQ(scene->GetElements()->pNext, nullptr) << "one line in each sheet";
    }
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
}

namespace
{
/// The plan document of the drawing application in a working folder of its own.
class KxBackSceneCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previous);
    }

    QTemporaryDir folder;
    QString previous;
    KxDrawApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};

/// The next file dialog chooses the path.
void BackSceneChooseFile(kxw::test::ModalDriver& modal, const QString& path)
{
    modal.onModal(KxFileDialog::kTemplateId, [path](kxw::test::UiProbe& ui) {
        auto* dialog = dynamic_cast<KxFileDialog*>(ui.dialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->m_pFilter.endsWith(QStringLiteral("|Hintergrund (*.X)|*.X||")))
            << dialog->m_pFilter.toStdString();
        dialog->m_Selection = path + QChar(0);
        dialog->m_nSelected = 1;
        dialog->EndDialog(IDOK);
    });
}
} // namespace

// "Hintergrund laden": the load dialog offers the back-scene files as well; of the drawing's three plans the chosen
// one is added to the current sheet on the back-scene layer at its world position; cancelling the choice adds
// nothing.
TEST_F(KxBackSceneCommandTest, ChosenPlanAddedToTheCurrentSheetOnTheSceneLayer)
{
    KxPlanDocument doc;
    const double params[8] = {4512300.0, 5401200.0, 0.1, 0.0, 0.0, 0.1, 60.0, 40.0};
    KxDrawSheet* sheet = doc.StartSheet(params, 0, kSheetSitePlan, QStringLiteral("Ziel"), -1);
    doc.EndSheet();
    ASSERT_NE(sheet, nullptr);
    const QString path = BackSceneThreeSheets();
    BackSceneChooseFile(modal, path);
    modal.onModal(5220, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.dialog()->GetWindowText(), QString::fromUtf8("Plan auswählen"));
        ui.click(IDCANCEL);
    });
    EXPECT_TRUE(doc.OnCmdMsg(KxDrawDoc::kCmdLoadScene, kxw::CN_COMMAND));
    EXPECT_EQ(sheet->GetElements(), nullptr);

    BackSceneChooseFile(modal, path);
    modal.onModal(5220, [](kxw::test::UiProbe& ui) { ui.click(IDOK); }); // the first plan is preselected
    EXPECT_TRUE(doc.OnCmdMsg(KxDrawDoc::kCmdLoadScene, kxw::CN_COMMAND));
    ASSERT_NE(sheet->GetElements(), nullptr);
    EXPECT_EQ(sheet->HasScene(), 1);
    for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
        EXPECT_EQ(e->pLayer->GetName(), QStringLiteral("HINTERGRUND"));
    // The line of "Lageplan" from (1.5, 2.25) to (20, 2.25) at 1:5 lies at 1:10 from (0.75, 1.125) to (10, 1.125).
    const double* vertices = KxDrawDesc::Slots(sheet->GetElements());
    EXPECT_NEAR(vertices[0], 0.75, 1e-9);
    EXPECT_NEAR(vertices[1], 1.125, 1e-9);
    EXPECT_NEAR(vertices[4], 10.0, 1e-9);
    EXPECT_NEAR(vertices[5], 1.125, 1e-9);
    EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
}

// NAS and OKSTRA files as back scenes get the notice that they are not available, and nothing is loaded; a file
// chosen as DXF goes to the DXF import, which finds no element in a drawing file and loads nothing.
TEST_F(KxBackSceneCommandTest, OtherFileTypesAreNotAvailable)
{
    KxRecordingFeedback feedback;
    for (int type : {KxBackSceneLoader::kNasFile, KxBackSceneLoader::kOkstraFile}) {
        modal.onBoxId(1003, 1);
        EXPECT_TRUE(KxBackSceneLoader::LoadFile(BackSceneThreeSheets(), type, feedback).empty()) << type;
    }
    modal.onBox(u"Es wurden keine importierbaren Elemente gefunden.", 1);
    EXPECT_TRUE(KxBackSceneLoader::LoadFile(BackSceneThreeSheets(), KxBackSceneLoader::kDxfFile, feedback).empty());
    EXPECT_EQ(modal.boxes().size(), 3);
}

// The project asks the installed loader: the sheet of the chosen file comes in world coordinates.
TEST_F(KxBackSceneCommandTest, ProjectLoadsThroughTheInstalledLoader)
{
    KxDrawInstallBackSceneLoader();
    QFile::copy(BackSceneThreeSheets(), QStringLiteral("drei.M"));
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("drei.M"));
    BackSceneChooseFile(modal, path);
    modal.onModal(5220, [](kxw::test::UiProbe& ui) { ui.click(IDOK); });
    KxCoorBase project;
    std::vector<std::unique_ptr<KxDrawSheet>> working;
    KxRecordingFeedback feedback;
    ASSERT_EQ(project.LoadBackScene(working, feedback), 1);
    ASSERT_EQ(working.size(), 1u);
    EXPECT_EQ(working[0]->GetName(), QStringLiteral("Lageplan - ") + path);
    EXPECT_TRUE(working[0]->IsUtm());
    const double* vertices = KxDrawDesc::Slots(working[0]->GetElements());
    EXPECT_NEAR(vertices[0], 4512307.5, 1e-6);
    EXPECT_NEAR(vertices[1], 5401211.25, 1e-6);
}
