#pragma once

#include <memory>

// While it lives, every port of the program holds the program's own service: the message and input boxes, the
// file chooser, the desktop shell, the start-up's windows, the notification senders' look-ups, the status actions
// and jobs of the refresh pass, the status board's windows, the refresh pass for the windows that store a change,
// the viewers, the received-message and vacation request windows, and System Controls' AutoClear. What was
// installed before comes back at its end. The program and the test clients that run it create one before the start.
class ProgramPorts {
public:
    ProgramPorts();
    ~ProgramPorts();
    ProgramPorts(const ProgramPorts&) = delete;
    ProgramPorts& operator=(const ProgramPorts&) = delete;

private:
    struct Installed;
    std::unique_ptr<Installed> m_installed;
};
