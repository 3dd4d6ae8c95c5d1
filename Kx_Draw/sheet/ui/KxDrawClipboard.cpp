// KxDrawClipboard: the element blocks of drawing sheets on the system clipboard.

#include "sheet/ui/KxDrawClipboard.h"

#include "sheet/KxDrawSheet.h"
#include "utilities/KxNumbers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

const QString KxDrawClipboard::kMimeType = QStringLiteral("application/x-ortela-drawing");

namespace kxdrawclipboard
{
/// The application's clipboard; null without a graphical application.
QClipboard* Clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

/// The block as it lies on the clipboard (with its final zero), empty when there is none.
QByteArray RawBlock()
{
    const QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(KxDrawClipboard::kMimeType) ? data->data(KxDrawClipboard::kMimeType)
                                                               : QByteArray();
}

/// The first `chars` characters of the block as text.
QString Head(const QByteArray& block, qsizetype chars)
{
    if (block.size() < 2 * chars) return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(block.constData()), chars);
}

/// True when the clipboard's block begins with the full mark of the form.
bool HoldsBlock(int global)
{
    const QString mark = QStringLiteral("ORTELA-DE") + (global ? u'=' : u'-');
    return Head(RawBlock(), mark.size()) == mark;
}
} // namespace kxdrawclipboard

int KxDrawClipboard::CopyElements(const KxDrawSheet& sheet, int global)
{
    QByteArray block = sheet.GetSelectedData(global);
    if (block.isEmpty()) return 0;
    // The sheet's block ends with its zero byte; the clipboard writer appends its own.
    block.chop(1);
    return SetClipboardData(block);
}

int KxDrawClipboard::CutElements(KxDrawSheet& sheet, int global, KxFeedback& feedback)
{
    if (!CopyElements(sheet, global)) return 0;
    return sheet.DeleteSelected(feedback);
}

int KxDrawClipboard::PasteElements(KxDrawSheet& sheet, const KxRect& view, int* moved, KxPoint* position, int global,
                                   double x, double y, int mode, KxFeedback& feedback)
{
    if (moved) *moved = 0;
    if (!kxdrawclipboard::HoldsBlock(global)) return 0;
    QByteArray block = GetClipboardData();
    if (block.isEmpty()) return 0;
    block.append('\0');
    return sheet.PasteData(block, view, moved, position, global, x, y, mode, feedback);
}

int KxDrawClipboard::CanPaste(int global)
{
    if (kxdrawclipboard::HoldsBlock(global)) return 1;
    const QClipboard* clipboard = kxdrawclipboard::Clipboard();
    return clipboard && KxDrawSheet::IsPointText(clipboard->text()) ? 1 : 0;
}

int KxDrawClipboard::PastePoints(KxDrawSheet& sheet, int* moved)
{
    if (moved) *moved = 0;
    const QClipboard* clipboard = kxdrawclipboard::Clipboard();
    return clipboard ? sheet.PastePoints(clipboard->text(), moved) : 0;
}

QByteArray KxDrawClipboard::GetClipboardData()
{
    const QByteArray raw = kxdrawclipboard::RawBlock();
    if (!kxdrawclipboard::Head(raw, 9).startsWith(QStringLiteral("ORTELA-DE"))) return {};
    int error = 0;
    const std::int64_t length = GetInt(kxdrawclipboard::Head(raw, 20), 10, 10, &error);
    if (error != 0 || length < 40 || length > raw.size()) return {};
    return raw.left(length);
}

int KxDrawClipboard::SetClipboardData(const QByteArray& data)
{
    QClipboard* clipboard = kxdrawclipboard::Clipboard();
    if (!clipboard) return 0;
    auto* mime = new QMimeData;
    QByteArray bytes = data;
    bytes.append('\0');
    mime->setData(kMimeType, bytes);
    clipboard->setMimeData(mime);
    return 1;
}
