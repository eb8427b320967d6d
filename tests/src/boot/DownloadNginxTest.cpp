// The downloader against a stock static web server (nginx from the distribution, started on a
// free port over a temporary folder with a generated configuration): the demo bundles, listed by
// their VersionFile.bytes, downloaded as a list, one of them resumed from half a temporary file
// left by an earlier run, and a large file whose transfer is cut off by Dispose and resumed by a
// new downloader. Skipped when nginx is not installed.
#include "tests/src/boot/DownloadFixture.h"

#include "engine/store/Preferences.h"
#include "src/data/versions/VersionFileReader.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

// POSIX leaves it to the program to declare this; it hands the test's own environment to the
// spawned nginx.
extern char** environ;

namespace fs = std::filesystem;
using Quarn::BaseAction;

namespace {

// Tries fixed paths in order. The error_code overload makes a path that can't be examined count as
// absent instead of throwing, and an empty result makes the test skip.
std::optional<fs::path> FindNginx() {
    for (const char* p : {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"})
        if (std::error_code ec; fs::exists(p, ec)) return fs::path(p);
    return std::nullopt;
}

// Returns 0 when bind or getsockname fails. The socket is closed before returning so that nginx
// can bind the port itself.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    // sin_port is still 0 here, which asks the kernel to pick a free port; getsockname then writes
    // the chosen one back into a.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

// One nginx in the foreground, without a master process, serving root; stopped with the object.
class Nginx {
public:
    // Writes the configuration, starts nginx and waits up to about 5 s (500 tries, 10 ms apart)
    // for the port to accept. A failed start isn't reported here, so callers must check Running().
    Nginx(const fs::path& binary, const fs::path& prefix, const fs::path& root) : m_Prefix(prefix) {
        fs::create_directories(prefix / "tmp");
        m_Port = FreePort();
        const std::string p = prefix.string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before nginx reads it. The log format gives lines such as 206 "bytes=500-"
        // /bundles/x, which the test searches for.
        std::ofstream(prefix / "nginx.conf")
            << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
            << "pid " << p << "/nginx.pid;\nerror_log " << p << "/error.log;\n"
            << "events { worker_connections 64; }\nhttp {\n"
            << "  log_format ranges '$status \"$http_range\" $uri';\n"
            << "  access_log " << p << "/access.log ranges;\n"
            << "  client_body_temp_path " << p << "/tmp;\n"
            << "  proxy_temp_path " << p << "/tmp;\n"
            << "  fastcgi_temp_path " << p << "/tmp;\n"
            << "  uwsgi_temp_path " << p << "/tmp;\n"
            << "  scgi_temp_path " << p << "/tmp;\n"
            << "  server {\n    listen 127.0.0.1:" << m_Port << ";\n"
            << "    root " << root.string() << ";\n"
            << "    location /bundles/1.0.0/Android/slow/ { limit_rate 256k; }\n  }\n}\n";
        const std::string bin = binary.string(), conf = (prefix / "nginx.conf").string();
        std::vector<std::string> args = {bin, "-p", p, "-c", conf};
        // These pointers lead into the strings of args, so args must stay unchanged until the
        // spawn; the list must end with a null pointer.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawn returns an error number on failure. A pid of -1 then makes the wait loop,
        // Running() and the destructor do nothing.
        if (posix_spawn(&m_Pid, bin.c_str(), nullptr, nullptr, argv.data(), environ) != 0) m_Pid = -1;
        for (int i = 0; i < 500 && m_Pid > 0 && !Accepts(m_Port); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The guard matters because kill with -1 would signal every process it may reach. waitpid
    // reaps the child and returns only once nginx has ended.
    ~Nginx() {
        if (m_Pid <= 0) return;
        ::kill(m_Pid, SIGTERM);
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
    }
    bool Running() const { return m_Pid > 0 && Accepts(m_Port); }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/"; }
    std::string AccessLog() const { return FileBytes::Read(m_Prefix / "access.log"); }

private:
    fs::path m_Prefix;
    int m_Port = 0;
    pid_t m_Pid = -1;
};

TEST(DownloadNginx, DemoBundlesAndAResumedFileFromAStockServer) {
    const auto binary = FindNginx();
    if (!binary) GTEST_SKIP() << "nginx is not installed (scripts/install-deps.sh installs it)";
    DownloadFixture fx;
    const fs::path demo = fs::path(QUARN_DEMO_SERVER_CONTENT) / "bundles/1.0.0/Android";
    fs::create_directories(fx.Served(""));
    // The target already exists, so the contents of demo land directly in it. Working on a copy
    // keeps the files added below out of the demo folder.
    fs::copy(demo, fx.Served(""), fs::copy_options::recursive);
    // The configuration and logs go beside the site folder, not in it. Being declared after fx,
    // nginx stops before the fixture deletes the folder it serves.
    Nginx nginx(*binary, fx.Site().parent_path() / "nginx", fx.Site());
    ASSERT_TRUE(nginx.Running()) << FileBytes::Read(fx.Site().parent_path() / "nginx/error.log");
    fx.SetSourceUrl(nginx.BaseUrl() + "bundles");

    // The server list as the build wrote it.
    const std::string listBytes = FileBytes::Read(demo / VersionFileReader::FileName);
    std::string version;
    const auto list = VersionFileReader::Read(
        std::span(reinterpret_cast<const uint8_t*>(listBytes.data()), listBytes.size()), version);
    ASSERT_GE(list.size(), 2u);
    std::list<std::string> names;
    for (const auto& e : list) {
        fx.List(e);
        names.push_back(e.AssetBundleName);
    }
    // An earlier run left half of the first bundle.
    const auto& first = *list.begin();
    const std::string firstBytes = FileBytes::Read(fx.Served(first.AssetBundleName));
    const size_t half = firstBytes.size() / 2;
    FileBytes::Write(fx.Local(first.AssetBundleName + ".temp"), firstBytes.substr(0, half));
    // The temporary file is resumed only if this preference matches the listed MD5; otherwise the
    // download would start from 0.
    Engine::Preferences::SetString(first.AssetBundleName, first.MD5);

    bool completed = false;
    // No failure callback is passed, so a file given up shows as PumpUntil running out of time.
    fx.manager->BeginDownloadMulit(names, {}, BaseAction<>::From([&] { completed = true; }));
    ASSERT_TRUE(fx.PumpUntil([&] { return completed; }));
    for (const auto& e : list)
        EXPECT_EQ(FileBytes::Read(fx.Local(e.AssetBundleName)), FileBytes::Read(fx.Served(e.AssetBundleName)))
            << e.AssetBundleName;
    // Equal bytes don't prove a resume, since a restart from 0 gives the same file; the 206 with
    // the half-size offset does.
    EXPECT_NE(nginx.AccessLog().find("206 \"bytes=" + std::to_string(half) + "-\" /bundles/1.0.0/Android/" +
                                     first.AssetBundleName),
              std::string::npos)
        << nginx.AccessLog();

    // A large file on a slow path: cut off by Dispose, resumed by the next run's downloader.
    const std::string name = "slow/large.bundle";
    // At the 256k per second set for slow/, this takes about 2.7 s, long enough to interrupt after
    // 100000 bytes.
    const std::string bytes = PatternBytes(700000);
    fx.AddFile(name, bytes);
    fx.manager->BeginDownloadSingle(name, {}, {});
    ASSERT_TRUE(fx.PumpUntil([&] {
        std::error_code ec;
        // On error file_size returns the largest value, which would pass the comparison, so ec
        // must be checked too.
        return fs::file_size(fx.Local(name + ".temp"), ec) > 100000 && !ec;
    }));
    fx.manager->Dispose();
    // Measured after Dispose, when the transfer no longer adds bytes, so it is the exact offset
    // the next request must carry.
    const auto kept = fs::file_size(fx.Local(name + ".temp"));
    ASSERT_LT(kept, bytes.size());
    fx.manager = std::make_shared<Quarn::DownloadManager>();
    fx.manager->Init();
    bool done = false;
    fx.manager->BeginDownloadSingle(name, {}, BaseAction<std::string>::From([&](std::string) { done = true; }));
    ASSERT_TRUE(fx.PumpUntil([&] { return done; }, 0.05f, 30000));
    EXPECT_EQ(FileBytes::Read(fx.Local(name)), bytes);
    EXPECT_NE(nginx.AccessLog().find("206 \"bytes=" + std::to_string(kept) + "-\" /bundles/1.0.0/Android/" + name),
              std::string::npos)
        << nginx.AccessLog();
}

}  // namespace
