// What every text control the framework makes takes from a paste, against the toolkit's own line given the same
// clipboard: nothing at all, a source of no format (the desktop's clipboard when no program holds it), a picture
// alone, no text, texts of every length and a text whose first format is not the plain one; a key typed right
// behind the paste.

#include "framework/ui/EditField.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/ComboBox.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/TextPaste.h"

#include "ControlTestKit.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

using uitest::UiControls;

struct Source {
    const char* nom;
    std::function<void()> mettre;  // into the clipboard
    QString texte;                 // what a paste of it puts in
};

QList<Source> sources()
{
    const auto donnees = [](std::function<void(QMimeData&)> remplir) {
        return [remplir] {
            auto* d = new QMimeData;
            remplir(*d);
            QGuiApplication::clipboard()->setMimeData(d);
        };
    };
    const QString quarante(40000, QLatin1Char('q'));
    QString deuxMillions;
    deuxMillions.reserve(2000000);
    for (int i = 0; deuxMillions.size() < 2000000; ++i) deuxMillions += i % 9 == 8 ? QChar(0x05d0 + i % 27) : QLatin1Char("0123456789abcdef"[i % 16]);
    return {
        {"nothing in the clipboard", [] { QGuiApplication::clipboard()->clear(); }, QString()},
        {"a source of no format", donnees([](QMimeData&) {}), QString()},
        {"a picture alone", donnees([](QMimeData& d) { d.setImageData(QImage(4, 4, QImage::Format_RGB32)); }), QString()},
        {"markup alone", donnees([](QMimeData& d) { d.setHtml(QStringLiteral("<b>gras</b>")); }), QString()},
        {"an empty text", [] { QGuiApplication::clipboard()->setText(QString()); }, QString()},
        {"markdown first, then its plain text", donnees([](QMimeData& d) {
             d.setData(QStringLiteral("text/markdown"), QByteArrayLiteral("**gras**"));
             d.setText(QStringLiteral("**gras**"));
         }),
         QStringLiteral("**gras**")},
        {"40,000 characters", [quarante] { QGuiApplication::clipboard()->setText(quarante); }, quarante},
        {"2,000,000 characters", [deuxMillions] { QGuiApplication::clipboard()->setText(deuxMillions); }, deuxMillions},
    };
}

// A control holding "ab", its field with the keyboard and the caret at the end: the field, and its text.
struct Champ {
    const char* nom;
    std::function<QWidget*(fw::Window&)> faire;
    std::function<QString()> texte;
    std::shared_ptr<void> tient;
    // Whether it is given the text of millions of characters: the toolkit's field of several lines lays a line out
    // whole, for minutes at that length (the program's own field holds it in pieces); no window makes a list's cell
    // of several lines.
    bool millions = true;
};

QList<Champ> champs(fw::Window& w)
{
    QList<Champ> tous;
    {
        auto ligne = std::make_shared<QLineEdit*>();
        tous.push_back({"the toolkit's own line", [ligne](fw::Window& w) {
                            *ligne = new QLineEdit(w.widget());
                            fw::takesAnyLength(**ligne);
                            return *ligne;
                        },
                        [ligne] { return (*ligne)->text(); }, ligne});
    }
    for (bool plusieurs : {false, true}) {
        auto f = std::make_shared<std::unique_ptr<fw::EditField>>();
        tous.push_back({plusieurs ? "a field of several lines" : "a field of one line", [f, plusieurs](fw::Window& w) {
                            *f = std::make_unique<fw::EditField>(w, "f", -1, plusieurs);
                            (*f)->setBounds(10, 10, 200, plusieurs ? 80 : 22);
                            return (*f)->widget();
                        },
                        [f] { return (*f)->Text(); }, f});
    }
    {
        auto m = std::make_shared<std::unique_ptr<fw::PopupMenu>>();
        tous.push_back({"a combo box", [m](fw::Window& w) {
                            *m = std::make_unique<fw::ComboBox>(w, "m");
                            (*m)->setBounds(10, 10, 200, 22);
                            return static_cast<QWidget*>((*m)->combo()->lineEdit());
                        },
                        [m] { return (*m)->combo()->lineEdit()->text(); }, m});
    }
    for (int type : {fw::ListBox::TypeEditable, fw::ListBox::TypeEditableMultiline}) {
        struct Liste {
            std::unique_ptr<fw::ListBox> liste;
            QWidget* editeur = nullptr;
        };
        auto l = std::make_shared<Liste>();
        tous.push_back({type == fw::ListBox::TypeEditable ? "a list's cell of one line" : "a list's cell of several lines",
                        [l, type](fw::Window& w) -> QWidget* {
                            l->liste = std::make_unique<fw::ListBox>(w, "l");
                            l->liste->setBounds(10, 10, 300, 200);
                            l->liste->AddRow(QString());
                            l->liste->setCellType(0, 0, type);
                            w.activate();
                            l->liste->EditCell(0, 0);
                            QWidget* vue = l->liste->tree()->viewport();
                            if (type == fw::ListBox::TypeEditable) l->editeur = vue->findChild<QLineEdit*>();
                            else l->editeur = vue->findChild<QPlainTextEdit*>();
                            return l->editeur;
                        },
                        [l] {
                            if (auto* p = qobject_cast<QPlainTextEdit*>(l->editeur)) return p->toPlainText();
                            return static_cast<QLineEdit*>(l->editeur)->text();
                        },
                        l, type == fw::ListBox::TypeEditable});
    }
    (void)w;
    return tous;
}

