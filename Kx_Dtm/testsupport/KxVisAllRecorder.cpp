/*
 * Writes calls made on fake automation objects as lines of text into one log that all of them
 * share, and answers the calls from queued values. The objects hold a reference back to the
 * recorder and log through Record, which appends the line first and then throws if it is the
 * refused one, so a refused call is in the log but gives no result. Calls by method name then take
 * the next queued answer. Calls that yield an object end in Make, which leaves the ownership with
 * the recorder and counts one open reference.
 */
#include "testsupport/KxVisAllRecorder.h"

#include <QHash>

namespace kxvisallrecorder
{
// The interfaces the exporter queries, by identifier.
const QHash<QString, QString>& InterfaceNames()
{
    // Built on the first call and kept until the program ends. Keys are matched by exact text, so
    // an identifier in lower case or without its braces is not found.
    static const QHash<QString, QString> names{
        {QStringLiteral("{C252F1DD-4C89-4533-8032-76326F43FB54}"), QStringLiteral("VisApplication")},
        {QStringLiteral("{55495DF1-738E-45DC-A635-44F65A9E92AD}"), QStringLiteral("VisApplicationDocument")},
        {QStringLiteral("{624C1611-2AB2-4014-951A-B121C488E7DE}"), QStringLiteral("VisDocument")},
        {QStringLiteral("{D960D6F8-0136-40CD-9678-0309B5B02C23}"), QStringLiteral("VisFeatureTypes")},
        {QStringLiteral("{D64446A1-B7CA-491A-AF39-12E18EEF1543}"), QStringLiteral("VisFeatureType")},
        {QStringLiteral("{9B97B26A-F476-4716-9592-4E8370F03B04}"), QStringLiteral("VisFeature")},
        {QStringLiteral("{838F9B36-78DD-4FF3-882A-30F2F094C674}"), QStringLiteral("VisPolyline")},
        {QStringLiteral("{92707838-A7F5-4DC7-9418-EB28AD225E19}"), QStringLiteral("VisPolygon")},
        {QStringLiteral("{8F5B8FD8-F6FB-45FD-BE89-B28E81409238}"), QStringLiteral("VisBuilding")},
        {QStringLiteral("{787D9107-B5B7-42E8-8B4F-4BF03D3E7D5F}"), QStringLiteral("VisTemplateStore")},
        {QStringLiteral("{81ED04C6-0C78-4C35-ACD1-891F931E9722}"), QStringLiteral("VisFeatureTypesState")},
        {QStringLiteral("{10BF079C-7EB0-4DFA-8E68-45CD49B2C805}"), QStringLiteral("VisConnector")},
        {QStringLiteral("{894AAD8A-8764-4904-8E96-F4E9FD108635}"), QStringLiteral("VisVersion")},
        {QStringLiteral("{32C9E2B4-1C6C-4E9B-B9A4-79E6AEDF368D}"), QStringLiteral("VisDocumentExtent")},
        {QStringLiteral("{0356DF4A-183B-44AC-9155-183B65A0C829}"), QStringLiteral("VisOrigin")},
        {QStringLiteral("{08AF0C73-9775-4CC2-9606-68D7320E0B66}"), QStringLiteral("VisTemplateItems")},
        {QStringLiteral("{18C338C4-A644-48C3-AC0C-4580376FB4CD}"), QStringLiteral("VisTemplateA")},
        {QStringLiteral("{7EF76EC0-5227-4BC8-9DB3-ED192C96EA8F}"), QStringLiteral("VisTemplateB")},
        {QStringLiteral("{0748D0D7-837C-4A7D-89F7-4C9E289C37BE}"), QStringLiteral("VisProfileTemplate")},
        {QStringLiteral("{C3C2FB76-644B-43A3-9415-BF3E3AC24425}"), QStringLiteral("VisSymbolRepresentation")},
        {QStringLiteral("{97DCD34B-C8A6-41BE-9FE3-4808C72ABE41}"), QStringLiteral("VisProfileRepresentation")},
        {QStringLiteral("{D8FF36F1-DABC-412C-8626-C138C5A13972}"), QStringLiteral("VisTemplateLineRepresentation")},
        {QStringLiteral("{9FD0F247-8F34-4A3A-B46F-A65BE906D8EA}"), QStringLiteral("VisAreaRepresentation")},
        {QStringLiteral("{F3871C1A-8A21-4015-BBC5-C2CA4252A1E4}"), QStringLiteral("VisPointGeometry")},
        {QStringLiteral("{D3E85036-F1C8-41AB-AEAC-94710CA77596}"), QStringLiteral("VisTerrain")},
        {QStringLiteral("{2AF44E4B-3DD2-4F65-A426-150A05AC0E20}"), QStringLiteral("VisHorizonEnumerator")},
        {QStringLiteral("{AF2567DE-F8A6-4121-B0B8-F11B626A4787}"), QStringLiteral("VisHorizon")},
        {QStringLiteral("{CF3601EF-BFB8-4894-82D5-2AC92C9B6997}"), QStringLiteral("VisColorScheme")},
    };
    return names;
}
} // namespace kxvisallrecorder

