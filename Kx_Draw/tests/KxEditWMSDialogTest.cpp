// The map-service task on a plan view, against an HTTP double that answers like a service: the requests it
// sends, the layer list and the offered systems, the checks before a map request (letters in a number field too), the extent by the plan, by
// clicks and by numbers, the opacity, the commit as one undo step, the reopening of an element with its password
// from the credential store, and that nothing downloaded stays behind without a commit.

#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "drawing/KxCredentialStore.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxMemoryCredentialStore.h"
#include "engine/KxWmsTaskLink.h"
#include "files/KxFolders.h"
#include "framework/ui/KxSliderCtrl.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"
#include "wms/KxWmsHttp.h"
#include "wms/ui/KxEditWMSDialog.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>

namespace kxeditwmstest
{
using D = KxEditWMSDialog;
using kxviewtest::KxPlanViewTest;

/// A service of two layers under a root without name; EPSG:25832 with a box far around the plan (both axis
/// orders cover it), EPSG:4326 only on layer "flur".
QByteArray Capabilities(const char* root = "WMS_Capabilities")
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") + root +
           " version=\"1.3.0\"><Service><MaxWidth>4000</MaxWidth><MaxHeight>4000</MaxHeight></Service><Capability>"
           "<Layer><Title>Alle</Title><CRS>EPSG:25832</CRS>"
           "<BoundingBox CRS=\"EPSG:25832\" minx=\"-5000\" miny=\"-5000\" maxx=\"5000\" maxy=\"5000\"/>"
           "<Layer><Name>flur</Name><Title>Flurstücke</Title><CRS>EPSG:4326</CRS></Layer>"
           "<Layer><Name>geb</Name><Title>Gebäude</Title></Layer></Layer></Capability></" +
           root + ">";
}

QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

KxHttpFetch::Answer Answer(int status, const char* type, const QByteArray& body)
{
    KxHttpFetch::Answer answer;
    answer.status = status;
    answer.contentType = QString::fromLatin1(type);
    answer.body = body;
    return answer;
}

/// The HTTP side of the task: a handler answers each GET; the addresses and credentials are recorded.
struct WmsHttpDouble : KxWmsHttp
{
    struct Request
    {
        QString url;
        QString user;
        QString password;
    };
    using Handler = std::function<KxHttpFetch::Answer(const QUrl&, const QString& user)>;

    KxHttpFetch::Answer Get(const QUrl& url, const QString& user, const QString& password, Kind) override
    {
        requests.push_back({url.toString(QUrl::FullyEncoded), user, password});
        return handler(url, user);
    }
    QStringList Queries() const
    {
        QStringList queries;
        for (const Request& r : requests)
            queries << r.url.section(u'?', 1);
        return queries;
    }

    Handler handler = [](const QUrl& url, const QString&) {
        if (url.query().contains(QStringLiteral("GetCapabilities"))) return Answer(200, "text/xml", Capabilities());
        const QString query = url.query();
        const int width = query.section(QStringLiteral("WIDTH="), 1).section(u'&', 0, 0).toInt();
        const int height = query.section(QStringLiteral("HEIGHT="), 1).section(u'&', 0, 0).toInt();
        return Answer(200, "image/png", Png(width, height));
    };
    std::vector<Request> requests;
};

/// Services whose working folder, the map cache, is the test's folder.
class WmsCacheServices : public KxServices
{
public:
    explicit WmsCacheServices(const QString& folder) { m_folders.SetCurrentDir(folder, 0); }
    KxFolders* GetFolders() override { return &m_folders; }

private:
    KxFolders m_folders;
};

class KxEditWMSDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        previousStore = KxCredentialStore::Install(&store);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        services = std::make_unique<WmsCacheServices>(folder.path());
        previousServices = KxServices::Install(services.get());
        sheet = AddSheet(QStringLiteral("Lageplan"));
        OpenView(sheet);
    }
    void TearDown() override
    {
        view.m_pTaskDialog.reset();
        Settle();
        KxCredentialStore::Install(previousStore);
        KxServices::Install(previousServices);
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
        KxPlanViewTest::TearDown();
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    /// The task on the view (element null: a new background).
    D* Start(tagDRAWDESC* element = nullptr)
    {
        auto dialog = std::make_unique<D>(&view, sheet, element, &http);
        D* raw = dialog.get();
        view.m_pTaskDialog = std::move(dialog);
        return raw;
    }
    /// Types the address and connects.
    void Connect(D* dialog, const QString& address = QStringLiteral("http://wms.example.org/ows?map=plan"))
    {
        dialog->SetDlgItemText(D::kServer, address);
        dialog->OnConnect();
    }
    static KxListCtrl* List(D* dialog) { return dialog->GetDlgItemAs<KxListCtrl>(D::kLayerList); }
    static QStringList CrsLines(D* dialog)
    {
        QStringList lines;
        auto* box = dialog->GetDlgItemAs<kxw::ComboBox>(D::kCrsBox);
        for (int i = 0; box && i < box->GetCount(); ++i)
            lines << box->GetLBText(i);
        return lines;
    }
    QStringList DownloadedFiles() const
    {
        return QDir(folder.path()).entryList({QStringLiteral("WMS_*")}, QDir::Files, QDir::Name);
    }
    std::vector<tagDRAWDESC*> MapElements() const
    {
        std::vector<tagDRAWDESC*> found;
        for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawWMS) found.push_back(e);
        return found;
    }
    static QString TextOf(const tagDRAWDESC* e)
    {
        return QString::fromUtf16(KxDrawBase::GetPointersOfElement(const_cast<tagDRAWDESC*>(e), nullptr));
    }

    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    QTemporaryDir folder;
    QString previousFolder;
    KxMemoryCredentialStore store;
    KxCredentialStore* previousStore = nullptr;
    std::unique_ptr<WmsCacheServices> services;
    KxServices* previousServices = nullptr;
    WmsHttpDouble http;
    KxDrawSheet* sheet = nullptr;
};

