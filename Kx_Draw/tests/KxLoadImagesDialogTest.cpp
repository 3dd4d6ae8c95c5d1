// The folder image task on a plan view: the images of the fixture folder listed with the images on the sheet checked,
// their footprints labelled with the file names, OK before any check asks for an image, a checked image off the sheet
// asks first ("Nein" keeps the task), Ctrl+click on a footprint toggles its row, the context command (also from the
// list's right-click menu) checks exactly the images on the sheet, and OK loads the checked ones as fixed images with
// the chosen opacity and transparency in one undo step; a larger window widens the folder field and the list.

#include "elements/ui/KxLoadImagesDialog.h"

#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxPlacementTexts.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriver.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace kxloadimagesdialogtest
{
using D = KxLoadImagesDialog;
using kxviewtest::KxPlanViewTest;

// Differs from the core services only in the reports it creates, which are those of the project
// tests.
class KxFolderTaskServices : public KxCoreServices
{
protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<KxProjectTestReports>(); }
};

/// Upper-left corners gdalinfo reads for the fixtures (tests/data/rasterfolder/gdalinfo.out) and whether they touch
/// the sheet of 42 x 29.7 cm at 1 : 1000 from 385000, 5712000.
struct GdalCorner
{
    const char* file;
    double east;
    double north;
    // Expected both as the row's check after a scan and as the "x" in the list's column 7.
    bool inside;
};
// At 1 : 1000 the sheet covers 420 m by 297 m, so it ends at 385420 east; tile3.png starts at
// 385500 and is the one image off it. The size of this table is also the expected number of rows.
constexpr GdalCorner kGdal[] = {
    {"PHOTO.tif", 385001.0, 5712012.0, true},
    {"tile1.png", 385000.0, 5712010.0, true},
    {"tile2.png", 385002.0, 5712009.0, true},
    {"tile3.png", 385500.0, 5712300.0, false},
};

class KxLoadImagesDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        // Install hands back the services in force until now; TearDown must put them back, since
        // the fixture's own services die with it.
        previous = KxCoreServices::Install(&services);
        ASSERT_TRUE(folder.isValid());
        // Each .pgw goes beside its .png to give it a georeference; photo.JPEG and notes.txt are
        // there to be left out of the list.
        for (const char* name : {"PHOTO.tif", "photo.JPEG", "notes.txt", "tile1.png", "tile1.pgw", "tile2.png",
                                 "tile2.pgw", "tile3.png", "tile3.pgw"}) {
            ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rasterfolder/") + QString::fromLatin1(name)),
                                    folder.filePath(QString::fromLatin1(name))));
        }
        const double params[8] = {385000.0, 5712000.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        sheet = doc.StartSheet(params, 0, kSheetSitePlan, QStringLiteral("Ortho"), -1);
        kxviewtest::RedLine(sheet, {{0.1, 0.1}, {0.1, 0.1}});
        doc.EndSheet();
        // The pointer is taken anew once the sheet is finished; the sheet just made is the last of
        // the document.
        sheet = doc.GetSheet(doc.GetSheetCount(-1) - 1);
        OpenView(sheet);
    }
    void TearDown() override
    {
        // The task goes first, while its view, sheet and services still exist. Events still
        // pending then run before the former services return and the base fixture is taken down.
        view.m_pTaskDialog.reset();
        Settle();
        KxCoreServices::Install(previous);
        KxPlanViewTest::TearDown();
    }

    // Starts the task, hands it to the view and lists the fixture folder. The folder choice is
    // switched off before the first Settle, so that no start event can open it. Opacity 100 and
    // transparency off give each test the same starting point. The view owns the task: the
    // returned pointer is good only until the view drops it, as after a successful OK.
    D* StartTask()
    {
        std::unique_ptr<D> task = D::Start(&view, sheet, feedback);
        D* raw = task.get();
        raw->SkipFolderChoiceAtStart();
        view.m_pTaskDialog = std::move(task);
        Settle();
        raw->SetDlgItemText(D::kOpacity, QStringLiteral("100"));
        raw->CheckDlgButton(D::kTransparent, 0);
        raw->OnTransparent();
        raw->ScanFolder(folder.path());
        return raw;
    }
    // Several rounds, because handling one event may post another.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    /// The row of the file, -1 when it is not listed.
    static int RowOf(D* task, const char* file)
    {
        // The comparison minds upper and lower case, and an index into Candidates is also the row
        // in the list.
        for (std::size_t i = 0; i < task->Candidates().size(); ++i)
            if (QFileInfo(task->Candidates()[i].path).fileName() == QString::fromLatin1(file)) return int(i);
        return -1;
    }
    std::vector<unsigned> QuestionIds() const
    {
        std::vector<unsigned> ids;
        for (const KxRecordingFeedback::Asked& asked : feedback.Questions())
            ids.push_back(asked.question.textId);
        return ids;
    }
    /// The image elements of the sheet, in order.
    std::vector<const tagDRAWDESC*> Images() const
    {
        std::vector<const tagDRAWDESC*> images;
        // The pointers lead into the sheet's own element chain, so read them again after an undo
        // or any other change to the sheet.
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawImage) images.push_back(e);
        return images;
    }

    KxFolderTaskServices services;
    KxCoreServices* previous = nullptr;
    QTemporaryDir folder;
    KxDrawSheet* sheet = nullptr;
    // Collects the questions of the whole test, including the one the folder scan raises, so the
    // first question a test provokes itself has index 1.
    KxRecordingFeedback feedback;
};

