#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

// One request as the loopback server received it.
struct LoopbackHttpRequest
{
    QByteArray requestLine;  // "GET /path HTTP/1.1"
    QByteArray method;       // "GET"
    QByteArray target;       // as sent: "/path?q" or, to a proxy, "http://host/path?q"
    QByteArray path;         // path and query only, also for proxy requests
    QList<QPair<QByteArray, QByteArray>> headers;  // in the order received
    QByteArray body;

    // The first header of that name (case-insensitive), or empty.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
};

// One scripted answer of the loopback server.
struct LoopbackHttpReply
{
    enum class Behaviour {
        Answer,  // send the status, headers and body (after delayMs)
        Hang,    // read the request and never answer
        Close    // close the connection without answering (after delayMs)
    };

    int status = 200;
    QByteArray reason;  // empty: the usual phrase for the status
    QList<QPair<QByteArray, QByteArray>> headers;  // Content-Length is added
    QByteArray body;
    int delayMs = 0;
    Behaviour behaviour = Behaviour::Answer;

    LoopbackHttpReply& withHeader(const QByteArray& name, const QByteArray& value);
    LoopbackHttpReply& withDelay(int milliseconds);

    static LoopbackHttpReply ok(const QByteArray& body = QByteArray(),
                                const QByteArray& contentType = "text/plain");
    static LoopbackHttpReply withStatus(int status, const QByteArray& body = QByteArray());
    static LoopbackHttpReply redirect(int status, const QByteArray& location);
    static LoopbackHttpReply hang();
    static LoopbackHttpReply close();
    // 407 with "Proxy-Authenticate: Basic realm=..."
    static LoopbackHttpReply proxyAuthenticationRequired(const QByteArray& realm = "loopback");
};

// A small HTTP/1.1 server on 127.0.0.1 at a port the system picks, playing a
// peer for the network tests. It records every request and answers with the
// scripted replies in the order they were queued, then with the default reply
// (200 with an empty body unless set). Keep-alive connections are served.
//
// A client may send a request again on a new connection when the first one
// closed without an answer (Qt does so once for a GET): to make such a request
// fail for good, make hang() or close() the default reply rather than queue it.
//
// As an HTTP proxy (requireProxyCredentials), a request without the matching
// "Proxy-Authorization: Basic ..." header is answered 407 with
// "Proxy-Authenticate: Basic" and recorded, but takes no scripted reply; a
// request with it is answered from the script as if the server were the origin.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit LoopbackHttpServer(QObject* parent = nullptr);
    ~LoopbackHttpServer() override;

    // Starts listening on 127.0.0.1, port 0. False when that fails.
    bool listen();
    quint16 port() const;
    // "http://127.0.0.1:<port><path>"
    QUrl url(const QString& path = QStringLiteral("/")) const;

    void enqueueReply(const LoopbackHttpReply& reply);
    void setDefaultReply(const LoopbackHttpReply& reply);

    void requireProxyCredentials(const QString& user, const QString& password,
                                 const QByteArray& realm = "loopback");

    QList<LoopbackHttpRequest> requests() const;
    int requestCount() const;
    LoopbackHttpRequest lastRequest() const;
    void clearRequests();
    // Processes events until at least count requests arrived or timeoutMs passed.
    bool waitForRequests(int count, int timeoutMs = 5000);

    // Closes every open connection (also hanging ones).
    void closeConnections();

    // A loopback URL at which nothing listens: connecting to it is refused.
    static QUrl refusedUrl(const QString& path = QStringLiteral("/"));

signals:
    void requestReceived(const LoopbackHttpRequest& request);

private:
    void acceptConnections();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const LoopbackHttpRequest& request);
    static void send(QTcpSocket* socket, const LoopbackHttpReply& reply);
    LoopbackHttpReply nextReply();

    QTcpServer* m_server;
    QList<LoopbackHttpRequest> m_requests;
    QList<LoopbackHttpReply> m_script;
    LoopbackHttpReply m_default;
    QList<QByteArray> m_proxyAuthorizations;  // accepted header values; empty: no proxy check
    QByteArray m_proxyRealm;
};