// A new background: the whole plan (500 x 250 m at 1 : 500) is the extent and drawn as a rectangle; connecting
// asks the capabilities once, lists the layers children first, and after checking a row the shared system is
// offered in both axis orders with the covering one preselected. The map request is the exact GetMap query; its
// picture goes into the first free file, and "Übernehmen" puts it on the sheet as one undo step.
TEST_F(KxEditWMSDialogTest, NewBackgroundIsRequestedAndTakenOverAsOneUndoStep)
{
    D* dialog = Start();
    EXPECT_EQ(dialog->HasExtentRectangle(), 1);
    EXPECT_NEAR(dialog->GetExtent().eastMax - dialog->GetExtent().eastMin, 500.0, 1e-3);
    EXPECT_NEAR(dialog->GetExtent().northMax - dialog->GetExtent().northMin, 250.0, 1e-3);
    EXPECT_EQ(dialog->GetDlgItemText(D::kEastMax).trimmed(), QStringLiteral("500.0"));

    Connect(dialog);
    ASSERT_EQ(http.Queries(), QStringList({QStringLiteral("SERVICE=WMS&REQUEST=GetCapabilities&VERSION=1.3.0&map=plan")}));
    KxListCtrl* list = List(dialog);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("flur"));
    EXPECT_EQ(list->GetItemText(2, 0), QStringLiteral("flur,geb"));
    EXPECT_TRUE(CrsLines(dialog).isEmpty()) << "nothing checked, nothing shared";

    list->SetCheck(0, 1);
    EXPECT_EQ(CrsLines(dialog), QStringList({QStringLiteral("EPSG:25832 (xy)"), QStringLiteral("EPSG:25832 (yx)"),
                                             QStringLiteral("EPSG:4326 (xy)"), QStringLiteral("EPSG:4326 (yx)")}));
    EXPECT_EQ(dialog->GetDlgItemAs<kxw::ComboBox>(D::kCrsBox)->GetCurSel(), 0);
    EXPECT_EQ(dialog->GetCoverPicture(), D::kCoverYes);
    list->SetCheck(1, 1);
    EXPECT_EQ(CrsLines(dialog), QStringList({QStringLiteral("EPSG:25832 (xy)"), QStringLiteral("EPSG:25832 (yx)")}));

    dialog->SetDlgItemText(D::kPixelSize, QStringLiteral("20"));
    dialog->OnUpdateMap();
    ASSERT_EQ(http.requests.size(), 2u);
    EXPECT_EQ(http.Queries().back(),
              QStringLiteral("LAYERS=flur,geb&STYLES=&CRS=EPSG:25832&FORMAT=image%2Fpng&SERVICE=WMS&VERSION=1.3.0&"
                             "REQUEST=GetMap&BBOX=0.0,0.0,250.0,500.0&WIDTH=25&HEIGHT=12&MAP_RESOLUTION=90&"
                             "TRANSPARENT=TRUE&map=plan"));
    ASSERT_NE(dialog->GetWorkingElement(), nullptr);
    EXPECT_EQ(DownloadedFiles(), QStringList({QStringLiteral("WMS_1000.png")}));
    EXPECT_TRUE(MapElements().empty()) << "the preview is no element of the sheet";
    EXPECT_TRUE(modal.boxes().isEmpty());

    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    dialog->OnOK();
    const std::vector<tagDRAWDESC*> placed = MapElements();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(TextOf(placed[0]).section(u'|', 0, 0), QDir(folder.path()).absoluteFilePath(QStringLiteral("WMS_1000.png")));
    EXPECT_TRUE(TextOf(placed[0]).section(u'|', 1).startsWith(QStringLiteral("http://wms.example.org/ows?LAYERS=")));
    EXPECT_EQ(TextOf(placed[0]).count(u'|'), 1) << "no user kept";
    EXPECT_EQ(KxDrawBase::IsWMSAxisXY(placed[0]), 1);
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore + 1);
    EXPECT_EQ(view.IsTaskRunning(), 0);
    Settle();
    EXPECT_EQ(DownloadedFiles(), QStringList({QStringLiteral("WMS_1000.png")})) << "the taken picture stays";
}

// Without "Übernehmen" nothing stays: two requests, each picture replacing the one before, and the dialog goes.
// Answers that do not decode as pictures are refused, deleted, and keep the working element of the request before.
TEST_F(KxEditWMSDialogTest, AbandonedRequestsLeaveNoFileAndTheSheetUnchanged)
{
    D* dialog = Start();
    Connect(dialog);
    List(dialog)->SetCheck(2, 1);
    dialog->OnUpdateMap();
    const tagDRAWDESC* first = dialog->GetWorkingElement();
    ASSERT_NE(first, nullptr);
    dialog->OnUpdateMap();
    ASSERT_NE(dialog->GetWorkingElement(), nullptr);
    EXPECT_EQ(DownloadedFiles(), QStringList({QStringLiteral("WMS_1001.png")}));

    const tagDRAWDESC* second = dialog->GetWorkingElement();
    http.handler = [](const QUrl&, const QString&) { return Answer(200, "image/png", "kein Bild"); };
    modal.onBoxContaining(QStringLiteral("Es konnte kein Bild erzeugt werden"), 1);
    dialog->OnUpdateMap();
    EXPECT_EQ(dialog->GetWorkingElement(), second);
    EXPECT_EQ(DownloadedFiles(), QStringList({QStringLiteral("WMS_1001.png")}));

    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    dialog->OnCancel();
    Settle();
    EXPECT_TRUE(DownloadedFiles().isEmpty());
    EXPECT_TRUE(MapElements().empty());
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore);
}

