// KxCoorDatumChange and the KxProject members of KxCoorBase beside it: the definition of a project's reference system
// by the user, the change of the system with its points and arcs, and its undo record.

#include "coorbase/KxCoorBase.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorPointFileTexts.h"
#include "coorbase/KxCoorUndo.h"
#include "coorbase/KxDatumChangeRecord.h"
#include "datum/KxDatumTexts.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>
#include <cmath>

namespace kxdatumchange
{
/// Item kind of the geoid in the project views; its display is switched off by a change of the system.
constexpr unsigned kGeoidItem = 19;
/// The definition sheet's pages and first page when a project's system is defined.
constexpr unsigned kAllPages = 15;
constexpr unsigned kFirstPage = 1;
constexpr unsigned kUtmProjection = 1;
constexpr unsigned kQuestionPicture = 1055;
constexpr unsigned kUtmUsaQuestion = 11373;

QString UtmUsaQuestion()
{
    return kxframework::Text(kUtmUsaQuestion, QStringLiteral("Die Aufgabe setzt die Definition des "
                                                             "UTM-Koordinatensystems USA voraus.\n\nMöchten Sie das "
                                                             "Koordinatensystem jetzt festlegen?|&Ja|&Nein"));
}
} // namespace kxdatumchange

KxCoorDatumChange::KxCoorDatumChange(KxCoorBase& base) : m_base(base) {}

void KxCoorDatumChange::SwitchGeoidOff()
{
    if (m_base.GetShowOfItem(kxdatumchange::kGeoidItem)) m_base.SetShowOfItem(kxdatumchange::kGeoidItem, 0);
}

KxDatum* KxCoorBase::GetDatum(int create, const QString& key, const QPoint* position, KxFeedback& feedback)
{
    if (m_pDatum || !create) return m_pDatum.get();
    GetDatum(1);
    if (m_pDatum->Query(key, position, 0, kxdatumchange::kAllPages, kxdatumchange::kFirstPage, feedback))
        SwitchGeoidOff();
    return m_pDatum.get();
}

int KxCoorDatumChange::SetDatum(const QString& key, const QPoint* position, KxFeedback& feedback)
{
    return DefineDatum(key, position, nullptr, kxdatumchange::kAllPages, kxdatumchange::kFirstPage, feedback);
}

int KxCoorDatumChange::QueryDatum(const QString& key, const QPoint* position, unsigned pageFlags, unsigned initialPage,
                                  KxFeedback& feedback)
{
    return DefineDatum(key, position, position, pageFlags, initialPage, feedback);
}

int KxCoorDatumChange::DefineDatum(const QString& key, const QPoint* position, const QPoint* createAt,
                                   unsigned pageFlags, unsigned initialPage, KxFeedback& feedback)
{
    if (!m_base.m_pDatum) {
        m_base.GetDatum(1, key, createAt, feedback);
    } else {
        QString geoid;
        const QString before = m_base.m_pDatum->GetDefinition(geoid);
        if (!m_base.m_pDatum->Query(key, position, 0, pageFlags, initialPage, feedback)) return 0;
        if (m_base.m_pDatum->IsValid(0)) SwitchGeoidOff();
        if (m_base.m_pDatum->GetDefinition(geoid) != before) m_base.OfferToRemoveReducedNetwork(feedback);
    }
    if (!m_base.m_pDatum->IsValid(0)) return 0;
    if (KxReports* reports = m_base.m_pApp->GetReports(1))
        m_base.m_pDatum->Report(*reports,
                                kxw::Format(kxframework::Text(11417, QStringLiteral("Koordinatensystem für "
                                                                                    "Projekt: %s")),
                                            m_base.GetName(0)),
                                0);
    return 1;
}

