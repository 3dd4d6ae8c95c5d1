// The load dialog and the save sheet of the DXF coordinate file, run by the file's Open: the caption and layer
// rows of the scan, a refusal without ticked layer (6010), ticked layers without code asked about (6011), one
// block attribute assigned twice refused (6007) and the assignments then reaching the points, the enabling rule of
// the point-name page; the save sheet's first-run defaults, the attribute page following the output, the height
// texts, the decimals checked only with ticked attribute rows, and a stored block output opening both pages.

#include "stdfile/ui/KxDxfLoadDialog.h"
#include "stdfile/ui/KxDxfLoadSheet.h"
#include "stdfile/ui/KxDxfSaveSheet.h"

#include "KxDataFoldersFixture.h"
#include "KxTestEnv.h"
#include "dxf/KxDxfLayer.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMenu.h"
#include "stdfile/KxDxfFile.h"
#include "stdfile/ui/KxDxfLayerList.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kxdxffiledialogtest
{
using kxw::test::UiProbe;
using D = KxDxfLoadDialog;

// The load sheet sits inside the dialog, so the cast goes to the dialog first and the sheet comes
// from it. The cast is to a reference: if Open ever ran another dialog here, it would throw
// std::bad_cast instead of going on with a null pointer.
KxDxfLoadSheet& LoadSheetOf(UiProbe& d)
{
    return dynamic_cast<D&>(*d.dialog()).Sheet();
}

KxDxfSaveSheet& SaveSheetOf(UiProbe& d)
{
    return dynamic_cast<KxDxfSaveSheet&>(*d.dialog());
}

// A test queues its scripts on modal and then calls Open, which runs the dialog and with it the
// script. The order matters: a script registered after Open would find no dialog left to drive.
// The files borrow feedback by address, and as locals of the test body they are gone before the
// fixture is.
class KxDxfFileDialogTest : public KxDataFoldersFixture
{
protected:
    void TearDown() override
    {
        // The expectations inside a script run only if its dialog or box comes up. A script left
        // over here means it never did, and without this check such a test would pass without
        // having looked at anything.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxDataFoldersFixture::TearDown();
    }
    std::unique_ptr<KxDxfFile> File(int type)
    {
        // The first argument, where KxDxfFileTest hands in its project points, is null here, so
        // the points read can come from the DXF file alone. Feedback has to be set before Open,
        // since Open asks its questions through it.
        auto file = std::make_unique<KxDxfFile>(nullptr, type, app.GetObjectTypes(), 3);
        file->SetFeedback(&feedback);
        return file;
    }
    static QString Data(const char* name)
    {
        return kxtest::DataPath(QStringLiteral("dxf/") + QString::fromLatin1(name));
    }
    static std::vector<QString> Names(KxDxfFile& file)
    {
        std::vector<QString> names;
        char16_t name[16];
        // Records count from 1, and a negative answer of Read marks the end. Null is passed for
        // the values that are not wanted.
        for (std::int64_t record = 1; file.Read(name, nullptr, record, nullptr, nullptr, nullptr, nullptr, nullptr) >= 0;
             ++record)
            names.push_back(QString::fromUtf16(name, 16).trimmed());
        return names;
    }

    kxw::test::ModalDriver modal;
    KxDialogFeedback feedback;
};

TEST_F(KxDxfFileDialogTest, LoadDialogShowsTheScannedRowsUnderTheCaptionOfTheType)
{
    struct Case
    {
        int type;
        const char* caption;
    };
    // The same file of points is opened under both types. The caption has to differ, while the row
    // texts and the five records have to be equal.
    for (const Case& c : {Case{KxDxfFile::kPointType, "DXF-Blöcke als Punkte laden"},
                          Case{KxDxfFile::kLineType, "DXF-Polylinien laden"}}) {
        SCOPED_TRACE(c.type);
        // The script holds c by reference. That works because Open runs it further down in the
        // same pass of the loop, while c still exists.
        modal.onModal(D::kTemplateId, [&c](UiProbe& d) {
            EXPECT_EQ(d.caption(), QString::fromUtf8(c.caption));
            KxDxfLayerList* list = LoadSheetOf(d).m_page1.GetList();
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->GetItemCount(), 1);
            EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("PKT"));
            EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("POINT"));
            EXPECT_EQ(list->GetItemText(0, 4), QStringLiteral("5"));
            EXPECT_EQ(list->GetItemText(0, KxDxfLayerList::kStartColumn), QStringLiteral("100000"));
            EXPECT_EQ(list->GetCheck(0), 1);
            // A ticked row with a code raises no question 6011 on OK, and this test has no answer
            // queued for one.
            list->SetItemText(0, KxDxfLayerList::kCodeColumn, QStringLiteral("PKT"));
            d.click(IDOK);
        });
        auto file = File(c.type);
        ASSERT_EQ(file->Open(Data("coor_points.dxf"), 1), 1);
        EXPECT_EQ(Names(*file).size(), 5u);
    }
}

