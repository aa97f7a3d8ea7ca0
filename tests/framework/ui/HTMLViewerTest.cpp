/*
 * Loads pages into an HTML viewer and checks which requests change what it shows. The fixture
 * gives each test its own shown window, and the viewer built on it is a local that goes before
 * that window does.
 */
#include "framework/ui/HTMLViewer.h"

#include "ControlTestKit.h"

#include <QTextBrowser>

#include <fstream>

namespace {

class HTMLViewerTest : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        window = std::make_unique<fw::Window>();
        window->Show();
    }
    void TearDown() override
    {
        // The window goes before the base class tears down, the reverse of the order in SetUp.
        window.reset();
        TempHomeTest::TearDown();
    }
    std::unique_ptr<fw::Window> window;
};

TEST_F(HTMLViewerTest, ShowsPagesAndFollowsOnlyLocalLinks)
{
    std::filesystem::create_directories(scratch());
    std::ofstream(scratch() / "deux.html") << "<html><body><p>Page deux</p></body></html>";
    fw::HTMLViewer v(*window, "HTMLViewer1");
    std::vector<QString> done, asked;
    v.DocumentComplete = [&](const QString& url) { done.push_back(url); };
    v.CancelLoad = [&](const QString& url) {
        asked.push_back(url);
        return url.contains("refuse");
    };

    v.LoadPage("<h1>Titre</h1><p>Texte <a href='deux.html'>suite</a></p>", QString::fromStdString(scratch().string()));
    EXPECT_TRUE(v.plainText().contains("Titre"));
    v.followLink(QUrl("refuse.html"));
    EXPECT_TRUE(v.plainText().contains("Titre"));
    v.followLink(QUrl("deux.html"));
    EXPECT_TRUE(v.plainText().contains("Page deux"));
    // Both links are put to the handler, while the completions are the first page and deux.html.
    // No refuse.html is ever written, so the kept title alone would not show that the handler was
    // asked.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(done.size(), 2u);

    EXPECT_FALSE(v.LoadURL("https://example.com/"));  // never fetched
    EXPECT_FALSE(v.LoadURL(QString::fromStdString((scratch() / "none.html").string())));
    EXPECT_TRUE(v.plainText().contains("Page deux"));
    v.followLink(QUrl("http://example.com/"));  // handed to the browser outside tests; page stays
    EXPECT_TRUE(v.plainText().contains("Page deux"));
}

TEST_F(HTMLViewerTest, RemotePicturesAreNotLoaded)
{
    fw::HTMLViewer v(*window, "v");
    v.LoadPage("<img src='http://127.0.0.1:9/x.png'>");
    // Asked of the browser directly, so the answer does not depend on the page having been
    // painted.
    const QVariant res = v.browser()->loadResource(QTextDocument::ImageResource, QUrl("http://127.0.0.1:9/x.png"));
    EXPECT_FALSE(res.isValid());
}

}  // namespace
