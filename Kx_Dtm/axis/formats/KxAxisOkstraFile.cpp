// KxAxisOkstraFile: the OKSTRA exchange's alignment records turned into alignments and back.

#include "axis/formats/KxAxisOkstraFile.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisFormatTexts.h"
#include "okstra/KxOkstraFile.h"
#include "okstra/OklabiAusnahme.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <stdexcept>

namespace kxaxisokstrafile
{
const QString kAxisModule = QStringLiteral("Axis");
constexpr double kRhoGon = 63.66197723;
constexpr double kZero = 1e-12;
constexpr unsigned kPicture = 1090;

double Cycle(double value)
{
    value = std::fmod(value, 400.0);
    return value < 0.0 ? value + 400.0 : value;
}

/// The name and description of the alignment of the record with the gradient (null: none) of n chosen.
void Names(const OK_AXIS& record, const OK_AXIS_GRADIENT* gradient, int n, QString& name, QString& description)
{
    name = record.name;
    description = record.description;
    if (gradient && n > 1) {
        name += u'_' + gradient->name;
        if (!gradient->description.isEmpty())
            description = description.isEmpty() ? gradient->description : description + u'_' + gradient->description;
    }
    if (name.size() > KxAxis::kNameLength)
        description = description.isEmpty() ? record.name : record.name + u'_' + description;
}
} // namespace kxaxisokstrafile

KXW_REGISTER_RESOURCES(KxAxisOkstraFile)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), 18442,
                QStringLiteral("Ein oder mehrere Achsen konnten nicht im OKSTRA-Format gespeichert werden. Bitte "
                               "beachten Sie die Hinweise in der ERR-Datei."));
}

KxAxisOkstraSaveDecision::KxAxisOkstraSaveDecision(QString file, const std::vector<const KxAxis*>& alignments)
    : KxDecision(kDialogId, QStringLiteral("Achsen speichern im OKSTRA-Format")), path(std::move(file)),
      axes(alignments)
{
    bool any = false;
    for (const KxAxis* axis : axes) {
        chosen.push_back(axis->IsSelected() != 0);
        any = any || axis->IsSelected();
    }
    // Without a selection every alignment handed over is meant.
    if (!any) chosen.assign(axes.size(), true);
}

void KxAxisOkstraFile::Warn(const QString& text)
{
    ++m_warnings;
    if (KxReports* reports = m_reports) reports->WriteError(1, kxaxisokstrafile::kAxisModule, text);
}

double KxAxisOkstraFile::BearingOf(double direction)
{
    return kxaxisokstrafile::Cycle(100.0 - direction * kxaxisokstrafile::kRhoGon);
}

double KxAxisOkstraFile::DirectionOf(double bearing)
{
    return kxaxisokstrafile::Cycle(100.0 - bearing) / kxaxisokstrafile::kRhoGon;
}

int KxAxisOkstraFile::LoadOkstra(KxAxis& axis, const std::vector<OK_AXIS_HZELEMENT>& horizontal,
                                 const std::vector<OK_AXIS_VTELEMENT>& vertical)
{
    for (std::size_t i = 0; i < horizontal.size(); ++i) {
        const OK_AXIS_HZELEMENT& r = horizontal[i];
        auto element = std::make_unique<KxHzElement>(&axis);
        if (!element->SetParams(r.startX, r.startY, BearingOf(r.direction), r.station, r.station + r.length,
                                r.startCurvature, r.endCurvature, kHzLinear)) {
            Warn(kxw::Format(kxaxisformats::Text(29706), axis.GetName(), static_cast<std::int64_t>(i + 1), r.station,
                             r.length));
            continue;
        }
        axis.AddHzElement(std::move(element));
    }
    auto k = [](double radius) { return radius == 0.0 ? 0.0 : 1.0 / std::fabs(radius); };
    for (std::size_t i = 1; i < vertical.size(); ++i) {
        const OK_AXIS_VTELEMENT& a = vertical[i - 1];
        const OK_AXIS_VTELEMENT& b = vertical[i];
        auto element = std::make_unique<KxVtElement>();
        if (!element->SetParams(a.elevation, b.elevation, a.station, b.station, k(a.radius), k(b.radius))) continue;
        element->SetIndex(axis.GetVtElementCount());
        axis.AddVtElement(std::move(element));
    }
    return 1;
}

