// The raw option sheets' attribute and line pages, the condition checks of OK of the Trimble and Zeiss sheets,
// the Zeiss column clipping and the file page's View and Edit buttons, driven offscreen.
#include "KxRawSheetTestSupport.h"

#include "KxTestEnv.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxTextView.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "rawconv/KxRawPrepare.h"
#include "rawconv/KxZeissValue.h"
#include "rawconv/ui/KxRawTopconDialog.h"
#include "rawconv/ui/KxRawTrimbleDialog.h"
#include "rawconv/ui/KxRawZeissDialog.h"
#include "rawfile/KxRawFile.h"
#include "rawfile/KxRawTexts.h"
#include "rawfile/KxRawType.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kxrawsheetpagestest
{
constexpr int kZFile = 5714, kNameWhere = 5721, kNameCondition = 5722, kProjectCondition = 5644;
/// The tab of each page in the order the device sheets add them.
constexpr int kStationTab = 1, kTargetTab = 2, kAttributeTab = 3, kLineTab = 4, kProjectTab = 5;
/// The attribute page's row k: use box, where and condition.
constexpr int UseId(int row)
{
    return KxTachyPage3::kFirstCheck + 3 * row;
}
constexpr int WhereId(int row)
{
    return UseId(row) + 1;
}

class KxRawSheetPagesTest : public KxRawSheetTest
{
protected:
    void SetUp() override
    {
        KxRawSheetTest::SetUp();
        files = {kxrawtest::WriteText(data, QStringLiteral("A.DC"), {QStringLiteral("00NMSC V10.70")})};
        zFile = data.filePath(QStringLiteral("OUT.Z"));
        ASSERT_NE(types, nullptr);
    }

    /// Names the Z-file, the station and the target of a sheet in its pages.
    static void NameStationAndTarget(kxw::test::UiProbe& d, KxRawTachyDialog& sheet, const QString& zFile,
                                     const char* where)
    {
        kxw::test::UiProbe(&sheet.m_page1).type(kZFile, zFile);
        d.select(kxw::PropertySheet::TabControlId, kStationTab);
        kxw::test::UiProbe(&sheet.m_page2).type(kNameWhere, QLatin1String(where));
        d.select(kxw::PropertySheet::TabControlId, kTargetTab);
        kxw::test::UiProbe(&sheet.m_page3).type(kNameWhere, QLatin1String(where));
    }

    QStringList files;
    QString zFile;
    KxLinkMethodGuard linkMethod;
    KxObjectTypes* const types = linkMethod.types;
};

// The code and an attribute typed on the attribute page and the line coding of the line page reach their slots;
// an attribute whose use box is cleared is not read; the line method chosen goes to the object types on OK and
// the next sheet shows it again.
TEST_F(KxRawSheetPagesTest, AttributeAndLinePagesFillTheirSlotsAndTheLineMethodIsKept)
{
    types->SetLinkMethod(0, 0, 0, nullptr);
    KxRawTrimbleDialog sheet(files, QString(), 0, nullptr);
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        NameStationAndTarget(d, sheet, zFile, "05-20");
        d.select(kxw::PropertySheet::TabControlId, kAttributeTab);
        kxw::test::UiProbe attributes(&sheet.m_pageAttributes);
        EXPECT_EQ(attributes.text(WhereId(0)), QStringLiteral("85-100")) << "the code's preset";
        EXPECT_EQ(attributes.check(UseId(0)), kxm::BST_CHECKED);
        attributes.click(UseId(1));
        attributes.type(WhereId(1), QStringLiteral("101-116"));
        attributes.click(UseId(2));
        attributes.type(WhereId(2), QStringLiteral("117-132"));
        attributes.click(UseId(2));
        d.select(kxw::PropertySheet::TabControlId, kLineTab);
        kxw::test::UiProbe lines(&sheet.m_pageLines);
        lines.select(KxTachyPageL::kMethodId, 2);
        lines.type(KxTachyPageL::kCodingWordId, QStringLiteral("133-148"));
        lines.type(KxTachyPageL::kCodingConditionId, QStringLiteral("[01-02] = 'D9'"));
        d.click(IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    const KxRawTrimbleOptions options = sheet.GetFieldSpecs();
    EXPECT_EQ(options.columns[21], 85100);
    EXPECT_EQ(options.conditions[21], QStringLiteral("[01-02] = 'D9'"));
    EXPECT_EQ(options.columns[22], 101116);
    EXPECT_EQ(options.columns[23], 0) << "its use box was cleared";
    EXPECT_EQ(options.columns[6], 133148);
    EXPECT_EQ(options.conditions[6], QStringLiteral("[01-02] = 'D9'"));
    EXPECT_EQ(types->GetLinkMethod(nullptr, nullptr, nullptr), 2);

    types->SetLinkMethod(0, 0, 0, nullptr);
    KxRawTrimbleDialog again(files, QString(), 0, nullptr);
    int shownMethod = -1;
    QString shownAttribute;
    kxw::test::ModalDriver modalAgain;
    modalAgain.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        d.select(kxw::PropertySheet::TabControlId, kLineTab);
        shownMethod = kxw::test::UiProbe(&again.m_pageLines).comboSel(KxTachyPageL::kMethodId);
        d.select(kxw::PropertySheet::TabControlId, kAttributeTab);
        shownAttribute = kxw::test::UiProbe(&again.m_pageAttributes).text(WhereId(1));
        d.click(IDCANCEL);
    });
    again.DoModal();
    EXPECT_EQ(shownMethod, 2) << "the stored method, not the object types' 0";
    EXPECT_EQ(shownAttribute, QStringLiteral("101-116"));
}

