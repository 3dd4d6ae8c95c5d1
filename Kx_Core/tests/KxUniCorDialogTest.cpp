// The column format editor driven through its controls: a free format made on a sample file (marker line,
// template proposal, write test, the descriptor built and read back by the coordinate-file reader), a
// fixed-column format, and the refusals of OK and of page "Allgemein".

#include "stdfile/ui/KxUniCorDialog.h"

#include "app/ui/KxCoreApp.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "stdfile/KxUniCorFile.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
using kxw::test::UiProbe;

// The literals passed here must end in a zero character, since no length is given. UTF-16 literals
// let the separators U+007F and U+0080 stand as one code unit each.
QString CorText(const char16_t* text)
{
    return QString::fromUtf16(text);
}

/// A column group with its empty trailing entries: name, x, y, z, code and every point attribute.
QString PaddedGroup(const char* entries)
{
    const QString group = QString::fromLatin1(entries);
    // The group is filled up to GetMaxAtt() + 4 bars, which separate GetMaxAtt() + 5 entries: five
    // fixed ones and one per attribute. "1|2|3|4|5" already has four bars, so GetMaxAtt() more are
    // appended.
    return group + QString(KxObjectTypes::GetMaxAtt() + 4 - int(group.count(u'|')), u'|');
}

// Every test follows one pattern: write a sample file, register a script for the dialog, then call
// EditFormat, which runs the script while the dialog is open. Checks on the controls therefore sit
// in the lambda, checks on the returned descriptor after the call. An ASSERT inside a lambda
// leaves only the lambda; the test body goes on.
class KxUniCorDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works without its
        // directory.
        ASSERT_TRUE(temp.isValid());
        kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        // A script left over means that a dialog or box never appeared. Without this check the
        // expectations inside its lambda would be skipped and the test would still pass.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    // The file is opened without the text flag, so the bytes and their "\r\n" reach the disk
    // unchanged. QFile closes it on return, before the dialog or the reader opens it. EXPECT is
    // used because ASSERT needs a function returning void.
    QString Sample(const char* name, const QByteArray& text)
    {
        const QString path = temp.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    /// The points the reader reads from the file with the descriptor: "name x y z code" per point.
    static QStringList ReadBack(const QString& descriptor, const QString& path)
    {
        KxUniCorFile reader(200, 0, 0);
        // The format is set before Open, and both results are checked, so a descriptor the reader
        // rejects shows up here and not just as an empty list.
        EXPECT_TRUE(reader.SetFormat(descriptor, nullptr, 0, 0, 0));
        EXPECT_EQ(reader.Open(path, 1), 1);
        QStringList points;
        // Sixteen characters are taken below whatever they hold, and trimmed() removes blanks but
        // not zero characters. A shorter name must therefore arrive padded with blanks to compare
        // equal.
        char16_t name[17] = {};
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        // Lines count from 1 and a negative result ends the loop. A line with validity 0 gives no
        // point but does not stop the reading.
        for (std::int64_t line = 1; reader.Read(name, &validity, line, &x, &y, &z, &info, nullptr) >= 0; ++line)
            if (validity)
                points << QStringLiteral("%1 %2 %3 %4 %5")
                              .arg(QString::fromUtf16(name, 16).trimmed())
                              .arg(x, 0, 'f', 2)
                              .arg(y, 0, 'f', 2)
                              .arg(z, 0, 'f', 2)
                              .arg(KxObjectTypes::CodeFromObjInfo(info));
        reader.Close();
        return points;
    }

    // Members are destroyed in reverse order: the directory goes last, after the application
    // installed under it.
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};

