// The live results under a venue's load, each beside its reference in the same run:
// - the longest stall of the event loop in the 2 s after an accepted scan at 5,000 crews with
//   a phone polling /results.json every 100 ms, the live results on against off;
// - /results.json at 5,000 crews under `wrk` (10 and 100 kept connections) against nginx
//   (Debian's, one worker) serving the same bytes from a file on another loopback port;
// - 1,000 requests at once from 50 client addresses (127.0.0.2 … 127.0.0.51), all answered;
//   one address holding 300 idle connections while another asks.
// The station runs on the offscreen platform with a private settings store; wrk and nginx are
// Debian's (`wrk`, `nginx-light`). A benchmark that cannot measure fails the program.
#include "bench_station.h"
#include "support/live_results.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Crews an event may hold: Open's limit of members in one object. The stall's scans bring the
// event up to it; one more would be refused.
constexpr int CREWS = 5000;
constexpr int STALL_ITERATIONS = 5; // each scans twice, Live on and off
constexpr int STALL_SCANS = 2 * STALL_ITERATIONS;

// A connected socket to 127.0.0.1:`port`, bound to `from` (host order); -1 on failure.
int connect_from(quint32 from, int port, bool blocking) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(from);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        return -1;
    }
    if (!blocking)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 &&
        errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One request's answer read whole from a blocking socket: true for a 200 with its body.
bool read_answer(int fd) {
    std::string got;
    long need = -1;
    char buffer[1 << 16];
    while (true) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        got.append(buffer, std::size_t(n));
        const std::size_t end = got.find("\r\n\r\n");
        if (need < 0 && end != std::string::npos) {
            const std::size_t at = got.find("Content-Length: ");
            if (at == std::string::npos)
                return false;
            need = long(end + 4) + std::atol(got.c_str() + at + 16);
        }
        if (need >= 0 && long(got.size()) >= need)
            return got.compare(0, 12, "HTTP/1.1 200") == 0;
    }
}

const char REQUEST[] = "GET /results.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// The station every benchmark of the run shares, let go of before the application ends.
std::unique_ptr<BenchStation> shared_station;
BenchStation& station() {
    if (!shared_station)
        shared_station = std::make_unique<BenchStation>(CREWS - STALL_SCANS, false);
    return *shared_station;
}

// A phone asking for /results.json every 100 ms on a kept connection, reconnecting when it
// cannot. Its answers come from the station's loop, so the loop turns until it has stopped.
struct Poller {
    std::atomic<bool> stop{false}, stopped{false};
    std::atomic<long> answers{0};
    std::thread thread;
    explicit Poller(int port) {
        thread = std::thread([this, port] {
            int fd = -1;
            auto next = std::chrono::steady_clock::now();
            while (!stop) {
                next += std::chrono::milliseconds(100);
                if (fd < 0)
                    fd = connect_from(INADDR_LOOPBACK, port, true);
                const bool ok = fd >= 0 &&
                                ::send(fd, REQUEST, sizeof REQUEST - 1, MSG_NOSIGNAL) > 0 &&
                                read_answer(fd);
                if (ok) {
                    ++answers;
                } else if (fd >= 0) {
                    ::close(fd);
                    fd = -1;
                }
                std::this_thread::sleep_until(next);
            }
            if (fd >= 0)
                ::close(fd);
            stopped = true;
        });
    }
    ~Poller() {
        stop = true;
        while (!stopped)
            run_loop(10);
        thread.join();
    }
};

