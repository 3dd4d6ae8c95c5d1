// The levelling option sheets, driven offscreen: every family's fixture loaded through its sheet gives its
// expected levelling Z-file; the file page's input list, proposed Z-file, write mode and refusal of an input as
// Z-file; the change-point choices and their fields; the columns without a condition caption; the profile rows
// that wait for a centre line; the Leica rows kept over a restart as word codes; Sokkia's refusal of ">=".
#include "KxRawSheetTestSupport.h"
#include "KxTestEnv.h"

#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxTextView.h"
#include "instruments/KxLeicaTerm.h"
#include "instruments/KxLeicaWords.h"
#include "platform/KxIds.h"
#include "rawconv/KxNivPrepare.h"
#include "rawconv/KxNivSheetDecision.h"
#include "rawconv/KxSokkiaColumns.h"
#include "rawconv/ui/KxNivGeodiDialog.h"
#include "rawconv/ui/KxNivLeicaDialog.h"
#include "rawconv/ui/KxNivSheets.h"
#include "rawconv/ui/KxNivSokkiaDialog.h"
#include "rawconv/ui/KxNivZeissDialog.h"
#include "rawfile/KxNivFile.h"
#include "rawfile/KxNivType.h"
#include "rawfile/KxRawTexts.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <utility>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace kxnivsheetstest
{
constexpr int kInput = 6573, kType = 6574, kZFile = 6576, kOverwrite = 6577, kAppend = 6578, kOption = 6579,
              kReport = 6580;
// The tests count on a condition field having the id after its where field: the temperature's
// condition has no name here and is reached as kTemperatureWhere + 1.
constexpr int kLineWhere = 6591, kLineCondition = 6592, kInstrumentWhere = 6662, kInstrumentCondition = 6663,
              kFirstChoice = 6593, kZeros = 6594, kAtLeast = 6595, kBelow = 6596, kMask = 6556, kUpperLimit = 6597,
              kLowerLimit = 6554, kMaskText = 6555, kOrder = 6598;
constexpr int kStaffCondition = 6602, kConditionCaption = 6613, kCodeUse = 6614, kCodeWhere = 6615, kCodeCondition = 6616;
constexpr int kCenterLineWhere = 6671, kDefaultCenterLine = 6673, kStationOnWhere = 6674, kStationOffWhere = 6653,
              kOffsetWhere = 6676;
constexpr int kDecimals = 6661, kTemperatureWhere = 6659;

class KxNivSheetsTest : public KxRawSheetTest
{
protected:
    void SetUp() override
    {
        // The base class's SetUp comes first, since `data` is the folder the files are written to.
        KxRawSheetTest::SetUp();
        // Three files with different point names, so that a text shown tells which file it came
        // from.
        files = QStringList{kxrawtest::WriteText(data, QStringLiteral("A.GSI"), {QStringLiteral("11...0+00000BM1")}),
                            kxrawtest::WriteText(data, QStringLiteral("B.GSI"), {QStringLiteral("11...0+00000BM2")}),
                            kxrawtest::WriteText(data, QStringLiteral("C.GSI"), {QStringLiteral("11...0+00000BM3")})};
    }

    QStringList files;
};

// The whole road: the levelling type chosen, its sheet opens with the type and the files, the Z-file typed, OK;
// the family's driver writes the expected levelling file, which is then the file read.
TEST_F(KxNivSheetsTest, EveryFamilysFixtureLoadsThroughItsSheet)
{
    // `chosenType` is what the load is asked for, `sheetType` what the sheet must show. They
    // differ in the Leica case, where GSI-16 (3) is chosen for a GSI-8 file (4).
    struct Case
    {
        const char* what;
        unsigned chosenType;
        const char* fixture;
        const char* expected;
        unsigned sheetType; ///< the type the sheet shows
    };
    const Case cases[] = {
        {"Geodimeter", 2, "rawconv/geodiniv/LINE.JOB", "rawconv/geodiniv/LINE.Z", 2},
        {"Leica GSI-8 chosen as GSI-16", 3, "rawconv/gsiniv/LINE.GSI", "rawconv/gsiniv/LINE.Z", 4},
        {"Sokkia SDR", 5, "rawconv/sdrniv/LINE.SDR", "rawconv/sdrniv/LINE.Z", 5},
        {"Topcon", 6, "rawconv/topconniv/LINE.LEV", "rawconv/topconniv/LINE.Z", 6},
        {"Zeiss REC 500", 7, "rawconv/zeissniv/LINE.DAT", "rawconv/zeissniv/LINE.Z", 7},
        {"Leica Sprinter", 9, "rawconv/sprinter/REPORT.CSV", "rawconv/sprinter/REPORT.Z", 9},
    };
    const KxNivType types;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString source = data.filePath(QFileInfo(QString::fromLatin1(c.fixture)).fileName());
        // QFile::copy does not replace a file, so a copy left in the folder would make the
        // assertion fail.
        QFile::remove(source);
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QString::fromLatin1(c.fixture)), source));
        const QString zFile = data.filePath(QStringLiteral("SHEET.Z"));
        // The cases share one Z-file name; removed, it cannot pass the result of the case before
        // on to this one.
        QFile::remove(zFile);
        // The driver and its script must stand before Prepare is called: the sheet is modal and
        // runs inside that call.
        kxw::test::ModalDriver modal;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            auto* sheet = dynamic_cast<KxNivFormatDialog*>(d.window());
            ASSERT_NE(sheet, nullptr);
            kxw::test::UiProbe filePage(&sheet->m_page1);
            EXPECT_EQ(filePage.text(kInput), source);
            EXPECT_EQ(filePage.text(kType), types.GetDescription(types.GetIndex(c.sheetType)));
            filePage.type(kZFile, zFile);
            filePage.click(kReport);
            d.click(IDOK);
        });
        // This feedback opens the real sheet for the decision; the later test with a recording
        // feedback has to call KxNivSheets::Show itself.
        KxDialogFeedback feedback;
        KxNivFile file(feedback);
        // Run within WithoutCommentHeader because the written file is compared byte for byte with
        // the expected one.
        const int prepared = WithoutCommentHeader([&] {
            // Prepare takes the type as its position in the type list plus one, not as the type
            // number.
            return KxNivPrepare(feedback, nullptr).Prepare(file, {types.GetIndex(c.chosenType) + 1, {source}, 0, {}});
        });
        ASSERT_EQ(prepared, 1);
        EXPECT_EQ(file.GetFileName(), zFile);
        EXPECT_EQ(kxrawtest::Bytes(zFile), kxrawtest::Bytes(kxtest::DataPath(QString::fromLatin1(c.expected))))
            << kxrawtest::Lines(zFile).join(u'\n').toStdString();
    }
}

