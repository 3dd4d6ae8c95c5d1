#pragma once
// KxHorAttachDialog ("Horizont zuordnen"): a horizon that a position file or a data type 068 file names but that no
// entry of the position set resolves is assigned by the user to one entry. Modal, keeps no settings.

#include "framework/ui/KxDialog.h"
#include "profile_plans/KxVolHorizon.h"

#include <QString>

#include <cstdint>

class KxHorAttachDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 17770;
    static constexpr int kMessage = 17771;
    static constexpr int kHorizon = 17751;
    static constexpr int kEntries = 17772;
    /// "Der Horizont %s in Datei %s, Zeile %Id konnte keinem Projekt / Kennziffer zugeordnet werden."
    static constexpr unsigned kMessageText = 17717;

    KxHorAttachDialog(const QString& horizon, const QString& file, std::int64_t line, const KxVolHorizons& horizons,
                      kxw::Wnd* parent);

    /// The chosen entry (after OK).
    int GetSelection() const { return m_selection; }
    /// The entry the user assigns the horizon to; -2 when cancelled (no further questions).
    static int Attach(const QString& horizon, const QString& file, std::int64_t line, const KxVolHorizons& horizons,
                      kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    QString m_message;
    QString m_horizon;
    const KxVolHorizons& m_horizons;
    int m_selection = -1;
};
