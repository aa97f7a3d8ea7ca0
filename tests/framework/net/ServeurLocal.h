#pragma once
// An HTTP server on a loopback address for the tests: it answers each request with a fixed raw reply, or with the reply
// a function gives for the request (an empty one: never, to test timeouts), and remembers what it read.

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>

namespace orvtest {

class ServeurLocal {
public:
    using Repondre = std::function<QByteArray(const QByteArray& requete)>;

    // reponse empty: accept and never answer. Another loopback address (127.0.0.2) is another host.
    explicit ServeurLocal(QByteArray reponse, const QHostAddress& adresse = QHostAddress(QHostAddress::LocalHost))
        : ServeurLocal(Repondre([reponse](const QByteArray&) { return reponse; }), adresse)
    {
    }
    explicit ServeurLocal(Repondre repondre, const QHostAddress& adresse = QHostAddress(QHostAddress::LocalHost))
        : repondre_(std::move(repondre))
    {
        serveur_.listen(adresse, 0);
        QObject::connect(&serveur_, &QTcpServer::newConnection, &serveur_, [this] {
            while (QTcpSocket* s = serveur_.nextPendingConnection()) {
                auto lu = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, lu] {
                    const QByteArray octets = s->readAll();
                    requete_ += octets;
                    *lu += octets;
                    if (!lu->contains("\r\n\r\n")) return;
                    const QByteArray reponse = repondre_(*lu);
                    if (reponse.isEmpty()) return;
                    s->write(reponse);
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
    Repondre repondre_;
    QByteArray requete_;
};

}  // namespace orvtest
