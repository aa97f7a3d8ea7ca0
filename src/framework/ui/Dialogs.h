#pragma once
// Every modal question to the user: message boxes, file, folder and colour choosers, page set-up and print.
// They all go through DialogService, which tests fill in advance with the replies the user would give. In
// test mode a dialog that finds no reply fails at once (recorded, reported through the failure hook) and
// behaves as if cancelled, so a test can never hang on a modal loop.

#include "framework/core/ColorQt.h"
#include "framework/io/FolderItem.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
class QPainter;
class QPrinter;

namespace fw {

class Graphics;
class Window;

// ---------------------------------------------------------------------------------------------------------
// File types and filters

// One kind of file the program opens or saves. Extensions holds one or several extensions separated by
// blanks, each with or without its leading dot (".xml .mlx", "orvalune"). A type whose MacType is "fold" is a
// folder package: a folder whose name ends in one of the extensions.
struct FileType {
    QString Name;
    QString MacType;
    QString MacCreator;
    QString Extensions;
    QString MimeType;
    // For a folder type: the files a folder of that type holds (its package's own entries, "Contents/PkgInfo"),
    // by which a folder is known as one whatever its name; empty, by its name alone.
    QStringList PackageEntries;

    // Lower-case extensions without dots; when Extensions is empty, the usual ones for the Mac type code
    // (AIFF, WAVE, MPG3, ULAW, PICT, JPEG...), since files here carry no type codes.
    QStringList extensionList() const;
    bool isFolderType() const;
    // Whether the path names a file (or, for a folder type, a folder) of this type, judged by its name, or for a
    // folder by the package entries it holds.
    bool matches(const std::filesystem::path& path) const;
};

// An ordered set of file types, looked up by name without regard to case.
class FileTypeSet {
public:
    void Append(const FileType& type);  // replaces a type of the same name
    const FileType* find(const QString& name) const;
    const std::vector<FileType>& types() const { return types_; }
    std::size_t Count() const { return types_.size(); }
    // The filter text naming every type of the set: each name followed by ";".
    QString All() const;

private:
    std::vector<FileType> types_;
};

// The types registered with the framework, which filter texts ("pict;jpg;") name.
void registerFileType(const FileType& type);
FileTypeSet& registeredFileTypes();
// Types a filter text names, in the filter's order; unknown names are skipped.
std::vector<FileType> resolveFilter(const QString& filter);
// Whether a path may be chosen under a filter; an empty filter admits anything.
bool filterAccepts(const QString& filter, const std::filesystem::path& path);

// ---------------------------------------------------------------------------------------------------------
// The service

enum class DialogKind { Message, OpenFile, SaveFile, SelectFolder, Color, PageSetup, Print };
QString dialogKindName(DialogKind kind);

// The three buttons of a MessageDialog.
enum class DialogButton { Action, Cancel, Alternate };

// A reply a test queues for the next dialog.
struct DialogAnswer {
    enum class Type { ButtonCode, ButtonRole, ButtonCaption, Path, Color, Accept, Cancel };
    Type type = Type::Cancel;
    int code = 0;                   // ButtonCode: MsgBox return code (1 OK, 2 Cancel, 6 Yes, 7 No...)
    DialogButton role = DialogButton::Action;
    QString caption;                // ButtonCaption: the button whose caption matches (without case)
    std::filesystem::path path;     // Path; for Accept on a print dialog, the PDF file pages go to
    QColor color;

    static DialogAnswer pressButton(int msgBoxCode);
    static DialogAnswer press(DialogButton button);
    static DialogAnswer pressCaption(const QString& caption);
    static DialogAnswer choosePath(const std::filesystem::path& path);
    static DialogAnswer chooseColor(const QColor& color);
    static DialogAnswer accept();
    static DialogAnswer printTo(const std::filesystem::path& pdf);
    static DialogAnswer cancel();
};

// What one dialog asked and how it was answered.
struct DialogRecord {
    DialogKind kind = DialogKind::Message;
    QString title;
    QString text;         // message, or the prompt of a chooser
    QString explanation;
    QStringList buttons;  // captions of the visible buttons, in the order shown
    int icon = -1;
    QString filter;
    QString suggestedName;
    std::filesystem::path initialDirectory;
    bool answered = false;  // false when the test queued nothing
    QString result;         // the caption pressed, the path or colour chosen, or "cancel"
};

class DialogService {
public:
    using FailureHook = std::function<void(const QString& message)>;

