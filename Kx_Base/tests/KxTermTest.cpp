// The formula evaluators: conversion to reverse Polish order, precedence and
// grouping, functions, line values, errors and their German messages (verbatim), the logical,
// point-selection and extended logical terms. Expected values are the design's own edge cases and hand
// calculations; the messages are recorded through the modal-loop test hook.

#include "framework/ui/KxWinApp.h"
#include "KxTestInstallation.h"
#include "platform/KxModalLoop.h"
#include "platform/KxWnd.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxLogiTerm.h"
#include "utilities/KxLogiTermEx.h"
#include "utilities/KxLogiTermPointSel.h"
#include "utilities/KxMathTerm.h"
#include "utilities/KxServices.h"
#include "utilities/KxTermSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <optional>

namespace
{
/// Answers every message box with its first button and keeps what it showed.
class MessageRecorder : public kxw::ModalHook
{
public:
    // Messages pile up here in the order shown until Shown() or Only() empties the list, so a test
    // that skips both carries its boxes into its next check.
    QList<kxw::MessageBoxRecord> boxes;
    void runDialog(kxw::ModalSession&) override {}
    std::optional<std::int64_t> messageBox(kxw::MessageBoxRecord& record) override
    {
        // The record is kept before the answer is given, so the text, ids and tag can still be
        // checked after the term's call has returned. The answer 1 stands for the first button.
        boxes.append(record);
        return 1;
    }
    std::optional<int> popupMenu(kxw::PopupMenuRecord&) override { return 0; }
    std::optional<bool> fileDialog(kxw::FileDialogRecord&) override { return false; }
};

// The terms report through the modal-loop hook, so a test sees their messages as records and no
// box waits for a click. Members are destroyed in reverse order: the recorder goes first, then the
// main window and the application, and the temporary directory last, when nothing uses its
// settings file any more.
class Terms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Terms keep their angle unit in the user settings: those of a temporary installation.
        ASSERT_TRUE(m_temp.isValid());
        kxtest::InstallUnder(m_app, m_temp.path() + QLatin1Char('/'));
        m_main.Create(new QWidget);
        m_app.SetMainWnd(&m_main);
        // SetHook hands back the hook that was in force. It is kept so that TearDown can put it
        // back, which lets hooks nest.
        m_previous = kxw::ModalLoop::SetHook(&m_recorder);
    }
    // The recorder dies with the fixture, so the hook must be taken out here. Otherwise the modal
    // loop would keep a pointer to a destroyed object for the tests that follow.
    void TearDown() override { kxw::ModalLoop::SetHook(m_previous); }

    /// Ids of the messages shown since the last call.
    QList<unsigned> Shown()
    {
        // The ids are copied before the list is emptied. An empty result therefore proves that
        // nothing was shown since the last call of Shown() or Only().
        QList<unsigned> ids;
        for (const auto& box : m_recorder.boxes)
            ids.append(box.textId);
        m_recorder.boxes.clear();
        return ids;
    }
    /// The only message shown since the last call (its text), empty when none or several.
    kxw::MessageBoxRecord Only()
    {
        // With no box or with several, this default record is returned as it is, and the
        // comparison of ids in the calling test fails. The boxes are cleared in either case, so a
        // surplus message is reported once and does not disturb the next case.
        kxw::MessageBoxRecord record;
        if (m_recorder.boxes.size() == 1)
            record = m_recorder.boxes.front();
        m_recorder.boxes.clear();
        return record;
    }

    QTemporaryDir m_temp;
    KxWinApp m_app;
    kxw::Wnd m_main;
    MessageRecorder m_recorder;
    kxw::ModalHook* m_previous = nullptr;
};

/// Opens the protected conversion of KxTerm for tests.
class RpnProbe : public KxTerm
{
public:
    /// The converted text without fillers, or "FAIL".
    QString Convert(const QString& tokens)
    {
        std::u16string text = tokens.toStdU16String();
        // The conversion works in place and takes the index of the last character, not the length:
        // "a-b-c" has 5 characters and is passed as 0 to 4, an empty text as 0 to -1. Any result
        // but 0 means failure.
        if (MakeRPN(text.data(), 0, static_cast<int64_t>(text.size()) - 1))
            return QStringLiteral("FAIL");
        QString out = QString::fromStdU16String(text);
        // The string keeps its length during the conversion, so blanks fill the places of dropped
        // brackets. "(a+b)*c" has 7 characters and becomes "ab+c*" with 5, which leaves two blanks
        // to remove.
        out.remove(u' ');
        return out;
    }
    int Brackets(const QString& text, int quoteAware)
    {
        // utf16() yields 16-bit units of another type name, hence the cast. The length is passed
        // separately. The result is 1 for balanced brackets and 0 otherwise.
        return CheckBrackets(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), quoteAware, 0);
    }
};

/// What the terms did with the settings that the services made for them.
struct TermSettingsLog
{
    int made = 0;
    int saves = 0;
    // Points at the angle unit inside the term that is being tested. It may be followed only while
    // that term lives, which is why the unit is copied into unitAtSave during Save.
    int* registered = nullptr;
    // -1 is no valid angle unit, so it marks that Save was not reached or that no variable had
    // been registered before it.
    int unitAtSave = -1;
};

/// Keeps no file: loads unit 2 into the registered variable and notes what it sees at Save.
class RecordingTermSettings : public KxTermSettings
{
public:
    // Keeps a reference to the log, not a copy: the settings object is handed over in a unique_ptr
    // and can be gone when the test reads the counts. The log must outlive it.
    explicit RecordingTermSettings(TermSettingsLog& log) : m_log(log) {}
    void Load(int* angleUnit) override
    {
        // The address is remembered because a later SetAngleUnit changes the term's variable
        // without telling this object. Save then reads through the pointer and sees the unit in
        // force at that moment.
        m_log.registered = angleUnit;
        *angleUnit = 2;
    }
    void Save() override
    {
        ++m_log.saves;
        m_log.unitAtSave = m_log.registered ? *m_log.registered : -1;
    }

private:
    TermSettingsLog& m_log;
};

class TermSettingsServices : public KxServices
{
public:
    // The log belongs to the services and not to the settings, so it can still be read after the
    // term and its settings have ended.
    TermSettingsLog log;
    std::unique_ptr<KxTermSettings> MakeTermSettings() override
    {
        ++log.made;
        return std::make_unique<RecordingTermSettings>(log);
    }
};
} // namespace

// ----: the term base -------------------------------------------------------------------

TEST(KxTermBase, ReversePolishOrder)
{
    struct Case
    {
        const char16_t* in;
        const char16_t* out;
    };
    // In the output an operator follows its operands, and the sign is written as "~" to keep it
    // apart from the subtraction "-". Grouping shows in the order: "a+b*c" gives "abc*+" because
    // the product is finished first, while "(a+b)*c" gives "ab+c*". "a|b&c" becomes "abc&|", so
    // "&" binds more tightly than "|".
    const Case cases[] = {
        {u"a-b-c", u"ab-c-"},       // left grouping
        {u"a^b^c", u"ab^c^"},       // power groups from the left too: 2^3^2 = 64
        {u"-a^b", u"a~b^"},         // (-a)^b
        {u"-(a+b)", u"ab+~"},
        {u"((a))", u"a"},
        {u"a+b*c", u"abc*+"},
        {u"(a+b)*c", u"ab+c*"},
        {u"a|b&c", u"abc&|"},
        {u"a=b&c<d", u"ab=cd<&"},
        {u"!a", u"a!"},
        {u"a % b", u"ab%"},
        {u"\x01" u"a", u"a\x01"},   // SIN a
        {u"(a)(b)", u"(a)(b)"},     // accepted unchanged; the operand count refuses it
        {u")(", u")("},
        {u"a*-b", u"FAIL"},         // a minus after an operator is no sign
        {u"", u"FAIL"},
        {u"   ", u"FAIL"},
        {u"+", u"FAIL"},
    };
    RpnProbe probe;
    for (const Case& c : cases)
        EXPECT_EQ(probe.Convert(QString::fromUtf16(c.in)), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
}

TEST(KxTermBase, BracketTotals)
{
    RpnProbe probe;
    // One opening and one closing bracket balance even in the wrong order. Such a text passes this
    // check and has to be refused later, as MathErrorsAndMessages expects for ")(" with message
    // 2169.
    EXPECT_EQ(probe.Brackets(QStringLiteral(")("), 0), 1);        // only the totals count
    EXPECT_EQ(probe.Brackets(QStringLiteral("'[' & \"((\""), 1), 1); // quoted brackets are not counted
    EXPECT_EQ(probe.Brackets(QStringLiteral("'['"), 0), 0);
    // With the quote flag an unclosed quotation counts as a failure in itself, although the text
    // holds no bracket at all.
    EXPECT_EQ(probe.Brackets(QStringLiteral("'abc"), 1), 0);
    EXPECT_EQ(probe.Brackets(QStringLiteral("'abc"), 0), 1);       // quotes are plain without the flag
}

TEST(KxTermBase, AngleUnit)
{
    RpnProbe term;
    // No application exists in this test, so there are no user settings to load and the unit
    // starts at 0.
    EXPECT_EQ(term.GetAngleUnit(), 0);
    EXPECT_EQ(term.SetAngleUnit(2), 1);
    // Units run from 0 to 2. A value outside is answered with 0 and changes nothing, so the 2 set
    // before is still in force at the end.
    EXPECT_EQ(term.SetAngleUnit(3), 0);
    EXPECT_EQ(term.SetAngleUnit(-1), 0);
    EXPECT_EQ(term.GetAngleUnit(), 2);
    // The factors convert radians into degrees (180/pi) and gon (200/pi). They are deliberately
    // compared with their shortened digits: a change to full precision would fail here and shift
    // the results of the inverse functions.
    EXPECT_DOUBLE_EQ(KxTerm::AngleFactor(1), 57.2957795);
    EXPECT_DOUBLE_EQ(KxTerm::AngleFactor(2), 63.66197723);
    EXPECT_DOUBLE_EQ(KxTerm::AngleFactor(0), 1.0);
}

TEST(KxTermBase, AngleUnitComesFromTheUserSettings)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString userFile = temp.path() + QStringLiteral("/usr/KxUser.INI");
    {
        KxWinApp app;
        kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
        // The file must exist before the first term is made, since the unit is loaded when the
        // term is constructed. Writing it later would leave that term with the unit it already
        // had.
        kxtest::WriteFile(userFile, "[Terms]\r\nANGLEUNIT=1\r\n");
        {
            RpnProbe term;
            EXPECT_EQ(term.GetAngleUnit(), 1) << "loaded from section Terms of the user file";
            EXPECT_EQ(term.SetAngleUnit(2), 1);
        }
        // The inner block above has ended the term, and its destructor has written the file. Read
        // inside that block, the file would still hold the 1 from the start.
        EXPECT_TRUE(kxtest::ReadAll(userFile).contains("ANGLEUNIT=2")) << "written back when the term ends";
        RpnProbe next;
        EXPECT_EQ(next.GetAngleUnit(), 2);
    }
    // The application has ended with the block above, so the unit 2 in the file is out of reach
    // and the default 0 applies again.
    RpnProbe withoutApplication;
    EXPECT_EQ(withoutApplication.GetAngleUnit(), 0);
}

