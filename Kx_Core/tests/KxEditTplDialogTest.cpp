// Tests of the template editor and the cross references: the menu walks, the texts of the section
// views, the taking of edited lines, and the editor over a chain of template files: tree and list,
// location radios, storing an edited standard section into the location the user chooses (sections
// unknown to the standard file stay in the saved file), and the cross reference counts.

#include "reports/ui/KxEditTplDialog.h"

#include "KxReportsTesting.h"
#include "app/KxTplData.h"
#include "app/KxTplSection.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCtrl.h"
#include "files/KxFolders.h"
#include "framework/ui/KxTextView.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMenu.h"
#include "platform/KxTreeCtrl.h"
#include "reports/KxPrintHeader.h"
#include "reports/ui/KxCrossTplDialog.h"
#include "reports/ui/KxTplView.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCoreApplication>
#include <QKeyEvent>

using kxw::Menu;
using kxw::MF_POPUP;
using kxw::MF_SEPARATOR;
using kxw::MF_STRING;

namespace
{
// The program menu and the template map are joined by these ids alone. kNothing and kOther get no
// entry in the map: kNothing stands beside the mapped kList, so its leaf must be left out of the
// tree, while kOther is alone in its popup, so the whole folder must be left out.
constexpr unsigned kOpen = 101, kClose = 102, kList = 201, kNothing = 202, kOther = 301;

const QString kStandard = QStringLiteral("! Standard\n"
                                         "[Project.Open]=Projekt öffnen\n"
                                         "A  Projekt <$NAME>\n"
                                         "[Project.Close]\n"
                                         " Ende\n"
                                         "[Pt.List]\n"
                                         " Punkte\n");
// Pt.List hides the standard section of the same name. Fremd.Section is in no other template and
// belongs to no command, so it shows whether rewriting the local file keeps what the editor itself
// does not offer.
const QString kLocal = QStringLiteral("[Pt.List]\n lokal\n[Fremd.Section]\n fremd\n");
// A section that no command uses. It appears in the tree under the folder for user sections, with
// an id that is not a menu command.
const QString kRegional = QStringLiteral("[User.Mine]\n meins\n");

/// The program menu: "&Projekt" (Öffnen, Schließen, a separator), "&Punkte" (Liste, Nichts),
/// "&Extras" with a command of no section.
void BuildProgramMenu(Menu& menu)
{
    menu.CreatePopupMenu();
    auto* project = new Menu;
    project->CreatePopupMenu();
    // The "&" and the shortcut after the tab are here to be stripped: the path of this command
    // must read "Projekt / Öffnen...", with the dots kept.
    project->AppendMenu(MF_STRING, kOpen, QStringLiteral("&Öffnen...\tStrg+O"));
    project->AppendMenu(MF_STRING, kClose, QStringLiteral("&Schließen"));
    // The separator must not turn up as a command: CommandIds goes straight from kClose to kList.
    project->AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_POPUP, project, QStringLiteral("&Projekt"));
    auto* points = new Menu;
    points->CreatePopupMenu();
    points->AppendMenu(MF_STRING, kList, QStringLiteral("&Liste"));
    points->AppendMenu(MF_STRING, kNothing, QStringLiteral("&Nichts"));
    menu.AppendMenu(MF_POPUP, points, QStringLiteral("&Punkte"));
    auto* extras = new Menu;
    extras->CreatePopupMenu();
    extras->AppendMenu(MF_STRING, kOther, QStringLiteral("&Anderes"));
    menu.AppendMenu(MF_POPUP, extras, QStringLiteral("&Extras"));
}

/// The template map: Öffnen uses two sections, Schließen and Liste one each; "Project.Close" serves
/// both Öffnen and Schließen.
void BuildTemplateMap(Menu& map)
{
    map.CreatePopupMenu();
    map.AppendMenu(MF_STRING, kOpen, QStringLiteral("Project.Open"));
    // The same id a second time is how the map gives one command several sections. The order of
    // the entries is the order in which the section list shows them, so Project.Open comes first
    // and becomes the current section.
    map.AppendMenu(MF_STRING, kOpen, QStringLiteral("Project.Close"));
    map.AppendMenu(MF_STRING, kClose, QStringLiteral("Project.Close"));
    map.AppendMenu(MF_STRING, kList, QStringLiteral("Pt.List"));
}

