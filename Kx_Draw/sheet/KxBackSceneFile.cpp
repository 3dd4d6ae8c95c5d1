/*
 * Turns a drawing file into free-standing sheets in two passes over the same open file. Load first
 * has Blocks scan it for line ranges, narrows these to one if a choice is needed, then hands each
 * range to LoadSheet. That method sizes a sheet from the block's header line, gives it the layers
 * of the whole file, reads the elements and restyles the images. The file must stay open until the
 * last sheet is built, because a block holds only line numbers and a name, not the text.
 */
#include "sheet/KxBackSceneFile.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawDesc.h"
#include "files/KxFile.h"
#include "objects/KxLayer.h"
#include "platform/KxFormat.h"
#include "sheet/KxBackScenePlanDecision.h"
#include "sheet/KxDrawFileRecords.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <string_view>

namespace
{
/// Widest line the walk looks at whole (layer definitions and header names); longer lines are cut there.
constexpr std::uint64_t kSceneLineWidth = 1u << 20;
/// A header's name begins at this column.
constexpr qsizetype kSceneNameColumn = 120;
/// Sheets are made slightly larger than their header says.
constexpr double kSceneSizeMargin = 0.001;
/// "Plan Nummer %Id": the name of a block whose header holds none.
constexpr unsigned kScenePlanNumber = 12411;
/// The image values of the colour gradient.
constexpr std::int64_t kSceneGradientSlot = 4;

QString SceneBlockName(std::u16string_view line, std::int64_t number)
{
    // The line must not be empty, since front() is read first; Blocks checks that. A line of 120
    // characters gets the numbered name, one of 121 gives a name of one character.
    if (line.front() == u'B' || static_cast<qsizetype>(line.size()) <= kSceneNameColumn)
        return kxw::Format(kxframework::Text(kScenePlanNumber), number);
    return QString::fromUtf16(line.data() + kSceneNameColumn, static_cast<qsizetype>(line.size()) - kSceneNameColumn);
}

/// The layer definitions of the whole file (its "a" lines from column 4 on), in file order.
QStringList SceneLayerDefinitions(KxFile& file)
{
    QStringList definitions;
    for (std::uint64_t line = 1;; ++line) {
        std::u16string_view chars;
        if (file.ReadFixed(line, kSceneLineWidth, chars) < 0) break;
        // A line of four characters or fewer has no text left after the prefix and is skipped, so
        // no empty definition reaches the sheet.
        if (chars.size() > 4 && chars.front() == u'a')
            definitions << QString::fromUtf16(chars.data() + 4, static_cast<qsizetype>(chars.size()) - 4);
    }
    return definitions;
}

/// Keeps only the block the user chooses; false when nobody chose one.
bool SceneChooseBlock(std::vector<KxBackSceneFile::Block>& blocks, KxFeedback& feedback)
{
    QStringList names;
    for (const KxBackSceneFile::Block& block : blocks)
        names << block.name;
    KxBackScenePlanDecision decision(names);
    // The index is checked against both ends because it comes from outside: -1 means nobody chose,
    // and a value at or past the size would read beyond the vector.
    if (!feedback.Decide(decision) || decision.chosen < 0 || decision.chosen >= names.size()) return false;
    const KxBackSceneFile::Block chosen = blocks[static_cast<std::size_t>(decision.chosen)];
    blocks = {chosen};
    return true;
}
} // namespace

std::vector<KxBackSceneFile::Block> KxBackSceneFile::Blocks(KxFile& file)
{
    std::vector<Block> blocks;
    for (std::int64_t line = 1;; ++line) {
        std::u16string_view chars;
        if (file.ReadFixed(static_cast<std::uint64_t>(line), kSceneLineWidth, chars) < 0) break;
        if (!chars.empty() && KxDrawFileRecords::IsHeaderLetter(QChar(chars.front()))) {
            const auto number = static_cast<std::int64_t>(blocks.size()) + 1;
            // A new block starts with last equal to first, so a header without elements is a valid
            // range of one line. The number counts the named blocks too: an unnamed third block
            // gets 3.
            blocks.push_back({line, line, SceneBlockName(chars, number)});
        } else if (!blocks.empty() && (chars.empty() || chars.front() != u'!')) {
            blocks.back().last = line;
        }
    }
    return blocks;
}

std::unique_ptr<KxDrawSheet> KxBackSceneFile::LoadSheet(KxFile& file, std::int64_t first, std::int64_t last,
                                                        const QString& name, KxCoreServices& services,
                                                        KxFeedback& feedback)
{
    QString text;
    if (file.Read(text, static_cast<std::uint64_t>(first), 0) < 0) return nullptr;
    KxDrawFileRecords::Header header;
    if (!KxDrawFileRecords::ReadHeader(text, name, header)) return nullptr;
    auto sheet = std::make_unique<KxDrawSheet>(header.params[6] + kSceneSizeMargin,
                                               header.params[7] + kSceneSizeMargin, nullptr, kSheetSitePlan, name);
    sheet->SetLayers(services.GetLayers());
    if (!sheet->Start(header.params, 0, 0, 1)) return nullptr;
    sheet->CreateLayers(0);
    for (const QString& definition : SceneLayerDefinitions(file))
        sheet->AddTmpLayer(definition);
    // The header line itself holds no element.
    if (last > first) sheet->LoadMetaFile(&file, first + 1, last, 0, nullptr, feedback);
    sheet->ReCalcSlopes(0, 0);
    RestyleImages(*sheet);
    sheet->CreateLayers(1);
    return sheet;
}

std::vector<std::unique_ptr<KxDrawSheet>> KxBackSceneFile::Load(const QString& path, int all, KxCoreServices& services,
                                                                KxFeedback& feedback)
{
    std::vector<std::unique_ptr<KxDrawSheet>> sheets;
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, 1, 13, 26)) return sheets;
    std::vector<Block> blocks = Blocks(file);
    // A refused choice empties the list instead of returning, so that the file is still closed
    // below.
    if (blocks.size() > 1 && !all && !SceneChooseBlock(blocks, feedback)) blocks.clear();
    for (const Block& block : blocks) {
        std::unique_ptr<KxDrawSheet> sheet = LoadSheet(file, block.first, block.last, block.name, services, feedback);
        if (!sheet) continue;
        // The number follows the sheets made, not the blocks: if the second of three blocks fails,
        // the third becomes sheet 2.
        sheet->SetNumber(static_cast<int>(sheets.size()) + 1);
        sheets.push_back(std::move(sheet));
    }
    file.Close(0);
    return sheets;
}

void KxBackSceneFile::RestyleImages(KxDrawSheet& sheet)
{
    for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (!KxDrawDesc::IsImage(e->nType)) continue;
        e->dwPen = KxLayer::ComposeWeightColor(0, 1, 0, 1, 1);
        double* values = KxDrawDesc::Slots(e);
        // The gradient takes two neighbouring slots, 4 and 5, and both are cleared in the element
        // itself.
        values[kSceneGradientSlot] = 0.0;
        values[kSceneGradientSlot + 1] = 0.0;
    }
}
