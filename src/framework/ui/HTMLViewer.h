#pragma once
// A rich-text view of an HTML page. Nothing is fetched from the network: pages come from LoadPage or from
// local files, and pictures only from local files or the program's resources. A click on a link asks
// CancelLoad (true keeps the page); local pages then open here, other addresses go to the default browser.

#include <QWidget>  // complete type for Control.h

#include "framework/ui/Control.h"

#include <QString>
#include <QUrl>

#include <functional>

class QTextBrowser;

namespace fw {

class HTMLViewer : public Control {
public:
    HTMLViewer(fw::Window& window, const QString& name, int index = -1);
    ~HTMLViewer() override;

    // Shows the page; relative addresses in it resolve against `base` (a local folder or file).
    void LoadPage(const QString& html, const QString& base = QString());
    // A local file (path or file: address). Other addresses are refused (returns false).
    bool LoadURL(const QString& url);

    QString html() const;
    QString plainText() const;

    std::function<bool(const QString& url)> CancelLoad;
    std::function<void(const QString& url)> DocumentComplete;

    QTextBrowser* browser() const;

    // Opens a link as a click on it would.
    void followLink(const QUrl& url);

private:
    void loaded(const QString& url);
};

}  // namespace fw