TEST_F(KxLoadImagesDialogTest, TheFolderListsItsGeoreferencedImagesWithThoseOnTheSheetChecked)
{
    D* task = StartTask();
    EXPECT_EQ(task->GetFolder(), folder.path());
    for (const GdalCorner& g : kGdal) {
        SCOPED_TRACE(g.file);
        const int row = RowOf(task, g.file);
        // Must stop the test here: a row of -1 cast to std::size_t would index far outside the
        // candidates.
        ASSERT_GE(row, 0);
        // Corner 0 of a candidate is the upper-left one, in world coordinates here and in plan
        // coordinates in `plan`.
        const KxGeoImageFolder::Candidate& c = task->Candidates()[std::size_t(row)];
        EXPECT_NEAR(c.world[0].x, g.east, 1e-6);
        EXPECT_NEAR(c.world[0].y, g.north, 1e-6);
        EXPECT_EQ(task->IsRowChecked(row), g.inside ? 1 : 0);
        // The column tells whether the image is on the sheet, the check whether it will be loaded;
        // they agree only until somebody changes a check.
        EXPECT_EQ(task->GetList()->GetItemText(row, 7), g.inside ? QStringLiteral("x") : QString());
    }
    // photo.JPEG has no georeference; notes.txt is no image.
    EXPECT_EQ(RowOf(task, "photo.JPEG"), -1);
    EXPECT_EQ(RowOf(task, "notes.txt"), -1);
    // With the four expected files found above, an equal count proves that nothing else is listed,
    // the .pgw files included.
    EXPECT_EQ(task->Candidates().size(), std::size(kGdal));
}

TEST_F(KxLoadImagesDialogTest, NothingCheckedAsksForAnImageAndAnImageOffTheSheetAsksFirst)
{
    D* task = StartTask();
    // The listing closed with the count of the files that could not be used (photo.JPEG has no georeference).
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Es gibt 1 Datei(en)")));
    for (std::size_t i = 0; i < task->Candidates().size(); ++i)
        task->SetRowChecked(int(i), false);
    task->OnOK();
    Settle();
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[1].question.textId, kxplacementtexts::kNoImage);
    // An ASSERT, because the task is used again below and would be a dangling pointer if the view
    // had dropped it.
    ASSERT_EQ(view.GetTaskDialog(), task);
    task->SetRowChecked(RowOf(task, "tile3.png"), true);
    // The answer is laid ready before OnOK, which asks during the call; 2 is the "Nein" that keeps
    // the task open and loads nothing.
    feedback.AnswerNext(2);
    task->OnOK();
    Settle();
    ASSERT_EQ(feedback.Questions().size(), 3);
    EXPECT_EQ(feedback.Questions()[2].question.textId, 12086u);
    EXPECT_EQ(view.GetTaskDialog(), task);
    EXPECT_TRUE(Images().empty());
}