// Sets up a chain of three template files, the menu and the map, and drives the modal dialogs by
// scripts. A script has to be registered before the call that opens its dialog, because that call
// returns only after the dialog has closed. The static helpers take the probe a script receives
// and reach the real dialog through it.
class KxEditTplDialogTest : public kxtest::ReportsFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because Work() and folders.reg, used below, belong to it. The
        // member reports is already constructed at this point, so the templates written here must
        // be read after its construction.
        kxtest::ReportsFixture::SetUp();
        WriteStandard(kStandard);
        Write(Work(QStringLiteral("ORTELA.TPL")), kLocal);
        Write(folders.reg + QStringLiteral("ORTELA.TPL"), kRegional);
        BuildProgramMenu(menu);
        BuildTemplateMap(map);
    }
    void TearDown() override
    {
        // A dialog that never opens would leave the expectations inside its script unexecuted, and
        // the test would pass without them. Scripts left over therefore count as a failure, and
        // their names are printed.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        kxtest::ReportsFixture::TearDown();
    }

    // Use this only in a script for KxEditTplDialog::kTemplateId: for another dialog the cast
    // gives null, and the result is dereferenced.
    static KxEditTplDialog& Editor(kxw::test::UiProbe& d) { return *dynamic_cast<KxEditTplDialog*>(d.dialog()); }
    /// The scope of the current section, -1 without one.
    static int Scope(kxw::test::UiProbe& d)
    {
        // In these tests 0 is the standard file, 2 the regional and 3 the local one. As 0 is a
        // real scope, the missing section needs a value outside the range, hence -1.
        const KxDataSet* set = Editor(d).GetCurrentSet();
        return set ? set->GetScope() : -1;
    }
    /// The name of the current section, empty without one.
    static QString Current(kxw::test::UiProbe& d)
    {
        const KxDataSet* set = Editor(d).GetCurrentSet();
        return set ? set->GetName() : QString();
    }

    /// Selects the tree leaf of the command.
    static void SelectCommand(kxw::test::UiProbe& d, std::int64_t id)
    {
        kxw::TreeCtrl* tree = Editor(d).GetTree();
        // The selection takes effect at once: callers read the section list, the radios and the
        // current section in their next lines, without running an event loop in between.
        tree->SelectItem(tree->FindItem(id));
    }

    static KxEditCtrl* ViewEditor(kxw::test::UiProbe& v)
    {
        return dynamic_cast<KxTextView*>(v.dialog())->GetEditCtrl();
    }
    /// The text of a view: the editor's lines with their line ends.
    static QString ViewText(kxw::test::UiProbe& v)
    {
        KxEditCtrl* editor = ViewEditor(v);
        QString text;
        // The upper bound is inclusive, so the count works as the index of the last line. Without
        // an editor the loop does not run and the text stays empty.
        for (std::int64_t line = 0; editor && line <= editor->GetLineCount(); ++line)
            text += editor->GetLineText(line, 1);
        return text;
    }
    /// The user replaces the whole text of the section editor.
    static void ReplaceViewText(kxw::test::UiProbe& v, const QString& text)
    {
        KxEditCtrl* editor = ViewEditor(v);
        // ASSERT leaves only this helper, not the script that called it, so a script goes on to
        // its key presses even if the editor is missing.
        ASSERT_NE(editor, nullptr);
        // ReplaceSel replaces just the selection, so everything has to be selected first;
        // otherwise the old text would remain beside the new one.
        editor->SelectAll();
        editor->ReplaceSel(text, 1, 1);
    }

    /// Scripts the section editor once: its text replaced by `text`, closed with Escape.
    void EditSectionText(const QString& text, QString* shown = nullptr)
    {
        // The text is captured by value because the script runs later, when the editor opens. The
        // pointer is captured as it is, so the string behind it must live until the dialog has
        // been closed. The old text has to be copied before it is replaced.
        modal.onModal(KxTextView::kTemplateId, [text, shown](kxw::test::UiProbe& v) {
            if (shown) *shown = ViewText(v);
            ReplaceViewText(v, text);
            v.pressKey(Qt::Key_Escape);
        });
    }

    KxReports reports;
    Menu menu;
    Menu map;
    kxw::test::ModalDriver modal;
};

