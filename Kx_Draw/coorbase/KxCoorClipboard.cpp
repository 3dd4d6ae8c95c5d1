// KxCoorClipboard: copying points and items to the system clipboard, pasting point and pointer texts, and duplicating
// the active item.

#include "coorbase/KxCoorBase.h"

#include "api/KxAxes.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxClipboardHandles.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorUndo.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>

namespace kxcoorclipboard
{
const QString kPointerHeader = QStringLiteral("ORTELA-DB");
const QString kPlanHeader = QStringLiteral("ORTELA-DE=");
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
/// The item kind of lines in the project views (shown when a pasted polyline would stay hidden).
constexpr unsigned kLineItemKind = 7;

/// The clipboard of the application; null without a graphical application (batch runs).
QClipboard* Clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

/// The sheet's world block of drawing elements on the clipboard, empty when it holds none.
QByteArray PlanBlock(const QClipboard& clipboard)
{
    const QMimeData* data = clipboard.mimeData();
    const QString type = KxDrawSheet::ClipboardMimeType();
    if (!data || !data->hasFormat(type)) return {};
    const QByteArray block = data->data(type);
    const QByteArray mark = QByteArray(reinterpret_cast<const char*>(kPlanHeader.utf16()), 2 * kPlanHeader.size());
    return block.startsWith(mark) ? block : QByteArray();
}

/// The first field of the user's decimal separator.
char16_t DecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? u'.' : point.front().unicode();
}
} // namespace kxcoorclipboard

KxCoorClipboard::KxCoorClipboard(KxCoorBase& base) : m_base(base) {}

int KxCoorClipboard::GetCopyType(int kind) const
{
    unsigned active = 0;
    const bool item = m_base.GetActiveItem(&active) >= 0 && (active == 1 || (active >= 3 && active <= 5));
    // An active item takes precedence over points; of its kinds polylines and alignments are copied here.
    if (item && active == KxCoorBase::kActiveAxis) return ActiveAxis() ? KxCoorBase::kActiveAxis : -1;
    if (item) return active == KxCoorBase::kActiveLine ? KxCoorBase::kActiveLine : -1;
    const bool point = m_base.GetActivePoint() >= 0;
    const bool selected = m_base.GetSelPointCount() > 0;
    if (kind == 1) return point ? 0 : -1;
    if (kind == 2) return selected ? 0 : -1;
    return point || selected ? 0 : -1;
}

void KxCoorClipboard::Copy(int kind)
{
    const int type = GetCopyType(kind);
    if (type > 0)
        CopyPtrToClipboard(type);
    else if (type == 0)
        CopyPointsToClipboard(kind);
}

QString KxCoorClipboard::GetPointsClipboardText(int kind) const
{
    const bool useSelection = kind == 2 || (kind != 1 && m_base.GetSelPointCount() > 0);
    std::int64_t count = 0;
    auto* self = const_cast<KxCoorBase*>(&m_base);
    const std::unique_ptr<std::int64_t[]> indices = self->GetSelIndices(useSelection ? 1 : 0, 0, &count, 1, 0);
    if (!indices || count == 0) return QString();
    const char16_t separator = kxcoorclipboard::DecimalSeparator();
    const QString folder = m_base.GetOwnPath();
    QString text;
    for (std::int64_t k = 0; k < count; ++k) {
        char16_t name[KxPointArray::kNameLength + 1] = {};
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        tag_OBJINFO info;
        const std::uint32_t validity = m_base.GetPoint(indices[static_cast<std::size_t>(k)], name, &x, &y, &z, &info);
        m_base.ReplaceLocalLinks(&info, folder, QString());
        text += QString::fromUtf16(name, KxPointArray::kNameLength).trimmed();
        text += u'\t' + KxPointArray::FormatX(x, validity, 0, separator, 0);
        text += u'\t' + KxPointArray::FormatY(y, validity, 0, separator, 0);
        text += u'\t' + KxPointArray::FormatZ(z, validity, 0, separator, 0);
        text += u'\t' + (info.pObjType ? info.pObjType->GetCode() : QString());
        std::vector<QString> parts;
        const int used = KxObjectType::AttributesToStrings(info.attributes, parts);
        for (int i = 0; i < used; ++i)
            text += u'\t' + parts[static_cast<std::size_t>(i)];
        text += QStringLiteral("\r\n");
    }
    return text;
}

int KxCoorClipboard::CopyPointsToClipboard(int kind)
{
    QClipboard* clipboard = kxcoorclipboard::Clipboard();
    const QString text = GetPointsClipboardText(kind);
    if (!clipboard || text.isEmpty()) return 0;
    clipboard->setText(text);
    return 1;
}

const KxAxis* KxCoorClipboard::ActiveAxis() const
{
    auto& base = const_cast<KxCoorBase&>(m_base);
    const KxAxes* axes = base.GetAxes(0);
    return axes ? axes->GetAxis(base.GetActiveAxis()) : nullptr;
}

