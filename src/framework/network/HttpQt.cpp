// The network module: the toolkit's network access behind the interface of HttpModule.h. Built as a library
// of its own, loaded at the first request.

#include "framework/net/HttpModule.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

// Ties the signals of one network reply to the request's events, until release cuts them.
class QtGet final : public fw::HttpGet {
public:
    QtGet(QNetworkAccessManager& manager, const QUrl& url, fw::HttpGetEvents events) : events_(std::move(events))
    {
        QNetworkRequest req(url);
        // No limit here: HTTPSocket's own timer covers the whole request.
        req.setTransferTimeout(0);
        QNetworkReply* r = manager.get(req);
        reply_ = r;
        QObject::connect(r, &QNetworkReply::redirected, r, [this, r](const QUrl& to) {
            // Under the client's redirect policy the reply waits for redirectAllowed before it
            // goes on.
            if (events_.redirect(to)) emit r->redirectAllowed();
            else r->abort();
        });
        QObject::connect(r, &QNetworkReply::readyRead, r, [this, r] {
            if (refused_) return;
            if (!events_.data(r->readAll())) {
                refused_ = true;
                r->abort();  // finishes the reply, which may destroy this
            }
        });
        QObject::connect(r, &QNetworkReply::finished, r, [this, r] {
            // Bytes not yet read are delivered before the end; after a refusal, or on a closed
            // reply, none are.
            if (!refused_ && r->isOpen()) events_.data(r->readAll());
            const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            const auto headers = r->rawHeaderPairs();
            const QString error = r->errorString();
            // The callback moves to the stack and the reply is released first, since the caller
            // may destroy this object inside the call; the destructor then finds no reply to
            // abort.
            const auto finished = std::move(events_.finished);
            release(false);
            finished(status.isValid() ? status.toInt() : 0, headers, error);
        });
    }
    ~QtGet() override { release(true); }

    void abort() override
    {
        if (reply_) reply_->abort();
    }

private:
    // No event after this; an abandoned reply is stopped.
    void release(bool abandon)
    {
        if (!reply_) return;
        QNetworkReply* r = reply_;
        reply_ = nullptr;
        // Cut before abort, which would otherwise run the finished handler. The deletion is put
        // off because this can run inside one of the reply's own signals.
        QObject::disconnect(r, nullptr, nullptr, nullptr);
        if (abandon) r->abort();
        r->deleteLater();
    }

    fw::HttpGetEvents events_;
    QPointer<QNetworkReply> reply_;
    bool refused_ = false;
};

class QtClient final : public fw::HttpClient {
public:
    QtClient() { manager_.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy); }
    std::unique_ptr<fw::HttpGet> get(const QUrl& url, fw::HttpGetEvents events) override
    {
        return std::make_unique<QtGet>(manager_, url, std::move(events));
    }

private:
    QNetworkAccessManager manager_;
};

fw::HttpClient* client() { return new QtClient(); }

constexpr fw::HttpModule kModule{&client};

}  // namespace

// C linkage keeps the name plain, so that it matches ORV_HTTP_MODULE_ENTRY.
extern "C" Q_DECL_EXPORT const fw::HttpModule* orv_http_module() { return &kModule; }
