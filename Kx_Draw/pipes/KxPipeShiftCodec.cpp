// KxPipeShift, project encoding: a pipe is a project line of presentation entry 0 without arcs, named after the
// pipe, whose vertices are generated points named <pipe>_001, <pipe>_002, ... (right-aligned in the 16-character
// point name, a longer text keeps its last 16 characters). Attribute fields of the points ("|"-separated, 1-based):
//
//   head point (vertex 0): 1 "INC", 2 description, 3 date, 4 bearing, 5 zenith, 6 length, 7 diameter,
//                          8 bearing of the A axis (numbers with 4 decimals)
//   one shift point per row, in station order: 1 "INC", 2 station (3 decimals), 3 longitudinal, 4 A-A,
//                          5 B-B displacement (4 decimals, empty when not set), the further fields empty
//
// A line needs two vertices: a pipe without rows is written with one placeholder row (station 0, all
// components 0) and a line of two vertices reads back as a pipe without rows, unless its shift point carries "1"
// in field 6: that is how a pipe of exactly one row is written, so that its row survives.
//
// The positions of the shift points serve the display only (the displacements across the bore at the fixed
// angle of 200 gon); reading takes the attributes alone. Reading validates what it reads, since the points can be
// edited by any point task: a line whose points lost or reordered their attributes is refused with a reason.

#include "pipes/KxPipeShift.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorTaskTexts.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

const char16_t KxPipeShift::kMarker[] = u"INC";

namespace kxpipecodec
{
/// Field 6 of the only shift point of a pipe of exactly one row.
const QString kSingleRowMark = QStringLiteral("1");
const QString kModule = QStringLiteral("PipeShft");

/// The attribute fields of a store point, MAXATT of them, trimmed; empty without a store or point.
std::vector<QString> FieldsOf(KxPointArray* store, std::int64_t index)
{
    std::vector<QString> fields;
    if (!store || index < 0 || index >= store->GetCount()) return fields;
    tag_OBJINFO info;
    store->GetInfo(index, &info);
    KxObjectType::AttributesToStrings(info.attributes, fields);
    return fields;
}

/// Field n (1-based), empty when there are fewer.
QString Field(const std::vector<QString>& fields, int n)
{
    return n >= 1 && n <= static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(n - 1)] : QString();
}

