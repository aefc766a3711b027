// The built jovanta-moderator as a separate process, offscreen. Bars: the first frame (the launch
// splash) within 500 ms of a cold start, and the login screen within 500 ms beyond the splash's
// fade, whose length is fixed at 0.02 of opacity per frame in and out (about 1.7 s at 60 Hz); the
// main menu resting with the video playing uses under 5 % of one core (a figure under
// 50 000 000 ns per second).

#include <benchmark/benchmark.h>
#include <cstring>
#include <optional>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

void Prepare(QProcess& process, const QTemporaryDir& config) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    process.setProcessEnvironment(environment);
}

/// Reads stdout until a line starting with `prefix`, 60 s at most; the line, or nothing.
std::optional<QByteArray> WaitForLine(QProcess& process, const QByteArray& prefix) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
        while (process.canReadLine()) {
            QByteArray line = process.readLine();
            if (line.startsWith(prefix)) {
                return line.trimmed();
            }
        }
        if (process.state() == QProcess::NotRunning) {
            return std::nullopt;
        }
        process.waitForReadyRead(1000);
    }
    return std::nullopt;
}

/// User and system CPU time of a running process, in seconds.
double CpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray text = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / ticks;
}

void Stop(QProcess& process) {
    process.kill();
    process.waitForFinished(5000);
}

enum class StartFigure { SplashFirstFrame, LoginFirstFrame, LoginBeyondSplash };

// Wall time from launching the program to its first frame, to its login screen's first frame, or
// to that frame less the splash's fade.
void BM_ColdStart(benchmark::State& state, StartFigure figure) {
    for (auto _ : state) {
        QTemporaryDir config;
        QProcess process;
        Prepare(process, config);
        QElapsedTimer timer;
        timer.start();
        process.start(QStringLiteral(JOVANTA_MODERATOR_EXE),
                      {QStringLiteral("--no-video"), QStringLiteral("--exit-after-first-frame")});
        const bool splashDrawn = WaitForLine(process, "splash: first frame").has_value();
        const double splashSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        const auto fade = WaitForLine(process, "splash: faded out after ");
        const bool loginDrawn = WaitForLine(process, "first frame").has_value();
        const double loginSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        Stop(process);
        if (!splashDrawn || !fade || !loginDrawn) {
            state.SkipWithError("the splash or the login screen was not drawn");
            return;
        }
        const double fadeSeconds =
            fade->mid(static_cast<qsizetype>(std::strlen("splash: faded out after ")))
                .split(' ')
                .value(0)
                .toDouble() /
            1000.0;
        switch (figure) {
        case StartFigure::SplashFirstFrame:
            state.SetIterationTime(splashSeconds);
            break;
        case StartFigure::LoginFirstFrame:
            state.SetIterationTime(loginSeconds);
            break;
        case StartFigure::LoginBeyondSplash:
            state.SetIterationTime(loginSeconds - fadeSeconds);
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_ColdStart, splash, StartFigure::SplashFirstFrame)
    ->Name("screens/start/FirstFrame/cold_process")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColdStart, login, StartFigure::LoginFirstFrame)
    ->Name("screens/start/LoginFirstFrame/cold_process_with_splash")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColdStart, beyond, StartFigure::LoginBeyondSplash)
    ->Name("screens/start/LoginFirstFrame/cold_process_beyond_splash")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// CPU time the program uses per second of wall time while the main menu rests, over 10 s.
void BM_MainMenuIdleCpu(benchmark::State& state) {
    const bool video = !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
    for (auto _ : state) {
        QTemporaryDir config;
        QProcess process;
        Prepare(process, config);
        QStringList arguments = {QStringLiteral("--rehearsal"), QStringLiteral("--rehearsal-login"),
                                 QStringLiteral("--report-screens")};
        if (video) {
            arguments << QStringLiteral("--rehearsal-video");
        }
        process.start(QStringLiteral(JOVANTA_MODERATOR_EXE), arguments);
        if (!WaitForLine(process, "screen: MainMenuCanvas")) {
            Stop(process);
            state.SkipWithError("the main menu did not open");
            return;
        }
        // Past the menu's loading dialog and the video's start.
        process.waitForFinished(3000);
        const qint64 pid = process.processId();
        const double before = CpuSeconds(pid);
        QElapsedTimer timer;
        timer.start();
        process.waitForFinished(10000);
        const double after = CpuSeconds(pid);
        const double wall = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        Stop(process);
        if (before < 0 || after < 0) {
            state.SkipWithError("the program ended while resting");
            return;
        }
        state.SetIterationTime((after - before) / wall);
    }
    state.SetLabel(video ? "with the video" : "without the video (no ffmpeg)");
}
BENCHMARK(BM_MainMenuIdleCpu)
    ->Name("screens/idle/MainMenu/cpu_per_second")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