// The checks before a map request and before the commit, each with its message and nothing asked of the service.
TEST_F(KxEditWMSDialogTest, RequestsAndCommitAreRefusedUntilTheirConditionsHold)
{
    D* dialog = Start();
    modal.onBoxId(12176, 1);
    dialog->OnOK();
    EXPECT_EQ(view.IsTaskRunning(), 1) << "no picture yet: the dialog stays";
    modal.onBoxId(12174, 1);
    dialog->OnUpdateMap();
    Connect(dialog);
    modal.onBoxId(12172, 1);
    dialog->OnUpdateMap();
    List(dialog)->SetCheck(0, 1);
    List(dialog)->SetCheck(0, 0);
    List(dialog)->SetCheck(1, 1);
    // Far outside the service's box: the offer covers nothing.
    dialog->SetDlgItemText(D::kEastMin, QStringLiteral("9000.0"));
    dialog->SetDlgItemText(D::kEastMax, QStringLiteral("9100.0"));
    EXPECT_EQ(dialog->GetCoverPicture(), D::kCoverNo);
    modal.onBoxId(12173, 1);
    dialog->OnUpdateMap();
    EXPECT_EQ(http.requests.size(), 1u);
    QStringList ids;
    for (const kxw::MessageBoxRecord& box : modal.boxes())
        ids << QString::number(box.textId);
    EXPECT_EQ(ids, QStringList({QStringLiteral("12176"), QStringLiteral("12174"), QStringLiteral("12172"),
                                QStringLiteral("12173")}));

    // A service that refuses every format: the collected errors and the closing text, nothing kept.
    dialog->OnPlanExtent();
    http.handler = [](const QUrl& url, const QString&) {
        if (url.query().contains(QStringLiteral("GetCapabilities"))) return Answer(200, "text/xml", Capabilities());
        return Answer(200, "text/xml",
                      "<?xml version=\"1.0\"?><ServiceExceptionReport><ServiceException code=\"LayerNotDefined\">"
                      "unbekannt</ServiceException></ServiceExceptionReport>");
    };
    modal.onBoxContaining(QStringLiteral("Es konnte kein Bild erzeugt werden"), 1);
    dialog->OnUpdateMap();
    const QString refused = modal.boxes().back().text;
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Try format image/png:\nLayerNotDefined - unbekannt\n\n")));
    EXPECT_TRUE(refused.contains(QStringLiteral("Try format image/gif:")));
    EXPECT_EQ(dialog->GetWorkingElement(), nullptr);
    EXPECT_TRUE(DownloadedFiles().isEmpty());
}

// Letters in an extent field or in the pixel size send nothing: the message for a bad number, the field focused;
// with the numbers back the request goes for the extent the fields show.
TEST_F(KxEditWMSDialogTest, LettersInTheExtentOrThePixelSizeRequestNothing)
{
    D* dialog = Start();
    Connect(dialog);
    List(dialog)->SetCheck(2, 1);
    modal.onBox(kxw::DataExchange::MsgNumber(), 1, 3);
    for (const int id : {D::kEastMin, D::kNorthMax, D::kPixelSize}) {
        SCOPED_TRACE(id);
        const QString kept = dialog->GetDlgItemText(id);
        dialog->SetDlgItemText(id, QStringLiteral("2O0"));
        dialog->OnUpdateMap();
        EXPECT_EQ(http.requests.size(), 1u);
        EXPECT_EQ(kxw::test::UiProbe(dialog).focusId(), id);
        dialog->SetDlgItemText(id, kept);
    }
    EXPECT_EQ(dialog->GetWorkingElement(), nullptr);
    ASSERT_EQ(modal.boxes().size(), 3);
    EXPECT_EQ(modal.boxes()[2].text, kxw::DataExchange::MsgNumber());
    dialog->OnUpdateMap();
    ASSERT_EQ(http.requests.size(), 2u);
    EXPECT_TRUE(http.Queries().back().contains(QStringLiteral("BBOX=0.0,0.0,250.0,500.0&WIDTH=25&HEIGHT=12")))
        << http.Queries().back().toStdString();
}

