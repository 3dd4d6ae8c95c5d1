#pragma once
// KxNaumannSettings: the entries of a Naumann point file as the user writes them (section "NaumannDialog"): the
// fixed survey data of every record (date, team and instrument numbers, project zone, symbol, division, marks) and
// the two offsets. An entry "#1" to "#9" names an info taken from each point instead of a fixed value: info 1 the
// object code, info k (2 to 9) the attribute of index k - 2. Build turns the entries into the record template,
// the nine info slots and the offsets.

#include <QString>
#include <array>

class KxFeedback;
class KxPersistence;

class KxNaumannSettings
{
public:
    /// The entries, in the order in which a later one decides when several name the same info.
    static constexpr int kEntries = 14;
    enum Entry { kDay, kMonth, kYear, kGroup, kInstrument, kZone, kLeading, kPrefix, kSymbol, kScope, kDtm, kLine,
                 kEdit, kOrigin };
    static constexpr int kInfos = 9;
    static constexpr int kRecordLength = 75;
    static constexpr int kSettingsScope = 2;
    static constexpr unsigned kInfosText = 6206;
    static constexpr unsigned kDateText = 6207;
    static QString Section() { return QStringLiteral("NaumannDialog"); }

    /// The columns of an info (1-based first and last); first 0: the info is not used.
    struct Slot
    {
        int first = 0;
        int last = 0;
    };
    /// What the entries give: the record with the fixed values, the info slots (index k - 1 for info k), the
    /// offsets.
    struct Layout
    {
        QString recordTemplate;
        std::array<Slot, kInfos> infoSlots{};
        double xOffset = 0.0;
        double yOffset = 0.0;
    };
    enum class Failure { kNone, kDate, kInfos };

    std::array<QString, kEntries> entries;
    QString xAdd;
    QString yAdd;

    /// LEIT empty, SCOPE "875", SYMEX "*", SYMB "#1", GROUP "11", INSTR "46", DATEY "99", DATEM "12", DATED "13",
    /// DTM, LINE, EDIT and ZONE empty, ORIG "14"; XADD and YADD "0.000".
    static KxNaumannSettings Defaults();
    static QString Key(int entry);
    /// The 1-based columns of an entry's field (the date entries their own two or three columns).
    static Slot Columns(int entry);
    static int EditLimit(int entry);

    void Load(KxPersistence* persist);
    int Save(KxPersistence* persist, KxFeedback& feedback) const;
    /// The offsets become the whole millions (towards zero) of the centre, as numbers and as XADD and YADD.
    void TakeMillions(double centreX, double centreY);

    /// Leading blanks are dropped from the entries. Fails with kDate when day, month or year lie outside 1-31,
    /// 1-12, 0-99, with kInfos (`refused` the entries' "#n", separated by ", ") when an entry names an info
    /// outside 1 to 9; `layout` is then left as it was.
    Failure Build(Layout& layout, QString* refused);

    /// The date of an info field turned round: characters 5-6, 3-4 and 1-2 of the trimmed text become 1-2, 3-4
    /// and 5-6 (day, month, year to year, month, day and back).
    static QString SwapDate(const QString& text);
    /// The info an entry names: 1 to 9, 0 for a fixed value, -1 for "#n" with n outside.
    static int InfoOf(const QString& entry);
};
