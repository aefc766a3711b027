// The built jovanta-moderator as a separate process, in a shown window: on the X server of
// $DISPLAY when there is one (tools/bench starts a private one), offscreen otherwise, with the
// default renderer either way. Bars: the first frame (the launch splash) within 500 ms of a cold
// start, and within 1.2 times the start without the video (a paired ratio); the login screen
// within 500 ms beyond the splash's fade, whose length is fixed at 0.02 of opacity per frame in
// and out (about 1.7 s at 60 Hz); the main menu resting uses under 1 % of one core without the
// video and under 8 % with the live video (figures under 10 000 000 and 80 000 000 ns per second);
// the login to the usable main menu at 10,000 guests within 1.5 times the same at 300 (paired),
// and at 2,000 guests with camera photos to be shrunk within 3 times the same at 300 (paired).

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <optional>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

void Prepare(QProcess& process, const QTemporaryDir& config) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       environment.contains(QStringLiteral("DISPLAY"))
                           ? QStringLiteral("xcb")
                           : QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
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

/// User and system CPU time of one task of /proc (a process or a thread), in seconds.
double StatSeconds(const QString& path) {
    QFile stat(path);
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray text = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / ticks;
}

struct CpuTimes {
    double process = -1;       // all threads
    double unnamedThreads = 0; // threads other than the main one that kept the program's name
};

/// CPU times of a running process, in seconds.
CpuTimes ReadCpuTimes(qint64 pid) {
    CpuTimes times;
    const QString root = QStringLiteral("/proc/%1").arg(pid);
    times.process = StatSeconds(root + QStringLiteral("/stat"));
    QFile mainName(root + QStringLiteral("/comm"));
    if (!mainName.open(QIODevice::ReadOnly)) {
        return times;
    }
    const QByteArray programName = mainName.readAll();
    const QString ownId = QString::number(pid);
    for (const QString& task :
         QDir(root + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(root + QStringLiteral("/task/") + task + QStringLiteral("/comm"));
        if (task == ownId || !name.open(QIODevice::ReadOnly) || name.readAll() != programName) {
            continue;
        }
        times.unnamedThreads += std::max(
            0.0, StatSeconds(root + QStringLiteral("/task/") + task + QStringLiteral("/stat")));
    }
    return times;
}

void Stop(QProcess& process) {
    process.kill();
    process.waitForFinished(5000);
}

// Wall time from launching the program to its first frame (the splash), with the video library
// or without (`--no-video`).
void BM_ColdStartSplash(benchmark::State& state, bool video) {
    for (auto _ : state) {
        QTemporaryDir config;
        QProcess process;
        Prepare(process, config);
        QStringList arguments = {QStringLiteral("--exit-after-first-frame")};
        if (!video) {
            arguments << QStringLiteral("--no-video");
        }
        QElapsedTimer timer;
        timer.start();
        process.start(QStringLiteral(JOVANTA_MODERATOR_EXE), arguments);
        const bool splashDrawn = WaitForLine(process, "splash: first frame").has_value();
        const double splashSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        Stop(process);
        if (!splashDrawn) {
            state.SkipWithError("the splash was not drawn");
            return;
        }
        state.SetIterationTime(splashSeconds);
    }
}
BENCHMARK_CAPTURE(BM_ColdStartSplash, no_video, false)
    ->Name("screens/start/FirstFrame/cold_process")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColdStartSplash, video, true)
    ->Name("screens/start/FirstFrame/cold_process_video")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

enum class LoginFigure { FirstFrame, BeyondSplash };

