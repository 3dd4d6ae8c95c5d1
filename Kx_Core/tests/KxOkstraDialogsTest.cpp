// The OKSTRA load dialog "Lade OKSTRA-Daten" and save dialog "Speichere OKSTRA-Daten" with their mapping sheet, on
// files over the class library's double: the pages of a file without lines, the target filter, the menu command for
// empty targets, the scope, the list data files that bring ticks and targets back, Cancel, the proposals of the save
// dialog, another feature meaning list, and ticked meanings the list lacks (8023).

#include "okstra/ui/KxOkstraLoadDialog.h"

#include "KxDataFoldersFixture.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "okstra/KxOkstra.h"
#include "okstra/KxOkstraLoadDecision.h"
#include "okstra/KxOkstraSaveDecision.h"
#include "okstra/OklabiFachobjekt.h"
#include "okstra/ui/KxOkstraListCtrl.h"
#include "okstra/ui/KxOkstraSaveDialog.h"
#include "okstra/ui/KxOkstraSheet.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxOklabiDouble.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace kxokstradialogstest
{
using kxw::test::UiProbe;

// A null list gives no rows, so a page without its list shows up as a failed comparison and not as
// a crash.
QStringList Rows(KxListCtrl* list, int column)
{
    QStringList rows;
    for (int row = 0; list && row < list->GetItemCount(); ++row) rows.append(list->GetItemText(row, column));
    return rows;
}

// Ticks come back as 1 or 0 whatever non-zero state the control reports, so tests can compare them
// with plain lists such as {1, 0}.
QList<int> Checks(KxListCtrl* list)
{
    QList<int> checks;
    for (int row = 0; list && row < list->GetItemCount(); ++row) checks.append(list->GetCheck(row) ? 1 : 0);
    return checks;
}

// Sets up the class library's double, two object types and three feature meaning lists, then lets
// the tests drive the modal dialogs by scripts. A script is registered with modal.onModal before
// the dialog opens and runs while Decide, or Close in the save helper, is still waiting for the
// dialog to end.
class KxOkstraDialogsTest : public KxDataFoldersFixture
{
protected:
    // The base fixture comes first because root is built from its temporary folder. The version
    // folders "1015" and "2017" are the source of the entries 1.015 and 2.017 in the save dialog.
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        root = temp.path() + QStringLiteral("/oklabi");
        ASSERT_TRUE(library.UseFolders(root, {"1015", "2017"}));
        KxOkstraFile::SetEnvironment({});
        // The digits of the file name are the list's version: "217" is shown as 2.17 and "16" as
        // 1.6. This file has a heading line, the next two have none.
        WriteList("fb-Alle-217.csv", "Datum;Code;x;Text;Art\n1;A.1;x;Grenzpunkt;Punkt\n1;BAUM.7;x;Baum;Punkt\n");
        // The row 9.9 is of the kind "Linie", so the points page must leave it out and offer just
        // 1.1 and 1.2.
        WriteList("fb-alle-16.csv", "1;1.1;x;Mast;Punkt\n1;1.2;x;Schacht;Punkt\n1;9.9;x;Kante;Linie\n");
        // The same code 1.1 with another text shows which list a description was taken from after
        // the list is changed.
        WriteList("fb-alle-17.csv", "1;1.1;x;Mast neu;Punkt\n");
        // "Baumreihe" and "Zaun" matter to the filter test: "bau" has to find the first type and
        // pass over the second.
        for (const auto& [code, description] : {std::pair{"BAU1", "Baumreihe"}, std::pair{"X1", "Zaun"}}) {
            auto type = std::make_unique<KxObjectType>();
            type->SetCode(QString::fromLatin1(code), 0, 1);
            type->SetDescription(QString::fromLatin1(description));
            ASSERT_TRUE(types.AddObjectType(std::move(type), 4));
        }
    }
    // A script still unused here means that a dialog the test expected never opened, which would
    // otherwise go unnoticed because the checks inside the script did not run.
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxDataFoldersFixture::TearDown();
    }

    // Creates no folder, so root/fb has to exist already; hence the call to UseFolders before the
    // first list is written. The content reaches the disk when the local QFile is destroyed at the
    // end.
    void WriteList(const char* name, const char* content)
    {
        QFile file(root + QStringLiteral("/fb/") + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    /// A file read of version 2.017 naming the list "Alle" 2.17, with two points "A.1" and one "BAUM.7".
    void OpenForLoading(KxOkstraFile& file)
    {
        // The text in plan.xml is a mere placeholder. The objects come from the fill function,
        // which the double finds by this same path, so AddInput has to run before OpenFile.
        const QString path = temp.path() + QStringLiteral("/plan.xml");
        QFile input(path);
        ASSERT_TRUE(input.open(QIODevice::WriteOnly));
        input.write("<okstra/>");
        input.close();
        library.AddInput(path, Oklabi::Version(2, 17), Oklabi::FblVersion(2, 17, QStringLiteral("Alle"))).fill =
            [](KxOklabiDoubleData& data) {
                // The two "A.1" are kept apart by "BAUM.7", so the count of 2 in the dialog shows
                // that objects are grouped by meaning and not by neighbouring runs.
                for (const char* meaning : {"A.1", "BAUM.7", "A.1"})
                    KxOkstra::CreatePointObject(&data, 2, QStringLiteral("P"), QString::fromLatin1(meaning), 3, 1.0,
                                                2.0, 0.0, false);
            };
        // Both steps have to succeed before a load decision is built on the file, as the dialog
        // lists the meanings found in it.
        ASSERT_EQ(file.OpenFile(path, 1), 1);
        ASSERT_EQ(file.PreloadData(path), 1);
    }
    /// Writes points of the codes (each once) into a file to be saved and closes it through the save dialog.
    int SaveThroughDialog(const QStringList& codes)
    {
        // Has to be in place before Close, which asks for the decision. The cast is unchecked: a
        // decision of another type reaching this function during a save would be read as the wrong
        // class.
        feedback.DecideWith(
            [](KxDecision& decision) { return KxOkstraSaveDialog::Decide(static_cast<KxOkstraSaveDecision&>(decision)); });
        KxOkstraFile file(false, false, false, false, &feedback, &types);
        // -1 keeps a failed opening apart from the results of Close that the tests expect, 1 after
        // OK and 0 after Cancel.
        if (file.Open(temp.path() + QStringLiteral("/out.xml"), 4) != 1) return -1;
        double x = 0.0;
        for (const QString& code : codes) {
            tag_OBJINFO info;
            types.ObjInfoFromString(code, &info, 0, 1);
            // The name takes x before the next line raises it: the first point is "P0" at 1.0, the
            // second "P1" at 2.0. It is padded to kNameLength because Write gets a bare pointer
            // and no length.
            const QString name = QStringLiteral("P%1").arg(x).leftJustified(KxStdFile::kNameLength);
            file.Write(reinterpret_cast<const char16_t*>(name.utf16()), x += 1.0, 2.0, 3.0, 3, &info, nullptr);
        }
        // Version, list and mapping are read after Close, since the dialog's choices are made in
        // it, and copied into members, since the file object ends with this method.
        const int closed = file.Close();
        savedVersion = file.GetSchemaVersion(nullptr, nullptr);
        int major = 0;
        int minor = 0;
        const QString list = file.GetFblVersion(major, minor);
        // Joined in the way the dialog writes a list, for example "alle 1.7", so the tests can
        // compare the two directly.
        savedList = list + QStringLiteral(" %1.%2").arg(major).arg(minor);
        savedPoints = *file.GetCodePoints();
        return closed;
    }
    static QString Stored(const QString& section, const QString& key)
    {
        QString value;
        KxServices::Get().GetPersist()->LoadKey(1, section, key, &value);
        return value;
    }
    // Adds no separator, so the folder text has to end with its own.
    static QString UserFile(const QString& name)
    {
        return KxServices::Get().GetFolders()->GetUsrFolder(1) + name;
    }

    kxw::test::ModalDriver modal;
    KxOklabiDouble library;
    KxRecordingFeedback feedback;
    KxObjectTypes types;
    QString root;
    // The three saved values are the outcome of the latest SaveThroughDialog; a second call
    // overwrites them.
    QString savedVersion;
    QString savedList;
    KxOkstraCodeMap savedPoints;
};

// Opens the dialog twice on one file. The first run ends with OK and must store scope, targets and
// ticks; the second must show them again and, ended by Cancel, change nothing.
TEST_F(KxOkstraDialogsTest, LoadingMapsTheMeaningsFiltersTheTargetsAndRemembersTheChoices)
{
    KxOkstraFile file(true, false, false, false, &feedback, &types);
    OpenForLoading(file);
    KxOkstraLoadDecision decision(file, 4);
    modal.onModal(KxOkstraLoadDialog::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Lade OKSTRA-Daten"));
        EXPECT_EQ(d.text(KxOkstraLoadDialog::kFbl), QStringLiteral("Alle 2.17"));
        EXPECT_EQ(d.text(KxOkstraLoadDialog::kVersion), QStringLiteral("2.017"));
        EXPECT_EQ(d.comboSel(KxOkstraLoadDialog::kScope), 1) << "first use: Lokal";
        // The cast holds because the script is bound to the template id of the load dialog.
        KxOkstraSheet& sheet = static_cast<KxOkstraLoadDialog*>(d.dialog())->Sheet();
        // Each page is made active before its controls are probed. The file has points only, so
        // the lines page shows its text in place of the target box.
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_PageLines));
        UiProbe lines(&sheet.m_PageLines);
        EXPECT_TRUE(lines.visible(KxOkstraPage::kNoData));
        EXPECT_EQ(lines.text(KxOkstraPage::kNoData), QStringLiteral("Keine Linien vorhanden!"));
        EXPECT_FALSE(lines.visible(KxOkstraPage::kTarget));
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_PagePoints));
        KxOkstraPage& page = sheet.m_PagePoints;
        KxOkstraListCtrl* list = page.GetList();
        ASSERT_NE(list, nullptr);
        // In the load dialog column 0 is the meaning, 1 its description from the list, 2 the
        // number of objects and 3 the target.
        EXPECT_EQ(Rows(list, 0), (QStringList{"A.1", "BAUM.7"}));
        EXPECT_EQ(Rows(list, 1), (QStringList{"Grenzpunkt", "Baum"}));
        EXPECT_EQ(Rows(list, 2), (QStringList{"2", "1"}));
        // The codes of the object types come first, the meanings after them.
        EXPECT_EQ(page.GetTargets(), (QStringList{"BAU1", "X1", "A.1", "BAUM.7"}));
        UiProbe points(&page);
        // A row has to be current before the filter is typed, because typing also puts the first
        // offered target into the current row.
        list->SetCurSel(0);
        // Case does not count: "bau" finds BAU1 and BAUM.7, while neither "A.1"/"Grenzpunkt" nor
        // "X1"/"Zaun" contains it.
        points.type(KxOkstraPage::kFilter, QStringLiteral("bau"));
        EXPECT_EQ(page.GetTargets(), (QStringList{"BAU1", "BAUM.7"})) << "code, description and meanings filtered";
        EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("BAU1")) << "the first offered target goes into the row";
        // Row 0 already holds BAU1 and keeps it; row 1 is empty and gets its own key BAUM.7.
        list->SetTargetsToKeys(KxOkstraListCtrl::kEmptyTargets);
        EXPECT_EQ(Rows(list, 3), (QStringList{"BAU1", "BAUM.7"})) << "only the empty target is filled";
        // Unticking leaves the target in place, which the expected mapping below shows as
        // {"BAUM.7", false}.
        list->SetCheck(1, 0);
        d.select(KxOkstraLoadDialog::kScope, 2);
        d.click(IDOK);
    });
    // The script above runs inside this call, which returns true because the script ended with
    // IDOK.
    ASSERT_TRUE(KxOkstraLoadDialog::Decide(decision));
    EXPECT_EQ(decision.typeScope, 2) << "Regional";
    EXPECT_EQ(Stored(QStringLiteral("OkstraLoadDialog"), QStringLiteral("SCOPE")), QStringLiteral("2"));
    const KxOkstraCodeMap expected{{"A.1", {"BAU1", true}}, {"BAUM.7", {"BAUM.7", false}}};
    EXPECT_EQ(*file.GetCodePoints(), expected);
    // The name is made of the list with its version, the page and the direction, so points loaded
    // with another list get a file of their own.
    EXPECT_TRUE(QFileInfo::exists(UserFile(QStringLiteral("OKSTRA_Alle 2.17_Punkte_Load.LDX"))));

    // A second run restores the ticks and targets; Cancel leaves the file's mapping.
    modal.onModal(KxOkstraLoadDialog::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.comboSel(KxOkstraLoadDialog::kScope), 2);
        KxOkstraListCtrl* list = static_cast<KxOkstraLoadDialog*>(d.dialog())->Sheet().m_PagePoints.GetList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Rows(list, 3), (QStringList{"BAU1", "BAUM.7"}));
        EXPECT_EQ(Checks(list), (QList<int>{1, 0}));
        // A change made just before Cancel, so that X1 would turn up in the file's mapping if
        // Cancel still wrote it.
        list->SetItemText(0, 3, QStringLiteral("X1"));
        d.click(IDCANCEL);
    });
    // A fresh decision, so the restored scope cannot come from the first decision object.
    KxOkstraLoadDecision again(file, 4);
    EXPECT_FALSE(KxOkstraLoadDialog::Decide(again));
    EXPECT_EQ(*file.GetCodePoints(), expected);
}

