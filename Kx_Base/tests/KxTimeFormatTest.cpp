// Date and time formats: components parsed from and rebuilt into the format language of KxTime, the
// conflicts between components, the separators as typed and the picker's display formats; the format
// dialog over a temporary installation (its user settings file), driven as the user does.

#include "files/KxFolders.h"
#include "framework/KxTimeFormat.h"
#include "framework/ui/KxDateTimeCtrl.h"
#include "framework/ui/KxTimeFormatDialog.h"
#include "framework/ui/KxWinApp.h"
#include "KxTestInstallation.h"
#include "platform/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "utilities/KxTime.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Sends two format texts through the whole cycle: the parsers turn them into component numbers and
// separators, then Rebuild writes the format texts and the order letters anew from those. What a
// test reads back is therefore the rebuilt text, not its input.
KxTimeFormat Rebuilt(const QString& date, const QString& time)
{
    KxTimeFormat format;
    format.m_strDateFmt = date;
    format.m_strTimeFmt = time;
    format.ParseDate();
    format.ParseTime();
    format.Rebuild();
    return format;
}
} // namespace

TEST(KxTimeFormat, ParseAndRebuild)
{
    // Rebuilt formats and orders as the components and separators give them; a missing third time
    // component leaves a blank.
    struct Case
    {
        QString date, time, dateOut, dateOrder, timeOut, timeOrder;
    };
    // A missing component still leaves a blank in its separator's place, so "%2H" comes back with
    // two blanks behind it. In the last row the text after the third component and the fourth
    // component itself are dropped, because a format holds three components at most.
    const Case cases[] = {
        {"%2d-%3B-%4Y", "%2H:%2M", "%2d-%3B-%4Y", "dmy", "%2H:%2M ", "HM"},
        {"%2m/%2d/%4Y", "%2H:%2M:%2S", "%2m/%2d/%4Y", "mdy", "%2H:%2M:%2S", "HMS"},
        {"%4Y.%2m.%2d", "%2H", "%4Y.%2m.%2d", "ymd", "%2H  ", "H"},
        {"%B %2d,%2y", "%2M:%2S", "%B %2d,%2y", "mdy", "%2M:%2S ", "MS"},
        {"%2d.%2m.%4Y and more %2y", "%2H.%2M.%2S.%2H", "%2d.%2m.%4Y", "dmy", "%2H.%2M.%2S", "HMS"},
    };
    for (const Case& c : cases) {
        const KxTimeFormat format = Rebuilt(c.date, c.time);
        EXPECT_EQ(format.m_strDateFmt, c.dateOut) << c.date.toStdString();
        EXPECT_EQ(format.m_strDateOrder, c.dateOrder) << c.date.toStdString();
        EXPECT_EQ(format.m_strTimeFmt, c.timeOut) << c.time.toStdString();
        EXPECT_EQ(format.m_strTimeOrder, c.timeOrder) << c.time.toStdString();
    }
}

TEST(KxTimeFormat, TimeWithoutMiddleComponent)
{
    // Both separators a colon; "HH", none, "SS": the second separator becomes a blank.
    KxTimeFormat format;
    // Rebuild works from the component numbers and separators alone, so they are set directly and
    // no text is parsed.
    format.m_strTimeSep[0] = format.m_strTimeSep[1] = QStringLiteral(":");
    format.m_nTime[0] = 0;
    format.m_nTime[1] = KxTimeFormat::kNoTime;
    format.m_nTime[2] = 2;
    format.Rebuild();
    EXPECT_EQ(format.m_strTimeFmt, QStringLiteral("%2H: %2S"));
    EXPECT_EQ(format.m_strTimeOrder, QStringLiteral("HS"));
    // With the hours gone too, both separators give way to blanks although m_strTimeSep still
    // holds colons; the seconds then stand behind two blanks.
    format.m_nTime[0] = KxTimeFormat::kNoTime;
    format.Rebuild();
    EXPECT_EQ(format.m_strTimeFmt, QStringLiteral("  %2S"));
}

