/*
 * Maps GNSS file types to their place in the dialogs' list and makes the matching reader, or gives
 * a notice through the feedback when there is none. A new reader only knows its file name; the
 * caller still has to open it.
 */
#include "fieldrep/KxGpsType.h"

#include "fieldrep/KxFieldRepTexts.h"
#include "fieldrep/KxGpsJobXMLFile.h"
#include "fieldrep/KxGpsTrimbleFile.h"

#include "utilities/KxFeedback.h"

namespace kxgpstype
{
// The row order is the list index, not the type number: type 24 has index 1 and type 21 index 15.
// Moving a row shifts the indexes.
constexpr KxFileTypeRegistry::Row kGpsTypes[] = {
    {5, 6170},  {24, 6171}, {10, 6172}, {11, 6173}, {12, 6174}, {13, 6175}, {14, 6176},
    {15, 6177}, {28, 6189}, {16, 6178}, {17, 6179}, {18, 6180}, {25, 6181}, {19, 6182},
    {20, 6183}, {21, 6184}, {22, 6185}, {23, 6186}, {26, 6187}, {27, 6188},
};
// The number of a setting, not of a GNSS type, although 26 is also the JobXML type.
constexpr unsigned kGpsDefaultSetting = 26;
constexpr unsigned kTrimbleDc = 21;
} // namespace kxgpstype

KxGpsType::KxGpsType() : KxFileTypeRegistry(kxgpstype::kGpsTypes, kxgpstype::kGpsDefaultSetting)
{
}

namespace kxgpstype
{
std::unique_ptr<KxGpsFile> NotYetImplemented(KxFeedback& feedback)
{
    feedback.Ask(QStringLiteral("GpsFile"), 0, 1065, 0, 1003u);
    return nullptr;
}
} // namespace kxgpstype

std::unique_ptr<KxGpsFile> KxGpsType::CreateGpsFileFieldbook(const QString&, unsigned, KxFeedback& feedback) const
{
    return kxgpstype::NotYetImplemented(feedback);
}

std::unique_ptr<KxGpsFile> KxGpsType::CreateGpsFile(const QString& path, unsigned type, KxFeedback& feedback) const
{
    if (type == KxGpsJobXMLFile::kGpsType) {
        auto file = std::make_unique<KxGpsJobXMLFile>(feedback);
        file->SetFileName(path);
        return file;
    }
    if (type != kxgpstype::kTrimbleDc)
        return kxgpstype::NotYetImplemented(feedback);
    auto file = std::make_unique<KxGpsTrimbleFile>(feedback);
    file->SetFileName(path);
    return file;
}
