#include "framework/net/HTTPSocket.h"

#include "framework/core/RuntimeModule.h"
#include "framework/net/HttpModule.h"

#include <QFile>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <optional>

// Defined by the test programs only: there a request to any host but this machine is answered as by a machine
// without a network, whatever the machine the tests run on can reach.
extern "C" __attribute__((weak)) bool orvNetworkAllowed(const char* host);

namespace fw {

struct HTTPSocket::Impl {
    std::unique_ptr<HttpClient> client;  // made at the first request, which loads the module
    std::unique_ptr<HttpGet> request;
    QTimer timer;
    QByteArray body;
    QString url;
    std::optional<std::filesystem::path> file;
    QList<std::pair<QByteArray, QByteArray>> headers;
    bool tooLarge = false;
    bool timedOut = false;
    bool redirectionRefusee = false;
    unsigned generation = 0;  // a late report of an abandoned request sees another number

    void drop()
    {
        ++generation;
        timer.stop();
        request.reset();
        body.clear();
    }
};

HTTPSocket::HTTPSocket() : d_(std::make_unique<Impl>()) { d_->timer.setSingleShot(true); }

HTTPSocket::~HTTPSocket() { d_->drop(); }

void HTTPSocket::Get(const QString& url) { start(url, nullptr); }

void HTTPSocket::Get(const QString& url, const std::filesystem::path& file) { start(url, &file); }

void HTTPSocket::Disconnect() { d_->drop(); }

bool HTTPSocket::IsBusy() const { return d_->request != nullptr; }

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

    // Failures before any request are reported on the event loop like any other, never from inside Get.
    const auto failLater = [this](int code, const QString& message) {
        error_ = code;
        errorMessage_ = message;
        QTimer::singleShot(0, &d_->timer, [this, code, g = d_->generation] {
            if (g != d_->generation) return;
            if (auto e = Error) e(code);
        });
    };
    const QUrl u(url, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        failLater(ErrAddress, QStringLiteral("not an http or https address"));
        return;
    }
    if (orvNetworkAllowed && !orvNetworkAllowed(u.host().toUtf8().constData())) {
        failLater(ErrNetwork, QStringLiteral("no network to that host"));
        return;
    }
    if (!d_->client) {
        if (const auto* module = runtimeModule<HttpModule>(ORV_HTTP_MODULE_FILE, ORV_HTTP_MODULE_ENTRY,
                                                           "no network module; nothing can be downloaded"))
            d_->client.reset(module->client());
        if (!d_->client) {
            failLater(ErrNetwork, QStringLiteral("no network module"));
            return;
        }
    }

    HttpGetEvents events;
    // An address allowed for one host (plain http to this machine, say) must not carry the request to another:
    // a redirect is followed only to the host asked, at the same or a safer scheme. Otherwise the redirect
    // itself is the answer.
    events.redirect = [this, u](const QUrl& vers) {
        const bool memeHote = vers.host().compare(u.host(), Qt::CaseInsensitive) == 0;
        const QString avant = u.scheme().toLower(), apres = vers.scheme().toLower();
        const bool schemaSur = apres == avant || apres == QLatin1String("https");
        if (memeHote && schemaSur) return true;
        d_->redirectionRefusee = true;
        return false;
    };
    events.data = [this](const QByteArray& octets) {
        if (octets.size() > MaxBodySize - d_->body.size()) {
            d_->tooLarge = true;
            return false;
        }
        d_->body += octets;
        return true;
    };
    events.finished = [this](int statut, const QList<std::pair<QByteArray, QByteArray>>& entetes,
                             const QString& erreur) {
        d_->timer.stop();
        const std::unique_ptr<HttpGet> fini = std::move(d_->request);
        d_->headers = entetes;
        QByteArray body = std::move(d_->body);
        d_->body.clear();

        int code = NoError;
        if (d_->timedOut) code = ErrTimeout;
        else if (d_->tooLarge) code = ErrTooLarge;
        else if (statut <= 0) code = ErrNetwork;
        if (d_->redirectionRefusee) body.clear();  // what the redirect carried is no page of the host asked
        if (code != NoError) {
            error_ = code;
            errorMessage_ = code == ErrTimeout ? QStringLiteral("timed out")
                          : code == ErrTooLarge ? QStringLiteral("answer too large")
                                                : erreur;
            if (auto e = Error) e(code);
            return;
        }
        status_ = statut;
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
    };
    d_->request = d_->client->get(u, std::move(events));

    QObject::disconnect(&d_->timer, nullptr, nullptr, nullptr);
    QObject::connect(&d_->timer, &QTimer::timeout, &d_->timer, [this] {
        if (!d_->request) return;
        d_->timedOut = true;
        d_->request->abort();  // finishes the request, which reports the timeout
    });
    d_->timer.start(std::max(1, Timeout));
}

}  // namespace fw