TEST(KxTermBase, AngleUnitGoesThroughTheSettingsOfTheServices)
{
    TermSettingsServices services;
    // Must come before the term is constructed, because the term asks the installed services for
    // its settings at that point. The former services are kept for the end of the test.
    KxServices* previous = KxServices::Install(&services);
    {
        RpnProbe term;
        EXPECT_EQ(services.log.made, 1);
        EXPECT_EQ(term.GetAngleUnit(), 2) << "the unit the settings loaded";
        EXPECT_EQ(services.log.saves, 0) << "nothing written while the term lives";
        EXPECT_EQ(term.SetAngleUnit(1), 1);
    }
    // The count has moved from 0 to 1 by leaving the inner block, so the destructor saves and
    // SetAngleUnit does not.
    EXPECT_EQ(services.log.saves, 1);
    EXPECT_EQ(services.log.unitAtSave, 1) << "the unit in force is written when the term ends";
    // The services object is local to this test. Leaving it installed would give later tests a
    // dangling pointer, and MessagesGoToTheTermsFeedbackWithoutAnApplication requires that no
    // services are installed.
    KxServices::Install(previous);
}

TEST(KxTermBase, Modulo)
{
    // The sign of the divisor has no effect and the result is not negative: 7 and -3 leave 1,
    // while -7 and 3 leave 2, since -7 = -3*3 + 2. A divisor of 0 returns the first value
    // unchanged.
    EXPECT_DOUBLE_EQ(KxTerm::Modulo(7, -3), 1.0);
    EXPECT_DOUBLE_EQ(KxTerm::Modulo(-7, 3), 2.0);
    EXPECT_DOUBLE_EQ(KxTerm::Modulo(5.5, 0), 5.5);
    EXPECT_DOUBLE_EQ(KxTerm::Modulo(400.5, 400), 0.5);
    EXPECT_DOUBLE_EQ(KxTerm::Modulo(-0.5, 400), 399.5);
    // The quotient 1e310 is beyond the largest double of about 1.8e308 and becomes infinite, so no
    // exact remainder can be asked for. The check accepts a result that is not finite or one
    // within the divisor's range, with a little room below 0 for rounding.
    const double big = KxTerm::Modulo(1e300, 1e-10); // no endless loop
    EXPECT_TRUE(!std::isfinite(big) || (big >= -1e-12 && big < 1e-10));
}

TEST(KxTermBase, MessageArgumentReplacesTheBar)
{
    EXPECT_EQ(KxTerm::TermForMessage(QStringLiteral("[1]=1|[2]=2")), QStringLiteral("[1]=1¦[2]=2"));
}

// ----: arithmetic column terms ---------------------------------------------------------