// ---- rules --------------------------------------------------------------------------------------------

TEST_F(KxEditTplDialogTest, MenuWalks)
{
    const struct
    {
        unsigned id;
        // Popup and item names are joined with " / ". An id the menu does not hold gives an empty
        // path, and so does 0, although the menu contains a separator.
        const char* path;
    } paths[] = {{kOpen, "Projekt / Öffnen..."}, {kNothing, "Punkte / Nichts"}, {999, ""}, {0, ""}};
    for (const auto& p : paths)
        EXPECT_EQ(KxEditTplDialog::MenuPath(menu, p.id), QString::fromUtf8(p.path)) << p.id;
    // The ids come in menu order, depth first, and include commands without a section. Leaving
    // those out is up to the tree, not to this walk.
    EXPECT_EQ(KxEditTplDialog::CommandIds(menu), (std::vector<unsigned>{kOpen, kClose, kList, kNothing, kOther}));
    EXPECT_EQ(KxEditTplDialog::SectionsOfCommand(map, kOpen),
              QStringList({QStringLiteral("Project.Open"), QStringLiteral("Project.Close")}));
    EXPECT_TRUE(KxEditTplDialog::SectionsOfCommand(map, kNothing).isEmpty());
    // The reverse lookup through the same map: Project.Close is entered under 101 and 102, so both
    // ids come back, in the order of the entries.
    EXPECT_EQ(KxEditTplDialog::CommandsOfSection(map, QStringLiteral("Project.Close")),
              (std::vector<unsigned>{kOpen, kClose}));
}

TEST(KxEditTplRules, EditedLinesSetAliasAndDropHeaderLines)
{
    const struct
    {
        QStringList lines;
        const char* alias;
        QStringList kept;
    } cases[] = {
        {{"[Alias=Neuer Titel ]]", "A  Zeile", "", "[Other]", " Ende"}, "Neuer Titel", {"A  Zeile", "", " Ende"}},
        {{"[Alias=]", " kurz"}, "alt", {" kurz"}},
        {{"A  ohne Alias", "[Alias=spät]"}, "alt", {"A  ohne Alias"}},
        {{"[Alias=x=y]"}, "x=y", {}},
    };
    for (const auto& c : cases) {
        KxTplSection section(QStringLiteral("Project.Open"), QStringLiteral("alt"), 1);
        // This line must be gone in each case: the edited lines replace the old body and are not
        // added to it.
        section.AddLine(QStringLiteral("vorher"));
        KxEditTplDialog::SetEditedLines(section, c.lines);
        EXPECT_EQ(section.GetAlias(), QString::fromUtf8(c.alias)) << c.lines.join(u'/').toStdString();
        EXPECT_EQ(section.GetLines(), c.kept) << c.lines.join(u'/').toStdString();
    }
}

TEST(KxEditTplRules, ViewTextsAndEditedLinesRoundTrip)
{
    KxTplSection section(QStringLiteral("Project.Open"), QStringLiteral("Titel"), 1);
    section.AddLine(QStringLiteral("A  Zeile"));
    // The section ends with an empty line on purpose. EditText puts line ends between lines and
    // none after the last, so this empty line shows only as the final "\r\n" and is lost when the
    // text is split again.
    section.AddLine(QString());
    EXPECT_EQ(KxEditTplDialog::HeaderLine(section), QStringLiteral("[Project.Open]=Titel"));
    const QString text = KxEditTplDialog::EditText(section);
    EXPECT_EQ(text, QStringLiteral("[Alias=Titel]\r\nA  Zeile\r\n"));
    // The editor's text comes back as its lines; a last line counts only when it holds text.
    EXPECT_EQ(KxTplView::EditedLines(text), QStringList({"[Alias=Titel]", "A  Zeile"}));
    // Bare "\n" separates lines as "\r\n" does, and an empty line in the middle is kept, unlike
    // one at the end.
    EXPECT_EQ(KxTplView::EditedLines(QStringLiteral("a\n\nb")), QStringList({"a", "", "b"}));
    KxTplSection plain(QStringLiteral("Other"), QString(), 2);
    EXPECT_EQ(KxEditTplDialog::HeaderLine(plain), QStringLiteral("[Other]"));
}

