// The field-book report of raw tachymeter data driven offscreen over data/tachy/reduction.z with its first station
// renamed "S9" (so that file order S9, S2, S3 and name order S2, S3, S9 differ), listed with the program's
// templates: the report order, the header rows kept for the next sheet, no station ticked, and a missing remarks
// template that writes no end block and keeps the sheet open.

#include "KxObsListFiles.h"
#include "KxPtCalcTaskProject.h"
#include "KxTachyTestSupport.h"

#include "api/KxTaskCall.h"
#include "facade/KxGeoFacade.h"
#include "fieldrep/ui/KxRawReportDialog.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxPropertySheet.h"
#include "tachy/KxRawData.h"
#include "tachy/ui/KxRefraCalcDialog.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstring>

namespace kxrawreportdialogtest
{
using Page1 = KxRawReportPage1;

// Each test plays the user against a modal report sheet. A handler registered with the modal
// driver finds the sheet by its template id, inspects or changes its pages through probes and ends
// with a click. The handler has to be in place before KxRawReportDialog::Run, which returns only
// once the sheet is closed. What the report wrote is then read back as text and checked by its
// station headings, frame lines and last line. The fixture prepares the Z-file under path before
// each test.
class KxRawReportDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        // A fatal failure in here keeps the test body from running, so no test works on
        // half-prepared files.
        ASSERT_TRUE(kxtachytest::InstallTables(QStringLiteral("tachy"), folders.settings));
        path = folders.work + QStringLiteral("reduction.z");
        QFile source(kxtest::DataPath(QStringLiteral("tachy/reduction.z")));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray bytes = source.readAll();
        const QByteArray first("   4 10 0101550               S1 ");
        const qsizetype at = bytes.indexOf(first);
        // indexOf gives -1 when the record is not found, and the index computed from it below
        // would then hit the wrong byte.
        ASSERT_GE(at, 0);
        // The pattern ends in "S1 ", so size() - 1 is the blank and size() - 2 the digit. One byte
        // replaces one byte, which leaves all columns of the record where they were.
        bytes[at + first.size() - 2] = '9';
        QFile target(path);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        // The bytes are complete on disk when target is destroyed at the end of this method,
        // before a test opens the file.
        target.write(bytes);
    }

    /// The station names of the list's station headings, in order.
    static QStringList ListedStations(const QString& listed)
    {
        QStringList names;
        // With MultilineOption the ^ matches at every line start and not only at the start of the
        // text. The capture takes the name up to the next white space.
        static const QRegularExpression heading(QStringLiteral("^\\s*Standpunkt (\\S+)"),
                                                QRegularExpression::MultilineOption);
        for (auto it = heading.globalMatch(listed); it.hasNext();)
            names << it.next().captured(1);
        return names;
    }

    QString path;
};
} // namespace kxrawreportdialogtest

using kxrawreportdialogtest::KxRawReportDialogTest;