TEST_F(KxNivSheetsTest, FilePageListsTheInputsProposesTheZFileAndFollowsItsWriteMode)
{
    // A file that exists, to be typed later: append can be chosen for such a Z-file and not for a
    // new one.
    const QString existing = kxrawtest::WriteText(data, QStringLiteral("OLD.Z"), {QStringLiteral("! alt")});
    KxNivLeicaDialog sheet(files, QStringLiteral("Leica GSI-8"), 4, nullptr);
    // The preset append mode does not show at first: the proposed A.Z does not exist, so the sheet
    // opens with overwrite ticked and both choices disabled.
    sheet.m_page1.writeMode = 5;
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        kxw::test::UiProbe filePage(&sheet.m_page1);
        EXPECT_EQ(d.caption(), QStringLiteral("Leica Import"));
        // The first input stands with its path, the others with their bare names.
        EXPECT_EQ(filePage.text(kInput), files[0] + QStringLiteral(", B.GSI, C.GSI"));
        // The proposal is the first input with its ending replaced: A.GSI gives A.Z in the same
        // folder.
        EXPECT_EQ(filePage.text(kZFile), data.filePath(QStringLiteral("A.Z")));
        EXPECT_FALSE(filePage.enabled(kOverwrite)) << "no Z-file yet";
        EXPECT_FALSE(filePage.enabled(kAppend));
        EXPECT_EQ(filePage.check(kOverwrite), 1);
        EXPECT_EQ(filePage.check(kReport), 1);
        EXPECT_FALSE(filePage.visible(kOption)) << "an option without a caption stays hidden";
        filePage.type(kZFile, existing);
        EXPECT_TRUE(filePage.enabled(kAppend));
        filePage.click(kAppend);
        d.click(IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    QString zFile;
    // 5 is append; a Z-file that does not exist yet gives 4, as the next test shows.
    EXPECT_EQ(sheet.GetZFile(zFile), 5);
    EXPECT_EQ(zFile, existing);
}

TEST_F(KxNivSheetsTest, AnInputNamedInOtherLetterCaseAsZFileIsRefusedOnTheFilePage)
{
    KxNivZeissDialog sheet(files, QString(), 7, nullptr);
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("hat denselben Namen wie eine der gegebenen Messwertdateien"), 1);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        // Lower-cased as a whole, path included, so a comparison that minds letter case would take
        // it for another file.
        kxw::test::UiProbe(&sheet.m_page1).type(kZFile, files[1].toLower());
        // Leaves the file page, so that finding tab 0 in front afterwards is the refusal's work.
        d.select(kxw::PropertySheet::TabControlId, 2);
        d.click(IDOK);
        EXPECT_EQ(d.tabSel(kxw::PropertySheet::TabControlId), 0) << "the file page comes to the front";
        // The sheet is still open after the refusal; with a new name the second OK closes it, and
        // the count of boxes below stays at one.
        kxw::test::UiProbe(&sheet.m_page1).type(kZFile, data.filePath(QStringLiteral("NEU.Z")));
        d.click(IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].format, kxraw::Text(6567));
    QString zFile;
    EXPECT_EQ(sheet.GetZFile(zFile), 4);
    EXPECT_EQ(zFile, data.filePath(QStringLiteral("NEU.Z")));
}