TEST_F(KxDxfFileDialogTest, NoTickedLayerIsRefusedAndTickedLayersWithoutCodeAreAsked)
{
    // The boxes come up inside the clicks, so modal.boxes() grows while the script runs: one entry
    // after the first OK, two after the second, three after the last. The refusals leave the
    // dialog open, which is why the same list can be changed between the clicks.
    modal.onModal(D::kTemplateId, [this](UiProbe& d) {
        KxDxfLayerList* list = LoadSheetOf(d).m_page1.GetList();
        ASSERT_NE(list, nullptr);
        list->SetCheck(0, 0);
        d.click(IDOK);
        ASSERT_EQ(modal.boxes().size(), 1);
        EXPECT_EQ(modal.boxes().back().textId, 6010u);
        // Ticked again but with the code emptied: "&Zurück" keeps the dialog, "&Weiter" loads.
        list->SetCheck(0, 1);
        list->SetItemText(0, KxDxfLayerList::kCodeColumn, QString());
        d.click(IDOK);
        ASSERT_EQ(modal.boxes().size(), 2);
        // The part before the first bar is the message itself. Both numbers in it are 1, as the
        // single row is ticked and has no code.
        EXPECT_EQ(modal.boxes().back().text.section(u'|', 0, 0),
                  QStringLiteral("Von den 1 ausgewählten Layern haben 1 keinen Code."));
        d.click(IDOK);
    });
    // The two answers for 6011 are used in the order they are queued: -2 goes back to the dialog,
    // then 1 goes on with the load. Swapped, the first 6011 would already load and the last click
    // would have no dialog.
    modal.onBoxId(6010, 1).onBoxId(6011, -2).onBoxId(6011, 1);
    auto file = File(KxDxfFile::kPointType);
    ASSERT_EQ(file->Open(Data("coor_points.dxf"), 1), 1);
    EXPECT_EQ(modal.boxes().size(), 3);
    // The row was unticked and ticked again in the dialog, so this shows that its final state
    // reached the file's own layer.
    EXPECT_TRUE(file->GetLayer(0)->IsSelected());
}

TEST_F(KxDxfFileDialogTest, AttributeAssignedTwiceIsRefusedAndTheAssignmentsNameThePoints)
{
    // ShowRow picks the row that the next TakeComboEntry assigns to, so the two calls belong
    // together in this order. Entry 2 on rows 0 and 1 gives PNR to both the point name and the
    // height, which OK refuses; entry 3 on row 1 then makes the height HOEHE.
    modal.onModal(D::kTemplateId, [this](UiProbe& d) {
        KxDxfLoadPage3& page = LoadSheetOf(d).m_page3;
        ASSERT_NE(page.GetList(), nullptr);
        EXPECT_EQ(page.GetList()->GetItemCount(), 6) << "point name, height, code and three attributes";
        EXPECT_EQ(page.GetList()->GetItemText(1, 1), QStringLiteral("Höhe"));
        EXPECT_EQ(page.GetList()->GetItemText(5, 1), QStringLiteral("Attribut 3"));
        // The combo box: " ", "* Blockname", "PNR", "HOEHE".
        page.ShowRow(0);
        page.TakeComboEntry(2);
        page.ShowRow(1);
        page.TakeComboEntry(2);
        d.click(IDOK);
        ASSERT_EQ(modal.boxes().size(), 1);
        EXPECT_EQ(modal.boxes().back().textId, 6007u);
        page.ShowRow(1);
        page.TakeComboEntry(3);
        // With a code in the layer row the second OK raises no question 6011; 6007 is the one box
        // this test has an answer for.
        LoadSheetOf(d).m_page1.GetList()->SetItemText(0, KxDxfLayerList::kCodeColumn, QStringLiteral("B"));
        d.click(IDOK);
    });
    modal.onBoxId(6007, 1);
    auto file = File(KxDxfFile::kPointType);
    ASSERT_EQ(file->Open(Data("coor_inserts.dxf"), 1), 1);
    // The first insert is named by its PNR attribute. The second has an empty one and keeps the
    // generated number, 100000 for the row's start plus 1 for its place.
    EXPECT_EQ(Names(*file), (std::vector<QString>{QStringLiteral("4711"), QStringLiteral("100001")}));
    QString stored;
    // The number in the key is the row of the page counted from 0, so ATTNAME_1 is the height row.
    // It must hold the corrected choice and not the refused PNR.
    KxServices::Get().GetPersist()->LoadKey(1, QStringLiteral("DxfLoadDialog"), QStringLiteral("ATTNAME_1"), &stored);
    EXPECT_EQ(stored, QStringLiteral("HOEHE"));
}

