#pragma once
// KxProfLayoutFile: the profile layout file (".PRM"), a complete profile layout as text in UTF-8 with byte-order
// mark: a comment head with the band count, the format line "R0|V1.0", the records of the profile parameters
// ("RA%d|"), of every band ("RH%d-%d|"), then three sections of additional drawing elements as metafile records,
// each behind a comment block and its marker line: "." the line section, ":" the long section (with the alignment
// records "RX%d|" first when the layout draws the alignment), "Q" the cross section. Elements on the layer
// "PROFILE" are made from the parameters and are never written.
//
// A layout sheet edits the additions of one plan type (its layout type) and keeps those of the two others as two
// element lists A and B: type 1 writes sheet, A, B; type 2 A, sheet, B; type 3 A, B, sheet. When the alignment is
// drawn the additions are written lower by the height of the alignment bands; the sheet and the lists stay where
// they are, so saving twice gives the same file.
//
// Reading: the parameter records are read by the parameter sets (KxParams); the sections are found in one pass over
// the file (ScanSections) and read by KxProfParam::LoadMetaFile. Writing goes through a temporary file beside the
// target: a write that fails leaves the old file. UI thread only.

#include <QString>

#include <cstdint>
#include <vector>

class KxDrawSheet;
class KxFeedback;
class KxFile;
class KxLayers;
class KxProfParam;
struct tagDRAWDESC;

class KxProfLayoutFile
{
public:
    /// The line range (from 1) of each section; a section without its marker starts at line 1. `lines` is the
    /// file's line count.
    struct Sections
    {
        std::int64_t first[3] = {1, 1, 1};
        std::int64_t last[3] = {0, 0, 0};
        std::int64_t lines = 0;
    };

    /// Writes the layout with the additions of the sheet and both lists (`layoutType` 1 to 3 says which section
    /// is the sheet's). `commentLine` is the second line's text after "! " (the standard comment line with the
    /// time of writing). 1 when the whole file was written; 0 when it could not be created or a write failed (an
    /// old file then stays as it was).
    static int Write(const QString& fileName, const KxDrawSheet& sheet, const KxProfParam& layout,
                     const tagDRAWDESC* listA, const tagDRAWDESC* listB, unsigned layoutType,
                     const QString& commentLine, KxFeedback& feedback);

    /// The number of horizon bands the file defines: the highest band of its band records ("RH3-12|...", or the
    /// older fixed-column "R312" form), at least 1 for a file that opens; 0 when it does not open or is empty.
    static int CountBands(const QString& fileName);
    /// The same as the layout dialog's loader counts them: older records take the three characters after "R" as
    /// a number above 100 (band = number / 100, item = number mod 100).
    static int CountBandsOfLoader(const QString& fileName);
    /// The band and item numbers (from 1) of one record line; 0 when the line is no band record. `loaderForm`
    /// reads the older records as the layout dialog's loader does.
    static int ParseBandRecord(const QString& line, int loaderForm, int* band, int* item);

    /// The sections of an open file, found in one pass: the last line beginning with "." or ":" and the last line
    /// "Q" or "q" alone (a slope record begins with "q") is the marker of the line, long and cross section; each
    /// section runs from its marker to the line before the nearest later marker of another section, or to the last
    /// line.
    static Sections ScanSections(KxFile& file);

    /// Stores every layer's visibility in table order, then hides "PROFILE" and shows every other layer (what a
    /// layout file keeps is what stays visible). 1 when any visibility changed.
    static int HideProfileLayer(KxLayers& layers, std::vector<int>& visibility);
    /// Gives every layer the visibility stored for it.
    static void RestoreLayerVisibility(KxLayers& layers, const std::vector<int>& visibility);
};
