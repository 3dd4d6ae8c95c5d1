// The field-book editor driven offscreen on data/tachy/reduction.z (set-ups S1, S2, S3): a changed instrument height is
// saved into the Z-file after the close question and read back, the other set-ups unchanged; an empty height field
// marks every reading "not given"; letters in it are refused; a deleted set-up is gone only when the user saves; the
// program's command opens an empty field book with the root and "Neu" and the file "Unbenannt"; the records of a saved
// field book are those of the file read, byte for byte, but for the edited height.

#include "KxPtCalcTaskProject.h"
#include "KxTachyTestSupport.h"

#include "api/KxTaskCall.h"
#include "facade/KxGeoFacade.h"

#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxTreeCtrl.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tachy/ui/KxRawEditDialog.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCryptographicHash>
#include <QFile>
#include <QWidget>

namespace kxraweditdialogtest
{
using RawFieldBookEditor = KxRawEditDialog;

// The tests follow one pattern: preload a Z-file into a KxRawData, register the answers for the
// editor and its close question, run DoModal, then look at the data in memory or read the file
// again into a second KxRawData.
class KxRawEditDialogTest : public KxTachyReductionFiles
{
protected:

    /// The Z-file read into `data` with every station's readings.
    bool ReadAll(KxRawData& data, const QString& file)
    {
        // The order matters: Preload opens the file, SelectAll marks the set-ups, and PostLoad
        // then reads the readings. A step that does not give 1 ends the reading with false.
        if (data.Preload(file, 0, nullptr, nullptr, nullptr, 1) != 1)
            return false;
        data.SelectAll(1);
        return data.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr) == 1;
    }
    // Selects a tree item by its number: 0, 1 and 2 are the set-ups, the root and "Neu" have
    // numbers of their own. Moving to another item is also what commits the input of the set-up
    // left behind.
    static void Select(kxw::test::UiProbe& d, int64_t item)
    {
        kxw::TreeCtrl* tree = dynamic_cast<RawFieldBookEditor*>(d.dialog())->GetTree();
        tree->SelectItem(tree->FindItem(item));
    }
    // Fingerprint of the file under test, taken before and after a dialog to show that nothing was
    // written. A file that cannot be opened gives an empty array.
    QByteArray Hash() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                              : QByteArray();
    }

    kxw::test::ModalDriver modal;
};
} // namespace kxraweditdialogtest

using kxraweditdialogtest::RawFieldBookEditor;
using kxraweditdialogtest::KxRawEditDialogTest;

TEST_F(KxRawEditDialogTest, AChangedInstrumentHeightIsSavedOnClosing)
{
    KxRawData data(feedback, nullptr);
    ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 1), 1);
    RawFieldBookEditor dialog(&data);
    QString shownHeight;
    modal.onModal(RawFieldBookEditor::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(RawFieldBookEditor::kFileId), path);
        // The height field belongs to the selected set-up, so the selection comes before reading
        // or typing.
        Select(d, 0);
        shownHeight = d.text(RawFieldBookEditor::kHeightId);
        d.type(RawFieldBookEditor::kHeightId, QStringLiteral("1.605"));
        Select(d, RawFieldBookEditor::kRootItem); // commits the set-up
        d.click(IDCANCEL);
    });
    // Registered before DoModal, since the question appears while the dialog is closing.
    modal.onBoxContaining(QStringLiteral("Messwerte wurden geändert oder neu eingegeben."), 1);
    dialog.DoModal();
    EXPECT_EQ(modal.boxes().size(), 1);
    // The field shows metres and the data hold millimetres: 1.550 stands for 1550, and the typed
    // 1.605 is read back below as 1605.
    EXPECT_EQ(shownHeight, QStringLiteral("1.550"));

    // A fresh object reads the file from disk, so the checks see what was saved and not what the
    // editor still holds in memory.
    KxRawData saved(feedback, nullptr);
    ASSERT_TRUE(ReadAll(saved, path));
    KxRawData original(feedback, nullptr);
    ASSERT_TRUE(ReadAll(original, kxtest::DataPath(QStringLiteral("tachy/reduction.z"))));
    ASSERT_EQ(saved.GetStationCount(), 3);
    EXPECT_DOUBLE_EQ(saved.GetStation(0)->GetInstrumentHeight(), 1605.0);
    EXPECT_EQ(saved.GetStation(0)->GetReadingCount(), original.GetStation(0)->GetReadingCount());
    // Starts at 1, because set-up 0 differs from the source by its height.
    for (int64_t i = 1; i < 3; ++i)
        EXPECT_TRUE(saved.GetStation(i)->IsEqual(*original.GetStation(i))) << i;
}