TEST_F(KxDxfFileDialogTest, LayerNamesBecomeTheEmptyCodesOrEveryCode)
{
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        KxDxfLayerList* list = LoadSheetOf(d).m_page1.GetList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 2);
        // The lambda reads the cells anew at every call, so the same expression shows the state
        // after each command.
        const auto codes = [list] {
            return QStringList({list->GetItemText(0, KxDxfLayerList::kCodeColumn),
                                list->GetItemText(1, KxDxfLayerList::kCodeColumn)});
        };
        const QStringList names = {list->GetItemText(0, 0), list->GetItemText(1, 0)};
        // The menu offers the two commands for a click into the code column only.
        for (const int column : {KxDxfLayerList::kNameColumn, KxDxfLayerList::kCodeColumn}) {
            // A fresh menu for each column, as entries appended for one column would otherwise
            // still be found for the next. The current column is set before AppendSelMenu because
            // the list decides by it what to offer.
            kxw::Menu menu;
            menu.CreatePopupMenu();
            list->SetCurColumn(column);
            list->AppendSelMenu(&menu);
            bool offered = false;
            for (int item = 0; item < menu.GetMenuItemCount(); ++item)
                offered = offered || menu.GetMenuItemID(item) == KxDxfLayerList::kAllCodesCommand;
            EXPECT_EQ(offered, column == KxDxfLayerList::kCodeColumn) << column;
        }
        list->SetItemText(0, KxDxfLayerList::kCodeColumn, QStringLiteral("X"));
        // A single blank counts as an empty code. The codes X and blank become X and the second
        // layer's name with the first command; the second command then overwrites X as well.
        list->SetItemText(1, KxDxfLayerList::kCodeColumn, QStringLiteral(" "));
        list->PerformSelection(KxDxfLayerList::kEmptyCodesCommand);
        EXPECT_EQ(codes(), QStringList({QStringLiteral("X"), names[1]}));
        list->PerformSelection(KxDxfLayerList::kAllCodesCommand);
        EXPECT_EQ(codes(), names);
        // Ending the dialog directly goes past the checks that OK makes, and Open answers 0 for it
        // below.
        d.dialog()->EndDialog(IDCANCEL);
    });
    auto file = File(KxDxfFile::kLineType);
    EXPECT_EQ(file->Open(Data("coor_lines.dxf"), 1), 0);
}

