// KxDtmExchange: the formats offered and the reader and writer of each code.

#include "facade/KxDtmExchange.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmChoiceDecision.h"
#include "model/KxDtmDxfExport.h"
#include "model/KxDtmDxfImport.h"
#include "model/KxDtmLandXmlModel.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace kxdtmexchange
{
/// The formats with a reader and writer here, with the registry's texts where the registry is not installed.
const std::array<KxDtmFileDecision::Format, 4> kFormats{{
    {QStringLiteral("Standard (G-Datei) (*.G)"), QStringLiteral("*.G"), KxDtmExchange::kNative},
    {QStringLiteral("DXF (*.DXF)"), QStringLiteral("*.DXF"), KxDtmExchange::kDxf},
    {QStringLiteral("LandXML (*.XML)"), QStringLiteral("*.XML"), KxDtmExchange::kLandXml},
    {QStringLiteral("Trimble TTM (*.TTM)"), QStringLiteral("*.TTM"), KxDtmExchange::kTrimbleTin},
}};

/// The surface of a LandXML file with several: "DGM auswählen", its list title and info text, the button bar.
KxDtmLandXmlModel::Chooser SurfaceChooser(KxFeedback& feedback)
{
    return [&feedback](const QStringList& entries) {
        KxDtmChoiceDecision decision(16192, QString::fromUtf8("DGM auswählen"), 16193, 16194, entries, true);
        return feedback.Decide(decision) ? decision.row : -1;
    };
}

/// The decimals of written coordinates (the application's setting of quantity 0).
constexpr unsigned kCoordinateDecimals = 0;
} // namespace kxdtmexchange

KxDtmExchange::KxDtmExchange(KxDtmBase& model, KxProject* project, KxCoreServices& services)
    : m_model(model), m_pProject(project), m_services(services)
{
}

QList<KxDtmFileDecision::Format> KxDtmExchange::OfferedFormats(KxCoreServices& services)
{
    using namespace kxdtmexchange;
    QList<KxDtmFileDecision::Format> formats(kFormats.begin(), kFormats.end());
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

bool KxDtmExchange::IsOffered(int code)
{
    using namespace kxdtmexchange;
    return std::any_of(kFormats.begin(), kFormats.end(),
                       [code](const KxDtmFileDecision::Format& format) { return format.code == code; });
}

int KxDtmExchange::Read(const QString& path, int code, KxFeedback& feedback)
{
    switch (code) {
    case kDxf:
        return KxDtmDxfImport::Load(m_model, path, feedback);
    case kLandXml:
        return KxDtmLandXmlModel::Load(m_model, path, kxdtmexchange::SurfaceChooser(feedback), feedback);
    case kTrimbleTin:
        return m_model.LoadTrimbleTIN(path, feedback);
    default:
        return -2;
    }
}

int KxDtmExchange::Write(const QString& path, int code, KxFeedback& feedback)
{
    using namespace kxdtmexchange;
    if (code == kDxf)
        return KxDtmDxfExport::Save(m_model, path, feedback) != 0 ? 1 : 0;
    if (code != kLandXml && code != kTrimbleTin)
        return 0;
    feedback.Progress(QStringLiteral("Schreibe DGM..."));
    int written = 0;
    if (code == kLandXml)
        written = KxDtmLandXmlModel::Save(m_model, path, SurfaceName(), m_services.GetDecimals(kCoordinateDecimals),
                                          feedback);
    else
        written = m_model.SaveTrimbleTIN(path, feedback);
    feedback.EndProgress();
    return written == 0 ? 1 : 0;
}

QString KxDtmExchange::SurfaceName() const
{
    const QString name = m_pProject ? m_pProject->GetName(0) : QString();
    return name.isEmpty() ? QFileInfo(m_model.GetFileName()).completeBaseName() : name;
}
