#pragma once
// KxTidePage1: page 17490 "Datei" of the gauge sheet: the gauge's file ("&Laden...", "&Speichern..."), its station
// name (16 characters) and position ("&Koordinaten", x easting and y northing) and the time of its first and last
// reading. The page owns the sheet's gauge (made on first use with a grow-by of 20); a gauge file that is loaded
// replaces it only when it could be read. Edits of the name and the position reach the gauge when the page is
// left, when a file is loaded and in the save question; coordinates shown as "%.3f" and read back unchanged leave
// the gauge as it is.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <memory>

class KxFeedback;
class KxGauge;

class KxTidePage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 17490;
    static constexpr int kLoadId = 17491;
    static constexpr int kSaveId = 17492;
    static constexpr int kFileNameId = 17494;
    static constexpr int kNameId = 17495;
    static constexpr int kEastId = 17496;
    static constexpr int kNorthId = 17497;
    static constexpr int kSpanId = 17501;
    /// "Daten der Pegelstation %s wurden geändert. Möchten Sie die Werte auf T-Datei speichern?|&Ja|&Nein|&Abbrechen"
    static constexpr unsigned kSaveQuestion = 17491;
    /// The file name field shows at most this many characters of the path.
    static constexpr int kShownPath = 28;

    explicit KxTidePage1(KxFeedback& feedback);
    ~KxTidePage1() override;

    /// The page's gauge, made on first use.
    KxGauge* GetGauge();
    /// Replaces the page's gauge (its fields show it when the page has its window).
    void SetGauge(std::unique_ptr<KxGauge> gauge);

    /// Reads the fields into the gauge when the name or a coordinate differs (by more than 0.001) from it; false
    /// when a coordinate field holds no number (message, focus on it).
    bool StoreStation();
    /// The save question for a modified gauge of two or more readings: true when the caller may go on.
    bool QuerySave();
    /// The file dialog for opening (`open`) or saving a gauge file; the chosen path, empty when cancelled.
    QString QueryFileName(bool open);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

private:
    struct Fields
    {
        QString name;
        double x = 0.0;
        double y = 0.0;
        bool placed = false;
    };
    bool ReadFields(Fields& fields);
    void StoreFields(const Fields& fields);
    void ShowStation();
    QString ShownPath() const;
    QString SpanText();
    void ShowSpan();
    void OnLoad();
    void OnSave();
    void OnUpdateStation(kxw::CmdUI* ui);
    void OnUpdateFileName(kxw::CmdUI* ui);
    void OnUpdateSave(kxw::CmdUI* ui);

    KxFeedback& m_feedback;
    std::unique_ptr<KxGauge> m_pGauge;
};
