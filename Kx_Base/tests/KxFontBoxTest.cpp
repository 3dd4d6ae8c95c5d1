// Tests of the font box (fixed-pitch and outline lists, selection by name, type bits) and of the font
// dialog (size steps that skip look-alike sizes, the size label, the size range).

#include "framework/ui/KxFontBox.h"
#include "framework/ui/KxFontDialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

using namespace kxw;

namespace
{
/// Sizes 9 to 11 look alike, so do 5 and 6 and 34 to 36; every other size looks different.
std::pair<int, int> LookAlike(int size)
{
    // Two sizes look alike when their pairs are equal: 10 yields {9, 9} just as 9 does, while 8
    // yields {8, 8}.
    if (size >= 9 && size <= 11)
        return {9, 9};
    if (size <= 6)
        return {5, 5};
    if (size >= 34)
        return {34, 34};
    return {size, size};
}

/// A dialog window to hold the boxes.
class BoxParent : public Wnd
{
public:
    BoxParent() { Create(new QWidget); }
};
} // namespace

TEST(KxFontDialogSizes, StepsSkipSizesThatLookAlike)
{
    const struct
    {
        // An expected 0 means that no size in that direction looks different. From 9 upward, 10
        // and 11 give the same pair and 12 is the first to differ; from 12 downward the result is
        // 11, the nearest size of the run and not its lowest.
        int size, delta, expected;
    } cases[] = {{8, 1, 9},  {9, 1, 12}, {11, -1, 8}, {12, -1, 11}, {7, -1, 6}, {6, -1, 0},  // 5 looks like 6
                 {36, 1, 0}, {5, -1, 0}, {33, 1, 34}, {34, 1, 0},   {20, 1, 21}};               // 35, 36 like 34
    for (const auto& c : cases)
        EXPECT_EQ(KxFontDialog::StepSize(c.size, c.delta, LookAlike), c.expected) << c.size << " by " << c.delta;
}

TEST(KxFontDialogSizes, LabelShowsTheRunOfLookAlikes)
{
    const struct
    {
        // At the ends of the range the label is not the whole run: 5 and 6 each stand alone
        // although they look alike, 35 gives "34-35" and 36 stands alone.
        int size;
        const char* label;
    } cases[] = {{9, "9-11"}, {10, "9-11"}, {11, "9-11"}, {12, "12"}, {6, "6"}, {5, "5"}, {35, "34-35"}, {36, "36"}};
    for (const auto& c : cases)
        EXPECT_EQ(KxFontDialog::SizeLabel(c.size, LookAlike), QString::fromUtf8(c.label)) << c.size;
}

TEST(KxFontBox, FixedPitchByDefaultOutlineFontsOtherwise)
{
    KxWinApp app;
    BoxParent parent;
    KxFontBox fixed;
    ASSERT_TRUE(fixed.Create(2601, &parent));
    // With an empty list the loop below would pass without having checked a single name.
    ASSERT_FALSE(fixed.GetEntries().isEmpty());
    QStringList names;
    for (const auto& entry : fixed.GetEntries()) {
        EXPECT_TRUE(QFontDatabase::isFixedPitch(entry.name)) << entry.name.toStdString();
        EXPECT_FALSE(entry.name.startsWith(QLatin1Char('@')));
        names.append(entry.name);
    }
    EXPECT_FALSE(names.contains(QStringLiteral("DejaVu Sans")));

    KxFontBox outline;
    // Clearing the flags before Create lifts the fixed-pitch limit, so the list read after Create
    // may mix both kinds; one proportional font is enough for the last check.
    outline.SetFlags(0);
    ASSERT_TRUE(outline.Create(2602, &parent));
    bool proportional = false;
    for (const auto& entry : outline.GetEntries()) {
        EXPECT_NE(entry.type & KxFontBox::kTypeTrueType, 0u) << entry.name.toStdString();
        EXPECT_EQ(entry.type & KxFontBox::kTypeRaster, 0u);
        proportional = proportional || !QFontDatabase::isFixedPitch(entry.name);
    }
    EXPECT_TRUE(proportional);
}

TEST(KxFontBox, SelectionByNameAndType)
{
    KxWinApp app;
    BoxParent parent;
    KxFontBox box;
    ASSERT_TRUE(box.Create(2601, &parent));
    const QString first = box.GetEntries().first().name;
    // One character short of a full name, so that a match has to come from completing the text and
    // not from equality.
    const QString prefix = first.left(first.size() - 1);
    box.SetTheText(prefix.toLower(), 0);
    EXPECT_EQ(box.GetTheText(), first);
    EXPECT_EQ(box.GetType() & 2u, 2u);  // an outline font
    // With 1 as the second argument the same prefix is not completed: no entry is selected, the
    // text stays as given and the type has no bits set.
    box.SetTheText(prefix, 1);
    EXPECT_EQ(box.GetCurSel(), -1);
    EXPECT_EQ(box.GetTheText(), prefix);
    EXPECT_EQ(box.GetType(), 0u);
}

TEST(KxFontDialog, SizeKeptWithinFiveToThirtySix)
{
    KxWinApp app;
    for (const auto& [given, shown] : {std::pair{3, 5}, std::pair{40, 36}}) {
        test::ModalDriver modal;
        RecordingBeep beep;
        int spinPos = 0;
        // The handler must be in place before DoModal, which returns only once the dialog is
        // closed. The copy "given = given" is needed because a structured binding cannot be
        // captured by name before C++20.
        modal.onModal(KxFontDialog::kTemplateId, [&, given = given](test::UiProbe& d) {
            spinPos = dynamic_cast<SpinCtrl*>(d.dialog()->GetDlgItem(2602))->GetPos();
            // A step up from 36 must beep once and leave the size alone, so the result is still
            // 36.
            if (given == 40)
                d.spin(2602, 1);  // "größer" at 36
            d.click(IDOK);
        });
        KxFontDialog dialog(nullptr, QStringLiteral("DejaVu Sans Mono"), given, 0);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        QString name;
        EXPECT_EQ(dialog.GetFontName(&name), shown);
        EXPECT_EQ(spinPos, shown);
        EXPECT_EQ(beep.Types().size(), given == 40 ? 1 : 0);
        EXPECT_FALSE(name.isEmpty());
    }
}
