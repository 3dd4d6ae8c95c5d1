// Image and web-map records of the drawing text metafile: a byte-exact round trip over a small fixture,
// gradient colours applied to the loaded picture, the wait text for large picture files, the questions and
// reports about missing pictures, picture names in any case and with backslashes, the
// check of web-map cache names, and passwords kept out of the file. Pictures are small PNGs made here;
// passwords live in an in-memory credential store.

#include "KxImageTesting.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxImage.h"
#include "drawing/KxMemoryCredentialStore.h"
#include "files/KxFile.h"
#include "objects/KxLayers.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace
{
using KxDrawDesc::Slots;

QByteArray ImageTestBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class KxDrawBaseMetaImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("plan")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("bilder")));
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (const char* name : {"plan/luftbild.png", "bilder/ortho.png", "plan/karte.png"})
            ASSERT_TRUE(picture.save(dir.filePath(QString::fromUtf8(name)), "PNG"));
        previous = KxCredentialStore::Install(&credentials);
        credentials.Write(QStringLiteral("127.0.0.1:1"), QStringLiteral("anna"), QStringLiteral("geheim"));
        draw.SetLayers(&layers);
        // Pictures load only with an error report at hand.
        previousServices = KxCoreServices::Install(&services);
    }

    void TearDown() override
    {
        KxCoreServices::Install(previousServices);
        KxCredentialStore::Install(previous);
    }

    QString Plan(const QString& name) const { return dir.filePath(QStringLiteral("plan/") + name); }

    void WriteLines(const QString& path, const QStringList& lines)
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }

    tagDRAWDESC* Load(KxDrawBase& target, const QString& path, int* ask = nullptr)
    {
        KxFile file;
        EXPECT_EQ(file.Open(path, 1), 1) << path.toStdString();
        tagDRAWDESC* head = target.LoadMetaFile(&file, 1, 0, 0, ask, feedback);
        file.Close();
        return head;
    }

    int Save(KxDrawBase& source, const QString& path)
    {
        KxFile file;
        EXPECT_EQ(file.Open(path, 4), 1);
        const int saved =
            KxDrawBase::SaveMetaFile(&file, source.GetElements(), source.GetLayers(), 1.0, 1, 1, 0, 0, feedback);
        file.Close();
        return saved;
    }

    static std::vector<tagDRAWDESC*> Elements(const KxDrawBase& d)
    {
        std::vector<tagDRAWDESC*> list;
        for (tagDRAWDESC* e = d.GetElements(); e; e = e->pNext)
            list.push_back(e);
        return list;
    }

    static QString Text(tagDRAWDESC* e)
    {
        const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
        return text ? QString::fromUtf16(text) : QString();
    }

    QTemporaryDir dir;
    KxMemoryCredentialStore credentials;
    KxCredentialStore* previous = nullptr;
    KxImageTestServices services;
    KxCoreServices* previousServices = nullptr;
    KxLayers layers{0};
    KxDrawBase draw;
    KxRecordingFeedback feedback;
};

