#pragma once
// KxRefraPage2: page 22070 "Vorschau" of the refraction table sheet: the table of the first page as a graph
// (KxRefraGraph) on a white area in place of static 22071; the tool tip over it tells time and value under
// the pointer.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <functional>
#include <memory>

class KxRefraction;
class KxRefraGraphCtrl;

class KxRefraPage2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 22070;
    static constexpr int kGraphId = 22071;

    /// `table` gives the table shown (the first page's) when the page paints.
    explicit KxRefraPage2(std::function<const KxRefraction*()> table);
    ~KxRefraPage2() override;

    KxRefraGraphCtrl* GetGraph() const { return m_pGraph.get(); }

    bool OnInitDialog() override;
    bool OnSetActive() override;

private:
    std::function<const KxRefraction*()> m_table;
    std::unique_ptr<KxRefraGraphCtrl> m_pGraph;
};
