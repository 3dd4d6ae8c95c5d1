#pragma once
// KxNASLoadPage4: the page "Texte" of the NAS import: per text class of the chosen system and model type (an
// entry without model type counts for every one) a tick, colour, vector font number, slant, stretch and size (mm),
// with the list files "NASTexts.DAT" (defaults) and "NASDrawTextLists.LDX" (the user's); and for the whole import
// whether parcels get their official area (offered while a parcel row is shown) and whether text backgrounds are
// transparent.
//
// UI thread only.

#include "imex/ui/KxNASLoadClassPage.h"

class KxNASLoadPage4 : public KxNASLoadClassPage
{
public:
    static constexpr unsigned kTemplateId = 10234;
    static constexpr unsigned kAreaCheck = 10177;
    static constexpr unsigned kTransparentCheck = 10267;
    static constexpr unsigned kSizeEdit = 10251;
    static constexpr unsigned kFontButton = 10224;
    static constexpr unsigned kFontLabel = 10225;
    static constexpr unsigned kSwatch = 10254;

    KxNASLoadPage4();

    void SetClassList(const QStringList* classes) { SetClasses(classes); }
    int& WithArea() { return m_withArea; }
    int& Transparent() { return m_transparent; }

    /// Reads the choices; never fails.
    bool CheckInput();
    void GetChoices(QStringList& rows, int& withArea, int& transparent) const;
    /// "Nr. <font> (<slant>°, <stretch>)" for the fonts 0 to 9, empty for higher numbers.
    static QString FontLabel(int font, double slant, double stretch);
    /// Shows the row's class in the panel: "&Amtliche Fläche ausgeben" only for parcels.
    void ShowRow(int row);

    void DoDataExchange(kxw::DataExchange& dx) override;

protected:
    QStringList CurrentValues() const override;
    QStringList FormatValues(const QStringList& values) const override;
    bool Accepts(const QStringList& fields) const override;
    void OnRowsShown() override;
    QStringList ReadPanel() const override;
    void ShowPanel(const QStringList& look) override;

private:
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnPanelChanged() { ApplyPanel(); }
    /// The vector-font chooser on the panel's font, slant and stretch; a real change goes into the row.
    void OnFont();

    int m_withArea = 0;
    int m_transparent = 1;
    QStringList m_rows;
    QStringList m_look; ///< the look of the row in the panel

    KXW_DECLARE_MAP();
};