// Each change-point choice enables only its own field and gives its mode with its text.
TEST_F(KxNivSheetsTest, ChangePointChoicesEnableTheirFieldAndGiveTheirMode)
{
    struct Case
    {
        int radio;
        int mode;
        int field; ///< the one field enabled, 0 none
        const char* text;
    };
    // The modes are those of KxNivFile::IsMarkedPoint. Nothing is typed into the fields, so the
    // expected texts are the ones the sheet brings along: mode 3 reads kUpperLimit and mode 4
    // kLowerLimit.
    const Case cases[] = {
        {kFirstChoice, 1, 0, ""},          {kZeros, 2, 0, ""},          {kAtLeast, 3, kUpperLimit, "99000000"},
        {kBelow, 4, kLowerLimit, "1000"}, {kMask, 5, kMaskText, "P*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        KxNivLeicaDialog sheet(files, QString(), 4, nullptr);
        kxw::test::ModalDriver modal;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            kxw::test::UiProbe(&sheet.m_page1).type(kZFile, data.filePath(QStringLiteral("OUT.Z")));
            // Tabs count from 0 and page members from 1: tab 1 is m_page2.
            d.select(kxw::PropertySheet::TabControlId, 1);
            kxw::test::UiProbe page(&sheet.m_page2);
            page.click(c.radio);
            // With `field` 0 none of the ids matches, so the three fields must be disabled
            // together.
            for (int field : {kUpperLimit, kLowerLimit, kMaskText})
                EXPECT_EQ(page.enabled(field), field == c.field) << field;
            d.click(IDOK);
        });
        ASSERT_EQ(sheet.DoModal(), IDOK);
        QString text;
        EXPECT_EQ(sheet.GetChangePointMode(text), c.mode);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
    }
}