int KxCoorDatumChange::NeedDatum(int kind, KxFeedback& feedback)
{
    const auto complete = [this] { return m_base.m_pDatum && m_base.m_pDatum->IsValid(1); };
    const auto agrees = [&feedback](const QString& question) {
        return feedback.Ask(kxcoorbase::kModule, 0, kxdatumchange::kQuestionPicture, 0, question) == 1;
    };
    const QString question = kxcoorpoints::Text(kxcoorpoints::kDatumQuestion);
    if (kind == 0) {
        while (!complete()) {
            if (!agrees(question)) return 0;
            SetDatum(QString(), nullptr, feedback);
        }
        return 1;
    }
    if (kind == 7) {
        const auto usable = [this] {
            return m_base.m_pDatum && (m_base.m_pDatum->IsLocal() || m_base.m_pDatum->CanReduce());
        };
        if (usable()) return 1;
        if (!agrees(question)) return 0;
        SetDatum(QString(), nullptr, feedback);
        return usable() ? 1 : 0;
    }
    if (kind != 1) return 1;
    const auto utmUsa = [this, &complete] { return complete() && m_base.m_pDatum->IsUtmUSA(); };
    if (utmUsa()) return 1;
    if (!agrees(kxdatumchange::UtmUsaQuestion())) return 0;
    m_base.GetDatum(1)->SetProjection(kxdatumchange::kUtmProjection);
    return SetDatum(QString(), nullptr, feedback) && utmUsa() ? 1 : 0;
}

bool KxCoorDatumChange::ConvertDatumPosition(const KxDatum& source, const KxDatum& target, double p[3])
{
    double cx = 0.0;
    double cy = 0.0;
    double cz = 0.0;
    int inside = 1;
    if (!source.TerrestrialToWgs(&p[0], &p[1], &p[2], &cx, &cy, &cz, 1, 0, &inside) || !inside) return false;
    return target.TerrestrialToWgs(&p[0], &p[1], &p[2], &cx, &cy, &cz, 0, 0, &inside) && inside;
}

bool KxCoorDatumChange::ConvertPointsToDatum(const KxDatum& target, int heightMode, double heightShift,
                                             KxDatumChangeRecord& change)
{
    const std::int64_t n = m_base.m_pPtArray->GetCount();
    change.points.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        KxDatumChangeRecord::Point point;
        char16_t name[KxPointArray::kNameLength + 1] = {};
        double* p = point.before;
        point.validity = m_base.GetPoint(i, name, &p[0], &p[1], &p[2], nullptr);
        if ((point.validity & KxPointArray::kPosition) != KxPointArray::kPosition) continue;
        const bool height = (point.validity & KxPointArray::kHeight) != 0;
        double to[3] = {p[0], p[1], height ? p[2] : m_base.m_pDatum->GetSiteLevel()};
        if (!ConvertDatumPosition(*m_base.m_pDatum, target, to)) return false;
        point.index = i;
        point.after[0] = to[0];
        point.after[1] = to[1];
        point.after[2] = !height ? p[2] : heightMode == kDatumHeightsKept ? p[2]
                                        : heightMode == kDatumFixedShift  ? p[2] + heightShift
                                                                                     : to[2];
        change.points.push_back(point);
    }
    return true;
}

std::unique_ptr<KxDatum> KxCoorDatumChange::TransDatum(std::unique_ptr<KxDatum> target, int undo)
{
    ChangeDatum(target, kDatumHeightsConverted, 0.0, undo ? m_base.GetUndo() : nullptr, 0);
    return target;
}

