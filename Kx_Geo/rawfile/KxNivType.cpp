#include "rawfile/KxNivType.h"

#include "rawfile/KxNivFile.h"
#include "rawfile/KxRawTexts.h"

#include "utilities/KxFeedback.h"

namespace
{
constexpr KxFileTypeRegistry::Row kNivTypes[] = {
    {1, 6530}, {2, 6531}, {10, 6532}, {4, 6533}, {3, 6534}, {9, 6535}, {5, 6536}, {6, 6537}, {7, 6538}, {8, 6539},
};
/// The raw type of each levelling type, in list order.
constexpr unsigned kNivRawTypes[] = {1, 2, 23, 4, 3, 25, 5, 21, 8, 9};
constexpr unsigned kNivDefaultSetting = 25;
} // namespace

KxNivType::KxNivType() : KxFileTypeRegistry(kNivTypes, kNivDefaultSetting)
{
}

unsigned KxNivType::NivToRaw(unsigned type) const
{
    const int index = Find(type);
    return index >= 0 ? kNivRawTypes[index] : 0;
}

std::unique_ptr<KxNivFile> KxNivType::CreateNivFile(const QString& fileName, unsigned type,
                                                    KxFeedback& feedback) const
{
    // Type 10 (LandXML) is converted by the levelling driver; its file object is the native one's.
    if (type < 1 || type > 10) {
        feedback.Ask(kxraw::NivModule(), 0, 1065, 0, 1003u);
        return nullptr;
    }
    auto file = std::make_unique<KxNivFile>(feedback);
    file->SetFileName(fileName);
    file->SetType(static_cast<int>(type));
    return file;
}
