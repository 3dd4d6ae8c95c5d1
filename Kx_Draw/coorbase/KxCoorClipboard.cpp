// KxCoorClipboard: copying points and items to the system clipboard, pasting point and pointer texts, and duplicating
// the active item.

#include "coorbase/KxCoorClipboard.h"

#include "api/KxAxes.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxClipboardHandles.h"
#include "coorbase/KxCoorDisplay.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorLineTable.h"
#include "coorbase/KxCoorObjTypes.h"
#include "coorbase/KxCoorPointAccess.h"
#include "coorbase/KxCoorPointEdits.h"
#include "coorbase/KxCoorPointFiles.h"
#include "coorbase/KxLocalLinks.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "coorbase/KxCoorSelection.h"
#include "coorbase/KxCoorSubModels.h"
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
#include <QStringList>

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

KxCoorClipboard::KxCoorClipboard(const void* database, State state, Parts parts, Calls calls)
    : m_database(database), m_state(state), m_parts(parts), m_calls(std::move(calls))
{
}

int KxCoorClipboard::GetCopyType(int kind) const
{
    unsigned active = 0;
    const bool item = m_calls.activeItem(&active) >= 0 && (active == 1 || (active >= 3 && active <= 5));
    // An active item takes precedence over points; of its kinds polylines and alignments are copied here.
    if (item && active == KxCoorSelection::kActiveAxis) return ActiveAxis() ? KxCoorSelection::kActiveAxis : -1;
    if (item) return active == KxCoorSelection::kActiveLine ? KxCoorSelection::kActiveLine : -1;
    const bool point = m_parts.selection.GetActivePoint() >= 0;
    const bool selected = m_parts.selection.GetSelPointCount() > 0;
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
    const bool useSelection = kind == 2 || (kind != 1 && m_parts.selection.GetSelPointCount() > 0);
    std::int64_t count = 0;
    const std::unique_ptr<std::int64_t[]> indices =
        m_parts.selection.GetSelIndices(useSelection ? 1 : 0, 0, &count, 1, 0);
    if (!indices || count == 0) return QString();
    const char16_t separator = kxcoorclipboard::DecimalSeparator();
    const QString folder = m_parts.pointFiles.GetOwnPath();
    QString text;
    for (std::int64_t k = 0; k < count; ++k) {
        char16_t name[KxPointArray::kNameLength + 1] = {};
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        tag_OBJINFO info;
        const std::uint32_t validity =
            m_parts.access.GetPoint(indices[static_cast<std::size_t>(k)], name, &x, &y, &z, &info);
        KxLocalLinks::ReplaceLocalLinks(&info, folder, QString(), *m_state.app);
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
    const KxAxes* axes = m_parts.subModels.GetAxes(0);
    return axes ? axes->GetAxis(m_parts.subModels.GetActiveAxis()) : nullptr;
}

int KxCoorClipboard::CopyPtrToClipboard(int kind)
{
    if (kind == KxCoorSelection::kActiveAxis) {
        const KxAxis* axis = ActiveAxis();
        return axis ? CopyPtrsToClipboard({{kind, axis}}) : 0;
    }
    if (kind != KxCoorSelection::kActiveLine) return 0;
    const KxCoorLine* line = m_parts.selection.GetActiveLine();
    if (!line) return 0;
    return CopyPtrsToClipboard({{kind, line}});
}

QString KxCoorClipboard::GetPtrsClipboardText(const std::vector<std::pair<int, const void*>>& items) const
{
    QString text = kxcoorclipboard::kPointerHeader + u'=' +
                   QString::number(KxClipboardHandles::Register(m_database, KxClipboardHandles::kDatabase));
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
    if (!source || source == m_database) return 0;
    KxCoorUndo* undo = m_parts.undo.GetUndo();
    if (!undo->StartGroup(0, 0)) return 0;
    unsigned hint = 4;
    for (qsizetype i = 1; i < parts.size() && !parts[i].isEmpty(); ++i) {
        const qsizetype at = parts[i].indexOf(u'=');
        if (at < 0) break;
        const int kind = static_cast<int>(GetInt(parts[i], 0, at, nullptr));
        const void* item = KxClipboardHandles::Find(GetInt(parts[i], at + 1, 0, nullptr), kind);
        if (item && PastePtrFromClipboard(source, item, kind, feedback) && kind == KxCoorSelection::kActiveLine)
            hint = 6;
    }
    undo->CloseGroup();
    return hint;
}

int KxCoorClipboard::PastePtrFromClipboard(KxCoorBase* source, const void* item, int kind, KxFeedback& feedback)
{
    if (!source || source == m_database) return 0;
    const Source from = m_calls.source(*source);
    // An alignment is handed to this project's collection, which uses the item only once found in the source's.
    if (kind == KxCoorSelection::kActiveAxis) {
        KxAxes* axes = from.axes();
        KxAxes* to = axes ? m_parts.subModels.GetAxes(1) : nullptr;
        return to ? to->PasteAxis(*axes, item, feedback) : 0;
    }
    if (kind != KxCoorSelection::kActiveLine) return 0;
    // The item counts only while it is in the source's line table.
    const auto* line = static_cast<const KxCoorLine*>(item);
    if (from.lineIndex(line) < 0 || line->GetVertexCount() < 2) return 0;
    return PasteLine(from, *line, feedback);
}

std::int64_t KxCoorClipboard::CopySourcePoint(const Source& source, std::int64_t index, int* mode,
                                              KxFeedback& feedback)
{
    char16_t name[KxPointArray::kNameLength + 1] = {};
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    tag_OBJINFO info;
    const std::uint32_t validity = source.point(index, name, &x, &y, &z, &info);
    KxLocalLinks::ReplaceLocalLinks(&info, source.folder, m_parts.pointFiles.GetOwnPath(), *m_state.app);
    return m_parts.edits.AddNewPoint(name, x, y, z, validity & ~0x180u, info, 1, mode, 0, feedback);
}

int KxCoorClipboard::PasteLine(const Source& source, const KxCoorLine& line, KxFeedback& feedback)
{
    KxCoorUndo* undo = m_parts.undo.GetUndo();
    if (!undo->StartGroup(line.GetVertexCount() + 1, 0)) return 0;
    const std::int64_t n = line.GetCountInArray();
    int mode = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t value = line.GetValueInArray(i);
        if (value >= 0 && CopySourcePoint(source, value, &mode, feedback) < 0) break;
    }
    tag_OBJINFO code;
    line.GetCode(&code);
    KxLocalLinks::ReplaceLocalLinks(&code, source.folder, m_parts.pointFiles.GetOwnPath(), *m_state.app);
    const std::int64_t entry = m_parts.objTypes.GetObjTypeIndex(code.pObjType, 1);
    const QString name = line.GetName(1);
    bool complete = entry >= 0 && m_parts.lines.StartLine(static_cast<int>(entry), &name, code.attributes) != nullptr;
    if (complete) m_state.line->SetCode(&code);
    for (std::int64_t i = 0; complete && i < n; ++i) {
        const std::int64_t value = line.GetValueInArray(i);
        if (value <= -2) {
            unsigned arcKind = 0;
            const double radius = line.GetRadius(i, &arcKind);
            m_parts.lines.AddLineRadius(radius, arcKind);
            continue;
        }
        if (value < 0) continue;
        char16_t pointName[KxPointArray::kNameLength + 1] = {};
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        const std::uint32_t validity = source.point(value, pointName, &x, &y, &z, nullptr) & ~0x180u;
        // A vertex whose point did not come over makes the copy incomplete.
        const std::int64_t point = m_calls.pointIndexAt(pointName, x, y, z, validity);
        complete = point >= 0 && m_parts.lines.ContinueLine(point);
    }
    std::unique_ptr<KxCoorLine> built(m_state.line);
    m_state.line = nullptr;
    if (complete && built->EndLine(nullptr, 0, nullptr)) {
        m_parts.objTypes.SetObjTypeVisibility(static_cast<int>(entry), 1);
        KxCoorLine* added = built.release();
        m_parts.lines.ReplaceLine(-1, added, -1, 1);
        if (!m_parts.display.GetShowOfItem(kxcoorclipboard::kLineItemKind))
            m_parts.display.SetShowOfItem(kxcoorclipboard::kLineItemKind, 1);
        m_parts.selection.ActivateLine(added);
    }
    undo->CloseGroup();
    return 1;
}

