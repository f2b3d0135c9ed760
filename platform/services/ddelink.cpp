#include "platform/services/ddelink.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kSocketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;
constexpr size_t kMaxPacket = 8 + DdePacket::kMaxName + 1 + DdePacket::kMaxData;

Descriptor SocketAt(std::string_view service, int (*attach)(int, const sockaddr*, socklen_t)) {
    const std::string upper = AnsiUpperText(service);
    // The hash keeps names apart although an address holds only 107 bytes.
    const std::string name = "taldor97-dde/" + std::to_string(geteuid()) + '/' +
                             std::to_string(HashBytes(AsBytes(GetWindowsDirectory() + '/' + upper))) + '/' + upper;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t length =
        offsetof(sockaddr_un, sun_path) + 1 + name.copy(address.sun_path + 1, sizeof address.sun_path - 1);
    Descriptor result(socket(AF_UNIX, SOCK_SEQPACKET | kSocketFlags, 0));
    if (attach(result.Get(), reinterpret_cast<const sockaddr*>(&address), static_cast<socklen_t>(length)) != 0)
        return {};
    return result;
}

} // namespace

DdeLink DdeLink::Listen(std::string_view service) {
    Descriptor socket = SocketAt(service, bind);
    return listen(socket.Get(), SOMAXCONN) == 0 ? DdeLink(std::move(socket)) : DdeLink();
}

DdeLink DdeLink::Connect(std::string_view service) {
    return IfSameUser(SocketAt(service, connect));
}

DdeLink DdeLink::Accept() const {
    return IfSameUser(Descriptor(accept4(m_socket.Get(), nullptr, nullptr, kSocketFlags)));
}

DdeLink DdeLink::IfSameUser(Descriptor socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (!socket || getsockopt(socket.Get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != geteuid())
        return DdeLink();
    return DdeLink(std::move(socket));
}

void DdeLink::Send(const DdePacket& packet) {
    ByteWriter bytes;
    bytes.U32(packet.serial).U16(packet.type).U16(packet.format).ZeroTerminated(packet.name).Append(packet.data);
    if (send(m_socket.Get(), bytes.Data().data(), bytes.Size(), MSG_NOSIGNAL) < 0)
        m_socket = {};
}

std::optional<DdePacket> DdeLink::Receive() {
    const ssize_t size = recv(m_socket.Get(), nullptr, 0, MSG_PEEK | MSG_TRUNC);
    if (size < 0 && (errno == EAGAIN || errno == EINTR))
        return std::nullopt;
    Bytes bytes(size > 0 && static_cast<size_t>(size) <= kMaxPacket ? size : 0);
    const bool whole = !bytes.empty() && recv(m_socket.Get(), bytes.data(), bytes.size(), 0) == size;

    ByteReader reader(bytes);
    DdePacket packet{reader.U32(), reader.U16(), reader.U16(), std::string(reader.ZeroTerminated())};
    if (!whole || !reader.Ok()) {
        m_socket = {};
        return std::nullopt;
    }
    const ByteSpan data = reader.Take(reader.Remaining());
    packet.data.assign(data.begin(), data.end());
    return packet;
}

void DdeLink::Wait(int milliseconds) const {
    pollfd entry{m_socket.Get(), POLLIN, 0};
    poll(&entry, 1, milliseconds);
}
