// The geographic format editor driven through its controls: a geocentric free format made on a sample file
// (condition and template proposals, write test, the descriptor read back by the reader), the condition
// proposal of fixed columns and the refusal of a blank separator with some angle formats.

#include "stdfile/ui/KxUniGeoDialog.h"

#include "app/ui/KxCoreApp.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "stdfile/KxUniGeoFile.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
using kxw::test::UiProbe;

class KxUniGeoDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    // Fails the test if a scripted dialog or message never came up, since the expectations inside
    // its lambda would then never have run.
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    // Writes the bytes as given, so callers supply their own line ends. The name is fixed: a
    // second call within one test replaces the earlier sample. QFile's destructor closes and
    // flushes the file on return.
    QString Sample(const QByteArray& text)
    {
        const QString path = temp.filePath(QStringLiteral("probe.xyz"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // Destroyed after the members below it, so the folder outlives the application and the window.
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};

TEST_F(KxUniGeoDialogTest, GeocentricFormatFromASampleFileIsReadBackByTheReader)
{
    // The first line serves the editor as its sample, the second is the one read back at the end.
    const QString path = Sample("1;4000000.123;600000.456;4900000.789\r\n2;4000001.000;600001.500;4900002.250\r\n");
    KxUniGeoFile file(500);
    // Has to be registered before EditFormat, which runs the whole session before it returns.
    modal.onModal(KxUniGeoDialog::kSessionId, [](UiProbe& d) {
        auto* sheet = static_cast<KxUniGeoDialog*>(d.dialog());
        UiProbe general(&sheet->m_page1);
        // A new format starts as geocentric, and therefore without the choice of an angle format.
        EXPECT_EQ(general.check(KxUniGeo1::kGeocentricId), 1);
        EXPECT_FALSE(general.visible(KxUniGeo1::kAngleId));
        EXPECT_EQ(general.text(KxUniGeo1::kFactorLabelId), QStringLiteral("XYZ gelesen"));
        general.type(KxUniGeo1::kFilterId, QStringLiteral("*.XYZ"));
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_page2));
        UiProbe format(&sheet->m_page2);
        EXPECT_EQ(format.text(KxUniGeo2::kFirstLabelId), QStringLiteral("&X-Koordinate"));
        // The cast gives null for a missing control as well as for one of another class, and the
        // ASSERT stops the script before GetCount is called on it.
        auto* modes = dynamic_cast<kxw::ComboBox*>(sheet->m_page2.GetDlgItem(KxUniGeo2::kModeId));
        ASSERT_NE(modes, nullptr);
        EXPECT_EQ(modes->GetCount(), 1) << "geocentric formats offer mode 3D only";
        format.type(KxUniGeo2::kNameId, QStringLiteral("1"));
        format.type(KxUniGeo2::kFirstId, QStringLiteral("2"));
        format.type(KxUniGeo2::kSecondId, QStringLiteral("3"));
        format.type(KxUniGeo2::kThirdId, QStringLiteral("4"));
        // Neither condition nor template was typed: both are proposed from the references as these
        // are entered.
        EXPECT_EQ(format.text(KxUniGeo2::kConditionId), QStringLiteral("{2} # 0  &  {3} # 0  &  {4} # 0"));
        // The pictures copy the digits of the sample: 4000000.123 has seven places before the
        // point, 600000.456 has six.
        EXPECT_EQ(format.text(KxUniGeo2::kTemplateEditId),
                  QStringLiteral("{P};{1#######.###};{2######.###};{3#######.###}"));
        // Needed before IDOK, which otherwise asks for a write test, as the test of the blank
        // separator shows.
        format.click(KxUniGeo2::kWriteTestId);
        EXPECT_EQ(format.text(KxUniGeo2::kResultId), QStringLiteral("1;4000000.123;600000.456;4900000.789"));
        d.click(IDOK);
    });
    const QString descriptor = KxUniGeoDialog::EditFormat(&file, path, nullptr, nullptr, nullptr);
    // The bars after the 4 stand for quantities without a column; their number follows
    // GetMaxAtt(), so the expected text adapts to the attribute count.
    const QString group = QStringLiteral("1|2|3|4") + QString(KxObjectTypes::GetMaxAtt() + 1, u'|');
    // The literal is split after \x80 because a hex escape takes in all hex digits that follow:
    // \x80 directly before 1 would be read as the single character \x801.
    EXPECT_EQ(descriptor, QString::fromUtf16(u"Neues Format (*.XYZ)\x7FXYZ\x7F;\x80"
                                             u"1\x80"
                                             u"0\x7F|1.0\x7F*.XYZ\x7F"
                                             u"Neues Format (*.XYZ)\x7F{2} # 0  &  {3} # 0  &  {4} # 0\x7F") +
                              group + QString::fromUtf16(u"\x7F{P};{1#######.###};{2######.###};{3#######.###}\x7F"));
    // A second object that knows nothing but the descriptor, so a setting missing from the text
    // cannot be supplied by the edited file object.
    KxUniGeoFile reader(500);
    ASSERT_TRUE(reader.SetFormat(descriptor, nullptr, 0, 0));
    ASSERT_EQ(reader.Open(path, 1), 1);
    // Sixteen characters for the name and one more that stays zero; the comparison below reads
    // exactly 16.
    char16_t name[17] = {};
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    // The third argument selects the record, counted from 1, so the first line is passed over.
    ASSERT_GE(reader.Read(name, &validity, 2, &x, &y, &z, &info, nullptr), 0);
    // 7 stands for position and height together.
    EXPECT_EQ(validity, 7u);
    EXPECT_EQ(QString::fromUtf16(name, 16).trimmed(), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(x, 4000001.0);
    EXPECT_DOUBLE_EQ(y, 600001.5);
    EXPECT_DOUBLE_EQ(z, 4900002.25);
    reader.Close();
}

TEST_F(KxUniGeoDialogTest, FixedGeographicColumnsProposeTheirCondition)
{
    const QString path = Sample("P1         10.1234567 50.7654321\r\n");
    KxUniGeoFile file(500);
    modal.onModal(KxUniGeoDialog::kSessionId, [](UiProbe& d) {
        auto* sheet = static_cast<KxUniGeoDialog*>(d.dialog());
        UiProbe general(&sheet->m_page1);
        general.click(KxUniGeo1::kGeographicId);
        EXPECT_TRUE(general.visible(KxUniGeo1::kAngleId));
        EXPECT_EQ(general.text(KxUniGeo1::kFactorLabelId), QStringLiteral("&Höhe gelesen"));
        // Switches to fixed columns: references are now character ranges, and the condition uses
        // brackets instead of braces.
        general.select(KxUniGeo1::kFixedId, 1);
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_page2));
        UiProbe format(&sheet->m_page2);
        EXPECT_EQ(format.text(KxUniGeo2::kSecondLabelId), QStringLiteral("Geogr. &Breite"));
        auto* modes = dynamic_cast<kxw::ComboBox*>(sheet->m_page2.GetDlgItem(KxUniGeo2::kModeId));
        ASSERT_NE(modes, nullptr);
        EXPECT_EQ(modes->GetCount(), 2);
        // This second mode exists for geographic formats; the geocentric case above has a single
        // entry.
        format.select(KxUniGeo2::kModeId, 1);
        format.type(KxUniGeo2::kFirstId, QStringLiteral("12-20"));
        format.type(KxUniGeo2::kSecondId, QStringLiteral("22-30"));
        EXPECT_EQ(format.text(KxUniGeo2::kConditionId), QStringLiteral("[12-20] # 0  &  [22-30] # 0"));
        // Columns 1 to 11 are blank because no name column was entered; each coordinate then marks
        // its nine columns with its digit.
        EXPECT_EQ(sheet->m_page2.GetMarkerLine(), QStringLiteral("           111111111 222222222"));
        d.click(IDCANCEL);
    });
    // Cancelling gives an empty descriptor, whatever was entered before.
    EXPECT_EQ(KxUniGeoDialog::EditFormat(&file, path, nullptr, nullptr, nullptr), QString());
}

