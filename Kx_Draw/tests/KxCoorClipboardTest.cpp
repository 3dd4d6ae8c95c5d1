// The project clipboard: point text written in name order with the locale's decimal sign and read back from this
// program and from spreadsheets, into empty projects (no undo) and projects with data (one undo group); pointer
// text that copies a polyline from one open project into another; the recognition of clipboard texts; and
// duplicating the active point or polyline.

#include "KxCoorTestSupport.h"

#include "coorbase/KxClipboardHandles.h"
#include "coorbase/KxCoorUndo.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using kxcoortest::PointSpec;

/// A project whose questions are answered by a recording feedback (first button unless told otherwise).
struct KxClipboardProject
{
    KxCoorBase base;
    KxRecordingFeedback feedback;

    // With `small` true the project gets the points and lines of `BuildSmallProject`; with false
    // it stays empty, which the paste tests need because an empty project takes pasted points
    // without an undo step.
    explicit KxClipboardProject(bool small = true)
    {
        feedback.SetDefaultAnswer(1);
        base.GetUndo()->SetProjectFeedback(&feedback);
        if (small) kxcoortest::BuildSmallProject(base);
    }
    /// "name|x|y|z|validity|code|attributes" of every point in name order (attributes without trailing "|").
    QStringList Points()
    {
        QStringList rows;
        KxPointArray* store = base.GetPointArray();
        for (std::int64_t k = 0; k < store->GetCount(); ++k) {
            // `k` is the rank in name order and `i` the place in the store. `GetPoint` wants the
            // store index, so passing `k` directly would list the points in store order.
            const std::int64_t i = base.GetRealPointIndex(k, 0);
            // Names have at most 16 characters. The buffer is zeroed and one longer, so a
            // terminator always follows; all 16 are read below and the padding blanks trimmed.
            char16_t name[17] = {};
            double x = 0, y = 0, z = 0;
            tag_OBJINFO info;
            // Bit 4 of the validity says that the height counts. Without it the row prints 0.0000,
            // so two points without height compare equal whatever number is left in `z`.
            const std::uint32_t validity = base.GetPoint(i, name, &x, &y, &z, &info);
            std::vector<QString> parts;
            // Splitting the attributes and joining them again gives one spelling: "Eiche|0.4|" and
            // "Eiche|0.4" both appear as "Eiche|0.4" in a row.
            KxObjectType::AttributesToStrings(info.attributes, parts);
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                        .arg(QString::fromUtf16(name, 16).trimmed())
                        .arg(x, 0, 'f', 4)
                        .arg(y, 0, 'f', 4)
                        .arg(validity & 4 ? z : 0.0, 0, 'f', 4)
                        .arg(validity & 7)
                        .arg(info.pObjType ? info.pObjType->GetCode() : QString(),
                             KxObjectType::StringsToAttributes(parts));
        }
        return rows;
    }
};

/// Lists and texts as standard strings, readable in failure messages.
std::string ClipboardTestText(const QStringList& rows)
{
    // One row per line, so a list with a single row equals the plain text of that row, and several
    // tests compare against a literal for that reason.
    return rows.join(u'\n').toStdString();
}

std::string ClipboardTestText(const QString& text)
{
    return text.toStdString();
}

/// Sets the default locale for the life of the object.
struct KxClipboardLocale
{
    explicit KxClipboardLocale(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    // The default goes back to the C locale, not to the one that was set before, so two of these
    // objects must not be nested.
    ~KxClipboardLocale() { QLocale::setDefault(QLocale::c()); }
};

/// Restores the clipboard text of the process after a test that writes it.
struct KxClipboardKeeper
{
    // The text is read when the object is built, so a keeper has to be declared before the test's
    // first write to the clipboard.
    QString text = QGuiApplication::clipboard()->text();
    ~KxClipboardKeeper() { QGuiApplication::clipboard()->setText(text); }
};
} // namespace

