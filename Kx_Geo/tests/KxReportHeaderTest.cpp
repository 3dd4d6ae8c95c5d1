// The free header of the field reports: the rows' defaults from the string table, for the stake-out and GNSS
// sheets and for the raw field book.

#include "fieldrep/KxReportHeader.h"

#include <gtest/gtest.h>

TEST(KxReportHeader, ANewFieldReportHeaderInventsNoDateAndNoWeather)
{
    // Only the user or the data know the day and the sky of a survey: the rows "Datum" and "Wetter" start empty,
    // while the fixed defaults of the other rows stay.
    const struct
    {
        const char* sheet;
        unsigned firstString;
    } cases[] = {{"stake-out and GNSS set-out", 21005}, {"raw field book", 21952}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        const KxReportHeader header(c.firstString);
        const KxReportHeader::Row& date = header.At(2, 2);
        const KxReportHeader::Row& weather = header.At(3, 3);
        EXPECT_EQ(date.label, QStringLiteral("Datum"));
        EXPECT_TRUE(date.history.isEmpty()) << date.history.toStdString();
        EXPECT_TRUE(date.entry.isEmpty()) << date.entry.toStdString();
        EXPECT_EQ(weather.label, QStringLiteral("Wetter"));
        EXPECT_TRUE(weather.history.isEmpty()) << weather.history.toStdString();
        EXPECT_TRUE(weather.entry.isEmpty()) << weather.entry.toStdString();
        EXPECT_EQ(header.At(1, 3).entry, QStringLiteral("GK"));
        EXPECT_EQ(header.At(3, 1).entry, QStringLiteral("Polar"));
    }
}
