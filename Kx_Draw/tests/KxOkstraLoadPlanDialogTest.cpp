// "Lade OKSTRA-Daten" offscreen over the class library's double: one row per feature meaning with its kind's
// defaults, the assignments remembered per catalogue (not after Cancel), rows shown in the controls (colour code,
// nearest weight, fonts outside 0 to 9, names the tables lack), the trees and slopes assignments and their settings,
// the proposed scale and plan size, a refused scale, the drawing of the ticked objects into a new plan (none when
// nothing is ticked), a catalogue name that points elsewhere, and the plan window's OKSTRA import.

#include "imex/ui/KxOkstraLoadPlanDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxFaceSamples.h"
#include "app/KxCoreServices.h"
#include "document/ui/KxPlanDocument.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "imex/ui/KxOkstraLoadPlanSheet.h"
#include "imex/ui/KxOkstraPlanListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/ui/KxLayerEditDialog.h"
#include "files/ui/KxNewDataDialog.h"
#include "okstra/KxOkstra.h"
#include "okstra/KxOkstraFile.h"
#include "okstra/OklabiFachobjekt.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxModalLoop.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxOklabiDouble.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxokstraloadplandialogtest
{
using kxw::test::UiProbe;

QStringList Rows(KxListCtrl* list)
{
    QStringList rows;
    for (int row = 0; list && row < list->GetItemCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list->GetColumnCount(); ++column) cells.append(list->GetItemText(row, column));
        rows.append(cells.join(u'|'));
    }
    return rows;
}

QList<int> Checks(KxListCtrl* list)
{
    QList<int> checks;
    for (int row = 0; list && row < list->GetItemCount(); ++row) checks.append(list->GetCheck(row) ? 1 : 0);
    return checks;
}

QString FirstWeight()
{
    QString labels;
    KxLayer::GetWeights(labels, false, false);
    return labels.section(u'|', 0, 0);
}

QString ComboText(kxw::Wnd& page, unsigned id)
{
    auto* box = dynamic_cast<kxw::ComboBox*>(page.GetDlgItem(int(id)));
    const int item = box ? box->GetCurSel() : -1;
    return item >= 0 ? box->GetLBText(item) : QString();
}

int ComboCount(kxw::Wnd& page, unsigned id, const QString& text)
{
    auto* box = dynamic_cast<kxw::ComboBox*>(page.GetDlgItem(int(id)));
    int count = 0;
    for (int item = 0; box && item < box->GetCount(); ++item) count += box->GetLBText(item) == text ? 1 : 0;
    return count;
}

struct FileContent
{
    double east0 = 1000.0, north0 = 2000.0, east1 = 1400.0, north1 = 2300.0;
    QStringList points{"A.1", "A.1", "B.9"};
    QStringList lines{"L.1"};
    QStringList areas;
    QStringList texts;
    int trees = 0;
    int slopes = 0;
    QString catalogue = QStringLiteral("Alle");
};

class KxOkstraLoadPlanDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        KxDrawRegisterResources();
        root = temp.path() + QStringLiteral("/oklabi");
        ASSERT_TRUE(library.UseFolders(root, {"2017"}));
        KxOkstraFile::SetEnvironment({});
        Write(QStringLiteral("fb/fb-Alle-217.csv"), "1;A.1;x;Grenzpunkt;Punkt\n1;L.1;x;Kante;Linie\n1;T.1;x;Name;Text\n");
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        dialog.reset();
        file.reset();
        KxDataFoldersFixture::TearDown();
    }
    void Write(const QString& name, const QByteArray& content)
    {
        QFile out(root + u'/' + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    /// Opens and pre-reads a file of version 2.017 with the content; points lie at (1100 + 10 i, 2100).
    QString Open(const FileContent& content, int preloaded = 1)
    {
        const QString path = temp.path() + QStringLiteral("/plan.xml");
        QFile input(path);
        EXPECT_TRUE(input.open(QIODevice::WriteOnly));
        input.write("<okstra/>");
        input.close();
        library.AddInput(path, Oklabi::Version(2, 17), Oklabi::FblVersion(2, 17, content.catalogue)).fill =
            [content](KxOklabiDoubleData& data) {
                data.SetExtent(Oklabi::Koordinate(content.east0, content.north0),
                               Oklabi::Koordinate(content.east1, content.north1));
                double east = 1100.0;
                for (const QString& meaning : content.points) {
                    KxOkstra::CreatePointObject(&data, 2, QStringLiteral("P"), meaning, 3, east, 2100.0, 0.0, false);
                    east += 10.0;
                }
                for (const QString& meaning : content.lines)
                    data.Add(QStringLiteral("allgemeines_Linienobjekt"))
                        ->Setze(QStringLiteral("fachliche_Bedeutung"), Oklabi::AnyType::Erzeuge(meaning));
                for (const QString& meaning : content.areas)
                    data.Add(QStringLiteral("allgemeines_Flaechenobjekt"))
                        ->Setze(QStringLiteral("fachliche_Bedeutung"), Oklabi::AnyType::Erzeuge(meaning));
                for (const QString& meaning : content.texts)
                    data.Add(QStringLiteral("Beschriftung"))
                        ->Setze(QStringLiteral("Textbedeutung"), Oklabi::AnyType::Erzeuge(meaning));
                for (int k = 0; k < content.trees; ++k) data.Add(QStringLiteral("Baum"));
                for (int k = 0; k < content.slopes; ++k) data.Add(QStringLiteral("Boeschung"));
            };
        // One file at a time: a file registers its report with the library while it lives.
        dialog.reset();
        file.reset();
        file = std::make_unique<KxOkstraFile>(true, true, true, true, &feedback);
        EXPECT_EQ(file->OpenFile(path, 1), 1);
        EXPECT_EQ(file->PreloadData(path), preloaded) << feedback.Messages().join(u'|').toStdString();
        return path;
    }
    /// Runs the dialog on the opened file with the script; its result.
    int Run(const std::function<void(KxOkstraLoadPlanDialog&, UiProbe&)>& script)
    {
        dialog = std::make_unique<KxOkstraLoadPlanDialog>(*file, doc.GetData(), feedback);
        modal.onModal(KxOkstraLoadPlanDialog::kTemplateId, [&](UiProbe& ui) { script(*dialog, ui); });
        return int(dialog->DoModal());
    }
    static QString Stored(const QString& section, const QString& key)
    {
        QString value;
        KxServices::Get().GetPersist()->LoadKey(1, section, key, &value);
        return value;
    }
    static QString UserFile(const QString& name) { return KxServices::Get().GetFolders()->GetUsrFolder(1) + name; }

    kxw::test::ModalDriver modal;
    KxOklabiDouble library;
    KxRecordingFeedback feedback;
    KxDrawDoc doc{KxCoreServices::Get()};
    std::unique_ptr<KxOkstraFile> file;
    std::unique_ptr<KxOkstraLoadPlanDialog> dialog;
    QString root;
};

TEST_F(KxOkstraLoadPlanDialogTest, OneUncheckedRowPerMeaningThenTheConfirmedAssignmentsComeBack)
{
    Open({});
    const QString weight = FirstWeight();
    ASSERT_EQ(Run([&](KxOkstraLoadPlanDialog& d, UiProbe& ui) {
                  EXPECT_EQ(ui.caption(), QStringLiteral("Lade OKSTRA-Daten"));
                  EXPECT_EQ(ui.text(KxOkstraLoadPlanDialog::kCatalogue), QStringLiteral("Alle 2.17"));
                  EXPECT_EQ(ui.text(KxOkstraLoadPlanDialog::kPlanName), QStringLiteral("plan"));
                  for (int button : {IDOK, IDCANCEL})
                      if (const kxw::Wnd* own = d.Sheet().GetDlgItem(button))
                          EXPECT_FALSE(own->IsWindowVisible()) << "the sheet's own buttons would lie over the pages";
                  KxOkstraPlanListCtrl* points = d.Sheet().m_PagePoints.GetList();
                  ASSERT_NE(points, nullptr);
                  EXPECT_EQ(Rows(points), (QStringList{"A.1|Grenzpunkt|2|LAYER0|99|0|5.0|0.0", "B.9||1|LAYER0|99|0|5.0|0.0"}))
                      << "a meaning the catalogue lacks has no description";
                  EXPECT_EQ(Checks(points), (QList<int>{0, 0}));
                  EXPECT_EQ(Rows(d.Sheet().m_PageLines.GetList()), QStringList{"L.1|Kante|1|LAYER0|1|0|" + weight});
                  const auto pages = d.Sheet().Pages();
                  for (KxOkstraLoadPlanPage* page : {pages[2], pages[3], pages[4], pages[5]}) {
                      UiProbe probe(page);
                      EXPECT_EQ(probe.text(KxOkstraLoadPlanPage::kNoData),
                                QStringLiteral("Keine %1 vorhanden!").arg(page->GetPageTitle()));
                  }
                  points->SetCheck(0, 1);
                  points->SetCurSel(0);
                  d.Sheet().m_PagePoints.ShowRow();
                  UiProbe page(&d.Sheet().m_PagePoints);
                  page.type(KxOkstraLoadPlanPage::kSizeEdit, QStringLiteral("2.0"));
                  EXPECT_EQ(points->GetItemText(0, 6), QStringLiteral("2.0")) << "the edit writes the selected row";
                  EXPECT_EQ(points->GetItemText(1, 6), QStringLiteral("5.0")) << "and only that row";
                  ui.click(IDOK);
              }),
              IDOK);
    const KxOkstraImportTables& tables = dialog->GetTables();
    ASSERT_EQ(tables.points.size(), 2u);
    EXPECT_EQ(tables.points.at("A.1"), std::make_pair(QStringLiteral("LAYER0|99|0|2.0|0.0"), true));
    EXPECT_EQ(tables.points.at("B.9"), std::make_pair(QStringLiteral("LAYER0|99|0|5.0|0.0"), false));
    EXPECT_TRUE(tables.trees.empty()) << "a page without data hands nothing over";
    EXPECT_TRUE(QFileInfo::exists(UserFile(QStringLiteral("OKSTRA_PLAN_Alle 2.17_Punkte_Load.LDX"))));

    // The next import of the catalogue shows the confirmed rows; changes given up with Cancel are not kept.
    Open({});
    ASSERT_EQ(Run([](KxOkstraLoadPlanDialog& d, UiProbe& ui) {
                  KxOkstraPlanListCtrl* points = d.Sheet().m_PagePoints.GetList();
                  EXPECT_EQ(Checks(points), (QList<int>{1, 0}));
                  EXPECT_EQ(points->GetItemText(0, 6), QStringLiteral("2.0"));
                  points->SetCheck(1, 1);
                  ui.click(IDCANCEL);
              }),
              IDCANCEL);
    Open({});
    ASSERT_EQ(Run([](KxOkstraLoadPlanDialog& d, UiProbe& ui) {
                  EXPECT_EQ(Checks(d.Sheet().m_PagePoints.GetList()), (QList<int>{1, 0}));
                  ui.click(IDCANCEL);
              }),
              IDCANCEL);
}

TEST_F(KxOkstraLoadPlanDialogTest, OkDrawsTheTickedObjectsIntoANewPlanAndNothingTickedGivesNone)
{
    Open({});
    ASSERT_EQ(Run([](KxOkstraLoadPlanDialog& d, UiProbe& ui) {
                  d.Sheet().m_PagePoints.GetList()->SetCheck(0, 1);
                  ui.click(IDOK);
              }),
              IDOK);
    std::unique_ptr<KxDrawSheet> sheet = dialog->TakeNewSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetName(), QStringLiteral("plan"));
    std::vector<const tagDRAWDESC*> symbols;
    for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
        if (e->nType == kDrawSymbol) symbols.push_back(e);
    ASSERT_EQ(symbols.size(), 2u) << "the two A.1 points, not B.9";
    // Scale 1 : 500 puts 0.2 cm of plan on a metre from the range's corner (1000, 2000).
    const double placed[2][2] = {{20.0, 20.0}, {22.0, 20.0}};
    for (std::size_t k = 0; k < symbols.size(); ++k) {
        const double* values = KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(symbols[k]));
        EXPECT_NEAR(values[0], placed[k][0], 1e-9) << k;
        EXPECT_NEAR(values[1], placed[k][1], 1e-9) << k;
    }

    Open({});
    ASSERT_EQ(Run([](KxOkstraLoadPlanDialog& d, UiProbe& ui) {
                  KxOkstraPlanListCtrl* points = d.Sheet().m_PagePoints.GetList();
                  EXPECT_EQ(Checks(points), (QList<int>{1, 0})) << "the tick confirmed before";
                  points->SetCheck(0, 0);
                  ui.click(IDOK);
              }),
              IDOK);
    EXPECT_EQ(dialog->TakeNewSheet(), nullptr) << "nothing ticked, nothing drawn";
}

