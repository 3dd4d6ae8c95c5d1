#pragma once
// KxOkstraSheet: the feature mapping sheet of the OKSTRA load and save dialogs, embedded in them: one KxOkstraPage
// each for points, lines and areas, titled "Punkte", "Linien", "Flächen".
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "okstra/ui/KxOkstraPage.h"

class KxOkstraSheet : public KxPropertySheet
{
public:
    explicit KxOkstraSheet(kxw::Wnd* parent);
    ~KxOkstraSheet() override;

    /// Hands each page the dialog's help id, the file's object types and feedback, its mapping, the file's counts of
    /// its kind, the feature meaning table and the list's name with version.
    void SetPagesData(unsigned helpId, KxOkstraFile& file, KxOkstraCodeMap& points, KxOkstraCodeMap& lines,
                      KxOkstraCodeMap& areas, const KxOkstraFeatureTable* features, const QString& featureList);
    /// Another feature meaning list for every page.
    void SetFeatureTable(const KxOkstraFeatureTable* features, const QString& featureList);
    /// The pages' Transfer in order; the first that fails keeps the dialog open.
    bool TransferPages();

    KxOkstraPage m_PagePoints;
    KxOkstraPage m_PageLines;
    KxOkstraPage m_PageAreas;
};
