/*
 * Maps raw file types to description texts and makes a KxRawFile for a type number, which
 * CreateRawFile checks against its own limits and not against the table.
 */
#include "rawfile/KxRawType.h"

#include "rawfile/KxRawFile.h"
#include "rawfile/KxRawTexts.h"

#include "utilities/KxFeedback.h"

namespace
{
// Type, then text id in KxRawTexts.cpp; row order is the offered order, so 26 (BETAN) comes
// second.
constexpr KxFileTypeRegistry::Row kRawTypes[] = {
    {1, 6330},  {26, 6373}, {13, 6332}, {18, 6333}, {12, 6331}, {14, 6334}, {2, 6335},  {23, 6354}, {4, 6336},
    {3, 6337},  {19, 6338}, {15, 6339}, {24, 6372}, {5, 6340},  {6, 6341},  {7, 6342},  {17, 6343}, {27, 6375},
    {20, 6344}, {16, 6345}, {22, 6346}, {8, 6347},  {9, 6350},  {10, 6348}, {11, 6349},
};
constexpr unsigned kRawTypeNotImplemented = 25;
constexpr unsigned kRawTypeLast = 27;
constexpr unsigned kRawDefaultSetting = 24;
} // namespace

KxRawType::KxRawType() : KxFileTypeRegistry(kRawTypes, kRawDefaultSetting)
{
}

std::unique_ptr<KxRawFile> KxRawType::CreateRawFile(const QString& fileName, unsigned type,
                                                    KxFeedback& feedback) const
{
    // Type 21 has no row above yet passes and gets a reader; 0, 25 and 28 get none.
    if (type < 1 || type > kRawTypeLast || type == kRawTypeNotImplemented) {
        feedback.Ask(kxraw::RawModule(), 0, 1065, 0, 1003u);
        return nullptr;
    }
    auto file = std::make_unique<KxRawFile>(feedback);
    file->SetFileName(fileName);
    file->SetType(static_cast<int>(type));
    return file;
}