// The box of the chosen line: "(xy)" reads the service's first axis as north, its "(yx)" twin as east; the fields
// and the coverage picture follow the choice.
TEST_F(KxEditWMSDialogTest, TheChosenAxisOrderGivesTheBoxAndItsCoverage)
{
    http.handler = [](const QUrl&, const QString&) {
        return Answer(200, "text/xml",
                      "<?xml version=\"1.0\"?><WMS_Capabilities version=\"1.3.0\"><Capability><Layer><Name>dop</Name>"
                      "<CRS>EPSG:25832</CRS><BoundingBox CRS=\"EPSG:25832\" minx=\"-100\" miny=\"-100\" "
                      "maxx=\"300\" maxy=\"600\"/></Layer></Capability></WMS_Capabilities>");
    };
    D* dialog = Start();
    Connect(dialog);
    List(dialog)->SetCheck(0, 1);
    auto* box = dialog->GetDlgItemAs<kxw::ComboBox>(D::kCrsBox);
    const struct
    {
        int line;
        const char* eastMax;
        const char* northMax;
        unsigned picture;
    } cases[] = {{0, "600.0", "300.0", D::kCoverYes}, {1, "300.0", "600.0", D::kCoverNo}};
    for (const auto& c : cases) {
        box->SetCurSel(c.line);
        dialog->OnSelectCrs();
        EXPECT_EQ(dialog->GetDlgItemText(D::kBoxEastMin).trimmed(), QStringLiteral("-100.0")) << c.line;
        EXPECT_EQ(dialog->GetDlgItemText(D::kBoxEastMax).trimmed(), QString::fromLatin1(c.eastMax)) << c.line;
        EXPECT_EQ(dialog->GetDlgItemText(D::kBoxNorthMax).trimmed(), QString::fromLatin1(c.northMax)) << c.line;
        EXPECT_EQ(dialog->GetCoverPicture(), c.picture) << c.line;
    }
}

// An image wider than the service allows: "&Ja" raises the pixel size to the least that fits and the request
// goes with it; any other answer sends nothing.
TEST_F(KxEditWMSDialogTest, TooLargeAnImageAdaptsThePixelSizeOnlyWhenAgreed)
{
    D* dialog = Start();
    Connect(dialog);
    List(dialog)->SetCheck(2, 1);
    dialog->SetDlgItemText(D::kPixelSize, QStringLiteral("0.1"));
    modal.onBoxId(12177, 2);
    dialog->OnUpdateMap();
    EXPECT_EQ(http.requests.size(), 1u);
    modal.onBoxId(12177, 1);
    dialog->OnUpdateMap();
    ASSERT_EQ(http.requests.size(), 2u);
    // 500 m / 4000 + 0.1 = 0.225, written with one decimal.
    EXPECT_EQ(dialog->GetDlgItemText(D::kPixelSize), QStringLiteral("0.2"));
    EXPECT_TRUE(http.Queries().back().contains(QStringLiteral("WIDTH=2500&HEIGHT=1250")));
}

// The preview shows the picture of the request in the view (the service paints it green), before any commit.
TEST_F(KxEditWMSDialogTest, ThePreviewShowsThePictureInTheView)
{
    D* dialog = Start();
    Connect(dialog);
    List(dialog)->SetCheck(2, 1);
    const auto greenAtCentre = [this] {
        const QImage picture = Picture();
        const QRgb pixel = picture.pixel(picture.width() / 2, picture.height() / 2);
        return qGreen(pixel) > 200 && qRed(pixel) < 60 && qBlue(pixel) < 60;
    };
    EXPECT_FALSE(greenAtCentre());
    dialog->OnUpdateMap();
    ASSERT_NE(dialog->GetWorkingElement(), nullptr);
    EXPECT_TRUE(greenAtCentre());
    EXPECT_TRUE(MapElements().empty());
}