TEST_F(KxOkstraLoadPlanDialogTest, ARowShownInTheControlsDecodesColoursWeightsAndFonts)
{
    FileContent content;
    content.texts = {"T.1"};
    Open(content);
    ASSERT_EQ(Run([](KxOkstraLoadPlanDialog& d, UiProbe& ui) {
                  KxOkstraLoadPlanPagePoints& points = d.Sheet().m_PagePoints;
                  KxOkstraPlanListCtrl* list = points.GetList();
                  list->SetCurSel(0);
                  list->SetItemText(0, 5, QString::number(0x400000FFu));
                  points.ShowRow();
                  EXPECT_EQ(ComboText(points, KxOkstraLoadPlanPage::kColourBox), QStringLiteral("Individuell"));
                  EXPECT_EQ(points.GetColour(), 0x0000FFu);
                  list->SetItemText(0, 5, QStringLiteral("65280"));
                  points.ShowRow();
                  EXPECT_EQ(ComboText(points, KxOkstraLoadPlanPage::kColourBox), QStringLiteral("Von Layer"));
                  EXPECT_EQ(points.GetColour(), 0x0000FFu) << "a layer's colour leaves the individual one";

                  list->SetItemText(0, 3, QStringLiteral("NEUERLAYER"));
                  points.ShowRow();
                  points.ShowRow();
                  KxLayers* layers = KxCoreServices::Get().GetLayers();
                  ASSERT_NE(layers, nullptr);
                  EXPECT_GE(layers->GetLayerIndex(QStringLiteral("NEUERLAYER"), 0), 0) << "a missing layer is made";
                  EXPECT_EQ(ComboCount(points, KxOkstraLoadPlanPage::kLayerBox, QStringLiteral("NEUERLAYER")), 1);

                  KxOkstraLoadPlanPageLines& lines = d.Sheet().m_PageLines;
                  lines.GetList()->SetCurSel(0);
                  lines.GetList()->SetItemText(0, 6, QStringLiteral("0.26"));
                  lines.ShowRow();
                  QString nearest;
                  KxLayer::GetBestWeight(QStringLiteral("0.26"), nearest, true);
                  EXPECT_EQ(ComboText(lines, KxOkstraLoadPlanPage::kWeightBox), QStringLiteral("0.25 mm"));
                  EXPECT_EQ(nearest, QStringLiteral("0.25 mm"));
                  lines.GetList()->SetItemText(0, 4, QStringLiteral("Von Layer"));
                  lines.ShowRow();
                  UiProbe(&lines).select(KxOkstraLoadPlanPage::kLineTypeBox, 0);
                  EXPECT_EQ(lines.GetList()->GetItemText(0, 4), QStringLiteral("Von Layer"));

                  KxOkstraLoadPlanPageTexts& texts = d.Sheet().m_PageTexts;
                  for (const char* font : {"12", "-1"}) {
                      texts.GetList()->SetCurSel(0);
                      texts.GetList()->SetItemText(0, 4, QString::fromLatin1(font));
                      texts.ShowRow();
                      EXPECT_EQ(texts.GetFontNumber(), 0) << font;
                      UiProbe(&texts).type(KxOkstraLoadPlanPage::kTextSizeEdit, QStringLiteral("3.5"));
                      EXPECT_EQ(texts.GetList()->GetItemText(0, 4), QStringLiteral("0")) << font;
                  }
                  EXPECT_TRUE(KxOkstraLoadPlanPage::FontLabel(12).isEmpty());
                  EXPECT_TRUE(KxOkstraLoadPlanPage::FontLabel(3).startsWith(QStringLiteral("Nr. 3 - ")));
                  ui.click(IDCANCEL);
              }),
              IDCANCEL);
}

