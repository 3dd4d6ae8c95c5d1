// Hyperlinks in list cells: deleting one link of a cell in each position (within the cell only), the
// answers of question 2872 and the modes they carry over a run, a new link for the selected rows as one
// undo step, the popup of a cell with several links, which links reach the desktop, and the link dialog.

#include "files/KxFileAPI.h"
#include "framework/KxUndoMemory.h"
#include "KxAppWithWindow.h"
#include "KxListTestHelpers.h"
#include "KxTestInstallation.h"
#include "list/ui/KxListLinkDialog.h"
#include "list/ui/KxListUndo.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kxw;

namespace
{
// The part of question 2872 that stays the same whatever the cell and the new link are called.
const QString kQuestion = QStringLiteral("ist bereits vorhanden");

/// A list with an undo memory (as editing would give it) and its row texts open to the tests.
class LinkList : public kxtest::TestList
{
public:
    // Must run before a test changes links it wants to undo; SetUp does it for the list of the
    // fixture.
    void MakeUndo() { m_pUndo = std::make_unique<KxListUndo>(this); }
    KxUndoMemory* UndoMem() const { return m_pUndo.get(); }
    // The whole row with its '|' separators, so that a test also sees changes in columns other
    // than the current one.
    QString RowText(int row) { return GetRowDesc(row)->text; }
    using KxListCore::ExecuteMinMenu;
};

class ListLinks : public kxtest::ListFixture
{
protected:
    void SetUp() override
    {
        kxtest::ListFixture::SetUp();
        kxtest::InstallUnder(window.app, temp.path() + QLatin1Char('/'));
        MakeList(links, nullptr, kxtest::kSecondPlaceholder);
        links.SetTitle(QStringLiteral("Name|Link|"), 1);
        // Column 1 takes links and column 0 doesn't; the last menu test relies on this difference.
        links.EnableHyperlinks(1, 1, 0);
        links.MakeUndo();
    }
    void TearDown() override
    {
        // The opener is shared by the whole process, and the tests set lambdas that refer to their
        // local variables. It has to be taken out after each test, or a later call would reach
        // variables that no longer exist.
        KxFileAPI::SetUrlOpener({});
        kxtest::ListFixture::TearDown();
    }

    /// Rows of the given texts; the first becomes current with column 1 as current column.
    void Rows(const QStringList& rows)
    {
        // Clearing first lets a loop use the same list for each of its cases. The current row and
        // column matter because the delete and edit functions get only the text of a link and look
        // for it in the current cell.
        links.DeleteAllItems();
        Fill(links, rows);
        links.SetCurSel(0);
        links.SetCurColumn(1);
    }

    QTemporaryDir temp;
    kxtest::AppWithWindow window;
    LinkList links;
};
} // namespace

TEST_F(ListLinks, DeleteOneLinkInEachPosition)
{
    // '|' separates the cells and '>' the links within a cell. Deleting a link takes one '>' with
    // it, whichever position it had: "x.pdf>y.pdf>z.pdf" without "y.pdf" becomes "x.pdf>z.pdf",
    // and a cell with a single link becomes empty.
    const struct
    {
        const char* row;
        const char* link;
        const char* after;
    } cases[] = {
        {"a|x.pdf>y.pdf>z.pdf|", "y.pdf", "a|x.pdf>z.pdf|"},
        {"a|x.pdf>y.pdf>z.pdf|", "x.pdf", "a|y.pdf>z.pdf|"},
        {"a|x.pdf>y.pdf>z.pdf|", "z.pdf", "a|x.pdf>y.pdf|"},
        {"a|x.pdf|", "x.pdf", "a||"},
        // The same text in an earlier column stays: only the current cell changes.
        {"y.pdf|x.pdf>y.pdf|", "y.pdf", "y.pdf|x.pdf|"},
        // A link that is part of a longer link is no whole part of the cell.
        {"a|xy.pdf>y.pdf|", "y.pdf", "a|xy.pdf|"},
    };
    for (const auto& c : cases) {
        Rows({QString::fromUtf8(c.row)});
        links.DeleteHyperlink(QString::fromUtf8(c.link));
        EXPECT_EQ(links.RowText(0), QString::fromUtf8(c.after)) << c.row << " - " << c.link;
        // The row must return exactly as it was after a single step. This also leaves nothing of
        // one case behind for the next.
        links.UndoMem()->Undo();
        EXPECT_EQ(links.RowText(0), QString::fromUtf8(c.row)) << "one undo step restores " << c.row;
    }
}