// OK refuses a condition that is no term over bracketed columns with the device's message and shows the page that
// holds it; a good condition everywhere closes the sheet.
TEST_F(KxRawSheetPagesTest, TrimbleAndZeissOkRefuseABadConditionOnItsPage)
{
    struct Case
    {
        const char* what;
        bool zeiss;
        int tab;
        int id;
        const char* condition;
        unsigned box; ///< 0: no box, the sheet closes
    };
    const Case cases[] = {
        {"Trimble station name without brackets", false, kStationTab, kNameCondition, "01-02 = 'E0'", 5894},
        {"Trimble code, brackets unbalanced", false, kAttributeTab, WhereId(0) + 1, "[01-02 = 'D9'", 5894},
        {"Trimble line coding", false, kLineTab, KxTachyPageL::kCodingConditionId, "([01-02] = 'D9'", 5894},
        {"Trimble project, a good term", false, kProjectTab, kProjectCondition, "[01-02] = '10'", 0},
        {"Zeiss project", true, kProjectTab, kProjectCondition, "[9-10] [", 5836},
        {"Zeiss target name", true, kTargetTab, kNameCondition, "9 = 2", 5836},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<KxRawTachyDialog> sheet;
        if (c.zeiss)
            sheet = std::make_unique<KxRawZeissDialog>(files, QString(), 8, nullptr);
        else
            sheet = std::make_unique<KxRawTrimbleDialog>(files, QString(), 0, nullptr);
        kxw::PropertyPage* const pages[] = {nullptr,
                                            &sheet->m_page2,
                                            &sheet->m_page3,
                                            &sheet->m_pageAttributes,
                                            &sheet->m_pageLines,
                                            &sheet->m_page4};
        kxw::PropertyPage* activeAfterOk = nullptr;
        kxw::test::ModalDriver modal;
        modal.onBoxMatching([](const kxw::MessageBoxRecord&) { return true; }, 1);
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            NameStationAndTarget(d, *sheet, zFile, "10-20");
            d.select(kxw::PropertySheet::TabControlId, c.tab);
            kxw::test::UiProbe page(pages[c.tab]);
            // The coding is open for a method that links lines.
            if (c.tab == kLineTab)
                page.select(KxTachyPageL::kMethodId, 2);
            page.type(c.id, QLatin1String(c.condition));
            d.select(kxw::PropertySheet::TabControlId, kStationTab);
            d.click(IDOK);
            activeAfterOk = sheet->GetActivePage();
            if (c.box)
                d.click(IDCANCEL);
        });
        EXPECT_EQ(sheet->DoModal(), c.box ? IDCANCEL : IDOK);
        if (!c.box) {
            EXPECT_TRUE(modal.boxes().empty());
            continue;
        }
        ASSERT_EQ(modal.boxes().size(), 1);
        EXPECT_EQ(modal.boxes()[0].format.section(u'|', 0, 0), kxraw::Text(c.box).section(u'|', 0, 0));
        EXPECT_EQ(activeAfterOk, pages[c.tab]);
    }
}

