#pragma once

// Maps C++ structures to JSON objects by tables of named members, so that one table serves reading and
// writing and a JSON name is always the member's own name. Reading is strict: an unknown name, a value of
// the wrong type or out of the member's range fails with the path of the offending value.

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

namespace ItemJson {

// The state of one read: the first error, and what the read made that the result points to without owning
// (a merge's members, a title's disc). The context must outlive the result.
class ReadContext {
public:
    // Records the error (the first one wins) and returns false.
    bool fail(const QString& path, const QString& message)
    {
        if (m_error.isEmpty())
            m_error = (path.isEmpty() ? QStringLiteral("item") : path) + QStringLiteral(": ") + message;
        return false;
    }
    const QString& error() const { return m_error; }

    template <typename T> T* keep(std::unique_ptr<T> object)
    {
        T* raw = object.get();
        m_kept.push_back(std::shared_ptr<void>(std::move(object)));
        return raw;
    }

private:
    QString m_error;
    std::vector<std::shared_ptr<void>> m_kept;
};

inline QString memberPath(const QString& path, const QString& name)
{
    return path.isEmpty() ? name : path + u'.' + name;
}

inline QString elementPath(const QString& path, qsizetype index)
{
    return path + QStringLiteral("[%1]").arg(index);
}

// One named member of T.
template <typename T> struct Field {
    QString name;
    std::function<bool(ReadContext&, const QJsonValue&, T&, const QString& path)> read;
    // Null for members that are links rather than values; the writer leaves them out.
    std::function<QJsonValue(const T&)> write;
};

template <typename T> using Fields = std::vector<Field<T>>;

// The table of a structure; specialised for every structure that has one.
template <typename T> const Fields<T>& fieldsOf();

template <typename T>
bool readObject(ReadContext& context, const QJsonValue& value, T& object, const QString& path, const Fields<T>& fields,
    const QStringList& ignored = {})
{
    if (!value.isObject())
        return context.fail(path, QStringLiteral("expected an object"));
    const QJsonObject json = value.toObject();
    for (auto it = json.begin(); it != json.end(); ++it) {
        const bool known = ignored.contains(it.key())
            || std::any_of(fields.begin(), fields.end(), [&](const Field<T>& field) { return field.name == it.key(); });
        if (!known)
            return context.fail(path, QStringLiteral("unknown field \"%1\"").arg(it.key()));
    }
    // Table order, not document order: a link may need a member read before it.
    for (const Field<T>& field : fields) {
        const auto it = json.find(field.name);
        if (it != json.end() && !field.read(context, it.value(), object, memberPath(path, field.name)))
            return false;
    }
    return true;
}

template <typename T> QJsonObject writeObject(const T& object, const Fields<T>& fields)
{
    QJsonObject json;
    for (const Field<T>& field : fields) {
        if (field.write)
            json.insert(field.name, field.write(object));
    }
    return json;
}

// Scalars.

inline bool readValue(ReadContext& context, const QJsonValue& value, QString& out, const QString& path)
{
    if (!value.isString())
        return context.fail(path, QStringLiteral("expected a string"));
    out = value.toString();
    return true;
}

inline bool readValue(ReadContext& context, const QJsonValue& value, bool& out, const QString& path)
{
    if (!value.isBool())
        return context.fail(path, QStringLiteral("expected true or false"));
    out = value.toBool();
    return true;
}

inline bool readValue(ReadContext& context, const QJsonValue& value, double& out, const QString& path)
{
    if (!value.isDouble())
        return context.fail(path, QStringLiteral("expected a number"));
    out = value.toDouble();
    return true;
}

template <std::integral I>
requires(!std::same_as<I, bool>) bool readValue(
    ReadContext& context, const QJsonValue& value, I& out, const QString& path)
{
    const double number = value.toDouble();
    // Limits as doubles; a 64-bit maximum rounds up, so the upper bound is exclusive.
    const double low = double(std::numeric_limits<I>::min());
    const double high = double(std::numeric_limits<I>::max());
    if (!value.isDouble() || std::trunc(number) != number || number < low || number >= high + 1)
        return context.fail(path,
            QStringLiteral("expected a whole number from %1 to %2")
                .arg(QString::number(std::numeric_limits<I>::min()), QString::number(std::numeric_limits<I>::max())));
    out = I(number);
    return true;
}

inline QJsonValue writeValue(const QString& value)
{
    return value;
}
inline QJsonValue writeValue(bool value)
{
    return value;
}
inline QJsonValue writeValue(double value)
{
    return value;
}
template <std::integral I>
requires(!std::same_as<I, bool>) QJsonValue writeValue(I value)
{
    return double(value);
}

// A list of whole numbers, as an array.
template <std::integral I>
requires(!std::same_as<I, bool>) bool readValue(
    ReadContext& context, const QJsonValue& value, QList<I>& out, const QString& path)
{
    if (!value.isArray())
        return context.fail(path, QStringLiteral("expected an array"));
    const QJsonArray array = value.toArray();
    QList<I> read(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!readValue(context, array[i], read[i], elementPath(path, i)))
            return false;
    }
    out = read;
    return true;
}

template <std::integral I>
requires(!std::same_as<I, bool>) QJsonValue writeValue(const QList<I>& values)
{
    QJsonArray array;
    for (const I value : values)
        array.append(writeValue(value));
    return array;
}

// Pictures are described by their size, {"width": W, "height": H}, or null for none: the tools tell what a
// picture is, not what it shows. One read back is a blank picture of that size, one bit a pixel; a side
// beyond MaxPictureSide is refused so that a description cannot ask for absurd memory.
inline constexpr int MaxPictureSide = 16384;

