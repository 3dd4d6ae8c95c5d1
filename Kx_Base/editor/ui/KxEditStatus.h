#pragma once
// KxEditStatus: the status indicators of the editor window, the user tab stops and the next tab column, Tab and
// Back-Tab on whole lines, the stepwise font size and the small display values painting and scrolling ask for. Owned by
// the window (KxEditCore::Status); UI thread only.

class KxEditCore;

class KxEditStatus
{
public:
    explicit KxEditStatus(KxEditCore& core);
    ~KxEditStatus();
    KxEditStatus(const KxEditStatus&) = delete;
    KxEditStatus& operator=(const KxEditStatus&) = delete;

private:
    KxEditCore& m_core;
};
