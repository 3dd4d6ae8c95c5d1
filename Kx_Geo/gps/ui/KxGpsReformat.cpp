#include "gps/ui/KxGpsReformat.h"

#include "app/KxCoreServices.h"
#include "gps/KxGPSfile.h"
#include "gps/KxGpsGeoTracerReader.h"
#include "gps/KxGpsJobXmlReader.h"
#include "gps/KxGpsLandXmlReader.h"
#include "gps/KxGpsListingReader.h"
#include "gps/KxGpsOfficeReader.h"
#include "gps/KxGpsSolutionReader.h"
#include "gps/KxGpsTrimbleSsfReader.h"
#include "gps/ui/KxGeoPosTo8Dialog.h"
#include "gps/ui/KxGpsMethodTo8Dialog.h"
#include "gps/ui/KxLeicaTo8Dialog.h"
#include "gps/ui/KxTrimbleTo8Dialog.h"
#include "gps/ui/KxZeissTo8Dialog.h"
#include "platform/KxIds.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

std::unique_ptr<KxGpsFormatDialog> KxGpsReformat::MakeDialog(unsigned type, const QStringList& files, kxw::Wnd* parent)
{
    switch (type) {
    case 11:
        return std::make_unique<KxGpsMethodTo8Dialog>(files, KxGpsMethodTo8Dialog::kSumTemplateId, parent);
    case 19:
    case 20:
        return std::make_unique<KxGpsMethodTo8Dialog>(files, KxGpsMethodTo8Dialog::kSsfTemplateId, parent);
    case 12:
        return std::make_unique<KxGeoPosTo8Dialog>(files, parent);
    case 14:
    case 15:
        return std::make_unique<KxZeissTo8Dialog>(type, files, parent);
    case 16:
        return std::make_unique<KxLeicaTo8Dialog>(files, parent);
    case 22:
        return std::make_unique<KxTrimbleTo8Dialog>(files, parent);
    case 25:
        return std::make_unique<KxGpsFormatDialog>(files, 18, parent); // the Topcon caption of both
    default:
        return std::make_unique<KxGpsFormatDialog>(files, type, parent);
    }
}

void KxGpsReformat::RegisterReaders()
{
    static const bool registered = [] {
        KxGpsListingReader::Register();
        KxGpsOfficeReader::Register();
        KxGpsSolutionReader::Register();
        KxGpsGeoTracerReader::Register();
        KxGpsTrimbleSsfReader::Register();
        KxGpsJobXmlReader::Register();
        KxGpsLandXmlReader::Register();
        return true;
    }();
    Q_UNUSED(registered);
}

bool KxGpsReformat::Run(unsigned type, const QStringList& files, const KxDatum* datum, KxFeedback& feedback,
                        kxw::Wnd* parent, QString& target)
{
    if (files.isEmpty()) return false;
    RegisterReaders();
    if (type == KxGPSfile::kNativeType) { // already an 8-file: loaded as chosen
        target = files.front();
        return QFileInfo(target).isFile();
    }
    KxGPSfile file(datum, &feedback);
    if (KxCoreServices::IsInstalled()) file.SetReports(KxCoreServices::Get().GetReports(1));
    if (type == 21) return file.Convert(type, files, {});
    const std::unique_ptr<KxGpsFormatDialog> dialog = MakeDialog(type, files, parent);
    if (dialog->DoModal() != IDOK) return false;
    const KxGpsFormatOptions options = dialog->Options();
    if (options.pku && KxCoreServices::IsInstalled()) file.SetObjectTypes(KxCoreServices::Get().GetObjectTypes());
    if (!file.Convert(type, files, options)) return false;
    target = options.target;
    return true;
}
