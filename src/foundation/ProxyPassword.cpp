// GLib names a structure field "signals", which Qt defines as a keyword: libsecret comes first.
#include <libsecret/secret.h>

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

struct GLibDeleter {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
    void operator()(SecretService* service) const { g_object_unref(service); }
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
template <typename T> using Owned = std::unique_ptr<T, GLibDeleter>;

// One conversation with the store. The blocking calls leave GDBus clean-up behind in the calling
// thread's main context, where no GLib loop need run (a job thread has none): each conversation has a
// context and a connection of its own, and runs the context dry at its end, so nothing stays behind.
class Conversation {
public:
    Conversation(const QString& address, const QString& user)
        : m_context(g_main_context_new())
    {
        g_main_context_push_thread_default(m_context);
        m_attributes.reset(secret_attributes_build(
            &schema, "address", address.toUtf8().constData(), "user", user.toUtf8().constData(), nullptr));
        m_service.reset(
            secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr, &m_error));
    }
    ~Conversation()
    {
        if (m_error)
            g_error_free(m_error);
        m_service.reset();
        while (g_main_context_iteration(m_context, FALSE)) { }
        g_main_context_pop_thread_default(m_context);
        g_main_context_unref(m_context);
    }
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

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
    GMainContext* const m_context;
    GError* m_error = nullptr;
    Owned<GHashTable> m_attributes;
    Owned<SecretService> m_service;
};

} // namespace

Answer lookup(const QString& address, const QString& user)
{
    Conversation store(address, user);
    if (!store.service())
        return store.answer();
    const Owned<SecretValue> value(
        secret_service_lookup_sync(store.service(), &schema, store.attributes(), nullptr, store.error()));
    Answer answer = store.answer();
    if (value)
        answer.password = QString::fromUtf8(secret_value_get_text(value.get()));
    return answer;
}

Answer keep(const QString& address, const QString& user, const QString& password)
{
    Conversation store(address, user);
    if (!store.service())
        return store.answer();
    if (password.isEmpty()) {
        secret_service_clear_sync(store.service(), &schema, store.attributes(), nullptr, store.error());
        return store.answer();
    }
    const QByteArray label
        = QStringLiteral("Velt Video Converter proxy password for %1 at %2").arg(user, address).toUtf8();
    const QByteArray text = password.toUtf8();
    const Owned<SecretValue> value(secret_value_new(text.constData(), text.size(), "text/plain"));
    secret_service_store_sync(store.service(), &schema, store.attributes(), SECRET_COLLECTION_DEFAULT,
        label.constData(), value.get(), nullptr, store.error());
    return store.answer();
}

} // namespace ProxyPassword
