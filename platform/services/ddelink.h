#pragma once

// The wire of a conversation: packets on an abstract local socket whose name is made of the user, the configuration
// directory and the service. Both ends refuse a peer of another user.
//
// A packet, least significant byte first: serial (4), type (2), format (2), name (zero-terminated), data.
// The client's type is an XTYP_ value and its name the topic or item; the server answers under the same serial with
// a DDE_F value.

#include "platform/kernel/files.h"

#include <optional>
#include <string>

struct DdePacket {
    static constexpr size_t kMaxData = 0xFFFF;
    static constexpr size_t kMaxName = 255;

    uint32_t serial = 0;
    uint16_t type = 0;
    uint16_t format = 0;
    std::string name = {};
    Bytes data = {};
};

// Nothing here blocks, except Wait.
class DdeLink {
public:
    static DdeLink Listen(std::string_view service);
    static DdeLink Connect(std::string_view service);
    DdeLink Accept() const;

    bool IsOpen() const { return static_cast<bool>(m_socket); }
    // A link closes when its peer has gone, stops reading or sends a malformed packet.
    void Send(const DdePacket& packet);
    std::optional<DdePacket> Receive();
    void Wait(int milliseconds) const;

private:
    explicit DdeLink(Descriptor socket = {}) : m_socket(std::move(socket)) {}
    static DdeLink IfSameUser(Descriptor socket);

    Descriptor m_socket;
};
