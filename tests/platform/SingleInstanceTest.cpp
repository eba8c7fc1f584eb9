#include "platform/SingleInstance.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using platform::SingleInstance;
using Role = SingleInstance::Role;

namespace {

// Sets (or, with an empty value, unsets) a variable for one scope.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (old) m_old = old;
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

// Counts activation requests and lets a test wait for a given count.
class ActivationCounter
{
public:
    std::function<void()> Callback()
    {
        return [this] {
            std::lock_guard<std::mutex> guard(m_lock);
            ++m_count;
            m_changed.notify_all();
        };
    }
    bool WaitFor(int count)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(10), [&] { return m_count >= count; });
    }
    int Count()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_count;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_count = 0;
};

int ConnectRaw(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void SendRaw(const std::string& path, const std::string& message)
{
    const int fd = ConnectRaw(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(send(fd, message.data(), message.size(), MSG_NOSIGNAL), static_cast<ssize_t>(message.size()));
    close(fd);
}

} // namespace

TEST(SingleInstance, SecondStartActivatesTheFirstAndTheLockIsFreedOnStop)
{
    TempFolder folder;
    ActivationCounter activations;
    SingleInstance first(L"Korvane", folder.Path());
    ASSERT_EQ(first.Claim(), Role::First);
    ASSERT_TRUE(first.Listen(activations.Callback()));

    struct stat st
    {
    };
    ASSERT_EQ(stat(first.SocketPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u) << "the socket is for this user only";

    {
        SingleInstance second(L"Korvane", folder.Path());
        EXPECT_EQ(second.Claim(), Role::Second);
        EXPECT_TRUE(second.NotifyFirst());
        EXPECT_TRUE(activations.WaitFor(1));
    }
    // Another product's name is another instance.
    SingleInstance other(L"Other Mouse", folder.Path());
    EXPECT_EQ(other.Claim(), Role::First);

    first.Stop();
    EXPECT_NE(access(first.SocketPath().c_str(), F_OK), 0) << "the socket is removed";
    SingleInstance next(L"Korvane", folder.Path());
    EXPECT_EQ(next.Claim(), Role::First);
}

TEST(SingleInstance, FilesLeftByACrashDoNotBlockTheNextStart)
{
    TempFolder folder;
    SingleInstance probe(L"Korvane", folder.Path());
    // What a killed owner leaves: the lock file (its flock died with it) and a bound socket
    // file that nobody listens on.
    {
        const int lockFd = ::open(probe.LockPath().c_str(), O_CREAT | O_RDWR, 0600);
        ASSERT_GE(lockFd, 0);
        close(lockFd);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, probe.SocketPath().c_str(), sizeof address.sun_path - 1);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(fd);
    }
    ActivationCounter activations;
    SingleInstance first(L"Korvane", folder.Path());
    ASSERT_EQ(first.Claim(), Role::First);
    ASSERT_TRUE(first.Listen(activations.Callback()));
    SingleInstance second(L"Korvane", folder.Path());
    ASSERT_EQ(second.Claim(), Role::Second);
    EXPECT_TRUE(second.NotifyFirst());
    EXPECT_TRUE(activations.WaitFor(1));
}

TEST(SingleInstance, ASecondStartWaitsForAFirstThatIsStillStarting)
{
    TempFolder folder;
    ActivationCounter activations;
    SingleInstance first(L"Korvane", folder.Path());
    ASSERT_EQ(first.Claim(), Role::First);
    SingleInstance second(L"Korvane", folder.Path());
    ASSERT_EQ(second.Claim(), Role::Second);
    // The first binds its socket only after the second has started knocking.
    std::thread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        first.Listen(activations.Callback());
    });
    EXPECT_TRUE(second.NotifyFirst());
    late.join();
    EXPECT_TRUE(activations.WaitFor(1));
}