// A service whose limits differ (4000 wide, 100 high): one "&Ja" gives a pixel size that fits both, and the request
// goes without a second question.
TEST_F(KxEditWMSDialogTest, DifferingLimitsAreMetAfterOneAgreement)
{
    http.handler = [inner = http.handler](const QUrl& url, const QString& user) {
        if (!url.query().contains(QStringLiteral("GetCapabilities"))) return inner(url, user);
        QByteArray caps = Capabilities();
        caps.replace("<MaxHeight>4000</MaxHeight>", "<MaxHeight>100</MaxHeight>");
        return Answer(200, "text/xml", caps);
    };
    D* dialog = Start();
    Connect(dialog);
    List(dialog)->SetCheck(2, 1);
    dialog->SetDlgItemText(D::kPixelSize, QStringLiteral("0.1"));
    modal.onBoxId(12177, 1);
    dialog->OnUpdateMap();
    ASSERT_EQ(modal.boxes().size(), 1);
    ASSERT_EQ(http.requests.size(), 2u);
    // 250 m over 100 pixels is 2.5 m, plus 0.1 m: 2.6 m gives 192 x 96 pixels.
    EXPECT_EQ(dialog->GetDlgItemText(D::kPixelSize), QStringLiteral("2.6"));
    EXPECT_TRUE(http.Queries().back().contains(QStringLiteral("WIDTH=192&HEIGHT=96")));
}

// The extent by clicks: a drag longer than three pick distances completes on release; a short click and a second
// press complete with the second point. On a sheet turned against north, typed numbers take the rectangle away.
TEST_F(KxEditWMSDialogTest, ExtentByDragByTwoClicksAndByNumbers)
{
    D* dialog = Start();
    dialog->CatchCoords(10.0, 10.0, 1.0, 1, nullptr, 0.0, nullptr);
    dialog->CatchCoords(20.0, 15.0, 1.0, 0, nullptr, 0.0, nullptr);
    dialog->CatchCoords(30.0, 20.0, 1.0, 2, nullptr, 0.0, nullptr);
    EXPECT_DOUBLE_EQ(dialog->GetExtent().eastMin, 50.0);
    EXPECT_DOUBLE_EQ(dialog->GetExtent().eastMax, 150.0);
    EXPECT_DOUBLE_EQ(dialog->GetExtent().northMin, 50.0);
    EXPECT_DOUBLE_EQ(dialog->GetExtent().northMax, 100.0);

    dialog->CatchCoords(40.0, 10.0, 1.0, 1, nullptr, 0.0, nullptr);
    dialog->CatchCoords(41.0, 11.0, 1.0, 2, nullptr, 0.0, nullptr);
    EXPECT_DOUBLE_EQ(dialog->GetExtent().eastMin, 50.0) << "a short click does not complete";
    dialog->CatchCoords(60.0, 30.0, 1.0, 1, nullptr, 0.0, nullptr);
    EXPECT_DOUBLE_EQ(dialog->GetExtent().eastMin, 200.0);
    EXPECT_DOUBLE_EQ(dialog->GetExtent().northMax, 150.0);
    EXPECT_EQ(dialog->HasExtentRectangle(), 1);

    dialog->SetDlgItemText(D::kNorthMax, QStringLiteral("200.0"));
    EXPECT_DOUBLE_EQ(dialog->GetExtent().northMax, 200.0);
    EXPECT_EQ(dialog->HasExtentRectangle(), 1) << "north up: the rectangle follows the numbers";
    const double turned[6] = {0.0, 0.0, 0.2 * 0.8, 0.2 * 0.6, -0.2 * 0.6, 0.2 * 0.8};
    sheet->SetTransParams(turned);
    dialog->SetDlgItemText(D::kNorthMax, QStringLiteral("210.0"));
    EXPECT_EQ(dialog->HasExtentRectangle(), 0);
}

