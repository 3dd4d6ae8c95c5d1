// "Speichere OKSTRA-Daten" offscreen over the class library's double, on a site plan with symbols on "LAYER0": the
// points page by layer and by symbol name (the first row's tick and feature meaning come back), its mapping file in
// the user folder, another catalogue with its own file, the message for ticked rows without a known feature meaning
// (one line per key, "- ..." after twelve), an unticked row reaching the map unticked, the slopes page, OK refused
// without a schema version, and the plan window's save that refuses a sheet which is no site plan and hands the
// dialog's maps to the writer.

#include "imex/ui/KxOkstraSavePlanDialog.h"

#include "KxDrawRegisterResources.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxPlanDocument.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "imex/ui/KxOkstraPlanListCtrl.h"
#include "imex/ui/KxOkstraSavePlanSheet.h"
#include "objects/KxSymbols.h"
#include "okstra/KxOkstraFile.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxOklabiDouble.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace kxokstrasaveplandialogtest
{
using kxw::test::UiProbe;

// A null list gives no texts instead of a crash, so the comparison in the test fails with a
// readable message.
QStringList Column(KxListCtrl* list, int column)
{
    QStringList texts;
    for (int row = 0; list && row < list->GetItemCount(); ++row) texts.append(list->GetItemText(row, column));
    return texts;
}

class KxOkstraSavePlanDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the library's root lies below its temporary folder.
        // UseFolders comes before WriteList, which opens files in the "fb" folder and does not
        // create it.
        KxDataFoldersFixture::SetUp();
        KxDrawRegisterResources();
        root = temp.path() + QStringLiteral("/oklabi");
        ASSERT_TRUE(library.UseFolders(root, {"1015", "2017"}));
        KxOkstraFile::SetEnvironment({});
        // Second field is the key, fourth the name, fifth the geometry. "9.9" is a line, so the
        // points page must not offer it. The file name returns in the dialog as the catalogue
        // "alle 1.6", the next one as "alle 1.7".
        WriteList("fb-alle-16.csv", "1;1.1;x;Mast;Punkt\n1;1.2;x;Schacht;Punkt\n1;9.9;x;Kante;Linie\n");
        WriteList("fb-alle-17.csv", "1;7.1;x;Mast neu;Punkt\n");
        const double params[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 100.0, 50.0};
        sheet = doc.StartSheet(params, 0, kSheetSitePlan, QStringLiteral("Lageplan"), -1);
        doc.EndSheet();
    }
    void TearDown() override
    {
        // A script left over means that an expected dialog or box never opened, and its checks
        // never ran. Without this line such a test would pass silently.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxDataFoldersFixture::TearDown();
    }
    void WriteList(const char* name, const char* content)
    {
        QFile file(root + QStringLiteral("/fb/") + QString::fromLatin1(name));
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    void AddSymbols(const char* layer, const char* symbol, int count)
    {
        KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
        ASSERT_NE(symbols, nullptr);
        // The symbol is defined only if the core services do not have it yet, so repeated calls
        // with one name, on several layers or after the sheet was cleared, share one definition.
        if (!symbols->GetSymbol(QString::fromLatin1(symbol), 0)) symbols->AddNewSymbol(QString::fromLatin1(symbol), 0);
        // The layer is set on the sheet before the symbols are added, which is how they get onto
        // it. The symbols stand one unit apart: a count of 3 gives x = 10, 11 and 12.
        sheet->SetLayer(QString::fromLatin1(layer), KxDrawBase::kLayerDefault);
        for (int k = 0; k < count; ++k) sheet->AddSymbol(QString::fromLatin1(symbol), 10.0 + k, 20.0, 1.0, 0.0);
    }
    /// Runs the dialog on the sheet with the script; its result.
    int Run(const std::function<void(KxOkstraSavePlanDialog&, UiProbe&)>& script)
    {
        // The dialog is a member and outlives this call, so the tests can read its tables and
        // header after it has closed. The next run replaces it, which makes pointers to its pages
        // and lists invalid.
        dialog = std::make_unique<KxOkstraSavePlanDialog>(temp.path() + QStringLiteral("/out.xml"), sheet, feedback);
        // The script has to be registered before DoModal, which returns only when the script has
        // closed the dialog. Capturing by reference is therefore enough.
        modal.onModal(KxOkstraSavePlanDialog::kTemplateId, [&](UiProbe& ui) { script(*dialog, ui); });
        return int(dialog->DoModal());
    }
    // Reads a setting from the section the dialog stores under. A key that was never written gives
    // an empty string, which the test for a refused OK relies on.
    static QString Stored(const QString& key)
    {
        QString value;
        KxServices::Get().GetPersist()->LoadKey(1, QStringLiteral("OkstraSavePlanDialog"), key, &value);
        return value;
    }
    // The name is appended without a separator, so the folder's path has to end with one.
    static QString UserFile(const QString& name) { return KxServices::Get().GetFolders()->GetUsrFolder(1) + name; }

    kxw::test::ModalDriver modal;
    KxOklabiDouble library;
    KxRecordingFeedback feedback;
    KxDrawDoc doc{KxCoreServices::Get()};
    KxDrawSheet* sheet = nullptr;
    std::unique_ptr<KxOkstraSavePlanDialog> dialog;
    QString root;
};