// Has no state beyond its name: what a call gives back depends on the recorder's queues alone.
// Being nested lets it reach the recorder's private members, such as Record, NextAnswer and the
// reference count.
class KxVisAllRecorder::Object : public KxVisAllAutomation
{
public:
    Object(KxVisAllRecorder& recorder, const QString& name) : m_recorder(recorder), m_name(name) {}

    const QString& Name() const { return m_name; }

    KxVisAllAutomation* QueryInterface(const QString& identifier) override
    {
        // The line keeps the raw identifier even when interface names are in use; only the new
        // object's name goes through NameOf. On refusal the error carries the identifier, whereas
        // the object's other calls pass the object's own name.
        m_recorder.Record(m_name + QStringLiteral(".QueryInterface ") + identifier, identifier);
        return m_recorder.Make(m_recorder.NameOf(identifier));
    }
    KxVisAllAutomation* GetObject(int slot) override
    {
        m_recorder.Record(m_name + QStringLiteral(".GetObject %1").arg(slot), m_name);
        // A new object for each call: asking for slot 7 twice gives two objects named "slot7" and
        // two open references. The answer queues are not consulted here.
        return m_recorder.Make(QStringLiteral("slot%1").arg(slot));
    }
    void Call(int slot, int value) override
    {
        m_recorder.Record(m_name + QStringLiteral(".Call %1 %2").arg(slot).arg(value), m_name);
    }
    void Release() override
    {
        // Lowered before the line is recorded, so a refused Release throws with the reference
        // already given back. Nothing is deleted here.
        --m_recorder.m_openReferences;
        m_recorder.Record(m_name + QStringLiteral(".Release"), m_name);
    }
    QVariantList Invoke(int /*slot*/, const char* method, const QVariantList& arguments) override
    {
        const QString call = m_name + u'.' + QLatin1String(method);
        // The arguments go into the log line but not into the key of the answer: a call logged as
        // "VisFeature.Name 3" takes its answer from the queue of "VisFeature.Name".
        m_recorder.Record(Line(call, arguments), m_name);
        QVariantList outs;
        m_recorder.NextAnswer(call, outs);
        return outs;
    }
    KxVisAllAutomation* InvokeObject(int /*slot*/, const char* method, const QVariantList& arguments) override
    {
        const QString call = m_name + u'.' + QLatin1String(method);
        m_recorder.Record(Line(call, arguments), m_name);
        QVariantList outs;
        // Both an empty answer and a missing one leave outs empty; the return value of NextAnswer
        // tells them apart. Only the queued empty answer gives null, while a queue that has run
        // dry still leads to a new object.
        if (m_recorder.NextAnswer(call, outs) && outs.isEmpty())
            return nullptr;
        return m_recorder.Make(QLatin1String(method));
    }

private:
    // Refuse compares against this exact text, so spacing and number format matter. The call
    // "app.Item" with the arguments 3 and true becomes "app.Item 3 true".
    static QString Line(const QString& call, const QVariantList& arguments)
    {
        QString line = call;
        for (const QVariant& argument : arguments)
            line += u' ' + KxVisAllRecorder::Argument(argument);
        return line;
    }