// Geodimeter: no condition column, no automatic numbering, no order box; the attribute page hides its condition
// caption; the where fields stay usable.
TEST_F(KxNivSheetsTest, SheetWithoutConditionsOrNumberingOpensWithZerosAndOnlyWhereFields)
{
    KxNivGeodiDialog sheet(files, QString(), nullptr);
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        d.select(kxw::PropertySheet::TabControlId, 1);
        kxw::test::UiProbe measurement(&sheet.m_page2);
        EXPECT_EQ(measurement.check(kZeros), 1) << "the stored first choice becomes \"00000000\"";
        EXPECT_FALSE(measurement.enabled(kFirstChoice));
        EXPECT_FALSE(measurement.enabled(kOrder));
        EXPECT_TRUE(measurement.enabled(kLineWhere));
        EXPECT_TRUE(measurement.enabled(kInstrumentWhere));
        EXPECT_FALSE(measurement.enabled(kLineCondition));
        EXPECT_FALSE(measurement.enabled(kInstrumentCondition));
        d.select(kxw::PropertySheet::TabControlId, 3);
        kxw::test::UiProbe attributes(&sheet.m_page4);
        EXPECT_FALSE(attributes.visible(kConditionCaption));
        EXPECT_FALSE(attributes.enabled(kCodeCondition));
        EXPECT_EQ(attributes.text(kCodeWhere), QStringLiteral("4=*"));
        EXPECT_EQ(attributes.check(kCodeUse), 1) << "a row with a where text is in use";
        d.click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

// The label table: the rows' labels, the point code only while its box is ticked, the readings fixed.
TEST_F(KxNivSheetsTest, GeodimeterLabelsComeFromTheRowsInUse)
{
    KxNivGeodiDialog sheet(files, QString(), nullptr);
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        kxw::test::UiProbe(&sheet.m_page1).type(kZFile, data.filePath(QStringLiteral("OUT.Z")));
        d.select(kxw::PropertySheet::TabControlId, 1);
        kxw::test::UiProbe(&sheet.m_page2).type(kLineWhere, QStringLiteral("81=*"));
        d.select(kxw::PropertySheet::TabControlId, 3);
        // The box opens ticked through its preset "4=*", so one click clears it.
        kxw::test::UiProbe(&sheet.m_page4).click(kCodeUse);
        d.click(IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // Indexed by row: the typed "81=*" gives 81 for the line, row 2, and a row without a label,
    // like 3, gives -1.
    const std::array<int, 31> labels = sheet.GetLabelCodes();
    EXPECT_EQ(labels[0], 50);
    EXPECT_EQ(labels[2], 81);
    EXPECT_EQ(labels[3], -1);
    // All the digits of "2=-9999".
    EXPECT_EQ(labels[14], 29999);
    EXPECT_EQ(labels[15], -1) << "the point code's box was cleared";
    EXPECT_EQ(labels[26], 5);
    EXPECT_EQ(labels[30], 17);
}

TEST_F(KxNivSheetsTest, ProfileRowsWaitForACentreLine)
{
    KxNivLeicaDialog sheet(files, QString(), 4, nullptr);
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        d.select(kxw::PropertySheet::TabControlId, 5);
        kxw::test::UiProbe profiles(&sheet.m_page6);
        EXPECT_EQ(profiles.text(kDefaultCenterLine), QStringLiteral("Achsname"));
        // The preset name alone counts as a centre line, so it has to go before the rows can be
        // seen disabled.
        profiles.type(kDefaultCenterLine, QString());
        EXPECT_FALSE(profiles.enabled(kStationOnWhere));
        EXPECT_FALSE(profiles.enabled(kStationOffWhere));
        EXPECT_FALSE(profiles.enabled(kOffsetWhere));
        // Either field will do: a where text brings the rows back while the default name is empty.
        profiles.type(kCenterLineWhere, QStringLiteral("41.08-15"));
        EXPECT_TRUE(profiles.enabled(kStationOnWhere));
        EXPECT_TRUE(profiles.enabled(kOffsetWhere)) << "the preset station text is there";
        // The offset needs a station text besides the centre line, which is still set here. The
        // loop empties both station rows, the where field and the field with the id after it.
        for (int station : {kStationOnWhere, kStationOnWhere + 1, kStationOffWhere, kStationOffWhere + 1})
            profiles.type(station, QString());
        EXPECT_FALSE(profiles.enabled(kOffsetWhere)) << "no station text";
        // 21 characters are typed and the field keeps 16.
        profiles.type(kDefaultCenterLine, QStringLiteral("A12345678901234567890"));
        EXPECT_EQ(profiles.text(kDefaultCenterLine).size(), 16);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

// The Leica rows typed are kept under the type's keys and come back as word codes; the presets of GSI-8, the
// readings' words and the temperature decimals (shown on the project page) with them.
TEST_F(KxNivSheetsTest, LeicaRowsAreKeptAndGiveTheirWordCodes)
{
    {
        // A scope of its own: the first sheet is gone before the second opens, so what the second
        // gives must come from the stored settings and not from the first object.
        KxNivLeicaDialog sheet(files, QString(), 4, nullptr);
        kxw::test::ModalDriver modal;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            kxw::test::UiProbe(&sheet.m_page1).type(kZFile, data.filePath(QStringLiteral("OUT.Z")));
            d.select(kxw::PropertySheet::TabControlId, 1);
            kxw::test::UiProbe measurement(&sheet.m_page2);
            measurement.type(kLineWhere, QStringLiteral("41.10-15"));
            measurement.type(kLineCondition, QStringLiteral("[41.08-09] = 21"));
            // Ticked here to be looked at twice: this sheet reports 1, the one opened afterwards
            // 0.
            measurement.click(kOrder);
            d.select(kxw::PropertySheet::TabControlId, 4);
            kxw::test::UiProbe project(&sheet.m_page5);
            EXPECT_TRUE(project.visible(kDecimals));
            EXPECT_EQ(project.comboSel(kDecimals), 1);
            // Moves off the value the sheet opens with, 1, so that the 2 read later must have been
            // stored.
            project.select(kDecimals, 2);
            d.click(IDOK);
        });
        ASSERT_EQ(sheet.DoModal(), IDOK);
        EXPECT_EQ(sheet.GetSightOrderFlag(), 1);
    }
    KxNivLeicaDialog again(files, QString(), 4, nullptr);
    kxw::test::ModalDriver modal;
    // The second sheet is confirmed untouched; what it gives is what it loaded.
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) { d.click(IDOK); });
    ASSERT_EQ(again.DoModal(), IDOK);
    const KxNivLeicaOptions options = again.GetWordCodes();
    // A code is the word, then two digits each for the first and the last column: 41.10-15 is 41 +
    // 0.10 + 0.0015 = 41.1015.
    EXPECT_NEAR(options.wordCodes[2], 41.1015, 1e-9);
    EXPECT_EQ(options.conditions[2], QStringLiteral("[41.08-09] = 21"));
    EXPECT_NEAR(options.wordCodes[0], 42.0815, 1e-9) << "the GSI-8 preset of the project";
    EXPECT_EQ(options.conditions[0], QStringLiteral("[41.08-15] = 4"));
    EXPECT_EQ(options.wordCodes[11], 0.0) << "the reversed staff has a condition only";
    EXPECT_EQ(options.conditions[11], QStringLiteral("[71.09-09] = 1"));
    EXPECT_NEAR(options.wordCodes[26], 11.0715, 1e-9);
    EXPECT_EQ(again.GetSightOrderFlag(), 0) << "the order is the run's, not kept";
    EXPECT_EQ(again.GetTemperatureDecimals(), 2);
    // Another kind keeps its rows apart.
    KxNivLeicaDialog gsi16(files, QString(), 3, nullptr);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) { d.click(IDOK); });
    ASSERT_EQ(gsi16.DoModal(), IDOK);
    EXPECT_EQ(gsi16.GetWordCodes().wordCodes[2], 0.0);
    // The GSI-16 preset reads columns 8 to 23 where the GSI-8 preset reads 8 to 15.
    EXPECT_NEAR(gsi16.GetWordCodes().wordCodes[0], 42.0823, 1e-9);
}

