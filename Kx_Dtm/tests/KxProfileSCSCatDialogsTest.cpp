// The standard cross-section dialogs offscreen. The load dialog on an installation with data folders: the catalogue
// merges the global, regional and project files; a section stored locally and regionally is selected by its name with
// both radios enabled, "&Regional" makes the regional version the active one and OK hands out a copy of it; the radios
// show the locations that can be written; the preview scales the selected section into its area and shows nothing
// for a section with a line without points; OK without a row keeps the dialog open. The save task lists the
// horizons and Elling lines of the plan's profiles, refuses an empty name (17853) and a missing reference point
// (17861), stores the checked lines relative to the alignment or to a point, refuses a read-only global folder with
// a message and goes on with every choice kept, and saves nothing when the user looks at the mask errors.

#include "profile/ui/KxProfileSCSCatLoadDialog.h"
#include "profile/ui/KxProfileSCSCatSaveDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxDtmRegisterResources.h"
#include "api/KxProfile.h"
#include "api/KxSCS.h"
#include "api/KxSCSP.h"
#include "app/KxCoreServices.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "profile/KxProfileSCSCat.h"
#include "profile/KxProfileSCSCatChoice.h"
#include "profile/KxSCSLineRows.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxprofilescscatdialogstest
{
using D = KxProfileSCSCatLoadDialog;
using Probe = kxw::test::UiProbe;

/// A point line of the file layout (offset columns 18-31, elevation 46-58, "|" at 60, the code from 61).
QByteArray PointLine(const char* offset, const char* elevation, const char* code)
{
    // Both numbers are right-aligned by counting back from the end of their column, so "-3.2500"
    // (7 characters) starts at 32 - 7 = 25 and ends at index 31. Each replace swaps equal lengths,
    // which keeps the "|" at index 60 and the code right behind it.
    QByteArray line(61, ' ');
    const QByteArray x(offset), z(elevation);
    line.replace(32 - x.size(), x.size(), x);
    line.replace(59 - z.size(), z.size(), z);
    line[60] = '|';
    return line + code + "\r\n";
}

// The body already ends in CR LF, so several sections can be joined with + to form one catalogue
// file.
QByteArray Section(const char* name, const QByteArray& body)
{
    return QByteArray("[") + name + "]\r\n" + body;
}

// False covers both a failed open and a short write. The QFile is closed when the function
// returns, so the bytes are on disk before a dialog reads the catalogue.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// One line with two points at the same height, 6.5 m apart and centred on offset 0. The tests
// append a second line to one of two versions of a section and then tell the versions apart by
// GetProfileCount, 1 or 2.
const QByteArray kLane = QByteArray("HZ01          Fahrbahn\r\n") + PointLine("-3.2500", "-0.08000", "HZ01") +
                         PointLine("3.2500", "-0.08000", "HZ01");

// Gives each test its own temporary installation and its own core services. Dialogs are locals of
// the test bodies and are therefore gone before TearDown puts the earlier services back.
class KxProfileSCSCatDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        // Install hands back the services that were active before; TearDown needs them to restore
        // the state for the next test.
        m_previous = KxCoreServices::Install(&m_services);
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
        // A failed ASSERT here makes the framework skip the test body but still run TearDown.
        ASSERT_TRUE(m_temp.isValid());
        m_folders = kxtest::InstallWithDataFolders(m_app, m_temp.path() + u'/');
        ASSERT_FALSE(m_folders.work.isEmpty());
    }
    void TearDown() override
    {
        // The folder goes back first, because m_temp deletes its tree after TearDown and the
        // process should not be standing inside it then.
        QDir::setCurrent(m_previousFolder);
        KxCoreServices::Install(m_previous);
    }
    /// The row of the list that shows the name, or -1.
    static int Row(KxListCtrl& list, const QString& name)
    {
        // The comparison is exact and case-sensitive, unlike the name given to the dialog's
        // constructor, which is found in any case.
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0) == name) return row;
        return -1;
    }
    // Selects the row and then sends the click message itself, with the row times 1000 as its
    // first parameter, so row 1 travels as 1000. The name has to be in the list, because a -1 from
    // Row would go into both calls unchecked.
    static void ClickRow(D& dialog, int row)
    {
        dialog.GetList()->SetCurSel(row);
        dialog.SendMessage(kxm::ListClick, kxw::WPARAM(row) * 1000, 0);
    }

    // Read while the fixture is constructed, before SetUp builds the installation, so it holds the
    // folder the test run started in.
    QString m_previousFolder = QDir::currentPath();
    // Declared before the application and the services, so it is destroyed after them and its
    // files outlast both.
    QTemporaryDir m_temp;
    KxWinApp m_app;
    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
    kxtest::DataFolders m_folders;
    kxw::test::ModalDriver m_modal;
    KxRecordingFeedback m_feedback;
};

