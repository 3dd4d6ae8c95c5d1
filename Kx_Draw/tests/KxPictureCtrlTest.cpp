// The picture preview and the hyperlink viewer: wheel zoom and its lower limit, centring of a small picture, the
// scroll steps of both bars; the links of an attribute text with pictures first, the skipped head and the
// attribute limit; relative links joined to the document's folder in their case; the viewer's list and preview
// over a real picture file, and a file that is no picture leaving the preview empty.

#include "engine/KxHyperlinkList.h"
#include "engine/KxPictureView.h"
#include "engine/ui/KxPictureCtrl.h"
#include "engine/ui/KxViewHyperlinksDialog.h"

#include "KxDrawViewTestSupport.h"
#include "app/KxCoreServices.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriver.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxpicturectrltest
{
// A notch forward shows 12 percent fewer picture pixels: three give 0.64; the zoom stops above 0.01 (at 0.04 from
// 1.0 in notches), the refused turn answering 0.
TEST(KxPictureViewTest, WheelZoomsByNotchesAndStopsAboveTheLimit)
{
    KxPictureView view;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view.Wheel(120), 1);
    EXPECT_NEAR(view.GetZoom(), 0.64, 1e-12);
    int last = 1;
    for (int i = 0; i < 20; ++i)
        last = view.Wheel(120);
    EXPECT_EQ(last, 0);
    EXPECT_NEAR(view.GetZoom(), 0.04, 1e-12);
    EXPECT_EQ(view.Wheel(-240), 1);
    EXPECT_NEAR(view.GetZoom(), 0.28, 1e-12);
}

// A picture smaller than the window is centred along both axes; a larger one starts at its top-left corner and
// scrolls up to picture size minus the page.
TEST(KxPictureViewTest, SmallPictureIsCentredLargeOneStartsTopLeft)
{
    KxPictureView view;
    view.Layout(QSize(100, 50), QSize(400, 300));
    EXPECT_EQ(view.SourceRect(QSize(100, 50), QSize(400, 300)), QRectF(-150.0, -125.0, 400.0, 300.0));
    EXPECT_EQ(view.GetHMax(), 0);
    view.Layout(QSize(1000, 800), QSize(400, 300));
    EXPECT_EQ(view.SourceRect(QSize(1000, 800), QSize(400, 300)), QRectF(0.0, 0.0, 400.0, 300.0));
    EXPECT_EQ(view.GetHMax(), 600);
    EXPECT_EQ(view.GetVMax(), 500);
}

// With a client 500 pixels wide a line step scrolls 20 picture pixels and a page 400; the vertical bar's steps
// follow the client height (250: 10 and 200). Positions stay within 0 .. the largest one; the thumb sets them.
TEST(KxPictureViewTest, ScrollStepsFollowTheClientExtent)
{
    KxPictureView view;
    view.Layout(QSize(2000, 1000), QSize(500, 250));
    const struct
    {
        bool horizontal;
        int code;
        int thumb;
        int extent;
        int position;
    } steps[] = {
        {true, KxPictureView::kLineDown, 0, 500, 20},   {true, KxPictureView::kPageDown, 0, 500, 420},
        {true, KxPictureView::kLineUp, 0, 500, 400},    {true, KxPictureView::kPageUp, 0, 500, 0},
        {true, KxPictureView::kLineUp, 0, 500, 0},      {true, KxPictureView::kThumbTrack, 1490, 500, 1490},
        {true, KxPictureView::kPageDown, 0, 500, 1500}, {false, KxPictureView::kLineDown, 0, 250, 10},
        {false, KxPictureView::kPageDown, 0, 250, 210}, {false, 8, 0, 250, 210},
    };
    for (const auto& s : steps) {
        view.Scroll(s.horizontal, s.code, s.thumb, s.extent);
        EXPECT_EQ(s.horizontal ? view.GetHPos() : view.GetVPos(), s.position) << s.code << " " << s.horizontal;
    }
    EXPECT_EQ(view.Scroll(true, KxPictureView::kPageDown, 0, 500), 0);
}

