#pragma once
// KxSaveInDxfSheet: "Speichern auf DXF-Datei (R12/2004/2012)", the export sheet of drawing sheets with its pages
// "Allgemein", "Polylinien" and "Blockattribute". The settings (section "DrawImEx-SaveOnDxf") are read when the
// sheet opens and written on OK; OK is refused while attribute rows are ticked and the text height or the number
// of decimals is out of range.
//
// UI thread only.

#include "document/KxDrawDxfChoices.h"
#include "framework/ui/KxPropertySheet.h"
#include "imex/ui/KxSaveInDxfPage1.h"
#include "imex/ui/KxSaveInDxfPage2.h"
#include "imex/ui/KxSaveInDxfPage3.h"

#include <QString>
#include <vector>

class KxDrawSheet;

class KxSaveInDxfSheet : public KxPropertySheet
{
public:
    static constexpr unsigned kCaptionId = 10210;
    static constexpr unsigned kBadHeightId = 10214;
    static constexpr unsigned kBadDigitsId = 10220;

    /// `scaleFactor` 1 / the plan's scale number; `version` 0 R12, 1 2004, 2 2012; `splitOffered` nonzero when a
    /// sheet holds a text whose height label can be split; `attributeCount` the object types' attributes.
    KxSaveInDxfSheet(double scaleFactor, const std::vector<KxDrawSheet*>& sheets, int version, const QString& path,
                     int splitOffered, int attributeCount, kxw::Wnd* parent = nullptr);
    ~KxSaveInDxfSheet() override;

    /// The choices of the three pages (after OK).
    KxDrawDxfChoices GetChoices() const;
    const std::vector<KxDrawSheet*>& GetSheets() const { return m_sheets; }

    bool OnInitDialog() override;
    void OnOK() override;

    KxSaveInDxfPage1 m_page1;
    KxSaveInDxfPage2 m_page2;
    KxSaveInDxfPage3 m_page3;

private:
    void LoadSettings();
    void LoadLegacyMasks();
    /// The checks of the attribute page; false (with the page active and the message shown) when one fails.
    bool CheckAttributes();

    std::vector<KxDrawSheet*> m_sheets;
};