// The first save walks between two lists and checks that each keeps its own targets; the second
// save opens on the version and list chosen last.
TEST_F(KxOkstraDialogsTest, SavingProposes1015AndAlle16FirstThenWhatWasChosen)
{
    modal.onModal(KxOkstraSaveDialog::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Speichere OKSTRA-Daten"));
        EXPECT_EQ(d.comboItems(KxOkstraLoadDialog::kVersion), (QStringList{"1.015", "2.017"}));
        EXPECT_EQ(d.comboSel(KxOkstraLoadDialog::kVersion), 0);
        // The position of a list is looked up by its name throughout, so the test does not depend
        // on the order in which the box offers the three lists.
        const QStringList lists = d.comboItems(KxOkstraLoadDialog::kFbl);
        ASSERT_EQ(lists.size(), 3);
        EXPECT_EQ(lists.value(d.comboSel(KxOkstraLoadDialog::kFbl)), QStringLiteral("alle 1.6"));
        auto* dialog = static_cast<KxOkstraSaveDialog*>(d.dialog());
        KxOkstraPage& page = dialog->Sheet().m_PagePoints;
        KxOkstraListCtrl* list = page.GetList();
        ASSERT_NE(list, nullptr);
        // The columns differ from the load dialog: 0 is the code, 1 the number of points, 2 the
        // target and 3 the target's description.
        EXPECT_EQ(Rows(list, 0), (QStringList{"BAU1", "X1"}));
        EXPECT_EQ(Rows(list, 1), (QStringList{"2", "1"}));
        EXPECT_EQ(page.GetTargets(), (QStringList{"1.1", "1.2"})) << "the list's point meanings";
        UiProbe points(&page);
        list->SetCurSel(0);
        // A choice works on the current row: target 0 is 1.1 "Mast" for BAU1, target 1 is 1.2
        // "Schacht" for X1.
        points.select(KxOkstraPage::kTarget, 0);
        list->SetCurSel(1);
        points.select(KxOkstraPage::kTarget, 1);
        EXPECT_EQ(Rows(list, 3), (QStringList{"Mast", "Schacht"}));
        d.select(KxOkstraLoadDialog::kVersion, 1);
        const int newer = int(lists.indexOf(QStringLiteral("alle 1.7")));
        // Changing the list saves the targets of the list being left and loads those of the new
        // one, so both rows are empty here.
        d.select(KxOkstraLoadDialog::kFbl, newer);
        EXPECT_EQ(Rows(list, 2), (QStringList{"", ""})) << "the new list has no list data file yet";
        EXPECT_EQ(page.GetTargets(), (QStringList{"1.1"}));
        EXPECT_TRUE(page.GetListFile().endsWith(QStringLiteral("OKSTRA_alle 1.7_Punkte_Save.LDX")))
            << page.GetListFile().toStdString();
        d.select(KxOkstraLoadDialog::kFbl, int(lists.indexOf(QStringLiteral("alle 1.6"))));
        EXPECT_EQ(Rows(list, 2), (QStringList{"1.1", "1.2"})) << "the first list's file was saved on leaving it";
        EXPECT_EQ(Rows(list, 3), (QStringList{"Mast", "Schacht"}));
        // Back on 1.7 both rows have to be assigned anew. Its only target goes into each of them,
        // as two codes may share one meaning.
        d.select(KxOkstraLoadDialog::kFbl, newer);
        for (int row = 0; row < 2; ++row) {
            list->SetCurSel(row);
            points.select(KxOkstraPage::kTarget, 0);
        }
        EXPECT_EQ(Rows(list, 3), (QStringList{"Mast neu", "Mast neu"})) << "the new list's descriptions";
        d.click(IDOK);
    });
    // BAU1 is written twice and X1 once, which gives the counts 2 and 1 in the dialog.
    ASSERT_EQ(SaveThroughDialog({QStringLiteral("BAU1"), QStringLiteral("BAU1"), QStringLiteral("X1")}), 1)
        << feedback.Messages().join(u'|').toStdString();
    EXPECT_EQ(savedVersion, QStringLiteral("2.017"));
    EXPECT_EQ(savedList, QStringLiteral("alle 1.7"));
    const KxOkstraCodeMap expected{{"BAU1", {"1.1", true}}, {"X1", {"1.1", true}}};
    EXPECT_EQ(savedPoints, expected);

    modal.onModal(KxOkstraSaveDialog::kTemplateId, [](UiProbe& d) {
        // QStringList::value gives an empty text for a position of -1, so a box without a
        // selection fails the comparison and does not break the access.
        EXPECT_EQ(d.comboItems(KxOkstraLoadDialog::kVersion).value(d.comboSel(KxOkstraLoadDialog::kVersion)),
                  QStringLiteral("2.017"));
        EXPECT_EQ(d.comboItems(KxOkstraLoadDialog::kFbl).value(d.comboSel(KxOkstraLoadDialog::kFbl)),
                  QStringLiteral("alle 1.7"));
        KxOkstraListCtrl* list = static_cast<KxOkstraSaveDialog*>(d.dialog())->Sheet().m_PagePoints.GetList();
        EXPECT_EQ(Rows(list, 2), (QStringList{"1.1", "1.1"})) << "the targets of the list data file";
        d.click(IDCANCEL);
    });
    // Close gives 0 when the dialog was cancelled.
    EXPECT_EQ(SaveThroughDialog({QStringLiteral("BAU1"), QStringLiteral("X1")}), 0);
}

