/*
 * Holds the step as numbered fields: 0 is the table's name, 1 to 5 the options, 6 the action.
 * Paths are converted only in WrittenText and TakeText, so GetTableName and CheckTable work on the
 * name as TakeText resolved it.
 */
#include "editor/KxTableRepEvent.h"

#include "editor/KxReplaceTable.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

namespace KxTableRepEventParts
{
const QString kModule = QStringLiteral("RepTDlg");
constexpr unsigned kHelpId = 2220;
constexpr unsigned kPicture = 1105;
const QString kMissing = QStringLiteral(
    "Die Suche und Ersetze Tabelle mit Namen %s wurde nicht gefunden. Die Aufgabe kann daher nicht ausgeführt werden.");
} // namespace KxTableRepEventParts

KxTableRepEvent::KxTableRepEvent() : KxFieldEvent(kType, "EditTableRep", "tiiiiii")
{
    SetAction(1);
}

std::array<int, 6> KxTableRepEvent::GetOptions() const
{
    std::array<int, 6> options{};
    // Option i lives in field 1 + i. The loop stops at 5 because field 6 is the action, so
    // SetOptions ignores the sixth entry and leaves the action alone.
    for (int i = 0; i < 5; ++i)
        options[size_t(i)] = int(GetInt(1 + i));
    return options;
}

void KxTableRepEvent::SetOptions(const std::array<int, 6>& options)
{
    for (int i = 0; i < 5; ++i)
        SetInt(1 + i, options[size_t(i)]);
}

QString KxTableRepEvent::WrittenText(int field) const
{
    return field == 0 ? RemovePath(GetText(0)) : GetText(field);
}

void KxTableRepEvent::TakeText(int field, const QString& text)
{
    SetText(field, field == 0 ? AddPath(text) : text);
}

void KxTableRepEvent::TakeMissing(int field)
{
    if (field == 6) SetAction(1);
}

int KxTableRepEvent::CheckTable(KxFeedback& feedback) const
{
    using namespace KxTableRepEventParts;
    const QString name = GetTableName();
    const QFileInfo file(name);
    // The size test spares the loader an empty file, and isFile also refuses a folder of that
    // name.
    if (!file.isFile() || file.size() < 2) {
        feedback.Ask(kModule, kHelpId, kPicture, 1, kMissing, name);
        return 0;
    }
    KxReplaceTable loader(feedback);
    if (loader.LoadTable(name, kHelpId, false)) return 1;
    KxReplaceTable::ReportNoPair(feedback, kHelpId, name);
    return 0;
}
