// The title of the levelling reports: its rows' defaults, settings keys and label map, and the three title pages
// driven offscreen in a sheet - the stored labels and entries shown, a row without a description with its entry
// box disabled until ">" gives it one, the focus in the first entry box, and what leaving a page hands back.

#include "niv/KxNivTitle.h"
#include "framework/ui/KxEditBox.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxPropertySheet.h"
#include "framework/ui/KxWinApp.h"
#include "niv/ui/KxNivReportPageX.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QWidget>

namespace
{
using TitlePage = KxNivReportPageX;

/// The three title pages of the conversion and report dialogs in a sheet of their own.
class KxNivTitleSheet : public KxPropertySheet
{
public:
    // The pages are members and are added by address, so they live exactly as long as the sheet.
    // They work on the rows of the title passed in: the tests read their results from it after
    // DoModal, so it has to outlive the sheet.
    explicit KxNivTitleSheet(KxNivTitle& title)
        : m_project(title.GetPage(1), KxNivTitle::CaptionId(1)), m_crew(title.GetPage(2), KxNivTitle::CaptionId(2)),
          m_survey(title.GetPage(3), KxNivTitle::CaptionId(3))
    {
        AddPage(&m_project);
        AddPage(&m_crew);
        AddPage(&m_survey);
    }
    TitlePage m_project;
    TitlePage m_crew;
    TitlePage m_survey;
};

class KxNivTitleTest : public ::testing::Test
{
protected:
    // The application gets a main window before a sheet is run.
    void SetUp() override
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    // Members are destroyed in reverse order, so the window goes before the application. Resetting
    // the pointer here keeps the application from holding a window that no longer exists.
    void TearDown() override { app.SetMainWnd(nullptr); }

    // The cast is dereferenced at once, so the probe has to be one of a KxNivTitleSheet; this is
    // why it is called only from handlers of the sheet's template.
    static KxNivTitleSheet& SheetOf(kxw::test::UiProbe& s) { return *dynamic_cast<KxNivTitleSheet*>(s.dialog()); }

    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};
} // namespace

TEST(KxNivTitleRows, DefaultsGiveTheLabelMapOfEighteenRows)
{
    const KxNivTitle title;
    const KxNivLabelMap labels = title.GetLabelMap();
    ASSERT_EQ(labels.size(), 18);
    // The key is ten times the page plus the row, so page 2, row 3 is 23. Together with the size
    // of 18 this proves that no other key is in the map.
    for (int page = 1; page <= 3; ++page)
        for (int row = 1; row <= 6; ++row)
            EXPECT_TRUE(labels.contains(10 * page + row)) << page << row;
    // A value is the row's description and its entry joined by "|", so a row without either is a
    // lone "|". Keys 24, 25 and 35 are tested for presence only.
    const std::pair<int, const char*> expected[] = {
        {11, "Objekt|"},
        {12, "Bezirk|"},
        {13, "Lagesystem|GK"},
        {14, "Höhensystem|NN"},
        {15, "|"},
        {16, "|"},
        {21, "Beobachter|"},
        {22, "Datum|"},
        {23, "|"},
        {26, "|"},
        {31, "Verfahren|RVVR"},
        {32, "Instrument|"},
        {33, "Wetter|"},
        {34, "|"},
        {36, "|"},
    };
    for (const auto& [key, text] : expected)
        EXPECT_EQ(labels.value(key), QString::fromUtf8(text)) << key;
}

TEST(KxNivTitleRows, ANewTitleInventsNoDateAndNoWeather)
{
    // Without stored entries the header of a levelling list shows the rows' descriptions and no day or weather
    // of its own; an entry the user gave is kept.
    KxNivTitle title;
    const KxNivLabelMap fresh = title.GetLabelMap();
    EXPECT_EQ(fresh.value(22), QStringLiteral("Datum|"));
    EXPECT_EQ(fresh.value(33), QStringLiteral("Wetter|"));
    EXPECT_TRUE(title.GetRow(2, 2).history.isEmpty());
    EXPECT_TRUE(title.GetRow(3, 3).history.isEmpty());
    // A history is a list of entries that each end in \x7F. GetRow hands out the row itself, so
    // the assignment reaches the title, and EntriesFromHistories then makes the first item the
    // entry.
    title.GetRow(2, 2).history = QStringLiteral("19.12.2026\x7F");
    title.EntriesFromHistories();
    EXPECT_EQ(title.GetLabelMap().value(22), QStringLiteral("Datum|19.12.2026"));
}

