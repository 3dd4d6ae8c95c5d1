// The point file dialog offscreen: a single file carried from GK 3 into UTM 32 (positions as cs2cs, see
// KxPointFileTransTest.cpp for the command), and an output that is the input refused while the dialog stays open.

#include "filetrans/ui/KxPointTransDialog.h"

#include "api/KxDatum.h"
#include "filetrans/KxPointFileTrans.h"
#include "filetrans/KxPointTransDecision.h"
#include "filetrans/ui/KxTransPanel.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace pointtransdialogtest
{
// Drives the dialog without a user: a callback registered for its template plays the file choice
// and the buttons while DoModal runs, so it has to be registered before that call. Each test
// starts with a fresh folder holding in.K, which has one point with position and height and one
// with a height only. The first two tests hand the panel the two datums built here and choose
// files; the last enters through KxPointTransDecision and only looks at the panel.
std::unique_ptr<KxDatum> Gk3()
{
    auto datum = std::make_unique<KxDatum>();
    datum->SetEllipsoid({6377397.155, 1.0 / 299.1528128});
    datum->SetTransverseMercator(9.0, 1.0, 3500000.0, 0.0, 0);
    datum->SetToWgs({598.1, 73.7, 418.2, 0.202, 0.045, -2.455, 6.7});
    return datum;
}

std::unique_ptr<KxDatum> Utm32()
{
    auto datum = std::make_unique<KxDatum>();
    datum->SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    datum->SetUtmZone(32, 0);
    return datum;
}

class KxPointTransDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::unique_ptr<KxStdFile> file = registry.CreateStdFile(Path("in.K"), 0, nullptr, 0, KxFeedback::Silent());
        ASSERT_TRUE(file && file->Open(Path("in.K"), 4));
        tag_OBJINFO info;
        const char16_t names[2][17] = {u"P1              ", u"P2              "};
        ASSERT_TRUE(file->Write(names[0], 3512345.678, 5612345.678, 120.5, 7, &info, nullptr));
        // Validity 4 marks the height alone as valid, so the zeros are no position and a run has
        // to skip this point.
        ASSERT_TRUE(file->Write(names[1], 0.0, 0.0, 99.0, 4, &info, nullptr));
        // Closed before any test starts, so that the dialog reads a finished file.
        ASSERT_TRUE(file->Close());
    }
    QString Path(const QString& name) const { return folder.filePath(name); }
    /// Sets both files of the single view as the file choice would.
    static void ChooseFiles(KxPointTransDialog& dialog, const QString& input, const QString& output)
    {
        dialog.SetKind(0, 1);
        dialog.SetKind(1, 1);
        dialog.SetFile(0, input);
        dialog.SetFile(1, output);
        dialog.ApplyType(0, 0);
        dialog.ApplyType(1, 0);
        dialog.SetOpenMode(KxPointFileTrans::kOpenNew);
    }

    // Declared first and so destroyed last: the folder is removed after the other members are
    // gone.
    QTemporaryDir folder;
    KxStdType registry{nullptr};
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};

TEST_F(KxPointTransDialogTest, ASingleFileIsCarriedIntoTheTargetSystem)
{
    KxPointTransDialog dialog(0, &registry, nullptr, &feedback);
    dialog.Panel().SetSource(Gk3());
    dialog.Panel().SetTarget(Utm32());
    modal.onModal(KxPointTransDialog::kTemplate, [&](kxw::test::UiProbe& ui) {
        ChooseFiles(dialog, Path("in.K"), Path("out.K"));
        ui.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // P2 counts neither in the total nor among the heights, although its height is valid.
    EXPECT_TRUE(
        feedback.Messages().contains(QStringLiteral("Es wurden insgesamt 1 Punkte (davon 1 mit Höhe) transformiert.")))
        << feedback.Messages().join(u'\n').toStdString();
    std::unique_ptr<KxStdFile> out = registry.CreateStdFile(Path("out.K"), 0, nullptr, 0, KxFeedback::Silent());
    ASSERT_TRUE(out && out->Open(Path("out.K"), 1));
    KxCoorRecord record;
    ASSERT_GE(out->ReadRecord(1, record), 0);
    // The UTM scale 0.9996 alone would give about 512340.7 and 5610100.7. The remaining 74 m and
    // 440 m come from the change of datum, so a run that ignores the SetToWgs parameters fails
    // here.
    EXPECT_NEAR(record.x, 512266.8479, 0.001) << "cs2cs";
    EXPECT_NEAR(record.y, 5610540.3303, 0.001) << "cs2cs";
    EXPECT_NEAR(record.z, 120.5, 1e-4) << "height mode 0 keeps the height";
    // Records count from 1 and a negative result means there is none, so this shows that P1 is the
    // only one.
    EXPECT_LT(out->ReadRecord(2, record), 0) << "the point without position is left out";
    out->Close();
}

TEST_F(KxPointTransDialogTest, AnOutputThatIsTheInputIsRefused)
{
    KxPointTransDialog dialog(0, &registry, nullptr, &feedback);
    dialog.Panel().SetSource(Gk3());
    dialog.Panel().SetTarget(Utm32());
    modal.onModal(KxPointTransDialog::kTemplate, [&](kxw::test::UiProbe& ui) {
        // The detour through sub names the same file in other words, which a plain comparison of
        // the two strings would miss.
        ChooseFiles(dialog, Path("in.K"), Path("sub/../in.K"));
        ui.click(IDOK);
        EXPECT_TRUE(feedback.Messages().contains(
            QStringLiteral("Die Eingabedatei und die Ausgabedatei müssen verschieden sein.")));
        // Cancelling is what ends the dialog; had OK closed it, DoModal would not return IDCANCEL
        // below.
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
TEST_F(KxPointTransDialogTest, TheDecisionOfTheFacadeOpensTheDialog)
{
    // Show also returns false if no dialog appears, and then the checks in the callback would not
    // run at all. The counter tells the two cases apart.
    int shown = 0;
    modal.onModal(KxPointTransDialog::kTemplate, [&](kxw::test::UiProbe& ui) {
        ++shown;
        EXPECT_FALSE(ui.visible(KxTransPanel::kDefinition)) << "mode 1 shows the parameters";
        EXPECT_TRUE(ui.visible(KxTransPanel::kParameters));
        ui.click(IDCANCEL);
    });
    KxPointTransDecision decision(1);
    EXPECT_FALSE(KxDecisionDialogs::Show(decision)) << "cancelled";
    EXPECT_EQ(shown, 1);
}
} // namespace pointtransdialogtest
