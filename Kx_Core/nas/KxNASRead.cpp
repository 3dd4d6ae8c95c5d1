/*
 * Checks a NAS file, has it scanned and mapped, and frees what these steps leave behind. The two
 * large stages live elsewhere: PreScan builds a KxNASScan and MapToLists a KxNASMap, each for one
 * call. They share one feature sequence owned by the caller, which the scan fills and the mapping
 * uses up. CheckIntegrity opens the file with a reader of its own and hands nothing on to PreScan.
 * The message texts registered here also serve the mapping (7539) and the CSV export (7541).
 */
#include "nas/KxNASRead.h"

#include "geometry/KxRect.h"
#include "nas/KxNASScan.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxFeedback.h"

#include <QFile>

namespace
{
// Compared with ==, so an unset coordinate must hold exactly this literal; a value that was
// shifted or scaled would pass as a real one.
constexpr double kNASReadUnset = 1e100;
constexpr unsigned kNASReadPicture = 1085;

void RegisterStringsNASRead(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The placeholders are filled by position: 5628 takes the path, then the format name; 7541
    // takes date, time and the column titles. A changed text must keep their order.
    const struct
    {
        int id;
        const char* text;
    } strings[] = {
        {5628, "Beim Laden der Datei %s im Format '%s' wurden Formatfehler festgestellt, die im Stapelbetrieb nicht "
               "bereinigt werden können."},
        {7531, "Durchsuche XML Datei..."},
        {7532, "Lade Daten..."},
        {7533, "Lese Punkte..."},
        {7534, "Lese Linien..."},
        {7535, "XML-Fehler in Datei %s : %s."},
        {7536, "Die Datei %s enthält keinen NAS-Bestandsdatenauszug (XML-Tag <AX_Bestandsdatenauszug>)."},
        {7537, "Während des Imports der NAS XML-Daten wurden Warnungen aufgezeichnet."},
        {7538, "Beim Lesen von Datei %s wurde in Zeile %d, Spalte %d ein Punkt mit ungültigen Koordinaten "
               "(vermutlich ein Höhenfestpunkt) gefunden. Dieser Punkt wird nicht importiert."},
        {7539, "Die Datei enthält keinerlei Geometrien und kann daher nicht geladen werden."},
        {7540, "Lese Eigentümerdaten..."},
        {7541, "!-------------------------------------------------------------------------------------\r\n"
               "! Folgende Eigentümerdaten wurden von ORTELA am %s um %s erzeugt.\r\n"
               "!-------------------------------------------------------------------------------------\r\n"
               "Flurstückskennzeichen;Amtliche Fläche %s"},
    };
    // The literals hold umlauts as UTF-8; read as Latin-1 each would turn into two characters.
    for (const auto& s : strings)
        registry.AddString(module, s.id, QString::fromUtf8(s.text));
}

bool NASReadIsRoot(const std::string& name)
{
    // A substring test, so a name that goes on after the tag passes as well as one with a prefix.
    return name.find("AX_Bestandsdatenauszug") != std::string::npos
        || name.find("AX_NutzerbezogeneBestandsdatenaktualisierung_NBA") != std::string::npos;
}
} // namespace

KXW_REGISTER_RESOURCES(KxNASRead)
{
    RegisterStringsNASRead(r);
}

int KxNASRead::CheckExtents(double x, double y, const KxRect* area)
{
    // Comes before the area test, so that an unset point fails even when no area is given.
    if (x == kNASReadUnset || y == kNASReadUnset) return 0;
    if (!area || area->IsRectEmpty()) return 1;
    return area->PtInRect(x, y) ? 1 : 0;
}

int KxNASRead::CheckExtents(const double* xs, const double* ys, std::int64_t count, const KxRect* area)
{
    if (count <= 0) return 0;
    // Needs a pass of its own: with an area of 0 to 10, the vertices (5, 5) and (1e100, 7) give 0,
    // whereas a single loop would return 1 at the first vertex.
    for (std::int64_t i = 0; i < count; ++i)
        if (xs[i] == kNASReadUnset || ys[i] == kNASReadUnset) return 0;
    // Only vertices count: a segment that crosses the area with both ends outside does not select
    // the line.
    for (std::int64_t i = 0; i < count; ++i)
        if (CheckExtents(xs[i], ys[i], area)) return 1;
    return 0;
}

