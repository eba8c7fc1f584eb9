#pragma once
// One running instance per user and product: a lock file plus a Unix socket in the user's
// runtime folder (or, without a usable one, beside the settings database). The first start holds the lock
// (flock, so a crashed owner releases it with its process) and listens on the socket; a later start finds the
// lock taken, sends "activate" over the socket and leaves, and the first one raises its window.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace platform {

class SingleInstance
{
public:
    enum class Role
    {
        First,     // this process holds the lock; call Listen
        Second,    // another process of this user holds it; call NotifyFirst and leave
        Unguarded, // no usable runtime folder or lock: run without the single-instance rule
    };

    // The only message understood, and the longest message read from a peer.
    static constexpr const char* kActivate = "activate";
    static constexpr size_t kMaxMessage = 64;

    // name: the product's device name (reduced to a safe file name). folder: where the lock and
    // socket go; empty = RuntimeFolder(). databaseFolder: where they go when that folder gives
    // no lock, so that one window still uses the settings database; empty = the settings
    // folder's database folder.
    explicit SingleInstance(const std::wstring& name, const std::string& folder = {},
                            const std::string& databaseFolder = {});
    ~SingleInstance(); // Stop()
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Role Claim();

    // Second: delivers "activate" to the first instance, retrying for a short while when the
    // first one is still starting (lock taken, socket not yet bound). True when it was delivered.
    bool NotifyFirst();

    // First: accepts activation requests on a thread of its own. onActivate runs on that
    // thread, once per valid request; post it to the window thread. False when the socket
    // cannot be bound.
    bool Listen(std::function<void()> onActivate);

    // Stops listening, removes the socket and releases the lock. Idempotent.
    void Stop();

    const std::string& LockPath() const { return m_lockPath; }
    const std::string& SocketPath() const { return m_socketPath; }

    // $XDG_RUNTIME_DIR when it is an absolute folder of this user with mode 0700; otherwise
    // <cache>/korvane-runtime under the user's cache folder, created with mode 0700 and checked
    // the same way. Empty (with a trace line) when neither can be had safely.
    static std::string RuntimeFolder();
    // $XDG_CACHE_HOME when absolute, else $HOME/.cache; empty without either.
    static std::string CacheHome();
    // The device name reduced to [A-Za-z0-9._-] (others become '_'), never empty.
    static std::string SafeName(const std::wstring& name);

private:
    Role ClaimLock(const std::string& path);
    void Serve();
    void HandleConnection(int fd);

    std::string m_folder;
    std::string m_databaseFolder;
    std::string m_name;
    std::string m_lockPath;
    std::string m_socketPath;
    int m_lockFd = -1;
    int m_listenFd = -1;
    int m_wakeFd = -1; // eventfd that ends the listener's poll
    std::function<void()> m_onActivate;
    std::thread m_thread;
};

} // namespace platform
