// The record of the XML readers' warnings: what a reader writes to the error report while logs live is kept in each
// of them, in order and with its report writer; a replay writes the same lines again and is kept as well.
#include "KxRecordingApp.h"

#include "stdfile/KxXMLStringReader.h"
#include "stdfile/KxXMLWarningLog.h"

#include <gtest/gtest.h>

namespace
{
/// Skips the document's root, whose child <b> is closed by </c> and whose end the input lacks: two warnings.
void XmlWarningLogSkipFaultyRoot()
{
    KxXMLStringReader reader("<a><b></c>");
    reader.eOpen("a");
    reader.eClose();
}

QStringList XmlWarningLogLines(const std::vector<KxXMLWarningLog::Entry>& entries)
{
    QStringList lines;
    for (const KxXMLWarningLog::Entry& entry : entries)
        lines << QStringLiteral("Error 2 XMLRead: ") + entry.text;
    return lines;
}

TEST(KxXMLWarningLogTest, EveryLogAliveKeepsTheWarningsAsTheReportGotThem)
{
    KxRecordingApp app;
    app.Log();
    KxXMLWarningLog outer;
    std::vector<KxXMLWarningLog::Entry> inner;
    {
        KxXMLWarningLog log;
        XmlWarningLogSkipFaultyRoot();
        inner = log.Take();
        EXPECT_TRUE(log.Take().empty()) << "taking empties the log";
    }
    ASSERT_EQ(app.Log().size(), 2) << app.Log().join(u'\n').toStdString();
    EXPECT_TRUE(app.Log()[0].contains(QStringLiteral("Falsches Abschlussetikett"))) << app.Log()[0].toStdString();
    EXPECT_EQ(XmlWarningLogLines(inner), app.Log());
    for (const KxXMLWarningLog::Entry& entry : inner)
        EXPECT_EQ(entry.reports, app.reports);
    EXPECT_EQ(XmlWarningLogLines(outer.Take()), app.Log()) << "the log around the inner one keeps them too";
}

TEST(KxXMLWarningLogTest, AReplayWritesTheSameLinesAgain)
{
    KxRecordingApp app;
    app.Log();
    std::vector<KxXMLWarningLog::Entry> first;
    {
        KxXMLWarningLog log;
        XmlWarningLogSkipFaultyRoot();
        first = log.Take();
    }
    const QStringList once = app.Log();
    ASSERT_EQ(once.size(), 2);
    KxXMLWarningLog log;
    KxXMLWarningLog::Replay(first);
    EXPECT_EQ(app.Log(), once + once);
    EXPECT_EQ(XmlWarningLogLines(log.Take()), once) << "a replay is kept like a reading";
    KxXMLWarningLog::Write(nullptr, QStringLiteral("x"));
    EXPECT_EQ(app.Log().size(), 4) << "without a report writer nothing is written";
    EXPECT_TRUE(log.Take().empty()) << "nor kept";
}
} // namespace