TEST_F(KxDxfFileDialogTest, LayerOfTheSameNameAndKindGetsTheCodeGivenLastTime)
{
    // The unticked row "P" makes no object type of its code, so only the remembered list can bring it back.
    const auto row = [](UiProbe& d, const char* name) {
        // Rows are found by their layer name, so the test doesn't depend on their order. -1 stands
        // for no such row, which the first script rules out for P before it uses the number.
        KxDxfLayerList* list = LoadSheetOf(d).m_page1.GetList();
        for (int r = 0; r < list->GetItemCount(); ++r)
            if (list->GetItemText(r, 0) == QLatin1String(name))
                return r;
        return -1;
    };
    QString shownFirst;
    modal.onModal(D::kTemplateId, [&](UiProbe& d) {
        KxDxfLayerList* list = LoadSheetOf(d).m_page1.GetList();
        ASSERT_GE(row(d, "P"), 0);
        // Taken before the cell is changed and compared after the first Open. If PC had been there
        // from the start, the second dialog would prove nothing about remembering.
        shownFirst = list->GetItemText(row(d, "P"), KxDxfLayerList::kCodeColumn);
        list->SetItemText(row(d, "P"), KxDxfLayerList::kCodeColumn, QStringLiteral("PC"));
        list->SetCheck(row(d, "P"), 0);
        // L stays ticked and gets a code, so OK loads without asking about missing codes.
        list->SetItemText(row(d, "L"), KxDxfLayerList::kCodeColumn, QStringLiteral("LC"));
        d.click(IDOK);
    });
    // The second script in the queue, meant for the second Open below. Both have the same template
    // id and are told apart by their order.
    modal.onModal(D::kTemplateId, [&](UiProbe& d) {
        EXPECT_EQ(LoadSheetOf(d).m_page1.GetList()->GetItemText(row(d, "P"), KxDxfLayerList::kCodeColumn),
                  QStringLiteral("PC"));
        d.dialog()->EndDialog(IDCANCEL);
    });
    // The file is a temporary that ends with this statement. The next line makes a new one, so the
    // code PC cannot come from the old object and must have been stored outside it.
    ASSERT_EQ(File(KxDxfFile::kLineType)->Open(Data("coor_lines.dxf"), 1), 1);
    EXPECT_NE(shownFirst, QStringLiteral("PC")) << "nothing remembered before";
    EXPECT_EQ(File(KxDxfFile::kLineType)->Open(Data("coor_lines.dxf"), 1), 0);
}

TEST_F(KxDxfFileDialogTest, PointNamePageEnablesTolerancesByItsChecks)
{
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        KxDxfLoadPage2& page = LoadSheetOf(d).m_page2;
        UiProbe p(&page);
        using P = KxDxfLoadPage2;
        EXPECT_EQ(p.check(P::kMatchPositionId), 1) << "first run: names taken over";
        EXPECT_EQ(p.text(P::kPositionToleranceId), QStringLiteral("1.0"));
        EXPECT_FALSE(p.enabled(P::kHeightToleranceId));
        p.click(P::kMatchHeightId);
        EXPECT_TRUE(p.enabled(P::kHeightToleranceId));
        // Unticking the position match switches off the whole group. The height tolerance goes
        // grey although its own check was ticked just before, so the position check ranks above
        // the height check.
        p.click(P::kMatchPositionId);
        for (const int id : {P::kPositionToleranceId, P::kMatchHeightId, P::kMatchCodeId, P::kHeightToleranceId})
            EXPECT_FALSE(p.enabled(id)) << id;
        d.dialog()->EndDialog(IDCANCEL);
    });
    auto file = File(KxDxfFile::kPointType);
    EXPECT_EQ(file->Open(Data("coor_points.dxf"), 1), 0) << "a cancelled dialog reads nothing";
}