TEST(KxTimeFormat, SeparatorsKeptWhenTheFormatGivesNone)
{
    // The first pass fills every component and separator, so the second pass has earlier values
    // that it can keep.
    KxTimeFormat format = Rebuilt(QStringLiteral("%2d/%2m/%4Y"), QStringLiteral("%2H:%2M:%2S"));
    // Two components with nothing between or behind them. The character after "%2d" is the next
    // "%", which is taken as the separator; after "%2m" the text ends, so the second separator and
    // the third component stay as the first pass left them.
    format.m_strDateFmt = QStringLiteral("%2d%2m");
    format.ParseDate();
    EXPECT_EQ(format.m_strDateSep[0], QStringLiteral("%"));  // the character after the letter
    EXPECT_EQ(format.m_strDateSep[1], QStringLiteral("/"));  // kept
    // Component 0 is the four-digit year, left over from "%4Y".
    EXPECT_EQ(format.m_nDate[2], 0);                         // kept
}

TEST(KxTimeFormat, Conflicts)
{
    struct Case
    {
        // Three component numbers, of a date in the first table and of a time in the second.
        int date[3];
        bool conflict;
    };
    // Components 0 and 1 are years, 2 to 4 are months and 5 is the day. Two entries of the same
    // group conflict even when their numbers differ: {0, 1, 5} names the year twice and {2, 5, 4}
    // the month twice. The order of the groups does not matter.
    const Case dates[] = {{{5, 3, 0}, false}, {{0, 0, 5}, true}, {{0, 1, 5}, true}, {{2, 5, 4}, true},
                          {{4, 5, 1}, false}, {{5, 2, 5}, true}, {{3, 0, 5}, false}};
    for (const Case& c : dates)
        EXPECT_EQ(KxTimeFormat::DateConflict(c.date), c.conflict) << c.date[0] << c.date[1] << c.date[2];
    // The number 3 stands for no component and may be repeated, as in {0, 3, 3}. Hours, minutes or
    // seconds given twice conflict, also with a gap between them as in {0, 3, 0}.
    const Case times[] = {{{0, 1, 2}, false}, {{0, 3, 3}, false}, {{0, 3, 0}, true}, {{1, 1, 3}, true},
                          {{3, 2, 2}, true}};
    for (const Case& c : times)
        EXPECT_EQ(KxTimeFormat::TimeConflict(c.date), c.conflict) << c.date[0] << c.date[1] << c.date[2];
}

TEST(KxTimeFormat, SeparatorAsTyped)
{
    EXPECT_EQ(KxTimeFormat::CutSeparator(QStringLiteral("./")), QStringLiteral("."));
    // An empty separator becomes a blank, which keeps neighbouring components apart.
    EXPECT_EQ(KxTimeFormat::CutSeparator(QString()), QStringLiteral(" "));
    EXPECT_EQ(KxTimeFormat::CutSeparator(QStringLiteral("-")), QStringLiteral("-"));
}

