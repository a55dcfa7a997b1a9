#pragma once
// A small HTTP server on the loopback address for tests of network clients:
// it answers every request with one fixed response, or never answers when the
// response is empty. Targets that include it link Qt6::Network.

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace testsupport {

class LocalHttpServer : public QTcpServer {
public:
    explicit LocalHttpServer(QByteArray response) : response(std::move(response))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    request += s->readAll();
                    if (!request.contains("\r\n\r\n") || this->response.isEmpty())
                        return;
                    s->write(this->response);
                    s->flush();
                    s->disconnectFromHost();
                });
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort())); }

    // Everything the clients sent.
    QByteArray request;

    // A complete plain-text response with the given status line ("200 OK").
    static QByteArray plainText(const QByteArray& status, const QByteArray& body)
    {
        return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    QByteArray response;
};

} // namespace testsupport