// Slider and field follow each other; the field's values outside 0 .. 100 are limited; the working element takes
// the opacity.
TEST_F(KxEditWMSDialogTest, OpacityFollowsBetweenSliderFieldAndPreview)
{
    D* dialog = Start();
    Connect(dialog);
    List(dialog)->SetCheck(2, 1);
    dialog->OnUpdateMap();
    ASSERT_NE(dialog->GetWorkingElement(), nullptr);
    auto* slider = dialog->GetDlgItemAs<KxSliderCtrl>(D::kSlider);
    ASSERT_NE(slider, nullptr);
    slider->UserMove(40);
    EXPECT_EQ(dialog->GetDlgItemText(D::kOpacity), QStringLiteral("40"));
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(dialog->GetWorkingElement())[6], 0.4);
    const struct
    {
        const char* typed;
        int percent;
    } cases[] = {{"75", 75}, {"150", 100}, {"-5", 0}};
    for (const auto& c : cases) {
        dialog->SetDlgItemText(D::kOpacity, QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog->GetOpacity(), c.percent) << c.typed;
        EXPECT_EQ(slider->GetPos(), c.percent) << c.typed;
    }
}

// A 401 asks for the credentials, the same version is asked again with them; with the keep flag the committed
// element names the user and the password goes to the credential store, never into the element, the drawing
// file or a trace.
TEST_F(KxEditWMSDialogTest, CredentialsOfA401AreKeptInTheStoreOnly)
{
    http.handler = [inner = http.handler](const QUrl& url, const QString& user) {
        if (user != QStringLiteral("vermesser")) return Answer(401, "text/plain", "");
        return inner(url, user);
    };
    modal.onModal(12180, [](kxw::test::UiProbe& d) {
        d.type(11916, QStringLiteral("vermesser"));
        d.type(12180, QStringLiteral("geheim!42"));
        if (!d.check(12081)) d.click(12081);
        d.click(IDOK);
    });
    modal.onBoxId(12184, 1);
    KxRecordingTrace trace;
    trace.SetOn(true);
    D* dialog = Start();
    Connect(dialog, QStringLiteral("https://wms.example.org/ows"));
    ASSERT_EQ(http.requests.size(), 2u);
    EXPECT_EQ(http.Queries()[0], http.Queries()[1]) << "the same version again";
    EXPECT_TRUE(modal.boxes().isEmpty()) << "https: no question about plain text";
    List(dialog)->SetCheck(2, 1);
    dialog->OnUpdateMap();
    EXPECT_EQ(http.requests.back().password, QStringLiteral("geheim!42"));
    dialog->OnOK();
    const std::vector<tagDRAWDESC*> placed = MapElements();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(TextOf(placed[0]).section(u'|', 2), QStringLiteral("vermesser"));
    EXPECT_FALSE(TextOf(placed[0]).contains(QStringLiteral("geheim")));
    QString kept;
    EXPECT_TRUE(store.Read(QStringLiteral("wms.example.org"), QStringLiteral("vermesser"), kept));
    EXPECT_EQ(kept, QStringLiteral("geheim!42"));

    // Neither the drawing file nor a trace line holds the password.
    std::vector<KxDrawSheet*> sheets{sheet};
    KxRecordingFeedback saving;
    const QString drawing = QDir(folder.path()).filePath(QStringLiteral("Plan.M"));
    ASSERT_EQ(doc.SaveMetaFile(drawing, 4, &sheets, 0, 1, 0, 0, saving), 1);
    QFile file(drawing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("vermesser"));
    EXPECT_FALSE(bytes.contains("geheim"));
    EXPECT_FALSE(trace.Lines().join(u'\n').contains(QStringLiteral("geheim")));
}