TEST_F(KxUniCorDialogTest, FreeFormatFromASampleFileIsReadBackByTheReader)
{
    const QString path = Sample("punkte.pkt", "101;1000.50;2000.25;12.5;BAUM\r\n102;1001.00;2001.75;13.0;MAST\r\n");
    KxUniCorFile file(200, 0, 0);
    // The script has to be registered before EditFormat is called below, because that call opens
    // the dialog.
    modal.onModal(KxUniCorDialog::kSessionId, [](UiProbe& d) {
        auto* sheet = static_cast<KxUniCorDialog*>(d.dialog());
        UiProbe general(&sheet->m_page1);
        EXPECT_EQ(general.comboSel(KxUniCor1::kSeparatorChoiceId), int(KxUniCor1::kSemicolon))
            << "the separator is guessed from the sample file";
        EXPECT_EQ(general.check(KxUniCor1::kEachSeparatorId), 1);
        EXPECT_EQ(general.check(KxUniCor1::kForWritingId), 1);
        // Typing the filter also rewrites the description, as the next check shows.
        general.type(KxUniCor1::kFilterId, QStringLiteral("*.PKT"));
        EXPECT_EQ(general.text(KxUniCor1::kDescriptionId), QStringLiteral("Neues Format (*.PKT)"));
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_page2));
        UiProbe format(&sheet->m_page2);
        const struct
        {
            int id;
            const char* column;
        } columns[] = {{KxUniCor2::kNameId, "1"},
                       {KxUniCor2::kXId, "2"},
                       {KxUniCor2::kYId, "3"},
                       {KxUniCor2::kZId, "4"},
                       {KxUniCor2::kInfoId, "5"}};
        for (const auto& column : columns)
            format.type(column.id, QString::fromLatin1(column.column));
        // Each marker carries the column number and ends under the last character of its element.
        // With the first character at index 0, "1000.50" covers 4 to 10 and {2} covers 8 to 10;
        // "BAUM" covers 25 to 28 and {5} covers 26 to 28.
        EXPECT_EQ(sheet->m_page2.GetMarkerLine(), QStringLiteral("{1}     {2}     {3}  {4}  {5}"));
        // Line ends are reduced to "\n" before comparing. The last line holds one blank, not
        // nothing.
        EXPECT_EQ(format.text(KxUniCor2::kSampleId).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                  QStringLiteral("101;1000.50;2000.25;12.5;BAUM\n{1}     {2}     {3}  {4}  {5}\n \n"))
            << "the sample line, the marker line and an empty line";
        // The digits in the template name the coordinate, not the file column: x comes from column
        // 2, marked {2} above, but is written as {1####.##}. The number of # follows the sample,
        // so "12.5" gives ##.#.
        EXPECT_EQ(format.text(KxUniCor2::kTemplateEditId), QStringLiteral("{P};{1####.##};{2####.##};{3##.#};{A}"));
        // As long as the format is marked for writing, OK is refused until this test has been run.
        format.click(KxUniCor2::kWriteTestId);
        EXPECT_EQ(format.text(KxUniCor2::kResultId), QStringLiteral("101;1000.50;2000.25;12.5;BAUM"))
            << "the sample line written back with the proposed template";
        d.click(IDOK);
    });
    const QString descriptor = KxUniCorDialog::EditFormat(&file, path, nullptr, 1, nullptr, nullptr);
    // U+007F separates the groups and U+0080 the entries within a group. The literals are split
    // before a digit because a hex escape takes every hex digit after it: "\x80" followed directly
    // by "1" would become the single character 0x801.
    EXPECT_EQ(descriptor, CorText(u"Neues Format (*.PKT)\x7F;\x80"
                                  u"1\x80"
                                  u"0\x7F"
                                  u"1.0\x80"
                                  u"0.0\x80"
                                  u"1.0\x80"
                                  u"0.0\x7F"
                                  u"1.0\x80"
                                  u"0.0\x7F*.PKT\x7FNeues Format (*.PKT)\x7F\x7F") +
                              PaddedGroup("1|2|3|4|5") +
                              CorText(u"\x7F{P};{1####.##};{2####.##};{3##.#};{A}\x7F\x7F|||||||||||\x7F\x7F\x7F"
                                      u"|||||||||||\x7F\x7F"))
        << "the modes not shown keep the groups of the default definition";
    // The second point comes from a line the dialog did not display, so the columns are proven
    // beyond the sample line.
    EXPECT_EQ(ReadBack(descriptor, path), (QStringList{QStringLiteral("101 1000.50 2000.25 12.50 BAUM"),
                                                       QStringLiteral("102 1001.00 2001.75 13.00 MAST")}));
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxUniCorDialogTest, FixedColumnFormatMarksAndProposesByColumns)
{
    // Counted from 1, the name with its leading blanks fills columns 1 to 5, x 7 to 13, y 15 to 21
    // and z 23 to 27; the ranges typed below match these.
    const QString path = Sample("fest.kor", "  101 1234.56 5678.91 12.30\r\n  102 1235.00 5679.50 13.00\r\n");
    KxUniCorFile file(200, 0, 0);
    modal.onModal(KxUniCorDialog::kSessionId, [](UiProbe& d) {
        auto* sheet = static_cast<KxUniCorDialog*>(d.dialog());
        UiProbe general(&sheet->m_page1);
        general.select(KxUniCor1::kFixedId, 1);
        EXPECT_FALSE(general.visible(KxUniCor1::kSeparatorChoiceId));
        EXPECT_FALSE(general.visible(KxUniCor1::kEachSeparatorId));
        general.type(KxUniCor1::kFilterId, QStringLiteral("*.KOR"));
        // The box starts checked, so this click clears it, and OK then needs no write test.
        general.click(KxUniCor1::kForWritingId);
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_page2));
        UiProbe format(&sheet->m_page2);
        EXPECT_FALSE(format.enabled(KxUniCor2::kWriteTestId)) << "not used for writing: no write test";
        format.type(KxUniCor2::kNameId, QStringLiteral("1-5"));
        format.type(KxUniCor2::kXId, QStringLiteral("7-13"));
        // A slash is accepted like a hyphen: the marker line shows seven 2s in columns 15 to 21.
        format.type(KxUniCor2::kYId, QStringLiteral("15/21"));
        format.type(KxUniCor2::kZId, QStringLiteral("9-5"));
        EXPECT_EQ(sheet->m_page2.GetMarkerLine(), QStringLiteral("PPPPP 1111111 2222222"))
            << "the reversed range changes nothing";
        format.type(KxUniCor2::kZId, QStringLiteral("23-27"));
        EXPECT_EQ(sheet->m_page2.GetMarkerLine(), QStringLiteral("PPPPP 1111111 2222222 33333"));
        // The template covers the full width of each range, so "  101" becomes five #, and the
        // decimal points stay where the sample has them.
        EXPECT_EQ(format.text(KxUniCor2::kTemplateEditId), QStringLiteral("##### ####.## ####.## ##.## "));
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_page1));
        d.click(IDOK);
    });
    const QString descriptor = KxUniCorDialog::EditFormat(&file, path, nullptr, 1, nullptr, nullptr);
    // With fixed columns the first two entries of the second group, the separator and its option,
    // are empty; only the "0" remains.
    EXPECT_TRUE(descriptor.startsWith(CorText(u"Neues Format (*.KOR)\x7F\x80\x80"
                                              u"0\x7F")));
    // The trailing blank is the separator before an empty code. value(1) gives an empty string if
    // fewer points were read, so the comparison fails without an out-of-range access.
    EXPECT_EQ(ReadBack(descriptor, path).value(1), QStringLiteral("102 1235.00 5679.50 13.00 "));
}