// Wall time from launching the program to its login screen's first frame, or to that frame less
// the splash's fade.
void BM_ColdStartLogin(benchmark::State& state, LoginFigure figure) {
    for (auto _ : state) {
        QTemporaryDir config;
        QProcess process;
        Prepare(process, config);
        QElapsedTimer timer;
        timer.start();
        process.start(QStringLiteral(JOVANTA_MODERATOR_EXE),
                      {QStringLiteral("--no-video"), QStringLiteral("--exit-after-first-frame")});
        const auto fade = WaitForLine(process, "splash: faded out after ");
        const bool loginDrawn = WaitForLine(process, "first frame").has_value();
        const double loginSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        Stop(process);
        if (!fade || !loginDrawn) {
            state.SkipWithError("the splash or the login screen was not drawn");
            return;
        }
        const double fadeSeconds =
            fade->mid(static_cast<qsizetype>(std::strlen("splash: faded out after ")))
                .split(' ')
                .value(0)
                .toDouble() /
            1000.0;
        state.SetIterationTime(figure == LoginFigure::FirstFrame ? loginSeconds
                                                                 : loginSeconds - fadeSeconds);
    }
}
BENCHMARK_CAPTURE(BM_ColdStartLogin, login, LoginFigure::FirstFrame)
    ->Name("screens/start/LoginFirstFrame/cold_process_with_splash")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColdStartLogin, beyond, LoginFigure::BeyondSplash)
    ->Name("screens/start/LoginFirstFrame/cold_process_beyond_splash")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

/// Camera photos as the image host may send them, 1024 x 768 JPEG of about 200 KB, as files
/// beside the fixture; their names.
QStringList WritePhotos(const QTemporaryDir& dir) {
    QStringList names;
    std::uint32_t noise = 1;
    for (int n = 0; n < 4; ++n) {
        QImage photo(1024, 768, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x) {
                noise = noise * 1664525u + 1013904223u;
                const int grain = static_cast<int>(noise >> 28);
                line[x] = qRgb((x / 4 + n * 40 + grain) & 255, (y / 3 + grain) & 255,
                               ((x + y) / 8 + grain) & 255);
            }
        }
        names << QStringLiteral("photo_%1.jpg").arg(n);
        photo.save(dir.filePath(names.back()), "JPG", 88);
    }
    return names;
}

/// The demo fixture with its first party grown to `guests` guests, each with a picture of their
/// own and all but one in seven with a controller: drawn by the stand-in, or with `photos` one of
/// a few camera photos.
QString WriteFixture(const QTemporaryDir& dir, int guests, bool photos) {
    QFile demo(QStringLiteral(JOVANTA_DEMO_FIXTURE));
    demo.open(QIODevice::ReadOnly);
    auto root = QJsonDocument::fromJson(demo.readAll()).object();
    auto parties = root.value(QStringLiteral("parties")).toArray();
    auto party = parties.at(0).toObject();
    const QJsonArray original = party.value(QStringLiteral("guests")).toArray();
    const QStringList photoFiles = photos ? WritePhotos(dir) : QStringList();
    QJsonArray all;
    for (int id = 1; id <= guests; ++id) {
        QJsonObject guest = original.at((id - 1) % original.size()).toObject();
        guest.insert(QStringLiteral("guestId"), id);
        guest.insert(QStringLiteral("name"), QStringLiteral("ゲスト%1").arg(id));
        guest.insert(QStringLiteral("kana"), QStringLiteral("げすと%1").arg(id));
        guest.insert(QStringLiteral("controllerId"), id % 7 != 0 ? id : 0);
        guest.insert(QStringLiteral("picture"),
                     QStringLiteral("/DEMO01/1/guest_%1.%2").arg(id).arg(photos ? "jpg" : "png"));
        if (photos) {
            guest.insert(QStringLiteral("photo"), photoFiles.at(id % photoFiles.size()));
        }
        guest.insert(QStringLiteral("team"), -1);
        guest.insert(QStringLiteral("teamLeader"), 0);
        guest.insert(QStringLiteral("groupId"), QString());
        guest.insert(QStringLiteral("groupLeader"), 0);
        all.append(guest);
    }
    party.insert(QStringLiteral("guests"), all);
    parties.replace(0, party);
    root.insert(QStringLiteral("parties"), parties);
    root.remove(QStringLiteral("groupQuizzes"));
    const QString path = dir.filePath(QStringLiteral("party.json"));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    return path;
}

