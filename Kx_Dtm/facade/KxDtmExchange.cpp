// KxDtmExchange: the formats offered and the reader and writer of each code.

#include "facade/KxDtmExchange.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmDxfExport.h"
#include "model/KxDtmDxfImport.h"
#include "model/KxDtmFileTexts.h"
#include "model/KxDtmLandXmlModel.h"
#include "model/KxDtmOkstraModel.h"
#include "model/KxDtmReb58Model.h"
#include "model/KxDtmSave58Decision.h"
#include "model/KxDtmSaveTp3Decision.h"
#include "model/KxDtmTp3Model.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace kxdtmexchange
{
/// The formats with a reader and writer, with the registry's texts where the registry is not installed.
const std::array<KxDtmFileDecision::Format, 9> kFormats{{
    {QStringLiteral("Standard (G-Datei) (*.G)"), QStringLiteral("*.G"), KxDtmExchange::kNative},
    {QStringLiteral("Datenart 058 + 045(1) (*.058;*.D58;*.REB)"), QStringLiteral("*.058;*.D58;*.REB"),
     KxDtmExchange::kReb45Single},
    {QStringLiteral("Datenart 058 + 045(2) (*.058;*.D58;*.REB)"), QStringLiteral("*.058;*.D58;*.REB"),
     KxDtmExchange::kReb45Double},
    {QStringLiteral("Datenart 058 + 030 (*.058;*.D58;*.REB)"), QStringLiteral("*.058;*.D58;*.REB"),
     KxDtmExchange::kReb30},
    {QStringLiteral("DXF (*.DXF)"), QStringLiteral("*.DXF"), KxDtmExchange::kDxf},
    {QStringLiteral("LandXML (*.XML)"), QStringLiteral("*.XML"), KxDtmExchange::kLandXml},
    {QStringLiteral("Trimble TTM (*.TTM)"), QStringLiteral("*.TTM"), KxDtmExchange::kTrimbleTin},
    {QStringLiteral("OKSTRA (*.XML;*.CTE)"), QStringLiteral("*.XML;*.CTE"), KxDtmExchange::kOkstra},
    {QStringLiteral("Topcon 3DMC (*.TP3)"), QStringLiteral("*.TP3"), KxDtmExchange::kTp3},
}};

/// The decimals of written coordinates (the application's setting of quantity 0).
constexpr unsigned kCoordinateDecimals = 0;
} // namespace kxdtmexchange

KxDtmExchange::KxDtmExchange(KxDtmBase& model, KxProject* project, KxCoreServices& services)
    : m_model(model), m_pProject(project), m_services(services)
{
}

// Starts from a copy of the built-in table, so order and codes come from there and the registry
// can replace only the texts. A registry code that the table lacks matches no entry and is
// dropped; a format the registry doesn't describe keeps its built-in filter.
QList<KxDtmFileDecision::Format> KxDtmExchange::OfferedFormats(KxCoreServices& services)
{
    using namespace kxdtmexchange;
    QList<KxDtmFileDecision::Format> formats(kFormats.begin(), kFormats.end());
    // The registry is asked for only when the services are installed. Without it the count is 0,
    // the loop is skipped and the built-in texts stand.
    KxStdType* registry = KxCoreServices::IsInstalled() ? services.GetStdType() : nullptr;
    const int count = registry ? registry->GetTypeCount(KxStdType::kTerrainModels, 1) : 0;
    for (int i = 0; i < count; ++i) {
        const unsigned code = registry->GetType(i, KxStdType::kTerrainModels, 1);
        for (KxDtmFileDecision::Format& format : formats) {
            if (code != static_cast<unsigned>(format.code))
                continue;
            format.description = registry->GetFilterDesc(i, KxStdType::kTerrainModels, 1);
            format.wildcards = registry->GetFilter(i, KxStdType::kTerrainModels, 1);
        }
    }
    return formats;
}

// Also true for kNative, although Read and Write have no case for it: they answer -2 and 0,
// because the facade loads and saves the native file itself through LoadBinary and SaveBinary.
bool KxDtmExchange::IsOffered(int code)
{
    using namespace kxdtmexchange;
    return std::any_of(kFormats.begin(), kFormats.end(),
                       [code](const KxDtmFileDecision::Format& format) { return format.code == code; });
}

