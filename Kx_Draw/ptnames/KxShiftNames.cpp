// KxShiftNames: shifting the trailing numbers of point names by a constant.

#include "ptnames/KxShiftNames.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "ptnames/KxNameCutCheck.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

QString KxShiftNames::ZeroShiftText()
{
    return QStringLiteral("Die Punktnummern werden durch Addition einer Konstanten verschoben.\n\nGeben Sie bitte "
                          "eine Zahl ungleich Null vor.");
}

KxShiftNames::Shift KxShiftNames::Split(const QString& text)
{
    const double value = GetDouble(text);
    Shift shift;
    shift.high = IntOfDouble(value / static_cast<double>(kUnit));
    shift.low = IntOfDouble(value - static_cast<double>(shift.high) * static_cast<double>(kUnit));
    return shift;
}

QString KxShiftNames::ShiftedName(const QString& name, std::int64_t shift)
{
    qsizetype runStart = name.size();
    while (runStart > 0 && name[runStart - 1] >= u'0' && name[runStart - 1] <= u'9')
        --runStart;
    const QString run = name.mid(runStart);
    const std::int64_t value = run.isEmpty() ? 0 : run.toLongLong() + shift;
    const std::int64_t shifted = run.isEmpty() ? shift : value;
    // Leading zeros keep the width of the number; a single 0 is no leading zero.
    const int width = run.size() > 1 && run[0] == u'0' ? static_cast<int>(run.size()) : 0;
    const std::uint64_t magnitude =
        shifted < 0 ? static_cast<std::uint64_t>(-(shifted + 1)) + 1 : static_cast<std::uint64_t>(shifted);
    const QString digits = QString::number(magnitude).rightJustified(width, u'0');
    return name.left(runStart) + (shifted < 0 ? QStringLiteral("-") : QString()) + digits;
}

KxShiftNames::KxShiftNames(KxCoorBase& base, KxFeedback& feedback) : m_base(base), m_feedback(feedback) {}

std::vector<std::int64_t> KxShiftNames::AllPoints()
{
    KxPointArray* store = m_base.GetPointArray();
    std::vector<std::int64_t> points;
    if (!store) return points;
    points.reserve(static_cast<std::size_t>(store->GetCount()));
    for (std::int64_t k = 0; k < store->GetCount(); ++k)
        points.push_back(store->GetRealIndex(static_cast<std::uint64_t>(k), 0));
    return points;
}

int KxShiftNames::Run(const Shift& shift, const std::vector<std::int64_t>& points, int list)
{
    if (shift.IsZero()) {
        m_feedback.Ask(QStringLiteral("NameDlg"), kHelpId, 1085, 0, ZeroShiftText());
        return 0;
    }
    const std::vector<std::int64_t> targets = points.empty() ? AllPoints() : points;
    if (targets.empty()) return 0;
    QStringList oldNames, newNames;
    oldNames.reserve(static_cast<qsizetype>(targets.size()));
    newNames.reserve(static_cast<qsizetype>(targets.size()));
    for (const std::int64_t point : targets) {
        oldNames << m_base.GetPointName(point, 0);
        newNames << ShiftedName(oldNames.back(), shift.Value());
    }
    if (!KxNameCutCheck::Commit(m_base, targets, newNames, kHelpId, m_feedback)) return 0;
    if (list) Report(shift, targets, oldNames);
    return 1;
}

void KxShiftNames::Report(const Shift& shift, const std::vector<std::int64_t>& points, const QStringList& oldNames)
{
    KxReports* reports = m_base.Services().GetReports(1);
    if (!reports || !reports->LoadTemplate(QStringLiteral("PtArray.ShiftNames"), 1)) return;
    reports->SetListValue(QStringLiteral("SHIFT"), static_cast<double>(shift.Value()));
    for (std::size_t k = 0; k < points.size(); ++k)
        KxNameCutCheck::ReportRename(*reports, m_base, points[k], oldNames[static_cast<qsizetype>(k)]);
    reports->OutputList(1);
}