TEST_F(KxRawEditDialogTest, AnEmptyHeightMeansNotGivenInEveryReading)
{
    KxRawData data(feedback, nullptr);
    ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 1), 1);
    RawFieldBookEditor dialog(&data);
    modal.onModal(RawFieldBookEditor::kTemplateId, [&](kxw::test::UiProbe& d) {
        Select(d, 1);
        d.type(RawFieldBookEditor::kHeightId, QString());
        // Leaving set-up 1 commits the empty field.
        Select(d, 2);
        d.click(IDCANCEL);
    });
    modal.onBoxContaining(QStringLiteral("Messwerte wurden geändert oder neu eingegeben."), -2); // not saved
    const QByteArray before = Hash();
    dialog.DoModal();
    EXPECT_EQ(Hash(), before) << "\"Nein\" leaves the file";
    // Looks at the data in memory: declining to save spares the file but does not undo the
    // committed edit.
    KxRawStation* station = data.GetStation(1);
    // Without readings the loop below would check nothing and still pass.
    ASSERT_GT(station->GetReadingCount(), 0);
    for (int64_t i = 0; i < station->GetReadingCount(); ++i)
        EXPECT_DOUBLE_EQ(station->GetReadingPtr(i)->ih, 99999.0) << i;
}

TEST_F(KxRawEditDialogTest, LettersInTheInstrumentHeightAreRefusedAndTheHeightStays)
{
    KxRawData data(feedback, nullptr);
    ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 1), 1);
    RawFieldBookEditor dialog(&data);
    modal.onBox(kxw::DataExchange::MsgNumber(), 1);
    modal.onBoxContaining(QStringLiteral("Messwerte wurden geändert oder neu eingegeben."), -2); // not saved
    modal.onModal(RawFieldBookEditor::kTemplateId, [&](kxw::test::UiProbe& d) {
        Select(d, 0);
        // The character after the 6 is the letter O, not a zero.
        d.type(RawFieldBookEditor::kHeightId, QStringLiteral("1.6O5"));
        Select(d, 1); // commits the set-up
        // Up to here the number message is the one box shown; the question about saving comes with
        // closing.
        EXPECT_EQ(modal.boxes().size(), 1);
        EXPECT_DOUBLE_EQ(data.GetStation(0)->GetInstrumentHeight(), 1550.0);
        // Coming back refills the field from the data, so the refused text is gone and the height
        // of 1550 mm shows as 1.550 again.
        Select(d, 0);
        EXPECT_EQ(d.text(RawFieldBookEditor::kHeightId), QStringLiteral("1.550"));
        d.click(IDCANCEL);
    });
    dialog.DoModal();
}

TEST_F(KxRawEditDialogTest, ADeletedSetUpIsGoneAfterSaving)
{
    KxRawData data(feedback, nullptr);
    ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 1), 1);
    RawFieldBookEditor dialog(&data);
    int treeCount = 0;
    modal.onModal(RawFieldBookEditor::kTemplateId, [&](kxw::test::UiProbe& d) {
        Select(d, 1);
        // The idle pass is run by hand, because the state of the delete button is looked at right
        // after the selection.
        d.kickIdle();
        EXPECT_TRUE(d.enabled(RawFieldBookEditor::kDeleteId));
        d.click(RawFieldBookEditor::kDeleteId);
        treeCount = dynamic_cast<RawFieldBookEditor*>(d.dialog())->GetTree()->GetCount();
        d.click(IDCANCEL);
    });
    modal.onBoxContaining(QStringLiteral("Messwerte wurden geändert oder neu eingegeben."), 1);
    dialog.DoModal();
    EXPECT_EQ(treeCount, 4) << "root, two set-ups, Neu";
    KxRawData saved(feedback, nullptr);
    ASSERT_TRUE(ReadAll(saved, path));
    // The set-ups behind the deleted one move up, so S3 is now found at index 1.
    ASSERT_EQ(saved.GetStationCount(), 2);
    EXPECT_EQ(saved.GetStation(0)->GetName().trimmed(), QStringLiteral("S1"));
    EXPECT_EQ(saved.GetStation(1)->GetName().trimmed(), QStringLiteral("S3"));
}