// Pictures first, the others after them, each in their order; a part with a picture and a document separated by
// ">" gives one of each. The skipped head never appears, even when it looks like a link.
TEST(KxHyperlinkListTest, PicturesFirstAndTheHeadSkipped)
{
    const QString text = QStringLiteral("kopf.jpg|code.png|plan.pdf>foto.JPEG|www.example.org|bild.tif|notiz");
    KxHyperlinkList links = KxHyperlinkList::Split(text, 1, 10);
    EXPECT_EQ(links.pictures, (QStringList{QStringLiteral("foto.JPEG"), QStringLiteral("bild.tif")}));
    EXPECT_EQ(links.others, (QStringList{QStringLiteral("plan.pdf"), QStringLiteral("www.example.org")}));
    links = KxHyperlinkList::Split(text, 0, 10);
    EXPECT_EQ(links.pictures.first(), QStringLiteral("kopf.jpg"));
    EXPECT_EQ(links.pictures.size(), 4);
    // At most as many parts as the attribute limit: parts 2 and 3 of the head-skipped text.
    links = KxHyperlinkList::Split(text, 1, 3);
    EXPECT_EQ(links.pictures, QStringList{QStringLiteral("foto.JPEG")});
    EXPECT_EQ(links.others, (QStringList{QStringLiteral("plan.pdf"), QStringLiteral("www.example.org")}));
}

// A relative link is joined to the folder with its letters in their case ("\" as separator too); web and mail
// links and absolute paths stay.
TEST(KxHyperlinkListTest, RelativeLinksAreJoinedToTheFolder)
{
    const struct
    {
        const char* link;
        int result;
        const char* expected;
    } cases[] = {
        {"Fotos/Haus.JPG", 1, "/proj/Fotos/Haus.JPG"}, {"Fotos\\Tor.png", 1, "/proj/Fotos/Tor.png"},
        {"/daten/a.png", 0, "/daten/a.png"},           {"HTTP://example.org/a.png", 0, "HTTP://example.org/a.png"},
        {"WWW.example.org", 0, "WWW.example.org"},     {"MailTo:a@b.de", 0, "MailTo:a@b.de"},
    };
    for (const auto& c : cases) {
        QString link = QString::fromLatin1(c.link);
        EXPECT_EQ(KxHyperlinkList::MakeAbsolute(link, QStringLiteral("/proj")), c.result) << c.link;
        EXPECT_EQ(link, QString::fromLatin1(c.expected)) << c.link;
    }
    EXPECT_EQ(KxHyperlinkList::IsPicture(QStringLiteral("a.Tiff")), 1);
    EXPECT_EQ(KxHyperlinkList::IsPicture(QStringLiteral("a.pdf")), 0);
}

/// A project folder with a red 40 x 20 picture in a subfolder and a text file.
class KxViewHyperlinksDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Fotos")));
        QImage red(40, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(folder.filePath(QStringLiteral("Fotos/Haus.PNG"))));
        QFile notes(folder.filePath(QStringLiteral("notiz.txt")));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("kein Bild");
        KxCoreServices::Get().SetSetting(10, KxViewHyperlinksDialog::kMaxAttributesSetting);
    }
    void TearDown() override { KxCoreServices::Get().SetSetting(saved, KxViewHyperlinksDialog::kMaxAttributesSetting); }

    /// Selects the row as a click does.
    static void Select(KxViewHyperlinksDialog& dialog, int row)
    {
        dialog.GetList()->SetCurSel(row);
        dialog.SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(), 0);
    }
    static QColor Centre(KxPictureCtrl* preview)
    {
        QImage image(200, 100, QImage::Format_RGB32);
        QPainter painter(&image);
        preview->PaintPicture(painter, image.size());
        painter.end();
        return image.pixelColor(100, 50);
    }

    QTemporaryDir folder;
    int saved = KxCoreServices::Get().GetSetting(KxViewHyperlinksDialog::kMaxAttributesSetting);
};