// Of 16 rows with unknown targets 15 are ticked; the message names the first 12 and puts "..." for
// the rest.
TEST_F(KxOkstraDialogsTest, TickedMeaningsMissingFromTheListKeepTheDialogOpenAndTwelveAreNamed)
{
    QStringList codes;
    for (int k = 1; k <= 16; ++k) {
        // Padding to two digits, C01 to C16, makes the order of the texts that of the numbers, so
        // row 15 is surely C16.
        const QString code = QStringLiteral("C%1").arg(k, 2, 10, QLatin1Char('0'));
        auto type = std::make_unique<KxObjectType>();
        type->SetCode(code, 0, 1);
        ASSERT_TRUE(types.AddObjectType(std::move(type), 4));
        codes.append(code);
    }
    modal.onModal(KxOkstraSaveDialog::kTemplateId, [this](UiProbe& d) {
        KxOkstraListCtrl* list = static_cast<KxOkstraSaveDialog*>(d.dialog())->Sheet().m_PagePoints.GetList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 16);
        // None of Z1 to Z16 is in the proposed list; they are written straight into the target
        // column because the target box does not offer them.
        for (int row = 0; row < 16; ++row) list->SetItemText(row, 2, QStringLiteral("Z%1").arg(row + 1));
        // C16 is unticked before the first OK, so Z16 is not among the 15 meanings complained
        // about.
        list->SetCheck(15, 0);
        d.click(IDOK);
        // The click returns with the dialog still open, so the script can go on probing it. The
        // fatal check also guards the access to the first question below.
        ASSERT_EQ(feedback.Questions().size(), 1) << "the dialog stays after the message";
        const KxQuestion& question = feedback.Questions()[0].question;
        EXPECT_EQ(question.textId, 8023u);
        EXPECT_EQ(question.helpId, 8020u);
        EXPECT_EQ(question.picture, 1050u);
        QString names;
        for (int k = 1; k <= 12; ++k) names += QStringLiteral("- Z%1\n").arg(k);
        EXPECT_EQ(question.Message(), QString::fromUtf8("Die zugewiesenen Fachbedeutungen für Punkte\n") + names
                                          + QStringLiteral("- ...\n sind in der Fachbedeutungsliste nicht enthalten."
                                                           "\n\nBitte weisen sie vorhandene Fachbedeutungen zu."));
        EXPECT_EQ(list->GetCurSel(), 0) << "the first such row is shown";
        // Unticked, a meaning the list lacks passes.
        for (int row = 0; row < 15; ++row) list->SetCheck(row, 0);
        // This OK closes the dialog; the count of questions after the save, still 1, shows that no
        // second message came.
        d.click(IDOK);
    });
    EXPECT_EQ(SaveThroughDialog(codes), 1) << feedback.Messages().join(u'|').toStdString();
    EXPECT_EQ(feedback.Questions().size(), 1);
    // The unticked row still hands over its target, here Z16 with false, although the list does
    // not know it.
    EXPECT_EQ(savedPoints.at(QStringLiteral("C16")), (std::pair<QString, bool>(QStringLiteral("Z16"), false)));
}
} // namespace kxokstradialogstest