QString KxCoorClipboard::GetDuplicateName() const
{
    unsigned kind = 0;
    const std::int64_t index = m_calls.activeItem(&kind);
    if (index < 0) return QString();
    if (kind == KxCoorSelection::kActivePoint) return m_calls.pointName(index, 1).trimmed();
    if (kind == KxCoorSelection::kActiveLine) return m_parts.access.GetLine(index)->GetName(1).trimmed();
    return QString();
}

unsigned KxCoorClipboard::Duplicate(const QString& newName, KxFeedback& feedback)
{
    unsigned kind = 0;
    const std::int64_t index = m_calls.activeItem(&kind);
    if (index < 0 || (kind != KxCoorSelection::kActivePoint && kind != KxCoorSelection::kActiveLine)) {
        feedback.Ask(QStringLiteral("CoorBase"), 0, kxcoorclipboard::kNothingDonePicture, 0,
                     kxcoorclipboard::kNothingDoneText);
        return 0;
    }
    const QString name = newName.trimmed();
    if (name.isEmpty() || name.compare(GetDuplicateName(), Qt::CaseInsensitive) == 0) return 0;
    KxCoorUndo* undo = m_parts.undo.GetUndo();
    if (!undo->StartGroup(0, 0)) return 0;
    unsigned hint = 0;
    std::int64_t copy = -1;
    if (kind == KxCoorSelection::kActivePoint) {
        char16_t buffer[KxPointArray::kNameLength + 1] = {};
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        tag_OBJINFO info;
        const std::uint32_t validity = m_parts.access.GetPoint(index, buffer, &x, &y, &z, &info);
        StrEntry(buffer, KxPointArray::kNameLength, name, 0, 0, 0, 0);
        copy = m_parts.edits.AddNewPoint(buffer, x, y, z, validity & 7u, info, 1, nullptr, 0, feedback);
        hint = copy >= 0 ? 6 : 0;
    } else if (KxCoorLine* line = m_parts.access.GetLine(index)->CopyLine(0, 0, 1)) {
        line->SetName(name);
        m_parts.lines.ReplaceLine(-1, line, -1, 1);
        copy = static_cast<std::int64_t>(m_state.lines.size()) - 1;
        hint = 4;
    }
    undo->CloseGroup();
    if (copy >= 0) m_calls.activateItem(kind, copy);
    return hint;
}
