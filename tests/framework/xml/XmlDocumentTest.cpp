/*
 * Exercises a small XML tree and a property list reader through their public calls. The first
 * group loads text, bytes or a file into a document and walks the tree through its root node. It
 * also builds a tree, saves it and reads it back through a second document. A failed load returns
 * false, leaves no root and fills in the error's kind, message, offset and line. The property list
 * group parses bytes into an optional value: an empty optional means refusal, and a null pointer
 * from a lookup means an absent key, a wrong kind or an index past the end.
 */
#include "framework/xml/Plist.h"
#include "framework/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

using fw::PlistValue;
using fw::XmlDocument;
using fw::XmlError;
using fw::XmlNode;

TEST(XmlDocument, ReadsElementsAttributesAndText)
{
    XmlDocument doc;
    // The literal puts a comment before the first part and loose text before the second, so an
    // index that counted either would miss the parts below. The entity comes back as a plain
    // ampersand, and the CDATA section as text rather than as an element named raw.
    ASSERT_TRUE(doc.LoadXml(QStringLiteral(
        "<?xml version=\"1.0\"?><score version=\"3.1\"><!-- c --><part id=\"P1\">\u00e9t\u00e9 &amp; co</part>"
        "text<part id=\"P2\"><![CDATA[<raw>]]></part></score>")));
    const XmlNode root = doc.DocumentElement();
    EXPECT_EQ(root.Name(), "score");
    EXPECT_EQ(root.GetAttribute("version"), "3.1");
    EXPECT_TRUE(root.HasAttribute("version"));
    EXPECT_FALSE(root.HasAttribute("missing"));
    EXPECT_EQ(root.GetAttribute("missing"), "");
    // Comments and text are not counted as children.
    ASSERT_EQ(root.ChildCount(), 2);
    EXPECT_EQ(root.Child(0).Value(), QStringLiteral("\u00e9t\u00e9 & co"));
    EXPECT_EQ(root.Child(1).GetAttribute("id"), "P2");
    EXPECT_EQ(root.Child(1).Value(), "<raw>");
    // With two children, index 2 is the first one past the end. It and a negative index both give
    // a null node, which can still be asked questions, as the last lines of this test show.
    EXPECT_TRUE(root.Child(2).isNull());
    EXPECT_TRUE(root.Child(-1).isNull());
    // The loose word between the two parts is passed over, so the sibling step lands on the same
    // node as index 1. Equality here means the same place in the tree, reached by two routes.
    EXPECT_EQ(root.FirstChild().NextSibling(), root.Child(1));
    EXPECT_TRUE(root.Child(1).NextSibling().isNull());
    EXPECT_EQ(root.Child(0).Parent(), root);
    EXPECT_EQ(root.FirstChildNamed("part").GetAttribute("id"), "P1");
    EXPECT_TRUE(root.FirstChildNamed("none").isNull());
    EXPECT_EQ(root.Children().size(), 2u);

    // A null node answers emptily instead of crashing.
    const XmlNode none;
    EXPECT_EQ(none.Name(), "");
    EXPECT_EQ(none.ChildCount(), 0);
    EXPECT_TRUE(none.FirstChild().isNull());
    EXPECT_TRUE(none.NextSibling().isNull());
}

TEST(XmlDocument, MalformedTextFailsWithPlaceAndLeavesDocumentEmpty)
{
    struct Case {
        const char* text;
        XmlError kind;
        int line;  // 0: any
    } cases[] = {{"<a><b></a>", XmlError::TagMismatch, 1},
                 {"<a>\n<b>\n</c></a>", XmlError::TagMismatch, 3},
                 {"<a attr=x/>", XmlError::BadAttribute, 1},
                 {"", XmlError::NoElement, 0},
                 {"just text", XmlError::NoElement, 0},
                 {"<a></a><b/>", XmlError::ManyRoots, 0},
                 {"<a>\n<b>\n", XmlError::Unfinished, 0},
                 {"<a>\n<!-- unclosed</a>", XmlError::BadText, 2}};
    for (const Case& c : cases) {
        XmlDocument doc;
        // A good load comes first so that the failing one has a tree to clear. Without it, the
        // null root checked below would also hold for a document that kept its old content after
        // an error.
        ASSERT_TRUE(doc.LoadXml("<ok/>"));
        EXPECT_EQ(doc.ErrorKind(), XmlError::None);
        EXPECT_FALSE(doc.LoadXml(QString::fromUtf8(c.text))) << c.text;
        EXPECT_FALSE(doc.ErrorMessage().isEmpty()) << c.text;
        EXPECT_GE(doc.ErrorOffset(), 0) << c.text;
        EXPECT_TRUE(doc.DocumentElement().isNull()) << c.text;
        EXPECT_EQ(doc.ErrorKind(), c.kind) << c.text;
        if (c.line) {
            EXPECT_EQ(doc.ErrorLine(), c.line) << c.text;
        }
        // The same from bytes.
        XmlDocument bytes;
        // Bytes go through another entry point and must be refused with the same kind of error;
        // place and message are compared for the text route alone.
        EXPECT_FALSE(bytes.LoadData(QByteArray(c.text)));
        EXPECT_EQ(bytes.ErrorKind(), c.kind) << c.text;
    }
}