inline bool readValue(ReadContext& context, const QJsonValue& value, QImage& out, const QString& path)
{
    if (value.isNull()) {
        out = QImage();
        return true;
    }
    const QJsonObject size = value.toObject();
    const QString names[2] = { QStringLiteral("width"), QStringLiteral("height") };
    if (!value.isObject() || size.size() != 2 || !size.contains(names[0]) || !size.contains(names[1]))
        return context.fail(path, QStringLiteral("expected {\"width\", \"height\"} or null"));
    int sides[2] = {};
    for (int i = 0; i < 2; ++i) {
        const QJsonValue side = size.value(names[i]);
        const double number = side.toDouble();
        if (!side.isDouble() || std::trunc(number) != number || number < 1 || number > MaxPictureSide)
            return context.fail(
                memberPath(path, names[i]), QStringLiteral("expected a whole number from 1 to %1").arg(MaxPictureSide));
        sides[i] = int(number);
    }
    QImage picture(sides[0], sides[1], QImage::Format_Mono);
    if (picture.isNull())
        return context.fail(path, QStringLiteral("no memory for a picture of that size"));
    picture.fill(0);
    out = picture;
    return true;
}

inline QJsonValue writeValue(const QImage& picture)
{
    if (picture.isNull())
        return QJsonValue::Null;
    return QJsonObject { { QStringLiteral("width"), picture.width() }, { QStringLiteral("height"), picture.height() } };
}

// A member of a scalar type, or of a structure with a table of its own. `B` may be a base of T.
template <typename T, typename M, typename B>
requires std::derived_from<T, B> Field<T> field(const char* name, M B::*member)
{
    if constexpr (requires(ReadContext & c, const QJsonValue& v, M& m, const QString& p) { readValue(c, v, m, p); }) {
        return { QString::fromLatin1(name),
            [member](ReadContext& context, const QJsonValue& value, T& object, const QString& path) {
                return readValue(context, value, static_cast<B&>(object).*member, path);
            },
            [member](const T& object) { return writeValue(static_cast<const B&>(object).*member); } };
    } else {
        return { QString::fromLatin1(name),
            [member](ReadContext& context, const QJsonValue& value, T& object, const QString& path) {
                return readObject(context, value, static_cast<B&>(object).*member, path, fieldsOf<M>());
            },
            [member](const T& object) {
                return QJsonValue(writeObject(static_cast<const B&>(object).*member, fieldsOf<M>()));
            } };
    }
}

// A structure held by an owning pointer; JSON null means none.
template <typename T, typename M, typename B>
requires std::derived_from<T, B> Field<T> ownedField(const char* name, std::unique_ptr<M> B::*member)
{
    return { QString::fromLatin1(name),
        [member](ReadContext& context, const QJsonValue& value, T& object, const QString& path) {
            auto& owned = static_cast<B&>(object).*member;
            if (value.isNull()) {
                owned.reset();
                return true;
            }
            owned = std::make_unique<M>();
            return readObject(context, value, *owned, path, fieldsOf<M>());
        },
        [member](const T& object) {
            const auto& owned = static_cast<const B&>(object).*member;
            return owned ? QJsonValue(writeObject(*owned, fieldsOf<M>())) : QJsonValue(QJsonValue::Null);
        } };
}

// Reads every element of a JSON array with `readElement`; false at the first element that fails.
inline bool readArray(ReadContext& context, const QJsonValue& value, const QString& path,
    const std::function<bool(const QJsonValue&, qsizetype, const QString&)>& readElement)
{
    if (!value.isArray())
        return context.fail(path, QStringLiteral("expected an array"));
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!readElement(array[i], i, elementPath(path, i)))
            return false;
    }
    return true;
}

// An array of structures with its count beside it (a null array when the count is 0). The JSON array's
// length gives the count.
template <typename T, typename Array, typename B>
requires std::derived_from<T, B> Field<T> arrayField(const char* name, Array B::*array, uint32_t B::*count)
{
    using Element = typename Array::element_type;
    return { QString::fromLatin1(name),
        [array, count](ReadContext& context, const QJsonValue& value, T& object, const QString& path) {
            auto& base = static_cast<B&>(object);
            const qsizetype size = value.isArray() ? value.toArray().size() : 0;
            base.*array = Array(size ? new Element[size_t(size)] : nullptr);
            base.*count = uint32_t(size);
            return readArray(context, value, path, [&](const QJsonValue& element, qsizetype i, const QString& at) {
                return readObject(context, element, (base.*array)[size_t(i)], at, fieldsOf<Element>());
            });
        },
        [array, count](const T& object) {
            const auto& base = static_cast<const B&>(object);
            QJsonArray json;
            for (uint32_t i = 0; i < base.*count; ++i)
                json.append(writeObject((base.*array)[i], fieldsOf<Element>()));
            return QJsonValue(json);
        } };
}

// A vector of structures.
template <typename T, typename E, typename B>
requires std::derived_from<T, B> Field<T> vectorField(const char* name, std::vector<E> B::*member)
{
    return { QString::fromLatin1(name),
        [member](ReadContext& context, const QJsonValue& value, T& object, const QString& path) {
            auto& list = static_cast<B&>(object).*member;
            list.clear();
            return readArray(context, value, path, [&](const QJsonValue& element, qsizetype, const QString& at) {
                return readObject(context, element, list.emplace_back(), at, fieldsOf<E>());
            });
        },
        [member](const T& object) {
            QJsonArray json;
            for (const E& element : static_cast<const B&>(object).*member)
                json.append(writeObject(element, fieldsOf<E>()));
            return QJsonValue(json);
        } };
}

} // namespace ItemJson
