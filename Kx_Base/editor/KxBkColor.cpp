/*
 * Reads, checks and writes the background rules as keyed sections. LoadDataSet takes the next
 * section's values from the reader, cuts the stripe lists to their start, builds a method from
 * them and passes it, with the messages of CheckMethod, to Accept. SaveDataSet hands the section
 * to SaveSection with the same keys in the same order. AttachBuffer links a text buffer to the
 * shared store, so that a file's name picks its rules.
 */
#include "editor/KxBkColor.h"

#include "editor/KxEditBase.h"

#include <algorithm>
#include <array>

namespace KxBkColorNames
{
// The stripe keys stand here without "=", nine characters long, so LoadDataSet cuts one more
// character (10 - 9) from their values. The order must match ValuesOf and kWrittenKeys.
const QStringList kKeys = {QStringLiteral("Name="), QStringLiteral("Extensions="), QStringLiteral("ColColors"),
                           QStringLiteral("RowColors")};
const std::array<QString, 4> kWrittenKeys = {QStringLiteral("Name="), QStringLiteral("Extensions="),
                                             QStringLiteral("ColColors="), QStringLiteral("RowColors=")};
/// The stripe lists' values begin after the line's tenth character ("ColColors=").
constexpr qsizetype kListValueStart = 10;

bool HasEndlessPeriod(const std::vector<KxBkHighlight>& stripes)
{
    // With free 3, coloured -3 gives a period of 0 and is reported; coloured -1 gives 2 and
    // passes. Stripes with free 0 or -1 do not repeat and are not checked.
    return std::any_of(stripes.begin(), stripes.end(),
                       [](const KxBkHighlight& stripe) { return stripe.free > 0 && stripe.coloured + stripe.free <= 0; });
}
} // namespace KxBkColorNames

KxBkColor::KxBkColor(bool load)
    : KxMethodFileStore(QStringLiteral("BkColor.DAT"), {QStringLiteral("BkColor"), 3070, 3070, 3093})
{
    if (load) Load();
}

void KxBkColor::AttachBuffer(KxEditBase& buffer)
{
    if (!KxSharedMethodStore<KxBkColor>::IsInstalled()) return;
    buffer.SetBkColorMethodFinder(
        [](const QString& name) -> const KxBkColorMethod* { return Shared().FindMethodForFile(name); });
    // Must follow the line above, since the choice of rules goes through the finder just set.
    buffer.CheckForBkColor();
}

QStringList KxBkColor::CheckMethod(const KxBkColorMethod& method)
{
    QStringList messages;
    if (KxBkColorNames::HasEndlessPeriod(method.ColumnStripes()) ||
        KxBkColorNames::HasEndlessPeriod(method.LineStripes()))
        messages << QStringLiteral("Ein zyklischer Farbstreifen hat keine positive Periode (Farbig + Frei).");
    return messages;
}

QStringList KxBkColor::ValuesOf(const KxBkColorMethod& method)
{
    QString name, patterns, columns, lines;
    method.GetValues(name, patterns, columns, lines);
    return {name, patterns, columns, lines};
}

void KxBkColor::SetPatterns(KxBkColorMethod& method, const QStringList& patterns)
{
    const QStringList values = ValuesOf(method);
    method.SetValues(values[0], patterns.join(u';'), values[2], values[3]);
}

void* KxBkColor::CopyData(const void* data) const
{
    if (!data) return nullptr;
    // The copy leaves its unique_ptr here, so the caller owns it.
    return static_cast<const KxBkColorMethod*>(data)->Clone().release();
}

int KxBkColor::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    QStringList values;
    bool tooLong = false;
    if (!m_Reader.Next(file, line, KxBkColorNames::kKeys, values, tooLong)) return 0;
    // The stripe lists begin after the line's tenth character, whatever it is.
    for (const int list : {2, 3})
        values[list] = values[list].mid(KxBkColorNames::kListValueStart - KxBkColorNames::kKeys[list].size());
    auto method = std::make_unique<KxBkColorMethod>();
    method->SetValues(values[0], values[1], values[2], values[3]);
    // Checked before the move below, which leaves the pointer empty.
    QStringList problems = CheckMethod(*method);
    return Accept(file, set, std::move(method), std::move(problems), tooLong);
}

void KxBkColor::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    SaveSection(file, set, KxBkColorNames::kWrittenKeys);
}