TEST_F(KxOkstraSavePlanDialogTest, SymbolsByLayerThenByNameAndBackKeepTheFirstRowsChoice)
{
    // 5 + 4 + 3 symbols on one layer make a single row "Alle" with 12 when listed by layer, and
    // three rows when listed by name. They are added out of alphabetical order, so the sorting by
    // name shows.
    AddSymbols("LAYER0", "Mast", 5);
    AddSymbols("LAYER0", "Baum", 4);
    AddSymbols("LAYER0", "Hydrant", 3);
    ASSERT_EQ(Run([](KxOkstraSavePlanDialog& d, UiProbe& ui) {
                  EXPECT_EQ(ui.caption(), QStringLiteral("Speichere OKSTRA-Daten"));
                  EXPECT_EQ(ui.text(KxOkstraSavePlanDialog::kVersion), QStringLiteral("1.015")) << "first use";
                  EXPECT_EQ(ui.text(KxOkstraSavePlanDialog::kCatalogue), QStringLiteral("alle 1.6"));
                  KxOkstraSavePlanPage& page = d.Sheet().m_PagePoints;
                  KxOkstraPlanListCtrl* list = page.GetList();
                  ASSERT_NE(list, nullptr);
                  EXPECT_EQ(Column(list, 0), QStringList{"LAYER0"});
                  EXPECT_EQ(Column(list, 1), QStringList{"Alle"});
                  EXPECT_EQ(Column(list, 2), QStringList{"12"});
                  EXPECT_EQ(page.GetOfferedKeys(), (QStringList{"1.1", "1.2"})) << "points only";
                  list->SetCheck(0, 1);
                  // The choice in the feature box goes to the current row, so the row has to be
                  // current before the box is used. Index 1 of the offered keys is "1.2", which
                  // fills column 3 with the key and column 4 with its name.
                  list->SetCurSel(0);
                  UiProbe points(&page);
                  points.select(KxOkstraSavePlanPage::kFeature, 1);
                  EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("1.2"));
                  EXPECT_EQ(list->GetItemText(0, 4), QStringLiteral("Schacht"));
                  points.click(KxOkstraSavePlanPage::kUseNames);
                  EXPECT_EQ(Column(list, 1), (QStringList{"Baum", "Hydrant", "Mast"}));
                  EXPECT_EQ(Column(list, 2), (QStringList{"4", "3", "5"}));
                  EXPECT_EQ(Column(list, 3), (QStringList{"", "", ""})) << "by name the rows have keys of their own";
                  // The row "Mast" gets a different key, "1.1", while listed by name. Were the two
                  // views to share their choices, the layer row below would come back with "1.1"
                  // instead of "1.2".
                  list->SetCheck(2, 1);
                  list->SetItemText(2, 3, QStringLiteral("1.1"));
                  points.click(KxOkstraSavePlanPage::kUseNames);
                  EXPECT_EQ(Column(list, 1), QStringList{"Alle"});
                  EXPECT_EQ(list->GetCheck(0), 1);
                  EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("1.2")) << "the layer row's choice came back";
                  UiProbe lines(&d.Sheet().m_PageLines);
                  EXPECT_EQ(lines.text(KxOkstraSavePlanPage::kNoData), QStringLiteral("Keine Linien vorhanden!"));
                  ui.click(IDOK);
              }),
              IDOK);
    // The map goes from the layer to the key and the tick. What was chosen by name is absent,
    // since the page was listed by layer again when OK was clicked.
    const KxOkstraCodeMap points{{"LAYER0", {"1.2", true}}};
    EXPECT_EQ(dialog->GetTables().points, points);
    EXPECT_TRUE(dialog->GetTables().lines.empty());
    const KxOkstraCodeMap trees{{"LAYER0", {"", false}}};
    EXPECT_EQ(dialog->GetTables().trees, trees) << "an unticked row reaches the map unticked";
    EXPECT_EQ(dialog->GetSlopeExport(), 0);
    // The catalogue is part of the mapping file's name, so each catalogue keeps assignments of its
    // own; the second run below depends on that.
    EXPECT_TRUE(QFileInfo::exists(UserFile(QStringLiteral("OKSTRA_PLAN_alle 1.6_Punkte_Save.LDX"))));
    EXPECT_TRUE(QFileInfo::exists(UserFile(QStringLiteral("OKSTRA_PLAN__Save.LDX"))));
    EXPECT_EQ(Stored(QStringLiteral("OKFBL")), QStringLiteral("alle 1.6"));
    // The names box was clicked twice, so it is off again when OK stores it.
    EXPECT_EQ(Stored(QStringLiteral("SYMBOLNAMES")), QStringLiteral("0"));
    // The catalogue key "alle 1.6" arrives taken apart: the name, then 1 and 6 as numbers.
    const KxOkstraSaveHeader header = dialog->GetHeader();
    EXPECT_EQ(header.fblCatalogue, QStringLiteral("alle"));
    EXPECT_EQ(header.fblMajor, 1);
    EXPECT_EQ(header.fblMinor, 6);
    EXPECT_EQ(header.schemaVersion, QStringLiteral("1.015"));

    // The next export starts with the stored choices; another catalogue has rows of its own.
    ASSERT_EQ(Run([](KxOkstraSavePlanDialog& d, UiProbe& ui) {
                  KxOkstraPlanListCtrl* list = d.Sheet().m_PagePoints.GetList();
                  ASSERT_NE(list, nullptr);
                  // This is a new dialog object, so "1.2" can only come from what the first run
                  // stored.
                  EXPECT_EQ(Column(list, 3), QStringList{"1.2"});
                  // Index 1 is "alle 1.7", whose list knows only "7.1". The row starts empty there
                  // because "1.2" belongs to the other catalogue.
                  ui.select(KxOkstraSavePlanDialog::kCatalogue, 1);
                  EXPECT_EQ(d.GetCatalogueKey(), QStringLiteral("alle 1.7"));
                  EXPECT_EQ(Column(list, 3), QStringList{""});
                  EXPECT_EQ(d.Sheet().m_PagePoints.GetOfferedKeys(), QStringList{"7.1"});
                  list->SetItemText(0, 3, QStringLiteral("7.1"));
                  // Going there and back shows that a switch keeps the rows of the catalogue being
                  // left: "7.1" is still there on return although OK was never clicked.
                  ui.select(KxOkstraSavePlanDialog::kCatalogue, 0);
                  EXPECT_EQ(Column(list, 3), QStringList{"1.2"}) << "the first catalogue's choice came back";
                  ui.select(KxOkstraSavePlanDialog::kCatalogue, 1);
                  EXPECT_EQ(Column(list, 3), QStringList{"7.1"});
                  ui.click(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(Stored(QStringLiteral("OKFBL")), QStringLiteral("alle 1.6")) << "Cancel writes no settings";
}

TEST_F(KxOkstraSavePlanDialogTest, TheFilterNarrowsTheFeatureMeaningsAndGivesTheRowTheFirstMatch)
{
    AddSymbols("LAYER0", "Mast", 1);
    ASSERT_EQ(Run([](KxOkstraSavePlanDialog& d, UiProbe& ui) {
                  KxOkstraSavePlanPage& page = d.Sheet().m_PagePoints;
                  KxOkstraPlanListCtrl* list = page.GetList();
                  ASSERT_NE(list, nullptr);
                  // The filter changes the key of the current row, so a row has to be current
                  // before anything is typed.
                  list->SetCurSel(0);
                  UiProbe points(&page);
                  points.select(KxOkstraSavePlanPage::kFeature, 0);
                  ASSERT_EQ(list->GetItemText(0, 3), QStringLiteral("1.1"));
                  const struct
                  {
                      const char* filter;
                      QStringList offered;
                      const char* key; ///< of the row afterwards
                  } steps[] = {{"MAST", {"1.1"}, "1.1"},      // still offered: kept
                               {"zzz", {}, "1.1"},            // nothing matches: the row stays
                               {"schacht", {"1.2"}, "1.2"},   // its meaning dropped out: the first match
                               {"", {"1.1", "1.2"}, "1.2"}};  // all again, the choice kept
                  // The steps build on each other and their order matters: "schacht" has to meet
                  // the "1.1" that "zzz" left in the row, and the empty filter has to meet the
                  // "1.2" that "schacht" put there. "MAST" finding "Mast" shows that upper and
                  // lower case are not told apart.
                  for (const auto& step : steps) {
                      points.type(KxOkstraSavePlanPage::kFilter, QString::fromLatin1(step.filter));
                      EXPECT_EQ(page.GetOfferedKeys(), step.offered) << step.filter;
                      EXPECT_EQ(list->GetItemText(0, 3), QString::fromLatin1(step.key)) << step.filter;
                  }
                  // The name in column 4 has to follow the key when the filter, and not the user,
                  // changes it.
                  EXPECT_EQ(list->GetItemText(0, 4), QStringLiteral("Schacht"));
                  ui.click(IDCANCEL);
              }),
              IDCANCEL);
}

TEST_F(KxOkstraSavePlanDialogTest, TickedRowsWithoutAKnownFeatureMeaningKeepTheDialogOpen)
{
    struct Case
    {
        int layers;
        QStringList keys; ///< of the ticked rows, in row order
        QString lines;    ///< the list of missing keys in the message
    };
    QStringList thirteen;
    QString twelveLines;
    for (int k = 1; k <= 13; ++k) {
        // Two digits with a leading zero, "K01" to "K13". None of them is in the catalogue, so
        // each ticked row counts as missing.
        thirteen.append(QStringLiteral("K%1").arg(k, 2, 10, QChar(u'0')));
        if (k <= 12) twelveLines += QStringLiteral("- ") + thirteen.last() + u'\n';
    }
    // An empty key still takes a line, "- " with nothing after it. Of "1.1" and "X" only "X" is
    // listed, since "1.1" is known. Twelve missing keys already end in "- ...", and a thirteenth
    // changes nothing in the text.
    const Case cases[] = {{1, {""}, QStringLiteral("- \n")},
                          {2, {"1.1", "X"}, QStringLiteral("- X\n")},
                          {12, thirteen.mid(0, 12), twelveLines + QStringLiteral("- ...\n")},
                          {13, thirteen, twelveLines + QStringLiteral("- ...\n")}};
    for (const Case& c : cases) {
        // The symbols of the case before are removed, so the number of rows equals this case's
        // number of layers. The names "L01", "L02" and so on keep the same order whether sorted or
        // as drawn.
        sheet->Clear(1);
        for (int k = 0; k < c.layers; ++k)
            AddSymbols(QStringLiteral("L%1").arg(k, 2, 10, QChar(u'0')).toLatin1().constData(), "Mast", 1);
        // Each case has its own recorder, so exactly one message can be demanded; the fixture's
        // recorder would go on collecting over the cases.
        KxRecordingFeedback messages;
        dialog = std::make_unique<KxOkstraSavePlanDialog>(temp.path() + QStringLiteral("/out.xml"), sheet, messages);
        modal.onModal(KxOkstraSavePlanDialog::kTemplateId, [&](UiProbe& ui) {
            KxOkstraPlanListCtrl* list = dialog->Sheet().m_PagePoints.GetList();
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->GetItemCount(), c.layers);
            for (int row = 0; row < c.keys.size(); ++row) {
                list->SetCheck(row, 1);
                // The key is written straight into the cell, past the feature box, which offers
                // known keys only. That is how "X" gets into a row.
                list->SetItemText(row, 3, c.keys[row]);
            }
            ui.click(IDOK);
            EXPECT_TRUE(ui.dialog()->GetWidget()->isVisible()) << "the dialog stays open";
            ui.click(IDCANCEL);
        });
        EXPECT_EQ(dialog->DoModal(), IDCANCEL);
        const QString expected = QString::fromUtf8("Die zugewiesenen Fachbedeutungen für Punkte\n") + c.lines
                                 + QString::fromUtf8(" sind in der Fachbedeutungsliste nicht enthalten.\n\nBitte "
                                                     "weisen sie vorhandene Fachbedeutungen zu.");
        ASSERT_EQ(messages.Messages().size(), 1) << c.layers;
        EXPECT_EQ(messages.Messages()[0], expected) << c.layers;
        // Cancel after the refused OK leaves the tables empty, so a caller gets no half-checked
        // assignment.
        EXPECT_TRUE(dialog->GetTables().points.empty()) << c.layers;
    }
}

TEST_F(KxOkstraSavePlanDialogTest, WithoutASchemaVersionOrACatalogueOkIsRefused)
{
    AddSymbols("LAYER0", "Mast", 1);
    // Each case empties one folder and names what the two boxes show then: without schemas the
    // version is empty, without lists the catalogue is.
    const struct
    {
        const char* folder; ///< emptied below the library's root
        const char* version;
        const char* catalogue;
    } cases[] = {{"schema", "", "alle 1.6"}, {"fb", "1.015", ""}};
    for (const auto& c : cases) {
        const QString folder = root + u'/' + QString::fromLatin1(c.folder);
        // The folder is removed with its content and made anew, so it exists but holds nothing.
        ASSERT_TRUE(QDir(folder).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(Run([&c](KxOkstraSavePlanDialog&, UiProbe& ui) {
                      EXPECT_EQ(ui.text(KxOkstraSavePlanDialog::kVersion), QString::fromLatin1(c.version));
                      EXPECT_EQ(ui.text(KxOkstraSavePlanDialog::kCatalogue), QString::fromLatin1(c.catalogue));
                      ui.click(IDOK);
                      EXPECT_TRUE(ui.dialog()->GetWidget()->isVisible()) << c.folder;
                      ui.click(IDCANCEL);
                  }),
                  IDCANCEL);
        // No run of this test gets past OK, so the version was never stored. A refused OK that
        // wrote its settings all the same would show here.
        EXPECT_EQ(Stored(QStringLiteral("OKVERSION")), QString()) << c.folder;
        // Both folders are filled again, so the second case lacks only its own content; its
        // expected "1.015" comes from this call.
        ASSERT_TRUE(library.UseFolders(root, {"1015"}));
        WriteList("fb-alle-16.csv", "1;1.1;x;Mast;Punkt\n");
    }
}

TEST_F(KxOkstraSavePlanDialogTest, AStoredCatalogueKeyInOtherLettersTakesTheRegistersKey)
{
    AddSymbols("LAYER0", "Mast", 1);
    // Differs from the register's "alle 1.6" in case only. The string is not const because SaveKey
    // takes its address.
    QString stored = QStringLiteral("ALLE 1.6");
    KxServices::Get().GetPersist()->SaveKey(1, QStringLiteral("OkstraSavePlanDialog"), QStringLiteral("OKFBL"), &stored);
    ASSERT_EQ(Run([](KxOkstraSavePlanDialog& d, UiProbe& ui) {
                  EXPECT_EQ(ui.text(KxOkstraSavePlanDialog::kCatalogue), QStringLiteral("alle 1.6"));
                  EXPECT_EQ(d.GetCatalogueKey(), QStringLiteral("alle 1.6"));
                  // The mapping file's name has to be built from the register's spelling. With the
                  // stored "ALLE 1.6" it would be another file wherever file names are
                  // case-sensitive, and earlier assignments would not be found.
                  EXPECT_TRUE(d.Sheet().m_PagePoints.GetMappingFile().endsWith(
                      QStringLiteral("/OKSTRA_PLAN_alle 1.6_Punkte_Save.LDX")));
                  EXPECT_EQ(d.Sheet().m_PagePoints.GetOfferedKeys(), (QStringList{"1.1", "1.2"}));
                  ui.click(IDOK);
              }),
              IDOK);
    // OK writes the register's spelling back, so the setting is put right after one export.
    EXPECT_EQ(Stored(QStringLiteral("OKFBL")), QStringLiteral("alle 1.6"));
}

TEST_F(KxOkstraSavePlanDialogTest, TheSlopesPageWritesItsChoiceOnlyWithSlopes)
{
    AddSymbols("LAYER0", "Mast", 1);
    KxPersistence* persist = KxServices::Get().GetPersist();
    // Stands for the choice of an earlier export that had slopes. This sheet has none, so the
    // dialog reports 0 for this export but must not overwrite the stored "1".
    QString stored = QStringLiteral("1");
    persist->SaveKey(1, QStringLiteral("OkstraSavePlanDialog"), QStringLiteral("SLOPEEXCHANGE"), &stored);
    ASSERT_EQ(Run([](KxOkstraSavePlanDialog& d, UiProbe& ui) {
                  UiProbe slopes(&d.Sheet().m_PageSlopes);
                  EXPECT_EQ(slopes.text(KxOkstraSavePlanPageSlopes::kNoData), QString::fromUtf8("Keine Böschungen vorhanden!"));
                  ui.click(IDOK);
              }),
              IDOK);
    EXPECT_EQ(dialog->GetSlopeExport(), 0);
    EXPECT_EQ(Stored(QStringLiteral("SLOPEEXCHANGE")), QStringLiteral("1")) << "kept without slopes";
}
TEST_F(KxOkstraSavePlanDialogTest, ThePlanWindowWritesOnlyASitePlanWithTheDialogsMaps)
{
    // The current directory belongs to the whole process, so it is put back at the end. The inner
    // block makes the plan document go out of scope before that.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(temp.path());
    {
        KxPlanDocument plan;
        const double params[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 100.0, 50.0};
        // Sheet kind 1 instead of kSheetSitePlan makes this a sheet the save has to refuse.
        KxDrawSheet* profile = plan.StartSheet(params, 0, 1, QStringLiteral("Profil"), -1);
        plan.EndSheet();
        // The box has to be scripted before the save that opens it, since the save waits for the
        // answer. The save then returns 0, and no dialog is scripted because none may open.
        modal.onBoxContaining(QStringLiteral("ist kein Lageplan"), 1);
        EXPECT_EQ(plan.SaveOkstraFile(temp.path() + QStringLiteral("/p.xml"), profile), 0);
        ASSERT_EQ(modal.boxes().size(), 1);

        KxDrawSheet* site = plan.StartSheet(params, 0, kSheetSitePlan, QStringLiteral("Lageplan"), -1);
        plan.EndSheet();
        // AddSymbols draws on the member sheet, so that has to point to the plan window's sheet
        // first, not to the one from SetUp.
        sheet = site;
        AddSymbols("LAYER0", "Mast", 2);
        AddSymbols("Wald", "Mast", 1);
        modal.onModal(KxOkstraSavePlanDialog::kTemplateId, [](UiProbe& ui) {
            auto* d = static_cast<KxOkstraSavePlanDialog*>(ui.dialog());
            KxOkstraPlanListCtrl* list = d->Sheet().m_PagePoints.GetList();
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->GetItemCount(), 2);
            // Row 0 is "LAYER0" with two symbols; row 1, "Wald", stays unticked. Of the three
            // symbols only two may be written.
            list->SetCheck(0, 1);
            list->SetItemText(0, 3, QStringLiteral("1.1"));
            ui.click(IDOK);
        });
        const QString target = temp.path() + QStringLiteral("/lageplan.xml");
        EXPECT_EQ(plan.SaveOkstraFile(target, site), 1);
        // One output in total shows that the refused profile never reached the writer.
        ASSERT_EQ(library.outputs.size(), 1u);
        QFile written(target);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray xml = written.readAll();
        EXPECT_EQ(xml.count("<okstra:fachliche_Bedeutung typ=\"4\">1.1<"), 2) << "the two symbols of the ticked row";
        EXPECT_EQ(xml.count("<okstra:allgemeines_Punktobjekt "), 2) << "the unticked layer stays out";
        EXPECT_TRUE(xml.contains("version=\"1.015\" fbl=\"1.6\""));
    }
    QDir::setCurrent(previous);
}
} // namespace kxokstrasaveplandialogtest
