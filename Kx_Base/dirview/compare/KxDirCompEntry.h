#pragma once
// DirCompEntry: one object of a directory comparison, present on the left, the right or both sides.

#include "utilities/KxTime.h"

#include <QString>
#include <memory>

/// One side's copy of an object: its own name (the side's letter case), kind, size and last write time.
struct KxDirCompSide
{
    QString name;
    bool folder = false;
    double size = 0;       ///< bytes
    KxFileTime fileTime;   ///< last write time
    double time = 0;       ///< the same as a local day number (KxTime::GetTime(0))
};

struct DirCompEntry
{
    std::unique_ptr<KxDirCompSide> m_pLeft;  ///< null when absent on the left
    std::unique_ptr<KxDirCompSide> m_pRight; ///< null when absent on the right
    QString m_Key;            ///< path below the compared folders, "/" between levels, folders end with "/"
    int m_nParent = -1;       ///< index of the folder entry above, -1 at the top level
    int m_nDepth = 0;         ///< number of folders above
    bool m_bFolder = false;
    bool m_bRow = false;      ///< the entry has rows in the trees (and the report)
    int m_nSubCount = 0;      ///< 0 for a file; for a folder 1 + the entries below it, which follow it
    int m_nKind = 0;          ///< 0 nothing visible, 1 left only, 2 right only, 3 left newer, 4 right newer,
                              ///< 5 different, 6 identical
    int m_bNewer = 0;         ///< the left file is newer than the newer limit
    int m_nLeftImage = -1;
    int m_nRightImage = -1;
    int m_nOperation = -1;    ///< operation code (KxDirCompOperations)

    const KxDirCompSide* Side(int side) const { return side == 1 ? m_pLeft.get() : m_pRight.get(); }
    /// The left name, else the right one.
    const QString& Name() const { return m_pLeft ? m_pLeft->name : m_pRight->name; }
};