// Wall time from the login screen to the usable main menu, the program logging in to its own
// stand-in by itself: the party list, every photo of the party fetched, and the menu's data.
void BM_LoginToMainMenu(benchmark::State& state, int guests, bool photos) {
    QTemporaryDir fixtureDir;
    const QString fixture = WriteFixture(fixtureDir, guests, photos);
    for (auto _ : state) {
        QTemporaryDir config;
        QProcess process;
        Prepare(process, config);
        process.start(QStringLiteral(JOVANTA_MODERATOR_EXE),
                      {QStringLiteral("--rehearsal"), QStringLiteral("--rehearsal-login"),
                       QStringLiteral("--rehearsal-fixture"), fixture, QStringLiteral("--no-video"),
                       QStringLiteral("--report-screens"),
                       QStringLiteral("--exit-after-main-menu")});
        const bool login = WaitForLine(process, "screen: TopCanvas").has_value();
        QElapsedTimer timer;
        timer.start();
        const bool menu = login && WaitForLine(process, "main menu: ").has_value();
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        Stop(process);
        if (!menu) {
            state.SkipWithError("the main menu did not open");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK_CAPTURE(BM_LoginToMainMenu, small, 300, false)
    ->Name("screens/login/MainMenu/300_guests")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoginToMainMenu, large, 10000, false)
    ->Name("screens/login/MainMenu/10000_guests")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoginToMainMenu, photos, 2000, true)
    ->Name("screens/login/MainMenu/2000_guests_camera_photos")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// CPU time the program uses per second of wall time while the main menu rests, over 60 s, with
// the stand-in's live video or without the video. With it, the counter "decode_per_second" is the
// share of the video library's own threads: they are the threads that keep the program's name
// (Qt names its own), other than the main thread.
void BM_MainMenuIdleCpu(benchmark::State& state, bool video) {
    if (video && QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        state.SkipWithError("the stand-in's live video needs ffmpeg");
        return;
    }
    double decodeShare = 0;
    for (auto _ : state) {
        QTemporaryDir config;
        QProcess process;
        Prepare(process, config);
        QStringList arguments = {QStringLiteral("--rehearsal"), QStringLiteral("--rehearsal-login"),
                                 QStringLiteral("--report-screens")};
        arguments << (video ? QStringLiteral("--rehearsal-video") : QStringLiteral("--no-video"));
        process.start(QStringLiteral(JOVANTA_MODERATOR_EXE), arguments);
        if (!WaitForLine(process, "screen: MainMenuCanvas")) {
            Stop(process);
            state.SkipWithError("the main menu did not open");
            return;
        }
        // Past the menu's loading dialog and the video's start.
        process.waitForFinished(3000);
        const qint64 pid = process.processId();
        const CpuTimes before = ReadCpuTimes(pid);
        QElapsedTimer timer;
        timer.start();
        process.waitForFinished(60000);
        const CpuTimes after = ReadCpuTimes(pid);
        const double wall = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        Stop(process);
        if (before.process < 0 || after.process < 0) {
            state.SkipWithError("the program ended while resting");
            return;
        }
        state.SetIterationTime((after.process - before.process) / wall);
        decodeShare = (after.unnamedThreads - before.unnamedThreads) / wall;
    }
    if (video) {
        // In the figure's unit: nanoseconds of CPU time per second.
        state.counters["decode_per_second"] = decodeShare * 1e9;
    }
}
BENCHMARK_CAPTURE(BM_MainMenuIdleCpu, no_video, false)
    ->Name("screens/idle/MainMenu/cpu_per_second_no_video")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MainMenuIdleCpu, live_video, true)
    ->Name("screens/idle/MainMenu/cpu_per_second_live_video")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