TEST(KxTimeFormat, PickerFormats)
{
    struct Case
    {
        QString format;
        bool isDate;
        QString picker;
    };
    // The width decides how many letters the picker gets: "%2m" gives MM, "%3B" gives MMM, and
    // "%B" without a width gives MMMM, the full name. Months are upper case and minutes lower
    // case, so the two cannot be mixed up. Separators are copied, a trailing blank included.
    const Case cases[] = {
        {"%2d-%3B-%4Y", true, "dd-MMM-yyyy"},
        {"%2m/%2d/%4Y", true, "MM/dd/yyyy"},
        {"%B %2d %2y", true, "MMMM dd yy"},
        {"%4Y", true, "yyyy"},
        {"%2H:%2M", false, "HH:mm"},
        {"%2H:%2M ", false, "HH:mm "},
        {"%2H:%2M:%2S", false, "HH:mm:ss"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxTimeFormat::PickerFormat(c.format, c.isDate), c.picker) << c.format.toStdString();
    // A letter that names no component gives no picker letters, here without a width as well.
    EXPECT_EQ(KxTimeFormat::PickerLetters(QLatin1Char('x'), QChar()), QString());
}

namespace
{
/// An application over a temporary installation whose user folder holds the settings file.
class TimeFormatDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp makes the test framework skip the test body, so no test runs
        // without its folder.
        ASSERT_TRUE(temp.isValid());
        usr = temp.path() + QStringLiteral("/usr/");
        kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
    }
    void TearDown() override
    {
        // The script of a dialog or message box that did not open stays unused. Without this check
        // the expectations inside such a script would be skipped unnoticed.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    // Replaces the whole file. ASSERT_TRUE needs a function returning void, and its failure leaves
    // this helper only, not the calling test.
    static void Write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // A missing file reads as empty text, so a test that expects no saved entry also holds when no
    // settings were written.
    QString UserSettings() const
    {
        QFile file(usr + QStringLiteral("KxUser.INI"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir temp;  // outlives the application, which writes its settings when destroyed
    QString usr;
    KxWinApp app;
    kxw::test::ModalDriver modal;
};
} // namespace

TEST_F(TimeFormatDialogTest, DefaultsWithoutStoredSettings)
{
    // The getters answer right after construction, without the dialog being shown. The default
    // time format ends in a blank because its third component is missing.
    KxTimeFormatDialog dialog;
    EXPECT_EQ(dialog.GetDateFmt(), QStringLiteral("%2d-%3B-%4Y"));
    EXPECT_EQ(dialog.GetDateOrder(), QStringLiteral("dmy"));
    EXPECT_EQ(dialog.GetTimeFmt(), QStringLiteral("%2H:%2M "));
    EXPECT_EQ(dialog.GetTimeOrder(), QStringLiteral("HM"));
    EXPECT_EQ(app.GetDateFormatW(), QStringLiteral("%2d-%3B-%4Y"));
    EXPECT_EQ(app.GetTimeFormatW(), QStringLiteral("%2H:%2M "));
    EXPECT_EQ(app.GetDateOrder(), QStringLiteral("dmy"));
    EXPECT_EQ(app.GetTimeOrder(), QStringLiteral("HM"));
}

TEST_F(TimeFormatDialogTest, StoredFormatsAreRead)
{
    // The file is written after SetUp has installed the application, and the getters still deliver
    // its content. Only the formats are stored; the orders follow from them, "%2m/%2d/%4Y" giving
    // "mdy".
    Write(usr + QStringLiteral("KxUser.INI"), "[TimeFormat]\r\nDATEFMT=%2m/%2d/%4Y\r\nTIMEFMT=%2H.%2M.%2S\r\n");
    EXPECT_EQ(app.GetDateFormatW(), QStringLiteral("%2m/%2d/%4Y"));
    EXPECT_EQ(app.GetDateOrder(), QStringLiteral("mdy"));
    EXPECT_EQ(app.GetTimeFormatW(), QStringLiteral("%2H.%2M.%2S"));
    EXPECT_EQ(app.GetTimeOrder(), QStringLiteral("HMS"));
}

TEST_F(TimeFormatDialogTest, ConflictKeepsTheDialogOpen)
{
    // The script is only registered here and runs when FormatTime below opens the dialog, so it
    // has to come before that call.
    modal.onModal(KxTimeFormatDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.comboItems(1055), QStringList({"Jahr", "JJ", "Monat", "MON", "MM", "TT"}));
        // The default day, short month and four-digit year are the list positions 5, 3 and 0.
        EXPECT_EQ(d.comboSel(1055), 5);
        EXPECT_EQ(d.comboSel(1056), 3);
        EXPECT_EQ(d.comboSel(1057), 0);
        EXPECT_EQ(d.comboSel(1060), 3);  // none
        EXPECT_FALSE(d.text(1051).isEmpty());
        EXPECT_FALSE(d.text(1065).isEmpty());
        d.select(1055, 0);  // "Jahr" twice
        EXPECT_TRUE(d.text(1051).isEmpty());
        // Moves the focus away from the date lists first; otherwise the next check could not show
        // that the refused OK moved it.
        d.focus(1061);
        d.click(IDOK);
        EXPECT_EQ(d.focusId(), 1055);  // still open, focus on the first date list
        d.select(1057, 5);            // Jahr-MON-TT
        EXPECT_FALSE(d.text(1051).isEmpty());
        // The edit field applies the rule of CutSeparator while typing: one character stays, and
        // an emptied field turns into a blank.
        d.type(1063, QStringLiteral("./"));
        EXPECT_EQ(d.text(1063), QStringLiteral("."));
        d.type(1064, QString());
        EXPECT_EQ(d.text(1064), QStringLiteral(" "));
        d.click(IDOK);
    });
    // A result of 1 means the dialog was accepted. The new format is then in use by the
    // application and also written to the settings file.
    EXPECT_EQ(app.FormatTime(), 1);
    EXPECT_EQ(app.GetDateFormatW(), QStringLiteral("%4Y.%3B %2d"));
    EXPECT_EQ(app.GetDateOrder(), QStringLiteral("ymd"));
    EXPECT_TRUE(UserSettings().contains(QStringLiteral("DATEFMT=%4Y.%3B %2d"))) << UserSettings().toStdString();
}

TEST_F(TimeFormatDialogTest, TimeWithoutMinutes)
{
    modal.onModal(KxTimeFormatDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(1062, QStringLiteral(":"));
        // The default has no seconds, so they are chosen first to leave a third component once the
        // minutes are removed.
        d.select(1060, 2);  // HH : MM : SS
        d.select(1059, 0);  // HH twice: no preview
        EXPECT_TRUE(d.text(1065).isEmpty());
        d.select(1059, 3);  // HH, none, SS
        EXPECT_FALSE(d.text(1065).isEmpty());
        d.click(IDOK);
    });
    KxTimeFormatDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The colon typed as second separator gives way to a blank, since the component before it is
    // missing.
    EXPECT_EQ(dialog.GetTimeFmt(), QStringLiteral("%2H: %2S"));
    EXPECT_EQ(dialog.GetTimeOrder(), QStringLiteral("HS"));
}