TEST_F(ListLinks, DeleteAllLinksEmptiesTheCurrentCell)
{
    Rows({QStringLiteral("x.pdf|x.pdf>y.pdf|z|")});
    // Filling may send messages of its own; they are dropped so that the count below covers the
    // deletion alone.
    owner.log.clear();
    links.DeleteAllHyperlinks();
    EXPECT_EQ(links.RowText(0), QStringLiteral("x.pdf||z|"));
    // One message for the cell, although two links were removed.
    ASSERT_EQ(owner.log.size(), 1);
    EXPECT_EQ(owner.log.first(), QStringLiteral("%1:0").arg(kxm::ListChanged));
}

TEST_F(ListLinks, AnswersOfTheQuestionAndTheirModes)
{
    // Each answer of question 2872 on a cell holding "alt": the new cell and the mode for the next row.
    const struct
    {
        // 1 and -2 replace the text, -4 and -5 append the link behind a '>', and -3, -6 and 2
        // leave the cell alone. The returned mode is handed on to the next row: after -2 it is 2,
        // with which an occupied cell is replaced without a question, whereas after -4 it is 4,
        // with which the next occupied cell asks again.
        std::int64_t answer;
        const char* cell;
        int mode;
    } cases[] = {{1, "neu.pdf", 1},     {-2, "neu.pdf", 2}, {-3, "alt", 3},
                 {-4, "alt>neu.pdf", 4}, {-5, "alt>neu.pdf", 5}, {-6, "alt", 0}, {2, "alt", 0}};
    for (const auto& c : cases) {
        // The cell has leading blanks, but the question must name it as 'alt' without them. The
        // result is trimmed before it is compared, so blanks that remain in the cell don't matter
        // here.
        Rows({QStringLiteral("a|  alt|")});
        test::ModalDriver modal;
        modal.onBoxContaining(kQuestion, c.answer);
        EXPECT_EQ(links.NewHyperlinkSet(QStringLiteral("neu.pdf"), 0, 1, 1), c.mode) << c.answer;
        EXPECT_EQ(links.GetItemText(0, 1).trimmed(), QString::fromUtf8(c.cell)) << c.answer;
        ASSERT_EQ(modal.boxes().size(), 1);
        EXPECT_EQ(modal.boxes().first().text,
                  QStringLiteral("Der Text 'alt' ist bereits vorhanden. Was wollen Sie mit dem Hyperlink 'neu.pdf' machen?"));
        EXPECT_EQ(modal.boxes().first().picture, 1075u);
    }
}

TEST_F(ListLinks, ModesThatAskNothing)
{
    // Modes 2 and 5 already hold the decision for an occupied cell: replace or append. A cell of
    // blanks counts as empty in every mode tried, so the link goes in alone: "  " with mode 5
    // gives "neu.pdf", without a '>' or the old blanks. That is also why the asking modes 1 and 4
    // stay silent here.
    const struct
    {
        const char* cell;
        int mode;
        const char* after;
    } cases[] = {{"alt", 2, "neu.pdf"}, {"alt", 5, "alt>neu.pdf"}, {"  ", 5, "neu.pdf"}, {"", 1, "neu.pdf"},
                 {"  ", 4, "neu.pdf"}};
    for (const auto& c : cases) {
        Rows({QStringLiteral("a|") + QString::fromUtf8(c.cell) + QLatin1Char('|')});
        test::ModalDriver modal;  // any question fails the test
        // The mode comes back unchanged, so a run over several rows goes on with it.
        EXPECT_EQ(links.NewHyperlinkSet(QStringLiteral("neu.pdf"), 0, 1, c.mode), c.mode);
        EXPECT_EQ(links.GetItemText(0, 1), QString::fromUtf8(c.after)) << c.cell << " mode " << c.mode;
    }
}