// ---- the editor ---------------------------------------------------------------------------------------

TEST_F(KxEditTplDialogTest, TreeListsCommandsWithSectionsAndUserSections)
{
    modal.onModal(KxEditTplDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        // A command gets a leaf only if the map gives it a section, and a popup only if it has
        // such a leaf. Fremd.Section is missing as well: the count of 7 leaves no room for it,
        // although the local file holds it.
        kxw::TreeCtrl* tree = Editor(d).GetTree();
        // Projekt, Öffnen, Schließen, Punkte, Liste, Benutzer-definiert, User.Mine; no Extras, no Nichts.
        EXPECT_EQ(tree->GetCount(), 7);
        EXPECT_EQ(tree->GetItemText(tree->FindItem(kOpen)), QStringLiteral("Öffnen..."));
        EXPECT_EQ(tree->FindItem(kNothing), nullptr);
        // 99999 is the id under which the user section is found. It lies outside the menu ids used
        // here, so FindItem can tell both kinds of leaf apart.
        EXPECT_EQ(tree->GetItemText(tree->FindItem(99999)), QStringLiteral("User.Mine"));
        EXPECT_EQ(d.text(5287), QStringLiteral("&Lokal <->"));
        EXPECT_EQ(d.text(5284), QStringLiteral("&Standard <--"));
        EXPECT_FALSE(d.enabled(KxEditTplDialog::kEditId)) << "nothing selected";

        SelectCommand(d, kOpen);
        KxListCtrl* list = Editor(d).GetList();
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(list->GetItemText(1, 0), QStringLiteral("Project.Close"));
        ASSERT_NE(Editor(d).GetCurrentSet(), nullptr);
        EXPECT_EQ(Current(d), QStringLiteral("Project.Open"));
        EXPECT_EQ(d.check(5284), 1);
        // A location that does not hold the section cannot be chosen. Project.Open is in the
        // standard file alone, so the standard radio is checked and the local one is disabled.
        EXPECT_FALSE(d.enabled(5287));
        EXPECT_TRUE(d.enabled(KxEditTplDialog::kEditId)) << "a standard section no other location holds";

        SelectCommand(d, 99999);
        ASSERT_EQ(list->GetItemCount(), 1);
        EXPECT_EQ(Scope(d), 2);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(KxEditTplDialog::EditTemplate(reports, menu, map), IDCANCEL);
}

TEST_F(KxEditTplDialogTest, SelectionIsRememberedForTheNextUse)
{
    modal.onModal(KxEditTplDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        SelectCommand(d, kOpen);
        KxListCtrl* list = Editor(d).GetList();
        // The click is sent as the list would report it: row 1, column 0, left button, with the
        // list's handle in lParam to name the sender. Row 1 is Project.Close, not the default row
        // 0, so the next run can prove that the section is remembered along with the command.
        Editor(d).SendMessage(kxm::ListClick, kxw::ListClick{1, 0, kxw::ListClick::Left}.encode(),
                              list->GetSafeHwnd().toLParam());
        EXPECT_EQ(Current(d), QStringLiteral("Project.Close"));
        d.click(IDCANCEL);
    });
    modal.onModal(KxEditTplDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        // Nothing has been selected in this second run, so command and section must both come from
        // the first, even though it ended with Cancel.
        EXPECT_EQ(Editor(d).GetSelectedCommand(), kOpen);
        ASSERT_NE(Editor(d).GetCurrentSet(), nullptr);
        EXPECT_EQ(Current(d), QStringLiteral("Project.Close"));
        d.click(IDCANCEL);
    });
    KxEditTplDialog::EditTemplate(reports, menu, map);
    KxEditTplDialog::EditTemplate(reports, menu, map);
}