TEST(XmlDocument, WritesBackAndReadsItsOwnOutput)
{
    // The directory is deleted with its content when this object goes, so it has to outlive both
    // the save and the load.
    QTemporaryDir dir;
    const QString path = dir.filePath("out.xml");
    {
        XmlDocument doc;
        XmlNode root = doc.CreateRoot("list");
        XmlNode item = root.AppendChild("item");
        item.SetAttribute("name", QStringLiteral("a \"b\" <c>"));
        // The second call on the same name replaces the first value. Two attributes of one name
        // would not be well-formed XML, and the load below would then fail.
        item.SetAttribute("name", QStringLiteral("caf\u00e9 & \"b\""));
        item.SetValue("1.5");
        root.AppendChild("item").SetValue(QStringLiteral("<x>"));
        ASSERT_TRUE(doc.SaveFile(path));
    }
    XmlDocument back;
    ASSERT_TRUE(back.LoadFile(path)) << back.ErrorMessage().toStdString();
    const XmlNode root = back.DocumentElement();
    ASSERT_EQ(root.ChildCount(), 2);
    EXPECT_EQ(root.Child(0).GetAttribute("name"), QStringLiteral("caf\u00e9 & \"b\""));
    EXPECT_EQ(root.Child(0).Value(), "1.5");
    EXPECT_EQ(root.Child(1).Value(), "<x>");

    XmlDocument missing;
    EXPECT_FALSE(missing.LoadFile(dir.filePath("nothere.xml")));
    EXPECT_FALSE(missing.ErrorMessage().isEmpty());
}

// The tests rely on this text's order and number of entries: Major Version must stay first, and
// the outer dictionary has nine keys. A key added here changes the expected count.
const char* kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>Major Version</key><integer>1</integer>
  <key>Big</key><integer>-9000000000</integer>
  <key>Ratio</key><real>0.25</real>
  <key>Date</key><date>2020-03-04T05:06:07Z</date>
  <key>Yes</key><true/>
  <key>No</key><false/>
  <key>Bytes</key><data>AAEC</data>
  <key>Empty</key><string></string>
  <key>List</key>
  <array>
    <string>one</string>
    <dict><key>Inner</key><string>two</string></dict>
    <array/>
  </array>
</dict>
</plist>)";

TEST(Plist, ReadsEveryKindInOrder)
{
    const std::optional<PlistValue> v = PlistValue::parse(QByteArray(kPlist));
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->isDict());
    EXPECT_EQ(v->count(), 9);
    EXPECT_EQ(v->entries().front().first, "Major Version");
    // A lookup gives a null pointer for an absent key, and these lines use it directly, so a lost
    // key would crash the test instead of failing one check.
    EXPECT_EQ(v->value("Major Version")->integer(), 1);
    // The number lies below -2147483648, so it is kept only if integers are held in more than 32
    // bits.
    EXPECT_EQ(v->value("Big")->integer(), -9000000000LL);
    EXPECT_DOUBLE_EQ(v->value("Ratio")->real(), 0.25);
    EXPECT_EQ(v->value("Date")->date(), QDateTime(QDate(2020, 3, 4), QTime(5, 6, 7), Qt::UTC));
    EXPECT_TRUE(v->value("Yes")->boolean());
    EXPECT_FALSE(v->value("No")->boolean());
    // The length is given because the first byte is zero; built from the literal alone, the
    // expected array would stop there and be empty.
    EXPECT_EQ(v->value("Bytes")->data(), QByteArray("\x00\x01\x02", 3));
    // An empty string is a value of its own: the lookup must find it, which sets it apart from an
    // absent key.
    ASSERT_TRUE(v->value("Empty", PlistValue::Kind::String));
    EXPECT_EQ(v->value("Empty")->text(), "");
    // Keys are exact and kinds are checked when asked.
    EXPECT_EQ(v->value("major version"), nullptr);
    // Asking for a kind does not convert. The entry exists as a real, so asking for an integer
    // gives null, just as an absent key does.
    EXPECT_EQ(v->value("Ratio", PlistValue::Kind::Integer), nullptr);
    const PlistValue* list = v->value("List", PlistValue::Kind::Array);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "one");
    EXPECT_EQ(list->item(1)->value("Inner")->text(), "two");
    EXPECT_EQ(list->item(2)->count(), 0);
    EXPECT_EQ(list->item(3), nullptr);
    EXPECT_EQ(list->value("x"), nullptr);  // an array is no dictionary
}

TEST(Plist, RefusesWhatIsNoPropertyList)
{
    // All 400 arrays are closed and an empty array is accepted elsewhere, so the nesting depth is
    // the one thing left for the parser to refuse.
    QByteArray deep = "<plist>";
    for (int i = 0; i < 400; ++i) deep += "<array>";
    for (int i = 0; i < 400; ++i) deep += "</array>";
    deep += "</plist>";
    const QByteArray cases[] = {
        "not xml at all",
        "<html><body/></html>",
        "<plist></plist>",
        "<plist><dict><key>a</key></dict></plist>",                    // key without value
        "<plist><dict><string>a</string></dict></plist>",              // value without key
        "<plist><integer>12x</integer></plist>",
        "<plist><date>yesterday</date></plist>",
        "<plist><widget/></plist>",
        "<plist><dict><key>a</key><string>b</string></dict><dict/></plist>",
        deep,
    };
    // The message is cut to 60 bytes because the nested case is 6015 bytes long.
    for (const QByteArray& c : cases) EXPECT_FALSE(PlistValue::parse(c)) << c.left(60).constData();
}

TEST(Plist, RepeatedKeyKeepsTheLastValue)
{
    // Both integers are valid, so the count of 1 shows that the second replaced the first instead
    // of standing beside it.
    const auto v = PlistValue::parse("<plist><dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer>"
                                     "</dict></plist>");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->count(), 1);
    EXPECT_EQ(v->value("a")->integer(), 2);
}

}  // namespace
