#include "app/App.h"

#include <QCoreApplication>

#include <cassert>

namespace {
std::unique_ptr<App> theApp;
}

App::App() = default;
App::~App() = default;

void App::Event_Open()
{
    if (opened_) return;
    opened_ = true;
}

void App::Event_Close()
{
    if (closed_) return;
    closed_ = true;
}

void App::Quit()
{
    Event_Close();
    QCoreApplication::quit();
}

App& App::create()
{
    assert(!theApp && "the application object exists once");
    theApp = std::make_unique<App>();
    return *theApp;
}

void App::destroy()
{
    if (!theApp) return;
    theApp->Event_Close();
    theApp.reset();
}

bool App::exists() { return static_cast<bool>(theApp); }

App& app()
{
    assert(theApp && "app() before App::create()");
    return *theApp;
}