TEST(KxNivTitleRows, KeysSectionsAndCaptionsOfThePages)
{
    // The key ends in the page and the row digit. Pages 1 and 2 share one section, and the page
    // digit keeps their rows apart there.
    EXPECT_EQ(KxNivTitle::LabelKey(1, 1), QStringLiteral("LABEL11"));
    EXPECT_EQ(KxNivTitle::EntryKey(3, 6), QStringLiteral("ENTRY36"));
    EXPECT_EQ(KxNivTitle::Section(1), QStringLiteral("ReportRichTitle"));
    EXPECT_EQ(KxNivTitle::Section(2), QStringLiteral("ReportRichTitle"));
    EXPECT_EQ(KxNivTitle::Section(3), QStringLiteral("ReportNivDialog"));
    EXPECT_EQ(KxNivTitle::Text(KxNivTitle::CaptionId(1)), QStringLiteral("Projekt"));
    EXPECT_EQ(KxNivTitle::Text(KxNivTitle::CaptionId(2)), QStringLiteral("Trupp"));
    EXPECT_EQ(KxNivTitle::Text(KxNivTitle::CaptionId(3)), QStringLiteral("Messung"));
}

TEST(KxNivTitleRows, StoredHistoriesGiveTheEntries)
{
    KxNivTitle title;
    // The literal is split because a hex escape takes in every hex digit that follows: in one
    // piece, the "A" of "Altbau" would become part of \x7F. The newest item stands first, so
    // "Neubau" becomes the entry.
    title.GetRow(1, 1).history = QStringLiteral("Neubau\x7F"
                                                "Altbau\x7F");
    // An empty history clears the entry, even the default "GK". Where the history is left as the
    // title created it, "GK" survives EntriesFromHistories, as the page test below shows.
    title.GetRow(1, 3).history = QString();
    title.EntriesFromHistories();
    EXPECT_EQ(title.GetLabelMap().value(11), QStringLiteral("Objekt|Neubau"));
    EXPECT_EQ(title.GetLabelMap().value(13), QStringLiteral("Lagesystem|"));
}

TEST_F(KxNivTitleTest, PagesShowTheStoredLabelsAndEntries)
{
    KxNivTitle title;
    title.GetRow(2, 1).history = QStringLiteral("Meier\x7F"
                                                "Schulz\x7F");
    // The row is given as description, history and entry. The entry is left empty here and has to
    // be filled with "Invar" from the history.
    title.GetRow(3, 4) = {QStringLiteral("Latten"), QStringLiteral("Invar\x7F"), QString()};
    title.EntriesFromHistories();
    struct Row
    {
        int page, row;
        const char* description;
        const char* entry;
        bool enabled;
    };
    // The entry box is enabled exactly where the description is not empty; an empty entry, as for
    // "Objekt", doesn't disable it.
    const Row rows[] = {
        {1, 1, "Objekt", "", true},
        {1, 3, "Lagesystem", "GK", true},
        {1, 4, "Höhensystem", "NN", true},
        {1, 5, "", "", false},
        {2, 1, "Beobachter", "Meier", true},
        {2, 2, "Datum", "", true},
        {2, 3, "", "", false},
        {3, 1, "Verfahren", "RVVR", true},
        {3, 2, "Instrument", "", true},
        {3, 3, "Wetter", "", true},
        {3, 4, "Latten", "Invar", true},
        {3, 6, "", "", false},
    };
    KxNivTitleSheet sheet(title);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& s) {
        KxNivTitleSheet& sh = SheetOf(s);
        TitlePage* pages[] = {&sh.m_project, &sh.m_crew, &sh.m_survey};
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << r.page << r.row);
            // The page is activated before its controls are probed, also when it is the active one
            // already, so the focus check below holds for a repeated activation too.
            sh.SetActivePage(pages[r.page - 1]);
            kxw::test::UiProbe p(pages[r.page - 1]);
            p.pumpPosted();
            // Control ids are a base plus the row number counted from 1, so the base itself is no
            // row's control.
            EXPECT_EQ(p.text(TitlePage::kDescriptionId + r.row), QString::fromUtf8(r.description));
            EXPECT_EQ(p.text(TitlePage::kEntryId + r.row), QString::fromUtf8(r.entry));
            EXPECT_EQ(p.enabled(TitlePage::kEntryId + r.row), r.enabled);
            EXPECT_EQ(p.focusId(), TitlePage::kEntryId + 1) << "activating a page leaves the focus in its first box";
        }
        s.click(IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // Closing with OK without typing must hand back what was shown, the entries taken from
    // histories included.
    EXPECT_EQ(title.GetLabelMap().value(21), QStringLiteral("Beobachter|Meier"));
    EXPECT_EQ(title.GetLabelMap().value(34), QStringLiteral("Latten|Invar"));
}