// Images (in the metafile's folder and beside it) and a web map with a stored password: loaded, then saved
// byte for byte as the fixture; the password goes back to the store and never into the file.
TEST_F(KxDrawBaseMetaImageTest, ImageRecordsRoundTrip)
{
    const QString plan = Plan(QStringLiteral("plan.mf"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("meta/image_records.mf")), plan));
    ASSERT_NE(Load(draw, plan), nullptr);
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
    const std::vector<tagDRAWDESC*> list = Elements(draw);
    ASSERT_EQ(list.size(), 3u);

    EXPECT_EQ(list[0]->nType, kDrawImage);
    EXPECT_EQ(list[0]->nInfo, kImageFixed | kImageTransparent);
    EXPECT_EQ(Text(list[0]), Plan(QStringLiteral("luftbild.png")));
    const double first[9] = {100.5, 200.25, 0.05, 30.0, -1.0, -1.0, 640.0, 480.0, 0.5};
    for (int k = 0; k < 9; ++k)
        EXPECT_DOUBLE_EQ(Slots(list[0])[k], first[k]) << k;
    EXPECT_EQ(Text(list[1]), dir.filePath(QStringLiteral("bilder/ortho.png")));
    EXPECT_DOUBLE_EQ(Slots(list[1])[4], 255.0);
    EXPECT_DOUBLE_EQ(Slots(list[1])[5], 65280.0);
    EXPECT_DOUBLE_EQ(Slots(list[1])[8], 1.0);

    EXPECT_EQ(list[2]->nType, kDrawWMS);
    EXPECT_EQ(list[2]->nInfo, kWMSPersistent | kWMSAxisXY);
    EXPECT_EQ(Text(list[2]), Plan(QStringLiteral("karte.png|http://127.0.0.1:1/wms?LAYERS=a|anna|geheim")));
    EXPECT_DOUBLE_EQ(Slots(list[2])[6], 0.25);

    KxMemoryCredentialStore fresh;
    KxCredentialStore::Install(&fresh);
    const QString out = Plan(QStringLiteral("out.mf"));
    ASSERT_EQ(Save(draw, out), 1);
    EXPECT_EQ(ImageTestBytes(out), ImageTestBytes(plan));
    QString password;
    EXPECT_TRUE(fresh.Read(QStringLiteral("127.0.0.1:1"), QStringLiteral("anna"), password));
    EXPECT_EQ(password, QStringLiteral("geheim"));

    KxLayers otherLayers{0};
    KxDrawBase again;
    again.SetLayers(&otherLayers);
    ASSERT_NE(Load(again, out), nullptr);
    const QString second = Plan(QStringLiteral("second.mf"));
    ASSERT_EQ(Save(again, second), 1);
    EXPECT_EQ(ImageTestBytes(second), ImageTestBytes(plan));
    KxCredentialStore::Install(&credentials);
}

// Short names write only the file name; otherwise a picture beside the metafile's folder gets a relative
// name. A web map becomes persistent unless it is to stay temporary; its password goes to the store.
TEST_F(KxDrawBaseMetaImageTest, SaveOptions)
{
    ASSERT_EQ(draw.AddImage(1.0, 2.0, 0.5, 0.0, dir.filePath(QStringLiteral("bilder/ortho.png")), 0, 0, nullptr,
                            nullptr, nullptr),
              1);
    ASSERT_EQ(draw.AddWMS(QStringLiteral("https://Karten.example/wms?A=1"), QStringLiteral("otto"),
                          QStringLiteral("pw|mit|strich"), 3.0, 4.0, 0.1, 0.0, Plan(QStringLiteral("karte.png")), 0, 0),
              1);
    tagDRAWDESC* wms = draw.GetLastElement();
    EXPECT_DOUBLE_EQ(Slots(draw.GetElements())[6], 4.0) << "the picture's own width";
    const struct
    {
        int shortNames;
        int keepTemporary;
        const char* image;
        std::uint32_t info;
    } cases[] = {{1, 1, "ortho.png", 0u}, {0, 0, "..\\bilder\\ortho.png", kWMSPersistent}};
    for (const auto& c : cases) {
        KxMemoryCredentialStore store;
        KxCredentialStore::Install(&store);
        const QString path = Plan(QStringLiteral("options.mf"));
        KxFile file;
        ASSERT_EQ(file.Open(path, 4), 1);
        EXPECT_EQ(KxDrawBase::SaveMetaFile(&file, draw.GetElements(), &layers, 1.0, 1, 1, c.shortNames, c.keepTemporary,
                                           feedback),
                  1);
        file.Close();
        KxCredentialStore::Install(&credentials);
        const QByteArray bytes = ImageTestBytes(path);
        EXPECT_TRUE(bytes.contains(QByteArray(c.image) + "\r\n")) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains("karte.png|https://Karten.example/wms?A=1|otto|\r\n")) << bytes.toStdString();
        EXPECT_FALSE(bytes.contains("strich"));
        QString password;
        EXPECT_TRUE(store.Read(QStringLiteral("karten.example"), QStringLiteral("otto"), password));
        EXPECT_EQ(password, QStringLiteral("pw|mit|strich"));
        EXPECT_EQ(wms->nInfo & kWMSPersistent, c.info);
    }
}