// Longest turn of the event loop from Enter to 2 s after the crew is stored (the scan's own
// work included), Live on and off in turns, a phone polling all the while; the counters hold
// the medians and their ratio.
void BM_stall_after_scan(benchmark::State& state) {
    BenchStation& s = station();
    std::vector<double> on, off;
    for (auto _ : state) {
        for (bool live : {true, false}) {
            s.live(live);
            Poller phone(s.port);
            run_loop(300);
            double longest = 0;
            if (s.scan(&longest) < 0) {
                bench_failed(state, s.refusal().c_str());
                return;
            }
            (live ? on : off).push_back(std::max(longest, run_loop(2000)));
            if (live && phone.answers == 0) {
                bench_failed(state, "the phone had no answer");
                return;
            }
        }
    }
    std::sort(on.begin(), on.end());
    std::sort(off.begin(), off.end());
    state.counters["live_on_ms"] = on[on.size() / 2];
    state.counters["live_off_ms"] = off[off.size() / 2];
    state.counters["ratio"] = on[on.size() / 2] / off[off.size() / 2];
}
BENCHMARK(BM_stall_after_scan)->Iterations(STALL_ITERATIONS)->Unit(benchmark::kMillisecond);

// wrk's figures for one run against `url`, while the station's loop keeps serving.
struct WrkRun {
    bool ok = false;
    double rps = 0;
    double p99_ms = 0;
    long errors = 0; // socket errors and non-2xx answers
};

