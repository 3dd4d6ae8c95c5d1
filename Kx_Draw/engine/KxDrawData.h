#pragma once
// KxDrawData: the drawing settings of a drawing document, made with defaults; the sheets keep a pointer to it
// (not owned). Only the settings that the drawing sheet reads are here so far.
//
// UI thread only.

class KxDrawData
{
public:
    KxDrawData();
    virtual ~KxDrawData();
    KxDrawData(const KxDrawData&) = delete;
    KxDrawData& operator=(const KxDrawData&) = delete;

    /// Rectangle and fence selection add elements (1, the default) or remove them (0).
    int GetSelectionMode() const { return m_nSelectionMode; }
    void SetSelectionMode(int mode) { m_nSelectionMode = mode; }

private:
    int m_nSelectionMode = 1;
};
