#pragma once
// KxDataLoadProgress: the progress display of KxData::LoadData on the application's main frame
// (KxPersMDIFrame or KxPersistFrame), with the text of a string id. Each scope 0 to 3 covers a quarter
// of the bar (scope i from i x 25 to (i + 1) x 25 percent), advanced by the share of the file's lines
// read so far. Shown only while the running application is one of the suite's, the text id is not 0
// and the main frame is one of the two; otherwise every call does nothing. The display ends with the
// object. UI thread only. Declared beside the store that uses it; the display itself, which drives the
// frames, is implemented in files/ui/KxDataLoadProgress.cpp.

#include <QString>
#include <cstdint>

class KxPersMDIFrame;
class KxPersistFrame;

class KxDataLoadProgress
{
public:
    explicit KxDataLoadProgress(unsigned textId);
    ~KxDataLoadProgress();
    KxDataLoadProgress(const KxDataLoadProgress&) = delete;
    KxDataLoadProgress& operator=(const KxDataLoadProgress&) = delete;

    /// The file of `scope` (0 to 3) is read next; it has `lines` lines (0 or less: unknown).
    void BeginScope(int scope, int64_t lines);
    /// `linesRead` lines of the current file have been read.
    void ShowLines(int64_t linesRead);

private:
    void Show(double percent);

    KxPersMDIFrame* m_pMdiFrame = nullptr;
    KxPersistFrame* m_pFrame = nullptr;
    int m_nScope = 0;
    int64_t m_nLines = 0;
};