TEST_F(UiControls, EveryTextControlTakesWhatTheToolkitsLineTakesFromAnyPasteAndTheKeyBehindIt)
{
    for (const Source& s : sources()) {
        for (const auto& [touches, mods] : {std::pair{Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier}}) {
            for (const Champ& c : champs(*window)) {
                // Millions of characters once, by the first key: the toolkit's line takes some tenths of a second.
                if (s.texte.size() > 1000000 && (!c.millions || touches != Qt::Key_V)) continue;
                SCOPED_TRACE(std::string(s.nom) + ", " + c.nom + (touches == Qt::Key_V ? ", Ctrl+V" : ", Shift+Insert"));
                QWidget* w = c.faire(*window);
                ASSERT_NE(w, nullptr);
                w->show();
                w->setFocus();
                uitest::type(w, QStringLiteral("ab"));
                ASSERT_EQ(c.texte(), "ab");
                s.mettre();
                uitest::key(w, touches, QString(), mods);
                uitest::type(w, QStringLiteral("z"));
                const QString attendu = QStringLiteral("ab") + s.texte + QStringLiteral("z");
                const QString tient = c.texte();
                EXPECT_EQ(tient.size(), attendu.size());
                EXPECT_TRUE(tient == attendu) << tient.left(40).toStdString();
            }
        }
    }
}

// A field that must limit takes a paste past its limit not at all, and says so with the limit; a paste within it
// and a key after a refused paste are taken.
TEST_F(UiControls, AFieldWithALimitRefusesAPastePastItWholeAndSaysSo)
{
    fw::DialogService::reset();
    fw::EditField f(*window, "f");
    f.setBounds(10, 10, 200, 22);
    f.setLimitText(26);
    f.TooLongText = QStringLiteral("au plus %1 ; il en aurait eu %2");
    orvtest::cliquerSur(f.widget());
    uitest::type(f.widget(), QStringLiteral("ab"));
    struct Cas {
        QString colle;
        QString tient;
        QString dit;  // empty: no box
    };
    const Cas cas[] = {
        {QString(40000, QLatin1Char('q')), QStringLiteral("abz"), QStringLiteral("au plus 26 ; il en aurait eu 40002")},
        {QString(25, QLatin1Char('q')), QStringLiteral("abz"), QStringLiteral("au plus 26 ; il en aurait eu 27")},
        {QString(23, QLatin1Char('q')), QStringLiteral("ab") + QString(23, QLatin1Char('q')) + QStringLiteral("z"), QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.colle.size());
        f.setText(QStringLiteral("ab"));
        f.setSelStart(2);
        QGuiApplication::clipboard()->setText(c.colle);
        const std::size_t avant = fw::DialogService::history().size();
        if (!c.dit.isEmpty()) fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        uitest::key(f.widget(), Qt::Key_V, QString(), Qt::ControlModifier);
        ASSERT_TRUE(orvtest::runUntil([&] { return c.dit.isEmpty() || fw::DialogService::history().size() > avant; }));
        uitest::type(f.widget(), QStringLiteral("z"));
        EXPECT_EQ(f.Text(), c.tient);
        if (c.dit.isEmpty()) {
            EXPECT_EQ(fw::DialogService::history().size(), avant);
        } else {
            ASSERT_EQ(fw::DialogService::history().size(), avant + 1);
            EXPECT_EQ(fw::DialogService::history().back().text, c.dit);
        }
    }
    EXPECT_EQ(fw::DialogService::unansweredCount(), 0);
    // A key typed at the limit is not taken, as in the toolkit's line; no box for it.
    f.setText(QString(26, QLatin1Char('k')));
    f.setSelStart(26);
    const std::size_t avant = fw::DialogService::history().size();
    uitest::type(f.widget(), QStringLiteral("z"));
    uitest::quelquesTours(3);
    EXPECT_EQ(f.Text(), QString(26, QLatin1Char('k')));
    EXPECT_EQ(fw::DialogService::history().size(), avant);
}

}  // namespace
