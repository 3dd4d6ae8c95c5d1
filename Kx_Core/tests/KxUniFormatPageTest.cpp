// The pages "Allgemein" and "Format" that the column and the geographic format editors share, opened in each editor:
// the separator guessed from the sample and its other edit, the description following the filter; the controls the
// template of "Format" builds with the editor's coordinate labels, the code and attribute entries, the refusal of a
// write test without a needed coordinate column and the write test of a complete definition.

#include "stdfile/ui/KxUniCorDialog.h"
#include "stdfile/ui/KxUniGeoDialog.h"

#include "app/ui/KxCoreApp.h"
#include "platform/KxIds.h"
#include "platform/KxPropertySheet.h"
#include "platform/KxWnd.h"
#include "stdfile/KxUniCorFile.h"
#include "stdfile/KxUniGeoFile.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace
{
using kxw::test::UiProbe;

/// The editor of one case: its modal session and how it opens on the sample file, and its page "Format".
struct FormatEditorCase
{
    // Shown through SCOPED_TRACE, so that a failed expectation in the shared body tells which
    // editor it came from.
    const char* name;
    unsigned sessionId;
    std::function<void(const QString& path)> edit;
    std::function<KxUniGeneralPage*(kxw::Dialog*)> general;
    std::function<KxUniFormatPage*(kxw::Dialog*)> page;
    // QLabel::text() keeps the mnemonic ampersand, so the entries have to carry it at the same
    // letter as the page.
    QStringList coordinateLabels;
};

// One test body drives both editors because these lambdas hide the concrete dialog classes and
// hand out the shared base pages. The static_casts are unchecked: session id, edit call and casts
// of an entry must belong to the same dialog class.
std::vector<FormatEditorCase> FormatEditorCases()
{
    return {
        {"column format",
         KxUniCorDialog::kSessionId,
         [](const QString& path) {
             // Lives just for this call, which is enough because the scripted session starts and
             // ends inside EditFormat.
             KxUniCorFile file(200, 0, 0);
             KxUniCorDialog::EditFormat(&file, path, nullptr, 1, nullptr, nullptr);
         },
         [](kxw::Dialog* d) -> KxUniGeneralPage* { return &static_cast<KxUniCorDialog*>(d)->m_page1; },
         [](kxw::Dialog* d) -> KxUniFormatPage* { return &static_cast<KxUniCorDialog*>(d)->m_page2; },
         {QStringLiteral("&Rechtswert"), QStringLiteral("&Hochwert"), QStringLiteral("Höh&e")}},
        {"geographic format",
         KxUniGeoDialog::kSessionId,
         [](const QString& path) {
             KxUniGeoFile file(500);
             KxUniGeoDialog::EditFormat(&file, path, nullptr, nullptr, nullptr);
         },
         [](kxw::Dialog* d) -> KxUniGeneralPage* { return &static_cast<KxUniGeoDialog*>(d)->m_page1; },
         [](kxw::Dialog* d) -> KxUniFormatPage* { return &static_cast<KxUniGeoDialog*>(d)->m_page2; },
         {QStringLiteral("&X-Koordinate"), QStringLiteral("&Y-Koordinate"), QStringLiteral("&Z-Koordinate")}},
    };
}

class KxUniFormatPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }

    // Declared first and therefore destroyed last, so the folder still exists while app and
    // mainWindow are torn down.
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
};