TEST_F(KxLoadImagesDialogTest, CtrlClickOnAFootprintTogglesItsRowAndTheContextCommandChecksThoseOnTheSheet)
{
    D* task = StartTask();
    const int row = RowOf(task, "tile3.png");
    const KxGeoImageFolder::Candidate& c = task->Candidates()[std::size_t(row)];
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre of the footprint
    // and the click surely hits it.
    const double x = (c.plan[0].x + c.plan[2].x) / 2.0;
    const double y = (c.plan[0].y + c.plan[2].y) / 2.0;
    // A plain click makes the row current, nothing more.
    task->CatchCoords(x, y, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(task->GetList()->GetCurSel(), row);
    EXPECT_EQ(task->IsRowChecked(row), 0);
    double hotX = 0.0;
    double hotY = 0.0;
    // The hot place is the point last clicked, not a corner of the image.
    ASSERT_EQ(task->GetHotPlace(&hotX, &hotY), 1);
    EXPECT_NEAR(hotX, x, 1e-9);
    EXPECT_NEAR(hotY, y, 1e-9);
    // The key state is shared by the whole process, so it is released again below, or later tests
    // would run with Ctrl down. It stays down through the release and the move, so that only the
    // kind of event (1 press, 2 release, 0 move) can keep those from toggling the row.
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    task->CatchCoords(x, y, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(task->IsRowChecked(row), 1);
    task->CatchCoords(x, y, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(task->IsRowChecked(row), 0);
    // A release or a move changes nothing.
    task->CatchCoords(x, y, 0.1, 2, nullptr, 0.0, nullptr);
    task->CatchCoords(x, y, 0.1, 0, nullptr, 0.0, nullptr);
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
    EXPECT_EQ(task->IsRowChecked(row), 0);
    // One image off the sheet is checked and one on it unchecked, so the command has to clear a
    // check as well as set one.
    task->SetRowChecked(row, true);
    task->SetRowChecked(RowOf(task, "tile1.png"), false);
    task->OnSelectInside();
    for (const GdalCorner& g : kGdal)
        EXPECT_EQ(task->IsRowChecked(RowOf(task, g.file)), g.inside ? 1 : 0) << g.file;
}

TEST_F(KxLoadImagesDialogTest, ARightClickOnTheListOffersTheImagesOnTheSheetAndTheListsSelectionCommands)
{
    D* task = StartTask();
    for (std::size_t i = 0; i < task->Candidates().size(); ++i)
        task->SetRowChecked(int(i), false);
    kxw::test::ModalDriver modal;
    // The driver answers the menu in place of a user, so the handler must be set before the click
    // that opens it.
    modal.onMenu([](const kxw::PopupMenuRecord&) { return int(D::kSelectInsideCommand); });
    const int row = RowOf(task, "tile3.png");
    // Sends what the list reports to its dialog: row, column and kind of click packed into one
    // parameter, the list's handle in the other.
    task->SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Right}.encode(),
                      task->GetList()->GetSafeHwnd().toLParam());
    ASSERT_EQ(modal.menus().size(), 1);
    const kxw::PopupMenuRecord& menu = modal.menus().front();
    // The task's own command comes first and the list's commands follow it, hence more than one
    // entry.
    ASSERT_GT(menu.texts.size(), 1);
    EXPECT_EQ(menu.texts.front(), QStringLiteral("&Selektiere Bilder innerhalb Blattbegrenzung"));
    EXPECT_EQ(menu.commands.front(), int(D::kSelectInsideCommand));
    for (const GdalCorner& g : kGdal)
        EXPECT_EQ(task->IsRowChecked(RowOf(task, g.file)), g.inside ? 1 : 0) << g.file;
    // A dismissed menu changes no check; a focus move opens none.
    modal.onMenu([](const kxw::PopupMenuRecord&) { return 0; });
    // tile3.png is off the sheet, so the selection command would clear this check; finding it
    // still set at the end shows that the command did not run.
    task->SetRowChecked(row, true);
    task->SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Right}.encode(),
                      task->GetList()->GetSafeHwnd().toLParam());
    task->SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::FocusMove}.encode(),
                      task->GetList()->GetSafeHwnd().toLParam());
    // The driver counts over the whole test: the first right click and the dismissed one, with
    // nothing added by the focus move.
    EXPECT_EQ(modal.menus().size(), 2);
    EXPECT_EQ(task->IsRowChecked(row), 1);
}

TEST_F(KxLoadImagesDialogTest, EveryFootprintCarriesItsFileNameInGreenAtItsUpperLeftCorner)
{
    D* task = StartTask();
    // 1000 pixels a plan unit, the plan's origin at the window's top left, not turned.
    const double view[5] = {0.0, 0.0, 1000.0, 1000.0, 0.0};
    constexpr int kCellHeight = 13;
    kxw::RecordingDC dc(6, kCellHeight, 10);
    task->Draw(&dc, view, QPoint(0, 0), 0x0000FF, nullptr);
    const QList<kxw::RecordingDC::Op> texts = dc.OpsOf(kxw::RecordingDC::Op::Text);
    // One label for each candidate, in the order of the list and also for images off the sheet, so
    // texts[i] belongs to candidate i.
    ASSERT_EQ(texts.size(), qsizetype(task->Candidates().size()));
    // Eight points in pixels, rounded to nearest by adding half of 72: at 96 dpi (768 + 36) / 72
    // gives 11.
    const int points = (8 * kxw::DialogUnits::ScreenDpi() + 36) / 72;
    for (std::size_t i = 0; i < task->Candidates().size(); ++i) {
        const KxGeoImageFolder::Candidate& c = task->Candidates()[i];
        const kxw::RecordingDC::Op& text = texts[qsizetype(i)];
        EXPECT_EQ(text.text, QFileInfo(c.path).fileName());
        // The label keeps its green although Draw is handed another colour.
        EXPECT_EQ(text.color, QColor(0, 255, 0));
        EXPECT_EQ(text.escapement, 0);
        // The label's foot stands 1.25 label heights below the corner.
        const int height = int(std::floor(c.height * 0.005 * c.pixelSize * 1000.0 * points + 0.5));
        // The recorded position is the top of the text cell, so the cell height comes off the
        // foot. With c.height * c.pixelSize = 0.2 and points = 11, height is 11, the foot stands
        // int(13.75) = 13 pixels below the corner, and the cell of 13 starts level with the
        // corner.
        const QPoint corner = KxDrawDialog::GetDrawPoint(c.plan[0], view);
        EXPECT_EQ(text.from.x(), corner.x()) << text.text.toStdString();
        EXPECT_EQ(text.from.y(), corner.y() + int(1.25 * height) - kCellHeight) << text.text.toStdString();
    }
}

