#pragma once
// The remote control of the program: here the media keys (play, pause, stop, next, previous, and the remote's
// menu button, the menu key of remote controls) where the window
// system delivers them to the program. While listening, each such key press is taken before any window sees
// it and handed to ButtonPressed; with nothing bound the key goes on as usual. Made by the start-up, started
// by the main window when it opens and stopped at quit.

#include <functional>
#include <memory>

class QObject;

class MyAppleRemote {
public:
    // The buttons, as the playback code reads them.
    enum Bouton { PlayPause = 1, Suivant = 2, Precedent = 3, Stop = 4, Menu = 5 };

    MyAppleRemote();
    ~MyAppleRemote();
    MyAppleRemote(const MyAppleRemote&) = delete;
    MyAppleRemote& operator=(const MyAppleRemote&) = delete;

    // Whether media keys can reach the program at all (a GUI application exists).
    bool isRemoteAvailable() const;
    void startListening();
    void stopListening();
    bool isListening() const { return filter_ != nullptr; }

    // A button was pressed; true when handled (the key is then not delivered further). Starts as
    // boutonPresse; tests and other owners may assign their own.
    std::function<bool(int bouton)> ButtonPressed;

    // The program's handling: play/pause, stop, next and previous slide of the open project, and the menu
    // button in and out of the full-screen presentation. With no project
    // open in the main window the press is ignored (false), so it never creates an empty main window.
    static bool boutonPresse(int bouton);

    // The button of a Qt key code, 0 for any other key.
    static int boutonDeTouche(int qtKey);

private:
    std::unique_ptr<QObject> filter_;
};