TEST_F(TimeFormatDialogTest, GivenFormatsAreNotSaved)
{
    modal.onModal(KxTimeFormatDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        // The given month, day and year are the list positions 4, 5 and 0, not those of the
        // default format.
        EXPECT_EQ(d.comboSel(1055), 4);
        EXPECT_EQ(d.text(1063), QStringLiteral("/"));
        d.select(1055, 1);  // JJ/TT/... conflicts with Jahr
        d.select(1057, 4);  // JJ/TT/MM
        d.click(IDOK);
    });
    // Both orders are passed empty, and the dialog works them out from the formats before it is
    // shown.
    KxTimeFormatDialog dialog(QStringLiteral("%2m/%2d/%4Y"), QStringLiteral("%2H:%2M"), QString(), QString());
    EXPECT_EQ(dialog.GetDateOrder(), QStringLiteral("mdy"));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetDateFmt(), QStringLiteral("%2y/%2d/%2m"));
    EXPECT_EQ(dialog.GetDateOrder(), QStringLiteral("ydm"));
    // With formats handed in by the caller, OK changes only what the dialog's getters return; the
    // user's settings stay untouched.
    EXPECT_FALSE(UserSettings().contains(QStringLiteral("DATEFMT")));
}

TEST_F(TimeFormatDialogTest, CancelKeepsTheFormats)
{
    modal.onModal(KxTimeFormatDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        // The two selections together make a valid year, month and day, so it is the closing alone
        // that discards them.
        d.select(1055, 0);
        d.select(1057, 5);
        d.close();
    });
    EXPECT_EQ(app.FormatTime(), 0);
    EXPECT_EQ(app.GetDateFormatW(), QStringLiteral("%2d-%3B-%4Y"));
    EXPECT_FALSE(UserSettings().contains(QStringLiteral("DATEFMT")));
}

namespace
{
using DateTimePickerTest = TimeFormatDialogTest;

// The day count of a date at midnight, in the numbering where 1 January 1950 is 1. Tests add a
// fraction to it for the time of day.
double Day(int year, int month, int day)
{
    KxTime time;
    time.SetTime(year, month, day, 0, 0, 0);
    return time.GetTime(0);
}

// The placeholders reserve the ids 100 and 101, whose places the pickers take in Create.
kxw::DialogTemplate PickerTemplate()
{
    return kxw::Dlg(9100, u"Picker").placeholder(100, kxw::Kind::DateTime).placeholder(101, kxw::Kind::DateTime);
}
} // namespace

