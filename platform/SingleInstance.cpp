#include "platform/SingleInstance.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Trace.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

// How long a second start keeps trying to reach a first one that holds the lock but has not
// bound its socket yet (it is between Claim and Listen, reading its configuration).
constexpr auto kConnectPatience = std::chrono::milliseconds(3000);
constexpr auto kConnectRetry = std::chrono::milliseconds(25);
// How long the listener waits for a connected peer to say something, so a peer that connects
// and stays silent cannot hold the listener.
constexpr int kPeerReadTimeoutMs = 500;

// A folder that only this user can enter: owned by us, not a symlink, no group/other bits.
bool PrivateFolder(const std::string& path)
{
    struct stat st
    {
    };
    if (lstat(path.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int ConnectTo(const std::string& path)
{
    sockaddr_un address;
    if (!FillAddress(path, address)) return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::string SingleInstance::SafeName(const std::wstring& name)
{
    std::string out;
    for (const char c : ToUtf8(name)) {
        const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '.' || c == '_' || c == '-';
        out += safe ? c : '_';
    }
    // A name of dots alone would be "." or "..", never a file of ours.
    if (out.find_first_not_of('.') == std::string::npos) out = "korvane" + out;
    return out;
}

std::string SingleInstance::RuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && PrivateFolder(runtime)) return runtime;
    // Not /tmp: another user can take any fixed name there first. The user's own cache folder
    // is theirs alone to make names in.
    const std::string cache = CacheHome();
    if (cache.empty() || !MakeFolders(cache)) {
        Trace(TraceWarning, "single instance: no runtime folder and no cache folder");
        return {};
    }
    const std::string fallback = cache + "/korvane-runtime";
    if (mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) {
        Trace(TraceWarning, "single instance: cannot create %s: %s", fallback.c_str(), std::strerror(errno));
        return {};
    }
    if (PrivateFolder(fallback)) return fallback;
    Trace(TraceWarning, "single instance: %s is not a private folder of this user", fallback.c_str());
    return {};
}

std::string SingleInstance::CacheHome()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') return cache;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache";
    return {};
}

SingleInstance::SingleInstance(const std::wstring& name, const std::string& folder,
                               const std::string& databaseFolder)
    : m_folder(folder.empty() ? RuntimeFolder() : folder),
      m_databaseFolder(databaseFolder.empty() ? SettingsFolder() + "db" : databaseFolder),
      m_name(SafeName(name))
{
    if (m_folder.empty()) return;
    const std::string base = m_folder + "/" + m_name;
    m_lockPath = base + ".lock";
    m_socketPath = base + ".sock";
}

SingleInstance::~SingleInstance()
{
    Stop();
}

SingleInstance::Role SingleInstance::Claim()
{
    if (m_lockFd >= 0) return Role::First;
    const Role role = ClaimLock(m_lockPath);
    if (role != Role::Unguarded) return role;
    // Two windows on one settings database would overwrite each other's changes: without the
    // runtime folder, the lock goes beside the database instead (it is the user's own folder,
    // and every start of this user finds the same one).
    Trace(TraceWarning,
          "single instance: no usable lock in the runtime folder; locking the settings folder %s",
          m_databaseFolder.c_str());
    if (!MakeFolders(m_databaseFolder)) return Role::Unguarded;
    m_lockPath = m_databaseFolder + "/" + m_name + ".instance.lock";
    m_socketPath = m_databaseFolder + "/" + m_name + ".instance.sock";
    return ClaimLock(m_lockPath);
}

SingleInstance::Role SingleInstance::ClaimLock(const std::string& path)
{
    if (path.empty()) return Role::Unguarded;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        Trace(TraceWarning, "single instance: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return Role::Unguarded;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) return Role::Second;
        Trace(TraceWarning, "single instance: cannot lock %s: %s", path.c_str(), std::strerror(error));
        return Role::Unguarded;
    }
    m_lockFd = fd;
    return Role::First;
}

bool SingleInstance::NotifyFirst()
{
    if (m_socketPath.empty()) return false;
    const auto deadline = std::chrono::steady_clock::now() + kConnectPatience;
    for (;;) {
        const int fd = ConnectTo(m_socketPath);
        if (fd >= 0) {
            const bool sent = WriteAll(fd, kActivate, std::strlen(kActivate));
            close(fd);
            return sent;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kConnectRetry);
    }
}

bool SingleInstance::Listen(std::function<void()> onActivate)
{
    if (m_lockFd < 0 || m_listenFd >= 0) return false;
    sockaddr_un address;
    if (!FillAddress(m_socketPath, address)) return false;
    // We hold the lock, so a socket file still there was left by a crashed owner.
    unlink(m_socketPath.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    const mode_t old = umask(077);
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    umask(old);
    if (!bound || listen(fd, 8) != 0) {
        Trace(TraceWarning, "single instance: cannot listen on %s: %s", m_socketPath.c_str(),
              std::strerror(errno));
        close(fd);
        return false;
    }
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeFd < 0) {
        close(fd);
        unlink(m_socketPath.c_str());
        return false;
    }
    m_listenFd = fd;
    m_onActivate = std::move(onActivate);
    m_thread = std::thread([this] { Serve(); });
    return true;
}

void SingleInstance::Serve()
{
    for (;;) {
        pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        const int peer = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) continue;
        HandleConnection(peer);
        close(peer);
    }
}

void SingleInstance::HandleConnection(int fd)
{
    ucred cred{};
    socklen_t length = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || cred.uid != getuid()) {
        Trace(TraceWarning, "single instance: request from another user ignored");
        return;
    }
    // Read at most kMaxMessage + 1 bytes until the peer closes: one byte more than allowed
    // tells an over-long message from a full one.
    char buffer[kMaxMessage + 1];
    size_t used = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPeerReadTimeoutMs);
    while (used < sizeof buffer) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) return;
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        const int ready = poll(fds, 2, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || fds[1].revents) return;
        const ssize_t n = recv(fd, buffer + used, sizeof buffer - used, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) return;
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    if (used > kMaxMessage) return;
    std::string message(buffer, used);
    if (!message.empty() && message.back() == '\n') message.pop_back();
    if (message == kActivate) {
        if (m_onActivate) m_onActivate();
    } else {
        Trace(TraceWarning, "single instance: unknown request ignored");
    }
}

void SingleInstance::Stop()
{
    if (m_thread.joinable()) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = write(m_wakeFd, &one, sizeof one);
        m_thread.join();
    }
    if (m_listenFd >= 0) {
        close(m_listenFd);
        m_listenFd = -1;
        unlink(m_socketPath.c_str());
    }
    if (m_wakeFd >= 0) {
        close(m_wakeFd);
        m_wakeFd = -1;
    }
    if (m_lockFd >= 0) {
        // The lock file stays: removing it would let a process that opened it a moment ago
        // lock a file nobody else can find any more.
        close(m_lockFd);
        m_lockFd = -1;
    }
}

} // namespace platform
