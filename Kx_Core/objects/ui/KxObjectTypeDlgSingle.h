#pragma once
// KxObjectTypeDlgSingle: "Objektart", the completion of one object type that the system meets or makes: the code
// (editable or not), meaning, short text, layer (a new one through 6992), scope ("Speicherort") and the presentation
// panel of KxObjectTypeDlg. While the user types the code, meaning, short text and layer follow it until the meaning
// is typed or a layer chosen. OK refuses a code the table has (message 6988) and, for a changed type, asks whether a
// temporary (6960) or project-only (6961) type is meant, unless "Ja Alle" was answered before (the table's edit
// scope). It answers KxObjectTypeEditDecision.
//
// UI thread only.

#include "objects/ui/KxObjectTypeDlg.h"

#include <QString>
#include <memory>

class KxLineType;
class KxObjectType;

class KxObjectTypeDlgSingle : public KxObjectTypeDlg
{
public:
    static constexpr unsigned kTemplateId = 6950;

    /// `meaning` (may be null) is handed over: the layer follows it and counts as chosen. `scope` -1 leaves it open.
    KxObjectTypeDlgSingle(const QString& code, const QString* meaning, int codeEditable, int scope, kxw::Wnd* parent);
    ~KxObjectTypeDlgSingle() override;

    /// Takes every value of the type and keeps a copy of it.
    void SetObjectType(const KxObjectType* type);
    /// A meaning handed over after SetObjectType: it replaces the type's, the layer follows it and counts as chosen.
    void SetHandedMeaning(const QString& meaning) { m_fields.HandOverMeaning(meaning); }
    /// Fixes the line type: its name is shown, the box disabled, the caption names it.
    void SetLineType(const KxLineType* lineType);
    /// Bits: 1 layer box, 2 symbol box, 4 line-type box disabled.
    void SetDisabledControls(int bits) { m_nDisabled = bits; }
    /// Writes the dialog's values into the type (after IDOK).
    void GetObjectType(KxObjectType* type) const;
    /// The scope chosen (1 to 4), after IDOK.
    int GetScope() const { return m_nScope; }

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void LoadSettings();
    void MarkScopeButtons();
    void OnChangeCodeCaption();
    void OnNewLayer();
    void SetCaption();
    /// Step 5 of OK: false when the user stays in the dialog.
    bool ConfirmScope();

    int m_bLineTypeFixed = 0;
    int m_bHandedOver = 0;
    int m_bCodeEditable = 0;
    int m_nScope = -1;
    int m_nScopeIndex = 0;
    std::unique_ptr<KxObjectType> m_pOriginal;
    int m_nDisabled = 0;
    /// The colour as the settings keep it.
    int m_nColour = 0;
};
