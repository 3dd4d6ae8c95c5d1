/*
 * Wraps a feedback and steps in once a WGS file decision has been accepted. Decide asks the
 * wrapped feedback first, then sends a save to CheckExport and a load to Convert, and withdraws
 * the acceptance when either returns false. Convert replaces the path and type in the decision, so
 * the caller goes on with the native file as if that had been chosen.
 */
#include "wgsfiles/KxWgsFileRoad.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "gps/KxWgsExportCheck.h"
#include "gps/KxWgsImportDecision.h"
#include "gps/KxWgsPointTexts.h"
#include "objects/KxObjectTypes.h"
#include "obsanalysis/KxWgsFileDecision.h"
#include "obsanalysis/KxWgsPointFiles.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"

#include <QFileInfo>

namespace
{
constexpr unsigned kWgsRoadFirstReceiver = 180;
constexpr unsigned kWgsRoadLastReceiver = 184;
/// The last receiver type that cannot be written (LandXML can).
constexpr unsigned kWgsRoadLastUnwritable = 183;
constexpr unsigned kWgsRoadNotImplementedText = 1003;
constexpr unsigned kWgsRoadNotImplementedPicture = 1065;
constexpr unsigned kWgsRoadSameNamePicture = 1090;
constexpr unsigned kWgsRoadSameNameText = 22492;
} // namespace

KXW_REGISTER_RESOURCES(KxWgsFileRoad)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), kWgsRoadSameNameText,
                QStringLiteral("Die anzulegende Datei %s hat denselben Namen wie die gegebene Datei."));
}

KxWgsFileRoad::KxWgsFileRoad(KxFeedback& inner, KxProject& project, KxStdType* registry, KxObjectTypes* types, int wgs)
    : m_inner(inner), m_project(project), m_registry(registry), m_types(types), m_wgs(wgs)
{}

bool KxWgsFileRoad::Decide(KxDecision& decision)
{
    const bool taken = m_inner.Decide(decision);
    auto* file = dynamic_cast<KxWgsFileDecision*>(&decision);
    // Other kinds of decision, refused ones and files that were not accepted go back with the
    // inner answer unchanged.
    if (!taken || !file || !file->accepted) return taken;
    const bool ok = file->save ? CheckExport(*file) : Convert(*file);
    if (!ok) file->accepted = false;
    return ok;
}

bool KxWgsFileRoad::Convert(KxWgsFileDecision& file)
{
    if (file.fileType < kWgsRoadFirstReceiver || file.fileType > kWgsRoadLastReceiver) return true;
    const auto format = static_cast<KxWgsReceiverReader::Format>(file.fileType);
    KxWgsImportDecision import(format, file.path, m_wgs);
    if (format == KxWgsReceiverReader::kLeicaSki) import.skiInfos = KxWgsReceiverReader::ScanSkiInfos(file.path);
    KxWgsImportDecision* asked = &import;
    // The callback holds a pointer to the local import, so it may be called only while this
    // function runs, as the import dialog does from inside Decide.
    asked->convert = [this, asked] { return WriteNative(*asked); };
    if (!m_inner.Decide(import) || !import.accepted) return false;
    // A feedback that accepts without calling convert leaves converted false, and the file is
    // written here. The flag also prevents a second run, which in append mode would add the points
    // twice.
    if (!import.converted && !WriteNative(import)) return false;
    m_formatName = KxWgsReceiverReader::FormatName(format);
    m_converted = import.target;
    file.path = import.target;
    file.fileType = import.kind == KxWgsPointWriter::kGeographic ? 1u : 4u;
    return true;
}

bool KxWgsFileRoad::WriteNative(KxWgsImportDecision& import)
{
    // Absolute paths are compared so that a relative and a full name of one file count as equal;
    // otherwise the writer's target would be the file being read.
    if (QFileInfo(import.target).absoluteFilePath() == QFileInfo(import.source).absoluteFilePath()) {
        m_inner.Ask(QString::fromLatin1(kxwgs::kModule), import.GetDialogId(), kWgsRoadSameNamePicture, 0,
                    kWgsRoadSameNameText, import.target);
        return false;
    }
    KxWgsPointWriter writer(m_project.GetOrMakeDatum(), m_wgs, import.kind, m_inner);
    // The conversion is used only when the user asked for it, object types exist and their
    // conversion could be initialised; otherwise the import runs without it.
    if (import.pku && m_types && m_types->InitPkuConvert()) writer.SetPkuConversion(m_types);
    KxWgsReceiverReader reader(writer, m_types);
    reader.SetPointKind(import.pointKind);
    if (!reader.Run(import.format, import.source, import.target,
                    import.append ? KxWgsPointWriter::kAppend : KxWgsPointWriter::kOverwrite))
        return false;
    import.converted = true;
    return true;
}

bool KxWgsFileRoad::CheckExport(const KxWgsFileDecision& file)
{
    // Type 184 passes this test, although Convert treats it as a receiver's format when loading.
    if (file.fileType >= kWgsRoadFirstReceiver && file.fileType <= kWgsRoadLastUnwritable) {
        m_inner.Ask(QString::fromLatin1(kxwgs::kModule), 0, kWgsRoadNotImplementedPicture, 0,
                    kWgsRoadNotImplementedText);
        return false;
    }
    const KxDatum* datum = m_project.GetOrMakeDatum();
    const KxPointArray* points = m_project.GetPointArray();
    // Without a datum or a point array there is nothing to ask about, and the save goes on.
    if (!datum || !points) return true;
    // The type that the save takes when none was chosen.
    const unsigned type =
        file.fileType ? file.fileType : (m_registry ? m_registry->GetDefaultType(KxStdType::kGeographic, 0) : 1);
    // The kind follows the type settled above: 0 became the registry's default, or 1 without a
    // registry.
    const int kind = KxWgsPointFiles::KindOfType(m_registry, type);
    const KxWgsExportCheck::Test test = KxWgsExportCheck::Choose(m_wgs, datum->IsWgsBased() != 0, kind);
    const KxWgsExportCheck::Counts counts = KxWgsExportCheck::Count(*points, file.selectedOnly);
    return KxWgsExportCheck::Confirm(test, counts, datum->GetSiteLevel(), file.GetDialogId(), m_inner);
}