TEST_F(KxOkstraLoadPlanDialogTest, AClickOnTheSwatchChoosesAnIndividualColourForTheRow)
{
    Open({});
    ASSERT_EQ(Run([this](KxOkstraLoadPlanDialog& d, UiProbe& ui) {
                  KxOkstraLoadPlanPagePoints& points = d.Sheet().m_PagePoints;
                  d.Sheet().SetActivePage(&points);
                  KxOkstraPlanListCtrl* list = points.GetList();
                  list->SetCurSel(0);
                  points.ShowRow();
                  const QPoint swatch = points.GetDlgItem(KxOkstraLoadPlanPage::kSwatch)->GetWidget()->geometry().center();
                  const kxw::LPARAM at = kxw::LPARAM((swatch.y() << 16) | (swatch.x() & 0xFFFF));
                  points.SendMessage(kxm::WM_LBUTTONDOWN, 0, at);
                  EXPECT_TRUE(modal.fileDialogs().isEmpty()) << "no chooser while the colour is the layer's";
                  UiProbe(&points).select(KxOkstraLoadPlanPage::kColourBox, 1);
                  modal.onFileDialog([](kxw::FileDialogRecord& r) {
                      EXPECT_EQ(r.colour, 0u) << "the individual colour so far";
                      r.colour = 0x0000FF;
                      return true;
                  });
                  points.SendMessage(kxm::WM_LBUTTONDOWN, 0, at);
                  EXPECT_EQ(list->GetItemText(0, 5), QString::number(0x400000FFu)) << "bit 30 and red";
                  EXPECT_EQ(list->GetItemText(1, 5), QStringLiteral("0")) << "other rows keep theirs";
                  modal.onFileDialog([](kxw::FileDialogRecord&) { return false; });
                  points.SendMessage(kxm::WM_LBUTTONDOWN, 0, at);
                  EXPECT_EQ(list->GetItemText(0, 5), QString::number(0x400000FFu)) << "cancelled: as it was";
                  ui.click(IDCANCEL);
              }),
              IDCANCEL);
}