// The REC 500 and REC-E sheets ask for the station and target names; the R4 and R5 files carry stake-out results
// only and their sheets do not.
TEST_F(KxRawSheetPagesTest, ZeissSheetsAskForNamesOnlyForRecorderObservations)
{
    const struct
    {
        unsigned rawType;
        int result;
    } cases[] = {{8, IDCANCEL}, {9, IDCANCEL}, {10, IDOK}, {11, IDOK}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rawType);
        KxRawZeissDialog sheet(files, QString(), c.rawType, nullptr);
        kxw::test::ModalDriver modal;
        modal.onBoxMatching([](const kxw::MessageBoxRecord&) { return true; }, 1);
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            kxw::test::UiProbe(&sheet.m_page1).type(kZFile, zFile);
            d.select(kxw::PropertySheet::TabControlId, kStationTab);
            kxw::test::UiProbe(&sheet.m_page2).type(kNameWhere, QString());
            d.click(IDOK);
            if (c.result == IDCANCEL)
                d.click(IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), c.result);
        EXPECT_EQ(modal.boxes().size(), c.result == IDCANCEL ? 1u : 0u);
    }
}

// Each Zeiss model starts from its own presets; a column range beyond the model's name columns is clipped.
TEST_F(KxRawSheetPagesTest, ZeissPresetsFollowTheModelAndColumnsAreClipped)
{
    const struct
    {
        unsigned rawType;
        int station;
        const char* stationCondition;
        int target;
        int code;
        int project;
        int fixed[5]; ///< the value columns of an observation line
    } cases[] = {{8, 23030, "[09-10] = 10", 23030, 32035, 35035, {39050, 54066, 70078, 39050, 70078}},
                 {9, 22030, "[31-31] = 1", 22030, 0, 40045, {52066, 75089, 99113, 52066, 99113}},
                 {10, 14017, "[11-11] = 1", 14017, 12013, 17017, {21037, 41057, 61077, 21037, 61077}},
                 {11, 23026, "[20-20] = 1", 23026, 21022, 26026, {30046, 50066, 70086, 30046, 70086}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rawType);
        KxRawZeissDialog sheet(files, QString(), c.rawType, nullptr);
        kxw::test::ModalDriver modal;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            kxw::test::UiProbe(&sheet.m_page1).type(kZFile, zFile);
            d.select(kxw::PropertySheet::TabControlId, kProjectTab);
            kxw::test::UiProbe(&sheet.m_page4).type(kProjectCondition - 1, QStringLiteral("40-45"));
            d.click(IDOK);
        });
        ASSERT_EQ(sheet.DoModal(), IDOK) << "the presets pass the checks of OK";
        const KxRawZeissOptions options = sheet.GetFieldSpecs();
        EXPECT_EQ(options.columns[7], c.station);
        EXPECT_EQ(options.conditions[7], QLatin1String(c.stationCondition));
        EXPECT_EQ(options.columns[11], c.target);
        EXPECT_EQ(options.columns[21], c.code);
        EXPECT_EQ(options.columns[0], c.project) << "the project's columns end at the model's limit";
        EXPECT_EQ(options.allLines, 1);
        EXPECT_EQ(options.dropLeadingZeros, 1);
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(options.columns[30 + k], c.fixed[k]) << 30 + k;
            EXPECT_EQ(options.conditions[30 + k], options.conditions[11]) << "under the target name's condition";
        }
        for (std::size_t k = 35; k < 39; ++k)
            EXPECT_EQ(options.columns[k], 0) << k;
    }
}

