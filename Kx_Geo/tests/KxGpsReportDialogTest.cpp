// The GNSS baseline report sheet driven offscreen: the options that always keep one list chosen and are kept for the
// next sheet, the header rows (a label given through ">" enables its entry, an emptied one disables it) in the
// report and in the settings, the set-up check's question through the sheet's feedback, cancel, a missing header
// template, and the listing command of the project.

#include "gps/ui/KxGpsReportDialog.h"
#include "KxGeoFacadeTestProject.h"
#include "KxObsListFiles.h"
#include "KxObsTestPoints.h"
#include "facade/KxGeoFacade.h"
#include "gps/KxGpsData.h"

#include "files/KxPersistence.h"
#include "gps/KxGpsReport.h"
#include "platform/KxIds.h"
#include "platform/KxPropertySheet.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxServices.h"

#include <QFile>
#include <vector>

namespace kxgpsreportdialogtest
{
using P1 = KxGpsReportPage1;
using PX = KxGpsReportPageX;

// Both variants carry the same antenna heights in t.heights; the flag alone tells them apart. The
// fixture gives B the flag and C none, so the set-up check meets one baseline with heights and one
// without. The start 27000.25 is 06:00 of day 27000, and the duration 0.0625 is 1.5 hours.
KxGpsTarget DialogBaseline(const QString& rover, bool heights)
{
    KxGpsTarget t;
    t.name = rover;
    t.flags = kxGpsVector | kxGpsSigmas | kxGpsStart | kxGpsDuration | (heights ? std::int32_t(kxGpsHeights) : 0);
    t.d[0] = -1308.85893, t.d[1] = 2168.60934, t.d[2] = 785.28342;
    t.s[0] = 0.0021, t.s[1] = 0.0032, t.s[2] = 0.0043;
    t.start = 27000.25;
    t.duration = 0.0625;
    t.heights[0] = 1.5, t.heights[1] = 1.8125;
    return t;
}

/// The sheet's settings set to their defaults for a test and given back afterwards.
class ReportSettings
{
public:
    // Records every setting before overwriting it, so Restore can put the user's values back. Call
    // it once per object: a second call would append the values of the running test, and Restore,
    // which writes in list order, would leave those behind. A failed ASSERT leaves just this
    // method, with both lists empty.
    void Reset()
    {
        KxPersistence* persist = KxServices::Get().GetPersist();
        ASSERT_NE(persist, nullptr);
        // The row number picks both the section and the key: row 22 is LABEL22 and ENTRY22 in
        // ReportRichTitle, row 33 is LABEL33 and ENTRY33 in ReportGpsDialog.
        for (const KxGpsReportHeaderRow& row : KxGpsReport::DefaultHeader()) {
            const QString section =
                row.number < 30 ? QStringLiteral("ReportRichTitle") : QStringLiteral("ReportGpsDialog");
            Keep(*persist, section, QStringLiteral("LABEL%1").arg(row.number), row.label);
            Keep(*persist, section, QStringLiteral("ENTRY%1").arg(row.number), row.entry);
        }
        for (const auto& [key, value] : {std::pair{"CHRON", 1}, {"SETUP", 0}, {"VERBOSE", 0}}) {
            flags.push_back({QString::fromLatin1(key), value});
            // The load has to come before the save below, otherwise the default would be recorded
            // as the earlier setting.
            persist->LoadKey(2, QStringLiteral("GpsListDialog"), flags.back().key, &flags.back().value);
            // A separate copy is written, because flags.back().value now belongs to Restore.
            int initial = value;
            persist->SaveKey(2, QStringLiteral("GpsListDialog"), flags.back().key, &initial);
        }
    }
    // Writes back what Reset recorded. Without a persistence object, or after a Reset that stopped
    // early, there is nothing to write and it does no harm to call it.
    void Restore()
    {
        KxPersistence* persist = KxServices::Get().GetPersist();
        if (!persist) return;
        for (Text& t : texts)
            persist->SaveKey(2, t.section, t.key, &t.value);
        for (Flag& f : flags)
            persist->SaveKey(2, QStringLiteral("GpsListDialog"), f.key, &f.value);
    }

private:
    struct Text
    {
        QString section, key, value;
    };
    struct Flag
    {
        QString key;
        int value;
    };
    // Works in the order load, then save: the new entry of texts is handed to LoadKey to take the
    // present setting, and the initial value then goes out through a local copy, since `initial`
    // is const.
    void Keep(KxPersistence& persist, const QString& section, const QString& key, const QString& initial)
    {
        texts.push_back({section, key, initial});
        persist.LoadKey(2, section, key, &texts.back().value);
        QString value = initial;
        persist.SaveKey(2, section, key, &value);
    }
    std::vector<Text> texts;
    std::vector<Flag> flags;
};

class KxGpsReportDialogTest : public KxObsListFiles
{
protected:
    // The base fixture is set up first and the settings after it; TearDown undoes the two in the
    // opposite order.
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        settings.Reset();
    }
    void TearDown() override
    {
        settings.Restore();
        KxObsListFiles::TearDown();
    }