// findChildren searches at any depth, so labels are found by their text without knowing their ids
// or nesting.
QStringList LabelTexts(KxUniFormatPage& page)
{
    QStringList texts;
    for (const QLabel* label : page.GetWidget()->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

TEST_F(KxUniFormatPageTest, EachEditorShowsTheSharedControlsAndRunsItsWriteTest)
{
    // Field 1 is the name, fields 2 to 4 are the coordinates. The line end is added for the file
    // alone, because the write test result is compared with this bare line.
    const QString sample = QStringLiteral("7;4000000.123;600000.456;4900000.789");
    const QString path = temp.filePath(QStringLiteral("probe.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((sample + QStringLiteral("\r\n")).toLatin1());
    // Closing flushes the bytes; the editors open the file by its path and could otherwise find it
    // empty.
    file.close();
    for (const FormatEditorCase& c : FormatEditorCases()) {
        SCOPED_TRACE(c.name);
        // A new driver for each editor keeps its counts apart; with a shared one the box count of
        // 1 below would fail in the second pass.
        kxw::test::ModalDriver modal;
        modal.onBox(QStringLiteral("Es fehlen Angaben."), 1);
        // Capturing by reference works because c.edit runs the script within the same pass, while
        // c and sample are alive.
        modal.onModal(c.sessionId, [&](UiProbe& d) {
            UiProbe general(c.general(d.dialog()));
            EXPECT_EQ(general.comboSel(KxUniGeneralPage::kSeparatorChoiceId), int(KxUniGeneralPage::kSemicolon))
                << "the separator is guessed from the sample file";
            EXPECT_FALSE(general.visible(KxUniGeneralPage::kOtherSeparatorId));
            general.select(KxUniGeneralPage::kSeparatorChoiceId, int(KxUniGeneralPage::kOther));
            EXPECT_TRUE(general.visible(KxUniGeneralPage::kOtherSeparatorId)) << "Andere shows its edit";
            // Back to the semicolon, since the column numbers typed on the next page count the
            // fields between semicolons.
            general.select(KxUniGeneralPage::kSeparatorChoiceId, int(KxUniGeneralPage::kSemicolon));
            general.type(KxUniGeneralPage::kFilterId, QStringLiteral("*.PRB"));
            EXPECT_EQ(general.text(KxUniGeneralPage::kDescriptionId), QStringLiteral("Neues Format (*.PRB)"))
                << "the description follows the filter";
            KxUniFormatPage* page = c.page(d.dialog());
            // A failed ASSERT leaves just this lambda, not the test body, which goes on after
            // c.edit.
            ASSERT_TRUE(static_cast<kxw::PropertySheet*>(d.dialog())->SetActivePage(page));
            UiProbe format(page);
            const QStringList labels = LabelTexts(*page);
            for (const QString& label :
                 c.coordinateLabels + QStringList{QStringLiteral("&Punktnummer"), QStringLiteral("&Bedingung")})
                EXPECT_TRUE(labels.contains(label)) << label.toStdString();
            EXPECT_EQ(format.text(KxUniFormatPage::kProposeId), QStringLiteral("&Ausgabeformat"));
            EXPECT_EQ(format.text(KxUniFormatPage::kWriteTestId), QStringLiteral("&Schreibtest >>"));
            const QStringList infos = format.comboItems(KxUniFormatPage::kInfoChoiceId);
            // Guards the two index accesses that follow; value(0) further down needs no guard
            // because it gives an empty string for an empty list.
            ASSERT_GE(infos.size(), 2);
            EXPECT_EQ(infos[0], QStringLiteral("Objektart"));
            EXPECT_EQ(infos[1], QStringLiteral("Attribut 1"));
            EXPECT_EQ(format.comboItems(KxUniFormatPage::kModeId).value(0), QStringLiteral("3D"));
            format.type(KxUniFormatPage::kNameId, QStringLiteral("1"));
            format.type(KxUniFormatPage::kFirstId, QStringLiteral("2"));
            format.type(KxUniFormatPage::kSecondId, QStringLiteral("3"));
            // Name and two coordinates are set but the third is missing, so this click raises the
            // scripted message and leaves the result empty.
            format.click(KxUniFormatPage::kWriteTestId);
            EXPECT_TRUE(format.text(KxUniFormatPage::kResultId).isEmpty()) << "mode 3D needs the third column";
            format.type(KxUniFormatPage::kThirdId, QStringLiteral("4"));
            format.click(KxUniFormatPage::kWriteTestId);
            EXPECT_EQ(format.text(KxUniFormatPage::kResultId), sample) << "the sample line written back";
            d.click(IDCANCEL);
        });
        c.edit(path);
        // An unused script means that the dialog or the message never appeared; the expectations
        // inside the lambda would then have been skipped unnoticed.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        // Exactly one message: the second write test, with all four columns given, has to pass
        // without any.
        ASSERT_EQ(modal.boxes().size(), 1);
        EXPECT_EQ(modal.boxes()[0].text, QStringLiteral("Es fehlen Angaben."));
    }
}
} // namespace
