/*
 * Reads the AT-SPI accessibility tree the way a screen reader does. The constructor asks the
 * session bus's org.a11y.Bus service for the accessibility bus address and opens a named
 * connection to it. Every query then makes one blocking D-Bus call on that connection, with a
 * 10-second timeout. Objects are (bus name, path) pairs: Applications lists the registry root's
 * children, and the other readers take any such pair. ListenFor subscribes to an event kind, and a
 * Listener records matching signals under a mutex so Events can read them. RunBesideEventLoop runs
 * a read on a worker thread while the caller's thread keeps an event loop running until the read
 * ends or a time limit passes.
 */
#include "support_AtSpiReader.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QEventLoop>
#include <QMutex>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

const QString Registry = QStringLiteral("org.a11y.atspi.Registry");
const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString Accessible = QStringLiteral("org.a11y.atspi.Accessible");
// A call that gets no reply in time returns an error message with no arguments. The readers below
// turn that into an empty string, 0, false or an empty list.
constexpr int CallMilliseconds = 10000;

// A reference (bus name, object path) as AT-SPI sends it.
AtSpiObject ReadReference(const QDBusArgument& argument)
{
    // Reads one (string, object path) structure from an argument placed at a structure; the caller
    // moves through an array with it.
    AtSpiObject o;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> o.bus >> path;
    argument.endStructure();
    o.path = path.path();
    return o;
}

QVariant Unwrap(const QVariant& v)
{
    // Property replies wrap their value in a D-Bus variant; this unwraps it and returns any other
    // value unchanged.
    return v.canConvert<QDBusVariant>() ? qvariant_cast<QDBusVariant>(v).variant() : v;
}

} // namespace

// Receives event signals on the connection's thread and keeps them for Events to read from any
// thread.
class AtSpiReader::Listener : public QObject {
    Q_OBJECT

public:
    std::vector<Event> Events() const
    {
        QMutexLocker lock(&FMutex);
        return FEvents;
    }

public slots:
    // Keeps the signal's member name, its first two arguments as a string and an int, and the
    // emitting object's path; missing arguments read as an empty string and 0.
    void Record(const QDBusMessage& message)
    {
        const QVariantList args = message.arguments();
        QMutexLocker lock(&FMutex);
        FEvents.push_back({message.member(), args.value(0).toString(), args.value(1).toInt(), message.path()});
    }

private:
    // Mutable so that the const Events can lock it.
    mutable QMutex FMutex;
    std::vector<Event> FEvents;
};

namespace {

// QDBusConnection(name) looks up the connection that the constructor opened under that name, so
// these helpers need no stored connection object.
QDBusMessage Call(const QString& connectionName, const AtSpiObject& o, const QString& interface, const QString& method,
                  const QVariantList& args = {})
{
    QDBusMessage m = QDBusMessage::createMethodCall(o.bus, o.path, interface, method);
    m.setArguments(args);
    return QDBusConnection(connectionName).call(m, QDBus::Block, CallMilliseconds);
}

QVariant Property(const QString& connectionName, const AtSpiObject& o, const QString& interface, const char* name)
{
    // Calls the standard Properties.Get with the interface name and the property name.
    const QDBusMessage reply = Call(connectionName, o, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {interface, QString::fromLatin1(name)});
    return reply.arguments().isEmpty() ? QVariant() : Unwrap(reply.arguments().first());
}

} // namespace

AtSpiReader::AtSpiReader(const QString& sessionAddress)
    : FConnectionName(QStringLiteral("atspi-reader"))
    , FListener(std::make_unique<Listener>())
{
    const QString sessionName = QStringLiteral("atspi-reader-session");
    QString address;
    {
        // A short-lived named connection to the session bus, used only to ask for the
        // accessibility bus address; it is dropped once the reply is read.
        QDBusConnection session = QDBusConnection::connectToBus(sessionAddress, sessionName);
        const QDBusMessage reply = session.call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            address = reply.arguments().first().toString();
        } else {
            FError = QStringLiteral("no accessibility bus on the session bus: ") + reply.errorMessage();
        }
    }
    QDBusConnection::disconnectFromBus(sessionName);
    // Without an address, the reader's own connection is never opened.
    if (address.isEmpty()) {
        return;
    }
    const QDBusConnection bus = QDBusConnection::connectToBus(address, FConnectionName);
    if (!bus.isConnected()) {
        FError = QStringLiteral("cannot connect to the accessibility bus at ") + address + QStringLiteral(": ") +
                 bus.lastError().message();
    }
}

AtSpiReader::~AtSpiReader()
{
    QDBusConnection::disconnectFromBus(FConnectionName);
}

std::vector<AtSpiObject> AtSpiReader::Applications() const
{
    // The registry's root object lists the applications on the bus as its children.
    return Children({Registry, RootPath});
}

QString AtSpiReader::Name(const AtSpiObject& o) const
{
    return Property(FConnectionName, o, Accessible, "Name").toString();
}

QString AtSpiReader::Description(const AtSpiObject& o) const
{
    return Property(FConnectionName, o, Accessible, "Description").toString();
}

QString AtSpiReader::RoleName(const AtSpiObject& o) const
{
    const QDBusMessage reply = Call(FConnectionName, o, Accessible, QStringLiteral("GetRoleName"));
    return reply.arguments().value(0).toString();
}