int KxCoorClipboard::CopyPtrToClipboard(int kind)
{
    if (kind == KxCoorBase::kActiveAxis) {
        const KxAxis* axis = ActiveAxis();
        return axis ? CopyPtrsToClipboard({{kind, axis}}) : 0;
    }
    if (kind != KxCoorBase::kActiveLine) return 0;
    const KxCoorLine* line = m_base.GetActiveLine();
    if (!line) return 0;
    return CopyPtrsToClipboard({{kind, line}});
}

QString KxCoorClipboard::GetPtrsClipboardText(const std::vector<std::pair<int, const void*>>& items) const
{
    QString text = kxcoorclipboard::kPointerHeader + u'=' +
                   QString::number(KxClipboardHandles::Register(&m_base, KxClipboardHandles::kDatabase));
    for (const auto& [kind, item] : items)
        text += QStringLiteral(",%1=%2").arg(kind).arg(KxClipboardHandles::Register(item, kind));
    return text;
}

int KxCoorClipboard::CopyPtrsToClipboard(const std::vector<std::pair<int, const void*>>& items)
{
    QClipboard* clipboard = kxcoorclipboard::Clipboard();
    if (!clipboard) return 0;
    clipboard->setText(GetPtrsClipboardText(items));
    return 1;
}

int KxCoorClipboard::GetClipboardFormatType(const QString& text)
{
    if (text.startsWith(kxcoorclipboard::kPointerHeader)) return 1;
    return KxDrawSheet::IsPointText(text) ? 0 : -1;
}

int KxCoorClipboard::CanPaste() const
{
    const QClipboard* clipboard = kxcoorclipboard::Clipboard();
    if (!clipboard) return 0;
    if (!kxcoorclipboard::PlanBlock(*clipboard).isEmpty()) return 1;
    const QString text = clipboard->text();
    return !text.isEmpty() && GetClipboardFormatType(text) >= 0 ? 1 : 0;
}

unsigned KxCoorClipboard::Paste(KxFeedback& feedback)
{
    const QClipboard* clipboard = kxcoorclipboard::Clipboard();
    if (!clipboard) return 0;
    const QByteArray block = kxcoorclipboard::PlanBlock(*clipboard);
    if (!block.isEmpty()) return PastePlanData(block, feedback);
    const QString text = clipboard->text();
    return text.isEmpty() ? 0 : PasteText(text, feedback);
}

unsigned KxCoorClipboard::PasteText(const QString& text, KxFeedback& feedback)
{
    // Drawing elements come as a block of their own (PastePlanData), never as text.
    if (text.startsWith(kxcoorclipboard::kPlanHeader)) return 0;
    const int type = GetClipboardFormatType(text);
    if (type == 0) return PastePointsFromClipboard(text, feedback) ? 6 : 0;
    if (type == 1) return PastePointers(text, feedback);
    return 0;
}

unsigned KxCoorClipboard::PastePointers(const QString& text, KxFeedback& feedback)
{
    const QStringList parts = text.split(u',');
    const qsizetype equal = parts[0].indexOf(u'=');
    if (equal < 0) return 0;
    const std::int64_t handle = GetInt(parts[0], equal + 1, 0, nullptr);
    auto* source =
        static_cast<KxCoorBase*>(const_cast<void*>(KxClipboardHandles::Find(handle, KxClipboardHandles::kDatabase)));
    if (!source || source == &m_base) return 0;
    KxCoorUndo* undo = m_base.GetUndo();
    if (!undo->StartGroup(0, 0)) return 0;
    unsigned hint = 4;
    for (qsizetype i = 1; i < parts.size() && !parts[i].isEmpty(); ++i) {
        const qsizetype at = parts[i].indexOf(u'=');
        if (at < 0) break;
        const int kind = static_cast<int>(GetInt(parts[i], 0, at, nullptr));
        const void* item = KxClipboardHandles::Find(GetInt(parts[i], at + 1, 0, nullptr), kind);
        if (item && PastePtrFromClipboard(source, item, kind, feedback) && kind == KxCoorBase::kActiveLine) hint = 6;
    }
    undo->CloseGroup();
    return hint;
}

int KxCoorClipboard::PastePtrFromClipboard(KxCoorBase* source, const void* item, int kind, KxFeedback& feedback)
{
    if (!source || source == &m_base) return 0;
    // An alignment is handed to this project's collection, which uses the item only once found in the source's.
    if (kind == KxCoorBase::kActiveAxis) {
        KxAxes* from = source->GetAxes(0);
        KxAxes* to = from ? m_base.GetAxes(1) : nullptr;
        return to ? to->PasteAxis(*from, item, feedback) : 0;
    }
    if (kind != KxCoorBase::kActiveLine) return 0;
    // The item counts only while it is in the source's line table.
    const auto* line = static_cast<const KxCoorLine*>(item);
    if (source->GetLineIndex(line) < 0 || line->GetVertexCount() < 2) return 0;
    return PasteLine(*source, *line, feedback);
}

