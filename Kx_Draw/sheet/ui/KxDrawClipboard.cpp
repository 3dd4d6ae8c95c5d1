// KxDrawClipboard: the element blocks of drawing sheets on the system clipboard.

#include "sheet/ui/KxDrawClipboard.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxClipboardHandles.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "objects/KxObjectType.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxNumbers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstring>

// Taken from the sheet class so that both agree on one name. It is filled during static
// initialisation, so initialisers in other source files must not rely on it.
const QString KxDrawClipboard::kMimeType = KxDrawSheet::ClipboardMimeType();

namespace kxdrawclipboard
{
/// The application's clipboard; null without a graphical application.
QClipboard* Clipboard()
{
    // QGuiApplication::clipboard() needs a QGuiApplication; under a plain QCoreApplication, or
    // with no application at all, the cast gives null.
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
    // A character takes two bytes, so 10 characters need 20; a shorter block gives an empty text
    // instead of a read past its end.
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
    // Copying comes first, so that a failed copy leaves the elements on the sheet.
    if (!CopyElements(sheet, global)) return 0;
    return sheet.DeleteSelected(feedback);
}

int KxDrawClipboard::PasteElements(KxDrawSheet& sheet, const KxRect& view, int* moved, KxPoint* position, int global,
                                   double x, double y, int mode, KxFeedback& feedback)
{
    if (moved) *moved = 0;
    // GetClipboardData accepts both forms, so the requested one has to be checked here.
    if (!kxdrawclipboard::HoldsBlock(global)) return 0;
    QByteArray block = GetClipboardData();
    if (block.isEmpty()) return 0;
    // GetClipboardData cuts the block at its stated length, which leaves out the closing zero; it
    // is put back for the sheet.
    block.append('\0');
    return sheet.PasteData(block, view, moved, position, global, x, y, mode, feedback);
}

int KxDrawClipboard::CanPaste(int global)
{
    // The answer does not tell which kind was found: blocks, point text and line references each
    // have their own paste method.
    if (kxdrawclipboard::HoldsBlock(global)) return 1;
    const QClipboard* clipboard = kxdrawclipboard::Clipboard();
    if (clipboard && KxDrawSheet::IsPointText(clipboard->text())) return 1;
    return CanPasteLine();
}

int KxDrawClipboard::CanPasteLine()
{
    const QClipboard* clipboard = kxdrawclipboard::Clipboard();
    if (!clipboard) return 0;
    const QString text = clipboard->text();
    // Only a quick look for both marks anywhere in the text. PasteLine parses strictly, so 1 here
    // does not promise that a line will be added.
    return text.contains(QStringLiteral("ORTELA-DB")) && text.contains(QStringLiteral(",1=")) ? 1 : 0;
}

int KxDrawClipboard::PasteLine(KxDrawSheet& sheet, int* moved)
{
    if (moved) *moved = 0;
    if (!CanPasteLine()) return 0;
    // CanPasteLine has made sure that there is a clipboard and a comma in its text. In
    // "ORTELA-DB=12,1=7" the first part gives the project handle 12, and the next pairs the kind 1
    // with the handle 7.
    const QStringList parts = kxdrawclipboard::Clipboard()->text().split(u',');
    const qsizetype equal = parts[0].indexOf(u'=');
    if (equal < 0 || parts[0].left(equal).compare(QStringLiteral("ORTELA-DB"), Qt::CaseInsensitive) != 0) return 0;
    const auto* base = static_cast<const KxCoorBase*>(KxClipboardHandles::Find(
        GetInt(parts[0], equal + 1, 0, nullptr), KxClipboardHandles::kDatabase));
    if (!base) return 0;
    int added = 0;
    // An empty part, such as the one after a trailing comma, ends the list. Parts of another kind
    // are skipped.
    for (qsizetype i = 1; i < parts.size() && !parts[i].isEmpty(); ++i) {
        const qsizetype at = parts[i].indexOf(u'=');
        if (at < 0 || GetInt(parts[i], 0, at, nullptr) != KxClipboardHandles::kLine) continue;
        auto* line = static_cast<KxCoorLine*>(const_cast<void*>(
            KxClipboardHandles::Find(GetInt(parts[i], at + 1, 0, nullptr), KxClipboardHandles::kLine)));
        // The handle names a line of this session; it counts only while its project still holds it.
        if (!line || base->GetLineIndex(line) < 0 || line->GetVertexCount() < 2) continue;
        tagDRAWDESC* e = ConvertLine(sheet, line);
        if (!e) continue;
        // The element's layer comes from the line's object type and is exchanged for the one of
        // the application's layer table before the sheet gets the element.
        e->pLayer = KxDrawSheet::GetTableLayer(e->pLayer, KxCoreServices::Get().GetLayers());
        sheet.EditReplace(sheet.GetLastElement(), nullptr, e, 1);
        ++added;
    }
    return added > 0 ? 1 : 0;
}

tagDRAWDESC* KxDrawClipboard::ConvertLine(const KxDrawSheet& sheet, KxCoorLine* line)
{
    std::vector<tagPOLYVERTEX> vertices;
    KxPoint probe;
    // A trial conversion of the origin shows whether the sheet can convert at all, so the results
    // in the loop below are not checked one by one.
    if (!line || !sheet.UtmToPlan(0.0, 0.0, &probe.x, &probe.y)) return nullptr;
    line->GetPolyVertices(vertices, nullptr, 1);
    if (vertices.empty()) return nullptr;
    for (tagPOLYVERTEX& v : vertices) {
        sheet.UtmToPlan(v.x, v.y, &v.x, &v.y);
        // Only x and y are converted; z is kept apart from this replacement, so that the unset
        // marker does not end up as a real height.
        if (v.z == kxUnset) v.z = 0.0;
    }
    const tag_OBJINFO* info = line->GetCode();
    const KxObjectType* type = info->pObjType;
    const QString text = line->GetName(0) + u'|' + (type ? type->GetCode() : QString()) + u'|' + info->attributes;
    // Room is asked for in characters, one more than the text for its closing zero; the copy below
    // moves the text alone, at two bytes a character.
    tagDRAWDESC* made = KxDrawBase::CreateItemFromVertices(vertices, kDrawPolyline, static_cast<int>(text.size() + 1));
    if (!made) return nullptr;
    std::memcpy(KxDrawBase::GetPointersOfElement(made, nullptr), text.utf16(), 2 * static_cast<std::size_t>(text.size()));
    tagDRAWDESC* e = KxDrawBase::ApproxItem(made, sheet.GetXScale());
    // ApproxItem returns an element of its own, so the first one is freed here, before the null
    // check, and goes away on failure too.
    KxDrawBase::FreeElement(made);
    // A line without an object type is still returned, but with an empty code in its text and no
    // layer, line type or pen set here.
    if (!e || !type) return e;
    e->pLayer = type->GetLayer();
    e->pResource = type->GetLineType(0);
    e->dwPen = type->GetPen();
    return e;
}

int KxDrawClipboard::PastePoints(KxDrawSheet& sheet, int* moved)
{
    if (moved) *moved = 0;
    const QClipboard* clipboard = kxdrawclipboard::Clipboard();
    return clipboard ? sheet.PastePoints(clipboard->text(), KxCoreServices::Get(), moved) : 0;
}

QByteArray KxDrawClipboard::GetClipboardData()
{
    const QByteArray raw = kxdrawclipboard::RawBlock();
    if (!kxdrawclipboard::Head(raw, 9).startsWith(QStringLiteral("ORTELA-DE"))) return {};
    int error = 0;
    // The length stands in the 10 characters after the 10-character mark, hence the head of 20
    // characters.
    const std::int64_t length = GetInt(kxdrawclipboard::Head(raw, 20), 10, 10, &error);
    // Those 20 characters fill 40 bytes, the least a block can have. The length counts bytes
    // without the closing zero: 101 bytes on the clipboard go with a length of 100.
    if (error != 0 || length < 40 || length > raw.size()) return {};
    return raw.left(length);
}

int KxDrawClipboard::SetClipboardData(const QByteArray& data)
{
    QClipboard* clipboard = kxdrawclipboard::Clipboard();
    if (!clipboard) return 0;
    auto* mime = new QMimeData;
    // Appending to a copy leaves the caller's bytes unchanged.
    QByteArray bytes = data;
    bytes.append('\0');
    mime->setData(kMimeType, bytes);
    // The clipboard takes ownership of the object, so it is not deleted here. The new data
    // replaces the former content, including text that PastePoints or PasteLine could have read.
    clipboard->setMimeData(mime);
    return 1;
}
