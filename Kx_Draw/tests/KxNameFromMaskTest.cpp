// NameFromMask: "*" takes the line's name, "#" the running number, a plain mask gives itself and then counts up.

#include "polytasks/KxNameFromMask.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorLine.h"

#include <gtest/gtest.h>

namespace kxnamefrommasktest
{
struct MaskCase
{
    const char* mask;
    const char* previous;
    bool withLine;
    std::int64_t number;
    const char* expected;
};
} // namespace kxnamefrommasktest

using kxnamefrommasktest::MaskCase;

TEST(KxNameFromMask, MasksWithLineNameNumberOrNeither)
{
    KxCoorLine line(0, QStringLiteral("L1"), nullptr, nullptr, 0, KxCoreServices::Get());
    const MaskCase cases[] = {
        // "*-#": the line's name, a hyphen and the running number for every point of a line.
        {"*-#", "", true, 1, "L1-1"},
        {"*-#", "L1-1", true, 2, "L1-2"},
        {"*-#", "L1-2", true, 3, "L1-3"},
        // Only the first "*" and the first "#" are replaced.
        {"*#*#", "", true, 7, "L17*#"},
        // "*" without "#": the line's name for the first item, then counted up.
        {"*", "", true, 1, "L1"},
        {"*", "L1", true, 2, "L2"},
        // Neither: the mask itself first, then the previous name counted up over its whole length.
        {"P100", "", true, 1, "P100"},
        {"P100", "P100", true, 2, "P101"},
        {"P109", "P109", true, 2, "P110"},
        {"P9", "P9", true, 2, "Q0"},
        {"99", "99", true, 2, "100"},
        // Without a line "*" stands for nothing.
        {"*-#", "", false, 4, "-4"},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(NameFromMask(QString::fromUtf8(c.mask), QString::fromUtf8(c.previous), c.withLine ? &line : nullptr,
                               c.number),
                  QString::fromUtf8(c.expected))
            << c.mask << " after " << c.previous << " number " << c.number;
}

TEST(KxNameFromMask, APlainMaskNumbersOnAcrossCalls)
{
    // A run over three points with the plain mask "A-10", as a caller chains the names.
    QString name;
    QStringList names;
    for (std::int64_t n = 1; n <= 3; ++n) {
        name = NameFromMask(QStringLiteral("A-10"), name, nullptr, n);
        names << name;
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("A-10"), QStringLiteral("A-11"), QStringLiteral("A-12")}));
}
