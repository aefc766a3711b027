#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <QGuiApplication>

namespace Jovanta::Testing {

/// The application object of a test program whose tests draw (image plugins, text, Qt Quick):
/// one for the whole program, on the offscreen platform.
class OffscreenApplication : public testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "jovanta-tests";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QGuiApplication> m_app;
};

} // namespace Jovanta::Testing