int KxDtmExchange::Read(const QString& path, int code, KxFeedback& feedback)
{
    switch (code) {
    case kReb45Single:
    case kReb45Double:
    case kReb30:
        // The three REB codes share one reader; they differ in the point file type derived from
        // the code, which WriteReb derives the same way.
        return KxDtmReb58Model::LoadDataType58(m_model, path, KxDtmReb58Model::PointFileType(code),
                                               m_services.GetStdType(), feedback);
    case kDxf:
        return KxDtmDxfImport::Load(m_model, path, feedback);
    case kLandXml:
        return KxDtmLandXmlModel::Load(m_model, path, feedback);
    case kTrimbleTin:
        return m_model.LoadTrimbleTIN(path, feedback);
    case kOkstra:
        return KxDtmOkstraModel::Load(m_model, path, m_services.GetObjectTypes(), feedback);
    case kTp3:
        return KxDtmTp3Model::Load(m_model, path, feedback);
    default:
        return -2;
    }
}

int KxDtmExchange::Write(const QString& path, int code, KxFeedback& feedback)
{
    switch (code) {
    case kReb45Single:
    case kReb45Double:
    case kReb30:
        return WriteReb(path, code, feedback);
    case kDxf:
        // The DXF writer reports success with a non-zero value, while the other writers report it
        // with 0, so its answer is mapped here and not by the shared helpers.
        return KxDtmDxfExport::Save(m_model, path, feedback) != 0 ? 1 : 0;
    case kLandXml:
    case kTrimbleTin:
    case kOkstra:
        return WriteWaiting(path, code, feedback);
    case kTp3:
        return WriteTp3(path, feedback);
    default:
        return 0;
    }
}

int KxDtmExchange::WriteReb(const QString& path, int code, KxFeedback& feedback)
{
    KxDtmSave58Decision options(path);
    // The options are asked before any progress text appears, so a cancel returns -1 with no
    // progress left open. Both the answer of Decide and the accepted flag must agree.
    if (!feedback.Decide(options) || !options.accepted) return -1;
    KxPointArray* points = m_model.GetPointArray();
    // The names are checked before the writer is called, so a refused name returns 0 without the
    // file having been started here.
    if (!points || !KxDtmReb58Model::CheckNamesForSave(*points, SurfaceName(), feedback)) return 0;
    feedback.Progress(kxdtmfiles::Text(16125));
    const int written =
        KxDtmReb58Model::SaveDataType58(m_model, path, code, KxDtmReb58Model::PointFileType(code), options.horizon,
                                        options.layout, 0, m_services.GetStdType(), feedback, 0.0, 100.0);
    // Progress is ended before the result is looked at, so a failed write closes it as well.
    feedback.EndProgress();
    return written == 0 ? 1 : 0;
}

int KxDtmExchange::WriteTp3(const QString& path, KxFeedback& feedback)
{
    // The options and the writer both take the project by reference, so a model of its own can't
    // be written as TP3 and gets 0, not the -1 of a cancel.
    if (!m_pProject) return 0;
    KxDtmSaveTp3Decision options(path, *m_pProject);
    if (!feedback.Decide(options)) return -1;
    feedback.Progress(kxdtmfiles::Text(16125));
    // A null pointer tells the writer that no control points were chosen.
    const int written = KxDtmTp3Model::Save(m_model, path, *m_pProject,
                                            options.withControlPoints ? &options.controlPoints : nullptr,
                                            options.withPolylines, feedback);
    feedback.EndProgress();
    return written == 0 ? 1 : 0;
}

// Write sends three codes here, and the last branch takes whatever is neither LandXML nor TTM as
// OKSTRA. A further code routed here needs its own branch, or it would be written as OKSTRA.
int KxDtmExchange::WriteWaiting(const QString& path, int code, KxFeedback& feedback)
{
    using namespace kxdtmexchange;
    feedback.Progress(kxdtmfiles::Text(16125));
    int written = -1;
    if (code == kLandXml)
        written = KxDtmLandXmlModel::Save(m_model, path, SurfaceName(), m_services.GetDecimals(kCoordinateDecimals),
                                          feedback);
    else if (code == kTrimbleTin)
        written = m_model.SaveTrimbleTIN(path, feedback);
    else
        written = KxDtmOkstraModel::Save(m_model, path, feedback);
    feedback.EndProgress();
    return written == 0 ? 1 : 0;
}

// The project's name comes first; without a project or with an empty name the model's file name
// serves, cut at its last dot: "Nord.2.G" gives "Nord.2".
QString KxDtmExchange::SurfaceName() const
{
    const QString name = m_pProject ? m_pProject->GetName(0) : QString();
    return name.isEmpty() ? QFileInfo(m_model.GetFileName()).completeBaseName() : name;
}