TEST_F(KxNivTitleTest, AGivenDescriptionEnablesTheBoxAndAClearedOneDisablesIt)
{
    KxNivTitle title;
    KxNivTitleSheet sheet(title);
    // The answers are used in order, first a description and then an empty text. The handler below
    // is registered for two dialogs, one for each click on ">".
    QStringList answers{QStringLiteral("Blatt"), QString()};
    modal.onModal(
        KxMiniDialog::kTemplateId,
        [&](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Beschreibung?"));
            d.type(KxMiniDialog::kEditId, answers.takeFirst());
            d.click(IDOK);
        },
        2);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& s) {
        kxw::test::UiProbe p(&SheetOf(s).m_project);
        p.pumpPosted();
        // Row 5 starts without a description by default; otherwise the first click couldn't show
        // that the box becomes enabled.
        ASSERT_FALSE(p.enabled(TitlePage::kEntryId + 5));
        // The click opens the description dialog, whose handler runs to its end inside this call,
        // so the next line already sees the answer.
        p.click(TitlePage::kButtonId + 5);
        EXPECT_EQ(p.text(TitlePage::kDescriptionId + 5), QStringLiteral("Blatt"));
        EXPECT_TRUE(p.enabled(TitlePage::kEntryId + 5));
        EXPECT_EQ(p.focusId(), TitlePage::kEntryId + 5);
        // The box is filled before the description is cleared, so the second click shows that a
        // box holding text is disabled as well.
        p.type(TitlePage::kEntryId + 5, QStringLiteral("12/4"));
        p.click(TitlePage::kButtonId + 5);
        EXPECT_EQ(p.text(TitlePage::kDescriptionId + 5), QString());
        EXPECT_FALSE(p.enabled(TitlePage::kEntryId + 5));
        s.close();
    });
    sheet.DoModal();
    // An empty list proves that both dialogs were really opened.
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_EQ(title.GetRow(1, 5).description, QString());
}

TEST_F(KxNivTitleTest, LeavingAPageTakesTheEntryAndItsHistoryBack)
{
    KxNivTitle title;
    title.GetRow(1, 1).history = QStringLiteral("Altbau\x7F");
    title.EntriesFromHistories();
    KxNivTitleSheet sheet(title);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& s) {
        KxNivTitleSheet& sh = SheetOf(s);
        kxw::test::UiProbe p(&sh.m_project);
        p.type(TitlePage::kEntryId + 1, QStringLiteral("Neubau"));
        // Changing to another page makes the first one hand back its entry. OK is then pressed
        // with the second page active, so the text typed on the first must not get lost on the
        // way.
        sh.SetActivePage(&sh.m_crew);
        s.click(IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(title.GetRow(1, 1).entry, QStringLiteral("Neubau"));
    // The new entry goes to the front of the history and the former one stays behind it. Only the
    // start is compared, so the test doesn't fix how the list ends.
    EXPECT_TRUE(title.GetRow(1, 1).history.startsWith(QStringLiteral("Neubau\x7F"
                                                                     "Altbau")))
        << title.GetRow(1, 1).history.toStdString();
    EXPECT_EQ(title.GetLabelMap().value(11), QStringLiteral("Objekt|Neubau"));
}