int KxNASRead::CheckIntegrity(const QString& path, int interactive, const QString& formatName, KxFeedback& feedback)
{
    try {
        KxXMLFileReader reader(path.toStdWString());
        QString message;
        if (!reader.checkIntegrity(message)) {
            if (interactive)
                feedback.Ask(QStringLiteral("NASRead"), 0, kNASReadPicture, 1, 7535u, path, message);
            else
                IntegrityFailed(path, formatName, feedback);
            return 0;
        }
        reader.eOpen();
        if (NASReadIsRoot(reader.eName())) return 1;
        if (interactive)
            feedback.Ask(QStringLiteral("NASRead"), 0, kNASReadPicture, 1, 7536u, path);
        else
            IntegrityFailed(path, formatName, feedback);
        return 0;
    } catch (const KxXMLError&) {
        // Catches errors from the constructor as well as from opening the root, so a result of 0
        // does not tell the caller whether a message was shown.
        return 0;
    }
}

void KxNASRead::IntegrityFailed(const QString& path, const QString& formatName, KxFeedback& feedback)
{
    feedback.Note(QStringLiteral("NASRead"), kxw::Format(kxw::LoadString(5628), path, formatName));
}

int KxNASRead::PreScan(const QString& path, QStringList* crsList, QString& defaultCrs, KxNASFeatures& features,
                       int withTexts, const QString& dataFolder, KxFeedback& feedback)
{
    std::vector<QString> functions;
    LoadFunctions(dataFolder, functions);
    KxNASScan scan(path, crsList, defaultCrs, features, withTexts != 0, functions, feedback);
    return scan.Run();
}

QString KxNASRead::ReadCRS(const QString& reference)
{
    QString name = reference;
    // Must precede the cut at the last colon: "a:b::c" becomes "a:b_c" and then "b_c", where the
    // cut alone would leave "c". Without a colon lastIndexOf gives -1, and mid(0) keeps the whole
    // name.
    name.replace(QStringLiteral("::"), QStringLiteral("_"));
    return name.mid(name.lastIndexOf(u':') + 1);
}

void KxNASRead::AddCRS(QStringList* list, const QString& name)
{
    if (list && !list->contains(name)) list->append(name);
}

std::int64_t KxNASRead::LoadFunctions(const QString& dataFolder, std::vector<QString>& names)
{
    QFile file(dataFolder + QStringLiteral("NASFunctions.DAT"));
    // The built-in names stand in only when opening fails; a file that opens but holds no names
    // adds none.
    if (!file.open(QIODevice::ReadOnly)) {
        for (const char* name : {"gebaeudefunktion", "bauwerksfunktion", "funktion", "bewuchs", "bahnkategorie",
                                 "artDerFlurstuecksgrenze"})
            names.emplace_back(QString::fromLatin1(name));
        return static_cast<std::int64_t>(names.size());
    }
    QByteArray bytes = file.readAll();
    // 0x1A is the DOS end-of-file mark; it and everything after it is dropped.
    const qsizetype end = bytes.indexOf('\x1a');
    if (end >= 0) bytes.truncate(end);
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    // Lines are not trimmed, so blanks around a name become part of it.
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.isEmpty() && !line.startsWith('!')) names.emplace_back(QString::fromLatin1(line));
    return static_cast<std::int64_t>(names.size());
}

int KxNASRead::MapToLists(KxNASFeatures& features, const QString& defaultCrs, KxNASMapSummary& summary,
                          KxNASFeatureLists& lists, const KxNASMapRequest& request, KxFeedback& feedback)
{
    return KxNASMap(defaultCrs, summary, lists, request, feedback).Run(features);
}

void KxNASRead::FreeVector(KxNASFeatures& features)
{
    features.clear();
    // clear() destroys the features but keeps the pointer array; this asks for that memory back
    // too.
    features.shrink_to_fit();
}

void KxNASRead::FreeMap(std::map<QString, std::unique_ptr<tagFEATUREMEMBER>>& features)
{
    features.clear();
}

void KxNASRead::FreePtrArray(KxNASFeatureLists& lists, unsigned code)
{
    switch (code) {
    case 0: lists.points.clear(); break;
    case 1: lists.lines.clear(); break;
    case 2: lists.texts.clear(); break;
    case 3: lists.extents.clear(); break;
    case 4: lists.owners.clear(); break;
    default: break;
    }
}
