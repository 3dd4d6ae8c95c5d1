#pragma once
// KxColorDlg: the platform's colour dialog with a caption of the caller's choice (an empty or missing
// caption keeps the platform's), and QueryColor, which runs it on the user's sixteen custom colours kept
// in the user settings (section "ColorDialog", key "USERCOLORS": sixteen 0x00BBGGRR values in decimal,
// each followed by "|"; default white), so that every colour choice of the suite offers the same custom
// colours. Colours are COLORREF values (0x00BBGGRR). UI thread only.

#include <QString>
#include <array>
#include <cstdint>

namespace kxw
{
class Wnd;
}

class KxColorDlg
{
public:
    using CustomColors = std::array<std::uint32_t, 16>;

    /// flags: the platform dialog's CC_* flags; the dialog here always starts fully opened on the initial
    /// colour, so they change nothing.
    KxColorDlg(std::uint32_t initial, unsigned flags, kxw::Wnd* parent, const QString* caption);

    /// Shows the dialog on the custom colours; IDOK or IDCANCEL. After IDOK GetColor and the custom
    /// colours hold the user's choice.
    std::int64_t DoModal();
    std::uint32_t GetColor() const { return m_color; }
    CustomColors& Custom() { return m_custom; }
    const QString& GetCaption() const { return m_caption; }

    /// Reads the custom colours from the user settings and runs the dialog with *colour as the initial
    /// colour; on OK stores the chosen colour in *colour, writes the custom colours back and answers 1;
    /// otherwise answers 0 and writes nothing.
    static int QueryColor(std::uint32_t* colour, unsigned flags, const QString* caption, kxw::Wnd* parent);

    /// The custom colours of a settings text (a missing or unreadable part reads as 0) and back.
    static CustomColors ParseCustom(const QString& text);
    static QString FormatCustom(const CustomColors& colours);

private:
    std::uint32_t m_color;
    kxw::Wnd* m_parent;
    QString m_caption;
    CustomColors m_custom{};
};