TEST_F(KxDxfFileDialogTest, SaveSheetStartsWithTheFirstRunDefaultsAndTheAttributePageFollowsTheOutput)
{
    modal.onModal(KxPropertySheet::DefaultTemplateId, [](UiProbe& d) {
        KxDxfSaveSheet& sheet = SaveSheetOf(d);
        using P = KxDxfSavePage1;
        UiProbe p(&sheet.m_page1);
        EXPECT_EQ(d.caption(), QStringLiteral("Punkte im DXF-Format speichern"));
        EXPECT_EQ(p.comboSel(P::kFormatId), 0);
        EXPECT_EQ(p.comboItems(P::kFormatId),
                  QStringList({QStringLiteral("DXF R12"), QStringLiteral("DXF 2004"), QStringLiteral("DXF 2012")}));
        EXPECT_EQ(p.comboSel(P::kExportModeId), 0);
        EXPECT_EQ(p.text(P::kTextHeightId), QStringLiteral("2.0"));
        EXPECT_EQ(p.comboSel(P::kLayerDefId), 0);
        EXPECT_EQ(p.comboSel(P::kSymbolDefId), 0);
        // One page with point output, two with block output, and back to one. The sheet is changed
        // as soon as the combo box is, without waiting for OK.
        EXPECT_EQ(sheet.GetPageCount(), 1);
        p.select(P::kExportModeId, 1);
        EXPECT_EQ(sheet.GetPageCount(), 2);
        EXPECT_FALSE(p.visible(P::kTextHeightId));
        EXPECT_FALSE(p.visible(P::kSplitLayersId));
        p.select(P::kExportModeId, 0);
        EXPECT_EQ(sheet.GetPageCount(), 1);
        EXPECT_TRUE(p.visible(P::kTextHeightId));
        // Entry 2 is DXF 2012, whose version mark AC1024 is looked for in the written file. The
        // first entry, R12, would give AC1009, so the test shows that the choice reached the
        // writer.
        p.select(P::kFormatId, 2);
        d.click(IDOK);
    });
    auto file = File(KxDxfFile::kPointType);
    ASSERT_EQ(file->Open(temp.filePath(QStringLiteral("p.dxf")), 4), 1);
    // No point was written between Open and Close, and Close still answers 1 and leaves a file
    // with its version header.
    EXPECT_EQ(file->Close(), 1);
    QFile written(temp.filePath(QStringLiteral("p.dxf")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("AC1024"));
}

TEST_F(KxDxfFileDialogTest, HeightTextsOfTheNamePage)
{
    struct Case
    {
        const char* height;
        const char* text;
    };
    // The number is shown with two decimals whatever was typed: 1.5 becomes 1.50. A height of
    // 0.001 gives the text that no names are put out instead of 0.00 mm.
    for (const Case& c : {Case{"0.001", "(Keine Punktnamen ausgeben)"}, Case{"1.5", "(1.50 mm im Maßstab 1:1000)"},
                          Case{"2.0", "(2.00 mm im Maßstab 1:1000)"}})
        EXPECT_EQ(KxDxfSavePage1::HeightText(QString::fromLatin1(c.height)), QString::fromUtf8(c.text)) << c.height;
}

TEST_F(KxDxfFileDialogTest, StoredBlockOutputOpensBothPagesAndDecimalsAreCheckedOnlyWithTickedRows)
{
    // The same number as entry 1 of the output combo box. It has to be stored before Open, since
    // the sheet takes its starting state from there and must show two pages without a selection.
    int blocks = 1;
    KxServices::Get().GetPersist()->SaveKey(1, QStringLiteral("DxfSaveDialog"), QStringLiteral("EXPORT"), &blocks,
                                            KxFeedback::Silent());
    modal.onModal(KxPropertySheet::DefaultTemplateId, [this](UiProbe& d) {
        KxDxfSaveSheet& sheet = SaveSheetOf(d);
        ASSERT_EQ(sheet.GetPageCount(), 2);
        sheet.SetActivePage(1);
        KxDxfSavePage2& page = sheet.m_page2;
        ASSERT_NE(page.GetList(), nullptr);
        EXPECT_EQ(page.GetList()->GetItemCount(), 10) << "seven fixed rows and three attributes";
        UiProbe p(&page);
        // 7 decimals are refused with 6035 while attribute rows are ticked. The value stays in the
        // field for the second OK, which passes because the rows are unticked by then and the
        // field is disabled.
        p.type(KxDxfSavePage2::kDigitsId, QStringLiteral("7"));
        d.click(IDOK);
        ASSERT_EQ(modal.boxes().size(), 1);
        EXPECT_EQ(modal.boxes().back().textId, 6035u);
        // Without a ticked row nothing is checked.
        for (int row = 0; row < page.GetList()->GetItemCount(); ++row)
            page.GetList()->SetCheck(row, 0);
        // The ticks were changed by code and not by a click, so the page is told to work out its
        // enabled state again.
        page.UpdateControls();
        EXPECT_FALSE(p.enabled(KxDxfSavePage2::kDigitsId));
        d.click(IDOK);
    });
    modal.onBoxId(6035, 1);
    auto file = File(KxDxfFile::kPointType);
    ASSERT_EQ(file->Open(temp.filePath(QStringLiteral("b.dxf")), 4), 1);
    // Still the one box from the first OK, which shows that the second OK raised none.
    EXPECT_EQ(modal.boxes().size(), 1);
}
} // namespace kxdxffiledialogtest