// Scopes are numbered 1 global, 2 regional and 3 local. "Damm" lies only in scope 1, "RQ 10.5" in
// 2 with two lines and in 3 with one line, so the count of lines in the result shows which version
// OK handed out.
TEST_F(KxProfileSCSCatDialogsTest, ASectionStoredLocallyAndRegionallyIsSelectedAndRegionalBecomesTheActiveOne)
{
    ASSERT_TRUE(WriteBytes(m_folders.dat + "SCSProf.DAT", Section("Damm", kLane)));
    const QByteArray shoulder = QByteArray("HZ02          Bankett\r\n") + PointLine("-4.0000", "-0.20000", "HZ02") +
                                PointLine("-3.2500", "-0.08000", "HZ02");
    ASSERT_TRUE(WriteBytes(m_folders.reg + "SCSProf.DAT", Section("RQ 10.5", kLane + shoulder)));
    ASSERT_TRUE(WriteBytes(m_folders.settings + "SCSProf.GER", Section("RQ 10.5", kLane)));

    // The name is given in lower case on purpose: the row "RQ 10.5" must still be selected.
    D dialog(nullptr, QStringLiteral("rq 10.5"), &m_feedback);
    EXPECT_EQ(dialog.GetCatalogue().GetFileName(1), m_folders.dat + "SCSProf.DAT");
    EXPECT_EQ(dialog.GetCatalogue().GetFileName(3), m_folders.settings + "SCSProf.GER");
    // The steps are only registered here and run inside DoModal below. An ASSERT that fails in
    // them leaves the lambda, not the test.
    m_modal.onModal(D::kTemplateId, [&dialog](Probe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("Regelquerschnitt laden"));
        KxListCtrl& list = *dialog.GetList();
        // Three sections are stored under two names, and the two versions of "RQ 10.5" share one
        // row.
        ASSERT_EQ(list.GetItemCount(), 2) << "one row per name";
        const int row = Row(list, QStringLiteral("RQ 10.5"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(list.GetCurSel(), row);
        // With versions in scopes 2 and 3 the local one is active until the user picks another.
        EXPECT_EQ(dialog.GetSelectedScope(), 3);
        EXPECT_EQ(ui.text(D::kSelectedName), QStringLiteral("RQ 10.5"));
        EXPECT_EQ(ui.check(D::kLocal), 1);
        EXPECT_TRUE(ui.enabled(D::kLocal));
        EXPECT_TRUE(ui.enabled(D::kRegional));
        EXPECT_FALSE(ui.enabled(D::kGlobal)) << "no RQ 10.5 in the data folder";
        EXPECT_EQ(ui.text(D::kRegional), QStringLiteral("&Regional <->"));

        ui.click(D::kRegional);
        EXPECT_EQ(dialog.GetSelectedScope(), 2);
        // Scope -1 asks for the active version of the name, so this shows that the click changed
        // the catalogue and not just the radios.
        EXPECT_EQ(dialog.GetCatalogue().GetDataSet(QStringLiteral("RQ 10.5"), -1)->GetScope(), 2);
        EXPECT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.GetCurSel(), Row(list, QStringLiteral("RQ 10.5")));
        EXPECT_EQ(ui.check(D::kRegional), 1);
        EXPECT_EQ(ui.check(D::kLocal), 0);

        // Choosing the other name enables only its own location.
        ClickRow(dialog, Row(list, QStringLiteral("Damm")));
        EXPECT_EQ(dialog.GetSelectedScope(), 1);
        EXPECT_TRUE(ui.enabled(D::kGlobal));
        EXPECT_FALSE(ui.enabled(D::kRegional));
        // Leaving the name and coming back before OK checks that the regional version stays
        // active; a fall back to the local one would give a result with one line instead of two.
        ClickRow(dialog, Row(list, QStringLiteral("RQ 10.5")));
        ui.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::unique_ptr<KxSCS> result = dialog.GetResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetName(), QStringLiteral("RQ 10.5"));
    ASSERT_EQ(result->GetProfileCount(), 2) << "the regional version";
    EXPECT_EQ(result->GetProfile(1)->GetName(), QStringLiteral("Bankett"));
    // Compares addresses: the caller owns its result, which must not be the section that the
    // catalogue keeps.
    EXPECT_NE(result.get(), KxProfileSCSCat::SectionOf(dialog.GetCatalogue().GetDataSet(QStringLiteral("RQ 10.5"), 2)))
        << "a copy";
    // Making another version active does not count as a change to the files, so OK asks nothing.
    EXPECT_TRUE(m_feedback.Questions().isEmpty()) << "nothing changed that needs saving";
}

// Deleting the local version makes the catalogue changed, which brings up the save question on OK.
// Only a positive answer to it ends the dialog and touches the file.
TEST_F(KxProfileSCSCatDialogsTest, ARightClickOnALocationDeletesThereAndOkSavesTheChange)
{
    ASSERT_TRUE(WriteBytes(m_folders.reg + "SCSProf.DAT", Section("RQ 10.5", kLane)));
    ASSERT_TRUE(WriteBytes(m_folders.settings + "SCSProf.GER", Section("RQ 10.5", kLane)));
    // The location menu asks its question in a message box, which needs a main window.
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    m_app.SetMainWnd(&mainWindow);
    D dialog(nullptr, QStringLiteral("RQ 10.5"), &m_feedback);
    m_modal.onModal(D::kTemplateId, [&dialog, this](Probe& ui) {
        ASSERT_EQ(dialog.GetSelectedScope(), 3);
        // The answers for the menu and the message box have to be queued before the click, because
        // both open while PreTranslateMessage is still running.
        m_modal.onMenu([](const kxw::PopupMenuRecord& menu) {
            EXPECT_EQ(menu.texts.value(0), QStringLiteral("Speicherort: Lokal"));
            return 1005; // "Löschen"
        });
        m_modal.onBoxMatching([](const kxw::MessageBoxRecord& box) { return box.text.contains(u"löschen"); }, 1);
        kxw::Msg click;
        // The click is recognised by its window handle, so the message must carry that of the
        // radio itself, not that of the dialog.
        click.hwnd = ui.ctrl(D::kLocal)->GetSafeHwnd();
        click.message = kxm::WM_RBUTTONDOWN;
        EXPECT_TRUE(dialog.PreTranslateMessage(click)) << "the click is consumed";
        EXPECT_EQ(dialog.GetSelectedScope(), 2) << "the regional one is found by the name";
        EXPECT_FALSE(ui.enabled(D::kLocal));
        EXPECT_EQ(ui.check(D::kRegional), 1);

        m_feedback.AnswerNext(-3); // "Abbrechen" to saving the change: the dialog stays
        ui.click(IDOK);
        // The first OK left the dialog open with its change still pending, so the second one asks
        // again and this time saves.
        m_feedback.AnswerNext(1);
        ui.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The application holds the address of a local window, so it has to let go before that window
    // is destroyed.
    m_app.SetMainWnd(nullptr);
    EXPECT_EQ(m_feedback.Questions().size(), 2) << "saving the change asked twice";
    // Saving a scope without any section removes its file instead of leaving an empty one; the
    // regional file is untouched.
    EXPECT_FALSE(QFile::exists(m_folders.settings + "SCSProf.GER")) << "the local scope holds nothing any more";
    EXPECT_TRUE(QFile::exists(m_folders.reg + "SCSProf.DAT"));
    mainWindow.DestroyWindow();
}

// The parent window decides the path: without one SelectSCSProfile answers straight from the
// catalogue, with one it runs the load dialog and returns what the user chose there.
TEST_F(KxProfileSCSCatDialogsTest, TheSelectionWithoutAWindowTakesTheActiveSectionAndWithOneRunsTheDialog)
{
    const QByteArray shoulder = QByteArray("HZ02          Bankett\r\n") + PointLine("-4.0000", "-0.20000", "HZ02");
    ASSERT_TRUE(WriteBytes(m_folders.reg + "SCSProf.DAT", Section("RQ 10.5", kLane + shoulder)));
    ASSERT_TRUE(WriteBytes(m_folders.settings + "SCSProf.GER", Section("RQ 10.5", kLane)));

    std::unique_ptr<KxSCS> quiet =
        KxProfileSCSCatChoice::SelectSCSProfile(QStringLiteral("rq 10.5"), nullptr, &m_feedback);
    ASSERT_NE(quiet, nullptr);
    // The local version has one line and the regional one two, so 1 means that scope 3 won.
    EXPECT_EQ(quiet->GetProfileCount(), 1) << "the local one is active";
    // An unknown name gives null when there is no window to ask in.
    EXPECT_EQ(KxProfileSCSCatChoice::SelectSCSProfile(QStringLiteral("RQ 7.5"), nullptr, &m_feedback), nullptr);

    kxw::Wnd parent;
    parent.Create(new QWidget);
    // This handler serves the next dialog only; the call after it gets its own, which closes the
    // dialog.
    m_modal.onModal(D::kTemplateId, [](Probe& ui) {
        ui.click(D::kRegional);
        ui.click(IDOK);
    });
    std::unique_ptr<KxSCS> chosen =
        KxProfileSCSCatChoice::SelectSCSProfile(QStringLiteral("RQ 10.5"), &parent, nullptr);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetProfileCount(), 2) << "the regional one, chosen in the dialog";
    m_modal.onModal(D::kTemplateId, [](Probe& ui) { ui.close(); });
    // Closing the dialog gives null even though the named section exists and was selected.
    EXPECT_EQ(KxProfileSCSCatChoice::SelectSCSProfile(QStringLiteral("RQ 10.5"), &parent, nullptr), nullptr);
    parent.DestroyWindow();
}

// All three sections lie in the local file, so switching rows changes the preview without any
// change of location.
TEST_F(KxProfileSCSCatDialogsTest, ThePreviewScalesTheSectionIntoItsAreaAndAPointlessLineShowsNone)
{
    ASSERT_TRUE(WriteBytes(
        m_folders.settings + "SCSProf.GER",
        Section("Leer", kLane + "HZ05          Ohne Punkte\r\n") + Section("RQ 10.5", kLane) +
            Section("Elling",
                    "EP03          Sohle\r\n" + PointLine("-4.0000", "-1.00000", "EP03|1-01") +
                        PointLine("4.0000", "-1.00000", "EP03|1-02") + PointLine("3.0000", "-2.00000", "EP03|1-03") +
                        PointLine("-1.0000", "-3.00000", "EP03|2-01") + PointLine("1.0000", "-3.00000", "EP03|2-02"))));
    D dialog(nullptr, QStringLiteral("Leer"), &m_feedback);
    m_modal.onModal(D::kTemplateId, [&dialog](Probe& ui) {
        EXPECT_EQ(dialog.GetSelectedName(), QStringLiteral("Leer"));
        // "Leer" has a line HZ01 that could be drawn, but its second line has no points, and that
        // suppresses the whole preview and the name shown with it. The row itself stays selected.
        EXPECT_TRUE(dialog.PreviewLines().empty());
        EXPECT_EQ(ui.text(D::kSelectedName), QString());

        ClickRow(dialog, Row(*dialog.GetList(), QStringLiteral("RQ 10.5")));
        const QRect area = ui.rect(D::kPreview);
        ASSERT_FALSE(area.isEmpty());
        const std::vector<QPolygonF> lines = dialog.PreviewLines();
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(lines[0].size(), 2);
        // The box is 6.5 m wide and flat: f = min(width / 7.5, (height - 30) / 1), centred in both directions.
        const double f = std::min((area.right() - area.left()) / 7.5, (area.bottom() - area.top() - 30.0));
        // The 7.5 is the width of 6.5 plus 1, and the height is 0 plus 1. For an area 300 wide and
        // 130 high f is min(300 / 7.5, 130 - 30) = 40, which puts the points 3.25 * 40 = 130 to
        // the left and right of the centre.
        const double cx = (area.right() + area.left()) / 2.0;
        const double cy = (area.bottom() + area.top()) / 2.0;
        EXPECT_NEAR(lines[0][0].x(), cx - 3.25 * f, 1e-9);
        EXPECT_NEAR(lines[0][1].x(), cx + 3.25 * f, 1e-9);
        EXPECT_NEAR(lines[0][0].y(), cy, 1e-9);
        EXPECT_EQ(ui.text(D::kSelectedName), QStringLiteral("RQ 10.5"));

        // An Elling line is drawn line by line in its Elling order.
        ClickRow(dialog, Row(*dialog.GetList(), QStringLiteral("Elling")));
        const std::vector<QPolygonF> elling = dialog.PreviewLines();
        // The file holds a single line EP03 with five points. The number before the dash splits it
        // into two polylines, of three points (1-01 to 1-03) and two (2-01, 2-02).
        ASSERT_EQ(elling.size(), 2u);
        EXPECT_EQ(elling[0].size(), 3);
        EXPECT_EQ(elling[1].size(), 2);
        EXPECT_LT(elling[0][0].x(), elling[0][1].x()) << "sequence 1 before 2 whatever the offsets";
        // The offsets in sequence are -4, 4, 3, so x must rise and then fall. Sorted by offset
        // they would be -4, 3, 4 and this check would fail.
        EXPECT_GT(elling[0][1].x(), elling[0][2].x());
        ui.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(KxProfileSCSCatDialogsTest, OkWithoutASectionKeepsTheDialogOpenAndReadOnlyLocationsShowTheirArrow)
{
    // The file must exist to be made read-only, and its one line adds no section, so the list
    // stays empty.
    ASSERT_TRUE(WriteBytes(m_folders.dat + "SCSProf.DAT", QByteArray("! nothing yet\r\n")));
    ASSERT_TRUE(QFile::setPermissions(m_folders.dat + "SCSProf.DAT", QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    D dialog(nullptr, QString(), &m_feedback);
    m_modal.onModal(D::kTemplateId, [&dialog](Probe& ui) {
        EXPECT_EQ(dialog.GetList()->GetItemCount(), 0);
        // The arrow "<--" marks a location that can only be read, "<->" one that can also be
        // written.
        EXPECT_EQ(ui.text(D::kGlobal), QStringLiteral("&Global <--"));
        EXPECT_EQ(ui.text(D::kLocal), QStringLiteral("&Lokal <->"));
        EXPECT_EQ(ui.ctrl(D::kGlobal)->GetWidget()->toolTip(), dialog.GetCatalogue().GetOriginText(1, -1));
        ui.click(IDOK);
        // Ends the dialog in a way that differs from OK: had the click before it closed the
        // dialog, DoModal would return IDOK.
        ui.close();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "OK did not end it";
    EXPECT_EQ(dialog.GetResult(), nullptr);
    // Write permission is given back before the temporary folder is cleaned up.
    QFile::setPermissions(m_folders.dat + "SCSProf.DAT", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
} // namespace kxprofilescscatdialogstest

namespace kxprofilescscatdialogstest
{
using S = KxProfileSCSCatSaveDialog;

/// The drawing window that hosts the save task: it notes the task's end (message 1045).
class SaveHost : public kxw::Wnd
{
public:
    // Set once and never reset, so a test checks that it is false after each refused OK before it
    // expects true.
    bool ended = false;
    kxw::LRESULT OnTaskEnded()
    {
        ended = true;
        return 0;
    }
    KXW_DECLARE_MAP();
};

// Ties the message to the handler; the dialog reaches the host only through this message.
KXW_MAP(SaveHost, kxw::Wnd).on(kxm::TaskEnded, &SaveHost::OnTaskEnded);

// The save task is not modal, so these tests act on the dialog directly through a Probe instead of
// queueing steps for a modal loop. The profile has one line HZ01 and two Elling lines of EP03,
// seven points in all.
class KxProfileSCSCatSaveTest : public KxProfileSCSCatDialogsTest
{
protected:
    void SetUp() override
    {
        // The base goes first, because the object types looked up below come from the services it
        // installs.
        KxProfileSCSCatDialogsTest::SetUp();
        KxDrawRegisterResources();
        m_host.Create(new QWidget);
        m_profile = std::make_unique<KxProfile>(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, 100.0);
        tag_OBJINFO lane;
        lane.pObjType = m_services.GetObjectTypes()->GetObjectType(QStringLiteral("HZ01"), 1, 1);
        // One point on each side of the axis and one on it, which is why the ranges read L1 and
        // R1.
        const double lanePoints[][2] = {{-3.25, 10.0}, {0.0, 10.5}, {3.25, 10.0}};
        for (const auto& [offset, elevation] : lanePoints)
            m_profile->AddPoint(QString(), offset, 100.0, elevation, &lane, 7);
        const struct
        {
            int line, sequence;
            double offset, elevation;
        } elling[] = {{1, 1, -4.0, 9.0}, {1, 2, 4.0, 9.0}, {2, 1, -2.0, 8.0}, {2, 2, 2.0, 8.0}};
        for (const auto& point : elling) {
            tag_OBJINFO info;
            // Type 3 with the line and sequence number yields the point codes of EP03; the rows
            // built from them are named EP03_1 and EP03_2.
            KxObjectTypes::GetEllingCode(3, point.line, point.sequence, &info);
            m_profile->AddPoint(QString(), point.offset, 100.0, point.elevation, &info, 7);
        }
    }
    void TearDown() override
    {
        // The dialog was created with the host as its parent and works with the installed
        // services, so it goes before both.
        m_dialog.reset();
        m_host.DestroyWindow();
        KxProfileSCSCatDialogsTest::TearDown();
    }
    // Opens the task for the one profile and returns a pointer that m_dialog owns, valid until
    // TearDown. Without an axis elevation the reference "Achse" is not offered.
    S* Start(std::optional<double> axisElevation)
    {
        S::Plan plan;
        plan.profiles.emplace_back(m_profile.get(), QStringLiteral("Projekt A"));
        plan.axisElevation = axisElevation;
        m_dialog = std::make_unique<S>(&m_host, std::move(plan), &m_feedback);
        return m_dialog.get();
    }
    /// Checks exactly the rows of the codes.
    static void CheckOnly(S& dialog, const QStringList& codes)
    {
        // Rows outside the list are unchecked too, whatever the dialog had checked at the start. A
        // code that has no row is passed over silently.
        KxListCtrl& list = *dialog.GetLineList();
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetCheck(row, codes.contains(list.GetItemText(row, 0).trimmed()) ? 1 : 0);
    }
    /// The section of the name as a fresh reading of the catalogue finds it in the scope.
    std::unique_ptr<KxSCS> Stored(const QString& name, int scope)
    {
        // A new catalogue reads the files again, so it finds only what was really saved and
        // nothing the dialog merely holds in memory. A name that is missing in the scope comes
        // back as null.
        KxProfileSCSCat catalogue(&m_feedback, m_services.GetObjectTypes());
        return catalogue.CopySection(catalogue.GetDataSet(name, scope));
    }

    SaveHost m_host;
    std::unique_ptr<KxProfile> m_profile;
    std::unique_ptr<S> m_dialog;
};

TEST_F(KxProfileSCSCatSaveTest, TheRowsOfAProfileAndTheLineTextsReadAsTheirLines)
{
    const std::vector<KxSCSLineRows::Row> rows =
        KxSCSLineRows::LinesOf(*m_profile, QStringLiteral("P"), KxCoreServices::Get().GetObjectTypes());
    QStringList codes;
    for (const KxSCSLineRows::Row& row : rows)
        codes << row.code;
    // The three points of HZ01 make one row, while EP03 gets one row for each of its Elling lines.
    EXPECT_EQ(codes, (QStringList{"HZ01", "EP03_1", "EP03_2"}));
    EXPECT_EQ(KxSCSLineRows::RangeOfRow(rows[0]), QStringLiteral("L1-R1"));
    // An Elling line counts from its start and end (S, E), not to the left and right of the axis.
    EXPECT_EQ(KxSCSLineRows::RangeOfRow(rows[2]), QStringLiteral("S1-E1"));
    int line = 0, index = 0;
    KxSCSLineRows::LineOfRow(rows[2], line, index);
    // A negative line number stands for an Elling type and the index for the line within it, so
    // EP03_2 is -3 and 2; HZ lines are positive.
    EXPECT_EQ(line, -3);
    EXPECT_EQ(index, 2);

    const struct
    {
        const char* text;
        int line, index;
    } cases[] = {
        {"EP03_2", -3, 2}, {"EP03", -3, 1},   {"HZ05", 5, -1},
        {"hz05", 5, -1},   {"*", 0, 7},       {"XY12", 42, 7} /* four characters of another kind: unchanged */,
        {"Achse", 100, 7}, {"EP03_", 100, 7},
    };
    for (const auto& c : cases) {
        // 42 and 7 show which outputs the parser writes: "*" sets the line to 0 and leaves the
        // index at 7, and "XY12" leaves both alone. They are set anew for each case so that no
        // result carries over.
        int parsedLine = 42, parsedIndex = 7;
        KxSCSLineRows::ParseLineText(QString::fromLatin1(c.text), parsedLine, parsedIndex);
        EXPECT_EQ(parsedLine, c.line) << c.text;
        EXPECT_EQ(parsedIndex, c.index) << c.text;
    }
}

TEST_F(KxProfileSCSCatSaveTest, AnEmptyNameIsRefusedAndTheCheckedLinesAreStoredRelativeToTheAlignment)
{
    ASSERT_TRUE(WriteBytes(m_folders.settings + "SCSProf.GER", Section("Alt", kLane)));
    S* dialog = Start(10.3);
    Probe ui(dialog);
    ASSERT_EQ(dialog->GetLocationList()->GetItemCount(), 1) << "the sections of the local scope";
    EXPECT_EQ(dialog->GetLocationList()->GetItemText(0, 0), QStringLiteral("Alt"));
    // The location list follows the radio: there is no regional file, so it empties, and the next
    // click returns to the local scope in which the section is saved later.
    ui.click(S::kRegional);
    EXPECT_EQ(dialog->GetLocationList()->GetItemCount(), 0);
    ui.click(S::kLocal);
    EXPECT_EQ(ui.caption(), QStringLiteral("Regelquerschnitt speichern"));
    EXPECT_EQ(ui.comboItems(S::kReference), (QStringList{"Achse", "Punkt"})) << "no road surface: no \"Gradiente\"";
    EXPECT_FALSE(ui.visible(S::kLineText)) << "only for \"Punkt\"";
    EXPECT_EQ(ui.check(S::kLocal), 1);
    KxListCtrl& lines = *dialog->GetLineList();
    ASSERT_EQ(lines.GetItemCount(), 3);
    EXPECT_EQ(lines.GetItemText(1, 0), QStringLiteral("EP03_1"));
    EXPECT_EQ(lines.GetItemText(1, 4), QStringLiteral("Projekt A"));

    ui.click(IDOK);
    ASSERT_EQ(m_feedback.Messages().size(), 1);
    EXPECT_EQ(m_feedback.Messages().at(0), QStringLiteral("Das zu speichernde Regelprofil hat noch keinen Namen."));
    EXPECT_FALSE(m_host.ended);

    CheckOnly(*dialog, {"HZ01", "EP03_2"});
    ui.type(S::kName, QStringLiteral("Damm"));
    ui.click(IDOK);
    EXPECT_TRUE(m_host.ended);
    const std::unique_ptr<KxSCS> stored = Stored(QStringLiteral("Damm"), 3);
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->GetProfileCount(), 2);
    const KxSCSP* lane = stored->GetProfile(0);
    EXPECT_EQ(lane->GetKey(), QStringLiteral("HZ01"));
    EXPECT_EQ(lane->GetName(), QStringLiteral("Projekt A"));
    // Elevations less the axis at 10.3: 10.0 gives -0.3 and 10.5 gives 0.2.
    const double elevations[] = {-0.3, 0.2, -0.3};
    ASSERT_EQ(lane->GetProfile()->GetPointCount(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(lane->GetProfile()->GetPoint(k).elevation, elevations[k], 1e-9) << k;
    // The key drops the "_2" of the row, so only the points tell which Elling line was stored.
    EXPECT_EQ(stored->GetProfile(1)->GetKey(), QStringLiteral("EP03"));
    ASSERT_EQ(stored->GetProfile(1)->GetProfile()->GetPointCount(), 2) << "the points of Elling line 2 only";
    EXPECT_NEAR(stored->GetProfile(1)->GetProfile()->GetPoint(0).elevation, 8.0 - 10.3, 1e-9);
}

TEST_F(KxProfileSCSCatSaveTest, AMissingPointAndAReadOnlyGlobalFolderAreRefusedAndTheTaskGoesOn)
{
    ASSERT_TRUE(WriteBytes(m_folders.dat + "SCSProf.DAT", QByteArray("! leer\r\n")));
    ASSERT_TRUE(QFile::setPermissions(m_folders.dat + "SCSProf.DAT", QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // With neither elevation given, "Punkt" is the only reference and its fields show from the
    // start.
    S* dialog = Start(std::nullopt);
    Probe ui(dialog);
    EXPECT_EQ(ui.comboItems(S::kReference), (QStringList{"Punkt"})) << "neither alignment nor road surface";
    EXPECT_TRUE(ui.visible(S::kLineText));
    EXPECT_EQ(ui.text(S::kGlobal), QStringLiteral("&Global <--"));
    CheckOnly(*dialog, {"HZ01"});
    ui.type(S::kName, QStringLiteral("Damm"));

    // The name is filled in but no reference line is, so this OK gets past the name check and
    // stops at the reference.
    ui.click(IDOK);
    ASSERT_EQ(m_feedback.Messages().size(), 1);
    EXPECT_TRUE(m_feedback.Messages().at(0).startsWith(QStringLiteral("Es wurde kein Bezugshorizont ausgewählt")));
    EXPECT_FALSE(m_host.ended);

    ui.type(S::kLineText, QStringLiteral("HZ01"));
    // Typing the code alone is enough to find both the line number and the profile that contains
    // it.
    EXPECT_EQ(dialog->GetReferenceLine(), 1);
    EXPECT_EQ(dialog->GetReferenceProfile(), m_profile.get());
    ui.type(S::kPoint, QStringLiteral("R1"));
    ui.click(S::kGlobal);
    EXPECT_EQ(dialog->GetScope(), 1);
    ui.click(IDOK);
    ASSERT_EQ(m_feedback.Messages().size(), 2);
    EXPECT_TRUE(m_feedback.Messages().at(1).contains(QString::fromUtf8("schreibgeschützt")));
    EXPECT_FALSE(m_host.ended) << "the task goes on";
    EXPECT_EQ(ui.text(S::kName), QStringLiteral("Damm")) << "the choices are kept";

    // Only the location changes before the last OK; the name, the checked line and the point R1
    // are those entered before the refusal.
    ui.click(S::kLocal);
    ui.click(IDOK);
    EXPECT_TRUE(m_host.ended);
    const std::unique_ptr<KxSCS> stored = Stored(QStringLiteral("Damm"), 3);
    ASSERT_NE(stored, nullptr);
    const KxProfile* lane = stored->GetProfile(0)->GetProfile();
    ASSERT_EQ(lane->GetPointCount(), 3);
    // Relative to R1, the point at the right end (3.25, 10.0).
    EXPECT_NEAR(lane->GetPoint(0).offset, -6.5, 1e-9);
    // The middle point lies 10.5 - 10.0 = 0.5 above R1, and the offsets move as well: the left end
    // goes to -3.25 - 3.25 = -6.5.
    EXPECT_NEAR(lane->GetPoint(1).elevation, 0.5, 1e-9);
    EXPECT_NEAR(lane->GetPoint(2).offset, 0.0, 1e-9);
    QFile::setPermissions(m_folders.dat + "SCSProf.DAT", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(KxProfileSCSCatSaveTest, TheRoadSurfacesElevationIsTheReferenceOfGradiente)
{
    // The plan is built here because Start sets no gradient elevation.
    S::Plan plan;
    plan.profiles.emplace_back(m_profile.get(), QStringLiteral("Projekt A"));
    plan.axisElevation = 10.3;
    plan.gradientElevation = 9.5;
    m_dialog = std::make_unique<S>(&m_host, std::move(plan), &m_feedback);
    Probe ui(m_dialog.get());
    EXPECT_EQ(ui.comboItems(S::kReference), (QStringList{"Achse", "Gradiente", "Punkt"}));
    // Index 1 is "Gradiente" only because the axis elevation is given too and puts "Achse" at 0.
    ui.select(S::kReference, 1);
    EXPECT_FALSE(ui.visible(S::kLineText));
    CheckOnly(*m_dialog, {"HZ01"});
    ui.type(S::kName, QStringLiteral("Damm"));
    ui.click(IDOK);
    ASSERT_TRUE(m_host.ended);
    const std::unique_ptr<KxSCS> stored = Stored(QStringLiteral("Damm"), 3);
    ASSERT_NE(stored, nullptr);
    // 10.5 - 9.5 = 1.0; measured from the axis at 10.3 it would be 0.2, so the value proves which
    // reference was used.
    EXPECT_NEAR(stored->GetProfile(0)->GetProfile()->GetPoint(1).elevation, 1.0, 1e-9);
}

TEST_F(KxProfileSCSCatSaveTest, LookingAtTheMaskErrorsSavesNothingAndASecondOkBuildsTheLinesAgain)
{
    S* dialog = Start(10.0);
    Probe ui(dialog);
    CheckOnly(*dialog, {"HZ01"});
    // Column 2 holds the range of points to store. L1 exists but L9 does not, as HZ01 has one
    // point to the left of the axis, so the mask has an error that OK must ask about.
    dialog->GetLineList()->SetItemText(0, 2, QStringLiteral("L1,L9"));
    ui.type(S::kName, QStringLiteral("Damm"));
    // -2 answers that the user wants to look at the errors: nothing is written and the task stays
    // open.
    m_feedback.AnswerNext(-2);
    ui.click(IDOK);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_TRUE(m_feedback.Messages().at(0).contains(QStringLiteral("HZ01: L1,L9")));
    EXPECT_FALSE(m_host.ended);
    EXPECT_EQ(Stored(QStringLiteral("Damm"), 3), nullptr);

    // The wrong mask is still there, so the question comes again, and 1 saves in spite of it.
    m_feedback.AnswerNext(1);
    ui.click(IDOK);
    EXPECT_TRUE(m_host.ended);
    const std::unique_ptr<KxSCS> stored = Stored(QStringLiteral("Damm"), 3);
    ASSERT_NE(stored, nullptr);
    // Lines kept from the first OK would be added to those of the second and give 2.
    EXPECT_EQ(stored->GetProfileCount(), 1) << "built once, for the OK that saved";
}
} // namespace kxprofilescscatdialogstest
