// The field-book features of a JobXML job per record ID (point records, image and media records) and the object
// information made from a point: the object type of its code and the attributes the selection assigns.

#include "KxXMLFileTestBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/KxJobXMLFieldBook.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLStringReader.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
class KxJobXMLFieldBookTest : public KxXMLFileTestBase
{
protected:
    QString WriteJob(const QByteArray& fieldBook)
    {
        return QString::fromStdWString(Write("job.jxl", QByteArray("<?xml version=\"1.0\"?>\n<JOBFile><Environment/>"
                                                                   "<FieldBook>") +
                                                            fieldBook + QByteArray("</FieldBook></JOBFile>\n")));
    }

    /// The entries of the index as "id:key=value", in index order.
    static QStringList Entries(const KxJobXMLFeatureIndex& index)
    {
        QStringList entries;
        for (const auto& [id, feature] : index)
            entries << QString::number(id) + u':' + feature.first + u'=' + feature.second;
        return entries;
    }

    KxRecordingFeedback feedback;
};

TEST_F(KxJobXMLFieldBookTest, EntriesPerRecordInFileOrder)
{
    const QString path = WriteJob(R"(
        <PointRecord ID="0000000a"><Name>P1</Name><Code>MP 1</Code><Grid><North>1</North></Grid></PointRecord>
        <ImageRecord><PointRecordID>0000000a</PointRecordID><FileName>bild1.jpg</FileName></ImageRecord>
        <ImageRecord><PointRecordID></PointRecordID><FileName>ohne.jpg</FileName></ImageRecord>
        <ImageRecord><FileName>keine.jpg</FileName></ImageRecord>
        <StationRecord ID="0000000c"/>
        <PointRecord ID="0000000b"><Name>P2</Name><Grid><North>1</North></Grid>
          <Features><Feature Name="Baum"><Attribute><Name>Art</Name><Value>Eiche</Value></Attribute></Feature>
          </Features></PointRecord>
        <MediaFileRecord><RecordID>0000000B</RecordID><FileName>ton.wav</FileName></MediaFileRecord>
        <PointRecord ID="0000000a"><Name>P1</Name><Code>MP 2</Code><Grid><North>1</North></Grid></PointRecord>)");
    KxJobXMLFeatureIndex index;
    index.emplace(99, JobXMLPoint::Feature(QStringLiteral("alt"), QString()));
    EXPECT_EQ(KxJobXMLFieldBook::ReadFeatures(path, index, feedback), 5);
    EXPECT_EQ(Entries(index), QStringList({QStringLiteral("10:.|Code|=MP 1"), QStringLiteral("10:.|Image|=bild1.jpg"),
                                           QStringLiteral("10:.|Code|=MP 2"), QStringLiteral("11:Baum|Art|=Eiche"),
                                           QStringLiteral("11:.|Image|=ton.wav")}));
    EXPECT_TRUE(feedback.Notes().isEmpty());
}

TEST_F(KxJobXMLFieldBookTest, WithoutFieldBookTheIndexIsEmpty)
{
    const QString path = QString::fromStdWString(
        Write("job.jxl", "<?xml version=\"1.0\"?>\n<JOBFile><Reductions><Point/></Reductions></JOBFile>\n"));
    KxJobXMLFeatureIndex index;
    index.emplace(1, JobXMLPoint::Feature(QStringLiteral("alt"), QString()));
    EXPECT_EQ(KxJobXMLFieldBook::ReadFeatures(path, index, feedback), 0);
    EXPECT_TRUE(index.empty());
}

TEST_F(KxJobXMLFieldBookTest, AnImageIdThatIsNotHexadecimalPassesWithTheEntriesSoFar)
{
    const QString path = WriteJob(R"(
        <PointRecord ID="00000001"><Name>P1</Name><Code>MP</Code><Grid><North>1</North></Grid></PointRecord>
        <ImageRecord><PointRecordID>XYZ</PointRecordID><FileName>b.jpg</FileName></ImageRecord>)");
    KxJobXMLFeatureIndex index;
    EXPECT_ANY_THROW(KxJobXMLFieldBook::ReadFeatures(path, index, feedback));
    EXPECT_EQ(Entries(index), QStringList({QStringLiteral("1:.|Code|=MP")}));
}

// A fault the reader meets while it looks for the next element: the message the user reads names the element,
// as the reader's own report does.
TEST_F(KxJobXMLFieldBookTest, TheReadFailureNamesTheElementOfAFaultMetWhileOpening)
{
    const struct
    {
        const char* doc;
        const char* failure;    ///< the text after "Fehler beim Lesen von Datei job.jxl: "
    } cases[] = {
        // The input ends inside the record: its end tag was expected (the user reads lines counted from 1).
        {"<r><a>", "Fehler in Zeile 1, Spalte 6: Abschlussetikett eines Elements 'a' erwartet"},
        // An end tag that fits no open element.
        {"<r><a></b>", "Fehler in Zeile 1, Spalte 10: Falsches Abschlussetikett (passt nicht zum Anfangsetikett 'a')"},
    };
    for (const auto& c : cases) {
        KxXMLStringReader reader(c.doc);
        reader.eOpen("r");
        ASSERT_TRUE(reader.eOpenToEnd()) << c.doc;
        try {
            reader.eOpenToEnd();
            ADD_FAILURE() << "no error: " << c.doc;
        } catch (const KxXMLError& error) {
            EXPECT_EQ(KxJobXMLFieldBook::ReadFailure(QStringLiteral("job.jxl"), error),
                      QStringLiteral("Fehler beim Lesen von Datei job.jxl: ") + QString::fromUtf8(c.failure))
                << c.doc;
        }
    }
}

TEST_F(KxJobXMLFieldBookTest, ObjInfoFromCodeAndSelection)
{
    JobXMLPoint point;
    point.features = {{QStringLiteral(".|Code|"), QStringLiteral("erst")},
                      {QStringLiteral("Baum|Art|"), QStringLiteral("Eiche")},
                      {QStringLiteral(".|Code|"), QStringLiteral("zweit")},
                      {QStringLiteral(".|Image|"), QStringLiteral("b.jpg")}};
    // Sorted order: ".|Code|2" before ".|Image|2", so the image decides slot 2; "Baum|Art|" ends with "|" and
    // "Baum|Art|0" and "Baum|Art|4" lie outside the three slots.
    const std::set<QString> selection = {QStringLiteral(".|Code|2"),   QStringLiteral(".|Image|2"),
                                         QStringLiteral(".|Code|1"),   QStringLiteral("Baum|Art|"),
                                         QStringLiteral("Baum|Art|0"), QStringLiteral("Baum|Art|4"),
                                         QStringLiteral("Baum|Art|3x"), QStringLiteral("Fehlt|X|1")};
    const struct
    {
        const char* code;
        bool cut;
        const char* type;
    } cases[] = {
        {"Baum 12", true, "Baum"}, {"Baum", true, "Baum"}, {"A B 3", true, "A B"},
        {"Baum 12", false, "Baum 12"}, {" 7", true, ""},
    };
    KxObjectTypes types{0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        point.code = c.code;
        tag_OBJINFO info;
        info.attributes = QStringLiteral("alt");
        KxJobXMLFieldBook::FillObjInfo(info, point, selection, false, c.cut, &types, 3);
        ASSERT_NE(info.pObjType, nullptr);
        EXPECT_EQ(info.pObjType->GetCode(), QString::fromUtf8(c.type));
        EXPECT_EQ(info.attributes, QStringLiteral("erst|b.jpg|Eiche"));
    }
}
} // namespace
