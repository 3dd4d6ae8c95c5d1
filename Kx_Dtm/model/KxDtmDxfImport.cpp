/*
 * Loads one layer of a DXF file in stages, and a stage that fails ends the load with -2. The bytes
 * are scanned into groups, the layers are listed from those groups, one layer is settled on, its
 * points and triangles are read, and KxDtmExchangeImport builds the net from them. The project's
 * model is handed only to that last stage, so an earlier return cannot have changed it. The groups
 * serve both the layer list and the reading of the chosen layer.
 */
#include "model/KxDtmDxfImport.h"

#include "model/KxDtmBase.h"
#include "model/KxDtmChoiceDecision.h"
#include "model/KxDtmDxfFile.h"
#include "model/KxDtmExchangeImport.h"
#include "model/KxDtmFileTexts.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <QFile>

namespace kxdtmdxfimport
{
const QString kModule = QStringLiteral("DtmBase");

void RegisterStringsDtmDxfImport(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, KxDtmDxfImport::kNoTriangle,
                       QString::fromUtf8("In der DXF-Datei wurde kein Dreieck (3DFACE-Element mit 3 Punkten) gefunden."));
    registry.AddString(module, KxDtmDxfImport::kChooseTitle, QString::fromUtf8("DGM auswählen"));
    registry.AddString(module, KxDtmDxfImport::kLayerListTitle, QStringLiteral("Layer"));
    registry.AddString(module, KxDtmDxfImport::kLayerInfoText,
                       QString::fromUtf8("Wählen Sie das DGM durch Doppelklick auf den entsprechenden Layer"));
}

/// The layer to read: the only one, or the one the user chooses; empty when there is none or nobody chose.
QString ChooseLayer(const QStringList& layers, KxFeedback& feedback)
{
    if (layers.size() == 1)
        return layers.front();
    KxDtmChoiceDecision decision(KxDtmDxfImport::kChooseTitle, kxw::LoadString(KxDtmDxfImport::kChooseTitle),
                                 KxDtmDxfImport::kLayerListTitle, KxDtmDxfImport::kLayerInfoText, layers, false);
    // An accepted decision is still checked for its row: with 3 layers, rows 0 to 2 count, while
    // -1 or 3 give the null string that Load takes as a cancel.
    if (!feedback.Decide(decision) || decision.row < 0 || decision.row >= layers.size())
        return QString();
    return layers[decision.row];
}
} // namespace kxdtmdxfimport

KXW_REGISTER_RESOURCES(KxDtmDxfImport)
{
    kxdtmdxfimport::RegisterStringsDtmDxfImport(r);
}

int KxDtmDxfImport::Load(KxDtmBase& model, const QString& path, KxFeedback& feedback)
{
    using namespace kxdtmdxfimport;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        feedback.Note(kModule, kxdtmfiles::Text(29602).arg(path));
        return -2;
    }
    std::vector<KxDxfGroup> groups;
    KxDtmFileDefect defect;
    if (!KxDtmDxfFile::Scan(file.readAll(), groups, defect)) {
        feedback.Note(kModule, defect.Describe(path));
        return -2;
    }
    const QStringList layers = KxDtmDxfFile::Layers(groups);
    if (layers.isEmpty()) {
        feedback.Ask(kModule, 0, 0, 0, kNoTriangle);
        return -2;
    }
    const QString layer = ChooseLayer(layers, feedback);
    // The test is for null and not for empty, so a layer whose name is empty but not null would
    // still be read.
    if (layer.isNull())
        return -2;
    KxDtmDxfContent content;
    if (!KxDtmDxfFile::ReadLayer(groups, layer, content, defect)) {
        feedback.Note(kModule, defect.Describe(path));
        return -2;
    }
    KxDtmExchangeImport import;
    import.points = std::move(content.points);
    import.triangles = std::move(content.triangles);
    QString reason;
    const int built = import.Run(model, feedback, &reason);
    // Only a negative result carries a reason. For 1, too few points, Run has already asked its
    // own message, and a note here would report the same failure twice with an empty reason.
    if (built < 0)
        feedback.Note(kModule, QStringLiteral("%1: %2").arg(path, reason));
    return built == 0 ? 0 : -2;
}
