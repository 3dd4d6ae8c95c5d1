// The Trimble DC GNSS reader and the item protocol of its base: when a rover is complete, the rover without a name
// record, the rovers before the first reference station, the ellipsoid of an inverse flattening of 0.

#include "fieldrep/KxGpsTrimbleFile.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxgpstrimblefiletest
{
const char* const kHeader = "00NMSC V10.70                            1  1";

/// The groups the reader hands over, each as its kind and name and, for rovers, items 40 and 45.
QStringList Groups(const QStringList& records)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("test.dc"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write((QString::fromLatin1(kHeader) + QStringLiteral("\r\n") + records.join(QStringLiteral("\r\n")) +
                QStringLiteral("\r\n"))
                   .toUtf8());
    file.close();
    KxRecordingFeedback feedback;
    KxGpsTrimbleFile reader(feedback);
    if (!reader.Open(path, 1))
        return {QStringLiteral("not opened")};
    QStringList groups;
    QString name;
    QString text;
    for (unsigned kind = reader.ReadNext(name, nullptr); kind != 0; kind = reader.ReadNext(name, nullptr)) {
        QString group = QString::number(kind) + u' ' + name.trimmed();
        if (kind == 40) {
            reader.GetRoverItem(45, text, nullptr);
            group += u' ' + text;
            reader.ClearRover();
        } else {
            reader.GetContextItem(15, text, nullptr);
            group += u' ' + text;
            reader.ClearRefPoint();
        }
        groups << group;
    }
    reader.Close(1);
    return groups;
}
} // namespace kxgpstrimblefiletest

TEST(KxGpsTrimbleFile, RoversAreHandedOverWhenTheNextOneBegins)
{
    using kxgpstrimblefiletest::Groups;
    struct Case
    {
        const char* what;
        QStringList records;
        QStringList groups;
    };
    const QString ref = QStringLiteral("66NM            REF1");
    const QString a0 = QStringLiteral("A0NM              R1");
    const QString a5 = QStringLiteral("A5NM          0.0010          0.0020          0.0030");
    const QString a5b = QStringLiteral("A5NM          0.0010          0.0040          0.0030");
    const QString sphere = QStringLiteral("65NM    6378137.0000          0.0000");
    const Case cases[] = {
        {"a rover before any reference station is dropped", {a0, a5, ref, QStringLiteral("A0NM              R2"), a5},
         {QStringLiteral("20 REF1 "), QStringLiteral("40 R2 0.00200")}},
        {"a rover without name record is called ?", {ref, a5}, {QStringLiteral("20 REF1 "), QStringLiteral("40 ? 0.00200")}},
        // the caller empties the rover it took, name included: the second has no name record of its own
        {"new differences of one rover start a new rover", {ref, a0, a5, a5b},
         {QStringLiteral("20 REF1 "), QStringLiteral("40 R1 0.00200"), QStringLiteral("40 ? 0.00400")}},
        {"an inverse flattening of 0 is a sphere", {sphere, ref, a0, a5},
         {QStringLiteral("20 REF1 6378137.0000"), QStringLiteral("40 R1 0.00200")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Groups(c.records).join(u'|').toStdString(), c.groups.join(u'|').toStdString()) << c.what;
}
