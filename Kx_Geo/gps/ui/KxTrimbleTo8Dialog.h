#pragma once
// KxTrimbleTo8Dialog: the option dialog of Trimble report baselines (template 21400): the point report that gives
// the reference points' WGS positions (by default the first source file), which must be another file than the
// baseline report and must hold at least one readable point.

#include "gps/ui/KxGpsFormatDialog.h"

class KxTrimbleTo8Dialog : public KxGpsFormatDialog
{
public:
    static constexpr unsigned kTemplateId = 21400;
    static constexpr int kPointButton = 21401;
    static constexpr int kPointFile = 21402;

    explicit KxTrimbleTo8Dialog(const QStringList& sources, kxw::Wnd* parent = nullptr);

    const QString& GetPointFile() const { return m_pointFile; }
    KxGpsFormatOptions Options() const override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnPointFile();

    KXW_DECLARE_MAP();

private:
    /// False (focus on the point file) with 21403 for the baseline report itself, 21404 without a point.
    bool CheckPointFile();

    QString m_pointFile;
};