// Reopening an element: the address with its own parameters is connected at once with the user from the text and
// the password from the store; LAYERS=flur,geb checks those rows, BBOX in the xy order gives the extent, 0.35 shows 35, the
// pixel size is the plan pixel over the scale (a whole number keeps its point), the system is selected. "Übernehmen" without a change records no undo step.
TEST_F(KxEditWMSDialogTest, ReopenedElementReconnectsAndAnUnchangedCommitChangesNothing)
{
    store.Write(QStringLiteral("wms.example.org"), QStringLiteral("vermesser"), QStringLiteral("geheim!42"));
    const QString text = QStringLiteral("%1|http://wms.example.org/ows?LAYERS=flur,geb&STYLES=&CRS=EPSG:25832&"
                                        "FORMAT=image%2Fpng&SERVICE=WMS&VERSION=1.3.0&REQUEST=GetMap&"
                                        "BBOX=60.0,50.0,80.0,100.0&WIDTH=5&HEIGHT=2&MAP_RESOLUTION=90&"
                                        "TRANSPARENT=TRUE&map=plan|vermesser")
                             .arg(QDir(folder.path()).absoluteFilePath(QStringLiteral("WMS_1000.png")));
    tagDRAWDESC* element = KxDrawBase::AllocElement(kDrawWMS, text.size());
    const double data[KxDrawDesc::kWMSSlots] = {10.0, 20.0, 0.8, 0.0, -1.0, -1.0, 0.35};
    std::copy(data, data + KxDrawDesc::kWMSSlots, KxDrawDesc::Slots(element));
    std::copy(text.utf16(), text.utf16() + text.size(), KxDrawDesc::TextAt(element, KxDrawDesc::kWMSSlots));
    KxDrawBase::SetWMSAxisXY(element, 1);
    element->pLayer = kxviewtest::ViewLayer(sheet);
    sheet->AddElement(element, 0);

    D* dialog = Start(element);
    ASSERT_FALSE(http.requests.empty());
    EXPECT_EQ(http.Queries().front(), QStringLiteral("SERVICE=WMS&REQUEST=GetCapabilities&VERSION=1.3.0&map=plan"));
    EXPECT_EQ(http.requests.front().user, QStringLiteral("vermesser"));
    EXPECT_EQ(http.requests.front().password, QStringLiteral("geheim!42"));
    KxListCtrl* list = List(dialog);
    EXPECT_EQ(list->GetCheck(0), 1);
    EXPECT_EQ(list->GetCheck(1), 1);
    EXPECT_EQ(list->GetCheck(2), 0);
    EXPECT_DOUBLE_EQ(dialog->GetExtent().eastMin, 50.0);
    EXPECT_DOUBLE_EQ(dialog->GetExtent().eastMax, 100.0);
    EXPECT_DOUBLE_EQ(dialog->GetExtent().northMin, 60.0);
    EXPECT_DOUBLE_EQ(dialog->GetExtent().northMax, 80.0);
    EXPECT_EQ(dialog->GetOpacity(), 35);
    EXPECT_EQ(dialog->GetDlgItemAs<KxSliderCtrl>(D::kSlider)->GetPos(), 35);
    EXPECT_EQ(dialog->GetDlgItemText(D::kPixelSize), QStringLiteral("4.")) << "0.8 cm at 1 : 500";
    EXPECT_EQ(dialog->GetDlgItemAs<kxw::ComboBox>(D::kCrsBox)->GetCurSel(), 0);
    EXPECT_EQ(dialog->GetCredentials().keep, 1);

    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    dialog->OnOK();
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore);
    EXPECT_EQ(MapElements(), std::vector<tagDRAWDESC*>({element}));
}

// The plan view starts the task from the frame's commands through the installed maker, under the task id of a
// new background.
TEST_F(KxEditWMSDialogTest, PlanViewCommandStartsTheTask)
{
    for (const unsigned command : {33069u, 33119u}) {
        ASSERT_TRUE(view.DispatchCmdMsg(command, kxw::CN_COMMAND, nullptr, nullptr)) << command;
        EXPECT_EQ(view.IsTaskRunning(KxWmsTaskLink::kNewTaskId), 1) << command;
        EXPECT_NE(dynamic_cast<D*>(view.GetTaskDialog()), nullptr) << command;
        view.m_pTaskDialog.reset();
    }
    EXPECT_TRUE(http.requests.empty());
}
} // namespace kxeditwmstest
