/*
 * Holds what the special transformations share: reading their definition strings, deciding whether
 * one fits a pair of datums and a place, and passing on errors. A derived constructor calls one of
 * the two Read functions, which fill name, codes and area. IsApplicable and IsInArea then answer
 * from these members without changing them. The base Transform reports 0, so the computing is left
 * to overrides.
 */
#include "datumtrans/KxDatumTrans.h"

#include "datumtrans/KxTransDatum.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <cmath>

namespace
{
constexpr int kDatumTransMaxCodes = 43;

// Codes read before a bad entry are kept: "1,10,x,5" appends 1 and 10. The list is not cleared
// first, so a second call adds to it.
void ParseDatumTransCodes(const QString& text, QList<unsigned>& codes)
{
    const QStringList parts = text.split(u',');
    for (int i = 0; i < parts.size() && i < kDatumTransMaxCodes; ++i) {
        int error = 0;
        const std::int64_t code = GetInt(parts[i], 0, 0, &error);
        if (error != 0 || code <= 0 || code > 0x7fffffff)
            return;
        codes.append(static_cast<unsigned>(code));
    }
}

/// The value moved by whole turns to within half a turn of the centre.
double DatumTransNearCentre(double value, double centre)
{
    // With centre 10, the value 359 is one turn too high and becomes -1.
    return value - 360.0 * std::round((value - centre) / 360.0);
}
} // namespace

KxDatumTrans::KxDatumTrans(KxFeedback* feedback, KxFolders* folders) : m_feedback(feedback), m_folders(folders)
{
}

KxFolders* KxDatumTrans::FoldersOr(KxFolders* given)
{
    if (given)
        return given;
    return KxServices::IsInstalled() ? KxServices::Get().GetFolders() : nullptr;
}

// Field 1 is not read. The kind is left alone, since the caller must first find the file.
void KxDatumTrans::ReadFileDefinition(const QString& definition)
{
    const QStringList fields = definition.split(u'|');
    m_name = Field(fields, 0);
    SetSourceCodes(Field(fields, 2));
    SetTargetCodes(Field(fields, 3));
    m_fileName = Field(fields, 4);
    SetArea(fields, 5);
}

void KxDatumTrans::ReadStateDefinition(const QString& definition, int kind)
{
    const QStringList fields = definition.split(u'|');
    m_name = Field(fields, 0);
    SetArea(fields, 2);
    // The definition carries no codes here, so the area already starts at field 2 instead of field
    // 5.
    SetSourceCodes(QStringLiteral("1,10"));
    SetTargetCodes(QStringLiteral("2"));
    if (Folders())
        m_kind = kind;
}

// Defined here because the unique_ptr members need the complete KxRefSystem to delete it, while
// the header only declares it.
KxDatumTrans::~KxDatumTrans() = default;

KxFeedback& KxDatumTrans::Feedback() const
{
    return m_feedback ? *m_feedback : KxFeedback::Silent();
}

void KxDatumTrans::WriteError(const QString& text) const
{
    Feedback().Note(kxdatumtrans::Module(), text);
}

void KxDatumTrans::SetSourceCodes(const QString& codes)
{
    ParseDatumTransCodes(codes, m_sourceCodes);
}

void KxDatumTrans::SetTargetCodes(const QString& codes)
{
    ParseDatumTransCodes(codes, m_targetCodes);
}

void KxDatumTrans::SetArea(const QStringList& fields, int first)
{
    for (int i = 0; i < 4; ++i)
        m_area[i] = GetDouble(fields.value(first + i), 0, 0, 1);
}

bool KxDatumTrans::IsApplicable(const KxTransDatum& a, const KxTransDatum& b, bool source, KxRefSystems& table) const
{
    const KxRefSystem* systemA = a.GetRefSystem();
    const KxRefSystem* systemB = b.GetRefSystem();
    if (!systemA || !systemB)
        return false;
    // An empty source list selects the transformation's own two systems, and both must then be
    // present. In either case `source` only swaps which side datum A is compared with.
    if (m_sourceCodes.isEmpty()) {
        if (!m_sourceSystem || !m_targetSystem)
            return false;
        const KxRefSystem* first = source ? m_sourceSystem.get() : m_targetSystem.get();
        const KxRefSystem* second = source ? m_targetSystem.get() : m_sourceSystem.get();
        return systemA->Compare(first, false, false) == 0 && systemB->Compare(second, false, false) == 0;
    }
    const QList<unsigned>& first = source ? m_sourceCodes : m_targetCodes;
    const QList<unsigned>& second = source ? m_targetCodes : m_sourceCodes;
    return systemA->IsOneOf(first, table) && systemB->IsOneOf(second, table);
}

bool KxDatumTrans::IsInArea(double longitude, double latitude) const
{
    // Lets an area cross the 180° meridian: for 170 to 190 the centre is 180, so -175 becomes 185
    // and lies inside. The limits themselves belong to the area.
    const double lon = DatumTransNearCentre(longitude, (m_area[0] + m_area[1]) / 2);
    const double lat = DatumTransNearCentre(latitude, (m_area[2] + m_area[3]) / 2);
    return m_area[0] <= lon && lon <= m_area[1] && m_area[2] <= lat && lat <= m_area[3];
}

int KxDatumTrans::Transform(double*, KxTransDatum&, double*, KxTransDatum&, bool, const TraceSink&)
{
    return 0;
}

void KxDatumTrans::Report(KxTransDatum&, KxTransDatum&, KxReports&)
{
}
