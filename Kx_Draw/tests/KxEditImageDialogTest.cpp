// The image element task on a plan view: a picture without georeference placed at the start point with the pixel
// size of the settings, OK before a picture asks for one, a world file placing and fixing the image where gdalinfo
// puts it, a sheared world file refused, a press at the corner dragged 500 units over a 1000-pixel picture giving
// pixel size 0.5, the pointer showing what a press places, opacity and transparency on the element, a second picture
// releasing the first, the world file written for the placement, and an edit without change writing nothing.

#include "elements/ui/KxEditImageDialog.h"

#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxImage.h"
#include "elements/KxPlacementTexts.h"
#include "framework/ui/KxSliderCtrl.h"
#include "objects/KxLayer.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxeditimagedialogtest
{
using D = KxEditImageDialog;
using kxviewtest::KxPlanViewTest;

/// Core services with an error report, which loading a picture needs.
class KxImageTaskServices : public KxCoreServices
{
protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<KxProjectTestReports>(); }
};

/// The geotransform gdalinfo -json reads for ortho.png (8 x 4 pixels) with the world file written by WriteWorld:
///   printf '0.5\n0.0\n0.0\n-0.5\n100.25\n199.75\n' > ortho.pgw; gdalinfo -json ortho.png
///   geoTransform [100.0, 0.5, 0.0, 200.0, 0.0, -0.5], size [8, 4]
constexpr double kGdalEast = 100.0;
constexpr double kGdalNorth = 200.0;
constexpr double kGdalPixel = 0.5;

class KxEditImageDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        previous = KxCoreServices::Install(&services);
        ASSERT_TRUE(folder.isValid());
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
    }
    void TearDown() override
    {
        view.m_pTaskDialog.reset();
        Settle();
        KxCoreServices::Install(previous);
        KxPlanViewTest::TearDown();
    }

    /// The task as the view runs it, opacity 100, no transparency, own colours, pixel size 1.
    D* StartTask(double x, double y, tagDRAWDESC* element = nullptr)
    {
        std::unique_ptr<D> task = D::Start(&view, sheet, x, y, element, feedback);
        D* raw = task.get();
        view.m_pTaskDialog = std::move(task);
        Settle();
        if (element) return raw;
        raw->SetDlgItemText(D::kOpacity, QStringLiteral("100"));
        raw->CheckDlgButton(D::kTransparent, 0);
        raw->OnTransparent();
        raw->ValueToCtrl(1.0, D::kPixelSize, KxDrawDialog::kFineLength);
        raw->ValueToCtrl(0.0, D::kRotation, KxDrawDialog::kSheetAngle);
        return raw;
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    /// A copy of the fixture picture in the temporary folder.
    QString Ortho()
    {
        const QString target = folder.filePath(QStringLiteral("ortho.png"));
        if (!QFile::exists(target)) {
            EXPECT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rasterplace/ortho.png")), target));
        }
        return target;
    }
    QString WriteWorld(const char* text)
    {
        const QString path = folder.filePath(QStringLiteral("ortho.pgw"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }
    /// A picture of the size in one colour (white unless given) in the temporary folder.
    QString MakePicture(const char* name, int width, int height, Qt::GlobalColor colour = Qt::white)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    std::vector<unsigned> QuestionIds() const
    {
        std::vector<unsigned> ids;
        for (const KxRecordingFeedback::Asked& asked : feedback.Questions())
            ids.push_back(asked.question.textId);
        return ids;
    }
    bool Enabled(D* task, int id) const { return task->GetDlgItem(id)->IsWindowEnabled(); }

    KxImageTaskServices services;
    KxCoreServices* previous = nullptr;
    QTemporaryDir folder;
    KxDrawSheet* sheet = nullptr;
    KxRecordingFeedback feedback;
};

TEST_F(KxEditImageDialogTest, APictureWithoutGeoreferenceStandsAtTheStartPointAndOkAppendsItAsOneUndoStep)
{
    D* task = StartTask(30.0, 20.0);
    task->OnOK();
    Settle();
    EXPECT_EQ(QuestionIds(), std::vector<unsigned>{kxplacementtexts::kNoImage});
    ASSERT_EQ(view.GetTaskDialog(), task);
    EXPECT_FALSE(Enabled(task, D::kUseGeoRef));

    ASSERT_TRUE(task->LoadImageFile(Ortho()));
    EXPECT_FALSE(Enabled(task, D::kUseGeoRef));
    EXPECT_FALSE(task->IsDlgButtonChecked(D::kFixPosition));
    EXPECT_TRUE(Enabled(task, D::kSaveButton));
    const tagDRAWDESC* last = sheet->GetLastElement();
    task->OnOK();
    Settle();
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    tagDRAWDESC* image = sheet->GetLastElement();
    ASSERT_NE(image, last);
    ASSERT_EQ(image->nType, unsigned(kDrawImage));
    const double* d = KxDrawDesc::Slots(image);
    EXPECT_DOUBLE_EQ(d[0], 30.0);
    EXPECT_DOUBLE_EQ(d[1], 20.0);
    EXPECT_DOUBLE_EQ(d[2], 1.0);
    EXPECT_DOUBLE_EQ(d[3], 0.0);
    EXPECT_EQ(d[4], -1.0);
    EXPECT_EQ(d[5], -1.0);
    EXPECT_EQ(d[6], 8.0);
    EXPECT_EQ(d[7], 4.0);
    EXPECT_DOUBLE_EQ(d[8], 1.0);
    EXPECT_EQ(image->nInfo, 0u);
    ASSERT_NE(services.GetImage(KxDrawDesc::ImageKey(image)), nullptr);
    EXPECT_EQ(QDir::cleanPath(services.GetImage(KxDrawDesc::ImageKey(image))->GetFileName()), QDir::cleanPath(Ortho()));
    sheet->LockEdit(0);
    double x = 0.0;
    double y = 0.0;
    ASSERT_TRUE(sheet->CanUndo());
    sheet->EditUndo(&x, &y);
    EXPECT_EQ(sheet->GetLastElement(), last);
}

TEST_F(KxEditImageDialogTest, AWorldFilePlacesAndFixesTheImageWhereGdalPutsIt)
{
    WriteWorld("0.5\n0.0\n0.0\n-0.5\n100.25\n199.75\n");
    D* task = StartTask(30.0, 20.0);
    ASSERT_TRUE(task->LoadImageFile(Ortho()));
    EXPECT_TRUE(Enabled(task, D::kUseGeoRef));
    EXPECT_TRUE(task->IsDlgButtonChecked(D::kUseGeoRef));
    EXPECT_TRUE(task->IsDlgButtonChecked(D::kFixPosition));
    const KxPoint corner = sheet->PlanToUtm(task->GetPose().x, task->GetPose().y);
    EXPECT_NEAR(corner.x, kGdalEast, 1e-6);
    EXPECT_NEAR(corner.y, kGdalNorth, 1e-6);
    EXPECT_NEAR(sheet->PlanToUtmLength(task->GetPose().pixelSize), kGdalPixel, 1e-9);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // Clicks while the position is held change nothing.
    task->CatchCoords(60.0, 30.0, 0.1, 1, nullptr, 0.0, nullptr);
    task->CatchCoords(70.0, 30.0, 0.1, 2, nullptr, 0.0, nullptr);
    EXPECT_NEAR(sheet->PlanToUtm(task->GetPose().x, task->GetPose().y).x, kGdalEast, 1e-6);
    // Leaving the georeference shows the manual placement again and lets the position go.
    task->CheckDlgButton(D::kUseGeoRef, 0);
    task->OnUseGeoRef();
    EXPECT_FALSE(task->IsDlgButtonChecked(D::kFixPosition));
    EXPECT_NEAR(task->GetPose().x, 30.0, 1e-9);
    EXPECT_NEAR(task->GetPose().y, 20.0, 1e-9);
    task->OnOK();
    Settle();
    const tagDRAWDESC* image = sheet->GetLastElement();
    ASSERT_EQ(image->nType, unsigned(kDrawImage));
    EXPECT_EQ(image->nInfo & kImageFixed, 0u);
    EXPECT_NEAR(KxDrawDesc::Slots(image)[0], 30.0, 1e-9);
}

TEST_F(KxEditImageDialogTest, AShearedWorldFileIsRefusedWithItsName)
{
    WriteWorld("0.5\n0.0\n0.2\n-0.5\n100.25\n199.75\n");
    D* task = StartTask(30.0, 20.0);
    ASSERT_TRUE(task->LoadImageFile(Ortho()));
    EXPECT_EQ(QuestionIds(), std::vector<unsigned>{kxplacementtexts::kUnusableWorldFile});
    EXPECT_FALSE(Enabled(task, D::kUseGeoRef));
    EXPECT_FALSE(task->IsDlgButtonChecked(D::kUseGeoRef));
    EXPECT_NEAR(task->GetPose().x, 30.0, 1e-9);
}

TEST_F(KxEditImageDialogTest, PressingAtTheCornerAndReleasing500AlongXOverAThousandPixelsGivesHalfAUnit)
{
    D* task = StartTask(30.0, 20.0);
    ASSERT_TRUE(task->LoadImageFile(MakePicture("wide.png", 1000, 10)));
    task->CatchCoords(10.0, 10.0, 0.1, 1, nullptr, 0.0, nullptr);
    task->CatchCoords(300.0, 10.0, 0.1, 0, nullptr, 0.0, nullptr);
    task->CatchCoords(510.0, 10.0, 0.1, 2, nullptr, 0.0, nullptr);
    EXPECT_DOUBLE_EQ(task->GetPose().x, 10.0);
    EXPECT_DOUBLE_EQ(task->GetPose().y, 10.0);
    EXPECT_NEAR(task->GetPose().pixelSize, 0.5, 1e-12);
    EXPECT_NEAR(task->GetPose().angle, 0.0, 1e-12);
    // The field shows it (world units: 5 per plan unit).
    EXPECT_NEAR(task->GetDlgItemText(D::kPixelSize).toDouble(), 2.5, 1e-8);
    // With the focus in the rotation field a press turns the image towards the pointer.
    task->GetDlgItem(D::kRotation)->SetFocus();
    Settle();
    ASSERT_EQ(task->GetClickMode(), 30);
    task->CatchCoords(10.0, 60.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_NEAR(task->GetPose().angle, 90.0, 1e-9);
    EXPECT_NEAR(task->GetPose().pixelSize, 0.5, 1e-12);
}

TEST_F(KxEditImageDialogTest, ThePointerShowsWhatAPressPlaces)
{
    D* task = StartTask(30.0, 20.0);
    ASSERT_TRUE(task->LoadImageFile(MakePicture("wide.png", 1000, 10)));
    const std::pair<int, Qt::CursorShape> cases[] = {{int(D::kCurXField), Qt::SizeAllCursor},
                                                     {int(D::kCurYField), Qt::SizeAllCursor},
                                                     {D::kPixelSize, Qt::SizeHorCursor},
                                                     {D::kRotation, Qt::CrossCursor}};
    for (const auto& [field, shape] : cases) {
        task->GetDlgItem(field)->SetFocus();
        Settle();
        ASSERT_EQ(task->ShowCursor(10.0, 10.0, 0.1), 1) << field;
        EXPECT_EQ(view.GetWidget()->cursor().shape(), shape) << field;
    }
    // Elsewhere the view keeps its own pointer.
    task->GetDlgItem(D::kFileField)->SetFocus();
    Settle();
    EXPECT_EQ(task->ShowCursor(10.0, 10.0, 0.1), 0);
}

TEST_F(KxEditImageDialogTest, OpacityAndTransparencyReachTheElement)
{
    D* task = StartTask(30.0, 20.0);
    ASSERT_TRUE(task->LoadImageFile(Ortho()));
    task->SetDlgItemText(D::kOpacity, QStringLiteral("40"));
    EXPECT_EQ(task->GetOpacity(), 40);
    EXPECT_EQ(task->GetDlgItemAs<KxSliderCtrl>(D::kSlider)->GetPos(), 40);
    EXPECT_NEAR(KxDrawDesc::Slots(task->GetWorkingElement())[8], 0.4, 1e-12);
    task->GetDlgItemAs<KxSliderCtrl>(D::kSlider)->SetPos(65);
    task->OnHScroll();
    EXPECT_EQ(task->GetDlgItemText(D::kOpacity), QStringLiteral("65"));
    task->CheckDlgButton(D::kTransparent, 1);
    task->OnTransparent();
    task->OnOK();
    Settle();
    const tagDRAWDESC* image = sheet->GetLastElement();
    ASSERT_EQ(image->nType, unsigned(kDrawImage));
    EXPECT_NEAR(KxDrawDesc::Slots(image)[8], 0.65, 1e-12);
    EXPECT_EQ(image->nInfo, unsigned(kImageTransparent));
}

TEST_F(KxEditImageDialogTest, ASecondPictureReleasesTheFirstAndCancelReleasesTheSecond)
{
    D* task = StartTask(30.0, 20.0);
    ASSERT_TRUE(task->LoadImageFile(Ortho()));
    const int first = task->GetRegisteredKey();
    ASSERT_NE(services.GetImage(first), nullptr);
    ASSERT_TRUE(task->LoadImageFile(MakePicture("other.png", 3, 2)));
    const int second = task->GetRegisteredKey();
    EXPECT_EQ(services.GetImage(first), nullptr);
    ASSERT_NE(services.GetImage(second), nullptr);
    EXPECT_EQ(KxDrawDesc::Slots(task->GetWorkingElement())[6], 3.0);
    // A file that cannot be loaded leaves the dialog as it was.
    EXPECT_FALSE(task->LoadImageFile(folder.filePath(QStringLiteral("missing.png"))));
    EXPECT_EQ(task->GetRegisteredKey(), second);
    task->OnCancel();
    Settle();
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    EXPECT_EQ(services.GetImage(second), nullptr);
}

TEST_F(KxEditImageDialogTest, TheWorldFileWrittenForTheGeoreferencedPlacementRepeatsTheOriginal)
{
    WriteWorld("0.5\n0.0\n0.0\n-0.5\n100.25\n199.75\n");
    D* task = StartTask(30.0, 20.0);
    ASSERT_TRUE(task->LoadImageFile(Ortho()));
    const QString proposed = KxImagePlacement::ProposedWorldFile(Ortho());
    EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("ortho.pw1"));
    ASSERT_EQ(task->SavePosition(proposed), 1);
    QFile written(proposed);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 6);
    const double expected[6] = {0.5, 0.0, 0.0, -0.5, 100.25, 199.75};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(lines[i].trimmed().toDouble(), expected[i], 1e-9) << i;
    // The existing world file of the picture is replaced only after the question; "Nein" keeps it.
    feedback.AnswerNext(2);
    EXPECT_EQ(task->SavePosition(folder.filePath(QStringLiteral("ortho.pgw"))), 0);
    EXPECT_EQ(QuestionIds(), std::vector<unsigned>{kxplacementtexts::kWorldFileExists});
}

TEST_F(KxEditImageDialogTest, EditingAnImageWithoutChangeWritesNothing)
{
    D* task = StartTask(30.0, 20.0);
    ASSERT_TRUE(task->LoadImageFile(Ortho()));
    task->OnOK();
    Settle();
    tagDRAWDESC* image = sheet->GetLastElement();
    ASSERT_EQ(image->nType, unsigned(kDrawImage));
    const std::int64_t count = sheet->GetElementCount(nullptr, 1);
    // Only image elements are edited here.
    EXPECT_EQ(D::Start(&view, sheet, 0.0, 0.0, sheet->GetElements(), feedback), nullptr);
    D* edit = StartTask(0.0, 0.0, image);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetTaskID(), D::kTaskId);
    EXPECT_EQ(edit->GetImageFile(), Ortho());
    EXPECT_NEAR(edit->GetPose().x, 30.0, 1e-12);
    EXPECT_EQ(edit->GetOpacity(), 100);
    edit->OnOK();
    Settle();
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    EXPECT_EQ(sheet->GetLastElement(), image);
    EXPECT_EQ(sheet->GetElementCount(nullptr, 1), count);
    ASSERT_NE(services.GetImage(KxDrawDesc::ImageKey(image)), nullptr);
}
// The colour modes: the own colours leave both colours at -1; "Farbverlauf" stores the two colours with an own-colour
// pen; "Von Layer" stores the gradient of the layer colour with the pen's colour from the layer. Editing the element
// again finds its mode.
TEST_F(KxEditImageDialogTest, TheColourModeGoesIntoTheElementAndComesBackOnEditing)
{
    struct Case
    {
        int mode;
        bool ownColourPen;
    };
    for (const Case& c : {Case{D::kGradient, true}, Case{D::kLayerGradient, false}}) {
        SCOPED_TRACE(c.mode);
        D* task = StartTask(30.0, 20.0);
        ASSERT_TRUE(task->LoadImageFile(Ortho()));
        task->GetDlgItemAs<kxw::ComboBox>(D::kColorMode)->SetCurSel(c.mode);
        task->OnColorMode();
        ASSERT_EQ(task->GetColorMode(), c.mode);
        EXPECT_EQ(task->GetDlgItem(D::kColor1Button)->IsWindowVisible(), c.mode == D::kGradient);
        const std::uint32_t colour1 = task->GetColor1();
        const std::uint32_t colour2 = task->GetColor2();
        if (c.mode == D::kLayerGradient) {
            std::uint32_t from = 0;
            std::uint32_t to = 0;
            KxImage::GetGradientOfColor(task->GetLayerColor(), &from, &to);
            EXPECT_EQ(colour1, from);
            EXPECT_EQ(colour2, to);
        }
        task->OnOK();
        Settle();
        tagDRAWDESC* image = sheet->GetLastElement();
        ASSERT_EQ(image->nType, unsigned(kDrawImage));
        EXPECT_EQ(KxDrawDesc::Slots(image)[4], double(colour1));
        EXPECT_EQ(KxDrawDesc::Slots(image)[5], double(colour2));
        EXPECT_EQ(KxLayer::HasRgbColor(image->dwPen) != 0, c.ownColourPen);
        D* edit = StartTask(0.0, 0.0, image);
        EXPECT_EQ(edit->GetColorMode(), c.mode);
        edit->OnCancel();
        Settle();
    }
    // Back to the own colours for the tests that follow.
    D* task = StartTask(30.0, 20.0);
    task->GetDlgItemAs<kxw::ComboBox>(D::kColorMode)->SetCurSel(D::kOriginalColors);
    task->OnColorMode();
    ASSERT_TRUE(task->LoadImageFile(Ortho()));
    task->OnOK();
    Settle();
    EXPECT_EQ(KxDrawDesc::Slots(sheet->GetLastElement())[4], -1.0);
}