    // Stays valid for as long as the object exists, because the recorder owns its objects and
    // cannot be copied.
    KxVisAllRecorder& m_recorder;
    QString m_name;
};

// Defined here and not in the header because destroying the vector of unique_ptr needs the
// complete Object, which the header only declares.
KxVisAllRecorder::KxVisAllRecorder() = default;
KxVisAllRecorder::~KxVisAllRecorder() = default;

KxVisAllAutomation* KxVisAllRecorder::Make(const QString& name)
{
    // When the vector grows it moves the unique_ptrs and not the objects, so pointers handed out
    // earlier remain valid.
    m_objects.push_back(std::make_unique<Object>(*this, name));
    ++m_openReferences;
    return m_objects.back().get();
}

KxVisAllAutomation* KxVisAllRecorder::CreateObject(const QString& classId, const QString& interfaceId)
{
    const QString line = QStringLiteral("provider.CreateObject ") + classId + u' ' + interfaceId;
    m_log.append(line);
    // A refusal here is answered with null and not with an exception. No object is made and no
    // reference is counted.
    if (line == m_refused)
        return nullptr;
    return Make(NameOf(interfaceId));
}

void KxVisAllRecorder::MinimizeOrRestore(int restore)
{
    m_log.append(QStringLiteral("provider.MinimizeOrRestore %1").arg(restore));
}

void KxVisAllRecorder::Record(const QString& line, const QString& name)
{
    m_log.append(line);
    // The refused text is not cleared after a match, so each later call with the same line throws
    // as well.
    if (line == m_refused)
        throw KxVisAllError(name);
}

QString KxVisAllRecorder::NameOf(const QString& identifier) const
{
    if (!m_interfaceNames)
        return identifier;
    // An identifier that is not in the table serves as its own name.
    return kxvisallrecorder::InterfaceNames().value(identifier, identifier);
}

bool KxVisAllRecorder::NextAnswer(const QString& call, QVariantList& outs)
{
    // Each answer is used up once, in the order queued. On false, outs is left untouched.
    auto it = m_answers.find(call);
    if (it == m_answers.end() || it->empty())
        return false;
    outs = it->front();
    it->pop_front();
    return true;
}

// Goes by the exact type stored in the variant, not by what it could be converted to. The text "1"
// is therefore logged in quotes, the int 1 falls through to toString and gives a bare 1, and a
// bool gives true or false.
QString KxVisAllRecorder::Argument(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QString>())
        return u'"' + value.toString() + u'"';
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Twelve significant digits hide rounding noise: 0.1 + 0.2 is logged as 0.3, and
    // 1234567.891234 as 1234567.89123.
    if (value.metaType() == QMetaType::fromType<double>())
        return QString::number(value.toDouble(), 'g', 12);
    if (value.metaType() == QMetaType::fromType<QList<int>>())
    {
        QStringList items;
        for (int item : value.value<QList<int>>())
            items << QString::number(item);
        return u'[' + items.join(u',') + u']';
    }
    if (value.metaType() == QMetaType::fromType<QList<double>>())
    {
        QStringList items;
        for (double item : value.value<QList<double>>())
            items << QString::number(item, 'g', 12);
        return u'[' + items.join(u',') + u']';
    }
    if (value.metaType() == QMetaType::fromType<KxVisAllAutomation*>())
    {
        // dynamic_cast gives null both for a null pointer and for an automation object that this
        // recorder class did not define, so both are logged as null.
        const auto* object = dynamic_cast<const Object*>(value.value<KxVisAllAutomation*>());
        return object ? object->Name() : QStringLiteral("null");
    }
    return value.toString();
}