TEST_F(KxNivSheetsTest, LeicaWordPositionsReadAsCodes)
{
    // Columns are brought into the range 1 to 23: 42.00-30 becomes 1 to 23. An end before the
    // start pulls the start back to it, so 15-08 gives 8 to 8, and 08-0 gives 1 to 1. Word 5 is
    // raised to 11. Blanks and an underscore serve as separators too. A bare 42.08 keeps its value
    // but is reported as not recognised; an empty text is 0 and no error.
    const struct
    {
        const char* where;
        double code;
        bool notRecognised;
    } cases[] = {
        {"42.08-15", 42.0815, false}, {" 11 10_23 ", 11.1023, false}, {"5.08-15", 11.0815, false},
        {"42.00-30", 42.0123, false}, {"42.15-08", 42.0808, false},   {"42.08-0", 42.0101, false},
        {"42.08", 42.08, true},       {"", 0.0, false},
    };
    for (const auto& c : cases) {
        // Starts with the wrong answer, so the parser has to write the flag in both outcomes; a
        // flag left alone fails the check.
        int notRecognised = c.notRecognised ? 0 : 1;
        EXPECT_NEAR(ParseLeicaWordCode(QString::fromLatin1(c.where), &notRecognised), c.code, 1e-9) << c.where;
        EXPECT_EQ(notRecognised, c.notRecognised ? 1 : 0) << c.where;
    }
}

// OK checks every position and condition: a position beyond the GSI-8 word, a condition that is no term and one
// with a reference beyond the word keep the sheet open on their page with their message.
TEST_F(KxNivSheetsTest, LeicaOkRefusesPositionsAndConditionsBeyondTheWord)
{
    // Type 4 is GSI-8, whose columns end at 16 here: 41.08-17 is refused while [41.08-16] is
    // accepted. A condition needs square brackets around its position.
    const struct
    {
        const char* what;
        int page;
        int id;
        const char* text;
        unsigned message; ///< 0: accepted
    } cases[] = {
        {"a position beyond the word", 1, kLineWhere, "41.08-17", 5811},
        {"a condition without brackets", 1, kLineCondition, "41.08-15 = 4", 5806},
        {"a reference beyond the word", 2, kStaffCondition, "[71.07-20] = 1", 5811},
        {"a GSI-8 position and term", 1, kLineCondition, "[41.08-16] = 4", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KxNivLeicaDialog sheet(files, QString(), 4, nullptr);
        kxw::test::ModalDriver modal;
        // Accepts whatever box comes up; its text is compared after the sheet has closed, so a
        // wrong message shows there.
        modal.onBoxMatching([](const kxw::MessageBoxRecord&) { return true; }, 1);
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            kxw::test::UiProbe(&sheet.m_page1).type(kZFile, data.filePath(QStringLiteral("OUT.Z")));
            d.select(kxw::PropertySheet::TabControlId, c.page);
            // The cast gives both sides of the conditional the common base; tab 1 is m_page2 and
            // tab 2 is m_page3.
            kxw::Wnd* page = c.page == 1 ? static_cast<kxw::Wnd*>(&sheet.m_page2) : &sheet.m_page3;
            kxw::test::UiProbe(page).type(c.id, QString::fromLatin1(c.text));
            // OK is pressed from the file page, so finding c.page in front afterwards shows that
            // the refusal turned to the field's page.
            d.select(kxw::PropertySheet::TabControlId, 0);
            d.click(IDOK);
            // An accepted sheet closes with the OK above, so nothing is left to check or cancel.
            if (c.message == 0)
                return;
            EXPECT_EQ(d.tabSel(kxw::PropertySheet::TabControlId), c.page);
            // A refused sheet is still open, and DoModal would not return without this.
            d.click(IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), c.message == 0 ? IDOK : IDCANCEL);
        ASSERT_EQ(modal.boxes().size(), c.message == 0 ? 0u : 1u);
        if (c.message != 0) {
            EXPECT_EQ(modal.boxes()[0].format, kxraw::Text(c.message));
        }
    }
}

