// "Peildaten von B-Datei" and "DESY-Daten -> B-Format" run by the files' open: the stored or default name form, the
// start number enabled with the running numbers only, date and time on one field refused with the dialog staying,
// and the DESY conversion made on OK from the date, the height and the first line chosen (tests/data/sonar).

#include "sonar/ui/KxDesyLoadDialog.h"
#include "sonar/ui/KxSonarLoadDialog.h"

#include "KxDataFoldersFixture.h"
#include "KxTestEnv.h"
#include "framework/ui/KxDateTimeCtrl.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"
#include "sonar/KxDesyFile.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kxsonardialogstest
{
using kxw::test::UiProbe;

// Runs the real dialogs: the files ask through KxDialogFeedback, and the modal driver plays a
// script whenever a dialog or message box comes up. A script has to be registered before the Open
// that raises its dialog, because Open does not return until the dialog has been answered.
class KxSonarDialogsTest : public KxDataFoldersFixture
{
protected:
    // A script left over means that an expected dialog or box never came up. That would otherwise
    // pass unnoticed, as the expectations inside such a script never ran.
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxDataFoldersFixture::TearDown();
    }
    // Gives the trimmed name of the first record with a validity other than 0, or a null string
    // when Read reports a negative result first. Records without validity are passed over, so the
    // caller need not know at which line the soundings begin.
    QString FirstName(KxSonarFile& file)
    {
        // The loop has no upper bound of its own: for a file without a valid record, the negative
        // result of Read is what ends it.
        for (std::int64_t record = 1;; ++record) {
            char16_t name[KxStdFile::kNameLength];
            std::uint32_t validity = 0;
            if (file.Read(name, &validity, record, nullptr, nullptr, nullptr, nullptr, nullptr) < 0)
                return QString();
            // The name is taken by its fixed length and not up to a terminator; trimming then
            // removes the blanks that pad it on the left.
            if (validity)
                return QString::fromUtf16(name, KxStdFile::kNameLength).trimmed();
        }
    }

    kxw::test::ModalDriver modal;
    KxDialogFeedback feedback;
};

TEST_F(KxSonarDialogsTest, TheRunningNumbersStartWhereTheDialogSaysAndOneFieldForDateAndTimeIsRefused)
{
    using D = KxSonarLoadDialog;
    // This box comes up while the dialog script below is still running, inside its first click on
    // OK, so its answer has to be in place before Open.
    modal.onBoxId(KxSonarDecision::kSameFieldText, 1);
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Peildaten von B-Datei"));
        EXPECT_EQ(d.check(D::kRecord), 1);
        EXPECT_EQ(d.check(D::kTide), 1);
        // The start number only matters for running numbers, and record numbers are the preset, so
        // the field has to be disabled until kRunning is clicked.
        EXPECT_FALSE(d.enabled(D::kStart));
        EXPECT_FALSE(d.enabled(D::kDate));
        d.click(D::kRunning);
        EXPECT_TRUE(d.enabled(D::kStart));
        d.type(D::kStart, QStringLiteral("100"));
        d.click(D::kTake);
        EXPECT_TRUE(d.enabled(D::kDate));
        d.click(IDOK);
        EXPECT_TRUE(d.visible(D::kTake)) << "no attributes for date and time: the dialog stays";
        // Taking date and time is switched off again, which removes the reason for the refusal, so
        // the second OK closes the dialog.
        d.click(D::kTake);
        d.click(IDOK);
    });
    KxSonarFile file;
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(kxtest::DataPath(QStringLiteral("sonar/soundings.b")), 1), 1);
    // The number typed before the refused OK must survive it and reach the file.
    EXPECT_EQ(FirstName(file), QStringLiteral("100"));
    file.Close();
    // Exactly one box: the first OK raised it, the second must not.
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes().front().text.contains(QStringLiteral("demselben Info-Feld")));
}

TEST_F(KxSonarDialogsTest, TheDesyDialogConvertsWithTheChosenDateHeightAndFirstLine)
{
    using D = KxDesyLoadDialog;
    // The conversion writes its B file beside the DESY file, so it works on a copy in the
    // temporary folder and leaves the test data alone.
    const QString desy = temp.filePath(QStringLiteral("SURVEY.DES"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("sonar/survey.des")), desy));
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("DESY-Daten -> B-Format"));
        EXPECT_EQ(d.check(D::kSpot), 1);
        auto* dialog = static_cast<KxDesyLoadDialog*>(d.dialog());
        ASSERT_NE(dialog->GetDateField(), nullptr);
        // 3 January 2026: 27762 days after 31 December 1949.
        dialog->GetDateField()->SetTime(27762.0);
        d.click(D::kMinimum);
        d.type(D::kFirstLine, QStringLiteral("2"));
        d.click(IDOK);
    });
    KxDesyFile file;
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(desy, 1), 1);
    file.Close();
    // KxSonarFileTest compares its conversion with height 2, the same date and the same first line
    // with this fixture too, so the way through the controls has to give the same bytes as
    // settings filled in directly.
    QFile written(KxDesyFile::BFileOf(desy));
    QFile expected(kxtest::DataPath(QStringLiteral("sonar/survey.b")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), expected.readAll());
}
} // namespace kxsonardialogstest
