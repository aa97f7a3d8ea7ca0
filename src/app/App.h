#pragma once
// The application object: owns the state shared by every window for the whole run.

#include <memory>

class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Start-up, run once when the event loop is about to start.
    void Event_Open();
    // Shut-down, run once when the program quits.
    void Event_Close();

    // Ends the run: Event_Close, then leaves the event loop.
    void Quit();

    bool isOpened() const { return opened_; }
    bool isClosed() const { return closed_; }

    // Creates the application object; the framework's application must already exist.
    static App& create();
    // Closes (if still open) and destroys the application object.
    static void destroy();
    static bool exists();

private:
    bool opened_ = false;
    bool closed_ = false;
};

// The application object of this run.
App& app();
