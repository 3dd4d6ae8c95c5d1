#pragma once
// KxDatumPage4: page 23710 "Status" of the coordinate system sheet: the horizontal and the height status of the
// system, two free texts.

#include "framework/ui/KxPropertyPage.h"

class KxDatumDialog;

class KxDatumPage4 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 23710;
    enum : int
    {
        kHorizontal = 23712,
        kHeight = 23713,
    };

    explicit KxDatumPage4(KxDatumDialog& sheet);
    ~KxDatumPage4() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    /// The two texts (horizontal, height) as the fields give them.
    void GetStatusTexts(QString texts[2]);
    void SetStatusTexts(const QString texts[2]);
    void OnChangeStatus();

    KXW_DECLARE_MAP();

private:
    KxDatumDialog& m_sheet;
    QString m_texts[2];
    bool m_ready = false;
};
