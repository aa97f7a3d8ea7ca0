#include "framework/net/HTTPSocket.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace fw {

struct HTTPSocket::Impl {
    QNetworkAccessManager manager;
    QPointer<QNetworkReply> reply;
    QTimer timer;
    QByteArray body;
    QString url;
    std::optional<std::filesystem::path> file;
    QList<QNetworkReply::RawHeaderPair> headers;
    bool tooLarge = false;
    bool timedOut = false;
    bool redirectionRefusee = false;
    unsigned generation = 0;  // a late report of an abandoned request sees another number

    void drop()
    {
        ++generation;
        timer.stop();
        if (reply) {
            QNetworkReply* r = reply;
            reply = nullptr;
            QObject::disconnect(r, nullptr, nullptr, nullptr);
            r->abort();
            r->deleteLater();
        }
        body.clear();
    }
};

HTTPSocket::HTTPSocket() : d_(std::make_unique<Impl>())
{
    d_->timer.setSingleShot(true);
    // Each redirect is judged in start(): only within the host asked, never down to http.
    d_->manager.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

HTTPSocket::~HTTPSocket() { d_->drop(); }

void HTTPSocket::Get(const QString& url) { start(url, nullptr); }

void HTTPSocket::Get(const QString& url, const std::filesystem::path& file) { start(url, &file); }

void HTTPSocket::Disconnect() { d_->drop(); }

bool HTTPSocket::IsBusy() const { return d_->reply != nullptr; }

QString HTTPSocket::ResponseHeader(const QString& name) const
{
    for (const auto& [k, v] : d_->headers)
        if (QString::fromLatin1(k).compare(name, Qt::CaseInsensitive) == 0) return QString::fromLatin1(v);
    return {};
}

void HTTPSocket::start(const QString& url, const std::filesystem::path* file)
{
    d_->drop();
    d_->headers.clear();
    d_->tooLarge = d_->timedOut = d_->redirectionRefusee = false;
    d_->url = url;
    d_->file = file ? std::optional<std::filesystem::path>(*file) : std::nullopt;
    status_ = 0;
    error_ = NoError;
    errorMessage_.clear();

    const QUrl u(url, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Reported on the event loop like any other failure, never from inside Get.
        error_ = ErrAddress;
        errorMessage_ = QStringLiteral("not an http or https address");
        QTimer::singleShot(0, &d_->manager, [this, g = d_->generation] {
            if (g != d_->generation) return;
            if (auto e = Error) e(ErrAddress);
        });
        return;
    }

    QNetworkRequest req(u);
    req.setTransferTimeout(0);  // our own timer, so that a timeout is told apart
    QNetworkReply* r = d_->manager.get(req);
    d_->reply = r;

    // An address allowed for one host (plain http to this machine, say) must not carry the request to another:
    // a redirect is followed only to the host asked, at the same or a safer scheme. Otherwise the redirect
    // itself is the answer.
    QObject::connect(r, &QNetworkReply::redirected, r, [this, r, u](const QUrl& vers) {
        const bool memeHote = vers.host().compare(u.host(), Qt::CaseInsensitive) == 0;
        const QString avant = u.scheme().toLower(), apres = vers.scheme().toLower();
        const bool schemaSur = apres == avant || apres == QLatin1String("https");
        if (memeHote && schemaSur) {
            emit r->redirectAllowed();
            return;
        }
        d_->redirectionRefusee = true;
        r->abort();
    });

    QObject::connect(r, &QNetworkReply::readyRead, r, [this, r] {
        const qint64 room = MaxBodySize - d_->body.size();
        if (r->bytesAvailable() > room) {
            d_->tooLarge = true;
            r->abort();
            return;
        }
        d_->body += r->readAll();
    });
    QObject::connect(r, &QNetworkReply::finished, r, [this, r] {
        d_->timer.stop();
        d_->reply = nullptr;
        r->deleteLater();
        if (!d_->tooLarge && r->isOpen()) {
            const qint64 room = MaxBodySize - d_->body.size();
            if (r->bytesAvailable() > room) d_->tooLarge = true;
            else d_->body += r->readAll();
        }
        const QVariant st = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        d_->headers = r->rawHeaderPairs();
        QByteArray body = std::move(d_->body);
        d_->body.clear();

        int code = NoError;
        if (d_->timedOut) code = ErrTimeout;
        else if (d_->tooLarge) code = ErrTooLarge;
        else if (!st.isValid() || st.toInt() <= 0) code = ErrNetwork;
        if (d_->redirectionRefusee) body.clear();  // what the redirect carried is no page of the host asked
        if (code != NoError) {
            error_ = code;
            errorMessage_ = code == ErrTimeout ? QStringLiteral("timed out")
                          : code == ErrTooLarge ? QStringLiteral("answer too large")
                                                : r->errorString();
            if (auto e = Error) e(code);
            return;
        }
        status_ = st.toInt();
        const QString url = d_->url;
        if (d_->file) {
            const std::filesystem::path target = *d_->file;
            QFile f(QString::fromStdString(target.string()));
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(body) != body.size()) {
                error_ = ErrFile;
                errorMessage_ = f.errorString();
                if (auto e = Error) e(ErrFile);
                return;
            }
            f.close();
            if (auto e = DownloadComplete) e(url, status_, target);
        } else {
            if (auto e = PageReceived) e(url, status_, body);
        }
    });

    QObject::disconnect(&d_->timer, nullptr, nullptr, nullptr);
    QObject::connect(&d_->timer, &QTimer::timeout, &d_->manager, [this] {
        if (!d_->reply) return;
        d_->timedOut = true;
        d_->reply->abort();  // finishes the reply, which reports the timeout
    });
    d_->timer.start(std::max(1, Timeout));
}

}  // namespace fw
