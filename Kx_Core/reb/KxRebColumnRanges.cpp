// KxRebColumnRanges: the range texts of the 001 and 030 column assignment, their settings and their check.

#include "reb/KxRebColumnRanges.h"

#include "files/KxPersistence.h"
#include "stdfile/KxStdFile.h"

namespace
{
/// Scope of the settings chain: the project's keys before the user's.
constexpr int kRebRangesScope = 2;
} // namespace

// The texts count columns from 1 while KxRebColumns counts from 0: "16-19" later gives start 15
// and width 4. Any data type other than 1 gets the 030 ranges, in line with GetSettingsSection.
KxRebColumnRanges KxRebColumnRanges::Defaults(int dataType)
{
    KxRebColumnRanges ranges;
    const bool da1 = dataType == 1;
    ranges.name = da1 ? QStringLiteral("16-19") : QStringLiteral("13-20");
    ranges.line = da1 ? QStringLiteral("53-56") : QStringLiteral("8-10");
    ranges.fields[0] = da1 ? QStringLiteral("12-15") : QStringLiteral("21-24");
    return ranges;
}

QString KxRebColumnRanges::FieldKey(int field)
{
    return field == 0 ? QStringLiteral("CODE") : QStringLiteral("INFO%1").arg(field);
}

void KxRebColumnRanges::Load(KxPersistence* persist, const QString& section)
{
    if (!persist) return;
    persist->LoadKey(kRebRangesScope, section, QStringLiteral("NAME"), &name);
    persist->LoadKey(kRebRangesScope, section, QStringLiteral("LINE"), &line);
    for (int field = 0; field < KxRebColumns::kFieldCount; ++field)
        persist->LoadKey(kRebRangesScope, section, FieldKey(field), &fields[static_cast<std::size_t>(field)]);
}

int KxRebColumnRanges::Save(KxPersistence* persist, const QString& section, KxFeedback& feedback) const
{
    if (!persist) return 0;
    // SaveKey is given a pointer to a changeable text, which a const method cannot offer of its
    // own members, so the keys are written from a copy.
    KxRebColumnRanges copy = *this;
    int saved = persist->SaveKey(kRebRangesScope, section, QStringLiteral("NAME"), &copy.name, feedback);
    // The &= does not short-circuit: after a failed key the remaining ones are still attempted,
    // and the result stays 0.
    saved &= persist->SaveKey(kRebRangesScope, section, QStringLiteral("LINE"), &copy.line, feedback);
    for (int field = 0; field < KxRebColumns::kFieldCount; ++field)
        saved &= persist->SaveKey(kRebRangesScope, section, FieldKey(field),
                                  &copy.fields[static_cast<std::size_t>(field)], feedback);
    return saved ? 1 : 0;
}

bool KxRebColumnRanges::Parse(const QString& text, int* start, int* width)
{
    const int first = KxStdFile::GetPosLen(text.trimmed(), width);
    *start = *width > 0 ? first : 0;
    // A negative width is refused, while 0 stands for an empty range and passes with start 0.
    // "77-80" gives start 76 and width 4, which ends exactly at 80; "77-81" would end at 81 and is
    // refused.
    if (*width < 0) return false;
    return *width == 0 || (first >= 0 && first + *width <= KxRebColumns::kRecordLength);
}

KxRebColumnRanges::Result KxRebColumnRanges::Check(bool checkLine) const
{
    // The columns are filled in place during the check, so after a refusal they are only partly
    // set; they count only with Failure::None.
    Result result;
    KxRebColumns& columns = result.columns;
    if (!Parse(name, &columns.nameStart, &columns.nameWidth) || columns.nameWidth == 0) {
        result.failure = Failure::Name;
        return result;
    }
    if (!Parse(line, &columns.lineStart, &columns.lineWidth)) {
        if (checkLine) {
            result.failure = Failure::Line;
            return result;
        }
        // Parse may have stored numbers before it refused the text, so both are cleared to mean no
        // columns.
        columns.lineStart = columns.lineWidth = 0;
    }
    for (int field = 0; field < KxRebColumns::kFieldCount; ++field) {
        const auto index = static_cast<std::size_t>(field);
        if (!Parse(fields[index], &columns.starts[index], &columns.widths[index])) {
            result.failure = Failure::Field;
            result.field = field;
            return result;
        }
    }
    return result;
}
