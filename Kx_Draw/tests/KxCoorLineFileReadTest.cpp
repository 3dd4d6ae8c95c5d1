// Opening a line file whose records read with a number-format error: the error file gets the messages of both
// passes of the loader in the order of its reading (the point pass over the whole file, then the polyline pass
// from the first header, repeating the messages of the records before it), and the project gets the same points
// and polylines whichever way the polyline pass takes its records; vertices find the point of their name at their
// position, with unique names and with a name at two places.
//
// The file mixes the new and the old layout (8-character names); the answer "&Neues Format" reads the old
// lines in the new layout, where their numbers run across the columns.

#include "KxProjectTestSupport.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace
{
constexpr unsigned kReadTestLineType = 6;

/// A record line of the new layout: name in 16 columns, digit, x and y with four decimals, the info bar.
QByteArray ReadTestNewRecord(const char* name, double x, double y)
{
    return QStringLiteral("%1 3 %2 %3              |\r\n")
        .arg(QString::fromLatin1(name), 16)
        .arg(x, 13, 'f', 4)
        .arg(y, 13, 'f', 4)
        .toLatin1();
}

/// The same record in the old layout with the code "GEB": the name in 8 columns, every column 8 positions further
/// left. Read in the new layout, the code stands in the height column.
QByteArray ReadTestOldRecord(const char* name, double x, double y)
{
    return QStringLiteral("%1 3 %2 %3              |GEB\r\n")
        .arg(QString::fromLatin1(name), 8)
        .arg(x, 13, 'f', 4)
        .arg(y, 13, 'f', 4)
        .toLatin1();
}

QByteArray ReadTestHeader(const char* name)
{
    return QStringLiteral("%1-0                                          |\r\n")
        .arg(QString::fromLatin1(name), 16)
        .toLatin1();
}

QString ReadTestNumberError(const QString& path, int line)
{
    return QStringLiteral("1 StdFile: Datei %1, Zeile %2: Fehler im Zahlenformat gefunden").arg(path).arg(line);
}
} // namespace

TEST(KxCoorLineFileReadTest, NumberErrorsOfBothPassesReachTheErrorFileInReadingOrder)
{
    KxProjectTestApp app;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mixed.L"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ReadTestNewRecord("1", 1000.0, 2000.0) + ReadTestOldRecord("2", 1010.0, 2000.0) +
               ReadTestNewRecord("3", 1020.0, 2000.0) + ReadTestHeader("W1") + ReadTestNewRecord("4", 1030.0, 2000.0) +
               ReadTestOldRecord("5", 1040.0, 2000.0) + ReadTestNewRecord("6", 1050.0, 2010.0) + ReadTestHeader("W2") +
               ReadTestNewRecord("7", 1060.0, 2010.0) + ReadTestNewRecord("8", 1070.0, 2020.0) +
               ReadTestOldRecord("9", 1080.0, 2020.0));
    file.close();

    KxRecordingFeedback feedback;
    feedback.AnswerNext(1); // "&Neues Format"
    KxCoorBase project;
    app.Reports().errors.clear();
    ASSERT_EQ(project.LoadLineFile(path, kReadTestLineType, nullptr, feedback), 1);
    EXPECT_EQ(app.Reports().errors,
              (QStringList{ReadTestNumberError(path, 2), ReadTestNumberError(path, 6), ReadTestNumberError(path, 11),
                           ReadTestNumberError(path, 2), ReadTestNumberError(path, 6), ReadTestNumberError(path, 11)}));
    EXPECT_EQ(feedback.Questions().size(), 1);
    KxPointArray* store = project.GetPointArray();
    QStringList points;
    for (std::int64_t i = 0; i < store->GetCount(); ++i)
        points << store->GetName(i).trimmed();
    QStringList lines;
    for (std::int64_t l = 0; l < project.GetLineCount(); ++l) {
        QStringList vertices;
        for (std::int64_t v = 0; v < project.GetLine(l)->GetVertexCount(); ++v)
            vertices << store->GetName(project.GetLine(l)->GetIndexOfVertex(v)).trimmed();
        lines << project.GetLine(l)->GetName(0) + u':' + vertices.join(u',');
    }
    // Line 6 reads as a height point named "5 3     1" (the digit column holds the "4" of its easting); lines 2
    // and 11 read without any coordinate.
    EXPECT_EQ(points,
              (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5 3     1"),
                           QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("W1:4,5 3     1,6"), QStringLiteral("W2:7,8")}));
}

