#pragma once
// Helpers of the presentation and display tests: a project whose points and polylines are made directly in its
// point store and line table, with the presentation entries of their codes, and access to the protected state.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "sheet/KxDrawSheet.h"

#include <QString>
#include <cmath>
#include <memory>
#include <vector>

namespace kxcoordisplaytest
{
/// A point to add: name, position (metres), height or 1e100 for none, object-type code.
struct PointSpec
{
    const char* name;
    double x;
    double y;
    double z;
    const char* code;
};

/// The application's object type of the code, made when missing (without offering it for editing).
inline KxObjectType* AppType(const QString& code)
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    const int edit = types->EditNewObjectTypes(0);
    KxObjectType* type = types->GetObjectType(code, 1, 1);
    types->EditNewObjectTypes(edit);
    return type;
}

class KxTestProject : public KxCoorBase
{
public:
    using KxCoorBase::GetViewParameters;
    using KxCoorBase::SetViewParameters;

    /// Adds the points in one fast load; each gets the entry of its code in user slot 0.
    void AddPoints(const std::vector<PointSpec>& points)
    {
        KxPointArray* store = GetPointArray();
        store->InitFastLoad();
        for (const PointSpec& p : points) {
            tag_OBJINFO info;
            info.pObjType = AppType(QString::fromUtf8(p.code));
            std::uint64_t userSlots[6] = {};
            userSlots[0] = static_cast<std::uint64_t>(GetObjTypeIndex(&info));
            const QString name = QString::fromUtf8(p.name).rightJustified(KxPointArray::kNameLength, u' ');
            const std::uint32_t validity = KxPointArray::kPosition | (p.z < 1e99 ? KxPointArray::kHeight : 0u);
            store->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), p.x, p.y, p.z < 1e99 ? p.z : 0.0, validity,
                            &info, userSlots);
        }
        store->FinishFastLoad(KxFeedback::Default());
        LockView(0);
    }

    /// The real index of the point of that name.
    std::int64_t PointIndex(const char* name) { return GetPointIndex(QString::fromUtf8(name)); }

    /// Appends an ended polyline of the code ("" the default type) over the points.
    KxCoorLine* AddLine(const char* name, const char* code, const std::vector<std::int64_t>& points)
    {
        tag_OBJINFO info;
        info.pObjType = AppType(QString::fromUtf8(code));
        const int entry = static_cast<int>(GetObjTypeIndex(&info));
        auto* line = new KxCoorLine(entry, QString::fromUtf8(name), GetPointArray(), &info, 0, KxCoreServices::Get());
        for (std::int64_t point : points)
            line->AddPoint(point);
        line->EndLine(nullptr, 0, nullptr);
        m_Lines.push_back(line);
        return line;
    }

    void SetActive(std::int64_t index, int kind)
    {
        m_nActive = index;
        m_nActiveKind = kind;
    }
    /// Marks the point selected the way the selection does (slot 1 and the count).
    void SelectPoint(std::int64_t index)
    {
        m_pPtArray->SetUserData(index, 1, 1);
        ++m_nSelPoints;
    }
    void SetPresentationSlot(std::int64_t point, std::uint64_t entry) { m_pPtArray->SetUserData(point, entry, 0); }
    /// Sets the shown state of kinds 0 to 20 from "0"/"1" characters without the couplings of SetShowOfItem.
    void SetShown(const char* flags)
    {
        for (int kind = 0; kind < 6; ++kind)
            m_dItemSize[kind] = flags[kind] == '1' ? std::fabs(m_dItemSize[kind]) : -std::fabs(m_dItemSize[kind]);
        m_bShowRGB = flags[6] == '1' ? 1 : 0;
        for (int kind = 7; kind <= 20; ++kind)
            m_bShowItem[kind - 7] = flags[kind] == '1' ? 1 : 0;
    }
    int GetColorState() const { return m_nColorState; }
    int GetPreview() const { return m_bPreview; }
    void AddBackScene(std::unique_ptr<KxDrawSheet> sheet) { m_BackScenes.push_back(std::move(sheet)); }
};
} // namespace kxcoordisplaytest