std::int64_t KxCoorClipboard::CopySourcePoint(KxCoorBase& source, std::int64_t index, int* mode, KxFeedback& feedback)
{
    char16_t name[KxPointArray::kNameLength + 1] = {};
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    tag_OBJINFO info;
    const std::uint32_t validity = source.GetPoint(index, name, &x, &y, &z, &info);
    m_base.ReplaceLocalLinks(&info, source.GetOwnPath(), m_base.GetOwnPath());
    return m_base.AddNewPoint(name, x, y, z, validity & ~0x180u, info, 1, mode, 0, feedback);
}

int KxCoorClipboard::PasteLine(KxCoorBase& source, const KxCoorLine& line, KxFeedback& feedback)
{
    KxCoorUndo* undo = m_base.GetUndo();
    if (!undo->StartGroup(line.GetVertexCount() + 1, 0)) return 0;
    const std::int64_t n = line.GetCountInArray();
    int mode = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t value = line.GetValueInArray(i);
        if (value >= 0 && CopySourcePoint(source, value, &mode, feedback) < 0) break;
    }
    tag_OBJINFO code;
    line.GetCode(&code);
    m_base.ReplaceLocalLinks(&code, source.GetOwnPath(), m_base.GetOwnPath());
    const std::int64_t entry = m_base.GetObjTypeIndex(code.pObjType, 1);
    const QString name = line.GetName(1);
    bool complete = entry >= 0 && m_base.StartLine(static_cast<int>(entry), &name, code.attributes) != nullptr;
    if (complete) m_base.m_pLine->SetCode(&code);
    for (std::int64_t i = 0; complete && i < n; ++i) {
        const std::int64_t value = line.GetValueInArray(i);
        if (value <= -2) {
            unsigned arcKind = 0;
            const double radius = line.GetRadius(i, &arcKind);
            m_base.AddLineRadius(radius, arcKind);
            continue;
        }
        if (value < 0) continue;
        char16_t pointName[KxPointArray::kNameLength + 1] = {};
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        const std::uint32_t validity = source.GetPoint(value, pointName, &x, &y, &z, nullptr) & ~0x180u;
        // A vertex whose point did not come over makes the copy incomplete.
        const std::int64_t point = m_base.GetPointIndex(pointName, x, y, z, validity);
        complete = point >= 0 && m_base.ContinueLine(point);
    }
    std::unique_ptr<KxCoorLine> built(m_base.m_pLine);
    m_base.m_pLine = nullptr;
    if (complete && built->EndLine(nullptr, 0, nullptr)) {
        m_base.SetObjTypeVisibility(static_cast<int>(entry), 1);
        KxCoorLine* added = built.release();
        m_base.ReplaceLine(-1, added, -1, 1);
        if (!m_base.GetShowOfItem(kxcoorclipboard::kLineItemKind))
            m_base.SetShowOfItem(kxcoorclipboard::kLineItemKind, 1);
        m_base.ActivateLine(added);
    }
    undo->CloseGroup();
    return 1;
}

QString KxCoorClipboard::GetDuplicateName() const
{
    unsigned kind = 0;
    const std::int64_t index = m_base.GetActiveItem(&kind);
    if (index < 0) return QString();
    if (kind == KxCoorBase::kActivePoint) return m_base.GetPointName(index, 1).trimmed();
    if (kind == KxCoorBase::kActiveLine) return m_base.GetLine(index)->GetName(1).trimmed();
    return QString();
}

unsigned KxCoorClipboard::Duplicate(const QString& newName, KxFeedback& feedback)
{
    unsigned kind = 0;
    const std::int64_t index = m_base.GetActiveItem(&kind);
    if (index < 0 || (kind != KxCoorBase::kActivePoint && kind != KxCoorBase::kActiveLine)) {
        feedback.Ask(QStringLiteral("CoorBase"), 0, kxcoorclipboard::kNothingDonePicture, 0,
                     kxcoorclipboard::kNothingDoneText);
        return 0;
    }
    const QString name = newName.trimmed();
    if (name.isEmpty() || name.compare(GetDuplicateName(), Qt::CaseInsensitive) == 0) return 0;
    KxCoorUndo* undo = m_base.GetUndo();
    if (!undo->StartGroup(0, 0)) return 0;
    unsigned hint = 0;
    std::int64_t copy = -1;
    if (kind == KxCoorBase::kActivePoint) {
        char16_t buffer[KxPointArray::kNameLength + 1] = {};
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        tag_OBJINFO info;
        const std::uint32_t validity = m_base.GetPoint(index, buffer, &x, &y, &z, &info);
        StrEntry(buffer, KxPointArray::kNameLength, name, 0, 0, 0, 0);
        copy = m_base.AddNewPoint(buffer, x, y, z, validity & 7u, info, 1, nullptr, 0, feedback);
        hint = copy >= 0 ? 6 : 0;
    } else if (KxCoorLine* line = m_base.GetLine(index)->CopyLine(0, 0, 1)) {
        line->SetName(name);
        m_base.ReplaceLine(-1, line, -1, 1);
        copy = m_base.GetLineCount() - 1;
        hint = 4;
    }
    undo->CloseGroup();
    if (copy >= 0) m_base.ActivateItem(kind, copy);
    return hint;
}
