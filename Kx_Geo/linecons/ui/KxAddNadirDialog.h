#pragma once
// KxAddNadirDialog: "Fußpunkte speichern" (template 23160), the modal dialog that stores the foot points of dropped
// points (KxAddNadir): the name mask or start name, whether the name is counted up, the height option and whether
// they are listed. OK stores them in one undo group; the mask is kept as ADDNNAME of "IncrementNames" (the next
// name when counting up), the height option and the counting in "AddNadirDialog".
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "linecons/KxAddNadir.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxAddNadirDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23160,
        kName = 23113,
        kIncrement = 23164,
        kNone = 23161,
        kOriginal = 23162,
        kFromLine = 23110,
        kDifference = 23163,
        kReport = 23112,
    };

    /// project: the project of the points; start, end: the line's records; spatial: 1 a line in space; points: the
    /// dropped points in list order; axis: the alignment or null.
    KxAddNadirDialog(KxProject* project, const KxAddNadir::Record& start, const KxAddNadir::Record& end, int spatial,
                     const std::vector<std::int64_t>& points, const KxLineAxis* axis, kxw::Wnd* parent);

    /// The number of foot points stored by OK.
    int GetStored() const { return m_nStored; }

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnNameChanged();
    void Enable(unsigned id, bool on);
    int Option() const;

    KxProject* m_pProject = nullptr;
    KxAddNadir::Record m_start;
    KxAddNadir::Record m_end;
    int m_nSpatial = 0;
    std::vector<std::int64_t> m_points;
    const KxLineAxis* m_pAxis = nullptr;
    int m_nRadio = 0;
    int m_nIncrement = 0;
    QString m_mask = QStringLiteral("X-*");
    int m_nStored = 0;
};