double wrk_time_ms(const QString& text) {
    static const QRegularExpression re(QStringLiteral("([0-9.]+)(us|ms|s)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return -1;
    const double v = m.captured(1).toDouble();
    return m.captured(2) == QLatin1String("us")  ? v / 1000
           : m.captured(2) == QLatin1String("s") ? v * 1000
                                                 : v;
}

WrkRun run_wrk(const QString& url, int connections) {
    WrkRun run;
    QProcess wrk;
    wrk.start(QStringLiteral("wrk"),
              {QStringLiteral("-t2"), QStringLiteral("-c%1").arg(connections),
               QStringLiteral("-d5s"), QStringLiteral("--latency"), url});
    if (!wrk.waitForStarted(5000))
        return run;
    while (wrk.state() != QProcess::NotRunning)
        run_loop(20);
    const QString out = QString::fromUtf8(wrk.readAllStandardOutput());
    const auto rps = QRegularExpression(QStringLiteral("Requests/sec:\\s+([0-9.]+)")).match(out);
    const auto p99 = QRegularExpression(QStringLiteral("\\n\\s+99%\\s+(\\S+)")).match(out);
    if (!rps.hasMatch() || !p99.hasMatch())
        return run;
    run.rps = rps.captured(1).toDouble();
    run.p99_ms = wrk_time_ms(p99.captured(1));
    const auto errors =
        QRegularExpression(
            QStringLiteral("connect (\\d+), read (\\d+), write (\\d+), timeout (\\d+)"))
            .match(out);
    if (errors.hasMatch())
        for (int i = 1; i <= 4; ++i)
            run.errors += errors.captured(i).toLong();
    const auto non2xx =
        QRegularExpression(QStringLiteral("Non-2xx or 3xx responses: (\\d+)")).match(out);
    if (non2xx.hasMatch())
        run.errors += non2xx.captured(1).toLong();
    run.ok = true;
    return run;
}

// nginx from Debian, one worker, serving `body` as /results.json on its own loopback port.
struct Nginx {
    QTemporaryDir dir;
    int port = free_port();
    QProcess process;
    bool start(const QByteArray& body) {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup);
        QFile json(dir.filePath(QStringLiteral("results.json")));
        if (!json.open(QIODevice::WriteOnly) || json.write(body) != body.size())
            return false;
        json.close();
        json.setPermissions(json.permissions() | QFileDevice::ReadOther | QFileDevice::ReadGroup);
        const QString conf =
            QStringLiteral("worker_processes 1;\ndaemon off;\npid %1/nginx.pid;\n"
                           "error_log %1/error.log;\nevents { worker_connections 4096; }\n"
                           "http {\n access_log off;\n sendfile on;\n tcp_nopush on;\n"
                           " keepalive_requests 1000000;\n"
                           " client_body_temp_path %1/body;\n proxy_temp_path %1/proxy;\n"
                           " fastcgi_temp_path %1/fastcgi;\n uwsgi_temp_path %1/uwsgi;\n"
                           " scgi_temp_path %1/scgi;\n"
                           " server {\n  listen 127.0.0.1:%2;\n  root %1;\n"
                           "  location = /results.json { default_type application/json; }\n"
                           " }\n}\n")
                .arg(dir.path())
                .arg(port);
        QFile file(dir.filePath(QStringLiteral("nginx.conf")));
        if (!file.open(QIODevice::WriteOnly) || file.write(conf.toUtf8()) < 0)
            return false;
        file.close();
        const QString nginx = QStandardPaths::findExecutable(
            QStringLiteral("nginx"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
        if (nginx.isEmpty())
            return false;
        process.start(nginx, {QStringLiteral("-p"), dir.path(), QStringLiteral("-e"),
                              dir.filePath(QStringLiteral("error.log")), QStringLiteral("-c"),
                              file.fileName()});
        if (!process.waitForStarted(5000))
            return false;
        // Listening once a request is answered.
        for (int i = 0; i < 100; ++i) {
            const int fd = connect_from(INADDR_LOOPBACK, port, true);
            const bool ok = fd >= 0 && ::send(fd, REQUEST, sizeof REQUEST - 1, MSG_NOSIGNAL) > 0 &&
                            read_answer(fd);
            if (fd >= 0)
                ::close(fd);
            if (ok)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    ~Nginx() {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(5000))
                process.kill();
            process.waitForFinished(5000);
        }
    }
};

// wrk against the station and against nginx, in turns, at `range(0)` connections.
void BM_results_json_vs_nginx(benchmark::State& state) {
    BenchStation& s = station();
    s.live(true);
    if (QStandardPaths::findExecutable(QStringLiteral("wrk")).isEmpty()) {
        bench_failed(state, "wrk (Debian wrk) is not installed");
        return;
    }
    Nginx nginx;
    if (!nginx.start(s.served_json())) {
        bench_failed(state, "nginx (Debian nginx-light) did not start");
        return;
    }
    const int connections = int(state.range(0));
    const QString path = QStringLiteral("/results.json");
    WrkRun station_run, nginx_run;
    for (auto _ : state) {
        station_run =
            run_wrk(QStringLiteral("http://127.0.0.1:%1").arg(s.port) + path, connections);
        nginx_run =
            run_wrk(QStringLiteral("http://127.0.0.1:%1").arg(nginx.port) + path, connections);
        if (!station_run.ok || !nginx_run.ok) {
            bench_failed(state, "wrk gave no figures");
            return;
        }
    }
    state.counters["station_rps"] = station_run.rps;
    state.counters["nginx_rps"] = nginx_run.rps;
    state.counters["rps_ratio"] = station_run.rps / nginx_run.rps;
    state.counters["station_p99_ms"] = station_run.p99_ms;
    state.counters["nginx_p99_ms"] = nginx_run.p99_ms;
    state.counters["p99_ratio"] = station_run.p99_ms / nginx_run.p99_ms;
    state.counters["station_errors"] = double(station_run.errors);
    state.counters["nginx_errors"] = double(nginx_run.errors);
    state.counters["bytes"] = double(s.served_json().size());
}
BENCHMARK(BM_results_json_vs_nginx)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

// `count` requests sent at once from `addresses` client addresses from 127.0.0.2 up, each read
// whole on its own connection, in a thread while the station serves; answers counted.
void BM_thousand_at_once_from_50_addresses(benchmark::State& state) {
    BenchStation& s = station();
    s.live(true);
    constexpr int COUNT = 1000, ADDRESSES = 50;
    long answered = 0;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::atomic<long> ok{0};
        std::thread clients([&] {
            std::vector<int> fds;
            for (int i = 0; i < COUNT; ++i)
                fds.push_back(connect_from(0x7f000002 + quint32(i % ADDRESSES), s.port, false));
            // Every request goes out before any answer is read.
            std::vector<std::string> got(COUNT);
            std::vector<int> state_of(COUNT, 0); // 0 to send, 1 to read, 2 done
            auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            int open = COUNT;
            std::vector<char> buffer(1 << 16);
            while (open > 0 && std::chrono::steady_clock::now() < give_up) {
                std::vector<pollfd> polls;
                std::vector<int> index;
                for (int i = 0; i < COUNT; ++i) {
                    if (fds[i] < 0 || state_of[i] == 2)
                        continue;
                    polls.push_back({fds[i], short(state_of[i] == 0 ? POLLOUT : POLLIN), 0});
                    index.push_back(i);
                }
                if (polls.empty())
                    break;
                if (::poll(polls.data(), polls.size(), 1000) <= 0)
                    continue;
                for (std::size_t k = 0; k < polls.size(); ++k) {
                    const int i = index[k];
                    if (!polls[k].revents)
                        continue;
                    if (state_of[i] == 0) {
                        if (::send(fds[i], REQUEST, sizeof REQUEST - 1, MSG_NOSIGNAL) > 0)
                            state_of[i] = 1;
                        else
                            state_of[i] = 2, --open;
                        continue;
                    }
                    const ssize_t n = ::recv(fds[i], buffer.data(), buffer.size(), 0);
                    if (n <= 0) {
                        state_of[i] = 2;
                        --open;
                        continue;
                    }
                    got[i].append(buffer.data(), std::size_t(n));
                    const std::size_t end = got[i].find("\r\n\r\n");
                    if (end == std::string::npos)
                        continue;
                    const std::size_t at = got[i].find("Content-Length: ");
                    const long need = long(end + 4) + std::atol(got[i].c_str() + at + 16);
                    if (long(got[i].size()) >= need) {
                        if (got[i].compare(0, 12, "HTTP/1.1 200") == 0)
                            ++ok;
                        state_of[i] = 2;
                        --open;
                        got[i].clear();
                        got[i].shrink_to_fit();
                    }
                }
            }
            for (int fd : fds)
                if (fd >= 0)
                    ::close(fd);
            done = true;
        });
        while (!done)
            run_loop(10);
        clients.join();
        answered = ok;
    }
    state.counters["answered"] = double(answered);
    state.counters["asked"] = COUNT;
    if (answered != COUNT)
        bench_failed(state, "not every request was answered");
}
BENCHMARK(BM_thousand_at_once_from_50_addresses)->Iterations(1)->Unit(benchmark::kSecond);

// One address holds 300 idle connections; another address's GET is still answered.
void BM_idle_hog_and_another_address(benchmark::State& state) {
    BenchStation& s = station();
    s.live(true);
    bool answered = false;
    for (auto _ : state) {
        std::vector<int> hog;
        for (int i = 0; i < 300; ++i)
            hog.push_back(connect_from(0x7f000002, s.port, false));
        run_loop(500);
        std::atomic<bool> done{false}, ok{false};
        std::thread other([&] {
            const int fd = connect_from(0x7f000003, s.port, true);
            ok = fd >= 0 && ::send(fd, REQUEST, sizeof REQUEST - 1, MSG_NOSIGNAL) > 0 &&
                 read_answer(fd);
            if (fd >= 0)
                ::close(fd);
            done = true;
        });
        while (!done)
            run_loop(10);
        other.join();
        answered = ok;
        state.counters["hog_held"] =
            double(tq::test::live_results(*s.w).live_server()->connection_count(
                QHostAddress(QStringLiteral("127.0.0.2"))));
        for (int fd : hog)
            if (fd >= 0)
                ::close(fd);
        run_loop(300);
    }
    state.counters["other_answered"] = answered ? 1 : 0;
    if (!answered)
        bench_failed(state, "the second address was not answered");
}
BENCHMARK(BM_idle_hog_and_another_address)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return run_benchmarks(
        argc, argv, [](const QString&) { return 2; }, [] { shared_station.reset(); });
}