TEST_F(KxRawReportDialogTest, StationsAreListedInTheChosenOrder)
{
    struct Case
    {
        int order;
        QStringList stations;
    };
    const Case cases[] = {
        {0, {QStringLiteral("S9"), QStringLiteral("S2"), QStringLiteral("S3")}},
        {1, {QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S9")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        // On the second pass the removal must succeed, which also shows that the first pass left a
        // list. On the first pass there may be no file yet, so a failed removal is accepted for
        // order 0.
        ASSERT_TRUE(QFile::remove(folders.work + QStringLiteral("ORTELA.LST")) || c.order == 0);
        KxRecordingFeedback feedback;
        KxRawData data(feedback, nullptr);
        kxw::test::ModalDriver modal;
        QStringList shown;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Feldbuchprotokoll Tachymeter"));
            auto& sheet = *dynamic_cast<KxRawReportDialog*>(d.dialog());
            // The controls are probed on the options page they belong to, while OK is clicked on
            // the sheet.
            kxw::test::UiProbe page(&sheet.OptionsPage());
            EXPECT_TRUE(page.enabled(kxrawreportdialogtest::Page1::kDateFormatId)) << "the file holds a date record";
            EXPECT_EQ(page.comboItems(kxrawreportdialogtest::Page1::kTimeFormatId),
                      (QStringList{QStringLiteral("Stunde-Min"), QStringLiteral("Stunde-Min-Sek"),
                                   QStringLiteral("Stunde")}));
            KxListCtrl* list = sheet.OptionsPage().GetList();
            // The names are copied out while the sheet is open and are compared after Run has
            // returned.
            for (int i = 0; i < list->GetItemCount(); ++i)
                shown << list->GetItemText(i, 0);
            page.click(c.order ? kxrawreportdialogtest::Page1::kSortedId : kxrawreportdialogtest::Page1::kObservedId);
            d.click(IDOK);
        });
        ASSERT_EQ(KxRawReportDialog::Run(data, path, nullptr), IDOK);
        // The names were gathered before the order was clicked, so both cases expect the same
        // list. The choice shows only in the report.
        EXPECT_EQ(shown, (QStringList{QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S9")}))
            << "the station list is sorted by name";
        const QString listed = ListText();
        EXPECT_EQ(ListedStations(listed), c.stations) << listed.toStdString();
        EXPECT_TRUE(listed.contains(QStringLiteral("Feldbuchprotokoll Tachymeter der Datei reduction.z")));
        EXPECT_TRUE(listed.contains(QStringLiteral("Lagesystem      GK"))) << listed.toStdString();
        EXPECT_TRUE(listed.contains(QStringLiteral("Lage: Fernrohrlage")));
        EXPECT_TRUE(listed.contains(QStringLiteral("Datum 19-Dez-2026  Zeit 08:15"))) << "the whole year";
        // The closing line has to be the very end of the text, so a report that broke off or went
        // on after it fails here.
        EXPECT_TRUE(listed.endsWith(QStringLiteral("Ende des Feldbuchprotokolls\n"))) << listed.toStdString();
    }
}

TEST_F(KxRawReportDialogTest, HeaderRowsAreKeptForTheNextReport)
{
    KxRecordingFeedback feedback;
    KxRawData data(feedback, nullptr);
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [](kxw::test::UiProbe& d) {
        auto& sheet = *dynamic_cast<KxRawReportDialog*>(d.dialog());
        sheet.SetActivePage(3);
        kxw::test::UiProbe measurement(&sheet.HeaderPage(3));
        EXPECT_EQ(measurement.text(21977), QStringLiteral("Verfahren"));
        EXPECT_FALSE(measurement.enabled(21983 + 3)) << "row 4 has no label";
        // The entry ids follow the rows from zero: 21983 + 2 is the third row, printed as "Wetter"
        // and read back below as At(3, 3).
        measurement.type(21983 + 2, QStringLiteral("Sonne"));
        d.click(IDOK);
    });
    ASSERT_EQ(KxRawReportDialog::Run(data, path, nullptr), IDOK);
    EXPECT_TRUE(ListText().contains(QStringLiteral("Wetter          Sonne")));

    // A second data object is used, so the entry found in its sheet cannot have come from the
    // first one.
    KxRawData again(feedback, nullptr);
    QString weather;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&weather](kxw::test::UiProbe& d) {
        weather = dynamic_cast<KxRawReportDialog*>(d.dialog())->Header().At(3, 3).entry;
        d.click(IDCANCEL);
    });
    EXPECT_EQ(KxRawReportDialog::Run(again, path, nullptr), IDCANCEL);
    EXPECT_EQ(weather, QStringLiteral("Sonne"));
}

TEST_F(KxRawReportDialogTest, NoTickedStationListsTheFrameOnly)
{
    KxRecordingFeedback feedback;
    KxRawData data(feedback, nullptr);
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [](kxw::test::UiProbe& d) {
        KxListCtrl* list = dynamic_cast<KxRawReportDialog*>(d.dialog())->OptionsPage().GetList();
        for (int i = 0; i < list->GetItemCount(); ++i)
            list->SetCheck(i, 0);
        d.click(IDOK);
    });
    // A report without stations is still accepted with OK: the header and the end line are written
    // with no station heading between them.
    ASSERT_EQ(KxRawReportDialog::Run(data, path, nullptr), IDOK);
    const QString listed = ListText();
    EXPECT_EQ(ListedStations(listed), QStringList());
    EXPECT_TRUE(listed.contains(QStringLiteral("Feldbuchprotokoll Tachymeter der Datei")));
    EXPECT_TRUE(listed.contains(QStringLiteral("Lage: Fernrohrlage")));
    EXPECT_TRUE(listed.endsWith(QStringLiteral("Ende des Feldbuchprotokolls\n")));
}