TEST_F(KxUniCorDialogTest, SelectionInTheSampleLineGoesIntoTheColumnEditFocusedLast)
{
    const QString path = Sample("sel.kor", "  101 1234.56 5678.91\r\n");
    KxUniCorFile file(200, 0, 0);
    modal.onModal(KxUniCorDialog::kSessionId, [](UiProbe& d) {
        auto* sheet = static_cast<KxUniCorDialog*>(d.dialog());
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_page2));
        UiProbe format(&sheet->m_page2);
        auto* view = dynamic_cast<kxw::Edit*>(sheet->m_page2.GetDlgItem(KxUniCor2::kSampleId));
        ASSERT_NE(view, nullptr);
        // Qt gives keyboard focus only within the active window, so activation has to be processed
        // before any focus step.
        d.dialog()->GetWidget()->activateWindow();
        QApplication::processEvents();
        if (!d.dialog()->GetWidget()->isActiveWindow()) {
            // Cancelling first closes the dialog, so EditFormat can return. The skip leaves only
            // the lambda, and the final check for an empty result still holds.
            d.click(IDCANCEL);
            GTEST_SKIP() << "the platform does not activate windows; the focus cannot be followed";
        }
        // The order matters: the column edit gets the focus first and so becomes the target, then
        // the sample line takes the focus and the selection, and the idle step lets the page take
        // it over. SetSel counts from 0 and excludes the end, so 0 to 5 means columns 1 to 5.
        const auto selectFirstFive = [&] {
            format.focus(KxUniCor2::kYId);
            QApplication::processEvents();
            format.focus(KxUniCor2::kSampleId);
            QApplication::processEvents();
            view->SetSel(0, 5);
            format.kickIdle();
        };
        selectFirstFive();
        EXPECT_EQ(format.text(KxUniCor2::kYId), QString()) << "a free format takes no column from the mouse";
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_page1));
        UiProbe(&sheet->m_page1).select(KxUniCor1::kFixedId, 1);
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_page2));
        selectFirstFive();
        EXPECT_EQ(format.text(KxUniCor2::kYId), QStringLiteral("1-5"));
        EXPECT_EQ(sheet->m_page2.GetMarkerLine(), QStringLiteral("22222"));
        d.click(IDCANCEL);
    });
    // Cancel gives an empty string, which callers can tell from a descriptor.
    EXPECT_EQ(KxUniCorDialog::EditFormat(&file, path, nullptr, 1, nullptr, nullptr), QString());
}

