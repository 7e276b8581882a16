#pragma once
// Seconds spent in the named parts of a calculation run (wall clock, and
// the processor time of the process, which is the figure to compare on a
// shared machine), summed over every
// pass through a part (the floor pass of every floor and case, the solver of
// every run), in the order the parts were first met. The run clears nothing:
// whoever reads the figures clears them before the run (the benchmarks).
#include <chrono>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace kv6 {

struct TCalcPart {
    std::string Name;
    double Wall = 0, Cpu = 0; // seconds
};

class TCalcTimes {
public:
    void Add(std::string_view part, double wall, double cpu) {
        for (auto& p : parts)
            if (p.Name == part) {
                p.Wall += wall, p.Cpu += cpu;
                return;
            }
        parts.push_back({std::string(part), wall, cpu});
    }
    void Clear() { parts.clear(); }
    const std::vector<TCalcPart>& Parts() const { return parts; }

private:
    std::vector<TCalcPart> parts;
};

// Processor time of the process, seconds.
inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Adds the time from its creation to its end to one part.
class TCalcTimer {
public:
    TCalcTimer(TCalcTimes& times, std::string_view part)
        : times(times), part(part), start(std::chrono::steady_clock::now()), cpu(ProcessCpuSeconds()) {}
    ~TCalcTimer() {
        times.Add(part, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                  ProcessCpuSeconds() - cpu);
    }
    TCalcTimer(const TCalcTimer&) = delete;
    TCalcTimer& operator=(const TCalcTimer&) = delete;

private:
    TCalcTimes& times;
    std::string_view part;
    std::chrono::steady_clock::time_point start;
    double cpu;
};

} // namespace kv6
