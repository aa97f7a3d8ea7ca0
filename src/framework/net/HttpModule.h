#pragma once
// What the network module (framework/network, loaded at the first request: framework/core/RuntimeModule.h)
// gives HTTPSocket: the toolkit's network library and the Kerberos and proxy libraries it pulls in stay out
// of the program's start. The module only carries requests; what is followed, kept or reported is
// HTTPSocket's.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <utility>

namespace fw {

// What one GET tells, on the thread that made it.
struct HttpGetEvents {
    // A redirect to `to`: true follows it, false ends the request there (finished follows).
    std::function<bool(const QUrl& to)> redirect;
    // Bytes of the body: false ends the request (finished follows, with no more bytes).
    std::function<bool(const QByteArray& bytes)> data;
    // The end: the HTTP status (0 without an answer), the answer's headers and the error's text. The last
    // event; the request may be destroyed in it.
    std::function<void(int status, const QList<std::pair<QByteArray, QByteArray>>& headers, const QString& error)>
        finished;
};

// One GET in flight. Destroying it abandons it: none of its events comes after.
class HttpGet {
public:
    virtual ~HttpGet() = default;
    // Ends the request now; finished follows.
    virtual void abort() = 0;
};

// One client (its own connections), on the thread that made it. Redirects are offered to the request's
// redirect event, never followed without it; no transfer timeout of its own.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::unique_ptr<HttpGet> get(const QUrl& url, HttpGetEvents events) = 0;
};

struct HttpModule {
    HttpClient* (*client)();
};

}  // namespace fw

#define ORV_HTTP_MODULE_FILE "liborv_network.so"
#define ORV_HTTP_MODULE_ENTRY "orv_http_module"
