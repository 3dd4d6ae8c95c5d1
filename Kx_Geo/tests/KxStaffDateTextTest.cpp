// The calibration date of a staff as the staves dialogs show it: month and year, and nothing for a staff
// without a date (the standard staff).

#include "staves/KxStaff.h"

#include <gtest/gtest.h>

TEST(KxStaffDateTextTest, MonthAndYearOrNothingWithoutADate)
{
    struct Case
    {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{"05.2019", "Mai-2019"}, {"12.2021", "Dez-2021"}, {"", ""}};
    for (const Case& c : cases) {
        KxStaff staff;
        staff.SetDate(KxStaff::ParseMonthText(QString::fromLatin1(c.typed)));
        EXPECT_EQ(staff.GetDateText(), QString::fromUtf8(c.shown)) << c.typed;
    }
    KxStaff standard;
    EXPECT_TRUE(standard.GetDateText().isEmpty()) << "day 0 is no date";
}
