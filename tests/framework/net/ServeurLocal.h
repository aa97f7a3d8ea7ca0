#pragma once
// A one-shot HTTP server on 127.0.0.1 for the tests: it answers each request with a fixed raw reply (or
// never, to test timeouts) and remembers the request it read.

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

namespace orvtest {

class ServeurLocal {
public:
    // reponse empty: accept and never answer. Another loopback address (127.0.0.2) is another host.
    explicit ServeurLocal(QByteArray reponse, const QHostAddress& adresse = QHostAddress(QHostAddress::LocalHost))
        : reponse_(std::move(reponse))
    {
        serveur_.listen(adresse, 0);
        QObject::connect(&serveur_, &QTcpServer::newConnection, &serveur_, [this] {
            while (QTcpSocket* s = serveur_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    requete_ += s->readAll();
                    if (!requete_.contains("\r\n\r\n") || reponse_.isEmpty()) return;
                    s->write(reponse_);
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    static QByteArray reponse(int status, const QByteArray& corps)
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain\r\nContent-Length: " +
               QByteArray::number(corps.size()) + "\r\nConnection: close\r\n\r\n" + corps;
    }

    QString url(const char* chemin = "/") const
    {
        return QStringLiteral("http://%1:%2%3")
            .arg(serveur_.serverAddress().toString())
            .arg(serveur_.serverPort())
            .arg(QLatin1String(chemin));
    }
    // A redirect answer to `cible`.
    static QByteArray redirection(int status, const QString& cible)
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nLocation: " + cible.toUtf8() +
               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    const QByteArray& requete() const { return requete_; }

private:
    QTcpServer serveur_;
    QByteArray reponse_;
    QByteArray requete_;
};

}  // namespace orvtest