// GetState returns an array of 32-bit words. The first two are packed into one 64-bit mask, word 0
// in the low half and word 1 in the high half; for example, {0x4, 0x1} gives 0x100000004. Extra
// words are ignored and missing ones stay 0.
uint64_t AtSpiReader::States(const AtSpiObject& o) const
{
    const QDBusMessage reply = Call(FConnectionName, o, Accessible, QStringLiteral("GetState"));
    if (reply.arguments().isEmpty()) {
        return 0;
    }
    QList<uint> words;
    reply.arguments().first().value<QDBusArgument>() >> words;
    uint64_t states = 0;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i) {
        states |= uint64_t(words[i]) << (32 * i);
    }
    return states;
}

// Reads the reply's array of references until it ends; a failed call gives an empty list.
std::vector<AtSpiObject> AtSpiReader::Children(const AtSpiObject& o) const
{
    std::vector<AtSpiObject> children;
    const QDBusMessage reply = Call(FConnectionName, o, Accessible, QStringLiteral("GetChildren"));
    if (reply.arguments().isEmpty()) {
        return children;
    }
    const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        children.push_back(ReadReference(list));
    }
    list.endArray();
    return children;
}

double AtSpiReader::Value(const AtSpiObject& o, const char* property) const
{
    return Property(FConnectionName, o, QStringLiteral("org.a11y.atspi.Value"), property).toDouble();
}

QString AtSpiReader::Text(const AtSpiObject& o) const
{
    const QDBusMessage reply =
        Call(FConnectionName, o, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1});
    return reply.arguments().value(0).toString();
}

QStringList AtSpiReader::ActionNames(const AtSpiObject& o) const
{
    QStringList names;
    // Reads NActions first and then makes one GetName call per action, so n actions take n + 1
    // calls; a failed count read gives 0 and no names.
    const int count = Property(FConnectionName, o, QStringLiteral("org.a11y.atspi.Action"), "NActions").toInt();
    for (int i = 0; i < count; ++i) {
        const QDBusMessage reply =
            Call(FConnectionName, o, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetName"), {i});
        names << reply.arguments().value(0).toString();
    }
    return names;
}

bool AtSpiReader::DoAction(const AtSpiObject& o, int index) const
{
    const QDBusMessage reply =
        Call(FConnectionName, o, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {index});
    return reply.arguments().value(0).toBool();
}

// The caller names the Table property to read, as a count.
int AtSpiReader::TableCount(const AtSpiObject& o, const char* property) const
{
    return Property(FConnectionName, o, QStringLiteral("org.a11y.atspi.Table"), property).toInt();
}

QString AtSpiReader::ColumnDescription(const AtSpiObject& o, int column) const
{
    const QDBusMessage reply = Call(FConnectionName, o, QStringLiteral("org.a11y.atspi.Table"),
                                    QStringLiteral("GetColumnDescription"), {column});
    return reply.arguments().value(0).toString();
}

QString AtSpiReader::RowDescription(const AtSpiObject& o, int row) const
{
    const QDBusMessage reply =
        Call(FConnectionName, o, QStringLiteral("org.a11y.atspi.Table"), QStringLiteral("GetRowDescription"), {row});
    return reply.arguments().value(0).toString();
}

void AtSpiReader::ListenFor(const QString& kind)
{
    // "object:state-changed" comes as the member StateChanged of the
    // interface org.a11y.atspi.Event.Object.
    const QStringList parts = kind.split(QLatin1Char(':'));
    QString member;
    // Each hyphen-separated word of the part after the colon is capitalised and joined; a kind
    // without a colon gives an empty member.
    for (const QString& word : parts.value(1).split(QLatin1Char('-'))) {
        member += word.left(1).toUpper() + word.mid(1);
    }
    const QString interface = QStringLiteral("org.a11y.atspi.Event.") + parts.value(0).left(1).toUpper() + parts.value(0).mid(1);
    // An empty service and path match signals from any sender and any object.
    QDBusConnection(FConnectionName)
        .connect(QString(), QString(), interface, member, FListener.get(), SLOT(Record(QDBusMessage)));
    // The subscription is made before the registry is told about the kind, so applications start
    // sending events only once they will be recorded.
    Call(FConnectionName, {Registry, QStringLiteral("/org/a11y/atspi/registry")}, Registry,
         QStringLiteral("RegisterEvent"), {kind});
}

std::vector<AtSpiReader::Event> AtSpiReader::Events() const
{
    return FListener->Events();
}

bool AtSpiReader::RunBesideEventLoop(const std::function<void()>& read, int milliseconds)
{
    // Captured by reference; the thread is always waited for before return, so these references
    // stay valid.
    std::atomic<bool> done = false;
    QThread* thread = QThread::create([&] {
        read();
        done = true;
    });
    // The loop runs on the calling thread, so that thread keeps handling its events while read
    // blocks on the worker.
    QEventLoop loop;
    // The loop quits on whichever comes first: the thread finishing or the time limit.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    // A thread still reading ends once its calls time out by themselves.
    thread->wait();
    delete thread;
    return done;
}

#include "support_AtSpiReader.moc"