namespace
{
/// The polylines of the project as "name:vertex,vertex,..." with each vertex as "point@easting".
QStringList ReadTestLines(KxCoorBase& project)
{
    KxPointArray* store = project.GetPointArray();
    QStringList lines;
    for (std::int64_t l = 0; l < project.GetLineCount(); ++l) {
        QStringList vertices;
        for (std::int64_t v = 0; v < project.GetLine(l)->GetVertexCount(); ++v) {
            const std::int64_t index = project.GetLine(l)->GetIndexOfVertex(v);
            vertices << store->GetName(index).trimmed() + u'@' +
                            QString::number(store->GetPoint(index, static_cast<char16_t*>(nullptr)).x);
        }
        lines << project.GetLine(l)->GetName(0) + u':' + vertices.join(u',');
    }
    return lines;
}
} // namespace

TEST(KxCoorLineFileReadTest, VerticesFindThePointOfTheirNameAndPosition)
{
    struct Case
    {
        const char* what;
        QByteArray text;
        std::int64_t points;
        QStringList lines;
    };
    const Case cases[] = {
        {"unique names",
         ReadTestHeader("A") + ReadTestNewRecord("1", 100.0, 0.0) + ReadTestNewRecord("2", 200.0, 0.0) +
             ReadTestHeader("B") + ReadTestNewRecord("3", 300.0, 0.0) + ReadTestNewRecord("1", 100.0, 0.0),
         3,
         {QStringLiteral("A:1@100,2@200"), QStringLiteral("B:3@300,1@100")}},
        {"one name at two places: each vertex takes the point at its place",
         ReadTestNewRecord("7", 700.0, 0.0) + ReadTestHeader("A") + ReadTestNewRecord("7", 100.0, 0.0) +
             ReadTestNewRecord("2", 200.0, 0.0) + ReadTestHeader("B") + ReadTestNewRecord("2", 200.0, 0.0) +
             ReadTestNewRecord("7", 700.0, 0.0),
         3,
         {QStringLiteral("A:7@100,2@200"), QStringLiteral("B:2@200,7@700")}},
        {"a point given twice at one place is one point",
         ReadTestNewRecord("5", 500.0, 0.0) + ReadTestHeader("A") + ReadTestNewRecord("4", 400.0, 0.0) +
             ReadTestNewRecord("5", 500.0, 0.0),
         2,
         {QStringLiteral("A:4@400,5@500")}},
        {"names that differ only before the right-justified name",
         ReadTestNewRecord("  9", 900.0, 0.0) + ReadTestHeader("A") + ReadTestNewRecord("8", 800.0, 0.0) +
             ReadTestNewRecord("9", 900.0, 0.0),
         2,
         {QStringLiteral("A:8@800,9@900")}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vertices.L"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        file.close();
        KxRecordingFeedback feedback;
        KxCoorBase project;
        ASSERT_EQ(project.LoadLineFile(path, kReadTestLineType, nullptr, feedback), 1) << c.what;
        EXPECT_EQ(project.GetPointCount(), c.points) << c.what;
        EXPECT_EQ(ReadTestLines(project), c.lines) << c.what;
    }
}

TEST(KxCoorLineFileReadTest, APointPassEndedByTheRangeQuestionLeavesThePolylinesToTheWholeFile)
{
    // The file starts with a polyline; the height of point "3" lies outside the range of new points, and
    // "&Abbrechen" ends the point pass there. The polylines are read from the whole file all the same.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("range.L"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ReadTestHeader("W1") + ReadTestNewRecord("1", 100.0, 0.0) + ReadTestNewRecord("2", 200.0, 0.0) +
               "               3 7     1020.0000     2000.0000 200000.00000 |\r\n" + ReadTestHeader("W2") +
               ReadTestNewRecord("2", 200.0, 0.0) + ReadTestNewRecord("1", 100.0, 0.0));
    file.close();

    KxRecordingFeedback feedback;
    feedback.AnswerNext(1);
    KxCoorBase project;
    ASSERT_EQ(project.LoadLineFile(path, kReadTestLineType, nullptr, feedback), 1);
    EXPECT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(project.GetPointCount(), 2);
    EXPECT_EQ(ReadTestLines(project),
              (QStringList{QStringLiteral("W1:1@100,2@200"), QStringLiteral("W2:2@200,1@100")}));
}
