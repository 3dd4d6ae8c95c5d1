// KxSheetArea: the sheet's part of a drawing file - the start, view and reference-system records around the
// element and viewport records -, the reference system itself and the view state stored with the sheet.
//
//   v  "v  0" + view factor x (4-13, "##.#######") + view factor y (14-23) + scroll x (24-31) + scroll y
//      (32-39, integers right-aligned) + a blank: 41 characters
//   k  "k  " + definition (ending with "|") + "|" + geoid definition

#include "sheet/KxSheetArea.h"

#include "api/KxDatum.h"
#include "drawing/KxPeephole.h"
#include "files/KxFile.h"
#include "objects/KxLayers.h"
#include "platform/KxFormat.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxDrawUndo.h"
#include "sheet/KxParamTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
/// The record's view template: four fields at 4, 14, 24 and 32.
const char16_t* const kSheetViewTemplate = u"v  0##.#########.####################### ";

/// The value written into the field reads back as itself (to the field's last decimal).
bool SheetRecordPutDouble(QString& line, qsizetype start, qsizetype width, double value)
{
    if (SetDouble(value, line, start, width) != 1) return false;
    const double back = GetDouble(line, start, width);
    return std::fabs(back - value) <= 1e-6 * std::max(1.0, std::fabs(value));
}

/// Use counts of the layers of the table by the elements of the sheet that a viewport shows, for its block.
std::vector<std::int64_t> SheetRecordLayerCounts(const KxDrawBase* child, KxLayers* layers)
{
    std::vector<std::int64_t> counts(layers ? static_cast<std::size_t>(layers->GetLayerCount(0)) : 0, 0);
    for (const tagDRAWDESC* e = child ? child->GetElements() : nullptr; e; e = e->pNext) {
        const int index = layers && e->pLayer ? layers->GetLayerIndex(e->pLayer) : -1;
        if (index >= 0 && static_cast<std::size_t>(index) < counts.size()) ++counts[static_cast<std::size_t>(index)];
    }
    return counts;
}
} // namespace

int KxSheetArea::WriteMetaView(KxFile* file, const QPoint& scroll, double factorX, double factorY)
{
    // The record is optional: a view that its fields cannot hold is left out rather than written wrong.
    QString line = QString::fromUtf16(kSheetViewTemplate);
    if (!SheetRecordPutDouble(line, 4, 10, factorX) || !SheetRecordPutDouble(line, 14, 10, factorY) ||
        SetInt(scroll.x(), line, 24, 8) != 1 || SetInt(scroll.y(), line, 32, 8) != 1)
        return 1;
    return file->Write(line, 2) > 0 ? 1 : 0;
}

void KxSheetArea::LoadViewParams(const QString& line)
{
    if (m_nType == kSheetCrossSection) return;
    m_dViewFactorX = GetDouble(line, 4, 10);
    m_dViewFactorY = GetDouble(line, 14, 10);
    m_ptScroll = QPoint(static_cast<int>(GetInt(line, 24, 8)), static_cast<int>(GetInt(line, 32, 8)));
    m_bValidView = 1;
}

int KxSheetArea::WriteMetaDatum(KxFile* file)
{
    if (!m_pDatum) return 1;
    QString geoid;
    const QString definition = m_pDatum->GetDefinition(geoid);
    return file->Write(QStringLiteral("k  ") + definition + u'|' + geoid, 0) > 0 ? 1 : 0;
}

void KxSheetArea::LoadMetaDatum(const QString& line)
{
    // Free drawings write their reference system like site plans, so both read it back.
    if (m_nType != kSheetSitePlan && m_nType != kSheetDrawing) return;
    const QString text = line.mid(3);
    const qsizetype last = text.lastIndexOf(u'|');
    if (last < 0) return;
    const QString head = text.left(last);
    SetDatum(head.left(head.lastIndexOf(u'|') + 1), text.mid(last + 1), 0);
}

