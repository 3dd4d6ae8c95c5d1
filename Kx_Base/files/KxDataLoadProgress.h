#pragma once
// KxDataLoadProgress: the progress display of KxData::LoadData on the application's main frame
// (KxPersMDIFrame or KxPersistFrame), with the text of a string id. Each scope 0 to 3 covers a quarter
// of the bar (scope i from i x 25 to (i + 1) x 25 percent), advanced by the share of the file's lines
// read so far. Shown only while the running application is one of the suite's, the text id is not 0
// and the main frame is one of the two; otherwise every call does nothing. The display ends with the
// object. UI thread only. The display on the frames belongs to the user interface, which installs its maker
// (SetDisplayMaker, files/ui/KxDataLoadDisplay.cpp); without it nothing is shown.

#include <QString>
#include <cstdint>
#include <memory>

/// The bar that shows a load's progress (made for the text id; the display ends with the object).
class KxDataLoadDisplay
{
public:
    virtual ~KxDataLoadDisplay() = default;
    virtual void Show(double percent) = 0;
};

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

    /// The maker of the display for a text id (null: none, or nothing to show); returns the previous one.
    using DisplayMaker = std::unique_ptr<KxDataLoadDisplay> (*)(unsigned textId);
    static DisplayMaker SetDisplayMaker(DisplayMaker maker);

private:
    void Show(double percent);

    std::unique_ptr<KxDataLoadDisplay> m_pDisplay;
    int m_nScope = 0;
    int64_t m_nLines = 0;
};