TEST_F(ListLinks, NewLinkForTheSelectedRowsIsOneUndoStep)
{
    // Rows 0..3 selected: empty, "a", "b"; row 4 not selected. "&Alle ersetzen" at the first question
    // replaces "b" without a second question.
    links.SetListMode(2, 0);
    // Rows 0, 1 and 2 are selected below, row 3 with "c" is not. Row 0 is empty and takes the link
    // without a question, row 1 asks and gets -2, and row 2 follows that answer, which makes one
    // box for three changed rows.
    Rows({QStringLiteral("r0||"), QStringLiteral("r1|a|"), QStringLiteral("r2|b|"), QStringLiteral("r3|c|")});
    for (int row : {0, 1, 2})
        links.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    test::ModalDriver modal;
    // The handler works the dialog while NewHyperlink waits for it, so it has to be set before the
    // call. The dialog comes once for all selected rows.
    modal.onModal(KxListLinkDialog::kTemplateId, [](test::UiProbe& d) {
        d.click(2883);
        d.type(2884, QStringLiteral("www.kx.de"));
        EXPECT_TRUE(d.enabled(IDOK));
        d.click(IDOK);
    });
    modal.onBoxContaining(kQuestion, -2);
    links.NewHyperlink();
    EXPECT_EQ(kxtest::ListFixture::Column(links, 1),
              QStringList({"www.kx.de", "www.kx.de", "www.kx.de", "c"}));
    EXPECT_EQ(modal.boxes().size(), 1);
    // The three rows changed in one call return together; a step for each row would leave two of
    // them changed.
    links.UndoMem()->Undo();
    EXPECT_EQ(kxtest::ListFixture::Column(links, 1), QStringList({"", "a", "b", "c"}));
}

TEST_F(ListLinks, AddAnsweredOnceAsksAgainAtTheNextRow)
{
    links.SetListMode(2, 0);
    Rows({QStringLiteral("r0|a|"), QStringLiteral("r1|b|")});
    for (int row : {0, 1})
        links.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    test::ModalDriver modal;
    modal.onModal(KxListLinkDialog::kTemplateId, [](test::UiProbe& d) {
        d.click(2883);
        d.type(2884, QStringLiteral("http://kx.de"));
        d.click(IDOK);
    });
    modal.onBoxContaining(kQuestion, -4);
    modal.onBoxContaining(kQuestion, -3);
    links.NewHyperlink();
    EXPECT_EQ(kxtest::ListFixture::Column(links, 1), QStringList({"a>http://kx.de", "b"}));
}

TEST_F(ListLinks, WithoutUndoMemoryNothingChanges)
{
    // A list of its own, because the one of the fixture already has its undo memory from SetUp.
    LinkList plain;
    MakeList(plain);
    plain.SetTitle(QStringLiteral("Name|Link|"), 1);
    Fill(plain, {QStringLiteral("a|x.pdf>y.pdf|")});
    plain.SetCurSel(0);
    plain.SetCurColumn(1);
    plain.DeleteHyperlink(QStringLiteral("x.pdf"));
    plain.DeleteAllHyperlinks();
    EXPECT_EQ(plain.RowText(0), QStringLiteral("a|x.pdf>y.pdf|"));
}

