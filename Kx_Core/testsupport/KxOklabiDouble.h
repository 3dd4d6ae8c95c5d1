#pragma once
// KxOklabiDouble: the OKSTRA class library as the tests see it. Installed for its lifetime (Oklabi::Bibliothek),
// it keeps numbered settings, records the message sinks and progress watchers registered with it, makes data sets
// in memory over a catalogue of the object types and properties the exchange uses (a type or property outside it
// throws Oklabi::Ausnahme), and opens converters over the inputs a test describes (version, feature meaning list,
// data set), recording the schema locations set. It throws what a test asks for instead.

#include "KxOklabiDoubleData.h"
#include "okstra/OklabiBibliothek.h"
#include "okstra/OklabiEingabeKonverter.h"
#include "okstra/OklabiUmgebung.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class KxOklabiDouble : public Oklabi::Bibliothek, public Oklabi::Umgebung
{
public:
    KxOklabiDouble();
    ~KxOklabiDouble() override;
    KxOklabiDouble(const KxOklabiDouble&) = delete;
    KxOklabiDouble& operator=(const KxOklabiDouble&) = delete;

    /// What a converter over an input path finds there.
    struct Input
    {
        Oklabi::Version version;
        Oklabi::FblVersion fbl;
        /// The data set handed out by the converter (made on demand, empty, of the version, when null).
        std::function<void(KxOklabiDoubleData&)> fill;
        /// The schema locations set on converters over the input, in order.
        QStringList locations;
        /// The header items by number.
        std::map<int, QString> header;
    };

    // Oklabi::Bibliothek
    Oklabi::Umgebung& GibUmgebung() override;
    Oklabi::Datenbestand* ErzeugeDatenbestand(const Oklabi::Version& version) override;
    Oklabi::EingabeKonverter* ErzeugeXMLEingabeKonverter(const Oklabi::Eingabe& input) override;
    Oklabi::EingabeKonverter* ErzeugeCTEEingabeKonverter(const Oklabi::Eingabe& input) override;
    void PruefeObjektart(const Oklabi::Text& name, const Oklabi::Version& version) override;
    Oklabi::AusgabeKonverter* ErzeugeXMLAusgabeKonverter(const Oklabi::Text& path) override;

    // Oklabi::Umgebung
    void SetzeEinstellung(int setting, const Oklabi::Text& value) override;
    Oklabi::Text GibEinstellung(int setting) const override;
    Oklabi::Text GibXMLSchemaVerzeichnis() const override { return GibEinstellung(0); }
    Oklabi::Protokollant* Registriere(Oklabi::Protokollant* sink, int type) override;
    Oklabi::Fortschrittswaechter* Registriere(Oklabi::Fortschrittswaechter* watcher) override;

    /// The properties the catalogue gives the type (empty for a type it does not hold).
    QSet<QString> Properties(const QString& type) const;

    /// Makes the folders of the library's resources below `root`: "schema" with a folder per schema name (such as
    /// "2017") as the schema folder (setting 0), "fb" as the feature meaning lists' folder (setting 8). False when a
    /// folder cannot be made.
    bool UseFolders(const QString& root, const QStringList& schemas);
    /// Describes the input at the path for the converters.
    Input& AddInput(const QString& path, const Oklabi::Version& version, const Oklabi::FblVersion& fbl = {});
    Input* FindInput(const QString& path);

    /// Thrown (when set) by GibUmgebung, SetzeEinstellung and the converter makers.
    std::function<void()> fail;
    /// The kinds of the converters made ("XML" or "CTE"), in order.
    QStringList converters;
    /// The sink and watcher registered now and the registrations in order ("Protokollant <class>" or
    /// "Fortschrittswaechter <class>", "- " when null).
    Oklabi::Protokollant* sink = nullptr;
    Oklabi::Fortschrittswaechter* watcher = nullptr;
    QStringList registrations;
    /// The settings set (number -> text) and those set through SetzeEinstellung, in order ("12=...").
    std::map<int, QString> settings;
    QStringList settingsSet;

    /// One data set written: the path, the header items set in order ("4=..."), the data set's objects.
    struct Output
    {
        QString path;
        QStringList header;
        bool closed = false;
    };
    std::vector<Output> outputs;
    /// Thrown (when set) while a data set is written, after part of the file was written.
    std::function<void()> failWrite;

    /// A function that throws Oklabi::Ausnahme with the text.
    static std::function<void()> ThrowsAusnahme(const QString& text);

private:
    Oklabi::EingabeKonverter* MakeConverter(const Oklabi::Eingabe& input, const char* kind);

    Oklabi::Bibliothek* m_previous;
    std::map<QString, Input> m_inputs;
};
