// The check of Leica Sprinter field-book reports before the levelling import: the title line with its ten
// separators, the units of line 3 and the levelling method of line 6, in English and German reports.

#include "rawconv/KxNivSprinterConverter.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(KxSprinterCheck, TitleUnitsAndMethodDecideTheReport)
{
    const QString englishHead = QStringLiteral("Sprinter Fieldbook Report,,,,,,,,,,\r\nJob:,A,,,,,,,,,\r\n");
    const QString germanHead = QStringLiteral("Sprinter Feldbuch Bericht;;;;;;;;;;\r\nAuftrag:;A;;;;;;;;;\r\n");
    const struct
    {
        QString content;
        int type;
        const char* message;
    } cases[] = {
        {englishHead + QStringLiteral("Units:,[m],,,,,,,,,\r\n4\r\n5\r\nBF,,,,,,,,,,\r\nPtID,Back\r\n"), 25, ""},
        {germanHead + QStringLiteral("Einheiten:;[m];;;;;;;;;\r\n4\r\n5\r\nBIF;;;;;;;;;;\r\nPunkt-Nr.;R\r\n"), 25, ""},
        // A report that ends before line 6 passes once its title and units do.
        {englishHead + QStringLiteral("Units,[m],,,,,,,,,\r\n"), 25, ""},
        {QStringLiteral("Sprinter Feldbuch Bericht;;;;;;;;;\r\n"), 0,
         "Die Datei %1 ist offensichtlich nicht im Leica Sprinter Feldbuchformat."},
        {QStringLiteral("Sprinter Report,,,,,,,,,,\r\n"), 0,
         "Die Datei %1 ist offensichtlich nicht im Leica Sprinter Feldbuchformat."},
        {englishHead + QStringLiteral("Units:,[ft],,,,,,,,,\r\n"), 0,
         "Die Messdaten aus der Datei %1 sind in der falschen Einheit registriert (Zeile 3)."},
        {englishHead + QStringLiteral("Units:,[m],,,,,,,,,\r\n4\r\n5\r\nBFFB,,,,,,,,,,\r\n"), 0,
         "Das Nivellement aus der Datei %1 wurde mit der Methode BFFB gemessen (Zeile 6)."},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("REPORT.CSV"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content.toLatin1());
        file.close();
        KxRecordingFeedback silent;
        EXPECT_EQ(KxNivSprinterConverter::DetectLeicaSprinterType(path, 0, silent), c.type) << c.content.toStdString();
        EXPECT_TRUE(silent.Questions().isEmpty());
        ASSERT_EQ(silent.Notes().size(), c.type ? 0 : 1) << "a refused report is named in the error file";
        KxRecordingFeedback asked;
        EXPECT_EQ(KxNivSprinterConverter::DetectLeicaSprinterType(path, 1, asked), c.type);
        ASSERT_EQ(asked.Questions().size(), c.type ? 0 : 1) << c.content.toStdString();
        if (c.type == 0) {
            EXPECT_TRUE(asked.Messages().front().startsWith(QString::fromUtf8(c.message).arg(path)))
                << asked.Messages().front().toStdString();
            EXPECT_EQ(asked.Questions().front().question.module, QStringLiteral("Leica"));
            EXPECT_EQ(silent.Notes().front(), QStringLiteral("Leica: ") + asked.Messages().front());
        }
    }
}
