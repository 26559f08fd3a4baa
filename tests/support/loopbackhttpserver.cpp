/*
 * Serves scripted HTTP/1.1 replies on a localhost port chosen by the system, for tests that need a
 * real network peer. Each accepted socket becomes a child of the server. readFrom adds incoming
 * bytes to the leftovers kept in a socket property, and takeRequest cuts complete requests off the
 * front; each one is logged, announced through requestReceived and answered in arrival order.
 * answer takes replies from the queue filled by enqueueReply, falling back to the default reply
 * once the queue is empty, unless required proxy credentials are missing. A reply can be sent at
 * once, sent after a delay, never sent, or replaced by dropping the connection.
 */
#include "loopbackhttpserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Dynamic property on each socket that holds bytes received but not yet parsed into a complete
// request.
const char* const bufferProperty = "loopbackBuffer";
// Set once a socket's reply is Hang; any further bytes from that socket are read and dropped.
const char* const hungProperty = "loopbackHung";

QByteArray reasonFor(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 407: return "Proxy Authentication Required";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    // Unknown codes still get a reason phrase, so the status line stays well formed.
    default: return "Status";
    }
}

bool sameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Parses one complete request off the front of buffer; false while incomplete.
bool takeRequest(QByteArray& buffer, LoopbackHttpRequest& request)
{
    // Nothing is consumed until the blank line that ends the head has arrived.
    const int headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    // Lines are split on LF only, and trimmed() removes the CR left at the end of each one.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    LoopbackHttpRequest parsed;
    parsed.requestLine = lines.value(0).trimmed();
    const QList<QByteArray> parts = parsed.requestLine.split(' ');
    parsed.method = parts.value(0);
    parsed.target = parts.value(1);
    parsed.path = parsed.target;
    if (!parsed.target.startsWith('/')) {
        const QUrl absolute(QString::fromLatin1(parsed.target));
        parsed.path = absolute.path(QUrl::FullyEncoded).toLatin1();
        if (parsed.path.isEmpty())
            parsed.path = "/";
        if (absolute.hasQuery())
            parsed.path += '?' + absolute.query(QUrl::FullyEncoded).toLatin1();
    }
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        // Lines with no colon, or with a colon at the very start, are skipped.
        if (colon <= 0)
            continue;
        parsed.headers.append(qMakePair(line.left(colon).trimmed(), line.mid(colon + 1).trimmed()));
    }
    bool ok = false;
    // A missing, non-numeric or negative Content-Length means there is no body.
    const int length = parsed.header("Content-Length").toInt(&ok);
    const int bodyStart = headEnd + 4;
    const int bodyLength = ok && length > 0 ? length : 0;
    // If the head ends at offset 40 and Content-Length is 10, the body starts at 44 and 54 bytes
    // must be buffered; until then the buffer is left untouched.
    if (buffer.size() < bodyStart + bodyLength)
        return false;
    parsed.body = buffer.mid(bodyStart, bodyLength);
    // Only the parsed request is removed, so pipelined requests behind it remain for the next
    // loop.
    buffer.remove(0, bodyStart + bodyLength);
    request = parsed;
    return true;
}

} // namespace

// The first matching header wins; an absent header gives an empty array, which hasHeader tells
// apart from a header that is present but empty.
QByteArray LoopbackHttpRequest::header(const QByteArray& name) const
{
    for (const auto& h : headers) {
        if (sameName(h.first, name))
            return h.second;
    }
    return QByteArray();
}

bool LoopbackHttpRequest::hasHeader(const QByteArray& name) const
{
    for (const auto& h : headers) {
        if (sameName(h.first, name))
            return true;
    }
    return false;
}

// Headers are appended, so repeated names are all sent; returning *this allows chained calls.
LoopbackHttpReply& LoopbackHttpReply::withHeader(const QByteArray& name, const QByteArray& value)
{
    headers.append(qMakePair(name, value));
    return *this;
}

LoopbackHttpReply& LoopbackHttpReply::withDelay(int milliseconds)
{
    delayMs = milliseconds;
    return *this;
}

LoopbackHttpReply LoopbackHttpReply::ok(const QByteArray& body, const QByteArray& contentType)
{
    LoopbackHttpReply reply;
    reply.body = body;
    reply.withHeader("Content-Type", contentType);
    return reply;
}

LoopbackHttpReply LoopbackHttpReply::withStatus(int status, const QByteArray& body)
{
    LoopbackHttpReply reply = ok(body, "text/html");
    reply.status = status;
    return reply;
}

LoopbackHttpReply LoopbackHttpReply::redirect(int status, const QByteArray& location)
{
    LoopbackHttpReply reply;
    reply.status = status;
    reply.withHeader("Location", location);
    return reply;
}

// A hang reply is never answered, and the socket stays open.
LoopbackHttpReply LoopbackHttpReply::hang()
{
    LoopbackHttpReply reply;
    reply.behaviour = Behaviour::Hang;
    return reply;
}

// A close reply aborts the connection instead of answering.
LoopbackHttpReply LoopbackHttpReply::close()
{
    LoopbackHttpReply reply;
    reply.behaviour = Behaviour::Close;
    return reply;
}

LoopbackHttpReply LoopbackHttpReply::proxyAuthenticationRequired(const QByteArray& realm)
{
    LoopbackHttpReply reply = withStatus(407, "proxy authentication required");
    reply.withHeader("Proxy-Authenticate", "Basic realm=\"" + realm + '"');
    return reply;
}