// A hand-written REC-E (M5) file whose names stand where the model's presets look for them loads through its sheet
// with nothing typed but the Z-file, byte for byte into its expected Z-file.
TEST_F(KxRawSheetPagesTest, RecEFileLoadsThroughItsSheetsPresets)
{
    const QString source = data.filePath(QStringLiteral("M5.DAT"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/zeiss/M5.DAT")), source));
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxRawZeissDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        kxw::test::UiProbe(&sheet->m_page1).type(kZFile, zFile);
        d.click(IDOK);
    });
    KxDialogFeedback feedback;
    KxRawFile file(feedback);
    const KxRawType types;
    const int prepared = WithoutCommentHeader(
        [&] { return KxRawPrepare(feedback, nullptr).Prepare(file, {types.GetIndex(9) + 1, {source}, 0, {}}); });
    ASSERT_EQ(prepared, 1);
    EXPECT_EQ(kxrawtest::Bytes(zFile), kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/zeiss/M5.Z"))))
        << kxrawtest::Lines(zFile).join(u'\n').toStdString();
}

TEST(KxTopconInfoTest, InfoTextsGiveTheirFieldNumbers)
{
    const struct
    {
        const char* text;
        int field;
    } cases[] = {{"", 0},       {"  ", 0},     {"NOTE", 1},   {" note ", 1}, {"XS.3", 3},
                 {"xs.12", 12}, {"XS.", -1},   {"XS3", -1},   {"word 3", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(KxRawTopconDialog::ParseInfo(QLatin1String(c.text)), c.field) << c.text;
}

// FC6/GTS7 files get the attribute and line pages, the code first read from word 3; OK refuses an info text that
// names no place on the attribute page and gives the field numbers of the others. FC2 files show the file page
// alone and give no field numbers.
TEST_F(KxRawSheetPagesTest, TopconFc6SheetReadsItsInfoPlacesAndRefusesUnknownOnes)
{
    KxRawTopconDialog sheet(files, 17, QString(), nullptr);
    QString codePreset;
    kxw::PropertyPage* activeAfterOk = nullptr;
    kxw::test::ModalDriver modal;
    modal.onBoxMatching([](const kxw::MessageBoxRecord&) { return true; }, 1);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        kxw::test::UiProbe(&sheet.m_page1).type(kZFile, zFile);
        d.select(kxw::PropertySheet::TabControlId, 1);
        kxw::test::UiProbe attributes(&sheet.m_pageAttributes);
        codePreset = attributes.text(WhereId(0));
        attributes.click(UseId(1));
        attributes.type(WhereId(1), QStringLiteral("word 5"));
        d.select(kxw::PropertySheet::TabControlId, 0);
        d.click(IDOK);
        activeAfterOk = sheet.GetActivePage();
        attributes.type(WhereId(1), QStringLiteral("NOTE"));
        attributes.click(UseId(2));
        attributes.type(WhereId(2), QStringLiteral("XS.7"));
        d.click(IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(codePreset, QStringLiteral("XS.3"));
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].format.section(u'|', 0, 0), kxraw::Text(5910).section(u'|', 0, 0));
    EXPECT_EQ(activeAfterOk, &sheet.m_pageAttributes);
    EXPECT_EQ(sheet.GetSettings(), (std::array<int, 9>{3, 1, 7, 0, 0, 0, 0, 0, 0}));

    KxRawTopconDialog fc2(files, 7, QString(), nullptr);
    int tabs = -1;
    kxw::test::ModalDriver fc2Modal;
    fc2Modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        tabs = fc2.GetPageCount();
        kxw::test::UiProbe(&fc2.m_page1).type(kZFile, zFile);
        d.click(IDOK);
    });
    ASSERT_EQ(fc2.DoModal(), IDOK);
    EXPECT_EQ(tabs, 1);
    EXPECT_EQ(fc2.GetSettings(), (std::array<int, 9>{}));
}

