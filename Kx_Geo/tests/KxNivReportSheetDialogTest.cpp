// KxNivReportDialog offscreen over tests/data/niv/sheet/lines.z (two lines, N2 before N1 in the file), made as its
// command makes it after pre-reading the file: the page "Protokoll" lists the lines by name, all ticked; the list
// file gets the lines as observed or sorted, and the title with totals of 0 when every line is unticked; a file
// without date records leaves the format boxes disabled.

#include "niv/ui/KxNivReportDialog.h"

#include "KxObsListFiles.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "list/ui/KxListCtrl.h"
#include "niv/KxNivData.h"
#include "platform/KxIds.h"
#include "platform/KxPropertySheet.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

namespace kxnivreportsheetdialogtest
{
using P = KxNivReportPage1;

class KxNivReportSheetDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        ASSERT_TRUE(
            data.Preload(kxtest::DataPath(QStringLiteral("niv/sheet/lines.z")), 0, nullptr, &backForeOnly, &hasTime));
    }
    /// Runs the sheet as its command does after the pre-read; the script acts on the sheet.
    int Run(const std::function<void(kxw::test::UiProbe&, KxNivReportDialog&)>& script)
    {
        kxw::test::ModalDriver modal;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            auto* sheet = dynamic_cast<KxNivReportDialog*>(d.dialog());
            ASSERT_TRUE(sheet);
            script(d, *sheet);
        });
        data.SetListingMode(true);
        KxNivReportDialog sheet(&data, nullptr);
        sheet.SetFileFlags(backForeOnly ? 1 : 0, hasTime ? 1 : 0);
        const int result = sheet.DoModal();
        data.SetListingMode(false);
        return result;
    }
    /// The names of the lines listed, from the headers of their fieldbooks.
    static QStringList Listed(const QString& list)
    {
        QStringList names;
        for (const QString& line : list.split(u'\n'))
            for (const char* name : {"N1", "N2"})
                if (line.contains(QStringLiteral("Linie")) && line.contains(QString::fromLatin1(name)))
                    names << QString::fromLatin1(name);
        return names;
    }

    KxRecordingFeedback feedback;
    KxNivData data{nullptr, feedback, KxCoreServices::Get().GetReports(1)};
    bool backForeOnly = false;
    bool hasTime = false;
};

TEST_F(KxNivReportSheetDialogTest, LinesAsObservedOrSorted)
{
    for (const int order : {0, 1}) {
        QStringList shown;
        const int result = Run([&](kxw::test::UiProbe& d, KxNivReportDialog& sheet) {
            EXPECT_EQ(d.caption(), QStringLiteral("Messprotokoll Nivellement"));
            KxListCtrl* list = sheet.OptionsPage().GetList();
            ASSERT_TRUE(list);
            for (int row = 0; row < list->GetItemCount(); ++row) {
                shown << list->GetItemText(row, 0);
                EXPECT_EQ(list->GetCheck(row), 1);
            }
            kxw::test::UiProbe page(&sheet.OptionsPage());
            EXPECT_FALSE(page.enabled(P::kDateFormat)) << "the file has no date record";
            EXPECT_FALSE(page.enabled(P::kTimeFormat));
            EXPECT_EQ(page.comboItems(P::kProtocol),
                      (QStringList{QStringLiteral("Protokoll I"), QStringLiteral("Protokoll II")}));
            page.click(order ? P::kSorted : P::kObserved);
            d.click(IDOK);
        });
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(shown, (QStringList{QStringLiteral("N1"), QStringLiteral("N2")})) << "the page lists by name";
        const QString list = ListText();
        const QStringList expected = order ? QStringList{QStringLiteral("N1"), QStringLiteral("N2")}
                                           : QStringList{QStringLiteral("N2"), QStringLiteral("N1")};
        EXPECT_EQ(Listed(list), expected) << list.toStdString();
        EXPECT_TRUE(list.contains(QStringLiteral("Messprotokoll Nivellement lines.z")));
        EXPECT_TRUE(list.contains(QStringLiteral("Summe der Zielweiten       109.00 m")));
    }
}

TEST_F(KxNivReportSheetDialogTest, UntickingEveryLineWritesTheTitleAndTotalsOfZero)
{
    const int result = Run([](kxw::test::UiProbe& d, KxNivReportDialog& sheet) {
        KxListCtrl* list = sheet.OptionsPage().GetList();
        ASSERT_TRUE(list);
        for (int row = 0; row < list->GetItemCount(); ++row)
            list->SetCheck(row, 0);
        d.click(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    const QString list = ListText();
    EXPECT_TRUE(Listed(list).isEmpty()) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Messprotokoll Nivellement lines.z")));
    EXPECT_TRUE(list.contains(QStringLiteral("Summe der Zielweiten         0.00 m   Rückblicke         0.00 m")));
}
} // namespace kxnivreportsheetdialogtest
