// "KML (Google Earth) speichern" run by a KML export: the file shown, the grouping list, the enabling of the height
// labels and the icon address, the options confirmed going into the document and kept for the next export, a stored
// grouping outside the list shown as the first item, and a cancel that writes nothing.

#include "kml/ui/KxKMLSaveDialog.h"

#include "KxDataFoldersFixture.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "kml/KxKMLFile.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kxkmlsavedialogtest
{
using kxw::test::UiProbe;
using D = KxKMLSaveDialog;

// Test fixture around one export per Save call. The dialog opens modally inside KxKMLFile::Open,
// so a test must queue its script on modal before calling Save; the expectations in the script run
// while Save is still on the stack. Settings go through the shared persist of KxServices, which is
// how a second Save sees what the first one confirmed.
class KxKMLSaveDialogTest : public KxDataFoldersFixture
{
protected:
    void TearDown() override
    {
        // A script left over means a dialog or box never appeared, and then the expectations
        // inside it never ran. Without this check such a test would pass silently.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxDataFoldersFixture::TearDown();
    }
    /// Exports one point with a height through the dialog; Open's result.
    int Save(const QString& path)
    {
        KxKMLFile file(KxKMLFile::kPointType);
        file.SetFeedback(&feedback);
        // Mode 4 opens for writing. A cancelled dialog makes Open return 0, so Save leaves before
        // Write and Close.
        if (!file.Open(path, 4))
            return 0;
        const tag_OBJINFO info;
        // The name is right-aligned in 16 characters, and validity 7 marks x, y and height as
        // present; the height is needed for the label checks.
        file.Write(u"              P1", 9.3, 51.0, 123.456, 7, &info, nullptr);
        file.Close();
        return 1;
    }
    QByteArray Bytes(const QString& path) const
    {
        // A file that can't be opened gives an empty array, so the contains checks fail instead of
        // reading garbage.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    int Stored(const char* key) const
    {
        // -1 is a value no test expects, so a key that LoadKey doesn't fill can't pass for a
        // stored 0.
        int value = -1;
        KxServices::Get().GetPersist()->LoadKey(KxKMLSaveDecision::kSettingsScope, KxKMLSaveDecision::Section(),
                                                QString::fromUtf8(key), &value);
        return value;
    }

    kxw::test::ModalDriver modal;
    KxDialogFeedback feedback;
};

TEST_F(KxKMLSaveDialogTest, TheDefaultsShowAndTheHeightLabelsFollowTheHeightsBox)
{
    const QString path = temp.filePath(QStringLiteral("Projekt.kml"));
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("KML (Google Earth) speichern"));
        EXPECT_EQ(d.text(D::kFile), QStringLiteral("Projekt.kml"));
        EXPECT_EQ(d.comboItems(D::kGroupBy), (QStringList{QStringLiteral("nach Typ (Punkte/Linien)"),
                                                          QStringLiteral("nach Code"),
                                                          QStringLiteral("nach Beschreibung")}));
        // With nothing stored the third item is selected, not the first; the out-of-range test
        // relies on this difference.
        EXPECT_EQ(d.comboSel(D::kGroupBy), 2);
        EXPECT_EQ(d.check(D::kElev), 1);
        EXPECT_EQ(d.check(D::kLabelElev), 1);
        EXPECT_EQ(d.text(D::kDecimals), QStringLiteral("3"));
        EXPECT_TRUE(d.enabled(D::kDecimals));
        EXPECT_FALSE(d.enabled(D::kIconUrl));
        d.click(D::kStyles);
        EXPECT_TRUE(d.enabled(D::kIconUrl));
        // Switching the heights off disables the label box and both decimals controls, although
        // the label box keeps its check mark.
        d.click(D::kElev);
        EXPECT_FALSE(d.enabled(D::kLabelElev));
        EXPECT_FALSE(d.enabled(D::kDecimals));
        EXPECT_FALSE(d.enabled(D::kDecimalsSpin));
        // The decimals depend on two boxes: with heights back on and height labels clicked off,
        // the label box is enabled but the decimals stay disabled.
        d.click(D::kElev);
        d.click(D::kLabelElev);
        EXPECT_TRUE(d.enabled(D::kLabelElev));
        EXPECT_FALSE(d.enabled(D::kDecimals));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(Save(path), 0);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(KxKMLSaveDialogTest, TheOptionsConfirmedShapeTheDocumentAndAreKeptForTheNextExport)
{
    const QString path = temp.filePath(QStringLiteral("Projekt.kml"));
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        // Item 0 groups by type, which is what puts the single point under the name "Points" in
        // the document.
        d.select(D::kGroupBy, 0);
        d.click(D::kLabels);
        // More decimals than the up-down offers are taken as typed.
        d.type(D::kDecimals, QStringLiteral("7"));
        d.click(D::kStyles);
        d.type(D::kIconUrl, QStringLiteral("http://icons.example/set"));
        d.click(IDOK);
    });
    modal.onBox(u"Es wurden 1 Punkte auf die Datei Projekt.kml ausgegeben.", 1);
    ASSERT_EQ(Save(path), 1);
    const QByteArray document = Bytes(path);
    EXPECT_TRUE(document.contains("<name>Points</name>"));
    // The height 123.456 with 7 decimals becomes 123.4560000, and the padding of the name is gone.
    EXPECT_TRUE(document.contains("<name>P1 / 123.4560000</name>"));
    EXPECT_TRUE(document.contains("<styleUrl>#_</styleUrl>"));
    EXPECT_EQ(Stored("GROUPBY"), 0);
    EXPECT_EQ(Stored("LABELS"), 1);
    EXPECT_EQ(Stored("DECIMALS"), 7);
    EXPECT_EQ(Stored("STYLES"), 1);
    QString icon;
    KxServices::Get().GetPersist()->LoadKey(KxKMLSaveDecision::kSettingsScope, KxKMLSaveDecision::Section(),
                                            QStringLiteral("ICONURL"), &icon);
    EXPECT_EQ(icon, QStringLiteral("http://icons.example/set"));

    // This export uses a new KxKMLFile, so the values shown can only come from the stored
    // settings.
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.comboSel(D::kGroupBy), 0);
        EXPECT_EQ(d.check(D::kLabels), 1);
        EXPECT_EQ(d.text(D::kIconUrl), QStringLiteral("http://icons.example/set"));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(Save(temp.filePath(QStringLiteral("Zweite.kml"))), 0);
}

TEST_F(KxKMLSaveDialogTest, AStoredGroupingOutsideTheListShowsTheFirstItem)
{
    // The list has the indices 0 to 2, so 7 selects no item.
    int groupBy = 7;
    // Asserted because after a failed store the dialog would show its default, and the test would
    // no longer cover a bad stored value.
    ASSERT_EQ(KxServices::Get().GetPersist()->SaveKey(KxKMLSaveDecision::kSettingsScope,
                                                      KxKMLSaveDecision::Section(), QStringLiteral("GROUPBY"),
                                                      &groupBy, feedback),
              1);
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        // 0 rather than the default 2: a stored value out of range is treated differently from a
        // missing one.
        EXPECT_EQ(d.comboSel(D::kGroupBy), 0);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(Save(temp.filePath(QStringLiteral("Projekt.kml"))), 0);
}
} // namespace kxkmlsavedialogtest
