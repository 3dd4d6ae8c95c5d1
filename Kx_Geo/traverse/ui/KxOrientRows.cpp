/*
 * Edits the shared orientation list and turns its ticked rows into an orientation. Compute gathers
 * the ticked rows as targets, has KxStationOrientation orient them, then writes results and ticks
 * back. Direction and AngleText convert between the user's angle unit and gon at the two ends of
 * that path.
 */
#include "traverse/ui/KxOrientRows.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "list/ui/KxListCtrl.h"
#include "traverse/KxStationOrientation.h"
#include "traverse/KxTraverseTexts.h"

#include <algorithm>

bool KxOrientRows::Insert(KxListCtrl& list, int row, const QString& text)
{
    if (row < list.GetItemCount() && list.GetItemText(row, 0) + QLatin1Char('|') + list.GetItemText(row, 1) == text)
        return false;
    // The row that stood here moves down to row + 1, where the next check finds it and deletes it
    // if it names the same target.
    list.InsertItem(row, text + QStringLiteral("|||"), 0, 1);
    if (row + 1 < list.GetItemCount() && kxtraverse::SameName(list.GetItemText(row + 1, 0), list.GetItemText(row, 0)))
        list.DeleteItem(row + 1);
    return true;
}

double KxOrientRows::Direction(KxListCtrl& list, int row)
{
    return KxHexEdit::UserToGon(list.GetItemText(row, 1));
}

QString KxOrientRows::AngleText(double gon)
{
    return KxHexEdit::GonToUser(gon, -11, 0);
}

KxOrientRows::Result KxOrientRows::Compute(KxListCtrl& list, KxProject& project, std::int64_t station, double factor)
{
    Result result{KxStationOrientation::kNone};
    const KxPoint3D s = project.GetPoint3D(station);
    QList<KxOrientTarget> targets;
    // Maps a target back to its list row, since unticked rows are skipped: with rows 0 and 2
    // ticked, targets[1] belongs to row 2.
    QList<int> rows;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (!list.GetCheck(row))
            continue;
        const std::int64_t at = project.GetPointIndex(list.GetItemText(row, 0).trimmed(), nullptr);
        if (at < 0) {
            list.SetCheck(row, 0);
            continue;
        }
        const KxPoint3D p = project.GetPoint3D(at);
        targets.append({list.GetItemText(row, 0), p.x, p.y, Direction(list, row)});
        rows.append(row);
    }
    if (targets.isEmpty())
        return result;
    QList<qsizetype> unticked;
    result.orientation = KxStationOrientation::Orient(s.x, s.y, targets, factor, result.sigma, &unticked);
    // One decimal fewer than the setting but not below zero: 3 gives 2, 0 stays 0.
    const int decimals = std::max(KxCoreServices::Get().GetDecimals(2) - 1, 0);
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const KxOrientTarget& t = targets[i];
        if (t.hasResult) {
            list.SetItemText(rows[i], 2, AngleText(t.bearing));
            list.SetItemText(rows[i], 3, AngleText(t.residual));
            list.SetItemText(rows[i], 4, QString::number(t.offset, 'f', decimals));
        }
        if (!t.ticked)
            list.SetCheck(rows[i], 0);
    }
    result.unticked = int(unticked.size());
    if (!unticked.isEmpty())
        list.SetCurSel(rows[unticked.last()]);
    return result;
}
