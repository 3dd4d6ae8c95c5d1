// The lists of the device conversions written through the standard templates of data/ORTELA.GON: the Trimble
// driver's report pass lists each slope distance with its atmospheric and prism correction, the Leica conversion
// each change of the distance constants, without a message of the report writer. The figures are worked by hand
// beside the tests.
#include "KxObsListFiles.h"
#include "KxRawTestSupport.h"

#include "rawconv/KxRawLeicaOptions.h"
#include "rawconv/KxRawReformatDriver.h"
#include "rawconv/KxRawTrimbleOptions.h"

#include <QRegularExpression>

namespace kxrawconvertliststest
{
QString DcRecord(const char* kind, const QStringList& fields)
{
    QString line = QLatin1String(kind);
    for (const QString& f : fields)
        line += f.rightJustified(16);
    return line.leftJustified(100) + u'5';
}

class KxRawConvertListsTest : public KxObsListFiles
{
protected:
    /// The blank-separated fields of the list's lines that start with `first`.
    QList<QStringList> RowsStartingWith(const QString& first)
    {
        QList<QStringList> rows;
        for (const QString& line : ListText().split(u'\n')) {
            const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (!fields.isEmpty() && fields.first() == first)
                rows << fields;
        }
        return rows;
    }
};

TEST_F(KxRawConvertListsTest, TrimbleReportPassListsTheCorrectedSlopeDistances)
{
    KxRawTrimbleOptions options;
    options.columns[7] = 5020;
    options.conditions[7] = QStringLiteral("[1-2]='02'");
    options.columns[11] = 21036;
    options.conditions[11] = QStringLiteral("[1-2]='79'");
    options.columns[31] = 37052;
    options.columns[32] = 53068;
    options.columns[30] = 69084;
    for (int slot : {30, 31, 32})
        options.conditions[static_cast<size_t>(slot)] = options.conditions[11];
    QTemporaryDir dir;
    QStringList files{kxrawtest::WriteText(
        dir, QStringLiteral("T.DC"),
        {QStringLiteral("00NMSC V10.70").leftJustified(40) + QStringLiteral("000000"),
         QStringLiteral("E4").leftJustified(63) + QStringLiteral("280").rightJustified(16),
         DcRecord("D2", {QStringLiteral("1000"), QStringLiteral("20")}),
         DcRecord("77", {QString(), QStringLiteral("-17.5")}), DcRecord("02TP", {QStringLiteral("S1")}),
         DcRecord("79F1", {QStringLiteral("S1"), QStringLiteral("P1"), QStringLiteral("90"), QStringLiteral("100"),
                           QStringLiteral("100")})})};
    KxRecordingFeedback feedback;
    KxRawReformatDriver driver(feedback, &Reports());
    ASSERT_EQ(driver.ReformatTrimble(files, options, {dir.filePath(QStringLiteral("T.Z")), 4, 1, 0}), 1);

    // ppm = 280 + 0.4 - 1000 x 79.5 / (20 + 273.2) = 9.254; 100 m x 9.254e-6 = 0.0009 m; prism -17.5 mm;
    // 100 + 0.000925 - 0.0175 = 99.9834 m.
    EXPECT_EQ(RowsStartingWith(QStringLiteral("S1")),
              (QList<QStringList>{{QStringLiteral("S1"), QStringLiteral("P1"), QStringLiteral("100.0000"),
                                   QStringLiteral("280.00000000"), QStringLiteral("20.0"), QStringLiteral("1000.0"),
                                   QStringLiteral("0.0009"), QStringLiteral("-0.0175"), QStringLiteral("99.9834")}}));
}

TEST_F(KxRawConvertListsTest, LeicaConstantsListShowsEachChange)
{
    KxRawLeicaOptions options;
    options.wordCodes[7] = 11.0815;
    options.conditions[7] = QStringLiteral("[84.01-02]='84'");
    options.wordCodes[11] = 11.0815;
    options.conditions[11] = QStringLiteral("[21.01-02]='21'");
    options.SetMeasurementWords(4);
    options.showConstants = 1;
    // GSI-8 words: index, information, unit digit, sign and 8 digits. Word 51 holds ppm and addition constant.
    const QString station = QStringLiteral("11..0.+000000S1 84..00+00000000 ");
    const QString observations = QStringLiteral("21..02+01000000 31..00+00010000 ");
    QTemporaryDir dir;
    QStringList files{kxrawtest::WriteText(
        dir, QStringLiteral("T.GSI"),
        {station, QStringLiteral("11..0.+000000P1 ") + observations + QStringLiteral("51..1.+0012-035 "),
         QStringLiteral("11..0.+000000P2 ") + observations + QStringLiteral("51..1.+0012-035 "),
         QStringLiteral("11..0.+000000P3 ") + observations + QStringLiteral("51..1.+0025+035 ")})};
    KxRecordingFeedback feedback;
    KxRawReformatDriver driver(feedback, &Reports());
    ASSERT_EQ(driver.ReformatLeica(files, options, {dir.filePath(QStringLiteral("T.Z")), 4, 0, 0}), 1);

    // Line 2 changes both constants from 0; line 3 keeps them; line 4 changes both again.
    QList<QStringList> rows = RowsStartingWith(QStringLiteral("2"));
    rows += RowsStartingWith(QStringLiteral("3"));
    rows += RowsStartingWith(QStringLiteral("4"));
    EXPECT_EQ(rows, (QList<QStringList>{{QStringLiteral("2"), QStringLiteral("S1"), QStringLiteral("P1"),
                                          QStringLiteral("0.00"), QStringLiteral("-35.00"), QStringLiteral("0.00"),
                                          QStringLiteral("12.00")},
                                         {QStringLiteral("4"), QStringLiteral("S1"), QStringLiteral("P3"),
                                          QStringLiteral("-35.00"), QStringLiteral("35.00"), QStringLiteral("12.00"),
                                          QStringLiteral("25.00")}}));
}
} // namespace kxrawconvertliststest