TEST_F(KxOkstraLoadPlanDialogTest, ANewLayerJoinsTheLayersAndIsSelectedUnlessCancelled)
{
    Open({});
    ASSERT_EQ(Run([this](KxOkstraLoadPlanDialog& d, UiProbe& ui) {
                  KxOkstraLoadPlanPagePoints& points = d.Sheet().m_PagePoints;
                  EXPECT_NE(points.GetLayerBar().FindButton(KxOkstraLoadPlanPage::kNewLayer), nullptr);
                  KxLayers* layers = KxCoreServices::Get().GetLayers();
                  ASSERT_NE(layers, nullptr);
                  modal.onModal(KxNewDataDialog::kTemplateId,
                                [](UiProbe& name) { name.dialog()->EndDialog(IDCANCEL); });
                  points.OnNewLayer();
                  EXPECT_EQ(ComboText(points, KxOkstraLoadPlanPage::kLayerBox), QStringLiteral("LAYER0"));
                  modal.onModal(KxNewDataDialog::kTemplateId, [](UiProbe& name) {
                      name.type(3041, QStringLiteral("STRASSE"));
                      name.click(IDOK);
                  });
                  modal.onModal(KxLayerEditDialog::kTemplateId, [](UiProbe& editor) { editor.click(IDOK); });
                  points.OnNewLayer();
                  EXPECT_EQ(ComboText(points, KxOkstraLoadPlanPage::kLayerBox), QStringLiteral("STRASSE"));
                  EXPECT_GE(layers->GetLayerIndex(QStringLiteral("STRASSE"), 0), 0) << "in the drawing layers";
                  ui.click(IDCANCEL);
              }),
              IDCANCEL);
}