TEST_F(KxUniCorDialogTest, OkRefusesUntilTheDefinitionIsComplete)
{
    const QString path = Sample("p.txt", "1 2 3\r\n");
    KxUniCorFile file(200, 0, 0);
    // Three boxes for three refused clicks on OK: each click reports one problem, so the script
    // has to repair one before the next can show.
    modal.onBox(QStringLiteral("Bitte führen Sie noch einen Schreibtest durch."), 1);
    modal.onBox(QStringLiteral("Der Umrechnungsfaktor muss größer oder kleiner Null sein."), 1);
    modal.onBoxContaining(QStringLiteral("Der Datei-Filter *.* ist nicht erlaubt."), 1);
    modal.onModal(KxUniCorDialog::kSessionId, [](UiProbe& d) {
        auto* sheet = static_cast<KxUniCorDialog*>(d.dialog());
        d.click(IDOK);
        EXPECT_EQ(sheet->GetActivePage(), &sheet->m_page2) << "message 7277 shows page Format";
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_page1));
        UiProbe general(&sheet->m_page1);
        general.click(KxUniCor1::kForWritingId);
        // The value is not exactly zero but is refused as zero, so the check works with a
        // tolerance.
        general.type(KxUniCor1::kFactorYId, QStringLiteral("0.0000000000001"));
        d.click(IDOK);
        EXPECT_EQ(general.focusId(), KxUniCor1::kFactorYId);
        general.type(KxUniCor1::kFactorYId, QStringLiteral("1"));
        general.type(KxUniCor1::kFilterId, QStringLiteral("*.*"));
        d.click(IDOK);
        EXPECT_EQ(sheet->GetActivePage(), &sheet->m_page1);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(KxUniCorDialog::EditFormat(&file, path, nullptr, 1, nullptr, nullptr), QString());
    EXPECT_EQ(modal.boxes().size(), 3);
}

