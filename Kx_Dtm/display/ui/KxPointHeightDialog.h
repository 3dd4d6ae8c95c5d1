#pragma once
// KxPointHeightDialog (dialog 16350), "Höhen für Lagepunkte": which points get the model's height - the active
// point, the selected ones, the selected ones without height or all without height (radios 16351-16354, stored as
// SCOPE) - "&Interpolation nur im sichtbaren DGM-Bereich" (VISIB) and "&Protokoll erstellen" (LIST), in section
// "PointHeightDialog". Dialogs of the same kind use the same layout of ids from their template id on (scope
// radios from +1, the visible-only box +5, the list box +6).

#include "framework/ui/KxDialog.h"

class KxPointHeightDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 16350;
    static constexpr int kActivePoint = 16351;
    static constexpr int kVisible = 16355;
    static constexpr int kList = 16356;

    explicit KxPointHeightDialog(kxw::Wnd* parent);

    /// The chosen scope (from 0, in the order of the radios) and options after OK.
    int Scope() const { return m_scope; }
    bool VisibleOnly() const { return m_visible != 0; }
    bool List() const { return m_list != 0; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

protected:
    /// A dialog of the same kind: its template, its number of scope radios and its settings section.
    KxPointHeightDialog(unsigned templateId, int scopes, const QString& section, kxw::Wnd* parent);

    int Id(int offset) const { return static_cast<int>(m_templateId) + offset; }

private:
    unsigned m_templateId;
    int m_scopes;
    QString m_section;
    int m_scope = 0;
    int m_visible = 0;
    int m_list = 0;
};