TEST_F(KxOkstraLoadPlanDialogTest, TreesAndSlopesHandOneEntryEachAndTheirChoicesAreProposedNextTime)
{
    FileContent content;
    content.points.clear();
    content.lines = {"L.1"};
    content.trees = 17;
    content.slopes = 2;
    Open(content);
    const QString weight = FirstWeight();
    ASSERT_EQ(Run([](KxOkstraLoadPlanDialog& d, UiProbe& ui) {
                  UiProbe trees(&d.Sheet().m_PageTrees);
                  EXPECT_EQ(trees.text(KxOkstraLoadPlanPageTrees::kCount), QStringLiteral("17 Baumobjekte gefunden"));
                  EXPECT_EQ(trees.check(KxOkstraLoadPlanPageTrees::kLoad), 1);
                  UiProbe slopes(&d.Sheet().m_PageSlopes);
                  EXPECT_EQ(slopes.text(KxOkstraLoadPlanPageSlopes::kCount),
                            QString::fromUtf8("2 Böschungsobjekte gefunden"));
                  EXPECT_EQ(ComboText(d.Sheet().m_PageSlopes, KxOkstraLoadPlanPage::kLineTypeBox), QStringLiteral("1"))
                      << "an empty line type name selects line type 1";
                  EXPECT_FALSE(d.Sheet().m_PageSlopes.GetDlgItem(KxOkstraLoadPlanPageSlopes::kDistance)->IsWindowEnabled())
                      << "dynamic hatching needs no distance";
                  trees.type(KxOkstraLoadPlanPage::kSizeEdit, QStringLiteral("3.0"));
                  trees.click(KxOkstraLoadPlanPageTrees::kLoad);
                  slopes.click(KxOkstraLoadPlanPageSlopes::kLoad);
                  EXPECT_FALSE(d.Sheet().m_PageSlopes.GetDlgItem(KxOkstraLoadPlanPage::kWeightBox)->IsWindowEnabled());
                  ui.click(IDOK);
              }),
              IDOK);
    const KxOkstraImportTables& tables = dialog->GetTables();
    ASSERT_EQ(tables.trees.size(), 1u);
    const auto& tree = tables.trees.at("OKSTRA_BAUM");
    const QStringList treeFields = tree.first.split(u'|');
    ASSERT_EQ(treeFields.size(), 5);
    EXPECT_EQ(treeFields[0] + u'|' + treeFields[1] + u'|' + treeFields[3] + u'|' + treeFields[4],
              QStringLiteral("LAYER0|84|3.0|0.0"));
    EXPECT_EQ(treeFields[2].toUInt() & 0x40000000u, 0u) << "colour from the layer";
    EXPECT_FALSE(tree.second) << "unticked load still hands the entry";
    ASSERT_EQ(tables.slopes.size(), 1u);
    const auto& slope = tables.slopes.at("OKSTRA_BOESCHUNG");
    QStringList slopeFields = slope.first.split(u'|');
    ASSERT_EQ(slopeFields.size(), 8);
    slopeFields[2] = QStringLiteral("c");
    EXPECT_EQ(slopeFields.join(u'|'), QStringLiteral("LAYER0|1|c|%1|0.5|1|2.0|1").arg(weight));
    EXPECT_FALSE(slope.second);
    EXPECT_EQ(dialog->TakeNewSheet(), nullptr) << "nothing to draw";
    EXPECT_EQ(Stored(QStringLiteral("OkstraLoadPlanTrees"), QStringLiteral("SYMSIZE")), QStringLiteral("3.0"));
    EXPECT_EQ(Stored(QStringLiteral("OkstraLoadPlanSlopes"), QStringLiteral("STYLE")), QStringLiteral("1"));

    Open(content);
    ASSERT_EQ(Run([](KxOkstraLoadPlanDialog& d, UiProbe& ui) {
                  UiProbe trees(&d.Sheet().m_PageTrees);
                  EXPECT_EQ(trees.check(KxOkstraLoadPlanPageTrees::kLoad), 0);
                  EXPECT_EQ(trees.text(KxOkstraLoadPlanPage::kSizeEdit), QStringLiteral("3.0"));
                  trees.type(KxOkstraLoadPlanPage::kSizeEdit, QStringLiteral("9.0"));
                  ui.click(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(Stored(QStringLiteral("OkstraLoadPlanTrees"), QStringLiteral("SYMSIZE")), QStringLiteral("3.0"))
        << "Cancel writes nothing";
}

TEST_F(KxOkstraLoadPlanDialogTest, TheScaleFitsTheRangeOnHalfASquareMetreAndBelowTheSmallestIsRefused)
{
    struct Case
    {
        double width, height;
        const char* scale;
        const char* size;
    };
    // Plan size in cm = metres / scale x 100: 400 / 500 x 100 = 80, 100 / 200 x 100 = 50.
    const Case cases[] = {{400.0, 300.0, "500", "80.00 X 60.00"}, {100.0, 80.0, "200", "50.00 X 40.00"}};
    for (const Case& c : cases) {
        FileContent content;
        content.east1 = content.east0 + c.width;
        content.north1 = content.north0 + c.height;
        Open(content);
        ASSERT_EQ(Run([&c](KxOkstraLoadPlanDialog&, UiProbe& ui) {
                      EXPECT_EQ(ui.text(KxOkstraLoadPlanDialog::kScale), QString::fromLatin1(c.scale));
                      EXPECT_EQ(ui.text(KxOkstraLoadPlanDialog::kPlanSize),
                                QString::fromUtf8("Plangröße %1 cm").arg(QString::fromLatin1(c.size)));
                      ui.click(IDCANCEL);
                  }),
                  IDCANCEL);
    }
    Open({});
    KxRecordingFeedback refused;
    dialog = std::make_unique<KxOkstraLoadPlanDialog>(*file, doc.GetData(), refused);
    modal.onModal(KxOkstraLoadPlanDialog::kTemplateId, [](UiProbe& ui) {
        EXPECT_EQ(ui.text(KxOkstraLoadPlanDialog::kWidthText), QStringLiteral("Breite: 400.000 m"));
        EXPECT_EQ(ui.text(KxOkstraLoadPlanDialog::kNorthMax), QStringLiteral("2300.000"));
        ui.type(KxOkstraLoadPlanDialog::kScale, QStringLiteral("1000"));
        EXPECT_EQ(ui.text(KxOkstraLoadPlanDialog::kPlanSize), QString::fromUtf8("Plangröße 40.00 X 30.00 cm"));
        ui.type(KxOkstraLoadPlanDialog::kScale, QStringLiteral("0"));
        ui.click(IDOK);
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(dialog->DoModal(), IDCANCEL) << "the refused OK kept the dialog open";
    ASSERT_EQ(refused.Questions().size(), 1);
    EXPECT_EQ(refused.Questions()[0].question.textId, 10174u);
}

TEST_F(KxOkstraLoadPlanDialogTest, ACatalogueNameFromTheFileKeepsItsMappingFileInTheUserFolder)
{
    struct Case
    {
        const char* catalogue;
        int preloaded; ///< the feature meaning reader refuses names that leave its folder
        const char* mappingFile;
    };
    const Case cases[] = {{"a:b", 1, "OKSTRA_PLAN_a_b 2.17_Punkte_Load.LDX"},
                          {"../x", 0, "OKSTRA_PLAN_.._x 2.17_Punkte_Load.LDX"}};
    Write(QStringLiteral("fb/fb-a:b-217.csv"), "1;A.1;x;Grenzpunkt;Punkt\n");
    for (const Case& c : cases) {
        FileContent content;
        content.catalogue = QString::fromLatin1(c.catalogue);
        Open(content, c.preloaded);
        ASSERT_EQ(Run([](KxOkstraLoadPlanDialog&, UiProbe& ui) { ui.click(IDOK); }), IDOK) << c.catalogue;
        EXPECT_EQ(dialog->GetCatalogueKey(), QString::fromLatin1(c.catalogue) + QStringLiteral(" 2.17"));
        const QString mapping = dialog->Sheet().m_PagePoints.GetMappingFile();
        EXPECT_EQ(QFileInfo(mapping).absolutePath(), QFileInfo(UserFile(QStringLiteral("a"))).absolutePath())
            << c.catalogue;
        EXPECT_EQ(QFileInfo(mapping).fileName(), QString::fromLatin1(c.mappingFile));
        EXPECT_TRUE(QFileInfo::exists(mapping)) << c.catalogue;
    }
}

TEST_F(KxOkstraLoadPlanDialogTest, ThePlanWindowAddsThePlanTheDialogDrewAndNothingAfterCancel)
{
    const QString path = Open({});
    file.reset();
    KxPlanDocument plan;
    const int before = plan.GetSheetCount();
    modal.onModal(KxOkstraLoadPlanDialog::kTemplateId, [](UiProbe& ui) { ui.click(IDCANCEL); });
    EXPECT_EQ(plan.LoadOkstraFile(path), 0);
    EXPECT_EQ(plan.GetSheetCount(), before);
    modal.onModal(KxOkstraLoadPlanDialog::kTemplateId, [](UiProbe& ui) {
        auto* d = static_cast<KxOkstraLoadPlanDialog*>(ui.dialog());
        d->Sheet().m_PagePoints.GetList()->SetCheck(0, 1);
        ui.click(IDOK);
    });
    EXPECT_EQ(plan.LoadOkstraFile(path), 1);
    ASSERT_EQ(plan.GetSheetCount(), before + 1);
    EXPECT_EQ(plan.GetSheet(-1)->GetName(), QStringLiteral("plan"));
}
} // namespace kxokstraloadplandialogtest

namespace kxokstraloadplandialogtest
{
TEST_F(KxOkstraLoadPlanDialogTest, TheAreaPagesPatternPreviewFollowsPatternFactorAndRotation)
{
    using kxfacesamples::FaceUnder;
    FileContent content;
    content.areas = {"F.1"};
    Open(content);
    ASSERT_EQ(Run([](KxOkstraLoadPlanDialog& d, UiProbe& ui) {
                  KxOkstraLoadPlanPageAreas& areas = d.Sheet().m_PageAreas;
                  d.Sheet().SetActivePage(&areas);
                  areas.GetList()->SetCurSel(0);
                  areas.ShowRow();
                  UiProbe page(&areas);
                  const auto preview = [&] { return FaceUnder(areas, KxOkstraLoadPlanPage::kPatternPreview); };
                  EXPECT_EQ(ComboText(areas, KxOkstraLoadPlanPage::kPatternBox), QStringLiteral("STANDARD"));
                  // STANDARD: level lines 1 cm apart at factor 1; at 0.2 several cross the small preview.
                  page.type(KxOkstraLoadPlanPage::kFactorEdit, QStringLiteral("0.2"));
                  ASSERT_EQ(areas.GetList()->GetItemText(0, 8), QStringLiteral("0.2"));
                  const QImage hatch = preview();
                  ASSERT_FALSE(hatch.isNull());
                  EXPECT_FALSE(kxfacesamples::Plain(hatch));
                  page.type(KxOkstraLoadPlanPage::kFactorEdit, QStringLiteral("0.1"));
                  EXPECT_NE(preview(), hatch) << "the factor draws the hatch closer";
                  page.type(KxOkstraLoadPlanPage::kFactorEdit, QStringLiteral("0.2"));
                  EXPECT_EQ(preview(), hatch);
                  page.type(KxOkstraLoadPlanPage::kPatternRotationEdit, QStringLiteral("45"));
                  EXPECT_NE(preview(), hatch) << "the rotation turns it";
                  page.type(KxOkstraLoadPlanPage::kPatternRotationEdit, QStringLiteral("0"));
                  page.select(KxOkstraLoadPlanPage::kPatternBox,
                              int(page.comboItems(KxOkstraLoadPlanPage::kPatternBox).indexOf(QStringLiteral("SOLID"))));
                  EXPECT_EQ(areas.GetList()->GetItemText(0, 7), QStringLiteral("SOLID"));
                  EXPECT_NE(preview(), hatch) << "another pattern";
                  ui.click(IDCANCEL);
              }),
              IDCANCEL);
}

TEST_F(KxOkstraLoadPlanDialogTest, AnOpenSymbolListPreviewsTheHighlightedSymbolWithoutWritingTheRowAndTheRotationTurnsIt)
{
    using kxfacesamples::FaceUnder;
    kxw::ManualClock clock;
    Open({});
    ASSERT_EQ(Run([&clock](KxOkstraLoadPlanDialog& d, UiProbe& ui) {
                  KxOkstraLoadPlanPagePoints& points = d.Sheet().m_PagePoints;
                  d.Sheet().SetActivePage(&points);
                  points.GetList()->SetCurSel(0);
                  points.ShowRow();
                  const auto preview = [&] { return FaceUnder(points, KxOkstraLoadPlanPage::kSymbolPreview); };
                  const QImage before = preview();
                  EXPECT_FALSE(kxfacesamples::Plain(before)) << "symbol 99";
                  auto* box = dynamic_cast<kxw::ComboBox*>(points.GetDlgItem(KxOkstraLoadPlanPage::kSymbolBox));
                  ASSERT_NE(box, nullptr);
                  auto* combo = qobject_cast<QComboBox*>(box->GetWidget());
                  ASSERT_NE(combo, nullptr);
                  const int other = box->FindStringExact(-1, QStringLiteral("12"));
                  ASSERT_GE(other, 0);
                  combo->showPopup();
                  ASSERT_TRUE(box->GetDroppedState());
                  combo->view()->setCurrentIndex(combo->model()->index(other, 0));
                  EXPECT_EQ(preview(), before) << "nothing before the timer's tick";
                  clock.Advance(KxOkstraLoadPlanPage::kListTimerMs);
                  EXPECT_NE(preview(), before) << "the highlighted symbol";
                  EXPECT_EQ(points.GetList()->GetItemText(0, 4), QStringLiteral("99")) << "the row keeps its symbol";
                  combo->hidePopup();
                  for (int i = 0; i < 3; ++i)
                      QCoreApplication::processEvents();
                  EXPECT_EQ(clock.ActiveTimers(), 0) << "the timer ends with the list";
                  UiProbe(&points).select(KxOkstraLoadPlanPage::kSymbolBox, other);
                  EXPECT_EQ(points.GetList()->GetItemText(0, 4), QStringLiteral("12")) << "chosen, the row takes it";
                  UiProbe(&points).type(KxOkstraLoadPlanPage::kRotationEdit, QStringLiteral("0.5"));
                  const QImage upright = preview();
                  UiProbe(&points).type(KxOkstraLoadPlanPage::kRotationEdit, QStringLiteral("45"));
                  EXPECT_EQ(points.GetList()->GetItemText(0, 7), QStringLiteral("45"));
                  EXPECT_NE(preview(), upright) << "the symbol turned by the rotation";
                  ui.click(IDCANCEL);
              }),
              IDCANCEL);
}

TEST_F(KxOkstraLoadPlanDialogTest, TheLayerBoxTellsANameItCannotShowAndTheBarItsButton)
{
    Open({});
    ASSERT_EQ(Run([](KxOkstraLoadPlanDialog& d, UiProbe& ui) {
                  KxOkstraLoadPlanPagePoints& points = d.Sheet().m_PagePoints;
                  d.Sheet().SetActivePage(&points);
                  const QAction* button = points.GetLayerBar().FindButton(KxOkstraLoadPlanPage::kNewLayer);
                  ASSERT_NE(button, nullptr);
                  EXPECT_EQ(button->toolTip(), QStringLiteral("Neuer Layer"));
                  const kxw::Wnd* box = points.GetDlgItem(KxOkstraLoadPlanPage::kLayerBox);
                  ASSERT_NE(box, nullptr);
                  const QString longName = QStringLiteral("GRENZEN_DER_FLURSTUECKE_IM_AMTLICHEN_NACHWEIS_2027");
                  const struct
                  {
                      QString layer;
                      QString tip;
                  } cases[] = {{longName, longName}, {QStringLiteral("LAYER0"), QString()}};
                  for (const auto& c : cases) {
                      points.GetList()->SetCurSel(0);
                      points.GetList()->SetItemText(0, 3, c.layer);
                      points.ShowRow();
                      EXPECT_EQ(box->GetWidget()->toolTip(), c.tip) << c.layer.toStdString();
                      QString text;
                      EXPECT_EQ(points.OnNeedTipText(KxOkstraLoadPlanPage::kLayerBox, text), c.tip.isEmpty() ? 0 : 1);
                  }
                  ui.click(IDCANCEL);
              }),
              IDCANCEL);
}
} // namespace kxokstraloadplandialogtest