TEST_F(KxEditTplDialogTest, StandardSectionOfALocalNameIsEditedOnlyAfterChoosingTheLocalCopy)
{
    modal.onModal(KxEditTplDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        SelectCommand(d, kList);
        // Pt.List is in the local and the standard file, and the editor starts with the copy
        // nearest to the user, scope 3 instead of 0. The radios for these two locations are
        // enabled.
        EXPECT_EQ(Scope(d), 3);
        EXPECT_TRUE(d.enabled(5287));
        EXPECT_TRUE(d.enabled(5284));
        EXPECT_FALSE(d.enabled(5285));
        EXPECT_TRUE(d.enabled(KxEditTplDialog::kEditId));
        d.click(5284);
        EXPECT_EQ(Scope(d), 0);
        // While a local copy exists, the standard section can be looked at but not edited. Compare
        // Project.Open, which no other location holds and whose standard section may be edited.
        EXPECT_FALSE(d.enabled(KxEditTplDialog::kEditId));
        d.click(5287);
        EXPECT_EQ(Scope(d), 3);
        EXPECT_TRUE(d.enabled(KxEditTplDialog::kEditId));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(KxEditTplDialog::EditTemplate(reports, menu, map), IDCANCEL);
    EXPECT_TRUE(modal.boxes().isEmpty()) << "the visibility is standard again: nothing to ask";
}

TEST_F(KxEditTplDialogTest, EditedStandardSectionIsSavedIntoTheChosenScopeKeepingUnknownSections)
{
    QString shown;
    modal.onModal(KxEditTplDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        SelectCommand(d, kOpen);
        // Traced through the editor: the first line sets the alias to "Neu", "[Fremd]" is dropped
        // as a header line, and of the line ends at the close one empty line remains. The saved
        // body is therefore the changed line and an empty one.
        EditSectionText(QStringLiteral("[Alias=Neu]\r\nA  geändert <$NAME>\r\n[Fremd]\r\n\r\n"), &shown);
        d.click(KxEditTplDialog::kEditId);
        // The click returns after the section editor has closed and the section is stored, so the
        // current section is already the new local copy. The Cancel below ends the dialog and does
        // not undo this.
        EXPECT_EQ(Scope(d), 3);
        d.click(IDCANCEL);
    });
    modal.onBox(QStringLiteral("Die Listen-Vorlage wurde geändert. Möchten Sie die Änderungen speichern?"), 1);
    // The answers are numbered from 1 in the order of the buttons, so 1 is "&Lokal". Both boxes
    // are registered before EditTemplate runs, since they appear inside that call.
    modal.onBox(QStringLiteral("Wo soll der bearbeitete Abschnitt gespeichert werden?"), 1);
    EXPECT_EQ(KxEditTplDialog::EditTemplate(reports, menu, map), IDCANCEL);

    EXPECT_EQ(shown, QStringLiteral("[Alias=Projekt öffnen]\r\nA  Projekt <$NAME>"));
    ASSERT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(modal.boxes()[1].labels, QStringList({"&Lokal", "&Regional", "&Global", "&Abbrechen"}));
    // The sections are written sorted by name, so the new Project.Open lands between the two old
    // ones. The comparison starts at the second line of the file.
    const QStringList expected = {QStringLiteral("[Fremd.Section]"),
                                  QStringLiteral(" fremd"),
                                  QStringLiteral("[Project.Open]=Neu"),
                                  QStringLiteral("A  geändert <$NAME>"),
                                  QString(),
                                  QStringLiteral("[Pt.List]"),
                                  QStringLiteral(" lokal")};
    EXPECT_EQ(Lines(Work(QStringLiteral("ORTELA.TPL"))).mid(1), expected);
    EXPECT_FALSE(QFile::exists(folders.dat + QStringLiteral("ORTELA.TPL")));
    // FindSection gives the copy that is in effect, now the local one, while GetData with scope 0
    // reaches the standard copy behind it. That copy must be unchanged: the edit goes into a new
    // section, not into the one it started from.
    KxTplSection* visible = reports.GetTplData()->FindSection(QStringLiteral("Project.Open"));
    ASSERT_NE(visible, nullptr);
    EXPECT_EQ(visible->GetAlias(), QStringLiteral("Neu"));
    KxTplSection* standard =
        static_cast<KxTplSection*>(reports.GetTplData()->GetData(QStringLiteral("Project.Open"), 0));
    EXPECT_EQ(standard->GetLines(), QStringList{QStringLiteral("A  Projekt <$NAME>")});
}