LoopbackHttpServer::LoopbackHttpServer(QObject* parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::acceptConnections);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    closeConnections();
}

bool LoopbackHttpServer::listen()
{
    // Port 0 lets the system pick a free port, which port() and url() report after listening.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 LoopbackHttpServer::port() const
{
    return m_server->serverPort();
}

QUrl LoopbackHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void LoopbackHttpServer::enqueueReply(const LoopbackHttpReply& reply)
{
    m_script.append(reply);
}

void LoopbackHttpServer::setDefaultReply(const LoopbackHttpReply& reply)
{
    m_default = reply;
}

void LoopbackHttpServer::requireProxyCredentials(const QString& user, const QString& password,
                                                 const QByteArray& realm)
{
    // Clients differ in the encoding of Basic credentials: accept both.
    const QString pair = user + QLatin1Char(':') + password;
    // From now on, any request whose Proxy-Authorization matches neither value gets a 407.
    m_proxyAuthorizations = {"Basic " + pair.toUtf8().toBase64(), "Basic " + pair.toLatin1().toBase64()};
    m_proxyRealm = realm;
}

QList<LoopbackHttpRequest> LoopbackHttpServer::requests() const
{
    return m_requests;
}

int LoopbackHttpServer::requestCount() const
{
    return m_requests.size();
}

LoopbackHttpRequest LoopbackHttpServer::lastRequest() const
{
    // With no request received yet, a default-constructed request is returned.
    return m_requests.isEmpty() ? LoopbackHttpRequest() : m_requests.last();
}

void LoopbackHttpServer::clearRequests()
{
    m_requests.clear();
}

bool LoopbackHttpServer::waitForRequests(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The event loop runs in 20 ms slices so sockets can deliver data; the result is false if the
    // deadline passes first.
    while (m_requests.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return m_requests.size() >= count;
}

void LoopbackHttpServer::closeConnections()
{
    // Accepted sockets are children of the server because acceptConnections reparents them, so
    // this finds all of them.
    const QList<QTcpSocket*> sockets = findChildren<QTcpSocket*>();
    for (QTcpSocket* socket : sockets) {
        socket->abort();
        socket->deleteLater();
    }
}

QUrl LoopbackHttpServer::refusedUrl(const QString& path)
{
    // Bind a port, then free it: nothing listens there right afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 freePort = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(freePort).arg(path));
}

void LoopbackHttpServer::acceptConnections()
{
    // Every pending connection is drained, since one signal can stand for several connections.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackHttpServer::readFrom(QTcpSocket* socket)
{
    QByteArray buffer = socket->property(bufferProperty).toByteArray() + socket->readAll();
    // Bytes that arrive after a hang are consumed but neither stored nor answered.
    if (socket->property(hungProperty).toBool())
        return;
    LoopbackHttpRequest request;
    // One read can hold several pipelined requests, and each is logged and answered before the
    // next one is parsed.
    while (takeRequest(buffer, request)) {
        m_requests.append(request);
        emit requestReceived(request);
        answer(socket, request);
        // Requests queued behind a hung one are left unanswered.
        if (socket->property(hungProperty).toBool())
            break;
    }
    // Leftover bytes of an incomplete request are kept for the next readyRead.
    socket->setProperty(bufferProperty, buffer);
}

void LoopbackHttpServer::answer(QTcpSocket* socket, const LoopbackHttpRequest& request)
{
    LoopbackHttpReply reply;
    // The proxy check runs before the queue, so a rejected request does not use up a scripted
    // reply.
    if (!m_proxyAuthorizations.isEmpty() && !m_proxyAuthorizations.contains(request.header("Proxy-Authorization")))
        reply = LoopbackHttpReply::proxyAuthenticationRequired(m_proxyRealm);
    else
        reply = nextReply();
    // A client that asks to close gets Connection: close added, which makes send disconnect after
    // writing.
    if (sameName(request.header("Connection"), "close"))
        reply.withHeader("Connection", "close");

    if (reply.behaviour == LoopbackHttpReply::Behaviour::Hang) {
        socket->setProperty(hungProperty, true);
        return;
    }
    if (reply.delayMs <= 0) {
        send(socket, reply);
        return;
    }
    // The guarded pointer skips the send if the socket was deleted during the delay, and the
    // server is the timer's context object.
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(reply.delayMs, this, [guarded, reply] {
        if (guarded)
            send(guarded, reply);
    });
}

void LoopbackHttpServer::send(QTcpSocket* socket, const LoopbackHttpReply& reply)
{
    if (reply.behaviour == LoopbackHttpReply::Behaviour::Close) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' '
        + (reply.reason.isEmpty() ? reasonFor(reply.status) : reply.reason) + "\r\n";
    bool closeAfter = false;
    for (const auto& h : reply.headers) {
        // Any Content-Length among the reply's headers is dropped and recomputed from the body, so
        // the framing matches the bytes actually sent.
        if (sameName(h.first, "Content-Length"))
            continue;
        if (sameName(h.first, "Connection") && sameName(h.second, "close"))
            closeAfter = true;
        out += h.first + ": " + h.second + "\r\n";
    }
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
    out += reply.body;
    socket->write(out);
    // disconnectFromHost waits for pending written data to go out before closing.
    if (closeAfter)
        socket->disconnectFromHost();
}

LoopbackHttpReply LoopbackHttpServer::nextReply()
{
    // Each scripted reply is used once, in order, and after that the default reply is returned for
    // every request.
    return m_script.isEmpty() ? m_default : m_script.takeFirst();
}
