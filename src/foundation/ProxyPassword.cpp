// GLib names a structure field "signals", which Qt defines as a keyword: libsecret comes first.
#include "foundation/SecretStoreLibrary.h"

#include "foundation/ProxyPassword.h"

#include <memory>

namespace ProxyPassword {

namespace {

const SecretSchema schema = { "org.morvanek.VeltVideoConverter.ProxyPassword", SECRET_SCHEMA_NONE,
    {
        { "address", SECRET_SCHEMA_ATTRIBUTE_STRING },
        { "user", SECRET_SCHEMA_ATTRIBUTE_STRING },
        { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING },
    },
    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };

using Entries = SecretStoreLibrary::Entries;

// Frees what the library handed out through the library's own functions.
struct Unref {
    const Entries* library;
    void operator()(GHashTable* table) const { library->hashTableUnref(table); }
    void operator()(SecretService* service) const { library->objectUnref(service); }
    void operator()(SecretValue* value) const { library->valueUnref(value); }
};
template <typename T> using Owned = std::unique_ptr<T, Unref>;

// One conversation with the store. The blocking calls leave GDBus clean-up behind in the calling
// thread's main context, where no GLib loop need run (a job thread has none): each conversation has a
// context and a connection of its own, and runs the context dry at its end, so nothing stays behind.
class Conversation {
public:
    Conversation(const Entries& library, const QString& address, const QString& user)
        : m_library(library)
        , m_context(library.mainContextNew())
        , m_attributes(nullptr, Unref { &library })
        , m_service(nullptr, Unref { &library })
    {
        m_library.mainContextPushThreadDefault(m_context);
        m_attributes.reset(m_library.attributesBuild(
            &schema, "address", address.toUtf8().constData(), "user", user.toUtf8().constData(), nullptr));
        m_service.reset(m_library.serviceOpenSync(
            m_library.serviceGetType(), nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr, &m_error));
    }
    ~Conversation()
    {
        if (m_error)
            m_library.errorFree(m_error);
        m_service.reset();
        while (m_library.mainContextIteration(m_context, FALSE)) { }
        m_library.mainContextPopThreadDefault(m_context);
        m_library.mainContextUnref(m_context);
    }
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    const Entries& library() const { return m_library; }
    SecretService* service() const { return m_service.get(); }
    GHashTable* attributes() const { return m_attributes.get(); }
    // Where the one call after the opening puts its error.
    GError** error() { return &m_error; }

    Answer answer() const
    {
        Answer answer;
        answer.reached = !m_error;
        if (m_error)
            answer.error = QString::fromUtf8(m_error->message);
        return answer;
    }

private:
    const Entries& m_library;
    GMainContext* const m_context;
    GError* m_error = nullptr;
    Owned<GHashTable> m_attributes;
    Owned<SecretService> m_service;
};

// The answer of a library that could not be loaded: the store is not reached, as when it does not answer.
Answer notLoaded(const SecretStoreLibrary& library)
{
    Answer answer;
    answer.error = library.error();
    return answer;
}

} // namespace

Answer lookup(const QString& address, const QString& user)
{
    return lookup(SecretStoreLibrary::system(), address, user);
}

Answer keep(const QString& address, const QString& user, const QString& password)
{
    return keep(SecretStoreLibrary::system(), address, user, password);
}

Answer lookup(const SecretStoreLibrary& library, const QString& address, const QString& user)
{
    if (!library.isLoaded())
        return notLoaded(library);
    Conversation store(library.entries(), address, user);
    if (!store.service())
        return store.answer();
    const Entries& calls = store.library();
    const Owned<SecretValue> value(
        calls.serviceLookupSync(store.service(), &schema, store.attributes(), nullptr, store.error()),
        Unref { &calls });
    Answer answer = store.answer();
    if (value)
        answer.password = QString::fromUtf8(calls.valueGetText(value.get()));
    return answer;
}

Answer keep(const SecretStoreLibrary& library, const QString& address, const QString& user, const QString& password)
{
    if (!library.isLoaded())
        return notLoaded(library);
    Conversation store(library.entries(), address, user);
    if (!store.service())
        return store.answer();
    const Entries& calls = store.library();
    if (password.isEmpty()) {
        calls.serviceClearSync(store.service(), &schema, store.attributes(), nullptr, store.error());
        return store.answer();
    }
    const QByteArray label
        = QStringLiteral("Velt Video Converter proxy password for %1 at %2").arg(user, address).toUtf8();
    const QByteArray text = password.toUtf8();
    const Owned<SecretValue> value(calls.valueNew(text.constData(), text.size(), "text/plain"), Unref { &calls });
    calls.serviceStoreSync(store.service(), &schema, store.attributes(), SECRET_COLLECTION_DEFAULT, label.constData(),
        value.get(), nullptr, store.error());
    return store.answer();
}

} // namespace ProxyPassword
