#pragma once

#include "jovanta/model/ApplicationDefines.h"

#include <optional>
#include <QString>
#include <QStringList>

/// How the moderator application is started: deployment values from a config file and the
/// command line (the built-in defaults where neither gives one), and the rehearsal mode.
struct ModeratorSettings {
    Jovanta::Model::ApplicationDefines defines;
    /// Start the stand-in server in this process and use it.
    bool rehearsal = false;
    /// Use a stand-in server started on its own (`--rehearsal-server`). Like `rehearsal`, the
    /// preferences and the password are kept in memory: a rehearsal never reads, sends or
    /// changes the venue's stored login.
    bool rehearsalServer = false;
    /// Let the stand-in server stream its big-screen picture (needs ffmpeg).
    bool rehearsalVideo = false;
    /// The stand-in server's fixture; empty for its demo fixture.
    QString rehearsalFixture;
    /// Play the screen video (libVLC).
    bool video = true;
    /// With `rehearsal`: the demo store's code and password are stored before the login screen
    /// opens, so the automatic login runs.
    bool rehearsalLogin = false;
    /// Print "screen: <name>" to stdout for every screen once it has started.
    bool reportScreens = false;
    /// With `reportScreens`: a picture of every screen is saved here as "<name>.png".
    QString screenshotDir;
    /// Print "first frame" and quit once the login screen has shown its first frame.
    bool exitAfterFirstFrame = false;
    /// Print "main menu: party <id>, guests <count>" and quit once the main menu is ready.
    bool exitAfterMainMenu = false;
    /// Every note of every log category, not only what an operator needs.
    bool verbose = false;
    /// The help text when `--help` was given: printed, and the program ends successfully.
    QString helpText;
    /// `--version` was given: the version is printed, and the program ends successfully.
    bool versionRequested = false;

    /// Settings from `arguments` (argv), reading the config file they name or the default one;
    /// the error text when they cannot be used. Needs no application object, so that help and
    /// option errors need no display.
    static std::optional<ModeratorSettings> Parse(const QStringList& arguments, QString* error);
    /// The config file read when none is named.
    static QString DefaultConfigFile();
};
