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

    // Snapping and printing: what the sheet's drawing passes and snaps read.

    /// Snap on (SNAPMODE): a click first looks for point symbols.
    int GetSnapMode() const { return m_nSnapMode; }
    void SetSnapMode(int mode) { m_nSnapMode = mode; }
    /// The snap flag bits 4 to 128 (SNAPTYPE): symbol, vertex, middle, arc centre, perpendicular foot, crossing.
    unsigned GetSnapType() const { return m_nSnapType; }
    void SetSnapType(unsigned flags) { m_nSnapType = flags; }
    /// Print settings of section "PrintViewSettings": colours are not distinguished when printing (BLACKONLY),
    /// line weights are (LINEWEIGHT).
    int GetBlackOnly() const { return m_bBlackOnly; }
    void SetBlackOnly(int on) { m_bBlackOnly = on; }
    int GetLineWeight() const { return m_bLineWeight; }
    void SetLineWeight(int on) { m_bLineWeight = on; }

private:
    int m_nSelectionMode = 1;
    int m_nSnapMode = 0;
    unsigned m_nSnapType = 0;
    int m_bBlackOnly = 0;
    int m_bLineWeight = 0;
};