TEST_F(KxEditTplDialogTest, OnlyTheRegionalLocationCanTakeTheSectionAndCancellingKeepsTheEditor)
{
    // The mask has one bit for each scope: 4 is 1 << 2, the regional scope. This reduces the
    // buttons of the location question to "&Regional" and "&Abbrechen".
    reports.GetTplData()->SetWrite(4);
    modal.onModal(KxEditTplDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        SelectCommand(d, kClose);
        // Cancelling the location question keeps the editor open with the changes; the second close
        // does not save.
        modal.onModal(KxTextView::kTemplateId, [](kxw::test::UiProbe& v) {
            // EditSectionText does not fit here, because it presses Escape once and this script
            // has to close the editor twice.
            ReplaceViewText(v, QStringLiteral(" anders"));
            v.pressKey(Qt::Key_Escape);
            EXPECT_TRUE(v.dialog()->IsWindow()) << "the editor stays open";
            v.pressKey(Qt::Key_Escape);
        });
        d.click(KxEditTplDialog::kEditId);
        EXPECT_EQ(Scope(d), 0);
        d.click(IDCANCEL);
    });
    modal.onBox(QStringLiteral("Die Listen-Vorlage wurde geändert. Möchten Sie die Änderungen speichern?"), 1);
    modal.onBox(QStringLiteral("Wo soll der bearbeitete Abschnitt gespeichert werden?"), -2);
    modal.onBox(QStringLiteral("Die Listen-Vorlage wurde geändert. Möchten Sie die Änderungen speichern?"), -2);
    EXPECT_EQ(KxEditTplDialog::EditTemplate(reports, menu, map), IDCANCEL);
    ASSERT_EQ(modal.boxes().size(), 3);
    EXPECT_EQ(modal.boxes()[1].labels, QStringList({"&Regional", "&Abbrechen"}));
    // The same kind of mask: 1 is bit 0, so the section still exists in the standard file alone
    // and nothing was stored in memory either. The next line checks the same for the regional
    // file.
    EXPECT_EQ(reports.GetTplData()->GetScopesOfKey(QStringLiteral("Project.Close")), 1);
    EXPECT_EQ(Lines(folders.reg + QStringLiteral("ORTELA.TPL")), QStringList({"[User.Mine]", " meins"}));
}

TEST_F(KxEditTplDialogTest, ShowAllShowsEverySectionOfTheCommandWithItsHeader)
{
    QString shown;
    QString title;
    std::vector<int> marks;
    // Both start values differ from what is expected below, so a view that never opened cannot
    // pass as read-only with the right encoding.
    int readOnly = 0;
    int encoding = -1;
    modal.onModal(KxEditTplDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        SelectCommand(d, kOpen);
        modal.onModal(KxTextView::kTemplateId, [&](kxw::test::UiProbe& v) {
            auto* view = dynamic_cast<KxTextView*>(v.dialog());
            shown = ViewText(v);
            title = view->GetTitle();
            KxEditBase* base = ViewEditor(v)->GetBase();
            // LinesInDoc() is the index of the last line: the four lines shown give 3 here and
            // four marks.
            for (std::int64_t line = 0; line <= base->LinesInDoc(); ++line)
                marks.push_back(base->Marks().GetLineMark(line));
            readOnly = int(base->GetReadOnly());
            encoding = base->GetEncoding();
            v.pressKey(Qt::Key_Escape);
        });
        d.click(KxEditTplDialog::kShowAllId);
        d.click(IDCANCEL);
    });
    KxEditTplDialog::EditTemplate(reports, menu, map);
    // Here the header has the form of the template file, "[name]=alias", and not the "[Alias=...]"
    // line used for editing. The name is needed because several sections follow one another in one
    // text.
    EXPECT_EQ(shown, QStringLiteral("[Project.Open]=Projekt öffnen\r\nA  Projekt <$NAME>\r\n[Project.Close]\r\n Ende"));
    EXPECT_EQ(title, QStringLiteral("Listen-Vorlage zur Funktion 'Projekt / Öffnen...'"));
    // Only the two header lines carry a line mark.
    EXPECT_EQ(marks, std::vector<int>({1, 0, 1, 0}));
    EXPECT_NE(readOnly, 0);
    EXPECT_EQ(encoding, 1);
}