// A missing picture: "Ja" asks again at the next one, "Nein" asks no more, "Abbrechen" or a closed box end
// the loading with what was read. Every missing picture that is passed is reported.
TEST_F(KxDrawBaseMetaImageTest, MissingPictureQuestions)
{
    const QString plan = Plan(QStringLiteral("missing.mf"));
    const QString record = QStringLiteral("i  0 100.00000 200.000000.05000000   0.000      -1      -10     10      10");
    WriteLines(plan, {record + QStringLiteral("a.png"), record + QStringLiteral("b.png"),
                      QStringLiteral("t     1.00000   2.00000   0.00000   2.00000   0.000Text")});
    const struct
    {
        std::int64_t answer;
        int questions;
        int notes;
        int askAfter;
        std::size_t elements;
    } cases[] = {{1, 2, 2, 1, 1}, {-2, 1, 2, 0, 1}, {-3, 1, 0, 1, 0}, {2, 1, 0, 1, 0}};
    for (const auto& c : cases) {
        KxRecordingFeedback answers;
        answers.SetDefaultAnswer(c.answer);
        KxLayers ownLayers{0};
        KxDrawBase one;
        one.SetLayers(&ownLayers);
        int ask = 1;
        KxFile file;
        ASSERT_EQ(file.Open(plan, 1), 1);
        one.LoadMetaFile(&file, 1, 0, 0, &ask, answers);
        EXPECT_EQ(answers.Questions().size(), c.questions) << c.answer;
        EXPECT_EQ(answers.Notes().size(), c.notes) << c.answer;
        EXPECT_EQ(ask, c.askAfter) << c.answer;
        EXPECT_EQ(Elements(one).size(), c.elements) << c.answer;
    }
    KxRecordingFeedback answers;
    KxDrawBase quiet;
    quiet.SetLayers(&layers);
    KxFile file;
    ASSERT_EQ(file.Open(plan, 1), 1);
    quiet.LoadMetaFile(&file, 1, 0, 0, nullptr, answers);
    EXPECT_TRUE(answers.Questions().isEmpty());
    ASSERT_EQ(answers.Notes().size(), 2);
    EXPECT_TRUE(answers.Notes()[0].contains(QStringLiteral("Die Bilddatei %1 wurde nicht gefunden").arg(Plan("a.png"))))
        << answers.Notes()[0].toStdString();
}

// An opacity record after a picture that could not be loaded changes no other element.
TEST_F(KxDrawBaseMetaImageTest, OpacityOfAPictureNotLoaded)
{
    const QString plan = Plan(QStringLiteral("opacity.mf"));
    const QString record = QStringLiteral("i  0 100.00000 200.000000.05000000   0.000      -1      -10      4       3");
    WriteLines(plan,
               {record + QStringLiteral("luftbild.png"), record + QStringLiteral("fehlt.png"),
                QStringLiteral("ia 0.5000"), record + QStringLiteral("luftbild.png"), QStringLiteral("ia 0.2500")});
    ASSERT_NE(Load(draw, plan), nullptr);
    const std::vector<tagDRAWDESC*> list = Elements(draw);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_DOUBLE_EQ(Slots(list[0])[8], 1.0);
    EXPECT_DOUBLE_EQ(Slots(list[1])[8], 0.25);
}

// Picture names written on Windows: backslashes and another case find the file.
TEST_F(KxDrawBaseMetaImageTest, PictureNamesInAnyCase)
{
    const QString plan = Plan(QStringLiteral("case.mf"));
    WriteLines(plan, {QStringLiteral("i  0 100.00000 200.000000.05000000   0.000      -1      -10      4       3"
                                     "..\\BILDER\\Ortho.PNG")});
    ASSERT_NE(Load(draw, plan), nullptr);
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
    ASSERT_EQ(Elements(draw).size(), 1u);
    EXPECT_EQ(Text(draw.GetElements()), dir.filePath(QStringLiteral("bilder/ortho.png")));
}

