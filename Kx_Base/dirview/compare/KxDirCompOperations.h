#pragma once
// KxDirCompOperations: the operation codes of a directory comparison, their defaults, the summaries of
// folders and what the popup menus of the operations tree change.
//
// Codes: 0 no (visible) file below, 1 various file operations below, 2 no file operation, 3 no file
// operation (?), 4 copy right, 5 copy left, 6 move right, 7 move left, 8 delete left, 9 delete right,
// 10 delete both; 11 various directory operations below, 12/14 copy the directory structure right/left,
// 16/18 move it right/left, 20/22/24 delete it on the left/right/both sides (a folder's row may show the
// odd code + 1 when the operation concerns the folder itself).

#include <QString>
#include <array>
#include <vector>

class KxDirCompare;

class KxDirCompOperations
{
public:
    /// The tool tip of a code (part code of the operations' texts).
    static QString CodeText(int code);
    /// The menu item of a code: file codes 2 to 10, folder codes 0 and 12 to 24.
    static QString MenuText(int code);
    /// The report text of a file code 2 to 10.
    static QString ReportText(int code);

    /// Every folder gets 2, every file the code of its kind from defaults[kind - 1] (six codes).
    static void SetDefaultOperations(KxDirCompare& compare, const std::array<int, 6>& defaults);
    static int CombineOperations(int a, int b);
    /// The summary of the visible entries below folder (-1: top); with recurse stored in every folder.
    static int AggregateOperations(KxDirCompare& compare, int folder, bool recurse);

    /// Flags of the seven folder operations (copy right, copy left, move right, move left, delete left,
    /// delete right, delete both) that apply to the folder, with deep also to the folders below.
    static void GetFolderOptions(const KxDirCompare& compare, int folder, std::array<bool, 7>& flags, bool deep);
    /// Whether a file of the kind may take the code.
    static bool AllowsCode(int kind, int code);
    /// The codes the file menu offers for an entry of the kind (2 to 10).
    static std::vector<int> FileMenuCodes(int kind);

    /// The file menu's choice on entry i: a file takes the code, a folder gives it to every file of its
    /// range that allows it; the summaries above are recomputed. True when something changed.
    static bool ApplyFileCode(KxDirCompare& compare, int i, int code);
    /// The folder menu's choice (12 .. 24, or 0 for none) on folder i and every folder below that offers
    /// it; then the summaries above. True when the folder's code changed.
    static bool ApplyFolderCode(KxDirCompare& compare, int i, int code);
    /// The image of a folder's code: code + 1 when the operation concerns the folder itself.
    static int FolderImage(const KxDirCompare& compare, int folder);

private:
    static void UpdateParents(KxDirCompare& compare, int i);
};