int KxAxisOkstraFile::Records(const KxAxis& axis, std::vector<OK_AXIS_HZELEMENT>& horizontal,
                              std::vector<OK_AXIS_VTELEMENT>& vertical)
{
    using namespace kxaxisokstrafile;
    int other = 0;
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
        const KxHzElement& e = *axis.GetHzElement(i);
        OK_AXIS_HZELEMENT r;
        KxPoint start, end;
        e.GetStart(&start);
        e.GetEnd(&end);
        r.startX = start.x;
        r.startY = start.y;
        r.endX = end.x;
        r.endY = end.y;
        r.startCurvature = e.GetStartCurvature();
        r.endCurvature = e.GetEndCurvature();
        r.station = e.GetStartStation();
        r.length = e.GetEndStation() - e.GetStartStation();
        r.direction = DirectionOf(e.GetDirection(e.GetStartStation()));
        if (e.GetType() != kHzLinear) {
            r.type = 0;
            ++other;
        } else if (std::fabs(r.startCurvature) < kZero && std::fabs(r.endCurvature) < kZero) {
            r.type = 1;
        } else {
            r.type = std::fabs(r.startCurvature - r.endCurvature) < kZero ? 2 : 12;
        }
        horizontal.push_back(r);
    }
    const std::int64_t count = axis.GetVtElementCount();
    for (std::int64_t i = 0; i < count; ++i) {
        const KxVtElement& e = *axis.GetVtElement(i);
        double s1 = 0.0, s2 = 0.0;
        e.GetStations(&s1, &s2);
        vertical.push_back({s1, e.GetStartElevation(), e.GetStartRadius()});
        if (i + 1 == count) vertical.push_back({s2, e.GetEndElevation(), 0.0});
    }
    return other;
}

int KxAxisOkstraFile::Read(const QString& path, KxFeedback& feedback, std::vector<std::unique_ptr<KxAxis>>& axes)
{
    using namespace kxaxisokstrafile;
    KxOkstraFile file(false, false, false, false, &feedback);
    if (!file.OpenFile(path, 1)) return 0;
    std::vector<OK_AXIS> records;
    if (file.AxisGetList(records) == 0) return 0;
    for (OK_AXIS& record : records) {
        record.chosen = true;
        for (OK_AXIS_GRADIENT& gradient : record.gradients)
            gradient.chosen = true;
    }
    KxAxisOkstraLoadDecision decision(file, records);
    if (!feedback.Decide(decision)) return 0;
    std::vector<OK_AXIS_HZELEMENT> horizontal;
    std::vector<OK_AXIS_VTELEMENT> vertical;
    auto take = [&](const OK_AXIS& record, const OK_AXIS_GRADIENT* gradient, int n) {
        QString name, description;
        Names(record, gradient, n, name, description);
        auto axis = std::make_unique<KxAxis>(name);
        axis->SetDescription(description);
        LoadOkstra(*axis, horizontal, vertical);
        if (axis->GetHzElementCount() > 0) axes.push_back(std::move(axis));
    };
    for (const OK_AXIS& record : records) {
        if (!record.chosen) continue;
        int n = 0;
        for (const OK_AXIS_GRADIENT& gradient : record.gradients)
            n += gradient.chosen ? 1 : 0;
        if (record.gradients.empty()) {
            if (file.AxisLoad(record, -1, horizontal, vertical) > 0) take(record, nullptr, 0);
            continue;
        }
        for (std::size_t g = 0; g < record.gradients.size(); ++g) {
            if (!record.gradients[g].chosen) continue;
            if (file.AxisLoad(record, static_cast<std::int64_t>(g), horizontal, vertical) > 0)
                take(record, &record.gradients[g], n);
        }
    }
    return 1;
}

int KxAxisOkstraFile::Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback)
{
    using namespace kxaxisokstrafile;
    KxOkstraFile file(false, false, false, false, &feedback);
    if (!file.OpenFile(path, 4)) return 0;
    file.ShowProgress(0);
    KxAxisOkstraSaveDecision decision(path, axes);
    if (!feedback.Decide(decision)) return 0;
    file.ShowProgress(1);
    file.SetSchemaVersion(decision.version);
    file.SetMetaData(decision.description, decision.author, decision.organisation, decision.authorisation);
    KxReports* reports = m_reports;
    const bool own = reports && !reports->IsRunningSumReport();
    if (own) reports->StartSumReport();
    int saved = 0;
    for (std::size_t i = 0; i < axes.size(); ++i) {
        if (!decision.chosen[i]) continue;
        const KxAxis& axis = *axes[i];
        OK_AXIS record;
        record.name = axis.GetName();
        record.description = axis.GetDescription();
        std::vector<OK_AXIS_HZELEMENT> horizontal;
        std::vector<OK_AXIS_VTELEMENT> vertical;
        if (Records(axis, horizontal, vertical) > 0) Warn(kxw::Format(kxaxisformats::Text(29707), axis.GetName()));
        saved += file.AxisSave(record, horizontal, vertical) ? 1 : 0;
    }
    int result = 1;
    if (saved > 0) {
        try {
            file.SaveToXML();
        } catch (const Oklabi::Ausnahme& failure) {
            feedback.Ask(QStringLiteral("Okstra"), 0, kPicture, 1, 8002u, failure.GibText());
            result = 0;
        } catch (const std::exception& failure) {
            feedback.Ask(QStringLiteral("Okstra"), 0, kPicture, 1, 8002u, QString::fromUtf8(failure.what()));
            result = 0;
        }
    }
    if (own)
        reports->EndSumReport(m_warnings > 0 || reports->GetSumCount(0) > 0 ? kxw::LoadString(kSaveErrorsText)
                                                                            : QString());
    return result;
}