int KxSheetArea::SaveMetaFile(KxFile* file, const QString& name, std::int64_t* viewportCounter, unsigned withoutStart,
                              int newForms, int resetModified, int shortImageNames, int keepWmsTemporary,
                              KxFeedback& feedback)
{
    if (!withoutStart && !WriteMetaHead(file, name, feedback)) return 0;
    if (!KxDrawBase::SaveMetaFile(file, m_pFirst, m_pLayers, 1.0, newForms, 0, shortImageNames, keepWmsTemporary,
                                  feedback))
        return 0;
    for (const KxPeephole* peephole : m_arrPeepholes) {
        if (!peephole->SaveMetaFile(file, SheetRecordLayerCounts(peephole->GetChildSheet(), m_pLayers))) {
            NoteWriteFailure(file, name, feedback);
            return 0;
        }
        if (viewportCounter) ++*viewportCounter;
    }
    if ((!m_strSourceFile.isEmpty() && !WriteMetaSourceFilename(file, m_strSourceFile)) ||
        !WriteMetaTail(file, newForms)) {
        NoteWriteFailure(file, name, feedback);
        return 0;
    }
    if (resetModified) SetModified(0);
    return 1;
}

int KxSheetArea::WriteMetaHead(KxFile* file, const QString& name, KxFeedback& feedback)
{
    if (!WriteMetaStart(file, m_dWidth, m_dHeight, m_dTrans, m_nNumber, m_nType, name)) {
        // A size or parameter outside its field would read back as another sheet: nothing is written past it.
        NoteWriteFailure(file, name, feedback);
        return 0;
    }
    if ((m_bValidView && !WriteMetaView(file, m_ptScroll, m_dViewFactorX, m_dViewFactorY)) ||
        (CanReduce() == 2 && !WriteMetaDatum(file))) {
        NoteWriteFailure(file, name, feedback);
        return 0;
    }
    return 1;
}

void KxSheetArea::NoteWriteFailure(const KxFile* file, const QString& name, KxFeedback& feedback)
{
    feedback.Note(kxsheet::kModule, kxw::Format(kxparamtexts::Text(29811), name, file->GetName()));
}

void KxSheetArea::SetDatum(const QString& definition, const QString& geoid, int record)
{
    if (!m_pDatum) m_pDatum = std::make_unique<KxDatum>();
    QString oldGeoid;
    const QString oldDefinition = m_pDatum->GetDefinition(oldGeoid);
    if (!m_pDatum->SetDefinition(definition, geoid)) {
        m_pDatum.reset();
        return;
    }
    KxDrawUndo* undo = record ? GetUndo(1) : nullptr;
    if (!undo) return;
    undo->SaveRecord(reinterpret_cast<std::uint64_t>(new QString(oldDefinition)),
                     reinterpret_cast<std::int64_t>(new QString(oldGeoid)),
                     reinterpret_cast<std::int64_t>(new QString(definition)), new QString(geoid), kUndoDatum);
    AddUndoEvent(kUndoEventSheet);
}

void KxSheetArea::SwapDatumRecord(const tagUNDORECORD* record, bool undo)
{
    const auto* definition = reinterpret_cast<const QString*>(undo ? record->nPos : record->nAfter);
    const auto* geoid =
        undo ? reinterpret_cast<const QString*>(record->nBefore) : static_cast<const QString*>(record->pData);
    if (definition->isEmpty())
        m_pDatum.reset();
    else
        SetDatum(*definition, *geoid, 0);
}

KxDatum* KxSheetArea::GetDatum(int create, int)
{
    if (!m_pDatum && create) m_pDatum = std::make_unique<KxDatum>();
    return m_pDatum.get();
}

int KxSheetArea::CanReduce() const
{
    if (m_nType != kSheetSitePlan && m_nType != kSheetDrawing) return 0;
    return m_pDatum && m_pDatum->CanReduce() ? 2 : 1;
}

void KxSheetArea::SetFactors(double x, double y)
{
    if (m_nType == kSheetCrossSection) return;
    m_dViewFactorX = x;
    m_dViewFactorY = y;
    m_bValidView = 1;
}

double KxSheetArea::GetFactors(double* y) const
{
    if (y) *y = m_dViewFactorY;
    return m_dViewFactorX;
}

void KxSheetArea::SetScrollPos(const QPoint& position)
{
    if (m_nType == kSheetCrossSection) return;
    m_ptScroll = position;
    m_bValidView = 1;
}

void KxSheetArea::SetValidView(int valid)
{
    if (m_nType == kSheetCrossSection) return;
    m_bValidView = valid;
}
