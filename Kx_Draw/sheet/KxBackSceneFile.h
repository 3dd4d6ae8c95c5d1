#pragma once
// KxBackSceneFile: back scenes read from a drawing file or a project's back-scene file (".X"). Each sheet block
// starts at its header line ("b", or "B" of old files) and runs to its last line that is no comment ("!"); a
// block becomes a free-standing sheet of type 0 without drawing settings, drawn through a layer table of its own
// made from the layer lines of the whole file, in plan coordinates. The caller owns the sheets.
//
// With several blocks and no wish for all of them, the plan is chosen through a KxBackScenePlanDecision.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxCoreServices;
class KxDrawSheet;
class KxFeedback;
class KxFile;

class KxBackSceneFile
{
public:
    /// One sheet block: its header line, its last line (from 1) and its name.
    struct Block
    {
        std::int64_t first = 0;
        std::int64_t last = 0;
        QString name;
    };

    /// The blocks of the open file in file order. A block is named after its header from column 120 on; a "B"
    /// header, or a "b" header shorter than 121 characters, gives "Plan Nummer n" with the block's number from 1.
    /// Lines before the first header belong to no block.
    static std::vector<Block> Blocks(KxFile& file);

    /// The back-scene sheet of the block from line `first` (its header) to `last`, named `name`, in plan
    /// coordinates, its slopes recalculated and its images drawn in the scene's style; null when the header
    /// cannot be read. Its layers are first looked up in the layer table of `services`.
    static std::unique_ptr<KxDrawSheet> LoadSheet(KxFile& file, std::int64_t first, std::int64_t last,
                                                  const QString& name, KxCoreServices& services, KxFeedback& feedback);

    /// The back-scene sheets of the file, numbered 1, 2, ... in the order of the result: every block with `all`
    /// set, else the only block or the one chosen through the feedback. Empty when the file cannot be opened,
    /// holds no block, the choice is cancelled or no sheet could be made. The sheets are made as LoadSheet makes them
    /// with `services`.
    static std::vector<std::unique_ptr<KxDrawSheet>> Load(const QString& path, int all, KxCoreServices& services,
                                                          KxFeedback& feedback);

    /// Draws every image of the sheet (types 5 and 6) in the scene's style: colour from the layer, no
    /// colour gradient.
    static void RestyleImages(KxDrawSheet& sheet);
};