// Opacity and the transparency of white pixels as the plan view shows the elements the task wrote: a red picture at
// full opacity, the same at 40 % (lighter), and white pictures over red lines, transparent (the line shows) or not.
TEST_F(KxEditImageDialogTest, OpacityAndWhiteTransparencyShowInThePicture)
{
    kxviewtest::RedLine(sheet, {{65.0, 25.0}, {95.0, 25.0}});
    kxviewtest::RedLine(sheet, {{65.0, 45.0}, {95.0, 45.0}});
    struct Placed
    {
        const char* file;
        Qt::GlobalColor colour;
        double x;
        double y;
        const char* opacity;
        int transparent;
    };
    const Placed placed[] = {
        {"red.png", Qt::red, 10.0, 40.0, "100", 0},
        {"pale.png", Qt::red, 40.0, 40.0, "40", 0},
        {"clear.png", Qt::white, 70.0, 30.0, "100", 1},
        {"cover.png", Qt::white, 70.0, 50.0, "100", 0},
    };
    for (const Placed& p : placed) {
        D* task = StartTask(p.x, p.y);
        ASSERT_TRUE(task->LoadImageFile(MakePicture(p.file, 20, 10, p.colour)));
        task->SetDlgItemText(D::kOpacity, QString::fromLatin1(p.opacity));
        task->CheckDlgButton(D::kTransparent, p.transparent);
        task->OnTransparent();
        task->OnOK();
        Settle();
        ASSERT_EQ(view.GetTaskDialog(), nullptr) << p.file;
    }
    const QImage shown = Picture();
    const QRgb full = shown.pixel(ClientOf(20.0, 35.0));
    EXPECT_TRUE(kxviewtest::IsRed(full)) << std::hex << full;
    const QRgb pale = shown.pixel(ClientOf(50.0, 35.0));
    EXPECT_GT(qRed(pale), 200) << std::hex << pale;
    EXPECT_GT(qGreen(pale), 100) << std::hex << pale;
    EXPECT_LT(qGreen(pale), 200) << std::hex << pale;
    EXPECT_TRUE(kxviewtest::RedNear(shown, ClientOf(80.0, 25.0)));
    EXPECT_FALSE(kxviewtest::RedNear(shown, ClientOf(80.0, 45.0)));
}
} // namespace kxeditimagedialogtest
