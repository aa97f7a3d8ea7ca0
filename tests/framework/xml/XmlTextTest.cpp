/*
 * Escapes raw strings for use as attribute values, compares the result with the expected text,
 * then lets the parser read it back. The third column differs from the first just where forbidden
 * characters were dropped.
 */
#include "framework/xml/XmlDocument.h"
#include "framework/xml/XmlText.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlAttributeText, EscapesWhatAParserWouldChangeAndDropsWhatXmlForbids)
{
    const QString controles = QStringLiteral("a") + QChar(0) + QChar(1) + QChar(0x0B) + QChar(0x1F) + QChar(0xFFFE) +
                              QChar(0xFFFF) + QStringLiteral("b");
    // Each half of a surrogate pair stands alone here, so both are dropped; the complete pair in
    // the table's fourth row is kept.
    const QString seuls = QStringLiteral("x") + QChar(0xD834) + QStringLiteral("y") + QChar(0xDD1E);
    const struct {
        QString brut, ecrit, relu;
    } cas[] = {
        {QStringLiteral("Bach & fils <op. 1> \"B\" l'air"),
         QStringLiteral("Bach &amp; fils &lt;op. 1> &quot;B&quot; l'air"), QStringLiteral("Bach & fils <op. 1> \"B\" l'air")},
        {QStringLiteral("un\ndeux\r\ntrois\tquatre"), QStringLiteral("un&#10;deux&#13;&#10;trois&#9;quatre"),
         QStringLiteral("un\ndeux\r\ntrois\tquatre")},
        {controles, QStringLiteral("ab"), QStringLiteral("ab")},
        {QStringLiteral("é œ \U0001D11E"), QStringLiteral("é œ \U0001D11E"), QStringLiteral("é œ \U0001D11E")},
        {seuls, QStringLiteral("xy"), QStringLiteral("xy")},
        {QString(), QString(), QString()},
    };
    for (const auto& c : cas) {
        const QString ecrit = fw::XmlAttributeText(c.brut);
        EXPECT_EQ(ecrit, c.ecrit);
        fw::XmlDocument doc;
        // The value sits between double quotes, so a bare one would end it early. Raw line breaks
        // and tabs would be read back as spaces, hence their numeric forms.
        ASSERT_TRUE(doc.LoadXml(QStringLiteral("<a v=\"") + ecrit + QStringLiteral("\"/>"))) << ecrit.toStdString();
        EXPECT_EQ(doc.DocumentElement().GetAttribute(QStringLiteral("v")), c.relu) << "read back by the parser";
    }
}

}  // namespace