TEST_F(KxRawEditDialogTest, ARenamedSetUpKeepsTheChosenItemSelected)
{
    KxRawData data(feedback, nullptr);
    ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 1), 1);
    RawFieldBookEditor dialog(&data);
    QString treeText;
    int64_t selected = 0;
    modal.onModal(RawFieldBookEditor::kTemplateId, [&](kxw::test::UiProbe& d) {
        kxw::TreeCtrl* tree = dynamic_cast<RawFieldBookEditor*>(d.dialog())->GetTree();
        Select(d, 1);
        d.type(RawFieldBookEditor::kNameId, QStringLiteral("  S7"));
        // Read before the selection changes, so this shows the item following the typing and not
        // the later commit.
        treeText = kxw::TreeCtrl::GetItemText(tree->FindItem(1));
        Select(d, 2); // commits the rename, the tree is built anew
        // The item's number is compared and not its handle, as the rebuilt tree has new items.
        selected = kxw::TreeCtrl::GetItemData(tree->GetSelectedItem());
        d.click(IDCANCEL);
    });
    modal.onBoxContaining(QStringLiteral("Messwerte wurden geändert oder neu eingegeben."), 1);
    dialog.DoModal();
    EXPECT_EQ(treeText, QStringLiteral("S7")) << "the item follows the typing, without leading blanks";
    EXPECT_EQ(selected, 2);
    KxRawData saved(feedback, nullptr);
    ASSERT_TRUE(ReadAll(saved, path));
    // The leading blanks typed do not count: the name is stored right-aligned in 16 characters,
    // here 14 blanks and "S7".
    EXPECT_EQ(saved.GetStation(1)->GetName(), QStringLiteral("S7").rightJustified(16));
}

TEST_F(KxRawEditDialogTest, TheCommandOpensAnEmptyFieldBook)
{
    KxPtCalcTaskProject project;
    KxGeoFacade geo(project);
    KxTaskCall call;
    call.function = QStringLiteral("EditRawFieldbook");
    modal.onModal(RawFieldBookEditor::kTemplateId, [&](kxw::test::UiProbe& d) {
        kxw::TreeCtrl* tree = dynamic_cast<RawFieldBookEditor*>(d.dialog())->GetTree();
        // The root and "Neu", with no set-up between them.
        EXPECT_EQ(tree->GetCount(), 2);
        EXPECT_EQ(kxw::TreeCtrl::GetItemText(tree->FindItem(RawFieldBookEditor::kRootItem)), QStringLiteral("Feldbuch"));
        EXPECT_EQ(kxw::TreeCtrl::GetItemText(tree->FindItem(RawFieldBookEditor::kNewItem)), QStringLiteral("Neu"));
        EXPECT_EQ(d.text(RawFieldBookEditor::kFileId), QStringLiteral("Unbenannt"));
        EXPECT_TRUE(d.visible(RawFieldBookEditor::kLoadId));
        // The name field belongs to a set-up, and none is selected here.
        EXPECT_FALSE(d.visible(RawFieldBookEditor::kNameId));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(geo.RunTask(call), nullptr);
    EXPECT_TRUE(call.available);
    EXPECT_EQ(call.result, 1);
    EXPECT_TRUE(modal.boxes().isEmpty()) << "nothing changed, nothing asked";
}

TEST_F(KxRawEditDialogTest, TheSavedFieldBookIsTheFileWithOnlyTheEditedHeightChanged)
{
    // data/tachy/written-back.z reads and writes byte for byte; its first set-up (line 4) has the height 1550 mm.
    const QString fixture = kxtest::DataPath(QStringLiteral("tachy/written-back.z"));
    const QString copy = temp.filePath(QStringLiteral("fieldbook.z"));
    ASSERT_TRUE(QFile::copy(fixture, copy));
    // QFile::copy takes over the permissions of the source. A write-protected source would give a
    // copy that the editor could not save.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    QFile original(fixture);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray expected = original.readAll();
    const QByteArray before("   4 10 0101550 ");
    // The text must occur exactly once, or the replacement below would change further records as
    // well.
    ASSERT_EQ(expected.count(before), 1);
    // The code field holds two digits and then the height in five, so 01550 becomes 01605. The
    // length stays the same and the columns behind it do not move.
    expected.replace(before, QByteArray("   4 10 0101605 "));

    KxRawData data(feedback, nullptr);
    ASSERT_EQ(data.Preload(copy, 0, nullptr, nullptr, nullptr, 1), 1);
    RawFieldBookEditor dialog(&data);
    modal.onModal(RawFieldBookEditor::kTemplateId, [&](kxw::test::UiProbe& d) {
        Select(d, 0);
        d.type(RawFieldBookEditor::kHeightId, QStringLiteral("1.605"));
        Select(d, RawFieldBookEditor::kRootItem);
        d.click(IDCANCEL);
    });
    modal.onBoxContaining(QStringLiteral("Messwerte wurden geändert oder neu eingegeben."), 1);
    dialog.DoModal();
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The saved file starts with its comment block (program, date and the column legend); the records follow.
    QByteArray records;
    int comments = 0;
    // Splitting at the line feed leaves a carriage return in the line, so line ends are compared
    // too. The empty piece after the last line feed is dropped.
    for (const QByteArray& line : saved.readAll().split('\n')) {
        if (line.startsWith('!'))
            ++comments;
        else if (!line.isEmpty())
            records += line + '\n';
    }
    EXPECT_EQ(comments, 5);
    EXPECT_EQ(records.toStdString(), expected.toStdString());
}
