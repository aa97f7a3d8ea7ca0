/*
 * Shows HTML in a text browser that may load only local resources. The browser's own link handling
 * is off, so a click arrives at followLink, which resolves the address, lets CancelLoad refuse it,
 * then scrolls, goes through LoadURL or calls the desktop. LoadPage and a successful LoadURL both
 * end in loaded, which reports to DocumentComplete.
 */
#include "framework/ui/HTMLViewer.h"

#include "framework/ui/ControlSignals.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextBrowser>

namespace fw {

namespace {

bool isLocal(const QUrl& url)
{
    // A relative name has no scheme and counts as local.
    const QString s = url.scheme().toLower();
    return s.isEmpty() || s == "file" || s == "qrc";
}

class LocalBrowser : public QTextBrowser {
public:
    // Only local resources load: a remote picture in a page shows as missing.
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (!isLocal(name)) return QVariant();
        return QTextBrowser::loadResource(type, name);
    }
};

}  // namespace

HTMLViewer::HTMLViewer(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    auto* b = new LocalBrowser();
    // anchorClicked is still emitted with this off, but the browser no longer changes page before
    // CancelLoad has been asked.
    b->setOpenLinks(false);
    b->setOpenExternalLinks(false);
    QObject::connect(b, &QTextBrowser::anchorClicked, [this](const QUrl& url) { followLink(url); });
    setWidget(b);
}

QTextBrowser* HTMLViewer::browser() const
{
    return static_cast<QTextBrowser*>(widget());
}

void HTMLViewer::LoadPage(const QString& html, const QString& base)
{
    QTextBrowser* b = browser();
    if (!base.isEmpty()) {
        const QFileInfo fi(base);
        // The slash matters for a folder: "a.png" against /docs/ gives /docs/a.png, against /docs
        // it would give /a.png.
        b->document()->setBaseUrl(QUrl::fromLocalFile(fi.isDir() ? fi.absoluteFilePath() + "/" : fi.absoluteFilePath()));
        b->setSearchPaths({fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath()});
    }
    b->setHtml(html);
    // A page given as text has no address to report, hence the empty string.
    loaded(QString());
}

bool HTMLViewer::LoadURL(const QString& url)
{
    QUrl u = QUrl::fromUserInput(url, QString(), QUrl::AssumeLocalFile);
    if (!u.isLocalFile()) return false;
    const QFileInfo fi(u.toLocalFile());
    // Tested before setSource, so a refused file leaves the current page up and DocumentComplete
    // uncalled.
    if (!fi.isFile() || !fi.isReadable()) return false;
    browser()->setSource(u);
    loaded(u.toString());
    return true;
}

QString HTMLViewer::html() const
{
    return browser()->toHtml();
}

QString HTMLViewer::plainText() const
{
    return browser()->toPlainText();
}

void HTMLViewer::followLink(const QUrl& url)
{
    const QUrl base = browser()->source().isValid() ? browser()->source() : browser()->document()->baseUrl();
    const QUrl resolved = base.isValid() ? base.resolved(url) : url;
    if (CancelLoad && CancelLoad(resolved.toString())) return;
    // Looks at the link as written, such as "#top": once resolved it carries the page's scheme and
    // path.
    if (url.hasFragment() && url.path().isEmpty() && url.scheme().isEmpty()) {
        browser()->scrollToAnchor(url.fragment());
        return;
    }
    if (resolved.isLocalFile()) {
        LoadURL(resolved.toString());
        return;
    }
    // The user asked for it; headless runs (tests) have no browser to start.
    const QString s = resolved.scheme().toLower();
    if ((s == "http" || s == "https" || s == "mailto") && QGuiApplication::platformName() != "offscreen")
        QDesktopServices::openUrl(resolved);
}

void HTMLViewer::loaded(const QString& url)
{
    if (DocumentComplete) DocumentComplete(url);
}

HTMLViewer::~HTMLViewer()
{
    silenceWidget(widget());
}

}  // namespace fw
