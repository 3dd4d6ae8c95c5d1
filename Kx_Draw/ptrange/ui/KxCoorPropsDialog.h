#pragma once
// KxCoorPropsDialog ("Projekteigenschaften", dialog 11080): shows and edits the descriptive properties of a
// project - its title (the alias of its name; the project's own name clears the alias), date and time, the person who
// worked on it, and the air and concrete temperatures (°C). An emptied temperature field leaves the stored value as it
// was; a project without a date shows 1 January 1950 and has a date after OK. Only the window position is kept
// (section "CoorPropsDialog").

#include "framework/ui/KxDialog.h"

#include <memory>

class KxCoorBase;
class KxDateTimeCtrl;

class KxCoorPropsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 11080;
    enum : int
    {
        kTitle = 10944,
        kDate = 11017,
        kTime = 11018,
        kPerson = 11080,
        kAirTemperature = 11081,
        kConcreteTemperature = 11082,
    };

    explicit KxCoorPropsDialog(KxCoorBase& project, kxw::Wnd* parent = nullptr);
    ~KxCoorPropsDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KxDateTimeCtrl* GetDateField() const { return m_pDate.get(); }
    KxDateTimeCtrl* GetTimeField() const { return m_pTime.get(); }

private:
    /// The title shown: the alias (or the project's name) of a project with a file, else the document's title.
    QString ShownTitle() const;

    KxCoorBase& m_project;
    std::unique_ptr<KxDateTimeCtrl> m_pDate;
    std::unique_ptr<KxDateTimeCtrl> m_pTime;
};