// A web-map cache name decides where downloaded bytes land: only names in the metafile's folder (relative
// names count from there) are fetched; any other name is refused with the WMS error before any request.
TEST_F(KxDrawBaseMetaImageTest, CacheNamesOutsideTheFoldersAreRefused)
{
    const QString outside = dir.filePath(QStringLiteral("bilder/k.png"));
    const struct
    {
        QString cache;
        bool fetched;
    } cases[] = {
        {QStringLiteral("neu.png"), true},
        {Plan(QStringLiteral("sub/neu.png")), true},
        {QStringLiteral("..\\bilder\\k.png"), false},
        {QStringLiteral("sub/../../bilder/k.png"), false},
        {outside, false},
        {QStringLiteral("/etc/kx-test.png"), false},
    };
    for (const auto& c : cases) {
        const QString plan = Plan(QStringLiteral("cache.mf"));
        WriteLines(plan, {QStringLiteral("w  0   1.00000   2.000000.10000000   0.000") + c.cache +
                          QStringLiteral("|http://127.0.0.1:1/wms?LAYERS=a")});
        KxRecordingTrace trace;
        KxRecordingFeedback notes;
        KxDrawBase one;
        one.SetLayers(&layers);
        KxFile file;
        ASSERT_EQ(file.Open(plan, 1), 1);
        one.LoadMetaFile(&file, 1, 0, 0, nullptr, notes);
        EXPECT_EQ(trace.Lines().contains(QStringLiteral("KxDrawBase::CreateWMSImage()")), c.fetched)
            << c.cache.toStdString();
        ASSERT_EQ(notes.Notes().size(), 1) << c.cache.toStdString();
        EXPECT_TRUE(notes.Notes()[0].contains(QStringLiteral("WMS Fehler"))) << notes.Notes()[0].toStdString();
        EXPECT_EQ(one.GetElements(), nullptr);
        EXPECT_FALSE(QFile::exists(outside));
    }
}
/// The loaded picture of an image element (null when none).
const QImage* ImageTestBitmap(const tagDRAWDESC* e)
{
    const KxImage* image = KxCoreServices::Get().GetImage(KxDrawDesc::ImageKey(e));
    return image ? &image->Bitmap() : nullptr;
}

// A record with gradient colours loads the picture recoloured by brightness: the darkest pixel takes the
// first colour, the brightest the second, a middle grey lies between; the element keeps both colours.
TEST_F(KxDrawBaseMetaImageTest, GradientColoursRecolourThePicture)
{
    QImage picture(3, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    picture.setPixel(1, 0, qRgb(255, 255, 255));
    picture.setPixel(2, 0, qRgb(128, 128, 128));
    ASSERT_TRUE(picture.save(Plan(QStringLiteral("verlauf.png")), "PNG"));
    const QString plan = Plan(QStringLiteral("verlauf.mf"));
    // Colours as COLORREF: 255 is red, 16711680 blue.
    WriteLines(plan, {QStringLiteral("i  0 100.00000 200.000000.05000000   0.000     255167116800      3       1"
                                     "verlauf.png")});
    ASSERT_NE(Load(draw, plan), nullptr);
    const std::vector<tagDRAWDESC*> list = Elements(draw);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_DOUBLE_EQ(Slots(list[0])[4], 255.0);
    EXPECT_DOUBLE_EQ(Slots(list[0])[5], 16711680.0);
    const QImage* bitmap = ImageTestBitmap(list[0]);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->size(), QSize(3, 1));
    EXPECT_EQ(bitmap->pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(bitmap->pixel(1, 0), qRgb(0, 0, 255));
    const QRgb middle = bitmap->pixel(2, 0);
    EXPECT_EQ(qGreen(middle), 0);
    EXPECT_NEAR(qRed(middle), 127, 1);
    EXPECT_NEAR(qBlue(middle), 128, 1);
}

// Records without a complete pair of colours (-1 for one or both) keep the file's colours.
TEST_F(KxDrawBaseMetaImageTest, IncompleteGradientKeepsTheFileColours)
{
    const QString plan = Plan(QStringLiteral("ohne.mf"));
    const QString tail = QStringLiteral("0      4       3luftbild.png");
    const QString head = QStringLiteral("i  0 100.00000 200.000000.05000000   0.000");
    WriteLines(plan,
               {head + QStringLiteral("      -1      -1") + tail, head + QStringLiteral("     255      -1") + tail,
                head + QStringLiteral("      -1     255") + tail});
    ASSERT_NE(Load(draw, plan), nullptr);
    const std::vector<tagDRAWDESC*> list = Elements(draw);
    ASSERT_EQ(list.size(), 3u);
    for (const tagDRAWDESC* e : list) {
        const QImage* bitmap = ImageTestBitmap(e);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->pixel(1, 1), qRgb(255, 255, 255));
    }
}