TEST_F(KxUniCorDialogTest, LoadedDefinitionKeepsItsNameAndReadsAMissingLeadingZerosFlagAsZero)
{
    const QString path = Sample("l.txt", "1;2;3;4;-5;1\r\n");
    // A shorter definition than the dialog writes: the second group lacks its third entry, and the
    // factor groups hold a single "1.0" each.
    const QString descriptor = CorText(u"Alt\x7F;\x80"
                                       u"1\x7F"
                                       u"1.0\x7F"
                                       u"1.0\x7F*.LIN\x7FLinien (*.LIN)\x7F\x7F"
                                       u"1|2|3|4|5||||||\x7F\x7F\x7F"
                                       u"\x7F\x7F\x7F\x7F\x7F"
                                       u"3\x7F"
                                       u"0\x7F"
                                       u"6\x7F"
                                       u"1");
    KxUniCorFile file(200, 1, 0);
    modal.onModal(KxUniCorDialog::kSessionId, [](UiProbe& d) {
        auto* sheet = static_cast<KxUniCorDialog*>(d.dialog());
        EXPECT_EQ(d.caption(), QStringLiteral("Koordinatenformat bearbeiten"));
        EXPECT_EQ(sheet->GetActivePage(), &sheet->m_page3) << "flags 2 open on page Linien";
        UiProbe lines(&sheet->m_page3);
        EXPECT_EQ(lines.comboSel(KxUniCor3::kMethodId), 3);
        EXPECT_EQ(lines.text(KxUniCor3::kColumnId), QStringLiteral("6"));
        // Elements of one character get a bare digit without braces. The sixth element is at index
        // 11, so {L} covers 9 to 11 and no marker is left for the fifth element, "-5" at 8 to 9.
        EXPECT_EQ(sheet->m_page3.GetMarkerLine(), QStringLiteral("1 2 3 4  {L}"));
        EXPECT_TRUE(lines.visible(KxUniCor3::kLineCodesId));
        EXPECT_EQ(lines.check(KxUniCor3::kBreakId), 1);
        EXPECT_FALSE(lines.enabled(KxUniCor3::kSameCodeId));
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_page1));
        UiProbe general(&sheet->m_page1);
        auto* description = qobject_cast<QLineEdit*>(sheet->m_page1.GetDlgItem(KxUniCor1::kDescriptionId)->GetWidget());
        ASSERT_NE(description, nullptr);
        EXPECT_TRUE(description->isReadOnly()) << "a definition opened for editing keeps its name";
        d.click(IDOK);
    });
    // Passing a descriptor opens it for editing, where the other tests pass null and get a new
    // format.
    const QString result = KxUniCorDialog::EditFormat(&file, path, nullptr, 2, &descriptor, nullptr);
    // The leading name "Alt" is replaced by the description stored after the filter. Missing
    // entries are filled in: the flag becomes 0, and a lone "1.0" becomes "1.0", "0.0", "1.0",
    // "0.0" in the first factor group. The groups of the modes not shown stay empty, as they were
    // loaded.
    EXPECT_EQ(result, CorText(u"Linien (*.LIN)\x7F;\x80"
                              u"1\x80"
                              u"0\x7F"
                              u"1.0\x80"
                              u"0.0\x80"
                              u"1.0\x80"
                              u"0.0\x7F"
                              u"1.0\x80"
                              u"0.0\x7F*.LIN\x7FLinien (*.LIN)\x7F\x7F") +
                          PaddedGroup("1|2|3|4|5") +
                          CorText(u"\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F"
                                  u"3\x7F"
                                  u"0\x7F"
                                  u"6\x7F"
                                  u"1"))
        << "the group of the mode shown is written with all its entries";
}
} // namespace