TEST_F(KxUniGeoDialogTest, BlankSeparatorIsRefusedWithSomeAngleFormats)
{
    // The script picks no separator: with nothing but blanks between the fields the editor starts
    // on the blank.
    const QString path = Sample("P1 10 12 30.5 50 40 10.25\r\n");
    const struct
    {
        // The message tells how far IDOK got. The separator is checked first, so the request for a
        // write test shows that the separator was accepted.
        int angleFormat;
        const char* message;
    } cases[] = {
        {3, "Das Leerzeichen als Trennzeichen kann nicht mit einigen Winkelformaten kombiniert werden (leider)."},
        {7, "Das Leerzeichen als Trennzeichen kann nicht mit einigen Winkelformaten kombiniert werden (leider)."},
        {8, "Bitte führen Sie noch einen Schreibtest durch."}};
    for (const auto& c : cases) {
        KxUniGeoFile file(500);
        // The driver belongs to the fixture and is shared by the passes; each pass adds one
        // message and one session and uses up both.
        modal.onBox(QString::fromUtf8(c.message), 1);
        modal.onModal(KxUniGeoDialog::kSessionId, [&c](UiProbe& d) {
            auto* sheet = static_cast<KxUniGeoDialog*>(d.dialog());
            UiProbe general(&sheet->m_page1);
            general.click(KxUniGeo1::kGeographicId);
            general.select(KxUniGeo1::kAngleId, c.angleFormat);
            general.type(KxUniGeo1::kFilterId, QStringLiteral("*.GEO"));
            // A refused IDOK leaves the dialog open, which is why the script still has to cancel
            // it.
            d.click(IDOK);
            d.click(IDCANCEL);
        });
        EXPECT_EQ(KxUniGeoDialog::EditFormat(&file, path, nullptr, nullptr, nullptr), QString()) << c.angleFormat;
    }
    // Counted over all passes: one message for each case and none after the cancel.
    EXPECT_EQ(modal.boxes().size(), 3);
}
} // namespace
