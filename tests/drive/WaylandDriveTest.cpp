#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

// The program on a Wayland desktop: under a compositor of its own (weston's headless back end,
// drawing in memory), started by the test, the main window runs on Qt's Wayland platform and
// the compositor's own screenshot shows it.

namespace {

// A headless weston with its own runtime folder and socket, stopped when the test ends.
class Compositor {
public:
    explicit Compositor(const TempDir& dir) : runtime_(dir.file("runtime")) {
        std::filesystem::create_directory(runtime_);
        ::chmod(runtime_.c_str(), 0700);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_.string()));
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("DISPLAY");
        weston_.setProcessEnvironment(environment);
        weston_.setWorkingDirectory(QString::fromStdString(dir.path().string()));
        // --debug lets the screenshooter client in; pixman draws into memory.
        weston_.start("weston", {"--backend=headless-backend.so", "--use-pixman", "--debug",
                                 "--width=1024", "--height=768", "--socket=tetrad-test",
                                 "--shell=desktop-shell.so", "--idle-time=0"});
        for (int i = 0; i < 100 && !std::filesystem::exists(runtime_ / "tetrad-test"); ++i)
            QThread::msleep(50);
    }
    ~Compositor() {
        weston_.terminate();
        if (!weston_.waitForFinished(5000)) weston_.kill();
        weston_.waitForFinished();
    }

    bool running() const { return std::filesystem::exists(runtime_ / "tetrad-test"); }

    // The environment of a client of this compositor.
    QProcessEnvironment client() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_.string()));
        environment.insert("WAYLAND_DISPLAY", "tetrad-test");
        environment.remove("DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        environment.insert("LC_ALL", "ru_RU.UTF-8");
#ifdef TETRAD_SANITIZED
        // The Wayland plug-in's libraries are unloaded before the leak check runs, which then
        // cannot tell whose their leaks are; every other driver test checks the program's own.
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
#endif
        return environment;
    }

private:
    std::filesystem::path runtime_;
    QProcess weston_;
};

TEST(Wayland, TheMainWindowRunsNativelyAndTheCompositorShowsIt) {
    if (QStandardPaths::findExecutable("weston").isEmpty())
        GTEST_SKIP() << "weston is not installed (scripts/setup installs it)";
    TempDir dir;
    Compositor compositor(dir);
    ASSERT_TRUE(compositor.running()) << "weston did not start";

    QProcess drive;
    drive.setProcessEnvironment(compositor.client());
    drive.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    drive.start(TETRAD_DRIVE, {"--display"});
    // The window has drawn itself before the platform prints; the driver then waits for the
    // rest of its script, leaving the window on the screen.
    drive.write("locale ru_RU\nstart\nwait 1000\nshow platform\n");
    ASSERT_TRUE(drive.waitForReadyRead(30000)) << drive.readAllStandardError().toStdString();
    EXPECT_EQ(drive.readLine().toStdString(), "platform wayland\n");

    // While the window stands: the compositor's picture of the screen holds its face colour.
    QProcess screenshooter;
    screenshooter.setProcessEnvironment(compositor.client());
    screenshooter.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    screenshooter.start("weston-screenshooter", {});
    ASSERT_TRUE(screenshooter.waitForFinished(30000));
    drive.closeWriteChannel();
    ASSERT_TRUE(drive.waitForFinished(30000));
    EXPECT_EQ(drive.exitCode(), 0) << drive.readAllStandardError().toStdString();

    QImage shot;
    for (const std::string& name : dir.names())
        if (name.rfind("wayland-screenshot", 0) == 0)
            shot.load(QString::fromStdString(dir.file(name).string()));
    ASSERT_FALSE(shot.isNull()) << "no screenshot";
    int face = 0;
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4)
            if (shot.pixelColor(x, y) == QColor(192, 220, 192)) ++face;
    EXPECT_GT(face, 2000) << "the main window's face is not on the screen";
}

}  // namespace
