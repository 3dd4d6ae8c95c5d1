// KxColorDlg: the colour dialog through the modal loop, and the custom colours in the user settings.

#include "framework/ui/KxColorDlg.h"

#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxModalLoop.h"
#include "platform/KxWnd.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QColorDialog>

using namespace kxw;

namespace
{
// Carries sixteen custom colours from the settings text into a dialog object, from there into Qt's
// process-wide slots, and back the same way once the user accepts. QueryColor drives the whole
// path and is the part that touches the settings; DoModal works on the object alone. Any result
// but IDOK leaves the object's colours, the caller's colour and the stored text as they were.
const QString kSectionColorDlg = QStringLiteral("ColorDialog");
const QString kKeyColorDlg = QStringLiteral("USERCOLORS");
constexpr int kUserScope = 1;

QColor FromColorRef(std::uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

std::uint32_t ToColorRef(const QColor& c)
{
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}
} // namespace

KxColorDlg::KxColorDlg(std::uint32_t initial, unsigned, Wnd* parent, const QString* caption)
    : m_color(initial), m_parent(parent), m_caption(caption ? *caption : QString())
{
    m_custom.fill(0xFFFFFF);
}

std::int64_t KxColorDlg::DoModal()
{
    // The platform dialog keeps its custom colours process-wide: ours go in before and come back after.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, FromColorRef(m_custom[std::size_t(i)]));
    FileDialogRecord record;
    record.kind = FileDialogRecord::Kind::Colour;
    record.caption = m_caption;
    record.colour = m_color;
    // The callback reads and writes the colour through the record, so m_color changes only after
    // acceptance.
    const bool chosen = ModalLoop::FileDialog(record, [this, &record] {
        QColorDialog dialog(FromColorRef(record.colour), m_parent ? m_parent->GetWidget() : nullptr);
        if (!m_caption.isEmpty())
            dialog.setWindowTitle(m_caption);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        record.colour = ToColorRef(dialog.selectedColor());
        return true;
    });
    if (!chosen)
        return IDCANCEL;
    m_color = record.colour & 0xFFFFFF;
    for (int i = 0; i < 16; ++i)
        m_custom[std::size_t(i)] = ToColorRef(QColorDialog::customColor(i));
    return IDOK;
}

KxColorDlg::CustomColors KxColorDlg::ParseCustom(const QString& text)
{
    CustomColors colours{};
    for (int i = 0; i < 16; ++i) {
        int error = 0;
        const std::int64_t value = GetInt(StrPart(text, i, u'|'), 0, 0, &error);
        // An entry always comes out within 24 bits: 16777215 stays 0xFFFFFF, -1 becomes 0, and
        // 16777216 loses its upper bit and also becomes 0.
        colours[std::size_t(i)] = error == 2 || value < 0 ? 0u : std::uint32_t(value & 0xFFFFFF);
    }
    return colours;
}

QString KxColorDlg::FormatCustom(const CustomColors& colours)
{
    QString text;
    // The separator follows the last colour too, so sixteen whites give "16777215|" sixteen times.
    for (std::uint32_t c : colours)
        text += QString::number(c) + QLatin1Char('|');
    return text;
}

int KxColorDlg::QueryColor(std::uint32_t* colour, unsigned flags, const QString* caption, Wnd* parent)
{
    if (!colour)
        return 0;
    KxWinApp* app = KxWinApp::Current();
    KxPersistence* persist = app ? app->GetPersist() : nullptr;
    CustomColors defaults;
    defaults.fill(0xFFFFFF);
    // Prefilled with whites, so the dialog has valid custom colours even when there is no
    // persistence object to load from.
    QString stored = FormatCustom(defaults);
    if (persist)
        persist->LoadKey(kUserScope, kSectionColorDlg, kKeyColorDlg, &stored);

    KxColorDlg dialog(*colour, flags, parent, caption);
    dialog.Custom() = ParseCustom(stored);
    if (dialog.DoModal() != IDOK)
        return 0;
    *colour = dialog.GetColor();
    QString text = FormatCustom(dialog.Custom());
    // Without a persistence object the chosen colour still reaches the caller; just the custom
    // colours are not kept.
    if (persist)
        persist->SaveKey(kUserScope, kSectionColorDlg, kKeyColorDlg, &text);
    return 1;
}