TEST(SingleInstance, OnlyAnExactActivateWithinTheSizeLimitCounts)
{
    TempFolder folder;
    ActivationCounter activations;
    SingleInstance first(L"Korvane", folder.Path());
    ASSERT_EQ(first.Claim(), Role::First);
    ASSERT_TRUE(first.Listen(activations.Callback()));
    const std::string path = first.SocketPath();

    // A peer that connects and says nothing must not hold the listener.
    const int silent = ConnectRaw(path);
    ASSERT_GE(silent, 0);
    for (const std::string& garbage :
         {std::string(), std::string("hello"), std::string("activatex"), std::string("ACTIVATE"),
          std::string("activate\0\0", 10),
          std::string("activate") + std::string(SingleInstance::kMaxMessage, '\n'), std::string(100000, 'a')})
        SendRaw(path, garbage);
    SendRaw(path, "activate\n");
    EXPECT_TRUE(activations.WaitFor(1));
    // Everything before the valid request has been handled by now (one connection at a time).
    EXPECT_EQ(activations.Count(), 1);
    close(silent);
}

TEST(SingleInstance, NamesAndRuntimeFolder)
{
    EXPECT_EQ(SingleInstance::SafeName(L"Korvane"), "Korvane");
    EXPECT_EQ(SingleInstance::SafeName(L"My Mouse/../x"), "My_Mouse_.._x");
    EXPECT_EQ(SingleInstance::SafeName(L".."), "korvane..");
    EXPECT_EQ(SingleInstance::SafeName(L"鼠标"), "______");

    TempFolder folder, cache;
    const ScopedEnv runtime("XDG_RUNTIME_DIR", folder.Path());
    const ScopedEnv cacheHome("XDG_CACHE_HOME", cache.Path());
    chmod(folder.Path().c_str(), 0700);
    EXPECT_EQ(SingleInstance::RuntimeFolder(), folder.Path());
    // A runtime folder others can enter is not used; the private fallback in the cache is.
    chmod(folder.Path().c_str(), 0755);
    const std::string fallback = SingleInstance::RuntimeFolder();
    EXPECT_EQ(fallback, cache.Path() + "/korvane-runtime");
    struct stat st
    {
    };
    ASSERT_EQ(lstat(fallback.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(SingleInstance::RuntimeFolder(), fallback);
}

// Without a private runtime folder the guard never silently turns off: the lock goes beside
// the settings database, and a second start there is still a second start.
TEST(SingleInstance, WithoutAPrivateRuntimeFolderTheDatabaseFolderIsLocked)
{
    enum class Taken
    {
        Nothing,      // the cache fallback is free: it is made and used
        OpenFolder,   // the fallback exists but others may enter it
        Symlink,      // the fallback is a link to somewhere else
        NoCacheOrHome // nowhere to make one
    };
    for (Taken taken : {Taken::Nothing, Taken::OpenFolder, Taken::Symlink, Taken::NoCacheOrHome}) {
        SCOPED_TRACE(static_cast<int>(taken));
        TempFolder cache, database, elsewhere;
        const ScopedEnv runtime("XDG_RUNTIME_DIR", "");
        const ScopedEnv cacheHome("XDG_CACHE_HOME", taken == Taken::NoCacheOrHome ? "" : cache.Path());
        const ScopedEnv home("HOME", taken == Taken::NoCacheOrHome ? "" : cache.Path());
        const std::string fallback = cache.Path() + "/korvane-runtime";
        if (taken == Taken::OpenFolder) mkdir(fallback.c_str(), 0777), chmod(fallback.c_str(), 0777);
        if (taken == Taken::Symlink) ASSERT_EQ(symlink(elsewhere.Path().c_str(), fallback.c_str()), 0);

        const bool usable = taken == Taken::Nothing;
        EXPECT_EQ(SingleInstance::RuntimeFolder(), usable ? fallback : "");
        SingleInstance first(L"Korvane", {}, database.Path());
        ASSERT_EQ(first.Claim(), Role::First);
        const std::string folder = usable ? fallback : database.Path();
        EXPECT_EQ(first.LockPath().substr(0, folder.size() + 1), folder + "/");
        ActivationCounter activations;
        ASSERT_TRUE(first.Listen(activations.Callback()));
        SingleInstance second(L"Korvane", {}, database.Path());
        EXPECT_EQ(second.Claim(), Role::Second);
        EXPECT_TRUE(second.NotifyFirst());
        EXPECT_TRUE(activations.WaitFor(1));
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
    }
}