// The symbol's name and code are skipped; the picture (a relative link into a subfolder) comes first and is shown
// from the project's folder in the case of its letters; a link that is no picture leaves the preview empty.
TEST_F(KxViewHyperlinksDialogTest, ListsPicturesFirstAndPreviewsTheSelectedOne)
{
    KxViewHyperlinksDialog dialog(nullptr, QStringLiteral("P1.jpg|A|notiz.txt>Fotos/Haus.PNG"), 1);
    dialog.SetLinkFolder(folder.path());
    ASSERT_TRUE(dialog.Create(KxViewHyperlinksDialog::kTemplateId, nullptr));
    EXPECT_EQ(dialog.GetLinks(), (QStringList{QStringLiteral("Fotos/Haus.PNG"), QStringLiteral("notiz.txt")}));
    EXPECT_EQ(dialog.GetPictureCount(), 1);
    ASSERT_EQ(dialog.GetList()->GetItemCount(), 2);
    KxPictureCtrl* preview = dialog.GetPreview();
    ASSERT_NE(preview, nullptr);

    Select(dialog, 0);
    EXPECT_EQ(preview->GetPicture(), folder.filePath(QStringLiteral("Fotos/Haus.PNG")));
    EXPECT_EQ(preview->HasPicture(), 1);
    EXPECT_EQ(dialog.GetDlgItemText(KxViewHyperlinksDialog::kSelectedText), QStringLiteral("Fotos/Haus.PNG"));
    EXPECT_EQ(Centre(preview), QColor(Qt::red));

    Select(dialog, 1);
    EXPECT_EQ(preview->GetPicture(), folder.filePath(QStringLiteral("notiz.txt")));
    EXPECT_EQ(preview->HasPicture(), 0);
    EXPECT_NE(Centre(preview), QColor(Qt::red));
    dialog.DestroyWindow();
}

/// Services of a program whose active frame is a plan window, where the plan views' options live.
class KxPlanFrameServices : public KxCoreServices
{
public:
    int GetActiveFrameType() override { return 2; }
};

/// A plan view whose sheet has a hyperlink marker at (20, 10) of a symbol with a picture link.
class KxDrawCoreHyperlinkTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        previous = KxCoreServices::Install(&services);
        services.SetSetting(10, KxViewHyperlinksDialog::kMaxAttributesSetting);
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
        const QString name = QStringLiteral("P1");
        const QString data = QStringLiteral("Stein|Fotos/Haus.PNG");
        sheet->AddSymbol(1, 20.0, 10.0, 0.5, 0.0, 0.0, &name, &data);
        symbol = sheet->GetLastElement();
        layers = KxCoreServices::Get().GetLayers();
        ASSERT_NE(layers, nullptr);
        shown = layers->GetViewHyperlink();
        layers->SetViewHyperlink(1);
    }
    void TearDown() override
    {
        layers->SetViewHyperlink(shown);
        KxCoreServices::Install(previous);
        KxPlanViewTest::TearDown();
    }
    /// A double click with the marker in place (a repaint makes the markers anew).
    void DoubleClick(QPoint at)
    {
        sheet->DeleteHypDrawElements();
        sheet->AddHypSymbol(symbol, 20.0, 10.0);
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), QPointF(view.GetWidget()->mapToGlobal(at)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.GetWidget(), &event);
    }

    KxDrawSheet* sheet = nullptr;
    tagDRAWDESC* symbol = nullptr;
    KxPlanFrameServices services;
    KxCoreServices* previous = nullptr;
    KxLayers* layers = nullptr;
    int shown = 0;
};

// A double click on the marker opens the viewer with the symbol's links (its name and code skipped); beside the
// marker, or while the layer table hides the markers, nothing opens (an unscripted dialog would fail the test).
TEST_F(KxDrawCoreHyperlinkTest, DoubleClickOnTheMarkerOpensTheViewer)
{
    kxw::test::ModalDriver modal;
    QStringList links;
    modal.onModal(KxViewHyperlinksDialog::kTemplateId, [&](kxw::test::UiProbe& probe) {
        auto* dialog = dynamic_cast<KxViewHyperlinksDialog*>(probe.dialog());
        if (dialog) links = dialog->GetLinks();
        probe.click(IDOK);
    });
    DoubleClick(ClientOf(20.0, 10.0));
    EXPECT_EQ(links, QStringList{QStringLiteral("Fotos/Haus.PNG")});

    links.clear();
    DoubleClick(ClientOf(60.0, 40.0));
    layers->SetViewHyperlink(0);
    DoubleClick(ClientOf(20.0, 10.0));
    EXPECT_TRUE(links.isEmpty());
}
} // namespace kxpicturectrltest