TEST_F(DateTimePickerTest, FormatsOfTheApplication)
{
    kxw::Dialog dialog(PickerTemplate());
    ASSERT_TRUE(dialog.Create(static_cast<kxw::Wnd*>(nullptr)));
    KxDateTimeCtrl date;
    KxDateTimeCtrl time;
    // The last argument chooses the kind: 1 makes a date picker, 0 a time picker. Each takes the
    // matching format of the application, translated into picker letters.
    ASSERT_EQ(date.Create(&dialog, 100, 1), 1);
    ASSERT_EQ(time.Create(&dialog, 101, 0), 1);
    EXPECT_EQ(dialog.GetDlgItem(100), &date);
    EXPECT_EQ(date.IsDate(), 1);
    EXPECT_EQ(time.IsDate(), 0);
    EXPECT_EQ(date.GetFormat(), QStringLiteral("dd-MMM-yyyy"));
    EXPECT_EQ(time.GetFormat(), QStringLiteral("HH:mm "));
    EXPECT_EQ(KxDateTimeCtrl().Create(&dialog, 102, 1), 0);  // no such placeholder
}

TEST_F(DateTimePickerTest, RangeChecks)
{
    kxw::Dialog dialog(PickerTemplate());
    ASSERT_TRUE(dialog.Create(static_cast<kxw::Wnd*>(nullptr)));
    app.SetMainWnd(&dialog);  // messages are shown above a main window
    KxDateTimeCtrl date;
    ASSERT_EQ(date.Create(&dialog, 100, 1), 1);

    const double day2040 = Day(2040, 3, 1);
    date.SetTime(day2040);
    modal.onBoxContaining(QStringLiteral("zwischen den Jahren 1970 und 2038"), 1);
    // With both arguments 1 the narrow range of years applies. A value outside it brings up a
    // message and returns kRefused instead of a day count.
    EXPECT_EQ(date.GetTime(1, 1), KxDateTimeCtrl::kRefused);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes().at(0).picture, 1090u);
    // The refusal left the value in the picker. Without checks it is returned as it is, and the
    // wide range accepts the year 2040 too.
    EXPECT_DOUBLE_EQ(date.GetTime(0, 0), day2040);
    EXPECT_DOUBLE_EQ(date.GetTime(1, 0), day2040);

    // One day before the wide range begins, so this tests its lower edge.
    date.SetTime(Day(1600, 12, 31));
    modal.onBoxContaining(QStringLiteral("zwischen den Jahren 1601 und 30827"), 1);
    EXPECT_EQ(date.GetTime(1, 0), KxDateTimeCtrl::kRefused);
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST_F(DateTimePickerTest, ValuesAsDayCounts)
{
    kxw::Dialog dialog(PickerTemplate());
    ASSERT_TRUE(dialog.Create(static_cast<kxw::Wnd*>(nullptr)));
    KxDateTimeCtrl date;
    KxDateTimeCtrl time;
    ASSERT_EQ(date.Create(&dialog, 100, 1), 1);
    ASSERT_EQ(time.Create(&dialog, 101, 0), 1);

    time.SetTime(Day(2026, 12, 16) + 0.5);  // noon: half a day
    // A time picker returns only the fraction of the day; the date that was set with it is not
    // part of the answer.
    EXPECT_DOUBLE_EQ(time.GetTime(0, 0), 0.5);
    date.SetTime(Day(2026, 12, 16) + 0.75);  // a date picker answers midnight
    EXPECT_DOUBLE_EQ(date.GetTime(1, 1), Day(2026, 12, 16));
    // The short month name depends on the locale of the machine, so the expected text is built
    // from QLocale.
    EXPECT_EQ(date.GetText(), QStringLiteral("16-") + QLocale().monthName(12, QLocale::ShortFormat) +
                                  QStringLiteral("-2026"));

    date.SetTime(Day(12000, 1, 1));  // beyond the picker's dates: no value
    // Without range checks no message appears, and 1e100 is the answer that marks a picker without
    // a value.
    EXPECT_EQ(date.GetTime(0, 0), 1e100);
    EXPECT_EQ(date.GetText(), QString());
}