TEST(KxZeissColumnsTest, ColumnTextsAreClippedToTheModelsNameColumns)
{
    const struct
    {
        unsigned rawType;
        const char* text;
        int code;
        bool clipped;
    } cases[] = {
        {8, "10-20", 10020, false}, {8, "40-45", 35035, true},  {8, "1-5", 5005, true},
        {8, "12", 12012, false},    {8, "12 14", 12014, false}, {8, "20-10", 10010, true},
        {9, "10-30", 22030, true},  {10, "12-25", 12017, true}, {11, "21-22", 21022, false},
        {8, "", 0, false},          {8, "ab", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool clipped = !c.clipped;
        EXPECT_EQ(ParseZeissColumns(c.rawType, QLatin1String(c.text), &clipped), c.code);
        EXPECT_EQ(clipped, c.clipped);
    }
}

// View and Edit carry their pictures and tips; View opens the text window with the viewer's reduced buttons (no
// export), Edit with all of them.
TEST_F(KxRawSheetPagesTest, ViewAndEditButtonsShowTipsAndTheViewerHasTheReducedButtons)
{
    constexpr int kView = 5622, kEdit = 5623, kExport = 1624;
    KxRawTrimbleDialog sheet(files, QString(), 0, nullptr);
    QStringList tips;
    std::vector<bool> exportShown;
    kxw::test::ModalDriver modal;
    modal.onModal(
        KxTextView::kTemplateId,
        [&](kxw::test::UiProbe& d) {
            exportShown.push_back(d.visible(kExport));
            d.close();
        },
        2);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        for (int id : {kView, kEdit}) {
            auto* button = qobject_cast<QAbstractButton*>(sheet.m_page1.GetDlgItem(id)->GetWidget());
            ASSERT_NE(button, nullptr);
            tips << button->toolTip();
        }
        d.pressKey(Qt::Key_F3);
        d.pressKey(Qt::Key_F4);
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(tips, (QStringList{QStringLiteral("Datei ansehen (F3)"), QStringLiteral("Datei bearbeiten (F4)")}));
    EXPECT_EQ(exportShown, (std::vector<bool>{false, true}));
}
// A sheet that grew to its largest page after it was placed is moved back into the screen's free area: its top
// left corner inside, and its bottom too where it fits (the window without the frame that the desktop adds).
TEST_F(KxRawSheetPagesTest, SheetThatGrewIsKeptOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QPoint& ownerAt : {QPoint(area.right() - 100, area.bottom() - 100), QPoint(-300, -300)}) {
        SCOPED_TRACE(ownerAt.x());
        mainWindow.GetWidget()->move(ownerAt);
        KxRawTrimbleDialog sheet(files, QString(), 0, &mainWindow);
        QRect frame;
        kxw::test::ModalDriver modal;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            // Where the sheet put itself: its corner and its size without the frame the desktop added at showing.
            frame = QRect(sheet.GetWidget()->frameGeometry().topLeft(), sheet.GetWidget()->size());
            d.click(IDCANCEL);
        });
        sheet.DoModal();
        EXPECT_TRUE(area.contains(frame.topLeft())) << frame.x() << "," << frame.y();
        EXPECT_TRUE(frame.bottom() <= area.bottom() || frame.top() == area.top()) << frame.bottom();
        EXPECT_TRUE(frame.right() <= area.right() || frame.left() == area.left()) << frame.right();
    }
}
} // namespace kxrawsheetpagestest