    // Queues a reply for the next dialog (first queued, first used).
    static void answerNext(const DialogAnswer& answer);
    static std::size_t pendingAnswers();

    // Test mode: on when set, or when the platform is offscreen. Unanswered dialogs then fail instead of
    // showing. Outside test mode queued replies are still used first, then the real dialog shows.
    static bool testMode();
    static void setTestMode(std::optional<bool> on);  // nullopt: back to the automatic choice

    // Dialogs met with nothing queued in test mode.
    static int unansweredCount();
    // Every failure: unanswered dialogs and replies that did not fit their dialog.
    static const QStringList& failures();
    static const std::vector<DialogRecord>& history();
    static const DialogRecord* lastRecord();

    // Called with each failure's message (tests turn it into a test failure). Programs linked with a
    // definition of `orvDialogFailure` (extern "C", weak here) get it called too, with no hook needed.
    static void setFailureHook(FailureHook hook);

    // Clears the queue, the history, the failures and the count; keeps the hook and the mode.
    static void reset();

    // Used by the dialogs: records the dialog and hands back its reply. In test mode with nothing queued it
    // records the failure and returns a Cancel reply; outside test mode it returns nullopt (show for real).
    // While the program waits for its threads' work to stop (fw::ThreadWork::stopping), no dialog shows: the
    // reply is Cancel, the queue left as it is.
    static std::optional<DialogAnswer> take(DialogRecord record);
    // The dialogs on screen closed as their cancel closes them (the quit waits for a work that asked one).
    static void closeShownDialogs();
    // Sets the result of the dialog last taken.
    static void setLastResult(const QString& result);
    // A reply that does not fit its dialog: recorded as a failure.
    static void mismatch(const QString& message);
};

// ---------------------------------------------------------------------------------------------------------
// The program's commands over the toolkit's dialogs
//
// While one of the dialogs below shows for real, the program is heard over it as over its own windows: the
// keys of the program's items over every window (the quit, the project's close: MenuItem::OverEveryWindow),
// typed into the dialog's own top-level window or a pop-up of it (a completion list, a combo's list, a menu),
// and the window system's close of the main window. The dialog goes as its Cancel makes it go, its caller has
// that answer, and the command is carried out once back in the event loop (where it may ask its own questions).

// Whether one of the toolkit's dialogs is up.
bool toolkitDialogUp();
// The toolkit's dialogs up closed as their Cancel closes them, then `then` run once their callers have had that
// answer; a dialog asked for in the meantime answers Cancel without showing. False, and nothing done, when
// none is up.
bool closeDialogsThen(std::function<void()> then);
// Whether the toolkit's dialogs were closed for a command that has yet to run (closeDialogsThen): the answer a
// caller has from one now is no answer of the user's (a notice closed so was not read).
bool dialogsClosedForCommand();

// ---------------------------------------------------------------------------------------------------------
// Message boxes

// MsgBox(text, buttons, title) as in the old framework. buttons adds: 0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore,
// 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel; + 16 stop, 32 question, 48 caution, 64 note icon; + 256 second,
// 512 third button default. Returns 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No.
int MsgBox(const QString& text, int buttons = 0, const QString& title = QString());

struct MessageDialogButton {
    QString Caption;
    bool Visible = true;
    bool Default = false;
    bool Cancel = false;  // Esc presses it
};

class MessageDialog {
public:
    MessageDialog();

    int Icon = 0;  // -1 none, 0 note, 1 caution, 2 stop, 3 question
    QString Title;
    QString Message;
    QString Explanation;
    MessageDialogButton ActionButton;           // "OK", visible, default
    MessageDialogButton CancelButton;           // "Cancel", hidden, Esc
    MessageDialogButton AlternateActionButton;  // "Don't Save", hidden

