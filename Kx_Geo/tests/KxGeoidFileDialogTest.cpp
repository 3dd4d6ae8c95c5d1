// The geoid point file editor offscreen: "L&aden..." lists a point file with the reference system of its line
// and leaves the project's geoid alone, "&Speichern..." writes the listed points (undulations in millimetres, as the
// list shows them) byte for byte as the point-file fixture written from the record layout
// (data/geoid/make_point_fixtures.py), a file without reference-system line
// asks for a system first, and closing with more than two changed points asks 23803 ("Abbrechen" keeps it open).

#include "geoid/ui/KxGeoidFileDialog.h"

#include "KxGeoidDialogFixture.h"
#include "platform/KxIds.h"
#include "refsys/ui/KxSelRefDialog.h"

namespace kxgeoidfiledialogtest
{
using kxgeoiddialogfixture::Fixture;
const QString kSaveQuestion = QStringLiteral("Geoidpunkte wurden eingegeben oder geändert. Möchten Sie sie speichern?");
} // namespace kxgeoidfiledialogtest

using KxGeoidFileDialogTest = KxGeoidDialogFixture;

TEST_F(KxGeoidFileDialogTest, LoadingListsThePointsAndSavingWritesThemAsTheLayoutSaysWithoutTouchingTheGeoid)
{
    using namespace kxgeoidfiledialogtest;
    // Taken before the dialog exists, so the comparison at the end covers opening, loading, saving
    // and destroying it.
    const QString before = GeoidText();
    auto& d = Open<KxGeoidFileDialog>();
    ASSERT_NE(d.GetList(), nullptr);
    EXPECT_EQ(ui->text(KxGeoidDialog::kName), QStringLiteral("1"));
    EXPECT_EQ(ui->text(KxGeoidDialog::kUndulation), QStringLiteral("1.2"));
    EXPECT_EQ(d.GetRefSystem(), nullptr) << "the file dialog starts without a system";

    // The answer to the file chooser has to be set before the click, because the list is inspected
    // as soon as the click returns.
    AnswerFile(Fixture("geoid_points.DAT"));
    ui->click(KxGeoidFileDialog::kLoad);
    // An ASSERT, because the cell reads below go up to row 4 and mean nothing with fewer rows.
    ASSERT_EQ(List().GetItemCount(), 5) << "the record without height is left out";
    EXPECT_EQ(Cell(0, KxGeoidDialog::kColName), QStringLiteral("G1"));
    EXPECT_EQ(Cell(4, KxGeoidDialog::kColName), QStringLiteral("G5"));
    EXPECT_EQ(Cell(1, KxGeoidDialog::kColUndulation), QStringLiteral("47.234"));
    for (int row = 0; row < 5; ++row)
        EXPECT_TRUE(d.IsRowComplete(row)) << row;
    EXPECT_EQ(ui->text(KxGeoidDialog::kSystemName), QStringLiteral("ETRS89")) << "from the file's line";
    EXPECT_FALSE(ui->text(KxGeoidDialog::kEllipsoidName).isEmpty());
    // Filling the list from a file does not count as an edit. Only a later change by the user
    // makes the dialog modified.
    EXPECT_FALSE(d.IsModified());
    EXPECT_EQ(files.value(0).caption, QStringLiteral("Geoid laden"));

    const QString saved = temp.filePath(QStringLiteral("resaved.DAT"));
    AnswerFile(saved);
    ui->click(KxGeoidFileDialog::kSave);
    EXPECT_EQ(files.value(1).caption, QStringLiteral("Geoid speichern"));
    // The comparison is with a second fixture and not with the loaded file: the loaded file holds
    // a record without height, which the list dropped and saving therefore cannot write back.
    EXPECT_EQ(kxgeoiddialogfixture::Bytes(saved), kxgeoiddialogfixture::Bytes(Fixture("geoid_points_listed.DAT")));
    EXPECT_TRUE(modal.boxes().isEmpty());
    // The dialog is destroyed first, so that a change made to the geoid while closing would show
    // up in the comparison too.
    dialog.reset();
    EXPECT_EQ(GeoidText(), before) << "the file dialog never changes the system's geoid";
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxGeoidFileDialogTest, AFileWithoutSystemLineAsksForOneAndNoChoiceLoadsNothing)
{
    auto& d = Open<KxGeoidFileDialog>();
    // Registered before the load, since the selection dialog opens inside that click and is
    // cancelled from this handler.
    modal.onModal(KxSelRefDialog::kTemplateId, [](kxw::test::UiProbe& s) { s.click(IDCANCEL); });
    AnswerFile(kxgeoiddialogfixture::Fixture("geoid_points_noref.DAT"));
    ui->click(KxGeoidFileDialog::kLoad);
    EXPECT_EQ(modal.dialogs().count(KxSelRefDialog::kTemplateId), 1);
    // One row is tolerated because a new dialog already shows a point "1" before anything is
    // loaded. The five points of a loaded file would break the bound.
    EXPECT_LE(List().GetItemCount(), 1) << "nothing loaded without a system";
    EXPECT_EQ(d.GetRefSystem(), nullptr);
}

TEST_F(KxGeoidFileDialogTest, ClosingWithChangedPointsAsksAndAbbrechenKeepsTheDialogOpen)
{
    using namespace kxgeoidfiledialogtest;
    auto& d = Open<KxGeoidFileDialog>();
    AnswerFile(kxgeoiddialogfixture::Fixture("geoid_points.DAT"));
    ui->click(KxGeoidFileDialog::kLoad);
    ASSERT_EQ(List().GetItemCount(), 5);
    // Rows count from zero, so 4 is the last of the five. The step forward adds a row only from
    // there, and the new name continues the last one: G5 gives G6.
    Select(4);
    ui->click(KxGeoidDialog::kNext);
    ASSERT_EQ(List().GetItemCount(), 6) << "\">>\" on the complete last row adds one";
    EXPECT_EQ(Cell(5, KxGeoidDialog::kColName), QStringLiteral("G6"));
    EXPECT_EQ(ui->text(KxGeoidDialog::kName), QStringLiteral("G6"));
    EXPECT_TRUE(d.IsModified());

    // The box answers are negative button numbers: -3 is "Abbrechen" here and -2 is "Nein" below.
    modal.onBox(kSaveQuestion, -3);
    ui->click(IDCANCEL);
    // The recorded boxes add up over the test, so one question per attempt to close gives 1 here
    // and 2 after the second attempt.
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(d.IsWindowVisible()) << "Abbrechen keeps the dialog open";

    modal.onBox(kSaveQuestion, -2);
    ui->click(IDCANCEL);
    EXPECT_EQ(modal.boxes().size(), 2);
    // The dialog object is still used after closing: the test relies on it outliving its window.
    EXPECT_FALSE(d.IsWindowVisible()) << "Nein closes without saving";
}
