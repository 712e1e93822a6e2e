#pragma once
// What a page or dialog asks of the shell that holds it, and nothing more: the status pane, the
// window title and the switch to another page. The application implements it; tests of the
// pages pass a fake that records the requests. UI thread only.

#include "editor/PageNumbers.h"

#include <string>

class CShellServices {
public:
    virtual ~CShellServices() = default;

    // Puts the text into pane 0 of the main frame's status bar; nothing while there is no frame.
    virtual void SetStatusText(const std::string& text) = 0;
    // Sets the main window's title: the program title alone for an empty name, else the program
    // title, "-" and the name (the project file's name).
    virtual void UpdateTitle(const std::string& name) = 0;
    // Shows the page as its toolbar command does: its button shows pressed and the page host
    // switches to it, committing the page being left. Nothing once shut-down began.
    virtual void ShowPage(shell::Page page) = 0;
};