// The Zeiss sheet's OK takes only conditions that are terms; its presets are.
TEST_F(KxNivSheetsTest, ZeissOkRefusesAConditionThatIsNoTerm)
{
    // The position needs its brackets, and the accepted term has its value in quotes: [09-10] =
    // '5' passes, 09-10 = 5 does not. A second term broken off after its opening bracket is
    // refused as well.
    const struct
    {
        const char* condition;
        size_t boxes;
    } cases[] = {{"09-10 = 5", 1}, {"[09-10] = 5 AND [", 1}, {"[09-10] = '5'", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        KxNivZeissDialog sheet(files, QString(), 7, nullptr);
        kxw::test::ModalDriver modal;
        modal.onBoxContaining(QStringLiteral("wurde nicht erkannt oder sie ist nicht zulässig"), 1);
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            kxw::test::UiProbe(&sheet.m_page1).type(kZFile, data.filePath(QStringLiteral("OUT.Z")));
            d.select(kxw::PropertySheet::TabControlId, 2);
            kxw::test::UiProbe(&sheet.m_page3).type(kStaffCondition, QString::fromLatin1(c.condition));
            d.select(kxw::PropertySheet::TabControlId, 0);
            d.click(IDOK);
            if (c.boxes == 0)
                return;
            EXPECT_EQ(d.tabSel(kxw::PropertySheet::TabControlId), 2);
            d.click(IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), c.boxes == 0 ? IDOK : IDCANCEL);
        EXPECT_EQ(modal.boxes().size(), c.boxes);
    }
}

// The Zeiss levelling columns are clipped to the text columns of the recorder's lines: REC 500 9-35, REC-E 22-48,
// the date's preset (REC 500 columns, shared by REC-E) as well.
TEST_F(KxNivSheetsTest, ZeissColumnsAreClippedToTheRecordersTextColumns)
{
    // A column range is coded as first * 1000 + last. The typed 40-45 lies behind column 35 for
    // type 7, so both ends are cut to 35 and give 35035; for type 8, whose columns reach 48, it
    // stays 40045.
    const struct
    {
        unsigned nivType;
        int line;
        int date;
    } cases[] = {{7, 35035, 12017}, {8, 40045, 17017}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nivType);
        KxNivZeissDialog sheet(files, QString(), c.nivType, nullptr);
        kxw::test::ModalDriver modal;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            kxw::test::UiProbe(&sheet.m_page1).type(kZFile, data.filePath(QStringLiteral("OUT.Z")));
            d.select(kxw::PropertySheet::TabControlId, 1);
            kxw::test::UiProbe(&sheet.m_page2).type(kLineWhere, QStringLiteral("40-45"));
            d.click(IDOK);
        });
        ASSERT_EQ(sheet.DoModal(), IDOK);
        const KxNivZeissOptions options = sheet.GetFieldSpecs();
        EXPECT_EQ(options.columns[2], c.line);
        EXPECT_EQ(options.columns[4], c.date);
    }
}

