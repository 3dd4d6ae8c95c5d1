#pragma once
// KxGpsMethodTo8Dialog: the option dialog of the formats that carry several solutions of one baseline (GeoTracer
// SUM, template 21330, and Trimble SSF/SST/SSK, template 21390): the optimal solution or the weighted mean
// (key "METHOD" of "GpsFormatDialogs"); the target must differ from the source files.

#include "gps/ui/KxGpsFormatDialog.h"

class KxGpsMethodTo8Dialog : public KxGpsFormatDialog
{
public:
    static constexpr unsigned kSumTemplateId = 21330;
    static constexpr unsigned kSsfTemplateId = 21390;
    static constexpr int kOptimal = 21391;
    static constexpr int kWeightedMean = 21392;
    /// The option key the reader reads: 0 optimal solution, 1 weighted mean.
    static const QString& MethodKey();

    /// templateId: kSumTemplateId or kSsfTemplateId.
    KxGpsMethodTo8Dialog(const QStringList& sources, unsigned templateId, kxw::Wnd* parent = nullptr);

    int GetMethod() const { return m_method; }
    KxGpsFormatOptions Options() const override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    int m_method = 0;
};
