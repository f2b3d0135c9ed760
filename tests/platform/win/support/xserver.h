#pragma once

#include "platform/display/surface.h"
#include "tests/support/childprocess.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A private X server (Xvfb) with a German keyboard, as large as the default screen. While the object lives, the program
// shows its screen there in a real window, on the real clock. Making and ending it both reset the program's state.
class XServer {
public:
    XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    // Runs a program, such as xdotool, on this server and gives its output. Throws when it fails.
    std::string Run(const std::vector<std::string>& arguments) const;
    // What the server shows.
    Surface Screenshot() const;
    // Runs the message loop until the condition holds; false when it has not after many seconds.
    bool RunUntil(const std::function<bool()>& condition) const;

private:
    std::optional<ChildProcess> m_server;
};