bool KxCoorDatumChange::ChangeDatum(std::unique_ptr<KxDatum>& target, int heightMode, double heightShift,
                                    KxCoorUndo* memory, int report)
{
    KxPointArray* store = m_base.GetPointArray();
    if (!store || !target || !m_base.m_pDatum || !m_base.m_pDatum->IsValid(1) || !target->IsValid(1)) return false;
    // All points are converted first, so that a point outside either grid leaves the project as it was.
    auto change = std::make_unique<KxDatumChangeRecord>();
    if (!ConvertPointsToDatum(*target, heightMode, heightShift, *change)) return false;
    if (report) ReportDatumChange(*target, heightMode, heightShift, *change);
    for (const KxDatumChangeRecord::Point& point : change->points)
        store->SetPointPos(point.index, point.after, point.validity);
    for (std::int64_t l = 0; l < m_base.GetLineCount(); ++l) {
        KxCoorLine* line = m_base.m_Lines[static_cast<std::size_t>(l)];
        if (line->GetArcCount() == 0) continue;
        KxDatumChangeRecord::Radii radii{l, line->GetRadii(), {}};
        line->ScaleArcs(m_base.m_pDatum.get(), target.get());
        radii.after = line->GetRadii();
        change->lines.push_back(std::move(radii));
    }
    m_base.UpdateAllLines(nullptr, nullptr, 0.0, 0.0);
    SwitchGeoidOff();
    change->datum = SetDatum(std::move(target));
    change->datum->ReleaseGeoid();
    if (!memory) {
        target = std::move(change->datum);
        return true;
    }
    const auto count = static_cast<std::int64_t>(change->points.size());
    memory->SaveRecord(0, count, 0, change.release(), kCoorUndoDatum);
    return true;
}

void KxCoorDatumChange::ReplayDatumChange(KxDatumChangeRecord& change, int undo)
{
    KxPointArray* store = m_base.GetPointArray();
    if (!store) return;
    for (const KxDatumChangeRecord::Point& point : change.points)
        store->SetPointPos(point.index, undo ? point.before : point.after, point.validity);
    for (const KxDatumChangeRecord::Radii& radii : change.lines) {
        if (radii.line < m_base.GetLineCount()) m_base.GetLine(radii.line)->SetRadii(undo ? radii.before : radii.after);
    }
    m_base.UpdateAllLines(nullptr, nullptr, 0.0, 0.0);
    SwitchGeoidOff();
    change.datum = SetDatum(std::move(change.datum));
    if (change.datum) change.datum->ReleaseGeoid();
}

void KxCoorDatumChange::ReportDatumChange(KxDatum& target, int heightMode, double heightShift,
                                          const KxDatumChangeRecord& change)
{
    KxReports* reports = m_base.m_pApp->GetReports(1);
    const int micrometres = static_cast<int>(std::lround(heightShift * 1e6));
    if (!reports || m_base.m_pDatum->ReportTransHead(*reports, target, heightMode, micrometres) != 2) return;
    std::vector<KxDatum::TransReportRow> rows;
    rows.reserve(change.points.size());
    for (const KxDatumChangeRecord::Point& point : change.points)
        rows.push_back({m_base.m_pPtArray->GetName(point.index),
                        point.validity,
                        {point.before[0], point.before[1], point.before[2]},
                        {point.after[0], point.after[1], point.after[2]}});
    KxDatum::ReportTransRows(*reports, rows);
}

std::int64_t KxCoorDatumChange::OfferUnconvertedPoints(const KxDatum& target, KxFeedback& feedback)
{
    if (!m_base.m_pPtArray || !m_base.m_pDatum) return 0;
    std::vector<std::int64_t> failed;
    const std::int64_t count = m_base.m_pPtArray->GetCount();
    for (std::int64_t i = 0; i < count; ++i) {
        char16_t name[KxPointArray::kNameLength + 1] = {};
        double p[3] = {};
        const std::uint32_t validity = m_base.GetPoint(i, name, &p[0], &p[1], &p[2], nullptr);
        if ((validity & KxPointArray::kPosition) != KxPointArray::kPosition) continue;
        if (!(validity & KxPointArray::kHeight)) p[2] = m_base.m_pDatum->GetSiteLevel();
        if (!ConvertDatumPosition(*m_base.m_pDatum, target, p)) failed.push_back(i);
    }
    if (failed.empty()) return 0;
    const auto failures = static_cast<std::int64_t>(failed.size());
    if (feedback.Ask(kxdatum::Module(), 0, 0, 0, 23574u, count, failures) != 1) return failures;
    m_base.ClearPointSel();
    for (const std::int64_t index : failed)
        m_base.SetPointSel(index, 1);
    return failures;
}