TEST(KxCoorClipboardTest, TwoSelectedPointsAreCopiedInNameOrderWithTheLocaleDecimalSign)
{
    // The locale must be in place before the text is made, as the decimal sign is taken from the
    // default locale at that moment.
    KxClipboardLocale german(QLocale::German);
    KxClipboardProject project;
    // Store order A7 after 1; the text lists 1 first (name order), and a point without height has no height.
    project.base.SetPointSel(project.base.GetPointIndex(QStringLiteral("A7")), 1);
    // Point 1 is selected after A7, so the expected order cannot come from the order of selection.
    project.base.SetPointSel(project.base.GetPointIndex(QStringLiteral("1")), 1);
    // Fields are name, two coordinates with 4 decimals, height with 5, code and attributes. The
    // attribute 0.4 keeps its dot because it is text, not a number. A7 ends in two TABs: the empty
    // height and the empty code keep their places.
    EXPECT_EQ(ClipboardTestText(project.base.GetPointsClipboardText(0)),
              ClipboardTestText(QStringLiteral("1\t1000,0000\t2000,0000\t100,00000\tBAUM\tEiche\t0.4\r\n"
                                               "A7\t1030,0000\t2030,0000\t\t\r\n")));
}

TEST(KxCoorClipboardTest, WhatIsCopiedFollowsTheKindTheSelectionAndTheActiveItem)
{
    struct Case
    {
        const char* name;
        bool activePoint;
        bool selected;
        bool activeLine;
        // Which source is wanted: 0 takes the selection and falls back to the active point, 1
        // takes the active point alone, 2 the selection alone.
        int kind;
        // Expected result of `GetCopyType`: -1 for nothing to copy, 0 for point text, 1 for
        // pointer text. `GetClipboardFormatType` uses the same numbers for a text that is read.
        int type;
        QStringList names;
        // Last and with a default, so that only the alignment case has to name it.
        bool activeAxis = false;
    };
    const std::vector<Case> cases = {
        {"nothing", false, false, false, 0, -1, {}},
        {"active point, any kind", true, false, false, 0, 0, {"2"}},
        {"active point, kind 1", true, true, false, 1, 0, {"2"}},
        {"active point, kind 2 without selection", true, false, false, 2, -1, {}},
        {"selection wins for kind 0", true, true, false, 0, 0, {"3", "5"}},
        {"selection, kind 2", false, true, false, 2, 0, {"3", "5"}},
        {"selection, kind 1 without active point", false, true, false, 1, -1, {}},
        {"active polyline for every kind", false, true, true, 2, 1, {}},
        {"active alignment: nothing this project copies", false, true, false, 0, -1, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxClipboardProject project;
        if (c.selected) {
            // Points 5 and 3 are selected in falling order and point 2 is the active one. The
            // names in the text therefore show both which source was used and that it was sorted.
            project.base.SetPointSel(project.base.GetPointIndex(QStringLiteral("5")), 1);
            project.base.SetPointSel(project.base.GetPointIndex(QStringLiteral("3")), 1);
        }
        if (c.activePoint) project.base.ActivatePoint(project.base.GetPointIndex(QStringLiteral("2")));
        if (c.activeLine) project.base.ActivateItem(KxCoorBase::kActiveLine, 0);
        if (c.activeAxis) project.base.ActivateItem(KxCoorBase::kActiveAxis, 0);
        EXPECT_EQ(project.base.GetCopyType(c.kind), c.type);
        // Only point text has names to compare; for -1 and 1 the case ends with the type.
        if (c.type != 0) continue;
        QStringList names;
        for (const QString& line :
             project.base.GetPointsClipboardText(c.kind).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            names << line.section(u'\t', 0, 0);
        EXPECT_EQ(ClipboardTestText(names), ClipboardTestText(c.names));
    }
}

TEST(KxCoorClipboardTest, ClipboardTextsAreRecognisedByTheirFirstThreeFields)
{
    // The limits are tested on both sides: a name may have 16 characters but not 17, a coordinate
    // field 14 but not 15. An empty third field is enough, a missing one is not. For pointer text
    // the leading word decides alone, so a recognised text can still name nothing when pasted.
    const std::vector<std::pair<QString, int>> cases = {
        {QStringLiteral("ORTELA-DB=17,1=18"), 1},
        {QStringLiteral("ORTELA-DB"), 1},
        {QStringLiteral("1\t1000.0\t2000.0\t100\r\n"), 0},
        {QStringLiteral("1,1000.0,2000.0"), 0},
        {QStringLiteral("1\t1000,5\t2000,5\r\n"), 0},
        {QStringLiteral("1\t1000.0\t\r\n"), 0},
        {QStringLiteral("1234567890123456\t12345678901234\t12345678901234"), 0},
        {QStringLiteral("12345678901234567\t1000\t2000"), -1},
        {QStringLiteral("1\t123456789012345\t2000"), -1},
        {QStringLiteral("1\t1000"), -1},
        // A line end ends a field too: the empty field between CR and LF is the third.
        {QStringLiteral("1\t1000\r\n"), 0},
        {QStringLiteral("Hallo Welt"), -1},
        {QString(), -1},
    };
    for (const auto& [text, type] : cases)
        EXPECT_EQ(KxCoorBase::GetClipboardFormatType(text), type) << text.toStdString();
}

TEST(KxCoorClipboardTest, CopiedPointsPastedIntoAnEmptyAndAFullProjectGiveEqualPoints)
{
    KxClipboardLocale german(QLocale::German);
    KxClipboardProject source;
    for (const char* name : {"1", "2", "A7"})
        source.base.SetPointSel(source.base.GetPointIndex(QString::fromLatin1(name)), 1);
    const QString text = source.base.GetPointsClipboardText(2);
    // The source holds more points than were selected, so its rows are cut down to the three
    // copied ones. They stay in name order, which is the order `Points` gives for the filled
    // project too.
    const QStringList copied = [&] {
        QStringList rows = source.Points();
        rows.removeIf([](const QString& row) {
            const QString name = row.section(u'|', 0, 0);
            return name != u"1" && name != u"2" && name != u"A7";
        });
        return rows;
    }();

    KxClipboardProject empty(false);
    EXPECT_EQ(empty.base.PasteText(text, empty.feedback), 6u);
    EXPECT_EQ(ClipboardTestText(empty.Points()), ClipboardTestText(copied));
    // An empty project is filled directly: nothing to undo.
    EXPECT_FALSE(empty.base.CanUndo());

    KxClipboardProject full(false);
    // The name 99 is not among the copied points, so nothing in the paste collides with what is
    // already there.
    kxcoortest::AddPoints(full.base, {{QStringLiteral("99"), 5.0, 6.0, 7.0, 7, QString(), QString()}});
    const QStringList before = full.Points();
    EXPECT_EQ(full.base.PasteText(text, full.feedback), 6u);
    QStringList expected = copied;
    expected << before;
    // Both lists are sorted as plain text, so the test does not depend on where 99 falls in the
    // project's own name order.
    expected.sort();
    QStringList pasted = full.Points();
    pasted.sort();
    EXPECT_EQ(ClipboardTestText(pasted), ClipboardTestText(expected));
    // One undo step takes the whole paste back.
    full.base.Undo();
    EXPECT_EQ(ClipboardTestText(full.Points()), ClipboardTestText(before));
}

TEST(KxCoorClipboardTest, SpreadsheetTextsAreReadWithCommasOrTabsAndBracketsDropCoordinates)
{
    struct Case
    {
        const char* name;
        QString text;
        QStringList points;
    };
    // The fifth column is the validity: 3 for two coordinates, 7 with a height as well. A
    // bracketed east takes away 1, so a point with height goes from 7 to 6, yet the value 10.5000
    // is still stored. No locale is set here: "10,5" is read as 10.5 because the text contains a
    // TAB, while in "P1, 10.5" the comma separates and the blank after it is dropped.
    const std::vector<Case> cases = {
        {"commas without a TAB",
         QStringLiteral("P1, 10.5, 20.25, 3\r\nP2,11,21\r\n"),
         {"P1|10.5000|20.2500|3.0000|7||", "P2|11.0000|21.0000|0.0000|3||"}},
        {"one TAB makes TAB the separator, commas are decimal signs",
         QStringLiteral("P1\t10,5\t20,25\n"),
         {"P1|10.5000|20.2500|0.0000|3||"}},
        {"bracketed east", QStringLiteral("P1\t(10.5)\t20\t5\n"), {"P1|10.5000|20.0000|5.0000|6||"}},
        {"both bracketed, far from zero", QStringLiteral("P1\t[10]\t[20]\n"), {"P1|10.0000|20.0000|0.0000|1||"}},
        {"code and attributes, no line end",
         QStringLiteral("P1\t1\t2\t\tBAUM\tLinde\t0.3"),
         {"P1|1.0000|2.0000|0.0000|3|BAUM|Linde|0.3"}},
        {"empty lines are dropped", QStringLiteral("\r\n\r\nP1\t1\t2\r\n\r\n"), {"P1|1.0000|2.0000|0.0000|3||"}},
        {"each point keeps its own code and attributes, fewer or none after more",
         QStringLiteral("P1\t1\t2\t\tBAUM\tLinde\t0.3\r\nP2\t3\t4\t\tBAUM\tLinde\t0.3\r\nP3\t5\t6\t\tBAUM\tEiche\r\n"
                        "P4\t7\t8\r\nP5\t9\t10\t\tBAUM\tLinde\t0.3\r\n"),
         {"P1|1.0000|2.0000|0.0000|3|BAUM|Linde|0.3", "P2|3.0000|4.0000|0.0000|3|BAUM|Linde|0.3",
          "P3|5.0000|6.0000|0.0000|3|BAUM|Eiche", "P4|7.0000|8.0000|0.0000|3||",
          "P5|9.0000|10.0000|0.0000|3|BAUM|Linde|0.3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxClipboardProject project(false);
        // The result 1 does not mean that every line was read: a paste refused or stopped halfway
        // returns 1 as well. Only the comparison of the points shows what came in.
        EXPECT_EQ(project.base.PastePointsFromClipboard(c.text, project.feedback), 1);
        EXPECT_EQ(ClipboardTestText(project.Points()), ClipboardTestText(c.points));
    }
}

TEST(KxCoorClipboardTest, PastingIntoAnEmptyProjectStillChecksEveryPoint)
{
    // A name with a forbidden character and a point far outside the coordinate range, refused by the user:
    // the paste ends there and keeps the points before.
    for (const QString& bad : {QStringLiteral("B*2\t10\t20\r\n"), QStringLiteral("B2\t10\t200000000\r\n")}) {
        SCOPED_TRACE(bad.toStdString());
        KxClipboardProject project(false);
        // Answer 2 refuses the question about the bad point. With the usual answer 1 the paste
        // would not be turned down here.
        project.feedback.SetDefaultAnswer(2);
        EXPECT_EQ(project.base.PastePointsFromClipboard(
                      QStringLiteral("A1\t1\t2\r\n") + bad + QStringLiteral("C3\t5\t6\r\n"), project.feedback),
                  1);
        // C3 is a good line but comes after the refused one, so its absence shows that the paste
        // ended instead of skipping a single point.
        EXPECT_EQ(ClipboardTestText(project.Points()), "A1|1.0000|2.0000|0.0000|3||");
    }
}

TEST(KxCoorClipboardTest, AStoppedPasteKeepsWhatCameBeforeAsOneUndoStep)
{
    // 200 lines of 16 characters: longer than the 1000 characters from which a paste into data shows progress.
    QString text;
    // The number is padded to three digits, giving Q000 to Q199: all names differ and each line
    // has 4+1+4+1+4+2 = 16 characters, 3200 in all. The progress count below relies on this fixed
    // length.
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("Q%1\t10.0\t20.0\r\n").arg(i, 3, 10, QLatin1Char('0'));
    KxClipboardProject project;
    const QStringList before = project.Points();
    // The text, then every 50 characters: the 10th call comes after about 450 characters, some 28 lines.
    project.feedback.StopAtProgress(10);
    EXPECT_EQ(project.base.PastePointsFromClipboard(text, project.feedback), 1);
    const std::int64_t added = project.base.GetPointCount() - static_cast<std::int64_t>(before.size());
    // Nine steps of 50 characters make 450, and 450 / 16 is about 28 points. The bounds 20 and 40
    // leave room for a slightly different moment of reporting, but still fail if the stop is
    // ignored and all 200 points arrive.
    EXPECT_GT(added, 20);
    EXPECT_LT(added, 40);
    EXPECT_EQ(project.feedback.Texts(), QStringList{QStringLiteral("Punkte einfügen...")});
    // A single undo must remove all the points added before the stop, so the undo group has to be
    // closed on this path too.
    project.base.Undo();
    EXPECT_EQ(ClipboardTestText(project.Points()), ClipboardTestText(before));
}

TEST(KxCoorClipboardTest, APolylineIsCopiedBetweenTwoOpenProjectsThroughPointerText)
{
    KxClipboardProject source;
    KxCoorLine* line = source.base.GetLine(1);
    // The target already holds point 1 where the source has it: the copy is built on it.
    KxClipboardProject target(false);
    kxcoortest::AddPoints(target.base, {{QStringLiteral("1"), 1000.0, 2000.0, 100.0, 7, QStringLiteral("BAUM"),
                                         QStringLiteral("Eiche|0.4|")}});
    const QStringList before = target.Points();
    // The text carries handles, not coordinates. The line is read from the source project during
    // the paste, so `source` must stay alive until then.
    const QString text = source.base.GetPtrsClipboardText({{KxCoorBase::kActiveLine, line}});
    ASSERT_EQ(KxCoorBase::GetClipboardFormatType(text), 1);

    EXPECT_EQ(target.base.PasteText(text, target.feedback), 6u);
    ASSERT_EQ(target.base.GetLineCount(), 1);
    KxCoorLine* copy = target.base.GetLine(0);
    EXPECT_EQ(ClipboardTestText(copy->GetName(0)), "L2");
    // The pointers themselves are compared: both projects refer to the same object type, not to
    // equal copies of it.
    EXPECT_EQ(copy->GetCode()->pObjType, line->GetCode()->pObjType);
    QStringList vertices;
    for (std::int64_t n = 0; n < copy->GetVertexCount(); ++n)
        vertices << target.base.GetPointName(copy->GetIndexOfVertex(n), 0);
    EXPECT_EQ(ClipboardTestText(vertices), "1\n2\n4");
    // The line has vertices 1, 2 and 4. Point 1 was there already and is reused, so only 2 and 4
    // are added: 3 points, not 4.
    EXPECT_EQ(target.base.GetPointCount(), 3);
    EXPECT_EQ(target.base.GetActiveLine(), copy);

    // The paste is one undo step.
    target.base.Undo();
    EXPECT_EQ(target.base.GetLineCount(), 0);
    EXPECT_EQ(ClipboardTestText(target.Points()), ClipboardTestText(before));
}

TEST(KxCoorClipboardTest, PointerTextNamesNothingOnceItsProjectOrItemIsGone)
{
    KxClipboardProject target;
    const QStringList before = target.Points();
    QString ownText;
    QString staleBase;
    // Held by pointer so that the project can be destroyed in the middle of the test, after its
    // handles were written into a text.
    auto source = std::make_unique<KxClipboardProject>();
    {
        ownText = target.base.GetPtrsClipboardText({{KxCoorBase::kActiveLine, target.base.GetLine(0)}});
        staleBase = source->base.GetPtrsClipboardText({{KxCoorBase::kActiveLine, source->base.GetLine(0)}});
    }
    source.reset();
    EXPECT_EQ(target.base.PasteText(staleBase, target.feedback), 0u);
    // This handle still names a living line, but the line belongs to the target itself, and
    // pasting a project's own pointer text does nothing.
    EXPECT_EQ(target.base.PasteText(ownText, target.feedback), 0u);
    // A text of another process: a made-up handle.
    EXPECT_EQ(target.base.PasteText(QStringLiteral("ORTELA-DB=140737488355328,1=140737488355329"), target.feedback),
              0u);
    EXPECT_EQ(target.base.GetLineCount(), 2);
    EXPECT_EQ(ClipboardTestText(target.Points()), ClipboardTestText(before));

    // The source is open but the line was deleted: its handle names nothing any more.
    KxClipboardProject other;
    // The text is made first and the line deleted afterwards, so the text holds a handle that was
    // valid when it was written.
    const QString deleted = [&] {
        const QString text = other.base.GetPtrsClipboardText({{KxCoorBase::kActiveLine, other.base.GetLine(0)}});
        other.base.DeleteLine(std::int64_t{0}, 0);
        return text;
    }();
    KxClipboardProject empty(false);
    // The result is 4 and not 0 as for a vanished project: the source is found, only its line is
    // not. The checks that follow show that nothing was added all the same.
    EXPECT_EQ(empty.base.PasteText(deleted, empty.feedback), 4u);
    EXPECT_EQ(empty.base.GetLineCount(), 0);
    EXPECT_EQ(empty.base.GetPointCount(), 0);
}

TEST(KxCoorClipboardTest, CopyAndPasteGoThroughTheSystemClipboard)
{
    KxClipboardKeeper keeper;
    KxClipboardProject source;
    source.base.ActivatePoint(source.base.GetPointIndex(QStringLiteral("4")));
    // Nothing is selected, so kind 0 falls back to the active point 4.
    source.base.Copy(0);
    KxClipboardProject target(false);
    EXPECT_EQ(target.base.CanPaste(), 1);
    EXPECT_EQ(target.base.Paste(target.feedback), 6u);
    EXPECT_EQ(ClipboardTestText(target.Points()), "4|1010.0000|2010.0000|103.0000|7|GEB|");

    // The active polyline goes as pointer text.
    source.base.ActivateItem(KxCoorBase::kActiveLine, 0);
    source.base.Copy(0);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("ORTELA-DB=")));
    EXPECT_EQ(target.base.Paste(target.feedback), 6u);
    EXPECT_EQ(target.base.GetLineCount(), 1);

    QGuiApplication::clipboard()->setText(QStringLiteral("Hallo Welt"));
    // Plain words are neither point nor pointer text, so `CanPaste` turns to 0 and `Paste` leaves
    // the project alone.
    EXPECT_EQ(target.base.CanPaste(), 0);
    EXPECT_EQ(target.base.Paste(target.feedback), 0u);
}

TEST(KxCoorClipboardTest, DuplicatingTheActiveItemAddsACopyUnderTheNewName)
{
    KxClipboardProject project;
    const std::int64_t one = project.base.GetPointIndex(QStringLiteral("1"));
    project.base.ActivatePoint(one);
    EXPECT_EQ(project.base.GetDuplicateName(), QStringLiteral("1"));
    EXPECT_EQ(project.base.Duplicate(QString(), project.feedback), 0u);
    // Blanks around the new name are removed before the check, so " 1 " is the existing name 1 and
    // is refused like the empty name.
    EXPECT_EQ(project.base.Duplicate(QStringLiteral(" 1 "), project.feedback), 0u);
    EXPECT_EQ(project.base.Duplicate(QStringLiteral("1b"), project.feedback), 6u);
    const std::int64_t copy = project.base.GetPointIndex(QStringLiteral("1b"));
    // A negative index means that the name was not found; the test stops here because the lines
    // below use the index to read the point.
    ASSERT_GE(copy, 0);
    EXPECT_EQ(project.base.GetActivePoint(), copy);
    EXPECT_EQ(project.base.GetPoint(copy).x, 1000.0);
    EXPECT_EQ(project.base.GetPointInfo(copy), project.base.GetPointInfo(one));
    project.base.Undo();
    EXPECT_LT(project.base.GetPointIndex(QStringLiteral("1b")), 0);

    project.base.ActivateItem(KxCoorBase::kActiveLine, 1);
    // Line names are compared without regard to case: "l2" counts as the existing L2 and is
    // refused.
    EXPECT_EQ(project.base.Duplicate(QStringLiteral("l2"), project.feedback), 0u);
    EXPECT_EQ(project.base.Duplicate(QStringLiteral("L2a"), project.feedback), 4u);
    ASSERT_EQ(project.base.GetLineCount(), 3);
    // The copy is appended, so with two lines before it is found at index 2, and it becomes the
    // active line.
    EXPECT_EQ(project.base.GetLine(2)->GetName(0), QStringLiteral("L2a"));
    EXPECT_EQ(project.base.GetLine(2)->GetVertexCount(), 3);
    EXPECT_EQ(project.base.GetActiveLine(), project.base.GetLine(2));

    project.base.ClearActivated();
    // The refused names above may have asked questions of their own, so only the increase is
    // checked: with no active item, `Duplicate` puts exactly one message to the user and returns
    // 0.
    const auto asked = project.feedback.Questions().size();
    EXPECT_EQ(project.base.Duplicate(QStringLiteral("X"), project.feedback), 0u);
    EXPECT_EQ(project.feedback.Questions().size(), asked + 1);
}

TEST(KxCoorClipboardTest, HandlesAreFoundOnlyForTheirKindAndWhileTheObjectLives)
{
    // Plain integers are enough, because the registry works with the address and the kind and
    // needs no real line or project.
    int a = 0;
    int b = 0;
    const std::int64_t handle = KxClipboardHandles::Register(&a, KxClipboardHandles::kLine);
    EXPECT_GT(handle, 0);
    // Registering the same object again returns the handle it already has, so copying a line twice
    // gives the same text.
    EXPECT_EQ(KxClipboardHandles::Register(&a, KxClipboardHandles::kLine), handle);
    EXPECT_NE(KxClipboardHandles::Register(&b, KxClipboardHandles::kLine), handle);
    EXPECT_EQ(KxClipboardHandles::Find(handle, KxClipboardHandles::kLine), &a);
    // The handle exists, but under another kind. Returning null here keeps a line from being taken
    // for a project.
    EXPECT_EQ(KxClipboardHandles::Find(handle, KxClipboardHandles::kDatabase), nullptr);
    // One call is enough although `a` was registered twice: registrations are not counted. An
    // object has to be taken out before its memory goes, or its handle would still lead to the old
    // address.
    KxClipboardHandles::Unregister(&a);
    KxClipboardHandles::Unregister(&b);
    EXPECT_EQ(KxClipboardHandles::Find(handle, KxClipboardHandles::kLine), nullptr);
}
