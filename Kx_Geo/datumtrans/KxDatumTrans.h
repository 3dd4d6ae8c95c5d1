#pragma once
// KxDatumTrans: the base of the special datum transformations that a datum may use instead of seven parameters
// (kind 1 affine triangle mesh, 2 NTv2 grid, 3 and 4 the two state transformations through outside components):
// name, the reference systems it links (standard numbers, or two systems of its own for the user's grids), and
// its area of use. Errors go to the error list through the feedback's notes (module "DatuTran").

#include "datumtrans/KxDatumTransTexts.h"
#include "platform/KxFormat.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class KxFeedback;
class KxFolders;
class KxRefSystem;
class KxRefSystems;
class KxReports;
class KxTransDatum;

class KxDatumTrans
{
public:
    using TraceSink = std::function<void(const QString&)>;
    enum Kind
    {
        kUnusable = 0,
        kAffineMesh = 1,
        kNTv2 = 2,
        kStateServer = 3,
        kStateLibrary = 4,
    };

    /// `folders` (may be null: the program's folders) finds the transformation's files.
    explicit KxDatumTrans(KxFeedback* feedback = nullptr, KxFolders* folders = nullptr);
    virtual ~KxDatumTrans();
    KxDatumTrans(const KxDatumTrans&) = delete;
    KxDatumTrans& operator=(const KxDatumTrans&) = delete;

    int GetKind() const { return m_kind; }
    bool IsValid() const { return m_kind != kUnusable; }
    const QString& GetName() const { return m_name; }
    const QString& GetFileName() const { return m_fileName; }
    /// Appends the numbers of a "," list: at most 43, up to the first entry that is not an integer above 0.
    void SetSourceCodes(const QString& codes);
    void SetTargetCodes(const QString& codes);
    const QList<unsigned>& GetSourceCodes() const { return m_sourceCodes; }
    const QList<unsigned>& GetTargetCodes() const { return m_targetCodes; }
    /// Whether the transformation links the systems of the two datums; `source`: datum A lies on the source side.
    /// Standard numbers are resolved in `table`.
    bool IsApplicable(const KxTransDatum& a, const KxTransDatum& b, bool source, KxRefSystems& table) const;
    /// Whether the point (degrees) lies in the area of use, each value taken within half a turn of its range.
    bool IsInArea(double longitude, double latitude) const;
    /// The given folders, else the program's; null outside the suite's programs.
    static KxFolders* FoldersOr(KxFolders* given);
    /// Longitude min, max, latitude min, max (degrees).
    const double* GetArea() const { return m_area; }

    /// Forward: point B (east, north) from point A; otherwise point A from point B. Heights are not touched.
    /// 1 when done; the base does nothing (0).
    virtual int Transform(double* pointA, KxTransDatum& datumA, double* pointB, KxTransDatum& datumB, bool forward,
                          const TraceSink& trace);
    /// Writes a description to the list report `reports`; the base writes nothing.
    virtual void Report(KxTransDatum& datumA, KxTransDatum& datumB, KxReports& reports);

protected:
    /// Writes an error-list entry (kind 2, module "DatuTran").
    template <class... A>
    void Error(unsigned textId, const A&... args) const;
    void WriteError(const QString& text) const;
    KxFeedback& Feedback() const;
    /// Field `index` of a "|" definition string.
    static QString Field(const QStringList& fields, int index) { return fields.value(index); }
    /// The area from four fields from `first` on.
    void SetArea(const QStringList& fields, int first);
    /// Name, code lists, file name and area of a mesh or grid definition (kinds 1 and 2).
    void ReadFileDefinition(const QString& definition);
    /// Name, area and the fixed codes DHDN 2001, DHDN Nord → ETRS89 of a state transformation (kinds 3 and 4);
    /// the kind when the program's folders can be had.
    void ReadStateDefinition(const QString& definition, int kind);
    KxFolders* Folders() const { return FoldersOr(m_folders); }

    int m_kind = kUnusable;
    QString m_name;
    QString m_fileName;
    QList<unsigned> m_sourceCodes, m_targetCodes;
    std::unique_ptr<KxRefSystem> m_sourceSystem, m_targetSystem;
    double m_area[4] = {0, 0, 0, 0};
    KxFeedback* m_feedback = nullptr;
    KxFolders* m_folders = nullptr;
};

template <class... A>
void KxDatumTrans::Error(unsigned textId, const A&... args) const
{
    WriteError(kxw::Format(kxdatumtrans::Text(textId), args...));
}