TEST_F(Terms, MathValues)
{
    struct Case
    {
        const char16_t* term;
        int unit;
        double value;
        // Applies to the cases that name no tolerance of their own. ACO(0) in gon needs more room:
        // pi/2 times the shortened factor misses 100 by about 1.1e-8.
        double tolerance = 1e-9;
    };
    // The inverse functions multiply by the design's truncated factors (57.2957795, 63.66197723), so
    // they miss the round values by up to 2e-8.
    const Case cases[] = {
        {u"=2*3;", 0, 6.0},
        {u"2**3", 0, 8.0},
        {u"10:4", 0, 2.5},
        {u"1,5*2", 0, 3.0},
        {u"2^3^2", 0, 64.0},
        {u"-2^2", 0, 4.0},
        {u"2+3*4", 0, 14.0},
        {u"(2+3)*4", 0, 20.0},
        {u"{2+3}*4", 0, 20.0},
        {u"2-3-4", 0, -5.0},
        {u"16/4/2", 0, 2.0},
        {u"7%(-3)", 0, 1.0},
        {u"-7%3", 0, 2.0},
        {u"5%0", 0, 5.0},
        {u"sinus(90)", 1, 1.0},
        {u"SIN(100)", 2, 1.0},
        {u"COS(0)", 0, 1.0},
        {u"TAN(50)", 2, 1.0},
        {u"ATAN(1)", 2, 50.0, 1e-8},
        {u"ASI(1)", 1, 90.0, 3e-8},
        {u"ACO(0)", 2, 100.0, 2e-8},
        {u"ATA(1)", 2, std::atan(1.0) * 63.66197723, 1e-12},
        {u"SQR(9)", 0, 3.0},
        {u"EXP(0)+LOG(1)", 0, 1.0},
        {u"INT(-2.7)", 0, -2.0},
        {u"ABS(-2.5)", 0, 2.5},
        {u"GMS(10.5)", 0, 10.3},
        {u"GDD(10.3)", 0, 10.5},
        {u"1E3+1", 0, 1001.0},
        {u"2D-1", 0, 0.2},
        {u" 1 2 + 1", 0, 13.0}, // blanks are dropped before the number is read
    };
    for (const Case& c : cases) {
        KxMathTerm term;
        // Set after construction, because the constructor loads the unit from the user settings
        // and would otherwise decide the result. SIN(100) is 1 in unit 2 alone, COS(0) is 1 in any
        // unit.
        term.SetAngleUnit(c.unit);
        const QString text = QString::fromUtf16(c.term);
        ASSERT_EQ(term.SetTerm(text, 0, 1), 1) << text.toStdString();
        // Starts at a value the evaluation does not report, so the 0 checked below proves that a
        // successful calculation writes the flag too.
        int error = -1;
        EXPECT_NEAR(term.CalculateResult(QStringList(), nullptr, &error, 1, 0), c.value, c.tolerance) << text.toStdString();
        EXPECT_EQ(error, 0);
    }
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(Terms, MathForceGon)
{
    KxMathTerm term;
    term.SetAngleUnit(0);
    ASSERT_EQ(term.SetTerm(QStringLiteral("SIN(100)")), 1);
    // The last argument makes this one evaluation use gon whatever unit the term has. In radians,
    // the unit set above, the sine of 100 would be about -0.506 and not 1.
    EXPECT_NEAR(term.CalculateResult(QStringList(), nullptr, nullptr, 0, 1), 1.0, 1e-12);
}

TEST_F(Terms, MathInvalidResults)
{
    for (const QString& text : {QStringLiteral("SQR(-1)"), QStringLiteral("1/0"), QStringLiteral("LOG(0)")}) {
        KxMathTerm term;
        term.SetFeedback(&KxFeedback::Default());
        // SetTerm accepts these terms, since their form is correct. That the root, the quotient or
        // the logarithm has no usable value shows when the term is calculated.
        ASSERT_EQ(term.SetTerm(text), 1);
        int error = 0;
        // The result is replaced by exactly 0.0, so a caller can't tell it from a true zero by the
        // value and has to look at the error flag.
        EXPECT_EQ(term.CalculateResult(QStringList(), nullptr, &error, 1, 0), 0.0);
        EXPECT_EQ(error, 1);
        const auto box = Only();
        EXPECT_EQ(box.textId, 2174u);
        EXPECT_EQ(box.text, QStringLiteral("Das Zahlenergebnis ist ungültig (z.B. wegen Division durch 0). "
                                           "Das Ergebnis wird auf 0.0 gesetzt."));
        EXPECT_EQ(box.picture, 1090u);
        EXPECT_EQ(box.helpId, 2160u);
        // without the flag: no message, error still set
        EXPECT_EQ(term.CalculateResult(QStringList(), nullptr, &error, 0, 0), 0.0);
        EXPECT_TRUE(Shown().isEmpty());
    }
}

TEST_F(Terms, MathErrorsAndMessages)
{
    struct Case
    {
        QString term;
        unsigned id;
        QString text;
    };
    // Becomes "1+2+...+27", more constants than a term takes. The loop below builds the same sum
    // from the references [1] to [27], which are limited separately and have their own message.
    QString many;
    for (int i = 0; i < 27; ++i)
        many += (i ? QStringLiteral("+") : QString()) + QString::number(i + 1);
    QString refs;
    for (int i = 0; i < 27; ++i)
        refs += (i ? QStringLiteral("+") : QString()) + QStringLiteral("[%1]").arg(i + 1);
    // The id shows how far a term got. "(1)(2)" has balanced brackets and passes the conversion
    // unchanged, then fails on the number of operands with 2169. "2*-3" already fails in the
    // conversion, because a minus after an operator is no sign, and gives 2171. The messages quote
    // the term as typed, with its comma, but with the bar replaced.
    const Case cases[] = {
        {QString(), 2160, QStringLiteral("Bitte geben Sie eine Formel ein")},
        {QStringLiteral("  "), 2160, QStringLiteral("Bitte geben Sie eine Formel ein")},
        {QStringLiteral("(1+2"), 2161, QStringLiteral("Zu viele öffnende Klammern (( ).")},
        {QStringLiteral("1+2)"), 2162, QStringLiteral("Zu viele schließende Klammern ( ))")},
        {QStringLiteral("[1+2"), 2163, QStringLiteral("Zu viele öffnende Klammern [[ ].")},
        {QStringLiteral("1]+2"), 2164, QStringLiteral("Zu viele schließende Klammern [ ]]")},
        {many, 2166, QStringLiteral("Formel %1: Zu viele konstante Zahlen").arg(many)},
        {refs, 2167, QStringLiteral("Formel %1: Zu viele textbezogene Zahlen [..]").arg(refs)},
        {QStringLiteral("FOO(1)"), 2168,
         QStringLiteral("Formel FOO(1): Falschzeichen gefunden. Bitte bereinigen Sie Ihren Ausdruck.")},
        {QStringLiteral("1|2"), 2168,
         QStringLiteral("Formel 1¦2: Falschzeichen gefunden. Bitte bereinigen Sie Ihren Ausdruck.")},
        {QStringLiteral("(1)(2)"), 2169, QStringLiteral("Formel (1)(2): Interner Fehler bei der Auswertung.")},
        {QStringLiteral(")("), 2169, QStringLiteral("Formel )(: Interner Fehler bei der Auswertung.")},
        {QStringLiteral("[3-1]"), 2170, QStringLiteral("Formel [3-1]: Falsche Bereichsangabe [von-bis] (von <= bis)")},
        {QStringLiteral("[-5]"), 2170, QStringLiteral("Formel [-5]: Falsche Bereichsangabe [von-bis] (von <= bis)")},
        {QStringLiteral("2*-3"), 2171, QStringLiteral("Formel 2*-3: Unbekannter Fehler bei der Auswertung.")},
        {QStringLiteral("[5-10.2]"), 2178,
         QStringLiteral("Formel [5-10.2]: Zeilenbezogene Zahl muss in der Form [dZ.Von-Bis] definiert sein.")},
        {QStringLiteral("[1.5]"), 2179,
         QStringLiteral("Formel [1.5]: Zeilenbezug [dZ...] nur erlaubt mit Zahl in der Form [dZ.Von-Bis].")},
        {QStringLiteral("[1,5]"), 2179, // the comma becomes a point before the reference is read
         QStringLiteral("Formel [1,5]: Zeilenbezug [dZ...] nur erlaubt mit Zahl in der Form [dZ.Von-Bis].")},
    };
    for (const Case& c : cases) {
        KxMathTerm term;
        term.SetFeedback(&KxFeedback::Default());
        // The same object is set twice, first silently and then with messages. This shows that the
        // refusal does not depend on the flag and that a failed attempt leaves the term ready for
        // another.
        EXPECT_EQ(term.SetTerm(c.term, 0, 0), 0) << c.term.toStdString();
        EXPECT_TRUE(Shown().isEmpty()) << c.term.toStdString(); // nothing without the flag
        EXPECT_EQ(term.SetTerm(c.term, 0, 1), 0);
        const auto box = Only();
        EXPECT_EQ(box.textId, c.id) << c.term.toStdString();
        EXPECT_EQ(box.text, c.text) << c.term.toStdString();
        EXPECT_EQ(box.tag, QStringLiteral("Terms"));
        EXPECT_FALSE(term.IsValid());
        // A refused term can still be evaluated: it yields 0.0 instead of failing, even without
        // any fields or line values.
        EXPECT_EQ(term.CalculateResult(QStringList(), nullptr, nullptr, 0, 0), 0.0);
    }
}

TEST_F(Terms, MathReferencesOnALine)
{
    KxMathTerm term;
    ASSERT_EQ(term.SetTerm(QStringLiteral("[1-3]+[5]*2")), 1);
    // The least line length is the highest column referenced, here 5, and the greatest width is
    // that of the widest reference, here 3 for [1-3].
    EXPECT_EQ(term.GetMinLineLen(), 5);
    EXPECT_EQ(term.GetMaxWidth(), 3);
    // Columns 1 to 3 hold "12 " and give 12, column 5 holds 4, so 12 + 4*2 = 20. On the line "7"
    // the second field is empty and counts as 0, which leaves 7.
    EXPECT_DOUBLE_EQ(term.CalculateResult(u"12 x4"), 20.0);
    EXPECT_DOUBLE_EQ(term.CalculateResult(u"1,5 4"), 9.5); // comma allowed in fields
    EXPECT_DOUBLE_EQ(term.CalculateResult(u"7"), 7.0);      // a short line gives short fields
    EXPECT_DOUBLE_EQ(term.CalculateResult(static_cast<const char16_t*>(nullptr)), 0.0);

    KxMathTerm fields;
    ASSERT_EQ(fields.SetTerm(QStringLiteral("[1-3]-[5]")), 1);
    // This form takes the fields ready cut, in the order of the references in the term: 10 for
    // [1-3] and 4 for [5]. There must be at least as many strings as references, otherwise it
    // throws.
    EXPECT_DOUBLE_EQ(fields.CalculateResult(QStringList{QStringLiteral("10"), QStringLiteral("4")}), 6.0);
    EXPECT_THROW(fields.CalculateResult(QStringList{QStringLiteral("10")}), kx::InvalidArgument);
}

TEST_F(Terms, MathLineValuesAndRows)
{
    KxMathTerm length;
    ASSERT_EQ(length.SetTerm(QStringLiteral("[LL]*2")), 1);
    EXPECT_EQ(length.NeedLineLen(), 1);
    // Line values are passed by position: the line number first and the line length second, so
    // [LL]*2 gives 7*2 = 14.
    const int64_t values[5] = {3, 7, 0, 0, 0};
    EXPECT_DOUBLE_EQ(length.CalculateResult(QStringList{QString()}, values), 14.0);
    EXPECT_DOUBLE_EQ(length.CalculateResult(QStringList{QString()}, nullptr), 0.0); // needs the length

    struct Case
    {
        const char16_t* term;
        double value;
    };
    // Five different values reveal which position a name reads: [LN], [ZN] and [0] take the first,
    // [ZL] the second, [LM] the third, [ZS] the fourth, [ML] and [MZ] the fifth, so [ML]+[MZ] is
    // 9+9 = 18.
    const int64_t all[5] = {3, 7, 2, 4, 9};
    const Case cases[] = {{u"[LN]", 3}, {u"[ZN]", 3}, {u"[ZL]", 7}, {u"[LM]", 2}, {u"[ZS]", 4}, {u"[ML]+[MZ]", 18}, {u"[0]", 3}};
    for (const Case& c : cases) {
        KxMathTerm term;
        ASSERT_EQ(term.SetTerm(QString::fromUtf16(c.term)), 1) << QString::fromUtf16(c.term).toStdString();
        // Two empty strings are passed because [ML]+[MZ] has two references and each needs its
        // place in the list. The terms with a single reference accept the surplus one.
        EXPECT_DOUBLE_EQ(term.CalculateResult(QStringList{QString(), QString()}, all), c.value);
    }
    KxMathTerm zero;
    ASSERT_EQ(zero.SetTerm(QStringLiteral("[LN]")), 1);
    const int64_t noLine[5] = {0, 7, 0, 0, 0};
    EXPECT_DOUBLE_EQ(zero.CalculateResult(QStringList{QString()}, noLine), 0.0);

    KxMathTerm open;
    // An open upper bound does not reach to the end of the line here, so the sum is 0+1.
    // KxLogiTermEx reads the same form differently and takes "[5-]" up to the last non-blank.
    ASSERT_EQ(open.SetTerm(QStringLiteral("[5-]+1")), 1); // an empty field, value 0
    EXPECT_DOUBLE_EQ(open.CalculateResult(u"123456789"), 1.0);

    KxMathTerm rows;
    // The part before the point names the row: -1 is relative to the current line and A3 is the
    // absolute row 3. The columns follow the point, 5 to 10 and 1 to 2.
    ASSERT_EQ(rows.SetTerm(QStringLiteral("[-1.5-10]+[A3.1-2]")), 1);
    EXPECT_EQ(rows.HasDifferentRow(), 1);
    // The current line alone can't supply text from other rows, so the result is 0.0 although the
    // line has digits in those columns. The caller has to fetch the areas with GetTextNumberAreas
    // and pass the fields, as in the last check of this test.
    EXPECT_DOUBLE_EQ(rows.CalculateResult(u"1234567890"), 0.0);
    // The arrays are filled by reference index and need room for as many references as a term may
    // have. A term with 27 is refused by SetTerm.
    int64_t from[26], to[26], row[26], absolute[26];
    ASSERT_EQ(rows.GetTextNumberAreas(from, to, row, absolute), 2);
    EXPECT_EQ(from[0], 5);
    EXPECT_EQ(to[0], 10);
    EXPECT_EQ(row[0], -1);
    EXPECT_EQ(absolute[0], 0);
    EXPECT_EQ(absolute[1], 3);
    EXPECT_EQ(from[1], 1);
    EXPECT_DOUBLE_EQ(rows.CalculateResult(QStringList{QStringLiteral("2"), QStringLiteral("3")}), 5.0);
}

// ----: logical column terms ------------------------------------------------------------

TEST_F(Terms, LogiComparisons)
{
    struct Case
    {
        const char16_t* term;
        const char16_t* line;
        int result;
    };
    // The constant decides how a field is compared. "[1-3]=5" holds for "005" because both are
    // numbers, whereas "[1-3]='abc'" compares text exactly and fails on "ABC". Double quotes make
    // a pattern that ignores case. On "023" the term "[1]=1 & [2]=2 | [3]=3" is (0 & 1) | 1 = 1,
    // and with the brackets around the right part it is 0 & 1 = 0.
    const Case cases[] = {
        {u"[1-3]='ABC'", u"ABC", 1},
        {u"[1-5]='ABC'", u"XABCY", 1},           // longer field: searched
        {u"[1-3]='abc'", u"ABC", 0},             // case-sensitive
        {u"[1-10]=\"*ab?d*\"", u"XABCD", 1},      // pattern without case
        {u"[1-10]#\"*ab?d*\"", u"XABCD", 0},
        {u"[1-3]<'BAA'", u"AAA", 1},             // a field as wide as the text: compared in order
        {u"[1-3]<'BAA'", u"BAA", 0},
        {u"[1-3]>'BZZ'", u"CAA", 1},
        {u"[1-3]#'ABC'", u"ABD", 1},
        {u"'ABC'=[1-3]", u"ABC", 1},              // constant on the left
        {u"'AAB'>[1-3]", u"AAA", 1},
        {u"[1-3]='ABC'", u"", 0},                 // empty field: not found
        {u"[1-3]#'ABC'", u"", 1},
        {u"[1-3]=5", u"005", 1},
        {u"[1-3]>=5", u"005", 1},
        {u"[1-3]=>6", u"005", 0},
        {u"[1-3]<=5", u"005", 1},
        {u"[1-3]!=5", u"005", 0},
        {u"[1-3]==5", u"005", 1},
        {u"[1-3]=1 UND [4-6]=2", u"001002", 1},
        {u"[1-3]=1 & [4-6]=2", u"001003", 0},
        {u"[1-3]=1 ODER [4-6]=2", u"009002", 1},
        {u"NICHT([1-3]=1)", u"001", 0},
        {u"!([1-3]=1)", u"002", 1},
        {u"NICHT [1-3]=1", u"001", 1},            // "!" binds to the operand, before any truth value
        {u"[1]=1 & !([2]=2)", u"13", 1},
        {u"[1-3]=1 && [4-6]=2 || [7]=1", u"0000001", 1},
        {u"[1]=1 & [2]=2 | [3]=3", u"023", 1},   // (.. & ..) | ..
        {u"[1]=1 & ([2]=2 | [3]=3)", u"023", 0},
        {u"[1]='<#124>'", u"|", 1},               // escape in a text
        {u"[1-5]$=[6-7]", u"ABCDEBC", 1},         // shorter in longer
        {u"[1-5]$#[6-7]", u"ABCDEXY", 1},
        {u"[1-2]$=[3-4]", u"ABAB", 1},
        {u"[1-5]$=\"c\"", u"ABCDE", 1},
        {u"[1-3]+1=6", u"005", 1},
        {u"SIN([1-3])=1", u"100", 1},             // angle unit 2 below
    };
    for (const Case& c : cases) {
        KxLogiTerm term;
        // Needed for the last case, where the field "100" is a right angle in gon and its sine is
        // 1.
        term.SetAngleUnit(2);
        const QString text = QString::fromUtf16(c.term);
        ASSERT_EQ(term.SetTerm(text, 0), 1) << text.toStdString();
        EXPECT_EQ(term.CalculateResult(c.line), c.result) << text.toStdString() << " on " << QString::fromUtf16(c.line).toStdString();
    }
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(Terms, LogiOrderOfAFieldWithoutTheTextDoesNotHold)
{
    // A column range wider than the text that does not hold it gives "not found": only # and $# hold,
    // whatever its first characters would compare as.
    struct Case
    {
        const char16_t* term;
        int result;
    };
    // A comparison of first characters would make "[1-5]<'B'" true on "AAAAA", since A sorts
    // before B. It still gives 0, because the field is five wide, the text is one wide and B
    // occurs nowhere. Writing the constant on the left changes nothing in this.
    const Case cases[] = {
        {u"[1-5]<'B'", 0}, {u"[1-5]<='B'", 0}, {u"[1-5]>'0'", 0}, {u"[1-5]>='0'", 0},
        {u"[1-5]='B'", 0}, {u"[1-5]#'B'", 1}, {u"'B'>[1-5]", 0}, {u"'0'<[1-5]", 0},
    };
    for (const Case& c : cases) {
        KxLogiTerm term;
        const QString text = QString::fromUtf16(c.term);
        ASSERT_EQ(term.SetTerm(text, 0), 1) << text.toStdString();
        EXPECT_EQ(term.CalculateResult(u"AAAAA"), c.result) << text.toStdString();
    }
    KxLogiTerm found;
    ASSERT_EQ(found.SetTerm(QStringLiteral("[1-5]>='B'"), 0), 1);
    EXPECT_EQ(found.CalculateResult(u"AABAA"), 1) << "where the text stands the field equals it";
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(Terms, LogiNotWithoutBracketsNegatesNothing)
{
    // NICHT before a reference applies to no truth value; only NICHT(...) negates the relation.
    struct Case
    {
        const char16_t* term;
        const char16_t* line;
        int result;
    };
    // "!" is written directly after its operand in the converted term, so in "NICHT [1]=1" it
    // meets the field before the comparison has produced a truth value. With brackets the
    // comparison is finished first, and the line "1" changes from 1 to 0.
    const Case cases[] = {
        {u"NICHT [1]=1", u"1", 1}, {u"NICHT [1]=1", u"2", 0},
        {u"NICHT([1]=1)", u"1", 0}, {u"NICHT([1]=1)", u"2", 1},
    };
    for (const Case& c : cases) {
        KxLogiTerm term;
        const QString text = QString::fromUtf16(c.term);
        ASSERT_EQ(term.SetTerm(text, 0), 1) << text.toStdString();
        EXPECT_EQ(term.CalculateResult(c.line), c.result) << text.toStdString() << " on " << QString::fromUtf16(c.line).toStdString();
    }
}

TEST_F(Terms, LogiTrialWidening)
{
    KxLogiTerm shown;
    // The second argument 1 does more than allow messages: the reference, narrower than its
    // constant, is widened to the constant's length. [5] with 'ABC' ends at column 5+3-1 = 7. Set
    // with 0, as below, the same term keeps column 5 and gives another result on the same line.
    ASSERT_EQ(shown.SetTerm(QStringLiteral("[5]='ABC'"), 1), 1);
    EXPECT_EQ(shown.From(0), 5);
    EXPECT_EQ(shown.To(0), 7);
    EXPECT_EQ(shown.CalculateResult(u"    ABC"), 1);

    KxLogiTerm quiet;
    ASSERT_EQ(quiet.SetTerm(QStringLiteral("[5]='ABC'"), 0), 1);
    EXPECT_EQ(quiet.To(0), 5);
    EXPECT_EQ(quiet.CalculateResult(u"    ABC"), 0); // "A" compared with ABC from its first character

    KxLogiTerm pattern;
    ASSERT_EQ(pattern.SetTerm(QStringLiteral("[5]=\"A*\""), 1), 1);
    // For this pattern the end is moved by its two characters and ten columns more, 5+2-1+10 = 16,
    // so that the star has room to match.
    EXPECT_EQ(pattern.To(0), 5 + 2 - 1 + 10);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(Terms, LogiTrialOfAWideReferenceStaysSmall)
{
    // The trial evaluation made fields as wide as the references: these terms asked for terabytes (and
    // the last one overflowed the width).
    const struct
    {
        const char16_t* term;
        const char16_t* line;
        int holds;
    } cases[] = {{u"[1-999999999999]='ABC'", u"ABC", 1},
                 {u"[2-999999999999]#'X'", u"ABC", 1},
                 {u"[0-9223372036854775807]='A'", u"B", 0}};
    for (const auto& c : cases) {
        // Both values of the flag are tried, because it decides whether the trial widens
        // references. In the last term the range from 0 to 9223372036854775807 covers 2^63
        // columns, one more than a signed 64-bit width can hold.
        for (int shown : {0, 1}) {
            KxLogiTerm term;
            ASSERT_EQ(term.SetTerm(QString::fromUtf16(c.term), shown), 1) << QString::fromUtf16(c.term).toStdString();
            EXPECT_EQ(term.CalculateResult(c.line), c.holds) << QString::fromUtf16(c.term).toStdString();
        }
    }
}

TEST_F(Terms, LogiLineValues)
{
    KxLogiTerm term;
    ASSERT_EQ(term.SetTerm(QStringLiteral("[LN]<10"), 0), 1);
    EXPECT_EQ(term.NeedLineNo(), 1);
    const int64_t five[5] = {5, 0, 0, 0, 0};
    const int64_t twelve[5] = {12, 0, 0, 0, 0};
    EXPECT_EQ(term.CalculateResult(u"x", five), 1);
    EXPECT_EQ(term.CalculateResult(u"x", twelve), 0);
    // Without line values the term does not hold. The missing line number is not taken as 0, which
    // would satisfy "<10".
    EXPECT_EQ(term.CalculateResult(u"x", nullptr), 0);

    KxLogiTerm rows;
    ASSERT_EQ(rows.SetTerm(QStringLiteral("[-1.1-3]=1"), 0), 1);
    EXPECT_EQ(rows.HasDifferentRow(), 1);
    // The line "001" would satisfy the comparison, but the reference means the row above. The term
    // therefore gives 0 until the field is passed as a string, as in the next check.
    EXPECT_EQ(rows.CalculateResult(u"001"), 0);
    EXPECT_EQ(rows.CalculateResult(QStringList{QStringLiteral("1")}), 1);
    EXPECT_THROW(rows.CalculateResult(QStringList{}), kx::InvalidArgument);
}

TEST_F(Terms, LogiErrorsAndMessages)
{
    struct Case
    {
        QString term;
        int show;
        unsigned id;
        QString text;
    };
    // The second column is the message flag. An empty term, unbalanced brackets, an open quotation
    // and a wrong word are reported even with 0, where KxMathTerm stays silent without its flag.
    // The cases with 1 include those that the quiet term below shows to depend on it.
    const Case cases[] = {
        {QString(), 0, 2160, QStringLiteral("Bitte geben Sie eine Formel ein")}, // shown whatever the flag
        {QStringLiteral("([1]=1"), 0, 2161, QStringLiteral("Zu viele öffnende Klammern (( ).")},
        {QStringLiteral("[1]='abc"), 0, 2165, QStringLiteral("Zeichenkette nicht abgeschlossen")},
        {QStringLiteral("FOO=1"), 0, 2168,
         QStringLiteral("Formel FOO=1: Falschzeichen gefunden. Bitte bereinigen Sie Ihren Ausdruck.")},
        {QStringLiteral("[1]=1 ? [2]=1"), 1, 2168,
         QStringLiteral("Formel [1]=1 ? [2]=1: Falschzeichen gefunden. Bitte bereinigen Sie Ihren Ausdruck.")},
        {QStringLiteral("[1-3]=5 & [4-6]"), 1, 2169,
         QStringLiteral("Formel [1-3]=5 & [4-6]: Interner Fehler bei der Auswertung.")},
        {QStringLiteral("[1]=1 | [2]"), 1, 2169,
         QStringLiteral("Formel [1]=1 ¦ [2]: Interner Fehler bei der Auswertung.")},
        {QStringLiteral("[3-1]=1"), 1, 2170,
         QStringLiteral("Formel [3-1]=1: Falsche Bereichsangabe [von-bis] (von <= bis)")},
        {QStringLiteral("[1]=-<2"), 1, 2171, QStringLiteral("Formel [1]=-<2: Unbekannter Fehler bei der Auswertung.")},
        {QStringLiteral("[1.5]=1"), 1, 2179,
         QStringLiteral("Formel [1.5]=1: Zeilenbezug [dZ...] nur erlaubt mit Zahl in der Form [dZ.Von-Bis].")},
    };
    for (const Case& c : cases) {
        KxLogiTerm term;
        term.SetFeedback(&KxFeedback::Default());
        EXPECT_EQ(term.SetTerm(c.term, c.show), 0) << c.term.toStdString();
        const auto box = Only();
        EXPECT_EQ(box.textId, c.id) << c.term.toStdString();
        EXPECT_EQ(box.text, c.text) << c.term.toStdString();
        // The help page follows the kind of error: the bracket and quotation messages 2161 to 2165
        // share page 2160, the others lead to 2170. The message for an empty term has the id 2160
        // itself but belongs to the second group.
        EXPECT_EQ(box.helpId, c.id >= 2161 && c.id <= 2165 ? 2160u : 2170u) << c.term.toStdString();
    }
    // Messages that depend on the flag stay away without it.
    KxLogiTerm quiet;
    quiet.SetFeedback(&KxFeedback::Default());
    EXPECT_EQ(quiet.SetTerm(QStringLiteral("[1-3]=5 & [4-6]"), 0), 0);
    EXPECT_EQ(quiet.SetTerm(QStringLiteral("[1.5]=1"), 0), 0);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(Terms, LogiNumberAgainstText)
{
    KxLogiTerm term;
    term.SetFeedback(&KxFeedback::Default());
    EXPECT_EQ(term.SetTerm(QStringLiteral("1='X'"), 1), 1); // the trial shows 2172 but the term is valid
    const auto box = Only();
    EXPECT_EQ(box.textId, 2172u);
    EXPECT_EQ(box.text, QStringLiteral("Relation zwischen mathematischem Ausdruck und Zeichenkette nicht möglich"));
    // The term has no references, so an empty list is enough. This call shows nothing: the single
    // 2172 counted below comes from the next one, whose last argument asks for messages.
    EXPECT_EQ(term.CalculateResult(QStringList{}), 0);
    EXPECT_EQ(term.CalculateResult(QStringList{}, nullptr, 1), 0);
    EXPECT_EQ(Shown(), QList<unsigned>{2172u});
}

TEST_F(Terms, TextTerm)
{
    TextTerm fixed;
    fixed.SetFeedback(&KxFeedback::Default());
    ASSERT_EQ(fixed.SetTerm(QStringLiteral("'Hallo Welt'")), 1);
    // A constant needs no column, so any line is long enough, and GetTextString ignores the line
    // it is given.
    EXPECT_EQ(fixed.GetMinLineLen(), 0);
    EXPECT_EQ(fixed.GetTextString(u"ignored"), QStringLiteral("Hallo Welt"));

    TextTerm mixed;
    mixed.SetFeedback(&KxFeedback::Default());
    // The apostrophe inside the double quotes stays part of the text, and the outer quotation
    // marks are removed.
    ASSERT_EQ(mixed.SetTerm(QStringLiteral("\"a'b\"")), 1); // the last quote character decides
    EXPECT_EQ(mixed.GetTextString(static_cast<const char16_t*>(nullptr)), QStringLiteral("a'b"));

    TextTerm plain;
    plain.SetFeedback(&KxFeedback::Default());
    // Unquoted text without a reference is taken literally, with its blanks at both ends.
    ASSERT_EQ(plain.SetTerm(QStringLiteral(" ab c ")), 1);
    EXPECT_EQ(plain.GetTextString(static_cast<const char16_t*>(nullptr)), QStringLiteral(" ab c "));

    TextTerm columns;
    columns.SetFeedback(&KxFeedback::Default());
    ASSERT_EQ(columns.SetTerm(QStringLiteral("[3-5]")), 1);
    EXPECT_EQ(columns.GetMinLineLen(), 5);
    EXPECT_EQ(columns.GetTextString(u"abcdefg"), QStringLiteral("cde"));
    // A line that ends inside the range gives what is there: columns 3 to 5 of "abcd" are "cd".
    EXPECT_EQ(columns.GetTextString(u"abcd"), QStringLiteral("cd"));
    // A null line cuts nothing anew and returns the text of the previous call, so this result
    // depends on the order of the calls above.
    EXPECT_EQ(columns.GetTextString(static_cast<const char16_t*>(nullptr)), QStringLiteral("cd"));

    TextTerm comma;
    comma.SetFeedback(&KxFeedback::Default());
    // The comma separates the two columns here, so [2,3] means 2 to 3. KxMathTerm turns the comma
    // into a point first and refuses such a reference with 2179.
    ASSERT_EQ(comma.SetTerm(QStringLiteral("[2,3]")), 1); // no folding here
    EXPECT_EQ(comma.GetTextString(u"abcd"), QStringLiteral("bc"));

    TextTerm one;
    one.SetFeedback(&KxFeedback::Default());
    ASSERT_EQ(one.SetTerm(QStringLiteral("[4]")), 1);
    EXPECT_EQ(one.GetTextString(u"abcd"), QStringLiteral("d"));

    TextTerm empty;
    empty.SetFeedback(&KxFeedback::Default());
    EXPECT_EQ(empty.SetTerm(QStringLiteral("   "), 1), 0);
    EXPECT_EQ(Shown(), QList<unsigned>{2160u});
    EXPECT_EQ(empty.SetTerm(QStringLiteral("'abc"), 1), 0);
    EXPECT_EQ(Shown(), QList<unsigned>{2165u});
}

// ----: point selection terms -----------------------------------------------------------

namespace
{
std::vector<QString> Point(const QString& name, const QString& x, const QString& y, const QString& h,
                           const QString& code, const QString& validity, const QString& a1 = QString(),
                           const QString& a2 = QString())
{
    // The order is fixed, since the terms find a property by its position: name, the two
    // coordinates, height, code, validity, then the further properties that [A1] and [A2] read.
    return {name, x, y, h, code, validity, a1, a2};
}
} // namespace

TEST_F(Terms, PointSelection)
{
    struct Case
    {
        const char16_t* term;
        std::vector<QString> point;
        int result;
    };
    const QString e;
    // "[PN]<'10'" holds for the name 9 because both are numbers; as texts, 9 would come after 10.
    // "[PN]=\"ab\"" ignores case, but with a star in the pattern case counts. [VA] answers = and #
    // by value, while "[VA]>3" fails for 7. An unset height or coordinate makes its relation
    // false, so even "#100" does not hold, yet [CO]='' matches an empty code.
    const Case cases[] = {
        {u"[HE]>100", Point("1", e, e, e, e, "0"), 0},
        {u"[HE]>100", Point("1", e, e, "100.000000", e, "4"), 0},
        {u"[HE]>100", Point("1", e, e, "100.500000", e, "4"), 1},
        {u"[HE]#100", Point("1", e, e, e, e, "0"), 0}, // not set: every relation false
        {u"[VA]=7", Point("1", "1.0", "2.0", "3.0", e, "7"), 1},
        {u"[VA]>3", Point("1", "1.0", "2.0", "3.0", e, "7"), 0},
        {u"[VA]#3", Point("1", "1.0", "2.0", "3.0", e, "7"), 1},
        {u"[PN]<'10'", Point("9", e, e, e, e, "0"), 1},
        {u"[PN]>'10'", Point("9", e, e, e, e, "0"), 0},
        {u"[PN]=\"10*\"", Point("101", e, e, e, e, "0"), 1},
        {u"[PN]=\"10*\"", Point("201", e, e, e, e, "0"), 0},
        {u"[PN]=\"ab\"", Point("AB", e, e, e, e, "0"), 1},
        {u"[PN]=\"ab*\"", Point("AB", e, e, e, e, "0"), 0},
        {u"[PN]='ab'", Point("AB", e, e, e, e, "0"), 0},
        {u"[PN]=\"A?C\"", Point("ABC", e, e, e, e, "0"), 1},
        {u"[PN]=\"A?C\"", Point("A1C", e, e, e, e, "0"), 1},
        {u"[PN]=\"A?C\"", Point("AC", e, e, e, e, "0"), 0},
        {u"[CO]=''", Point("1", e, e, e, e, "0"), 1},
        {u"[CO]=''", Point("1", e, e, e, "BAUM", "0"), 0},
        {u"[CO]='BAUM'", Point("1", e, e, e, "BAUM", "0"), 1},
        {u"'X'=[PN]", Point("X", e, e, e, e, "0"), 0},
        {u"SIN([EA])>0", Point("1", "5.000000", e, e, e, "3"), 1},
        {u"-[EA]<0", Point("1", "5.000000", e, e, e, "3"), 1},
        {u"[EA]+1>0", Point("1", e, e, e, e, "0"), 0}, // 1e100 + 1 stays unset
        {u"ABS([NO])=5", Point("1", "0", "-5.0", e, e, "3"), 1},
        {u"[HE]>250.5 & [CO]='BAUM' | [VA]=0", Point("1", e, e, "300.0", "BAUM", "4"), 1},
        {u"[HE]>250.5 & [CO]='BAUM' | [VA]=0", Point("1", e, e, "300.0", "HAUS", "4"), 0},
        {u"[HE]>250.5 & [CO]='BAUM' | [VA]=0", Point("1", e, e, e, e, "0"), 1},
        {u"[A2]='rot'", Point("1", e, e, e, e, "0", "x", "rot"), 1},
        {u"[A1]=5", Point("1", e, e, e, e, "0", "5", e), 1},   // a text property: 5 as a text
        {u"[A1]=5", Point("1", e, e, e, e, "0", "5.0", e), 0}, // equal numbers go on to the texts
        {u"[PN]<'10'", Point("9", e, e, e, e, "0"), 1},
    };
    for (const Case& c : cases) {
        // The second argument is the number of further properties that exist: 2 admits [A1] and
        // [A2]. The first chooses left alignment, which PointSelectionLeftAligned covers.
        KxLogiTermPointSel term(0, 2);
        const QString text = QString::fromUtf16(c.term);
        ASSERT_EQ(term.SetTerm(text, 1), 1) << text.toStdString();
        int error = -1;
        EXPECT_EQ(term.CalculateResult(&c.point, &error), c.result) << text.toStdString() << " " << c.point[0].toStdString();
        EXPECT_EQ(error, 0);
    }
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(Terms, PointSelectionLeftAligned)
{
    const QString e;
    const auto point = Point(" AB", e, e, e, e, "0");
    KxLogiTermPointSel right(0, 0);
    ASSERT_EQ(right.SetTerm(QStringLiteral("[PN]='AB'")), 1);
    // The blank before AB does not prevent equality.
    EXPECT_EQ(right.CalculateResult(&point), 1); // both trimmed first
    KxLogiTermPointSel left(1, 0);
    ASSERT_EQ(left.SetTerm(QStringLiteral("[PN]<'B'")), 1);
    EXPECT_EQ(left.CalculateResult(&point), 1);
}

TEST_F(Terms, PointSelectionErrors)
{
    KxLogiTermPointSel three(0, 2);
    three.SetFeedback(&KxFeedback::Default());
    // Two further properties are declared, so [A3] is one too many. The message appears although
    // the flag is 0, and it names the reference that caused it.
    EXPECT_EQ(three.SetTerm(QStringLiteral("[A3]=1"), 0), 0);
    auto box = Only();
    EXPECT_EQ(box.textId, 2180u);
    EXPECT_EQ(box.text, QStringLiteral("Die Punkteigenschaft [A3] ist nicht definiert.\nBitte ändern Sie die Eingabe."));

    KxLogiTermPointSel number(0, 2);
    number.SetFeedback(&KxFeedback::Default());
    // A plain column number is no property of a point, so it is refused with the same message as
    // an undefined property.
    EXPECT_EQ(number.SetTerm(QStringLiteral("[5]>1"), 0), 0);
    EXPECT_EQ(Only().textId, 2180u);

    KxLogiTermPointSel word(0, 2);
    word.SetFeedback(&KxFeedback::Default());
    // The message quotes the part that was understood, "[PN]=1&" with its blanks removed, and so
    // points to the word behind it.
    EXPECT_EQ(word.SetTerm(QStringLiteral("[PN]=1 & FOO"), 0), 0);
    box = Only();
    EXPECT_EQ(box.textId, 2182u);
    EXPECT_EQ(box.text, QStringLiteral("Fehler in der Eingabe.\n\nFolgender Teil des Terms konnte ausgewerted "
                                       "werden:\n[PN]=1&\nDas darauf folgende Zeichen ist falsch und muss "
                                       "korrigiert werden.\n(Mögliche Fehlerursache: Keine Anführungszeichen bei "
                                       "einer Zeichenkette)"));

    KxLogiTermPointSel text(0, 2);
    text.SetFeedback(&KxFeedback::Default());
    EXPECT_EQ(text.SetTerm(QStringLiteral("[EA]>'X'"), 0), 0); // refused by the trial
    box = Only();
    EXPECT_EQ(box.textId, 2181u);
    EXPECT_EQ(box.text, QStringLiteral("Die Eingabe 'X' muss eine Zahl sein."));
    // A number compared with text makes this term invalid. KxLogiTerm only warns in the like case
    // "1='X'" and keeps the term.
    EXPECT_FALSE(text.IsValid());

    KxLogiTermPointSel stem(0, 0);
    stem.SetFeedback(&KxFeedback::Default());
    EXPECT_EQ(stem.SetTerm(QStringLiteral("[PN]=1 UND [NO]>5"), 0), 1); // UND folds, [NO] is spared
    EXPECT_TRUE(Shown().isEmpty());

    KxLogiTermPointSel balance(0, 0);
    balance.SetFeedback(&KxFeedback::Default());
    // The right side of "&" is a height and no comparison, so the relations and their operands
    // don't add up. The brackets are balanced, so the error shows in the later count.
    EXPECT_EQ(balance.SetTerm(QStringLiteral("[PN]=1 & [HE]"), 1), 0);
    EXPECT_EQ(Only().textId, 2169u);
}

// ----: extended logical terms ----------------------------------------------------------

TEST_F(Terms, ExtendedFieldsAndColumns)
{
    struct Case
    {
        const char16_t* term;
        const char16_t* separators;
        int mode;
        const char16_t* line;
        int result;
    };
    // {n} is the n-th field between separators, counted from 1. In "A;;5" mode 1 gives the fields
    // A, empty and 5, so {3} is 5; mode 0 joins the two separators and leaves two fields. Without
    // separators {2} is the number 2, hence "{2}<100" holds on a line whose second field would be
    // 150. "[1-3]+[4-6]" on "123456" is 123+456 = 579.
    const Case cases[] = {
        {u"{2}>100", u";", 0, u"A;150;X", 1},
        {u"{2}>100", u";", 0, u"A;50;X", 0},
        {u"{2-2}=150", u";", 0, u"A;150;X", 1},
        {u"{2}>100", u"", 0, u"A;150;X", 0},    // no separators: the number 2
        {u"{2}<100", u"", 0, u"A;150;X", 1},
        {u"{3}=5", u";", 1, u"A;;5", 1},         // every separator ends a field
        {u"{3}=5", u";", 0, u"A;;5", 0},         // runs count as one: no third field
        {u"{2}='AB'", u";", 0, u"X;AB;Y", 1},
        {u"{2}='AB'", u";", 0, u"X;ABC;Y", 1},   // searched in the wider field
        {u"{2}#''", u",", 1, u"10,1,2,0", 1},      // a field of one character is not empty
        {u"{4}#''", u",", 1, u"10,1,2,0", 1},
        {u"{2}#''", u",", 1, u"10,,2,0", 0},
        {u"{2}='1;'", u";", 0, u"A;1;B", 0},     // nor does it take in the separator after it
        {u"{2}='1'", u";", 0, u"A;1;B", 1},
        {u"[1-2]='AB'", u"", 0, u"ABC", 1},
        {u"[1-6]='AB'", u"", 0, u"xxABxx", 1},
        {u"[1-6]='AB'", u"", 0, u"xxxxxx", 0},
        {u"[1-6]#'AB'", u"", 0, u"xxxxxx", 1},
        {u"[1]='AB'", u"", 0, u"ABC", 1},        // one column taken as wide as the text
        {u"[2]<'C'", u"", 0, u"ABC", 1},
        {u"[5]=\"K*\"", u"", 0, u"1234xxKx", 1},
        {u"[5]=\"K*\"", u"", 0, u"1234xxxx", 0},
        {u"[1-4]=\"b?\"", u"", 0, u"aBcd", 1},
        {u"[1-3]+[4-6]=579", u"", 0, u"123456", 1},
        {u"[5-]=67", u"", 0, u"123467  ", 1},    // open upper bound: to the last non-blank
        {u"[10-12]=0", u"", 0, u"123", 1},       // beyond the line: 0
    };
    for (const Case& c : cases) {
        KxLogiTermEx term;
        const QString text = QString::fromUtf16(c.term);
        ASSERT_EQ(term.SetTerm(text, QString::fromUtf16(c.separators), c.mode, 1), 1) << text.toStdString();
        const QString line = QString::fromUtf16(c.line);
        // The line number and the line length are passed as single values here, not as the array
        // of five that the other terms take.
        EXPECT_EQ(term.CalculateResult(line, 1, line.size()), c.result)
            << text.toStdString() << " on " << line.toStdString();
    }
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(Terms, ExtendedLineValues)
{
    KxLogiTermEx term;
    ASSERT_EQ(term.SetTerm(QStringLiteral("[LN]<=10"), QString(), 0, 1), 1);
    EXPECT_EQ(term.NeedLineNo(), 1);
    EXPECT_EQ(term.CalculateResult(u"x", 10, 1), 1);
    EXPECT_EQ(term.CalculateResult(u"x", 11, 1), 0);
    // Line number 0 counts as missing, so the term does not hold although 0 is below the limit of
    // 10.
    EXPECT_EQ(term.CalculateResult(u"x", 0, 1), 0);

    KxLogiTermEx length;
    ASSERT_EQ(length.SetTerm(QStringLiteral("[ZL]>3"), QString(), 0, 1), 1);
    EXPECT_EQ(length.CalculateResult(u"abcd", 1, 4), 1);
    EXPECT_EQ(length.CalculateResult(u"abcd", 1, -1), 0);
    // The text may be null, since the term asks for nothing but the length passed beside it.
    EXPECT_EQ(length.CalculateResult(static_cast<const char16_t*>(nullptr), 1, 4), 1);
    EXPECT_EQ(length.GetMinLineLen(), 0);
    EXPECT_EQ(length.NeedMarkLin(), 0);
}

TEST_F(Terms, ExtendedErrors)
{
    KxLogiTermEx range;
    range.SetFeedback(&KxFeedback::Default());
    // A field reference names one field. {2-2} is accepted among the cases above, but two
    // different bounds are not, and this is reported even with the flag at 0.
    EXPECT_EQ(range.SetTerm(QStringLiteral("{3-4}=1"), QStringLiteral(";"), 0, 0), 0);
    auto box = Only();
    EXPECT_EQ(box.textId, 2177u);
    EXPECT_EQ(box.text, QStringLiteral("Formel {3-4}=1: {}-Textteil muss eine Nummer 1... enthalten"));

    KxLogiTermEx zero;
    zero.SetFeedback(&KxFeedback::Default());
    // Fields are numbered from 1, so 0 gets the same message as a range.
    EXPECT_EQ(zero.SetTerm(QStringLiteral("{0}=1"), QStringLiteral(";"), 0, 0), 0);
    EXPECT_EQ(Only().textId, 2177u);

    KxLogiTermEx contains;
    contains.SetFeedback(&KxFeedback::Default());
    // "$=" is no operator of the extended terms and is refused as a wrong character. Here the
    // message does depend on the flag, as the second attempt shows.
    EXPECT_EQ(contains.SetTerm(QStringLiteral("[1-3]$='A'"), QString(), 0, 1), 0);
    EXPECT_EQ(Only().textId, 2168u);
    EXPECT_EQ(contains.SetTerm(QStringLiteral("[1-3]$='A'"), QString(), 0, 0), 0);
    EXPECT_TRUE(Shown().isEmpty());

    QString many;
    for (int i = 0; i < 27; ++i)
        many += (i ? QStringLiteral("&") : QString()) + QStringLiteral("{%1}=1").arg(i + 1);
    // Gives "{1}=1&{2}=1&...&{27}=1", one field reference in each of 27 comparisons, which is more
    // than a term may have.
    KxLogiTermEx fields;
    fields.SetFeedback(&KxFeedback::Default());
    EXPECT_EQ(fields.SetTerm(many, QStringLiteral(";"), 0, 0), 0);
    EXPECT_EQ(Only().textId, 2176u);

    KxLogiTermEx balance;
    balance.SetFeedback(&KxFeedback::Default());
    EXPECT_EQ(balance.SetTerm(QStringLiteral("[1]=1 &"), QString(), 0, 1), 0);
    EXPECT_EQ(Shown().size(), 1);
}

// ---- Traces ------------------------------------------------------------------------------------------

TEST_F(Terms, TracesWhileTracingIsOn)
{
    // The process id in the name keeps test processes that run at the same time from writing to
    // one file.
    const QString path = QDir::temp().filePath(QStringLiteral("kxterm_trace_%1.rec").arg(QCoreApplication::applicationPid()));
    m_app.StartTrace(path);
    {
        // The terms live in an inner block so that their destructors run while tracing is still
        // on. Ended after StopTrace, they would leave no destructor lines to find.
        KxMathTerm stack;
        stack.SetTerm(QStringLiteral("(1)(2)"), 0, 0);
        KxMathTerm range;
        range.SetTerm(QStringLiteral("[7-3]"), 0, 0);
        TextTerm text;
        // Called before any SetTerm, which produces the warning about an unverified term. After
        // SetTerm the same null line produces the other warning, since [2-3] needs a text.
        text.GetTextString(static_cast<const char16_t*>(nullptr));
        text.SetTerm(QStringLiteral("[2-3]"), 0);
        text.GetTextString(static_cast<const char16_t*>(nullptr));
        // Constructed for the line that its destructor writes.
        KxLogiTermPointSel points(0, 0);
    }
    m_app.StopTrace();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    file.close();
    // Removed before the lines are searched, so a missing line does not leave the file behind. It
    // is closed first because some systems refuse to delete an open file.
    QFile::remove(path);
    for (const char* line : {"Term.Constructor", "Term.Destructor", "MathTerm-Destructor:",
                             "KxMathTerm.SetTerm: Term=(1)(2) (Stack-Order failed)",
                             "MathTerm.SetTerm: Term=[7-3] (From=7-To=3 failed)",
                             "TextTerm::GetTextString: WARNING! Called without beeing verified",
                             "TextTerm::GetTextString: WARNING! Called without any LineText which is needed",
                             "~TextTerm-Destructor:", "~KxLogiTermPointSel-Destructor:"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(line))) << line;
}

// ---- Robustness ----------------------------------------------------------------------------------

TEST_F(Terms, RandomTermsNeverCrash)
{
    // Bounded: 4000 terms of up to 24 characters from the characters the parsers treat specially.
    const QString alphabet = QStringLiteral("[]{}()0123456789.,-+*/^%=#<>!&|$'\":; ABCDEFLNMSZUODIPHVRT<#>");
    // A fixed start gives the same 4000 terms in each run, so a crash can be repeated. The
    // unsigned arithmetic wraps at 2^32 by rule and has no overflow error.
    quint32 state = 12345;
    const auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, the lowest after at most
        // two steps. Dropping eight of them keeps the choice of characters from falling into a
        // pattern.
        return state >> 8;
    };
    const std::vector<QString> point{"1", "2.0", "3.0", "4.0", "BAUM", "7", "a", "b"};
    const int64_t values[5] = {1, 2, 1, 1, 1};
    for (int n = 0; n < 4000; ++n) {
        QString term;
        // Lengths run from 0 to 24, so empty terms are tried as well.
        const int length = static_cast<int>(next() % 25);
        for (int i = 0; i < length; ++i)
            term += alphabet.at(static_cast<qsizetype>(next() % alphabet.size()));
        KxMathTerm math;
        // Terms that refer to other rows are left out, because a single line does not supply their
        // text.
        if (math.SetTerm(term, 0, 0) && !math.HasDifferentRow())
            math.CalculateResult(u"12345678901234567890", values, nullptr, 0, 0);
        KxLogiTerm logi;
        // The flag alternates from term to term, so about half of the accepted terms pass through
        // the widening of the trial evaluation.
        if (logi.SetTerm(term, n % 2) && !logi.HasDifferentRow())
            logi.CalculateResult(u"12345678901234567890", values, 0);
        KxLogiTermPointSel points(n % 2, 2);
        if (points.SetTerm(term, 0))
            points.CalculateResult(&point, nullptr);
        KxLogiTermEx ex;
        if (ex.SetTerm(term, QStringLiteral(";"), n % 2, 0))
            ex.CalculateResult(u"1;22;333", 1, 8);
        TextTerm text;
        if (text.SetTerm(term, 0))
            text.GetTextString(u"abcdef");
        // Whatever these terms show is of no interest here, and emptying the list in each round
        // keeps it from growing over 4000 terms.
        m_recorder.boxes.clear();
    }
    // No results are compared, since the terms are random: reaching this line without a crash, an
    // exception or an endless loop is the whole test.
    SUCCEED();
}

TEST(KxTermFeedback, MessagesGoToTheTermsFeedbackWithoutAnApplication)
{
    // Holds only if the tests before have restored the services they replaced. With services
    // installed, the test would not show that a term can report without them.
    ASSERT_FALSE(KxServices::IsInstalled());
    struct Case
    {
        QString term;
        unsigned textId;
    };
    const Case cases[] = {
        {QStringLiteral("(1+2"), 2161},
        {QStringLiteral("1+2)"), 2162},
        {QStringLiteral("[1+2"), 2163},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps the counts apart. It is declared before the term, so
        // it is destroyed after it and the term's pointer stays valid.
        KxRecordingFeedback feedback;
        KxMathTerm term;
        term.SetFeedback(&feedback);
        EXPECT_EQ(term.SetTerm(c.term, 0, 0), 0);
        EXPECT_TRUE(feedback.Questions().isEmpty()) << c.term.toStdString(); // nothing without the flag
        EXPECT_EQ(term.SetTerm(c.term, 0, 1), 0);
        ASSERT_EQ(feedback.Questions().size(), 1) << c.term.toStdString();
        const KxQuestion& question = feedback.Questions().at(0).question;
        EXPECT_EQ(question.module, QStringLiteral("Terms"));
        EXPECT_EQ(question.textId, c.textId) << c.term.toStdString();
        // Errors of form carry picture 1085, while an invalid result has 1090.
        EXPECT_EQ(question.picture, 1085u);
    }
}

namespace
{
struct LogiLineCase
{
    const char16_t* line;
    int holds;
};

/// The term evaluated on the lines in their order, as a reader evaluates it record after record.
void ExpectLogiLines(KxLogiTerm& term, std::initializer_list<LogiLineCase> lines)
{
    for (const LogiLineCase& c : lines) {
        const QString line = QString::fromUtf16(c.line);
        // The term is passed by reference and not set anew between the lines, so anything it keeps
        // from one line would show in the results of the next.
        EXPECT_EQ(term.CalculateResult(line), c.holds) << line.toStdString();
    }
}
} // namespace

TEST_F(Terms, LogiOneTermOverManyLinesSeesEachLineAlone)
{
    // A reader evaluates one term line after line: a field of an earlier, longer line must not stand in a later
    // one, whatever the lengths.
    KxLogiTerm term;
    ASSERT_EQ(term.SetTerm(QStringLiteral("[3-6]='ABCD' | [8-9]='XY'"), 0), 1);
    // The first line fills both fields. On "00ABC" columns 3 to 6 hold "ABC" alone, so a D left
    // over from the line before would wrongly give 1. "0000000XY" holds through columns 8 and 9,
    // and "0000000X" at the end would hold if the earlier Y survived.
    ExpectLogiLines(term, {{u"00ABCD0XY", 1}, {u"00ABC", 0}, {u"00", 0}, {u"00ABCD", 1}, {u"0000000XY", 1}, {u"", 0},
                           {u"0000000X", 0}});
    // The line ends at its first zero character; blanks and control characters at its end are no part of a field.
    const QString zero = QStringLiteral("0000000XY").replace(2, 1, QChar(0));
    // The zero stands in column 3 and ends the line after two characters, so the XY in columns 8
    // and 9 is not read.
    EXPECT_EQ(term.CalculateResult(zero), 0);
    EXPECT_EQ(term.CalculateResult(QStringLiteral("00ABCD\t  ")), 1);
    // The zero replaces the tab in column 9. Field [8-9] is then "X" alone, and the Y behind it is
    // not drawn in.
    EXPECT_EQ(term.CalculateResult(QStringLiteral("0000000X\tY").replace(8, 1, QChar(0))), 0);
}

TEST_F(Terms, LogiARepeatedFieldGivesItsResultAgainUntilTheTermOrTheLineValuesChange)
{
    // Records that differ elsewhere but mostly repeat the referenced column, as a reader's records do.
    KxLogiTerm term;
    ASSERT_EQ(term.SetTerm(QStringLiteral("[9-9]=2"), 0), 1);
    // Column 9 is the digit after the four-digit number and its blank. "   0006" ends at column 7,
    // so its field is empty and the term fails, and the 2 on the next line must hold again.
    ExpectLogiLines(term, {{u"   0001 2  A", 1}, {u"   0002 2  B", 1}, {u"   0003 3  B", 0}, {u"   0004 3", 0},
                           {u"   0005 2", 1}, {u"   0006", 0}, {u"   0007 2", 1}});
    // The same record under a term set anew.
    ASSERT_EQ(term.SetTerm(QStringLiteral("[9-9]=3"), 0), 1);
    // This record gave 1 under the former term as the last line evaluated. A result remembered
    // across SetTerm would give 1 here instead of 0.
    EXPECT_EQ(term.CalculateResult(QStringLiteral("   0007 2")), 0);
    EXPECT_EQ(term.CalculateResult(QStringLiteral("   0008 3")), 1);
    // A term that also asks the line number: the same record with other line values.
    KxLogiTerm numbered;
    ASSERT_EQ(numbered.SetTerm(QStringLiteral("[9-9]=2 & [LN]<10"), 0), 1);
    const int64_t five[5] = {5, 0, 0, 0, 0};
    const int64_t twelve[5] = {12, 0, 0, 0, 0};
    const QString record = QStringLiteral("   0001 2");
    EXPECT_EQ(numbered.CalculateResult(record, five), 1);
    // The field is the same as in the call before, but the line number is now 12. The earlier
    // result may be given again only when the line values agree too; the null and the repeated 5
    // below check both directions.
    EXPECT_EQ(numbered.CalculateResult(record, twelve), 0);
    EXPECT_EQ(numbered.CalculateResult(record, nullptr), 0);
    EXPECT_EQ(numbered.CalculateResult(record, five), 1);
}

TEST_F(Terms, LogiAFieldStartingAtTheLastColumnNumberWidensWithoutOverflow)
{
    // The trial evaluation widens a field shorter than its constant; a field starting at the largest column
    // number once ran its end past the numbers a column can have.
    KxLogiTerm term;
    // The escape ends before the h, which is no hexadecimal digit, so the constant has three
    // characters. Widening by the usual sum of start + 3 - 1 would pass the largest 64-bit number,
    // so the end has to stay at the start column.
    ASSERT_EQ(term.SetTerm(QStringLiteral("[9223372036854775807]='\x01hA'"), 1), 1);
    EXPECT_EQ(term.From(0), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(term.To(0), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(term.CalculateResult(QStringLiteral("B")), 0);
}