// View on the file page (its button or F3) shows the first input file read-only, Edit (F4) opens it for editing.
TEST_F(KxNivSheetsTest, ViewAndEditShowTheFirstInputFile)
{
    KxNivGeodiDialog sheet(files, QString(), nullptr);
    QStringList shown;
    QStringList captions;
    kxw::test::ModalDriver modal;
    // The last argument lets the script serve three windows, one for the button, one for F3 and
    // one for F4.
    modal.onModal(
        KxTextView::kTemplateId,
        [&](kxw::test::UiProbe& d) {
            // Trimmed, so that a line end behind the file's text does not matter.
            shown << d.text(KxTextView::kEditId).trimmed();
            captions << d.caption();
            d.close();
        },
        3);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        kxw::test::UiProbe(&sheet.m_page1).click(6571);
        d.pressKey(Qt::Key_F3);
        d.pressKey(Qt::Key_F4);
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(shown, QStringList(3, QStringLiteral("11...0+00000BM1")));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("View - ") + files[0], QStringLiteral("View - ") + files[0],
                                     QStringLiteral("Edit - ") + files[0]}));
}

TEST_F(KxNivSheetsTest, SokkiaRefusesChangePointsAtOrAboveALimitAndCodesItsColumns)
{
    KxNivSokkiaDialog sheet(files, QString(), nullptr);
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("keine Wechselpunkte >= 99000000"), 1);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        kxw::test::UiProbe(&sheet.m_page1).type(kZFile, data.filePath(QStringLiteral("OUT.Z")));
        d.select(kxw::PropertySheet::TabControlId, 1);
        kxw::test::UiProbe measurement(&sheet.m_page2);
        // A choice that can be clicked but is not accepted by this sheet: the first OK brings the
        // box and leaves the sheet open on this page.
        measurement.click(kAtLeast);
        measurement.type(kLineWhere, QStringLiteral("5-12"));
        // Sokkia conditions are columns and a number without brackets, unlike the Leica and Zeiss
        // terms: "1-2 = 61" splits into the columns 1002 and the value 61.
        measurement.type(kLineCondition, QStringLiteral("1-2 = 61"));
        d.click(IDOK);
        EXPECT_EQ(d.tabSel(kxw::PropertySheet::TabControlId), 1);
        measurement.click(kBelow);
        d.click(IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(modal.boxes().size(), 1u);
    const KxRawSokkiaOptions columns = sheet.GetColumns();
    EXPECT_EQ(columns.fields[2], 5012);
    EXPECT_EQ(columns.conditionColumns[2], 1002);
    EXPECT_EQ(columns.conditionValues[2], 61);
    // Row 3 has no columns, which -1 marks for field and condition alike. Row 24 was not typed
    // either and comes from its preset, columns 5 to 8 with the condition value 63.
    EXPECT_EQ(columns.fields[3], -1);
    EXPECT_EQ(columns.conditionColumns[3], -1);
    EXPECT_EQ(columns.fields[24], 5008);
    EXPECT_EQ(columns.conditionValues[24], 63);
}

