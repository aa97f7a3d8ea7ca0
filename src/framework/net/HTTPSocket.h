#pragma once
// The old framework's HTTP socket over QNetworkAccessManager: an asynchronous GET whose answer comes back as
// an event on the main event loop, with its status code, into memory (PageReceived) or into a file
// (DownloadComplete). Unlike the old socket it always has a timeout and caps the body it keeps; it follows a
// redirect only to the host asked and never to a less safe scheme (https -> http). A redirect elsewhere is
// not followed: it is the answer, with its 3xx status, its headers (Location) and no body.
//
// An answer with a status code, whatever the code (404 too), is an answer: the page events get it and the
// caller decides. No answer at all (refused, unknown host, TLS failure, timeout, body too large, file not
// writable) raises Error with one of the codes below and no page event.
//
// One request at a time: a new Get abandons the one in flight (its events never fire). Destroying the socket
// abandons it too.

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

namespace fw {

class HTTPSocket {
public:
    // Values of ErrorCode() and of the Error event.
    enum : int { NoError = 0, ErrTimeout = 1, ErrNetwork = 2, ErrTooLarge = 3, ErrFile = 4, ErrAddress = 5 };

    HTTPSocket();
    ~HTTPSocket();
    HTTPSocket(const HTTPSocket&) = delete;
    HTTPSocket& operator=(const HTTPSocket&) = delete;

    // Milliseconds from the request to the end of the answer; at least 1.
    int Timeout = 30000;
    // Largest body kept, in bytes; a longer one ends in ErrTooLarge.
    qint64 MaxBodySize = 8 * 1024 * 1024;

    // Starts a GET of url; the body arrives in PageReceived.
    void Get(const QString& url);
    // Starts a GET of url; the body is written to file (replaced), then DownloadComplete fires.
    void Get(const QString& url, const std::filesystem::path& file);
    // Abandons the request in flight, if any; no event fires for it.
    void Disconnect();
    bool IsBusy() const;

    // Of the last answer (0 before one, or when it had none).
    int HTTPStatusCode() const { return status_; }
    int ErrorCode() const { return error_; }
    QString ErrorMessage() const { return errorMessage_; }
    // A header of the last answer, letter case of the name ignored; empty when absent.
    QString ResponseHeader(const QString& name) const;

    // Events, fired on the main event loop.
    std::function<void(const QString& url, int httpStatus, const QByteArray& content)> PageReceived;
    std::function<void(const QString& url, int httpStatus, const std::filesystem::path& file)> DownloadComplete;
    std::function<void(int code)> Error;

private:
    struct Impl;
    void start(const QString& url, const std::filesystem::path* file);
    std::unique_ptr<Impl> d_;
    int status_ = 0;
    int error_ = NoError;
    QString errorMessage_;
};

}  // namespace fw