TEST_F(KxLoadImagesDialogTest, ALargerWindowWidensTheFolderFieldAndTheListAndMovesTheRowsBelowDown)
{
    D* task = StartTask();
    const auto rect = [task](int id) { return task->GetDlgItem(id)->GetWidget()->geometry(); };
    const QRect field = rect(D::kFolderField);
    const QRect list = rect(D::kList);
    const QRect ok = rect(IDOK);
    const QRect button = rect(D::kFolderButton);
    const QSize size = task->GetWidget()->size();
    // Width and height grow by different amounts, so a control that follows the wrong direction is
    // noticed.
    task->GetWidget()->resize(size.width() + 200, size.height() + 100);
    Settle();
    EXPECT_EQ(rect(D::kFolderField).width(), field.width() + 200);
    EXPECT_EQ(rect(D::kList).width(), list.width() + 200);
    EXPECT_EQ(rect(D::kList).height(), list.height() + 100);
    // The button keeps place and size, while OK moves down by the added height and keeps its size.
    EXPECT_EQ(rect(D::kFolderButton), button);
    EXPECT_EQ(rect(IDOK).top(), ok.top() + 100);
    EXPECT_EQ(rect(IDOK).size(), ok.size());
}

TEST_F(KxLoadImagesDialogTest, OkLoadsTheCheckedImagesAsFixedElementsInOneUndoStep)
{
    D* task = StartTask();
    task->SetDlgItemText(D::kOpacity, QStringLiteral("30"));
    task->CheckDlgButton(D::kTransparent, 1);
    task->OnTransparent();
    // Copied before OnOK, because the task and its candidates are gone once it succeeds.
    std::vector<KxGeoImageFolder::Candidate> checked;
    for (std::size_t i = 0; i < task->Candidates().size(); ++i)
        if (task->IsRowChecked(int(i))) checked.push_back(task->Candidates()[i]);
    // All but tile3.png, so OK has no image off the sheet to ask about.
    ASSERT_EQ(checked.size(), 3u);
    task->OnOK();
    Settle();
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    const std::vector<const tagDRAWDESC*> images = Images();
    ASSERT_EQ(images.size(), checked.size());
    // The elements stand in the order of the checked rows, which lets both lists be compared index
    // by index.
    for (std::size_t i = 0; i < images.size(); ++i) {
        const tagDRAWDESC* e = images[i];
        // Compared as a whole, so any further flag would fail too.
        EXPECT_EQ(e->nInfo, unsigned(kImageFixed | kImageTransparent));
        const double* d = KxDrawDesc::Slots(e);
        // The opacity is stored as a fraction: 30 in the field becomes 0.3. Slots 0 and 1 hold the
        // upper-left corner in plan coordinates.
        EXPECT_NEAR(d[8], 0.3, 1e-12);
        EXPECT_EQ(d[4], -1.0);
        EXPECT_NEAR(d[0], checked[i].plan[0].x, 1e-9);
        EXPECT_NEAR(d[1], checked[i].plan[0].y, 1e-9);
        // The element holds only a key; the image itself must be found under it in the services.
        EXPECT_NE(services.GetImage(KxDrawDesc::ImageKey(e)), nullptr);
    }
    sheet->LockEdit(0);
    double x = 0.0;
    double y = 0.0;
    ASSERT_TRUE(sheet->CanUndo());
    // A single undo must take away all three images; were each its own step, two would remain.
    sheet->EditUndo(&x, &y);
    EXPECT_TRUE(Images().empty());
}
} // namespace kxloadimagesdialogtest
