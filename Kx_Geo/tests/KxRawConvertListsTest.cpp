// The lists of the device conversions written through the standard templates of data/ORTELA.GON: the Trimble
// driver's report pass lists each slope distance with its atmospheric and prism correction, without a message of
// the report writer. The figures are worked by hand beside the test.
#include "KxObsListFiles.h"
#include "KxRawTestSupport.h"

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

    const QStringList lines = ListText().split(u'\n');
    const auto row = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.trimmed().startsWith(QStringLiteral("S1"));
    });
    ASSERT_NE(row, lines.end()) << lines.join(u'\n').toStdString();
    // ppm = 280 + 0.4 - 1000 x 79.5 / (20 + 273.2) = 9.254; 100 m x 9.254e-6 = 0.0009 m; prism -17.5 mm;
    // 100 + 0.000925 - 0.0175 = 99.9834 m.
    EXPECT_EQ(row->split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("S1"), QStringLiteral("P1"), QStringLiteral("100.0000"),
                           QStringLiteral("280.00000000"), QStringLiteral("20.0"), QStringLiteral("1000.0"),
                           QStringLiteral("0.0009"), QStringLiteral("-0.0175"), QStringLiteral("99.9834")}));
}
} // namespace kxrawconvertliststest
