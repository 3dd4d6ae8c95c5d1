// The DXF file dialog offscreen in mode 0 with both systems given: the definition is offered at the start, an
// output that is the input (here through a symbolic link) is refused with 23538 and the dialog stays open, the
// run with a proper output writes it and reports files, points and heights; the systems go into the settings.

#include "filetrans/ui/KxDxfTransDialog.h"
#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "filetrans/KxDxfFileDecision.h"
#include "filetrans/ui/KxTransPanel.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace kxdxftransdialogtest
{
const QString kUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                      "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
const QString kGk3 = QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|"
                                    "9.000000000|3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|");

std::unique_ptr<KxDatum> Datum(const QString& definition)
{
    auto datum = std::make_unique<KxDatum>();
    datum->SetDefinition(definition, QString());
    return datum;
}

TEST(KxDxfTransDialog, refusesTheInputAsOutputAndRunsWithAnotherOne)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("plan.dxf"));
    ASSERT_TRUE(QFile::copy(kxtest::DataFolder() + QStringLiteral("/dxftrans/plan.dxf"), input));
    const QString link = dir.filePath(QStringLiteral("link.dxf"));
    ASSERT_TRUE(QFile::link(input, link));
    const QString output = dir.filePath(QStringLiteral("planT.DXF"));

    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    int definitions = 0;
    feedback.DecideWith([&](KxDecision&) {
        ++definitions;
        return false; // the systems given stay
    });
    KxDxfTransDialog dialog(0, feedback);
    dialog.Panel().SetSource(Datum(kGk3));
    dialog.Panel().SetTarget(Datum(kUtm32));
    dialog.SetFiles(input, link);
    modal.onModal(KxDxfTransDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        d.pumpPosted();
        EXPECT_EQ(definitions, 1) << "the definition opens as the dialog shows";
        EXPECT_FALSE(d.visible(KxTransPanel::kParameters));
        EXPECT_TRUE(d.visible(KxTransPanel::kDefinition));
        EXPECT_EQ(d.text(KxTransPanel::kSourceLine1), Datum(kGk3)->GetInfo(1));
        d.click(IDOK);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.Message(),
                  QStringLiteral("Die Eingabedatei und die Ausgabedatei müssen verschieden sein."));
        EXPECT_FALSE(QFile::exists(output));
        dialog.SetFiles(input, output);
        d.click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_TRUE(feedback.Questions()[1].question.Message().startsWith(
        QStringLiteral("Es wurden 1 DXF-Dateien mit insgesamt ")));
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("\n 10\n32499925.16"));
}
/// KxGeo::TransDxfFile asks through the feedback; the dialog answers in the mode asked, cancelled: not done.
TEST(KxDxfTransDialog, theFileDecisionOpensTheDialogInItsMode)
{
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    bool shown = false;
    modal.onModal(KxDxfTransDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        shown = true;
        EXPECT_TRUE(d.visible(KxTransPanel::kParameters));
        EXPECT_FALSE(d.visible(KxTransPanel::kDefinition));
        EXPECT_FALSE(d.enabled(KxDxfTransDialog::kChangeHeights)) << "no parameters loaded yet";
        d.click(IDOK); // without parameters nothing happens
        d.click(IDCANCEL);
    });
    KxDxfFileDecision decision(1, feedback);
    EXPECT_FALSE(KxDecisionDialogs::Show(decision));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace kxdxftransdialogtest