TEST_F(KxNivSheetsTest, ColumnTextsAndConditionValuesRead)
{
    // Both parsers get the same text: ParseColumnCode takes the leading range, GetConditionValue
    // the number behind it. "5" alone means column 5 to 5, 5005. Brackets and the equals sign may
    // be there or not. An empty text, one without digits and one with 1234 as a column give 0 from
    // both.
    const struct
    {
        const char* text;
        int code;
        int value;
    } cases[] = {{"5-12", 5012, 0},       {"5", 5005, 0},         {" 1 - 2 = 63", 1002, 63}, {"[09-10] = 5", 9010, 5},
                 {"", 0, 0},              {"abc", 0, 0},          {"1-2 63", 1002, 63},         {"1234-2", 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ParseColumnCode(QString::fromLatin1(c.text)), c.code) << c.text;
        EXPECT_EQ(GetConditionValue(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}
} // namespace kxnivsheetstest

namespace kxnivsheetstest
{
// What the sheet answers reaches the load's decision: the row typed as a word code, the decimals, the change points,
// the Z-file; the load then writes that Z-file.
TEST_F(KxNivSheetsTest, TheSheetsAnswerIsTheDecisionTheLoadConvertsWith)
{
    const QString source = data.filePath(QStringLiteral("LINE.GSI"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/gsiniv/LINE.GSI")), source));
    const QString zFile = data.filePath(QStringLiteral("LINE.Z"));
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxNivFormatDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        kxw::test::UiProbe(&sheet->m_page1).type(kZFile, zFile);
        d.select(kxw::PropertySheet::TabControlId, 1);
        kxw::test::UiProbe measurement(&sheet->m_page2);
        measurement.click(kMask);
        measurement.type(kMaskText, QStringLiteral("W*"));
        d.select(kxw::PropertySheet::TabControlId, 4);
        kxw::test::UiProbe project(&sheet->m_page5);
        project.type(kTemperatureWhere, QStringLiteral("42.08-15"));
        // Clears the temperature's condition, the field after its position; the decision must then
        // carry an empty one.
        project.type(kTemperatureWhere + 1, QString());
        project.select(kDecimals, 0);
        d.click(IDOK);
    });
    KxRecordingFeedback feedback;
    // Keeps the answer for the checks after the load. Starting values that differ from the
    // expected ones, such as -1 decimals where 0 is expected, show a field that was not filled.
    struct
    {
        unsigned nivType = 0;
        KxRawReformatTarget target;
        int changePointMode = 0;
        QString modeText;
        KxNivLeicaOptions leica;
        int temperatureDecimals = -1;
        QString centerLine;
    } answer;
    feedback.DecideWith([&](KxDecision& decision) {
        // Cast as a reference: another kind of decision would throw instead of being answered.
        auto& sheet = dynamic_cast<KxNivSheetDecision&>(decision);
        const bool confirmed = KxNivSheets::Show(sheet);
        // Copied after Show has put the sheet's answers into the decision; taken before, the
        // values would be those the load came with.
        answer = {sheet.nivType, sheet.target,
                  sheet.changePointMode, sheet.modeText,
                  sheet.leica, sheet.temperatureDecimals,
                  sheet.centerLine};
        return confirmed;
    });
    KxNivFile file(feedback);
    const KxNivType types;
    const int prepared = WithoutCommentHeader(
        [&] { return KxNivPrepare(feedback, nullptr).Prepare(file, {types.GetIndex(4) + 1, {source}, 0, {}}); });

    ASSERT_EQ(prepared, 1);
    EXPECT_EQ(answer.nivType, 4u);
    EXPECT_EQ(answer.target.zFile, zFile);
    // 4, as LINE.Z does not exist before the load.
    EXPECT_EQ(answer.target.writeMode, 4);
    EXPECT_EQ(answer.changePointMode, 5);
    EXPECT_EQ(answer.modeText, QStringLiteral("W*"));
    EXPECT_NEAR(answer.leica.wordCodes[KxNivFile::kTemperature], 42.0815, 1e-9);
    EXPECT_TRUE(answer.leica.conditions[KxNivFile::kTemperature].isEmpty());
    EXPECT_EQ(answer.temperatureDecimals, 0);
    EXPECT_EQ(answer.centerLine, QStringLiteral("Achsname"));
    // Counts the lines with 25 or 26 behind four characters and a blank; four of them show that
    // the load wrote its readings to the file named in the sheet.
    EXPECT_EQ(kxrawtest::Lines(zFile).filter(QRegularExpression(QStringLiteral("^.... 2[56] "))).size(), 4);
}

// A fresh GSI-16 levelling sheet: the project (entry 0) and the second project word (entry 8) look for the code
// block's number at the right end of word 41, where GSI-16 puts it; read from columns 8 to 15 they would see zeros.
TEST_F(KxNivSheetsTest, Gsi16LevellingPresetsFindTheCodeBlockNumberAtTheEndOfWord41)
{
    KxNivLeicaDialog sheet(files, QString(), 3, nullptr);
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        kxw::test::UiProbe(&sheet.m_page1).type(kZFile, data.filePath(QStringLiteral("OUT16.Z")));
        d.click(IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    const KxNivLeicaOptions options = sheet.GetWordCodes();
    // Entry 0 looks for code block 4, entry 8 for block 7.
    for (const auto& [entry, block] : {std::pair{0, 4}, std::pair{8, 7}}) {
        // "*410001+" fills the text indices 0 to 7, the sixteen digits 8 to 23 and a blank 24, so
        // word 42 starts at 25, the second of `positions`. For block 4 the digits are fifteen
        // zeros and a 4.
        const QString line = QStringLiteral("*410001+%1 42....+0000000000PROJECT ")
                                 .arg(QString::number(block).rightJustified(16, u'0'));
        const std::uint32_t words[] = {41, 42};
        const std::int32_t positions[] = {1, 25};
        KxLeicaTerm term;
        // The condition comes from the sheet's own options, so the preset and the search are
        // tested together.
        ASSERT_TRUE(term.SetTerm(options.conditions[std::size_t(entry)])) << entry;
        std::int64_t start = 0;
        std::int64_t end = 0;
        EXPECT_EQ(FindLeicaWord(line, options.wordCodes[std::size_t(entry)], &term, words, 2, positions, start, end), 1)
            << entry << " " << options.conditions[std::size_t(entry)].toStdString();
    }
}
} // namespace kxnivsheetstest