    // One station A with a position and two baselines, B with antenna heights and C without. The
    // index -1 adds the station, as the data are still empty.
    KxGpsReportDialogTest() : data(&points)
    {
        KxGpsStation station(&points, {QStringLiteral("A"), QString(), 7, 3933923.1711, 623072.21973, 4965057.76637});
        station.InsertTarget(0, DialogBaseline(QStringLiteral("B"), true));
        station.InsertTarget(1, DialogBaseline(QStringLiteral("C"), false));
        data.ReplaceStation(-1, station, -1, false);
    }
    /// The line of the list that holds `part`, empty when none does.
    QString LineWith(const QString& list, const QString& part) const
    {
        // simplified() turns each run of blanks into one, so the tests can compare label and entry
        // without knowing the column widths of the template.
        for (const QString& line : list.split(u'\n'))
            if (line.contains(part)) return line.simplified();
        return {};
    }

    ReportSettings settings;
    // Declared before `data`, which takes its address in the constructor: members are built in
    // this order and destroyed in reverse, so the points outlive the data.
    KxObsTestPoints points{{}};
    KxGpsData data;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};
} // namespace kxgpsreportdialogtest
using namespace kxgpsreportdialogtest;

// Clicks through the two list options and then opens a second sheet to see the choice again. Reset
// stored VERBOSE 0, which shows as kDetailed; choosing kShort makes it 1.
TEST_F(KxGpsReportDialogTest, OneListStaysChosenAndTheOptionsAreKept)
{
    KxGpsReportDialog sheet(data, nullptr, &feedback);
    // The handler is registered before DoModal, which returns after the sheet has closed; all
    // clicks and checks on the open sheet therefore happen in here.
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&sheet](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("GNSS-Basislinien listen"));
        kxw::test::UiProbe page(&sheet.OptionsPage());
        struct Step
        {
            int click; ///< 0: the state as the sheet opens
            int chron, setup;
        };
        // Each step starts from the state the one before left. Switching the chronological list
        // off turns the set-up list on (0, 1); switching that off brings the chronological one
        // back (1, 0); a further click on it adds it, so both are chosen (1, 1).
        const Step steps[] = {{0, 1, 0}, {P1::kChron, 0, 1}, {P1::kSetup, 1, 0}, {P1::kSetup, 1, 1}};
        for (const Step& s : steps) {
            if (s.click) page.click(s.click);
            EXPECT_EQ(page.check(P1::kChron), s.chron) << s.click;
            EXPECT_EQ(page.check(P1::kSetup), s.setup) << s.click;
            // The choice between detailed and short belongs to the set-up list and is open just
            // while that list is chosen.
            EXPECT_EQ(page.enabled(P1::kDetailed), s.setup == 1) << s.click;
            EXPECT_EQ(page.enabled(P1::kShort), s.setup == 1) << s.click;
        }
        EXPECT_EQ(page.check(P1::kDetailed), 1);
        page.click(P1::kShort);
        d.click(IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.GetVerbose(), 1);
    const QString list = ListText();
    for (const char* shown : {"Liste der GNSS-Basislinien", "GNSS-Basislinien in zeitlicher Folge", "Aufstellungen",
                              "Ende der Liste der GNSS-Basislinien"})
        EXPECT_TRUE(list.contains(QString::fromUtf8(shown))) << shown << "\n" << list.toStdString();
    // Missing antenna heights switch the height comparison of the set-up check off, said through the feedback.
    EXPECT_TRUE(feedback.Messages().join(u'\n').contains(QStringLiteral("Es fehlen Angaben zu den Antennenhöhen")))
        << feedback.Messages().join(u'\n').toStdString();

    // Built after the first sheet was accepted, so its state can come from the stored settings and
    // not from the first object.
    KxGpsReportDialog again(data, nullptr, &feedback);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&again](kxw::test::UiProbe& d) {
        kxw::test::UiProbe page(&again.OptionsPage());
        EXPECT_EQ(page.check(P1::kChron), 1);
        EXPECT_EQ(page.check(P1::kSetup), 1);
        EXPECT_EQ(page.check(P1::kShort), 1);
        EXPECT_TRUE(page.enabled(P1::kShort));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

// Edits the header rows of two pages, then looks for them in the written list and in a second
// sheet. A row number is ten times the page plus the offset of the control: kEntryId + 3 on page 1
// is row 13, with the default entry GK.
TEST_F(KxGpsReportDialogTest, HeaderRowsReachTheReportAndTheNextSheet)
{
    // Two answers wait for the label dialog 2030 and are used in order: the first names row 15
    // when its button is clicked, the second empties the label of row 12. Swapping the clicks
    // below would swap the labels.
    modal.onModal(2030, [](kxw::test::UiProbe& d) {
        d.type(2031, QStringLiteral("Gemarkung"));
        d.click(IDOK);
    });
    modal.onModal(2030, [](kxw::test::UiProbe& d) {
        d.type(2031, QString());
        d.click(IDOK);
    });
    KxGpsReportDialog sheet(data, nullptr, &feedback);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&sheet](kxw::test::UiProbe& d) {
        d.select(kxw::PropertySheet::TabControlId, 1);
        kxw::test::UiProbe page(&sheet.HeaderPage(1));
        // Posted messages are handled before the focus is read, so the check sees the page after
        // its activation has finished.
        page.pumpPosted();
        EXPECT_EQ(page.focusId(), PX::kEntryId + 1) << "an activated page focuses its first entry";
        EXPECT_EQ(page.text(PX::kLabelId + 1), QStringLiteral("Objekt"));
        EXPECT_EQ(page.text(PX::kLabelId + 3), QStringLiteral("Lagesystem"));
        EXPECT_EQ(page.text(PX::kEntryId + 3), QStringLiteral("GK"));
        EXPECT_FALSE(page.enabled(PX::kEntryId + 5)) << "row 15 has no label";
        page.type(PX::kEntryId + 1, QStringLiteral("Neubau Nord"));
        page.click(PX::kButtonId + 5);
        EXPECT_EQ(page.text(PX::kLabelId + 5), QStringLiteral("Gemarkung"));
        EXPECT_TRUE(page.enabled(PX::kEntryId + 5));
        EXPECT_EQ(page.focusId(), PX::kEntryId + 5) << "a new label takes the focus to its entry";
        page.type(PX::kEntryId + 5, QStringLiteral("Altstadt"));
        page.click(PX::kButtonId + 2);
        EXPECT_FALSE(page.enabled(PX::kEntryId + 2)) << "an emptied label disables its entry";
        d.select(kxw::PropertySheet::TabControlId, 3);
        kxw::test::UiProbe survey(&sheet.HeaderPage(3));
        EXPECT_EQ(survey.text(PX::kLabelId + 1), QStringLiteral("Verfahren"));
        survey.type(PX::kEntryId + 1, QStringLiteral("RTK"));
        d.click(IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    const QString list = ListText();
    EXPECT_EQ(LineWith(list, QStringLiteral("Objekt")), QStringLiteral("Objekt Neubau Nord")) << list.toStdString();
    EXPECT_EQ(LineWith(list, QStringLiteral("Gemarkung")), QStringLiteral("Gemarkung Altstadt"));
    EXPECT_EQ(LineWith(list, QStringLiteral("Verfahren")), QStringLiteral("Verfahren RTK"));
    // LineWith gives an empty string just when no line of the list contains the word, so this
    // checks that the row is absent and not merely blank.
    EXPECT_EQ(LineWith(list, QStringLiteral("Bezirk")), QString());

    KxGpsReportDialog again(data, nullptr, &feedback);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&again](kxw::test::UiProbe& d) {
        // The pages are read through HeaderPage without selecting their tabs first.
        kxw::test::UiProbe project(&again.HeaderPage(1));
        EXPECT_EQ(project.text(PX::kEntryId + 1), QStringLiteral("Neubau Nord"));
        EXPECT_EQ(project.text(PX::kLabelId + 5), QStringLiteral("Gemarkung"));
        EXPECT_TRUE(project.enabled(PX::kEntryId + 5));
        EXPECT_FALSE(project.enabled(PX::kEntryId + 2));
        EXPECT_EQ(kxw::test::UiProbe(&again.HeaderPage(3)).text(PX::kEntryId + 1), QStringLiteral("RTK"));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(KxGpsReportDialogTest, CancelWritesAndKeepsNothing)
{
    {
        // The inner block destroys the first sheet before the second one is built, so nothing but
        // stored settings could carry the choice over.
        KxGpsReportDialog sheet(data, nullptr, &feedback);
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&sheet](kxw::test::UiProbe& d) {
            // The click turns the set-up list on against its default of 0. Without it, the check
            // for 0 in the second sheet would prove nothing.
            kxw::test::UiProbe(&sheet.OptionsPage()).click(P1::kSetup);
            d.click(IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    }
    EXPECT_FALSE(ListText().contains(QStringLiteral("GNSS")));

    KxGpsReportDialog again(data, nullptr, &feedback);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&again](kxw::test::UiProbe& d) {
        EXPECT_EQ(kxw::test::UiProbe(&again.OptionsPage()).check(P1::kSetup), 0);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(KxGpsReportDialogTest, AMissingHeaderTemplateKeepsTheSheetOpen)
{
    // A template file without the report's templates: OK writes nothing and the sheet stays open.
    const QString templates = folders.program + QStringLiteral("ORTELA.GON");
    // Asserts that the template file was there, so a changed path or name can't let the test pass
    // for the wrong reason.
    ASSERT_TRUE(QFile::remove(templates));
    QFile file(templates);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text starts with the UTF-8 byte order mark and defines one template that the report
    // doesn't ask for.
    file.write("\xEF\xBB\xBF[Other.List]=Andere Liste\nA  Andere Liste\n");
    file.close();
    KxRecordingFeedback reportFeedback;
    // The message about the template comes from the report writer, not from the sheet, so it is
    // caught in a feedback of its own. The fixture's feedback must be set again below, before this
    // local object is destroyed.
    Reports().SetFeedback(&reportFeedback);
    KxGpsReportDialog sheet(data, nullptr, &feedback);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [](kxw::test::UiProbe& d) {
        // OK fails at the first template and leaves the sheet open; the cancel below is what ends
        // DoModal, hence the IDCANCEL.
        d.click(IDOK);
        EXPECT_TRUE(d.window()->IsWindowVisible()) << "the sheet stays open";
        d.click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    Reports().SetFeedback(&templateFeedback);
    EXPECT_TRUE(reportFeedback.Messages().join(u'\n').contains(QStringLiteral("Gps.Report1")))
        << reportFeedback.Messages().join(u'\n').toStdString();
    EXPECT_FALSE(ListText().contains(QStringLiteral("GNSS")));
}

// Without baselines Run returns 0 before any handler for the sheet is registered, so no sheet may
// open. Once the project holds a station, the accepted sheet gives 1 and the list is written.
TEST_F(KxGpsReportDialogTest, TheListingCommandNeedsGnssData)
{
    KxGeoFacadeTestProject project;
    KxGeoFacade geo(project);
    EXPECT_EQ(KxGpsReportDialog::Run(geo, nullptr), 0);
    geo.GetGpsData(1)->ReplaceStation(-1, data.GetStations().first(), -1, false);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    EXPECT_EQ(KxGpsReportDialog::Run(geo, nullptr), 1);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Ende der Liste der GNSS-Basislinien"))) << list.toStdString();
}