TEST_F(KxEditTplDialogTest, TreeShowsFoldersAndCommandsWithTheirImages)
{
    modal.onModal(KxEditTplDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        kxw::TreeCtrl* tree = Editor(d).GetTree();
        const kxw::ImageList* images = tree->GetImageList();
        ASSERT_NE(images, nullptr);
        EXPECT_EQ(images->GetImageCount(), 4);
        const struct
        {
            kxw::TreeCtrl::Item item;
            // The two numbers are the image of an item at rest and while selected: 0 and 1 for
            // folders, 2 and 3 for leaves, which makes up the four images of the list.
            int image, selected;
        } cases[] = {{tree->GetRoot(0), 0, 1},      // "Projekt", a folder
                     {tree->FindItem(kOpen), 2, 3}, // a command
                     {tree->FindItem(99999), 2, 3}, // a user section
                     {kxw::TreeCtrl::RootOf(tree->FindItem(99999)), 0, 1}};
        for (const auto& c : cases) {
            ASSERT_NE(c.item, nullptr);
            EXPECT_EQ(kxw::TreeCtrl::GetItemImage(c.item, false), c.image)
                << kxw::TreeCtrl::GetItemText(c.item).toStdString();
            EXPECT_EQ(kxw::TreeCtrl::GetItemImage(c.item, true), c.selected)
                << kxw::TreeCtrl::GetItemText(c.item).toStdString();
        }
        d.click(IDCANCEL);
    });
    EXPECT_EQ(KxEditTplDialog::EditTemplate(reports, menu, map), IDCANCEL);
}

TEST_F(KxEditTplDialogTest, SectionMissingFromEveryFileIsReported)
{
    // The map is built anew for each test, so this entry stays in this one. It gives kNothing a
    // leaf in the tree, which it does not have otherwise.
    map.AppendMenu(MF_STRING, kNothing, QStringLiteral("Gibt.Es.Nicht"));
    modal.onModal(KxEditTplDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        SelectCommand(d, kNothing);
        EXPECT_EQ(Editor(d).GetCurrentSet(), nullptr);
        EXPECT_FALSE(d.enabled(KxEditTplDialog::kEditId));
        // The button is disabled, so the command is sent straight to the dialog. Without a current
        // section it must do no harm: no section editor is scripted here, and the selection and
        // this command together may bring up one box.
        Editor(d).SendMessage(kxm::WM_COMMAND, KxEditTplDialog::kEditId, 0);
        d.click(IDCANCEL);
    });
    modal.onBoxContaining(QStringLiteral("Der Abschnitt [Gibt.Es.Nicht] wurde in keiner Listen-Vorlage"), 1);
    KxEditTplDialog::EditTemplate(reports, menu, map);
    EXPECT_EQ(modal.boxes().size(), 1);
}

// ---- cross references and print header ----------------------------------------------------------------