    // Returns the button pressed (one of the three members above). Over the active window, or over `over`
    // (placed and kept in front of it), modal to the whole program either way.
    MessageDialogButton* ShowModal();
    MessageDialogButton* ShowModal(Window& over);
    // As a sheet on a window (window-modal here).
    MessageDialogButton* ShowModalWithin(QWidget* parent);
    MessageDialogButton* ShowModalWithin(Window& window);

private:
    MessageDialogButton* run(QWidget* parent, bool sheet);
    MessageDialogButton* byRole(DialogButton role);
    MessageDialogButton* cancelTarget();
};

// ---------------------------------------------------------------------------------------------------------
// File and folder choosers; each returns the item chosen, nullopt when cancelled. A chooser opens on its
// InitialDirectory when that folder exists, else where chooserStartFolder() says; it never opens on a folder
// that is not there (Qt would type the missing name in as the file's name). Each choice is noted: the folder
// it came from is where chooserStartFolder() sends the next chooser of the run.

// Where a chooser without a folder of its own opens: the last folder chosen from in this run, else
// `preferred` (the user's Music or Documents folder, say), else Documents, else home; always a folder that exists.
std::filesystem::path chooserStartFolder(const std::filesystem::path& preferred = {});
// Forgets the last folder chosen from (DialogService::reset does it too).
void forgetChooserFolder();

class OpenDialog {
public:
    QString Title;
    QString PromptText;
    QString Filter;  // filter text of registered types ("pict;jpg;"); empty: any file
    std::filesystem::path InitialDirectory;
    // Said (with the path) when the user chooses what the filter does not admit, the chooser staying up; empty:
    // the chooser stays up without a word.
    QString RefusedText;

    std::optional<FolderItem> ShowModal();
    std::optional<FolderItem> ShowModalWithin(QWidget* parent);
    std::optional<FolderItem> ShowModalWithin(Window& window);
};

class SaveAsDialog {
public:
    QString Title;
    QString PromptText;
    QString SuggestedFileName;
    QString Filter;
    std::filesystem::path InitialDirectory;

    std::optional<FolderItem> ShowModal();
    std::optional<FolderItem> ShowModalWithin(QWidget* parent);
    std::optional<FolderItem> ShowModalWithin(Window& window);
};

class SelectFolderDialog {
public:
    QString Title;
    QString PromptText;
    std::filesystem::path InitialDirectory;

    std::optional<FolderItem> ShowModal();
    std::optional<FolderItem> ShowModalWithin(QWidget* parent);
    std::optional<FolderItem> ShowModalWithin(Window& window);
};

std::optional<FolderItem> GetOpenFolderItem(const QString& filter);
std::optional<FolderItem> GetSaveFolderItem(const QString& filter, const QString& defaultName);
std::optional<FolderItem> SelectFolder();

// ---------------------------------------------------------------------------------------------------------
// Colour picker: shows `color`, and on confirmation stores the choice in it. Returns whether one was chosen.

bool SelectColor(Color& color, const QString& prompt);
bool SelectColor(QColor& color, const QString& prompt);

// ---------------------------------------------------------------------------------------------------------
// Printing

// Page settings. Sizes in points (72 per inch): the paper (PageWidth/PageHeight, PageLeft/PageTop its
// origin relative to the printable area, so zero or negative) and the printable area (Width/Height).
class PrinterSetup {
public:
    PrinterSetup();
    ~PrinterSetup();
    PrinterSetup(const PrinterSetup&) = delete;
    PrinterSetup& operator=(const PrinterSetup&) = delete;

    // Shows the page set-up dialog; true when confirmed (the settings then change).
    bool PageSetupDialog();

    // Settings as text, to keep them between runs; setting it back restores them (unknown text is ignored).
    QString SetupString() const;
    void setSetupString(const QString& text);

    bool Landscape() const;
    void setLandscape(bool on);

    int PageWidth() const;
    int PageHeight() const;
    int PageLeft() const;
    int PageTop() const;
    int Width() const;
    int Height() const;
    int HorizontalResolution() const { return 72; }
    int VerticalResolution() const { return 72; }

    QPrinter& printer();

private:
    std::unique_ptr<QPrinter> printer_;
};

// A print job's pages: `graphics()` draws on the current page, NextPage starts another, and the job is sent
// when this is destroyed or Close is called.
class PrintJob {
public:
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    Graphics& graphics();
    QPainter& painter();  // in points from the printable area's top left
    QPrinter& printer() { return *printer_; }
    void NextPage();
    void Close();
    int PageCount() const { return pages_; }

private:
    friend std::unique_ptr<PrintJob> OpenPrinterDialog(PrinterSetup* setup, QWidget* parent);
    PrintJob();
    bool begin(std::unique_ptr<QPrinter> printer);

    struct State;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<State> state_;
    int pages_ = 0;
};

// Shows the print dialog for the settings (defaults when null); nullptr when cancelled.
std::unique_ptr<PrintJob> OpenPrinterDialog(PrinterSetup* setup = nullptr, QWidget* parent = nullptr);

}  // namespace fw