namespace kxokstradialogstest
{
// The semicolon is replaced, the space and the dot stay: "Nord;Ost 1.6" becomes "Nord_Ost 1.6".
// The box goes on showing the real name.
TEST_F(KxOkstraDialogsTest, AListNameOutsideTheSafeCharactersBecomesUnderscoresInTheListDataFile)
{
    WriteList("fb-Nord;Ost-16.csv", "1;1.1;x;Mast;Punkt\n");
    modal.onModal(KxOkstraSaveDialog::kTemplateId, [](UiProbe& d) {
        const QStringList lists = d.comboItems(KxOkstraLoadDialog::kFbl);
        // Checked first, because indexOf would give -1 for a missing list and the selection after
        // it would mean nothing.
        ASSERT_TRUE(lists.contains(QStringLiteral("Nord;Ost 1.6"))) << lists.join(u'|').toStdString();
        d.select(KxOkstraLoadDialog::kFbl, int(lists.indexOf(QStringLiteral("Nord;Ost 1.6"))));
        const KxOkstraSheet& sheet = static_cast<KxOkstraSaveDialog*>(d.dialog())->Sheet();
        EXPECT_EQ(QFileInfo(sheet.m_PagePoints.GetListFile()).fileName(),
                  QStringLiteral("OKSTRA_Nord_Ost 1.6_Punkte_Save.LDX"));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(SaveThroughDialog({QStringLiteral("BAU1")}), 0);
}
} // namespace kxokstradialogstest
