// The operator comes first: one crew's META line typed into SCAN and Enter pressed, timed until
// the crew is stored and the file saved, with the live results switched on and no phone (the
// reference), then while 200 loopback clients each poll /results.json once a second for 10 s.
// The load stops by itself; its answers are counted beside the scan times. Runs on the
// offscreen platform with a private settings store.
#include "bench_station.h"
#include "support/live_results.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int CLIENTS = 200;
constexpr auto LOAD_TIME = std::chrono::seconds(10);
constexpr int SCANS = 20;
constexpr int SCAN_GAP_MS = 400; // between two scans; 20 scans fit in the 10 s of load

// One phone: a kept connection, one GET of /results.json every second, reconnecting when the
// station closes it. Counts whole answers and failures.
void poll_results(int port, std::chrono::steady_clock::time_point start,
                  std::chrono::milliseconds offset, std::atomic<long>& answers,
                  std::atomic<long>& failures) {
    const auto end = start + LOAD_TIME;
    int fd = -1;
    const auto connect_once = [&] {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval timeout{3, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(quint16(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd);
            fd = -1;
        }
    };
    static const char request[] = "GET /results.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    std::vector<char> buffer(1 << 16);
    for (auto next = start + offset; next < end; next += std::chrono::seconds(1)) {
        std::this_thread::sleep_until(next);
        if (fd < 0)
            connect_once();
        bool ok = fd >= 0 && ::send(fd, request, sizeof request - 1, MSG_NOSIGNAL) > 0;
        // Read one whole answer: the head, then Content-Length bytes.
        std::string got;
        long need = -1;
        while (ok) {
            const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
            if (n <= 0) {
                ok = false;
                break;
            }
            got.append(buffer.data(), std::size_t(n));
            const std::size_t end_of_head = got.find("\r\n\r\n");
            if (need < 0 && end_of_head != std::string::npos) {
                const std::size_t at = got.find("Content-Length: ");
                need = long(end_of_head + 4) + std::atol(got.c_str() + at + 16);
            }
            if (need >= 0 && long(got.size()) >= need)
                break;
        }
        if (ok && got.compare(0, 12, "HTTP/1.1 200") == 0) {
            ++answers;
        } else {
            ++failures;
            if (fd >= 0)
                ::close(fd);
            fd = -1;
        }
    }
    if (fd >= 0)
        ::close(fd);
}

void report(benchmark::State& state, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["max_ms"] = times.back();
}

void scans(benchmark::State& state, bool loaded) {
    BenchStation station(int(state.range(0)), true);
    std::atomic<long> answers{0}, failures{0};
    std::atomic<int> done{0};
    std::vector<std::thread> phones;
    const qint64 served_before = tq::test::live_results(*station.w).live_server()->answers_served();
    const auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    if (loaded)
        for (int i = 0; i < CLIENTS; ++i)
            phones.emplace_back([&, i] {
                poll_results(station.port, start, std::chrono::milliseconds(i * 1000 / CLIENTS),
                             answers, failures);
                ++done;
            });
    run_loop(1000); // every phone has polled once
    std::vector<double> times;
    for (auto _ : state) {
        const double ms = station.scan();
        if (ms < 0) {
            bench_failed(state, station.refusal().c_str());
            break;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        run_loop(SCAN_GAP_MS);
    }
    // The load ends by itself; the loop serves until every phone has had its last answer.
    const auto give_up = start + LOAD_TIME + std::chrono::seconds(5);
    while (done < int(phones.size()) && std::chrono::steady_clock::now() < give_up)
        run_loop(20);
    for (std::thread& phone : phones)
        phone.join();
    if (!times.empty())
        report(state, times);
    state.counters["answers"] = double(answers);
    state.counters["failures"] = double(failures);
    state.counters["served"] =
        double(tq::test::live_results(*station.w).live_server()->answers_served() - served_before);
}

// The reference: the live results on, nobody asking.
void BM_scan_live_idle(benchmark::State& state) {
    scans(state, false);
}
BENCHMARK(BM_scan_live_idle)
    ->Arg(500)
    ->Iterations(SCANS)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// 200 phones polling once a second for 10 s while the crews are scanned.
void BM_scan_live_200_phones(benchmark::State& state) {
    scans(state, true);
}
BENCHMARK(BM_scan_live_200_phones)
    ->Arg(500)
    ->Iterations(SCANS)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return run_benchmarks(argc, argv, [](const QString&) { return 2; });
}
