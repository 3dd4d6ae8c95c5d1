#pragma once
// KxTopconTP3LoadPage: a page of the TP3 load dialog, "Punkte" (5913) or "Linien" (5914): one row per kit layer with
// its count, ticked when the layer is taken; a changed tick goes into the layer's flag at once.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class KxListCtrl;

class KxTopconTP3LoadPage : public KxPropertyPage
{
public:
    static constexpr unsigned kPointsTemplateId = 5913;
    static constexpr unsigned kLinesTemplateId = 5914;
    enum : int
    {
        kList = 5917,
    };
    /// "Layer/Ebene|Anzahl".
    static constexpr unsigned kTitlesText = 5912;

    /// The page of the template on the layers "%s|%d" and their flags, which must outlive it.
    KxTopconTP3LoadPage(unsigned templateId, const QStringList& layers, std::vector<std::uint32_t>& flags);
    ~KxTopconTP3LoadPage() override;

    bool OnInitDialog() override;
    KxListCtrl* GetList() const { return m_pList.get(); }

    KXW_DECLARE_MAP();

private:
    void OnListCheck(kxw::WPARAM check, kxw::LPARAM);

    const QStringList& m_layers;
    std::vector<std::uint32_t>& m_flags;
    std::unique_ptr<KxListCtrl> m_pList;
};
