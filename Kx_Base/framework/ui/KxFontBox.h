#pragma once
// KxFontBox: a combo box of the installed font families.
//
// Flags 1 (the default) list the fixed-pitch families only (the text editor and the listings need
// them): a family must be fixed pitch and, in an 8-point font, "i" as wide as "W". Any other flags
// list the outline (TrueType-like) families of any pitch. Vertical faces ("@...") are never listed.
// Each entry keeps its type bits: 0x100 enumerated, 0x200 outline (TrueType), 0x800 raster.
//
// UI thread only.

#include "platform/KxCtrl.h"

#include <QList>
#include <QString>

class KxFontBox : public kxw::ComboBox
{
public:
    static constexpr unsigned kTypePrinter = 0x100;
    static constexpr unsigned kTypeTrueType = 0x200;
    static constexpr unsigned kTypeDevice = 0x400;
    static constexpr unsigned kTypeRaster = 0x800;

    struct FontEntry
    {
        QString name;
        int charSet = 0;      ///< 0: the family writes Latin (ANSI)
        unsigned type = 0;
    };

    KxFontBox();
    ~KxFontBox() override;

    void SetFlags(unsigned long flags) { m_flags = flags; }
    /// Creates the box at (0, 0), 120 x 160 points, and fills it; selects "Courier New" (or the
    /// first family that begins with it).
    bool Create(int id, kxw::Wnd* parent);

    /// Refills the list from the font database, keeping the current text.
    void EnumFontFamilies();
    /// The selected entry's name, or the edit text when nothing is selected.
    QString GetTheText() const;
    /// Selects the first entry equal to (exact) or beginning with the text, without regard to case;
    /// without one the selection is cleared and the text put into the edit field.
    void SetTheText(const QString& text, int exact);
    /// 0 without a selection; else bit 0: the entry's character set is 0, bit 1: outline font.
    unsigned GetType() const;
    /// The entries of the list, in list order.
    const QList<FontEntry>& GetEntries() const { return m_entries; }

    /// Whether a family passes the filter of the flags.
    static bool Accepts(const QString& family, unsigned long flags);

private:
    unsigned long m_flags = 1;
    QList<FontEntry> m_entries;
};