bool IsNumber(const QString& text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

/// The number of a field; 1e100 for an empty one.
double NumberOrUnset(const QString& text)
{
    return text.isEmpty() ? KxPipeShift::kUnset : text.toDouble();
}

QString Decimals(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString Component(double value)
{
    return value == KxPipeShift::kUnset ? QString() : Decimals(value, 4);
}

/// The 16 characters of a point name for the running number: the pipe name with "_" and three digits, the last
/// 16 characters of a longer text, right-aligned.
void PointName(const QString& pipe, int number, char16_t name[17])
{
    QString text = pipe + u'_' + QStringLiteral("%1").arg(number % 1000, 3, 10, QLatin1Char('0'));
    if (text.size() > KxPointArray::kNameLength) text = text.right(KxPointArray::kNameLength);
    text = text.rightJustified(KxPointArray::kNameLength, u' ');
    for (int i = 0; i < KxPointArray::kNameLength; ++i)
        name[i] = text[i].unicode();
    name[KxPointArray::kNameLength] = 0;
}

/// What is wrong with the head point's fields; empty when they read.
QString CheckHead(const std::vector<QString>& fields, std::uint32_t validity)
{
    if (Field(fields, 1) != QString::fromUtf16(KxPipeShift::kMarker))
        return QStringLiteral("Dem Kopfpunkt fehlt die Rohrkennung \"INC\".");
    if ((validity & 7u) != 7u) return QStringLiteral("Der Kopfpunkt hat keine gültige Lage und Höhe.");
    for (int n = 4; n <= 8; ++n)
        if (!IsNumber(Field(fields, n)))
            return QStringLiteral("Attribut %1 des Kopfpunkts ist keine Zahl.").arg(n);
    return QString();
}

/// What is wrong with the fields of shift point `vertex`; empty when they read. With single set, field 6 may
/// hold the mark of a one-row pipe.
QString CheckShiftPoint(const std::vector<QString>& fields, std::int64_t vertex, bool single)
{
    const QString where = QStringLiteral("Punkt %1 der Rohrlinie").arg(vertex + 1);
    if (Field(fields, 1) != QString::fromUtf16(KxPipeShift::kMarker))
        return where + QStringLiteral(": die Rohrkennung \"INC\" fehlt.");
    if (!IsNumber(Field(fields, 2))) return where + QStringLiteral(": die Station ist keine Zahl.");
    bool any = false;
    for (int n = 3; n <= 5; ++n) {
        const QString value = Field(fields, n);
        if (value.isEmpty()) continue;
        if (!IsNumber(value)) return where + QStringLiteral(": Attribut %1 ist keine Zahl.").arg(n);
        any = true;
    }
    if (!any) return where + QStringLiteral(": keine Verschiebung gesetzt.");
    for (int n = 6; n <= static_cast<int>(fields.size()); ++n) {
        if (Field(fields, n).isEmpty() || (single && n == 6 && Field(fields, n) == kSingleRowMark)) continue;
        return where + QStringLiteral(": unerwartetes Attribut %1.").arg(n);
    }
    return QString();
}

/// Whether the shift point of a two-vertex line is the placeholder of a pipe without rows (station 0, every
/// component 0) or the only row of a one-row pipe (marked in field 6); anything else is a row that lost its mark.
bool IsPlaceholder(const std::vector<QString>& fields)
{
    if (Field(fields, 6) == kSingleRowMark) return true;
    for (int n = 2; n <= 5; ++n)
        if (Field(fields, n).isEmpty() || Field(fields, n).toDouble() != 0.0) return false;
    return true;
}

/// The shift point attributes of a row, in MAXATT fields; mark one-row pipes with single.
QString ShiftAttributes(double station, double l, double a, double b, bool single)
{
    std::vector<QString> fields(static_cast<std::size_t>(KxObjectTypes::GetMaxAtt()));
    fields[0] = QString::fromUtf16(KxPipeShift::kMarker);
    fields[1] = Decimals(station, 3);
    fields[2] = Component(l);
    fields[3] = Component(a);
    fields[4] = Component(b);
    if (single) fields[5] = kSingleRowMark;
    return KxObjectType::StringsToAttributes(fields);
}

/// Adds a generated pipe point under undo; its index, or -1.
std::int64_t AddPipePoint(KxCoorBase* project, const QString& pipe, int number, const double xyz[3],
                          KxObjectType* type, const QString& attributes, KxFeedback& feedback)
{
    char16_t name[17];
    PointName(pipe, number, name);
    tag_OBJINFO info;
    info.pObjType = type;
    info.attributes = attributes;
    return project->AddNewPoint(name, xyz[0], xyz[1], xyz[2], 7, info, 1, nullptr, 0, feedback);
}
} // namespace kxpipecodec

// ---- Tests of points and lines --------------------------------------------------------------------------------

int KxPipeShift::IsValidPoint(KxPointArray* store, std::int64_t index, int type)
{
    const std::vector<QString> fields = kxpipecodec::FieldsOf(store, index);
    if (kxpipecodec::Field(fields, 1) != QString::fromUtf16(kMarker)) return 0;
    if (type == kHeadPoint) {
        for (int n = 4; n <= 8; ++n)
            if (kxpipecodec::Field(fields, n).isEmpty()) return 0;
        return 1;
    }
    if (type == kShiftPoint) {
        if (kxpipecodec::Field(fields, 2).isEmpty()) return 0;
        for (int n = 3; n <= 5; ++n)
            if (!kxpipecodec::Field(fields, n).isEmpty()) return 1;
        return 0;
    }
    return 1;
}

bool KxPipeShift::IsMarkedLine(KxCoorLine* line)
{
    if (!line) return false;
    for (std::int64_t n = 0; n < line->GetVertexCount(); ++n)
        if (IsValidPoint(line->GetPointArray(), line->GetIndexOfVertex(n), kAnyPoint)) return true;
    return false;
}

QString KxPipeShift::CheckCoorLine(KxCoorLine* line)
{
    if (!line) return QStringLiteral("Die Linie fehlt.");
    if (KxObjectTypes::GetMaxAtt() < kNeededAttributes)
        return QStringLiteral("Die Punkte halten weniger als %1 Attribute (MAXATT).").arg(kNeededAttributes);
    if (line->GetArcCount() > 0) return QStringLiteral("Die Rohrlinie enthält Bögen.");
    const std::int64_t vertices = line->GetVertexCount();
    if (line->GetCountInArray() != vertices) return QStringLiteral("Ein Punkt der Rohrlinie wurde gelöscht.");
    if (vertices < 2) return QStringLiteral("Die Rohrlinie hat weniger als zwei Punkte.");
    KxPointArray* store = line->GetPointArray();
    const std::int64_t head = line->GetIndexOfVertex(0);
    const QString headProblem = kxpipecodec::CheckHead(kxpipecodec::FieldsOf(store, head), store->GetValidity(head));
    if (!headProblem.isEmpty()) return headProblem;
    double last = -kUnset;
    for (std::int64_t n = 1; n < vertices; ++n) {
        const std::vector<QString> fields = kxpipecodec::FieldsOf(store, line->GetIndexOfVertex(n));
        const QString problem = kxpipecodec::CheckShiftPoint(fields, n, vertices == 2);
        if (!problem.isEmpty()) return problem;
        if (vertices == 2 && !kxpipecodec::IsPlaceholder(fields))
            return QStringLiteral("Punkt 2 der Rohrlinie: ein Messwert ohne Kennung der einzigen Zeile.");
        const double station = kxpipecodec::Field(fields, 2).toDouble();
        if (station - last < kStationTolerance)
            return QStringLiteral("Punkt %1 der Rohrlinie: die Stationen steigen nicht an.").arg(n + 1);
        last = station;
    }
    return QString();
}

int KxPipeShift::IsValidCoorLine(KxCoorLine* line)
{
    return line && CheckCoorLine(line).isEmpty() ? 1 : 0;
}

// ---- Reading --------------------------------------------------------------------------------------------------

int KxPipeShift::SetCoorLine(KxCoorLine* line)
{
    if (!IsValidCoorLine(line)) return 0;
    const QString date = m_date;
    Init();
    m_date = date;
    m_line = line;
    m_name = line->GetName(0).trimmed();
    KxPointArray* store = line->GetPointArray();
    const std::int64_t head = line->GetIndexOfVertex(0);
    tagPTITEM item;
    store->GetPoint(head, &item);
    m_x = item.x;
    m_y = item.y;
    m_z = item.z;
    m_objType = item.info.pObjType;
    const std::vector<QString> fields = kxpipecodec::FieldsOf(store, head);
    m_description = kxpipecodec::Field(fields, 2);
    m_date = kxpipecodec::Field(fields, 3);
    SetPolar(kxpipecodec::Field(fields, 4).toDouble(), kxpipecodec::Field(fields, 5).toDouble(),
             kxpipecodec::Field(fields, 6).toDouble());
    SetParams(kxpipecodec::Field(fields, 8).toDouble(), kxpipecodec::Field(fields, 7).toDouble());
    const std::int64_t vertices = line->GetVertexCount();
    for (std::int64_t n = 1; n < vertices; ++n) {
        const std::vector<QString> row = kxpipecodec::FieldsOf(store, line->GetIndexOfVertex(n));
        if (vertices == 2 && kxpipecodec::Field(row, 6) != kxpipecodec::kSingleRowMark) break;
        AddShift(kxpipecodec::Field(row, 2).toDouble(), kxpipecodec::NumberOrUnset(kxpipecodec::Field(row, 3)),
                 kxpipecodec::NumberOrUnset(kxpipecodec::Field(row, 4)),
                 kxpipecodec::NumberOrUnset(kxpipecodec::Field(row, 5)));
    }
    m_pendingFill = 0;
    DropLine();
    return m_name.isEmpty() ? 0 : 1;
}

std::unique_ptr<KxPipeShift> KxPipeShift::GetPipe(KxCoorBase* project, const QString& name)
{
    for (std::int64_t i = 0; project && i < project->GetLineCount(); ++i) {
        KxCoorLine* line = project->GetLine(i);
        if (line->GetVertexCount() <= 2 || line->GetName(0).trimmed() != name || !IsValidCoorLine(line)) continue;
        return std::make_unique<KxPipeShift>(line, project->Services());
    }
    return nullptr;
}

int KxPipeShift::GetPipeNames(KxCoorBase* project, QStringList* names)
{
    int count = 0;
    for (std::int64_t i = 0; project && i < project->GetLineCount(); ++i) {
        KxCoorLine* line = project->GetLine(i);
        if (line->GetVertexCount() <= 2 || !IsValidCoorLine(line)) continue;
        ++count;
        const QString name = line->GetName(0).trimmed();
        if (names && !names->contains(name)) names->append(name);
    }
    return count;
}

std::vector<std::unique_ptr<KxPipeShift>> KxPipeShift::ReadPipes(KxCoorBase* project, KxFeedback& feedback)
{
    std::vector<std::unique_ptr<KxPipeShift>> pipes;
    for (std::int64_t i = 0; project && i < project->GetLineCount(); ++i) {
        KxCoorLine* line = project->GetLine(i);
        if (!IsMarkedLine(line)) continue;
        const QString problem = CheckCoorLine(line);
        if (problem.isEmpty()) {
            pipes.push_back(std::make_unique<KxPipeShift>(line, project->Services()));
            continue;
        }
        feedback.Ask(kxpipecodec::kModule, 0, 1085, 0, kxcoortasks::Text(29804), line->GetName(0).trimmed(), problem);
    }
    return pipes;
}

// ---- Writing --------------------------------------------------------------------------------------------------

int KxPipeShift::RemoveFromCoorBase(KxCoorBase* project, KxFeedback& feedback)
{
    if (!m_line) return 1;
    const std::int64_t index = project->GetLineIndex(m_line);
    if (index < 0) return 0;
    std::vector<std::int64_t> points;
    for (std::int64_t n = 0; n < m_line->GetVertexCount(); ++n)
        if (m_line->GetIndexOfVertex(n) >= 0) points.push_back(m_line->GetIndexOfVertex(n));
    project->ReplaceLine(index, nullptr, -1, 1);
    m_line = nullptr;
    // From the highest index down, so that the removal of one point does not move those still to come.
    std::sort(points.begin(), points.end(), std::greater<>());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    for (const std::int64_t point : points)
        project->ReplacePoint(point, nullptr, -1, 1, nullptr, nullptr, nullptr, feedback);
    project->ClearActivated();
    return 1;
}

int KxPipeShift::UpdateCoorBase(KxCoorBase* project, KxFeedback& feedback)
{
    if (KxObjectTypes::GetMaxAtt() < kNeededAttributes) return 0;
    if (!RemoveFromCoorBase(project, feedback)) return 0;
    auto line = std::make_unique<KxCoorLine>(0, m_name, project->GetPointArray(), nullptr, 0, project->Services());
    std::vector<QString> headFields(static_cast<std::size_t>(KxObjectTypes::GetMaxAtt()));
    headFields[0] = QString::fromUtf16(kMarker);
    headFields[1] = m_description;
    headFields[2] = m_date;
    headFields[3] = kxpipecodec::Decimals(m_azimuth, 4);
    headFields[4] = kxpipecodec::Decimals(m_zenith, 4);
    headFields[5] = kxpipecodec::Decimals(m_length, 4);
    headFields[6] = kxpipecodec::Decimals(m_diameter, 4);
    headFields[7] = kxpipecodec::Decimals(m_aAzimuth, 4);
    const double headXyz[3] = {m_x, m_y, m_z};
    const std::int64_t head = kxpipecodec::AddPipePoint(project, m_name, 1, headXyz, m_objType,
                                                        KxObjectType::StringsToAttributes(headFields), feedback);
    if (head < 0) return 0;
    line->AddPoint(head);
    const bool placeholder = m_stations.empty();
    if (placeholder) AddShift(0.0, 0.0, 0.0, 0.0);
    KxObjectTypes* types = project->Services().GetObjectTypes();
    KxObjectType* rowType = types ? types->GetDefObjectType(1) : nullptr;
    const bool single = GetCount() == 1 && !placeholder;
    bool written = true;
    for (int i = 0; i < GetCount() && written; ++i) {
        const auto r = static_cast<std::size_t>(i);
        const auto metres = [](double mm) { return mm == kUnset ? 0.0 : mm * 0.001; };
        const double a = metres(m_shiftA[r]);
        const double b = metres(m_shiftB[r]);
        double xyz[3];
        BoreToGlobal(b, -a, m_stations[r] - metres(m_shiftL[r]), xyz);
        const QString attributes =
            kxpipecodec::ShiftAttributes(m_stations[r], m_shiftL[r], m_shiftA[r], m_shiftB[r], single);
        const std::int64_t point =
            kxpipecodec::AddPipePoint(project, m_name, i + 2, xyz, rowType, attributes, feedback);
        written = point >= 0;
        if (written) line->AddPoint(point);
    }
    if (placeholder) ClearShift();
    if (!written || !line->EndLine(nullptr, 0, nullptr)) return 0;
    m_line = line.get();
    project->ReplaceLine(-1, line.release(), -1, 1);
    return 1;
}