TEST_F(KxRawReportDialogTest, AMissingRemarksTemplateKeepsTheSheetOpen)
{
    // The program's templates without the remarks block.
    const QString templates = folders.program + QStringLiteral("ORTELA.GON");
    QFile file(templates);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    const qsizetype at = bytes.indexOf("[Raw.ListRemarks]");
    ASSERT_GT(at, 0);
    // The block stays in the file under a name of its own, so only the lookup of the remarks block
    // fails. sizeof counts the terminating zero, hence the - 1.
    bytes.replace(at, int(sizeof("[Raw.ListRemarks]") - 1), "[Raw.OtherRemarks]");
    // The file was closed above because an open QFile cannot be opened again. Truncate drops the
    // old content before the changed bytes are written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    KxRecordingFeedback feedback;
    KxRawData data(feedback, nullptr);
    KxRecordingFeedback missing; // the writer's message about the template
    Reports().SetFeedback(&missing);
    kxw::test::ModalDriver modal;
    bool stayed = false;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&stayed](kxw::test::UiProbe& d) {
        d.click(IDOK);
        // The sheet's state is taken between the two clicks. OK must leave it open, and the Cancel
        // after it is what lets Run return.
        stayed = d.window()->IsWindowVisible();
        d.click(IDCANCEL);
    });
    modal.onAnyBox(1);
    EXPECT_EQ(KxRawReportDialog::Run(data, path, nullptr), IDCANCEL);
    EXPECT_TRUE(stayed);
    const QString listed = ListText();
    // The header was already written when the template was found missing, so the list holds a
    // beginning but neither stations nor an end.
    EXPECT_TRUE(listed.contains(QStringLiteral("Feldbuchprotokoll Tachymeter der Datei")));
    EXPECT_FALSE(listed.contains(QStringLiteral("Ende des Feldbuchprotokolls")));
    EXPECT_EQ(ListedStations(listed), QStringList());
    // missing is a local object, so the fixture's feedback must be put back before the body ends.
    // The checks since the switch are EXPECT ones, which do not leave the test early.
    Reports().SetFeedback(&templateFeedback);
}

TEST_F(KxRawReportDialogTest, AnUnreadableZFileOpensNoSheet)
{
    KxRecordingFeedback feedback;
    KxRawData data(feedback, nullptr);
    kxw::test::ModalDriver modal;
    EXPECT_EQ(KxRawReportDialog::Run(data, folders.work + QStringLiteral("missing.z"), nullptr), IDCANCEL);
    // No handler is registered here, and the driver must have seen no dialog at all.
    EXPECT_TRUE(modal.dialogs().isEmpty());
}

namespace kxrawreportdialogtest
{
/// The program's commands over a Z-file the user picks: the field-book report and the refraction determination
/// open their dialog on the chosen file; a cancelled file choice opens nothing.
TEST_F(KxRawReportDialogTest, CommandsOpenTheirDialogOnTheChosenZFile)
{
    struct Case
    {
        const char* function;
        unsigned dialog;
        int okResult;
    };
    const Case cases[] = {
        {"ListRawFieldbook", kxw::PropertySheet::DefaultTemplateId, 1},
        {"EvaluateRefraction", KxRefraCalcDialog::kTemplateId, 1},
    };
    ASSERT_TRUE(QFile::copy(path, folders.work + QStringLiteral("FIELD.Z")));
    // The file is picked by its bare name below, so its folder is made the current one.
    QDir::setCurrent(folders.work);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        KxPtCalcTaskProject project;
        KxGeoFacade geo(project);
        for (const bool choose : {true, false}) {
            // A new driver for each round keeps the count of dialogs to that round.
            kxw::test::ModalDriver modal;
            modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& files) {
                if (!choose)
                    return files.click(IDCANCEL);
                auto* list = dynamic_cast<KxFileDlgList*>(files.dialog()->GetDlgItem(1154));
                ASSERT_NE(list, nullptr);
                list->SelectNames({QStringLiteral("FIELD.Z")});
                files.click(IDOK);
            });
            // After a cancelled file choice no second dialog is expected, so none gets a handler.
            if (choose)
                modal.onModal(c.dialog, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
            KxTaskCall call;
            call.function = QString::fromLatin1(c.function);
            EXPECT_EQ(geo.RunTask(call), nullptr);
            EXPECT_TRUE(call.available);
            // Two dialogs are the file choice and the command's own; one is the file choice alone.
            EXPECT_EQ(modal.dialogs().size(), choose ? 2 : 1);
            // Both dialogs are cancelled, yet the results differ: the refraction command gives 1
            // as soon as a file was chosen, the report gives 0 for its cancelled sheet. Without a
            // file both give 0.
            if (std::strcmp(c.function, "EvaluateRefraction") == 0) {
                EXPECT_EQ(call.result, choose ? c.okResult : 0);
            } else {
                EXPECT_EQ(call.result, 0) << "the report sheet was cancelled";
            }
        }
    }
}
} // namespace kxrawreportdialogtest
