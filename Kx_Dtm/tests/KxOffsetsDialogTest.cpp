// The offsets list dialog: a series added, duplicates, deleting, the summary, and the offset files loaded and saved
// through the file dialog.

#include "axistasks/ui/KxOffsetsDialog.h"

#include "KxDtmRegisterResources.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "files/ui/KxFileDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxListViewCtrl.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace kxoffsetsdialogtest
{
using D = KxOffsetsDialog;
// Id of the control that ChooseFile types the path into.
constexpr int kNameBox = 1156;

// Copied into a vector so that one EXPECT_EQ checks count, order and values together and prints
// both sides on a mismatch.
std::vector<double> Values(const KxDoubleArray& array)
{
    return std::vector<double>(array.begin(), array.end());
}

class KxOffsetsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { KxDtmRegisterResources(); }
    // Only registers a handler; it runs when the file dialog opens. It must therefore be called
    // before the click that opens that dialog, and the lambda holds path and caption by value
    // because it outlives this call.
    void ChooseFile(const QString& path, const QString& caption)
    {
        modal.onModal(KxFileDialog::kTemplateId, [path, caption](kxw::test::UiProbe& ui) {
            EXPECT_EQ(ui.caption(), caption);
            ui.type(kNameBox, path);
            ui.click(IDOK);
            ui.click(IDOK);
        });
    }
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
};

TEST_F(KxOffsetsDialogTest, ASeriesAcrossTheAlignmentIsAnchoredAtZero)
{
    D dialog(nullptr);
    dialog.SetFeedback(feedback);
    // Registered before DoModal, which blocks until the handler closes the dialog with OK.
    modal.onModal(D::kTemplateId, [&dialog](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.caption(), QString::fromUtf8("Achsabstände"));
        EXPECT_EQ(ui.text(D::kStart), QStringLiteral("-30.000")) << "proposed without offsets";
        ui.type(D::kStart, QStringLiteral("-7"));
        ui.type(D::kStep, QStringLiteral("5"));
        ui.type(D::kEnd, QStringLiteral("12"));
        ui.click(D::kAdd);
        // The range -7 to 12 spans zero, so the series counts from 0 in steps of 5. The limits -7
        // and 12 are no multiples of 5 and do not appear.
        EXPECT_EQ(Values(*dialog.GetOffsets()), (std::vector<double>{-5.0, 0.0, 5.0, 10.0}));
        EXPECT_EQ(dialog.GetList()->GetItemText(0, 1), QStringLiteral("-5.000"));
        EXPECT_EQ(ui.text(D::kStep), QString()) << "the fields are emptied after an add";
        // Step and end are empty after the first add, so only the start counts. 5.0004 lies 0.4 mm
        // from the existing 5.0 and is dropped as a duplicate.
        ui.type(D::kStart, QStringLiteral("5.0004"));
        ui.click(D::kAdd);
        EXPECT_EQ(dialog.GetOffsets()->GetSize(), 4) << "the same offset within half a millimetre";
        // Row 0 is selected and the loop clears the selected bit of the other rows, so that the
        // delete removes -5 alone, whatever the adds left selected.
        dialog.GetList()->SetItemState(0, kxw::LVIS_SELECTED, kxw::LVIS_SELECTED);
        for (int row = 1; row < 4; ++row)
            dialog.GetList()->SetItemState(row, 0, kxw::LVIS_SELECTED);
        ui.click(D::kDelete);
        EXPECT_EQ(Values(*dialog.GetOffsets()), (std::vector<double>{0.0, 5.0, 10.0}));
        ui.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The first two offsets are written out and the last follows after dots; zero is already the
    // first value here and is not repeated.
    EXPECT_EQ(dialog.GetOffsetsText(), QStringLiteral("0.000, 5.000 ... 10.000"));
}

TEST_F(KxOffsetsDialogTest, OffsetFilesAreLoadedAndSavedThroughTheFileDialog)
{
    // The setting is shared by the whole process, so its value is kept and put back at the end.
    // SetSetting takes the value first and the index second.
    const int keptComment = KxCoreServices::Get().GetSetting(27);
    KxCoreServices::Get().SetSetting(0, 27);
    // An offset that the loaded file does not contain, so that replacing can be told from
    // appending.
    KxDoubleArray initial;
    initial.Add(30.0);
    D dialog(&initial);
    dialog.SetFeedback(feedback);
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("out.STO"));
    ChooseFile(kxtest::DataPath(QStringLiteral("axistasks/stations/offsets.STO")), QString::fromUtf8("Abstände laden"));
    modal.onModal(D::kTemplateId, [this, &dialog, saved](kxw::test::UiProbe& ui) {
        ui.click(D::kLoad);
        EXPECT_EQ(Values(*dialog.GetOffsets()), (std::vector<double>{-5.0, 0.0, 5.0, 10.0})) << "30 is replaced";
        // Registered only after the load has used up its own handler: both run the same file
        // dialog template but expect different captions.
        ChooseFile(saved, QString::fromUtf8("Abstände sichern"));
        ui.click(D::kSave);
        // The file is written by the save button itself, so leaving with Cancel does not affect
        // the comparison below.
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    QFile written(saved);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QFile fixture(kxtest::DataPath(QStringLiteral("axistasks/stations/offsets.STO")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    // The files are compared byte for byte, so number format and line ends must survive loading
    // and saving as well as the values.
    EXPECT_EQ(written.readAll(), fixture.readAll());
    KxCoreServices::Get().SetSetting(keptComment, 27);
}
} // namespace kxoffsetsdialogtest