TEST_F(KxEditTplDialogTest, CrossReferencesCountTheCommandsOfASection)
{
    modal.onModal(KxCrossTplDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxCrossTplDialog*>(d.dialog());
        KxListCtrl* sections = dialog->GetSectionList();
        // The map has four entries but three different section names, listed once each and sorted.
        // Sections that no command uses, such as User.Mine, are not listed.
        ASSERT_EQ(sections->GetItemCount(), 3);
        EXPECT_EQ(sections->GetItemText(0, 0), QStringLiteral("Project.Close"));
        EXPECT_EQ(sections->GetItemText(2, 0), QStringLiteral("Pt.List"));
        EXPECT_EQ(dialog->GetShownName(), QStringLiteral("Project.Close"));
        KxListCtrl* commands = dialog->GetCommandList();
        ASSERT_EQ(commands->GetItemCount(), 2);
        EXPECT_EQ(commands->GetItemText(0, 0), QStringLiteral("Projekt / Öffnen..."));
        EXPECT_EQ(commands->GetItemText(1, 0), QStringLiteral("Projekt / Schließen"));
        EXPECT_EQ(d.text(KxCrossTplDialog::kCountTextId),
                  QStringLiteral("Der TPL-Abschnitt 'Project.Close' wird für 2 Aufgabe(n) verwendet."));
        // Moving the focus to row 2 is enough to show the commands of that section; a mouse click
        // is not needed. The command list and the count text must both follow.
        dialog->SendMessage(kxm::ListClick, kxw::ListClick{2, 0, kxw::ListClick::FocusMove}.encode(),
                            sections->GetSafeHwnd().toLParam());
        EXPECT_EQ(commands->GetItemCount(), 1);
        EXPECT_EQ(d.text(KxCrossTplDialog::kCountTextId),
                  QStringLiteral("Der TPL-Abschnitt 'Pt.List' wird für 1 Aufgabe(n) verwendet."));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(KxCrossTplDialog::CrossReferences(reports, menu, map), IDCANCEL);
}

TEST_F(KxEditTplDialogTest, PrintHeaderOfTheUserFolderIsCopiedIntoTheProjectFolder)
{
    KxFolders* kxFolders = app.GetFolders();
    ASSERT_NE(kxFolders, nullptr);
    // Both folders offer a header, with different texts, so the copied content tells which one
    // wins: the user folder comes before the regional one.
    Write(kxFolders->GetUsrFolder(1) + QStringLiteral("PRINT.HDR"), QStringLiteral("Vermessungsbüro"));
    Write(folders.reg + QStringLiteral("PRINT.HDR"), QStringLiteral("Region"));
    const QString path = KxPrintHeader::PrepareFile(*kxFolders);
    EXPECT_EQ(path, Work(QStringLiteral("PRINT.HDR")));
    EXPECT_EQ(Lines(path), QStringList{QStringLiteral("Vermessungsbüro")});
    // A file with data in the project folder is kept.
    Write(path, QStringLiteral("Projekt"));
    KxPrintHeader::PrepareFile(*kxFolders);
    EXPECT_EQ(Lines(path), QStringList{QStringLiteral("Projekt")});
}
TEST_F(KxEditTplDialogTest, AFirstPrintHeaderIsSavedIntoTheProjectFolder)
{
    const QString path = Work(QStringLiteral("PRINT.HDR"));
    // The file must not exist yet, otherwise the edit would start from an old header and not show
    // how a new one is created.
    ASSERT_FALSE(QFileInfo::exists(path));
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("EOL"), 1); // the line end is added
    modal.onModal(KxTextView::kTemplateId, [](kxw::test::UiProbe& d) {
        auto& view = *dynamic_cast<KxTextView*>(d.dialog());
        KxEditCtrl* editor = view.GetEditCtrl();
        editor->setFocus();
        for (const QChar c : QStringLiteral("Vermessungsbüro")) {
            // The key code is 0 and the character travels in the event's text, so the typing does
            // not depend on a keyboard layout, not even for "ü".
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(editor, &press);
        }
        view.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(1625)); // Save
        d.click(KxTextView::kCloseId);
    });
    KxPrintHeader::Edit(app, nullptr);
    EXPECT_TRUE(modal.fileDialogs().isEmpty()) << "no file is asked for";
    // A new text file of the suite is written in the Windows code page, as printing reads it.
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file is read in binary, so encoding and line end show as they are. "ü" is the single
    // byte FC, where UTF-8 would need two, and "\r\n" was not typed but added on saving. The
    // escape ends before "r", which is not a hex digit.
    EXPECT_EQ(written.readAll(), QByteArray("Vermessungsb\xfcro\r\n"));
}
} // namespace
