/*
 * Reads and writes the INI layout that iniSettingsFormat registers with QSettings. readIniSettings
 * turns sections and lines into a flat map of "group/key" paths, and writeIniSettings splits those
 * paths back into sections. Names pass through encodeName and decodeName, which use UTF-8 with %XX
 * for bytes outside a small set. Values pass through encodeValue and decodeValue: strings, numbers
 * and booleans stay escaped text, and every other type is serialised with QDataStream inside an
 * @Variant(base64) wrapper. Both streams pin version Qt_5_15, so the writer and reader agree on
 * the byte layout.
 */
#include "inisettingsformat.h"

#include <QDataStream>
#include <QIODevice>
#include <QMap>
#include <QStringList>
#include <QTextStream>

namespace kelm {

namespace {

const QString variantPrefix = QStringLiteral("@Variant(");

bool isNameChar(char c)
{
    // Everything outside this set, including '%', '/', '=', '[' and ']', becomes %XX. A written
    // name therefore never contains a character the reader splits on.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
           || c == '.' || c == ' ';
}

// Group and key names: UTF-8, every byte outside a safe set as %XX.
QString encodeName(const QString& name)
{
    QString encoded;
    // Works byte by byte on UTF-8, so "é" (bytes C3 A9) becomes "%c3%a9". The uchar cast keeps
    // bytes above 0x7F from printing as negative numbers.
    for (char c : name.toUtf8()) {
        if (isNameChar(c))
            encoded += QLatin1Char(c);
        else
            encoded += QStringLiteral("%%1").arg(uchar(c), 2, 16, QLatin1Char('0'));
    }
    return encoded;
}

QString decodeName(const QString& encoded)
{
    // fromPercentEncoding undoes %XX sequences, and the bytes are then read as UTF-8. A name
    // needing no escapes decodes to itself.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded.toLatin1()));
}

// Plain text with backslash escapes, so that line breaks, leading blanks and
// a leading '@' survive.
QString escapeText(const QString& text)
{
    QString escaped;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            escaped += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            escaped += QStringLiteral("\\t");
        else if ((i == 0 && (c == QLatin1Char('@') || c == QLatin1Char(' ')))
                 || (i == text.size() - 1 && c == QLatin1Char(' ')))
            escaped += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

QString unescapeText(const QString& escaped)
{
    QString text;
    for (int i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped.at(i);
        // A lone backslash at the very end is kept as a literal character.
        if (c != QLatin1Char('\\') || i + 1 == escaped.size()) {
            text += c;
            continue;
        }
        // Any other escaped character, including a second backslash, stands for itself.
        const QChar next = escaped.at(++i);
        if (next == QLatin1Char('n'))
            text += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            text += QLatin1Char('\r');
        else if (next == QLatin1Char('t'))
            text += QLatin1Char('\t');
        else if (next == QLatin1Char('x') && i + 2 < escaped.size()) {
            // Exactly two hex digits follow \x, which suffices because escapeText only writes
            // codes below 0x41. With fewer than two characters left, the 'x' is kept literally.
            text += QChar(escaped.midRef(i + 1, 2).toUShort(nullptr, 16));
            i += 2;
        } else
            text += next;
    }
    return text;
}

bool isPlainText(const QVariant& value)
{
    // Only these types are written as text, and they read back as QString. A stored int 5 returns
    // as "5", which QVariant converts on request.
    switch (value.userType()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

QString encodeValue(const QVariant& value)
{
    if (isPlainText(value))
        return escapeText(value.toString());
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << value;
    // Base64 never contains ')', so the closing parenthesis is unambiguous, and the output is
    // ASCII, so Latin-1 conversion is exact.
    return variantPrefix + QString::fromLatin1(bytes.toBase64()) + QLatin1Char(')');
}

bool decodeValue(const QString& encoded, QVariant& value)
{
    if (!encoded.startsWith(variantPrefix)) {
        value = unescapeText(encoded);
        return true;
    }
    if (!encoded.endsWith(QLatin1Char(')')))
        return false;
    // Strips the prefix and the trailing ')' before decoding the base64.
    const QByteArray bytes = QByteArray::fromBase64(
        encoded.midRef(variantPrefix.size(), encoded.size() - variantPrefix.size() - 1).toLatin1());
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_15);
    stream >> value;
    // Truncated or garbled data leaves the status other than Ok, and the caller then treats the
    // line as damaged.
    return stream.status() == QDataStream::Ok;
}

} // namespace

bool readIniSettings(QIODevice& device, QSettings::SettingsMap& map)
{
    QTextStream in(&device);
    in.setCodec("UTF-8");
    QString group;
    bool ok = true;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // The writer joins encoded parts with a literal '/', which decodeName leaves alone, so
            // "[a/b]" gives group "a/b".
            group = decodeName(trimmed.mid(1, trimmed.size() - 2));
            continue;
        }
        // Searches the untrimmed line so the value keeps its leading blanks. Encoded keys never
        // contain '=', so the first one separates key from value.
        const int equals = line.indexOf(QLatin1Char('='));
        // -1 means the line has no '=', and 0 means the key is empty.
        if (equals <= 0) {
            ok = false; // a damaged line is skipped, the rest is kept
            continue;
        }
        const QString key = decodeName(line.left(equals).trimmed());
        QVariant value;
        if (!decodeValue(line.mid(equals + 1), value)) {
            ok = false;
            continue;
        }
        // Keys before any section have no prefix, so "[a]" followed by "k=1" gives "a/k". A
        // repeated key overwrites the earlier value.
        map.insert(group.isEmpty() ? key : group + QLatin1Char('/') + key, value);
    }
    return ok;
}

bool writeIniSettings(QIODevice& device, const QSettings::SettingsMap& map)
{
    // Ungrouped keys first, then one section per group.
    QMap<QString, QStringList> lines;
    // Splits at the last '/', so "a/b/k" goes to section "a/b" with key "k". With no slash, slash
    // is -1, the group is empty and mid(0) keeps the whole path.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const int slash = it.key().lastIndexOf(QLatin1Char('/'));
        const QString group = slash < 0 ? QString() : it.key().left(slash);
        const QString key = it.key().mid(slash + 1);
        lines[group].append(encodeName(key) + QLatin1Char('=') + encodeValue(it.value()));
    }
    QTextStream out(&device);
    out.setCodec("UTF-8");
    bool first = true;
    // QMap iterates in sorted order, so the empty group comes first and its keys precede any
    // header, where the reader assigns them to no group.
    for (auto it = lines.constBegin(); it != lines.constEnd(); ++it) {
        if (!it.key().isEmpty()) {
            if (!first)
                out << '\n';
            QStringList parts;
            for (const QString& part : it.key().split(QLatin1Char('/')))
                parts.append(encodeName(part));
            out << '[' << parts.join(QLatin1Char('/')) << "]\n";
        }
        for (const QString& line : it.value())
            out << line << '\n';
        first = false;
    }
    out.flush();
    // Flushing first makes a device write error visible in the status.
    return out.status() == QTextStream::Ok;
}

QSettings::Format iniSettingsFormat()
{
    // The function-local static registers the format once per process, and every later call
    // returns the same id.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), &readIniSettings, &writeIniSettings);
    return format;
}

} // namespace kelm