TEST_F(ListLinks, GetHyperlinkOffersOnlyTheLinkParts)
{
    Rows({QStringLiteral("a|kein Link|"), QStringLiteral("b|x.pdf>kein Link>www.kx.de|")});
    // A cell with a single part returns that part without a menu, even if it doesn't look like a
    // link.
    EXPECT_EQ(links.GetHyperlink(0, 1), QStringLiteral("kein Link"));
    test::ModalDriver modal;
    modal.onMenu([](const PopupMenuRecord& menu) {
        EXPECT_EQ(menu.texts, QStringList({"x.pdf", "www.kx.de"}));
        EXPECT_EQ(menu.commands, QList<int>({1, 2}));
        return 2;
    });
    // The menu of the second call is closed without a choice, which gives an empty string.
    modal.onMenu([](const PopupMenuRecord&) { return 0; });
    EXPECT_EQ(links.GetHyperlink(1, 1), QStringLiteral("www.kx.de"));
    EXPECT_EQ(links.GetHyperlink(1, 1), QString());
}

TEST_F(ListLinks, OnlyWebMailAndFileLinksReachTheDesktop)
{
    QStringList opened;
    // Stands in for the desktop: it notes the link and reports success, so that the test starts no
    // real program.
    KxFileAPI::SetUrlOpener([&opened](const QString& url) {
        opened << url;
        return true;
    });
    const struct
    {
        const char* link;
        bool opens;
    } cases[] = {{"http://kx.de/a", true},        {"https://kx.de", true},       {"mailto:info@kx.de", true},
                 {"www.kx.de", true},             {"/tmp/plan.pdf", true},       {"file:///tmp/plan.pdf", true},
                 {"ftp://kx.de/x", false},        {"smb://server/share", false}, {"javascript://alert(1)", false},
                 {"x-scheme-handler://a", false}, {"apt:sl", false}};
    for (const auto& c : cases) {
        opened.clear();
        test::ModalDriver modal;
        // The box is scripted for refused links only, so a message for a link that should open
        // fails the test. A refused link gives the message, the result 0 and no call of the
        // opener.
        if (!c.opens)
            modal.onBoxContaining(QStringLiteral("konnte nicht geöffnet werden"), 1);
        EXPECT_EQ(links.ExecuteHyperlink(QString::fromUtf8(c.link)), c.opens ? 1 : 0) << c.link;
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.link;
    }
}

TEST_F(ListLinks, AProgramIsOpenedOnlyAfterTheQuestion)
{
    QTemporaryDir temp;
    const QString program = temp.path() + QStringLiteral("/start.sh");
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // A newly written file normally has no execute permission, so it is added for the owner.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    QStringList opened;
    KxFileAPI::SetUrlOpener([&opened](const QString& url) {
        opened << url;
        return true;
    });
    {
        test::ModalDriver modal;
        // Declining counts as not opened: the second message follows, the result is 0 and the
        // opener isn't called. The block ends this driver before the next one is set up.
        modal.onBoxContaining(QStringLiteral("ausführbaren Programm"), -2);
        modal.onBoxContaining(QStringLiteral("konnte nicht geöffnet werden"), 1);
        EXPECT_EQ(links.ExecuteHyperlink(program), 0);
        EXPECT_TRUE(opened.isEmpty());
    }
    test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("ausführbaren Programm"), 1);
    EXPECT_EQ(links.ExecuteHyperlink(program), 1);
    EXPECT_EQ(opened.size(), 1);
}

