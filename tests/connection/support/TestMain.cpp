#include <gtest/gtest.h>
#include <QCoreApplication>

// The connection layer runs on Qt event loops: the test thread needs an application object.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
