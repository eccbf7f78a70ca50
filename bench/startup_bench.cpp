// Program start to the shown main window (core with its modules, settings
// over a fresh registry file, icons, the window shown offscreen), and a
// cached resource text; then the real program launched as a process, timed
// from the launch to its main window's first expose (the start-up probe,
// platform/ui/StartupProbe.h), beside a minimal Qt Widgets program showing
// one empty window launched the same way, and the ratio of the two measured
// in turns.

#include "bench/BenchWidgets.h"
#include "platform/ProgramResources.h"
#include "shell/uCore.h"
#include "shell/uMainForm.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace {

void BM_StartToShownWindow(benchmark::State& state) {
  QTemporaryDir dir;
  int run = 0;
  for (auto _ : state) {
    const QString folder = dir.filePath(QString::number(run++));
    QDir().mkpath(folder);
    TCoreModuleFactory f;
    auto store = std::make_shared<TRegistryStore>(
        TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
    f.Settings = [store] { return std::make_unique<TSettingsModule>(store); };
    TCoreOptions o;
    o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
    {
      TCore core(f, o);
      auto* w = new TMainForm;
      w->show();
      QApplication::processEvents();
      benchmark::DoNotOptimize(w->isVisible());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LoadResourceTextCached(benchmark::State& state) {
  const QString name = QStringLiteral("PODSTAWAPRAWNA");
  LoadResourceText(name);
  for (auto _ : state) benchmark::DoNotOptimize(LoadResourceText(name));
}
BENCHMARK(BM_LoadResourceTextCached);

// A launch of `program` with the probe on, offscreen, over private
// configuration and runtime folders (the runtime folder in memory): the seconds from the launch to the
// probe's line ("shown"); negative when the program ended or did not show
// its window within 30 s. The program is let go and awaited afterwards,
// outside the time.
class TLauncher {
 public:
  TLauncher() {
    QDir(FHome.path()).mkpath(QStringLiteral("config"));
    QFile::setPermissions(FRuntime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto replaced = [](const std::string& entry) {
      for (const char* name : {"QT_QPA_PLATFORM=", "KOLTAR_STARTUP_PROBE=", "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=",
                               "DISPLAY=", "WAYLAND_DISPLAY="})
        if (entry.rfind(name, 0) == 0) return true;
      return false;
    };
    for (char** e = environ; *e; ++e)
      if (!replaced(*e)) FEnvironment.push_back(*e);
    FEnvironment.push_back("QT_QPA_PLATFORM=offscreen");
    FEnvironment.push_back("KOLTAR_STARTUP_PROBE=1");
    FEnvironment.push_back("XDG_CONFIG_HOME=" + FHome.filePath(QStringLiteral("config")).toStdString());
    FEnvironment.push_back("XDG_RUNTIME_DIR=" + FRuntime.path().toStdString());
  }

  double Launch(const char* program) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return -1;
    if (::pipe2(out, O_CLOEXEC) != 0) {
      ::close(in[0]);
      ::close(in[1]);
      return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> env;
    for (std::string& e : FEnvironment) env.push_back(e.data());
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    double seconds = -1;
    if (spawned == 0) {
      std::string got;
      pollfd p{out[0], POLLIN, 0};
      while (got.find('\n') == std::string::npos) {
        const int left = 30000 - int(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - start)
                                          .count());
        if (left <= 0 || ::poll(&p, 1, left) <= 0) break;
        char buffer[64];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, std::size_t(n));
      }
      if (got.rfind("shown\n", 0) == 0)
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      else
        ::kill(pid, SIGKILL);
    }
    // The probe quits once its input ends.
    ::close(in[1]);
    ::close(out[0]);
    if (spawned == 0) {
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
    return seconds;
  }

 private:
  // The runtime folder in memory, as a desktop session's is (the start-up
  // lock file is synced to its disk otherwise).
  static QString RuntimeBase() {
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
  }
  QTemporaryDir FHome;
  QTemporaryDir FRuntime{RuntimeBase() + QStringLiteral("/koltar-bench-XXXXXX")};
  std::vector<std::string> FEnvironment;
};

// One program launched to its shown window; one launch first, untimed, so
// that every timed one finds the files in the page cache as a second start
// does.
void LaunchToShownWindow(benchmark::State& state, const char* program) {
  TLauncher launcher;
  if (launcher.Launch(program) < 0) {
    state.SkipWithError("the program did not show its window");
    return;
  }
  for (auto _ : state) {
    const double seconds = launcher.Launch(program);
    if (seconds < 0) {
      state.SkipWithError("the program did not show its window");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_LaunchProgramToShownWindow(benchmark::State& state) { LaunchToShownWindow(state, KOLTAR_PROGRAM_PATH); }
BENCHMARK(BM_LaunchProgramToShownWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_LaunchMinimalWidgetsToShownWindow(benchmark::State& state) {
  LaunchToShownWindow(state, KOLTAR_MINIMAL_PROGRAM_PATH);
}
BENCHMARK(BM_LaunchMinimalWidgetsToShownWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// Both in turns, so that a change of the machine's load meets both alike:
// the program's time (manual), the minimal program's, and their ratio.
void BM_LaunchProgramOverMinimal(benchmark::State& state) {
  TLauncher launcher;
  if (launcher.Launch(KOLTAR_PROGRAM_PATH) < 0 || launcher.Launch(KOLTAR_MINIMAL_PROGRAM_PATH) < 0) {
    state.SkipWithError("a program did not show its window");
    return;
  }
  double program = 0, minimal = 0;
  for (auto _ : state) {
    const double m = launcher.Launch(KOLTAR_MINIMAL_PROGRAM_PATH);
    const double p = launcher.Launch(KOLTAR_PROGRAM_PATH);
    if (m < 0 || p < 0) {
      state.SkipWithError("a program did not show its window");
      return;
    }
    minimal += m;
    program += p;
    state.SetIterationTime(p);
  }
  state.counters["minimal_ms"] = benchmark::Counter(minimal * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = minimal > 0 ? program / minimal : 0;
}
BENCHMARK(BM_LaunchProgramOverMinimal)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