// These functions are static and need neither a list nor a window. ResultLink takes the field of
// the chosen kind and ignores the others; an address without '@' gives no link at all.
// ApplyRelative works against a base folder in both directions: with "/p/", "/p/doc/plan.pdf"
// becomes "doc/plan.pdf" and back again. Without a base folder the name stays as it is, even when
// a relative one is asked for.
TEST(KxListLinkDialog, ResultingLinkAndRelativeNames)
{
    EXPECT_EQ(KxListLinkDialog::ResultLink(KxListLinkDialog::File, "a/b.pdf", "www.x.de", "x@y.de"), "a/b.pdf");
    EXPECT_EQ(KxListLinkDialog::ResultLink(KxListLinkDialog::Web, "a/b.pdf", "www.x.de", "x@y.de"), "www.x.de");
    EXPECT_EQ(KxListLinkDialog::ResultLink(KxListLinkDialog::Mail, "a/b.pdf", "www.x.de", "info@kx.de"),
              "mailto:info@kx.de");
    EXPECT_EQ(KxListLinkDialog::ResultLink(KxListLinkDialog::Mail, "", "", "info"), "");
    EXPECT_EQ(KxListLinkDialog::ApplyRelative("/p/doc/plan.pdf", "/p/", true), "doc/plan.pdf");
    EXPECT_EQ(KxListLinkDialog::ApplyRelative("/q/plan.pdf", "/p/", true), "../q/plan.pdf");
    EXPECT_EQ(KxListLinkDialog::ApplyRelative("doc/plan.pdf", "/p/", false), "/p/doc/plan.pdf");
    EXPECT_EQ(KxListLinkDialog::ApplyRelative("doc/plan.pdf", "", true), "doc/plan.pdf");
}

TEST_F(ListLinks, EditFormOfAMailLink)
{
    // The same address stands in the cell twice, with another link between. One edit must change
    // both and leave "x.pdf" in its place.
    Rows({QStringLiteral("a|mailto:alt@kx.de>x.pdf>mailto:alt@kx.de|")});
    test::ModalDriver modal;
    modal.onModal(KxListLinkDialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.check(2886), 1);
        // The field shows the address without "mailto:"; the prefix is put back when the link is
        // built.
        EXPECT_EQ(d.text(2887), QStringLiteral("alt@kx.de"));
        EXPECT_FALSE(d.enabled(2881)) << "no base folder: no relative links";
        // Without an '@' there is no valid link, so OK is disabled until the address is complete.
        d.type(2887, QStringLiteral("neu"));
        EXPECT_FALSE(d.enabled(IDOK));
        d.type(2887, QStringLiteral("neu@kx.de"));
        EXPECT_TRUE(d.enabled(IDOK));
        d.click(IDOK);
    });
    links.EditHyperlink(QStringLiteral("mailto:alt@kx.de"));
    EXPECT_EQ(links.GetItemText(0, 1), QStringLiteral("mailto:neu@kx.de>x.pdf>mailto:neu@kx.de"));
}

TEST_F(ListLinks, SelectionMenuOffersTheLinksOfTheCurrentCell)
{
    // One selected row whose cell holds two links: new link, the edit and delete submenus and "delete
    // all"; the second entry of the delete submenu (command 202) removes the second link.
    links.SetListMode(2, 0);
    Rows({QStringLiteral("a|x.pdf>y.pdf|")});
    test::ModalDriver modal;
    modal.onMenu([](const PopupMenuRecord& menu) {
        for (const char* text : {"Neuer Hyperlink...", "Bearbeite Hyperlink...", "Lösche Hyperlink", "Lösche alle Hyperlinks"})
            EXPECT_TRUE(menu.texts.contains(QString::fromUtf8(text))) << text;
        EXPECT_TRUE(menu.commands.contains(2835));
        EXPECT_TRUE(menu.commands.contains(2838));
        return 202;
    });
    links.ExecuteMinMenu();
    EXPECT_EQ(links.GetItemText(0, 1), QStringLiteral("x.pdf"));

    // A column without links offers none of them.
    links.SetCurColumn(0);
    // Set only now, after the first menu has used its own handler.
    modal.onMenu([](const PopupMenuRecord& menu) {
        EXPECT_FALSE(menu.texts.contains(QStringLiteral("Neuer Hyperlink...")));
        return 0;
    });
    links.ExecuteMinMenu();
}