// Recolouring a picture large enough for a progress pane and cancelled there: the picture keeps the file's
// colours, the element keeps the gradient colours (a later drawing recolours it again).
TEST_F(KxDrawBaseMetaImageTest, CancelledGradientKeepsTheFileColours)
{
    QImage picture(1501, 1500, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    const QString path = Plan(QStringLiteral("gross.png"));
    ASSERT_TRUE(picture.save(path, "PNG"));
    const std::uint32_t from = 255;
    const std::uint32_t to = 16711680;
    KxRecordingFeedback cancel;
    cancel.StopAtProgress(2); // the first call shows the recolouring's text, the second its progress
    ASSERT_EQ(draw.AddImage(1.0, 2.0, 0.5, 0.0, path, 0, 0, &from, &to, nullptr, &cancel), 1);
    draw.Close();
    const std::vector<tagDRAWDESC*> list = Elements(draw);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_DOUBLE_EQ(Slots(list[0])[4], 255.0);
    EXPECT_DOUBLE_EQ(Slots(list[0])[5], 16711680.0);
    const KxImage* image = services.GetImage(KxDrawDesc::ImageKey(list[0]));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->IsRecoloured(), 0);
    EXPECT_EQ(image->Bitmap().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image->Bitmap().pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_GE(cancel.EndProgressCalls(), 1);
}

// A picture file above 250000 bytes shows the wait text with its name while it loads; a small one does not.
TEST_F(KxDrawBaseMetaImageTest, WaitTextForLargePictures)
{
    QImage large(300, 300, QImage::Format_RGB32);
    large.fill(Qt::gray);
    ASSERT_TRUE(large.save(Plan(QStringLiteral("gross.bmp")), "BMP"));
    ASSERT_GT(QFileInfo(Plan(QStringLiteral("gross.bmp"))).size(), 250000);
    const struct
    {
        QString name;
        QString size;
        bool waitText;
    } cases[] = {
        {QStringLiteral("gross.bmp"), QStringLiteral("    300     300"), true},
        {QStringLiteral("luftbild.png"), QStringLiteral("      4       3"), false},
    };
    std::vector<int> ends;
    for (const auto& c : cases) {
        const QString plan = Plan(QStringLiteral("warten.mf"));
        WriteLines(plan,
                   {QStringLiteral("i  0 100.00000 200.000000.05000000   0.000      -1      -10") + c.size + c.name});
        KxRecordingFeedback recorded;
        KxDrawBase one;
        one.SetLayers(&layers);
        KxFile file;
        ASSERT_EQ(file.Open(plan, 1), 1);
        ASSERT_NE(one.LoadMetaFile(&file, 1, 0, 0, nullptr, recorded), nullptr) << c.name.toStdString();
        const QString text = QStringLiteral("Lade Bild - ") + c.name;
        EXPECT_EQ(recorded.Texts().count(text), c.waitText ? 1 : 0) << recorded.Texts().join(u'|').toStdString();
        ends.push_back(recorded.EndProgressCalls());
    }
    EXPECT_EQ(ends[0], ends[1] + 1) << "the wait text closes after the picture";
}
} // namespace
