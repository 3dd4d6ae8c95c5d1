/*
 * Holds an action and a column as two whole-number fields and replays them as one call on the
 * editor's tab positions, with the column passed on as stored.
 */
#include "KxRecordTabStopEvent.h"

#include "editor/ui/KxEditCore.h"

KxRecordTabStopEvent::KxRecordTabStopEvent(int action, std::int64_t column)
    : KxFieldEvent(kType, "EditTabStop", "ii")
{
    SetAction(action);
    SetColumn(column);
}

void KxRecordTabStopEvent::Apply(KxEditCore& editor) const
{
    switch (GetAction()) {
    case 0:
        editor.AddTabStop(GetColumn());
        break;
    case 1:
        editor.RemoveTabStop(GetColumn());
        break;
    case 2:
        editor.ClearTabStops();
        break;
    default:
        break;
    }
}
